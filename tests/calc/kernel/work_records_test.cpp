/*
 * Tests kernel record helpers on the work array: member-record moves, keyed list and table
 * searches, text packing, number positions, single-precision element records, member-number
 * mapping, node projections and ordering. Fatal paths run under a ScopedStopHandler in a scratch
 * directory. fatal_stop_number returns the stop number a call raises, and the .ERF file named by
 * set_run_identifier holds the line written. MemberTable gathers this setup for the find_member
 * tests.
 */
#include "calc/kernel/work_records.h"
#include "calc/kernel/pass.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/kernel/member_record.h"
#include "calc/run/base/entry.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::run;
using namespace calc::kernel;
using namespace calc::run::base;

TEST(MemberRecords, FetchAndStoreCopyBetweenSlotAndRecord) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    constexpr std::int32_t len = calc::kernel::islaen;
    LocalWorkArray local(10 + 4 * len);
    auto& wa = work_array();
    // Record k begins k*len words after word 10, so its first word holds k*len+1.
    for (int i = 1; i <= 4 * len; ++i) wa.real(10 + i - 1) = i;  // slot from 10, records 1..3 behind it
    fetch_member_record(pass.wa, 10, 0);                         // record 0 is the slot: no change
    EXPECT_EQ(wa.real(10), 1.0);
    // Fetching record 2 copies words 10+2len onward into the slot, so the slot runs from 2len+1 to
    // 3len.
    fetch_member_record(pass.wa, 10, 2);
    EXPECT_EQ(wa.real(10), 2 * len + 1.0);
    EXPECT_EQ(wa.real(10 + len - 1), 3 * len);
    wa.real(11) = -5.0;
    // Storing copies the whole slot into record 3. The -5 at word 11 lands at 10+3len+1, and word
    // 10 brings along the 2len+1 fetched before.
    store_member_record(pass.wa, 10, 3);
    EXPECT_EQ(wa.real(10 + 3 * len + 1), -5.0);
    EXPECT_EQ(wa.real(10 + 3 * len), 2 * len + 1.0);
}

TEST(RecordLists, KeyedRecordsAreFoundOrReportedAbsent) {
    LocalWorkArray local(100);
    auto& wa = work_array();
    // Records at 1: key 7, n 2, word, 2*2 data; key 9, n 1, word, 2 data.
    const int words[] = {7, 2, 0, 1, 2, 3, 4, 9, 1, 0, 5, 6};
    for (int i = 0; i < 12; ++i) wa.integer(1 + i) = words[i];
    // Each record takes 3 + n*2 words, so the first takes 7 and key 9 starts at word 8. The result
    // 11 is the first of its data words.
    EXPECT_EQ(find_record_stride(9, 1, 2, 2), 11);
    EXPECT_EQ(find_record_stride(8, 1, 2, 2), -1);
    EXPECT_EQ(find_record_stride(7, 1, 0, 2), -1);  // count 0

    // List at 30 (length word, word, data) beside a key table at 60, stride 3.
    const int list[] = {2, 0, 11, 12, 1, 0, 13};
    for (int i = 0; i < 7; ++i) wa.integer(30 + i) = list[i];
    const int table[] = {4, 40, 41, 5, 50, 51};
    for (int i = 0; i < 6; ++i) wa.integer(60 + i) = table[i];
    std::int32_t w1 = 0, w2 = 0;
    // Key 5 is the second key in the table, so the second list entry is chosen. It lies at 30 + 2
    // + 2 = 34 because the first entry has length word 2. w1 and w2 take the two table words after
    // the key.
    EXPECT_EQ(find_record(5, 30, 60, 2, 3, w1, w2), 34);
    EXPECT_EQ(w1, 50);
    EXPECT_EQ(w2, 51);
    // A missing key returns -1 and also sets both output words to -1.
    EXPECT_EQ(find_record(6, 30, 60, 2, 3, w1, w2), -1);
    EXPECT_EQ(w1, -1);
    EXPECT_EQ(w2, -1);
    // Key positions are every third word from 60, and key 5 is the second of them. 40 is a data
    // word, so it is never matched.
    EXPECT_EQ(find_in_table(5, 60, 2, 3), 2);
    EXPECT_EQ(find_in_table(40, 60, 2, 3), -1);
}

TEST(PackedText, StoresTheUsedLengthAndWholeWords) {
    LocalWorkArray local(50);
    auto& wa = work_array();
    struct Case {
        std::string text;
        int n;
    };
    // Mode 0 packs: trailing blanks do not count, and the used length n goes to word 1. The text
    // fills whole four-character words from word 2 on, so only (n+3)/4 words are written. For
    // "Stab 1", n is 6 and words 2..3 are written, while word 4 keeps -1. Mode 1 unpacks into back
    // and returns the stored length.
    const Case cases[] = {
        {"ABCD" + std::string(16, ' '), 4}, {"ABCDEFGHIJKLMNOPQRST", 20}, {std::string(20, ' '), 0}, {"Stab 1", 6}};
    for (const Case& c : cases) {
        for (int i = 1; i <= 10; ++i) wa.integer(i) = -1;
        std::string text = c.text;
        std::int32_t n = -1;
        pack_text(1, text, n, 0);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(wa.integer(1), c.n);
        EXPECT_EQ(wa.integer(2 + (c.n + 3) / 4), -1) << "words beyond the text stay";
        std::string back(20, '#');
        std::int32_t m = 0;
        pack_text(1, back, m, 1);
        EXPECT_EQ(m, c.n);
        EXPECT_EQ(back.substr(0, static_cast<std::size_t>(c.n)), c.text.substr(0, static_cast<std::size_t>(c.n)));
    }
}

TEST(ListPositions, GiveTheLastOffsetOfEveryNumberInOrder) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    LocalWorkArray local(50);
    auto& wa = work_array();
    const int values[] = {2, 0, 2, 1};
    for (int i = 0; i < 4; ++i) wa.integer(1 + i) = values[i];
    // Values 2, 0, 2, 1 hold the numbers 0..2. Each gets the offset of its last occurrence, in
    // order of the numbers: 0 at 1, 1 at 3, 2 at 2. The result 3 is how many were listed.
    EXPECT_EQ(list_positions(pass.wa, 1, 20, 4), 3);
    EXPECT_EQ(wa.integer(20), 1);
    EXPECT_EQ(wa.integer(21), 3);
    EXPECT_EQ(wa.integer(22), 2);
}

TEST(ElementRecords, StoreInSinglePrecision) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    LocalWorkArray local(100);
    // The check below reads integer 3 of record 2 at 11 + 34 + 2, so the test expects 34 words
    // between records.
    pass.element_records = {11, 17};
    ElementValues in;
    in.integers = {1, 2, 3};
    in.real1 = 0.1;
    in.group1 = {1, 2, 3, 4};
    in.group3 = {5, 6, 7, 8};
    in.real2 = -2.5;
    // Mode -1 stores the values and mode 1 reads them back.
    move_element_record(pass, 2, in, -1);
    EXPECT_EQ(work_array().integer(11 + 34 + 2), 3);
    ElementValues out;
    move_element_record(pass, 2, out, 0);
    EXPECT_EQ(out.integers[0], 0);
    move_element_record(pass, 2, out, 1);
    EXPECT_EQ(out.integers, in.integers);
    // Reals go through single precision, so 0.1 returns as the float nearest 0.1, not the double.
    EXPECT_EQ(out.real1, static_cast<double>(0.1f));
    EXPECT_NEAR(out.real1, 0.100000001490116, 1e-15);
    EXPECT_EQ(out.group3[3], 8.0);
    EXPECT_EQ(out.real2, -2.5);
}

struct MemberTable {
    testsupport::ScratchDir dir{true};
    ScopedStopHandler stop;
    LocalWorkArray local{50};
    calc::kernel::Pass pass{calc::kernel::kernel_state(), work_array()};
    MemberTable() {
        set_run_identifier("MEMB");
        run_status(99);
        // Words 5..8 hold the member numbers, and member_numbers gives start 5 and count 4. 10002
        // appears negated at position 2 and plain at position 4.
        const int numbers[] = {10001, -10002, 10003, 10002};
        for (int i = 0; i < 4; ++i) work_array().integer(5 + i) = numbers[i];
        pass.member_numbers = {5, 4};
    }
    // Captures what the fatal path prints and returns the stop number the search raised.
    int stop_of(std::int32_t number) {
        testing::internal::CaptureStdout();
        const int n = fatal_stop_number([&] { find_member(pass, number); });
        testing::internal::GetCapturedStdout();
        return n;
    }
};

TEST(FindMember, MapsExternalNumbersAndInternalIndices) {
    MemberTable t;
    calc::kernel::Pass& pass = t.pass;
    EXPECT_EQ(find_member(pass, 10001), 1);
    EXPECT_EQ(find_member(pass, 10002), 4);  // appears twice: the higher position
    // A negative argument is an internal index, so -2 gives the number at position 2 without its
    // sign.
    EXPECT_EQ(find_member(pass, -2), 10002);
    // Numbers of the converted model have five digits: in a field apart from the message number.
    EXPECT_EQ(t.stop_of(10009), 9945);
    EXPECT_EQ(testsupport::read_text(t.dir / "MEMB.ERF"), "#NO 9945     10009\n");
}

TEST(FindMember, TheIndexGivesWhatTheSearchGivesAndStopsTheRunAsItDoes) {
    MemberTable t;
    calc::kernel::Pass& pass = t.pass;
    // The index built from the same table must agree with find_member for every external number
    // and internal index listed. It must also stop the run with the same number.
    const MemberNumberIndex members(pass);
    for (const std::int32_t number : {10001, 10002, 10003, -1, -2, -4})
        EXPECT_EQ(members.find(number), find_member(pass, number)) << number;
    EXPECT_EQ(members.find(10002), 4);  // the negative entry at 2 and the later one at 4
    EXPECT_EQ(t.stop_of(10009), 9945);
    testing::internal::CaptureStdout();
    EXPECT_EQ(fatal_stop_number([&] { members.find(10009); }), 9945);
    EXPECT_EQ(fatal_stop_number([&] { members.find(0); }), 9945);
    testing::internal::GetCapturedStdout();
}

TEST(FindMember, ZeroAndIndicesOutsideTheTableStopTheRun) {
    MemberTable t;
    // Zero, and -5 beyond the four entries, both stop the run.
    EXPECT_EQ(t.stop_of(0), 9945);
    EXPECT_EQ(t.stop_of(-5), 9945);
}

TEST(NodeCoordinates, ProjectionsOfTwoNodes) {
    LocalWorkArray local(50);
    auto& wa = work_array();
    const int nodes[] = {1, 2, 3};
    const float xz[] = {0, 0, 0, -4, 6, -4};
    for (int i = 0; i < 3; ++i) wa.integer(1 + i) = nodes[i];
    for (int i = 0; i < 6; ++i) wa.real4(10 + i) = xz[i];
    // Nodes 2 and 3 are at list positions 2 and 3. Coordinates are x, z pairs per position from
    // word 10: (0, -4) and (6, -4). The result is node 2's position and the differences dx 6 and
    // dz 0.
    const NodePair p = dxdydz(1, 10, 3, 2, 3);
    EXPECT_EQ(p.xa, 0.0f);
    EXPECT_EQ(p.za, -4.0f);
    EXPECT_EQ(p.dx, 6.0f);
    EXPECT_EQ(p.dz, 0.0f);
}

TEST(NodeCoordinates, ANodeNotInTheListStopsTheRun) {
    testsupport::ScratchDir dir(true);
    ScopedStopHandler stop;
    set_run_identifier("NODE");
    run_status(99);
    LocalWorkArray local(50);
    work_array().integer(1) = 1;
    testing::internal::CaptureStdout();
    // Node 7 is not the one listed node, so the run stops with 9946 and the ERF line carries 7.
    EXPECT_EQ(fatal_stop_number([] { dxdydz(1, 10, 1, 1, 7); }), 9946);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testsupport::read_text(dir / "NODE.ERF"), "#NO 9946         7\n");
}

TEST(Order, ByDirection) {
    // Direction 1 holds when the first value exceeds the second, and -1 when it is smaller. Equal
    // values are never in order for -1. Direction 0 gave 1 for 3, 5.
    EXPECT_EQ(is_in_order(5, 3, 1), 1);
    EXPECT_EQ(is_in_order(3, 5, 1), 0);
    EXPECT_EQ(is_in_order(3, 3, -1), 0);
    EXPECT_EQ(is_in_order(3, 5, -1), 1);
    EXPECT_EQ(is_in_order(3, 5, 0), 1);
}

}  // namespace
