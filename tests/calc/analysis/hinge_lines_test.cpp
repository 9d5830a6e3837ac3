// The hinge lines of a result: which records give lines, where a hinge of a divided member lies,
// the sign warning of the listing pass and the lines of the text extract, on member records
// placed by hand in a work array of their own.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "calc/analysis/result_records.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "tests/calc/analysis/hand_records.h"

namespace {

using calc::kernel::MemberRecord;
using calc::kernel::word;
namespace indg = calc::kernel::indg_word;

// Hinge code words: the code minus one, a set of flags 4 start, 2 field, 1 end.
constexpr double kNoHinge = 0.0;
constexpr double kFieldHinge = 2.0;
constexpr double kEndHinge = 1.0;

struct Hinge {
    double code_word = kNoHinge;
    double position = 0.0;  // relative, in the element
    double moment = 0.0;    // of the triple that the code names
    double rotation = 0.0;  // hinge rotation minus end rotation (rad)
};

// Member 1 (external 10001, beam 5) undivided in record 1; member 2 (external 10002, beam 7)
// divided into the four element records 3 .. 6 of chord 1.5 m. Record 2 is unused.
class HingeLines : public ::testing::Test {
protected:
    void SetUp() override {
        auto& ks = calc::kernel::kernel_state();
        ks.kmode = 1;
        ks.arrays.IEL1 = 1;
        ks.arrays.NELS = 3;
        ks.arrays.STNR = 5;
        const std::int32_t first[2] = {0, 3}, parts[2] = {1, 4}, numbers[2] = {10001, 10002};
        for (std::int32_t m = 0; m < 2; ++m) {
            records_.wa().integer(ks.arrays.IEL1 + m) = first[m];
            records_.wa().integer(ks.arrays.NELS + m) = parts[m];
            records_.wa().integer(ks.arrays.STNR + m) = numbers[m];
        }
        for (std::int32_t k = 1; k <= 6; ++k) set(k, {}, k == 1 ? 6.0 : 1.5);
        // Rows of the beams: number, beam length, relative start of the member in the beam.
        calc::run::base::rowmax_define(2, 3);
        const std::array<float, 3> rows[2] = {{5.0f, 6.0f, 0.0f}, {7.0f, 12.0f, 0.5f}};
        for (std::int32_t m = 0; m < 2; ++m) calc::run::base::rowmax_merge_row(m, rows[m].data(), 3);
    }
    void TearDown() override { calc::run::base::rowmax_release(); }

    // Record k with its hinge at the triple its code names (start 0, field 1, end 2).
    static void set(std::int32_t k, const Hinge& h, double chord) {
        MemberRecord r{};
        word(r.IND3, calc::kernel::ind3_word::chord_length) = chord;
        word(r.INDG, indg::plastic_hinge_code) = h.code_word;
        word(r.INDG, indg::hinge_position) = h.position;
        const std::int32_t triple = h.code_word == kFieldHinge ? 1 : 2;
        const std::int32_t b = indg::triple * triple;
        word(r.INDG, b + indg::hinge_moment_start) = h.moment;
        word(r.INDG, b + indg::hinge_rotation_start) = h.rotation;
        handrecords::HandRecords::put(k, r);
    }

    std::string listing() const { return records_.listing(); }
    std::string messages() const { return records_.messages(); }

private:
    handrecords::HandRecords records_{2};
};

TEST_F(HingeLines, MembersWithoutHingesWriteNoLineAndCountNone) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    calc::kernel::kernel_state().nhinge = 3;  // from an earlier result
    std::ostringstream extract;
    calc::analysis::print_hinge_points(pass, 1, extract);
    calc::analysis::print_hinge_points(pass, 0, extract);
    EXPECT_EQ(calc::kernel::kernel_state().nhinge, 0);
    EXPECT_EQ(listing(), "");
    EXPECT_EQ(extract.str(), "");
}

TEST_F(HingeLines, AFieldHingeOfTheThirdOfFourElementsLiesAtItsShareOfTheMember) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    // xi = (2 + 0.4) / 4 = 0.6 of the member length 4 x 1.5 m: x = 3.6 m; in the extract the
    // member starts at 0.5 of its beam of 12 m: x = 3.6 + 6 = 9.6 m.
    set(5, {kFieldHinge, 0.4, 12.5, 0.002}, 1.5);
    const std::int32_t warnings = calc::run::base::warning_count();
    std::ostringstream extract;
    calc::analysis::print_hinge_points(pass, 1, extract);
    EXPECT_EQ(calc::kernel::kernel_state().nhinge, 1);
    EXPECT_EQ(listing(), " 10002    3.60      12.5    2.0000\n");
    calc::analysis::print_hinge_points(pass, 0, extract);
    EXPECT_EQ(extract.str(), "    7  0.96000E+01  0.12500E+02  0.20000E+01\n");
    EXPECT_EQ(calc::run::base::warning_count(), warnings) << "moment and rotation of one sign";
    EXPECT_EQ(calc::kernel::kernel_state().nhinge, 1) << "only the listing pass counts";
}

TEST_F(HingeLines, MomentAndRotationOfOppositeSignsWarnWithTheBeamNumber) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    set(1, {kEndHinge, 0.0, -8.0, 0.001}, 6.0);
    const std::int32_t warnings = calc::run::base::warning_count();
    std::ostringstream extract;
    calc::analysis::print_hinge_points(pass, 1, extract);
    EXPECT_EQ(messages(), "#NO-1501    5\n");
    EXPECT_EQ(calc::run::base::warning_count(), warnings + 1);
    EXPECT_EQ(listing(), " 10001    6.00      -8.0    1.0000\n");
    EXPECT_EQ(extract.str(), "") << "the listing pass writes nothing to the extract";
}

}  // namespace
