// The design records of the beam points, the postview layouts and codes, the run filter and the
// numbered warnings of flagged rows.
#include "calc/checks/point_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "calc/checks/check_hooks.h"
#include "calc/checks/check_records.h"
#include "calc/checks/check_run.h"
#include "calc/checks/run_files.h"
#include "calc/checks/system_tables.h"
#include "tests/calc/checks/check_fixture.h"

namespace {

using namespace calc::checks;
using check_fixture::CheckScratch;

// n records whose material word is 100 + the record number and whose name is `name`.
std::vector<unsigned char> design_records(int n, const std::string& name) {
    // Each record is kDesignRecordBytes of zeros except for two fields. The byte at the material
    // offset is 100 + r, and the name is copied, cut at name_length and not terminated. Record 2
    // thus holds material 102.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(n * kDesignRecordBytes), 0);
    for (int r = 0; r < n; ++r) {
        bytes[static_cast<std::size_t>(r * kDesignRecordBytes + design_byte::material)] =
            static_cast<unsigned char>(100 + r);
        std::memcpy(&bytes[static_cast<std::size_t>(r * kDesignRecordBytes + design_byte::name)], name.data(),
                    std::min<std::size_t>(name.size(), design_byte::name_length));
    }
    return bytes;
}

// The system tables of `points` points of one beam, with the block window at `first`.
void point_table(SystemTables& t, std::int32_t points, std::int32_t first) {
    // Frees the tables first, so nothing from an earlier table survives. Every point then sits on
    // beam 0 with raw value 1, no detail (-1) and a zero value.
    free_system_tables(t);
    t.point_beam.assign(static_cast<std::size_t>(points), 0);
    t.point_raw.assign(static_cast<std::size_t>(points), 1);
    t.point_detail.assign(static_cast<std::size_t>(points), -1);
    t.point_detail_position.assign(static_cast<std::size_t>(points), -1);
    t.point_values.assign(static_cast<std::size_t>(points), 0.0f);
    // The window start is added to a point index to pick the record. With first 1, point 1 reads
    // record 2 (material 102); with first 0, point 3 reads record 3 (material 103).
    set_point_window(t, first, points);
}

class DesignRecords : public ::testing::Test {
protected:
    // The prefix names the files RECSbem.xtr and RECSnw.erf. Resetting the warnings keeps warnings
    // already given in one test from suppressing those of the next.
    void SetUp() override {
        set_file_prefix("RECS");
        reset_design_record_warnings(dir_.run());
    }
    // Writes the records to disk and opens them for binary reading as the run's section stream,
    // which read_point_design_record reads from.
    void open(const std::vector<unsigned char>& bytes) {
        testsupport::write_bytes(dir_ / "RECSbem.xtr", bytes);
        dir_.run().streams.sections =
            std::make_unique<std::fstream>((dir_ / "RECSbem.xtr").string(), std::ios::in | std::ios::binary);
    }
    // Closes the section stream and frees the tables, so the next test starts without either.
    void TearDown() override {
        dir_.run().streams.sections.reset();
        free_system_tables(dir_.run().tables);
    }
    // Returns 1 when the point's record was read and 0 otherwise. On return, header_, section_ and
    // name_ point at the parts of the buffered record.
    int read(std::int32_t index) { return read_point_design_record(dir_.run(), index, &header_, &section_, &name_); }
    CheckScratch dir_;
    const unsigned char* header_ = nullptr;
    const unsigned char* section_ = nullptr;
    const char* name_ = nullptr;
};

TEST_F(DesignRecords, ARecordIsReadOnceAndItsNameComesBackTerminated) {
    // The name fills the field in the file with no terminator. The read must still give it back as
    // a terminated string.
    const std::string name = "PROFHEB 300 S235JRXY";  // exactly 20 characters
    open(design_records(3, name));
    point_table(dir_.run().tables, 3, 1);
    ASSERT_EQ(read(1), 1);  // record 2: the block starts at point 1
    EXPECT_EQ(design_int(header_, design_byte::material), 102);
    // The section part lies in the same buffer, at the section offset past the header.
    EXPECT_EQ(section_, header_ + design_byte::section);
    EXPECT_EQ(std::string(name_), name);
    // A second read of the same point comes from the buffer: the file is not read again.
    testsupport::write_bytes(dir_ / "RECSbem.xtr", design_records(3, "other"));
    ASSERT_EQ(read(1), 1);
    EXPECT_EQ(std::string(name_), name);
    EXPECT_EQ(buffered_design_record(dir_.run()), 2);
}

TEST_F(DesignRecords, AFailedReadClearsTheBufferWarnsOnceAndIsRetried) {
    open(design_records(2, "A"));
    point_table(dir_.run().tables, 4, 0);
    ASSERT_EQ(read(1), 1);
    // Point 3 with window start 0 needs record 3, but the file holds only two records.
    EXPECT_EQ(read(3), 0);  // beyond the file
    // The buffer no longer holds the record of point 1: no member design.
    EXPECT_EQ(design_int(header_, design_byte::material), 0);
    EXPECT_EQ(buffered_design_record(dir_.run()), -1);
    // The retry fails again, but the file below holds one warning only. Its point number is the
    // index plus 1, so index 3 gives 4.
    EXPECT_EQ(read(3), 0);
    EXPECT_EQ(testsupport::read_text(dir_ / "RECSnw.erf"),
              "\n#NO -6997  Bemessungsdaten des Stabpunkts 4 nicht lesbar\n");
    // The point can be read once the file holds it.
    dir_.run().streams.sections.reset();
    open(design_records(4, "B"));
    EXPECT_EQ(read(3), 1);
    EXPECT_EQ(design_int(header_, design_byte::material), 103);
    dir_.run().streams.sections.reset();
    // With no section stream the read fails, and the header pointer is still not null.
    EXPECT_EQ(read(3), 0);  // bem.xtr not open
    EXPECT_NE(header_, nullptr);
}

// Each case gives a kind, the column counts of its collective and envelope layouts, and its three
// postview codes. The codes of a family step by 4 from 7 and add 100, 200 or 300 by family; kind
// 11, for example, gives 207, 211 and 215. Kinds 6 and 26 have no collective or envelope columns,
// and the summary layout always has 7.
TEST(CheckKinds, FamiliesLayoutsAndCodesFollowTheKind) {
    struct Case {
        std::int32_t kind;
        int collective_columns, envelope_columns;
        int extremisation_code, collective_code, summary_code;
    };
    const Case cases[] = {
        {1, 24, 29, 107, 111, 115},  {4, 24, 29, 107, 111, 115},  {11, 19, 27, 207, 211, 215},
        {21, 15, 23, 307, 311, 315}, {25, 15, 23, 307, 311, 315}, {999, 8, 14, 7, 11, 15},
        {6, 0, 0, 7, 11, 15},        {26, 0, 0, 7, 11, 15},
    };
    CheckNode check;
    CheckKindParams params;
    // The codes are read from the check's params, so changing params.kind in each case re-points
    // the same check.
    check.params = &params;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        params.kind = c.kind;
        int count = -1;
        const ColumnEntry* table = nullptr;
        // The call returns the layout it was asked for, and the column table is null exactly when
        // the count is 0.
        EXPECT_EQ(component_columns_by_kind(kCollectiveLayout, c.kind, &count, &table), kCollectiveLayout);
        EXPECT_EQ(count, c.collective_columns);
        EXPECT_EQ(table == nullptr, c.collective_columns == 0);
        component_columns_by_kind(kEnvelopeLayout, c.kind, &count, &table);
        EXPECT_EQ(count, c.envelope_columns);
        component_columns_by_kind(kSummaryLayout, c.kind, &count, &table);
        EXPECT_EQ(count, 7);
        EXPECT_EQ(postview_kind_code(postview_query::base, &check), 5);
        EXPECT_EQ(postview_kind_code(postview_query::extremisation, &check), c.extremisation_code);
        EXPECT_EQ(postview_kind_code(postview_query::collective, &check), c.collective_code);
        EXPECT_EQ(postview_kind_code(postview_query::summary, &check), c.summary_code);
    }
    // Without a check the code is 0.
    EXPECT_EQ(postview_kind_code(1, nullptr), 0);
    const CheckKindDescriptors d;
    // Kinds 6 and 26 both take the base columns of the descriptors.
    EXPECT_EQ(check_kind_columns(d, 6), &d.base);
    EXPECT_EQ(check_kind_columns(d, 26), &d.base);
}

// Kind 5 keeps the 29 envelope columns of kind 4. Within positions 14 to 20, indices 5 and 6
// appear twice in the last four places.
TEST(CheckKinds, CrackedStateLayoutRepeatsTwoValuesInPlaceOfTwoOthers) {
    int count = 0;
    const ColumnEntry* table = nullptr;
    component_columns_by_kind(kEnvelopeLayout, 5, &count, &table);
    ASSERT_EQ(count, 29);
    std::vector<std::int32_t> tail;
    for (int i = 14; i < 21; ++i) tail.push_back(table[i].index);
    EXPECT_EQ(tail, (std::vector<std::int32_t>{0, 1, 2, 5, 6, 5, 6}));
    component_columns_nodes(kEnvelopeLayout, 0, &count, &table);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(table[6].kind, column_block::force_max);
    // An unknown layout (9) is returned as given, with no columns and a null table.
    EXPECT_EQ(component_columns_nodes(9, 0, &count, &table), 9);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(table, nullptr);
}

// Each case gives a kind, a list code and whether the check runs. Kind 4 runs for code 8 but not
// for code 1, and kind 5 does not run for code 2.
TEST(CheckKinds, TheRunFilterRunsConcreteKindsByTheListCode) {
    struct Case {
        std::int32_t kind, code;
        bool runs;
    };
    const Case cases[] = {{1, 1, true},  {3, 2, true},   {2, 8, false}, {4, 1, false}, {4, 8, true},  {5, 2, false},
                          {11, 8, true}, {999, 0, true}, {6, 0, true},  {10, 8, true}, {12, 1, true}, {26, 4, true}};
    for (const Case& c : cases) EXPECT_EQ(check_runs_in(c.kind, c.code), c.runs) << c.kind << " " << c.code;
    // A null check, or one without params, counts as enabled for any code.
    EXPECT_EQ(check_is_enabled(0, nullptr), 1);
    CheckNode without_params;
    EXPECT_EQ(check_is_enabled(8, &without_params), 1);
}

TEST(CheckKinds, LabelsAndTheCollectivePosition) {
    // Kinds 0 to 6 have a label written in code page 850; kinds outside that range give null.
    EXPECT_STREQ(kind_label(0), "u");
    EXPECT_STREQ(kind_label(2), "\xDA");
    EXPECT_STREQ(kind_label(6), "\xE5\xCE\\b\xCEr");
    EXPECT_EQ(kind_label(7), nullptr);
    EXPECT_EQ(kind_label(-1), nullptr);
    NodeHeader collective;
    collective.index = 1;
    // A collective with index 1 starts its design record header at offset 0.
    EXPECT_EQ(design_record_header_offset(&collective), 0);
}

// The family bit (0x80, 0x8000 or 0x800000) picks the family, and the nibble in bits 24 to 27
// picks the warnings. For concrete, nibble 15 gives 6103, 6104 and 6109, and nibble 0 gives the
// same 6101 as nibble 8. Steel nibble 2, timber, and flags without a family bit give 6998.
TEST(FlaggedRows, TheNibbleChoosesTheWarnings) {
    struct Case {
        const char* what;
        std::uint32_t flags;
        const char* numbers;  // the warnings in order
    };
    const Case cases[] = {
        {"concrete, nibble 8 alone", 0x80 | (8u << 24), "6101"},
        {"concrete, nibble 12", 0x80 | (12u << 24), "6103"},
        {"concrete, nibble 15", 0x80 | (15u << 24), "6103 6104 6109"},
        {"concrete, nibble 7", 0x80 | (7u << 24), "6106 6107 6108"},
        {"concrete, nibble 0", 0x80, "6101"},
        {"steel, nibble 1", 0x8000 | (1u << 24), "6001"},
        {"steel, nibble 2", 0x8000 | (2u << 24), "6998"},
        {"timber", 0x800000 | (1u << 24), "6998"},
        {"no family flag", 1u << 24, "6998"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckScratch dir;
        set_file_prefix("FLAG");
        const float values[] = {2.5f};
        // The record text checked below shows how the arguments are placed: check 3, the object
        // name, its number 2, then 7 and the value 2.50.
        EXPECT_EQ(report_check_warning(7, values, c.flags, 3, "Extremierung", 2), 1);
        const std::string text = testsupport::read_text(dir / "FLAGnw.erf");
        std::string numbers;
        // Collects the four digits after each "#NO -", in file order.
        for (std::size_t at = 0; (at = text.find("#NO -", at)) != std::string::npos; at += 5)
            numbers += (numbers.empty() ? "" : " ") + text.substr(at + 5, 4);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_NE(text.find("  3 Extremierung 2 7 2.50"), std::string::npos) << text;
    }
}

}  // namespace
