/*
 * Checks the load-case preparation helpers. set_factors fills a zero-based factor table from
 * records that name 1-based load cases, and refuses a record wholly when any case it reaches lies
 * outside the table. read_factor_record and highest_factor_record_number read factor records
 * through a RecordReader. directed_value splits a load on an inclined member into across and along
 * parts by direction code, and prepare_member_load scales it into a MemberLoad. The last test
 * passes a prepared load through add_axial_end_forces and member_load_terms to show that together
 * they balance the load's resultant.
 */
#include "calc/analysis/load_case_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "calc/analysis/member_loads.h"

using namespace calc::analysis;

namespace {

// Applies the records in order to a zeroed table of `size` entries; each must be accepted, which
// shows as an empty optional.
std::vector<double> factors_after(const std::vector<FactorRecord>& records, std::size_t size = 12) {
    std::vector<double> f(size, 0.0);
    for (const FactorRecord& r : records) EXPECT_FALSE(set_factors(f, r).has_value());
    return f;
}

}  // namespace

TEST(LoadCaseFactors, RecordsSetTheFactorsTheyName) {
    struct Row {
        std::string name;
        FactorRecord record;
        std::vector<int> set;  // load cases that get the factor
    };
    // Records read as first, last, step, factor: {1, 9, 2} reaches 1, 3, 5, 7, 9, while a first of
    // 0 or a negative step on a rising range sets nothing.
    const Row rows[] = {
        {"last below first sets first only", {5, 3, 0, 1.35}, {5}},
        {"every second", {1, 9, 2, 1.5}, {1, 3, 5, 7, 9}},
        {"step 0 taken as 1", {2, 4, 0, 0.9}, {2, 3, 4}},
        {"first 0 is skipped", {0, 7, 1, 2.0}, {}},
        {"step against the direction runs no time", {1, 9, -2, 2.0}, {}},
    };
    for (const Row& r : rows) {
        const std::vector<double> f = factors_after({r.record});
        // Load case k sits at index k - 1.
        for (int k = 1; k <= 12; ++k) {
            const bool expected = std::find(r.set.begin(), r.set.end(), k) != r.set.end();
            EXPECT_EQ(f[static_cast<std::size_t>(k - 1)], expected ? r.record.factor : 0.0) << r.name << " case " << k;
        }
    }
}

TEST(LoadCaseFactors, NumberOutsideTheTableIsRefusedWholly) {
    std::vector<double> f(10, 0.0);
    // With a table of 10, cases 4, 8, 12 are reached; the refused 12 comes back and 4 and 8 stay 0
    // as well.
    EXPECT_EQ(set_factors(f, {4, 12, 4, 1.0}), 12);
    EXPECT_EQ(set_factors(f, {11, 11, 0, 1.0}), 11);
    for (double v : f) EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(set_factors(f, {2, 11, 4, 1.0}).has_value());  // 2, 6, 10
    // Case 10 sits at index 9; the step from 2 never lands on 11.
    EXPECT_EQ(f[9], 1.0);
}

TEST(LoadCaseFactors, TableSizeCoversEveryNumberNamedAndTheSets) {
    // Expected sizes: 101 with no number and no set, 104 with highest number 37 and four sets, 999
    // once the highest number is itself 999.
    EXPECT_EQ(factor_table_size(0, 0), 101);
    EXPECT_EQ(factor_table_size(37, 4), 104);
    EXPECT_EQ(factor_table_size(999, 3), 999);
}

TEST(LoadCaseFactors, ShortRecordKeepsTheValuesOfTheRecordBefore) {
    std::istringstream text("  3  3  0  1.5 /\n -3  12 /\n");
    common::LineReader lines(text);
    common::RecordReader in(lines);
    FactorRecord r;
    ASSERT_EQ(read_factor_record(in, r), common::RecordStatus::ok);
    // The second record stops after first and last, so step 0 and factor 1.5 stay from the first
    // record.
    ASSERT_EQ(read_factor_record(in, r), common::RecordStatus::ok);
    EXPECT_EQ(r.first, -3);
    EXPECT_EQ(r.last, 12);
    EXPECT_EQ(r.step, 0);
    EXPECT_EQ(r.factor, 1.5);
}

TEST(LoadCaseFactors, HighestNumberOfAChapter) {
    std::istringstream text(
        "  1  0  0  1.35 /\n  4  7  1  1.5 /\n -1  2 /\n 12 3 0 1.0 /\n -2  2 /\n -999 /\n 500 0 0 1 /\n");
    common::LineReader lines(text);
    common::RecordReader all(lines);
    // Over all records the highest is 12; the 500 behind -999 does not count.
    EXPECT_EQ(highest_factor_record_number(all, false), 12);
    lines.rewind();
    common::RecordReader first(lines);
    // The first chapter alone ends at the closing -1 2 and gives 7, from the range 4 to 7.
    EXPECT_EQ(highest_factor_record_number(first, true), 7);
}

TEST(LoadCasePreparation, DirectionCodesOnAnInclinedMember) {
    const double c = 0.8, s = 0.6, q = 10.0;
    struct Row {
        std::int32_t type, code;
        double across, along;
    };
    // With cos 0.8 and sin 0.6, code 2 gives 8 across and -6 along; codes 3 and 7 on type 1
    // multiply by c once more, giving 6.4 and -4.8, while type 4 treats code 3 like code 2.
    const Row rows[] = {
        {1, 0, q, 0.0},
        {1, 1, q, 0.0},
        {1, 2, c * q, -s * q},
        {1, 3, c * c * q, -c * s * q},
        {1, 7, c * c * q, -c * s * q},
        {4, 2, c * q, -s * q},
        {4, 3, c * q, -s * q},
    };
    for (const Row& r : rows) {
        const DirectedValue d = directed_value(r.type, r.code, q, c, s);
        EXPECT_DOUBLE_EQ(d.across, r.across) << r.type << " " << r.code;
        EXPECT_DOUBLE_EQ(d.along, r.along) << r.type << " " << r.code;
    }
}

TEST(LoadCasePreparation, PreparedValuesPerType) {
    const LoadElement el{5.0, 0.0, 0.02, 2.1e8};
    const double F = 1.5;
    struct Row {
        std::string name;
        GivenMemberLoad given;
        MemberLoad expected;
    };
    // With factor 1.5 the uniform 4 becomes r1 = 6, while r2 to r4 pass unscaled.
    MemberLoad uniform;
    uniform.type = 1;
    uniform.r1 = F * 4.0;
    uniform.r2 = 0.01;
    uniform.r3 = 0.2;
    uniform.r4 = 0.8;
    MemberLoad point;
    point.type = 4;
    point.r1 = 2.0;
    point.r2 = F * 7.0;
    MemberLoad moment;
    moment.type = 5;
    moment.r1 = 1.0;
    moment.r2 = -F * 3.0;
    MemberLoad temp;
    temp.type = 6;
    temp.r2 = F * 15.0;
    // r1 = 1.5 · 1.2e-5 · 10 / 0.5 = 3.6e-4; s1 and s2 are equal and opposite end forces.
    temp.r1 = F * 1.2e-5 * 10.0 / 0.5;
    temp.s1 = -F * 15.0 * 0.02 * 2.1e8 * 1.2e-5;
    temp.s2 = -temp.s1;
    MemberLoad part;  // longer than the member: no length behind it
    part.type = 8;
    part.r1 = 3.0;
    part.r2 = F * 2.0;
    part.r3 = 4.0;
    part.r4 = F * 6.0;
    const Row rows[] = {
        {"uniform keeps its bow unfactored", {1, 4.0, 0.01, 0.2, 0.8, 1.0}, uniform},
        {"point force", {4, 2.0, 7.0, 0, 0, 1.0}, point},
        {"point moment", {5, 1.0, 3.0, 0, 0, 1.0}, moment},
        {"temperature", {6, 20.0, 10.0, 1.2e-5, 0.5, 0.0}, temp},
        {"trapezoid beyond the end", {8, 3.0, 2.0, 4.0, 6.0, 1.0}, part},
        {"inclination", {7, 0.003, 0, 0, 0, 0}, MemberLoad{7, F * 0.003}},
    };
    for (const Row& r : rows) {
        const MemberLoad m = prepare_member_load(r.given, F, el);
        EXPECT_EQ(m.type, r.expected.type) << r.name;
        EXPECT_NEAR(m.r1, r.expected.r1, 1e-12) << r.name;
        EXPECT_NEAR(m.r2, r.expected.r2, 1e-12) << r.name;
        EXPECT_NEAR(m.r3, r.expected.r3, 1e-12) << r.name;
        EXPECT_NEAR(m.r4, r.expected.r4, 1e-12) << r.name;
        EXPECT_NEAR(m.s1, r.expected.s1, 1e-9) << r.name;
        EXPECT_NEAR(m.s2, r.expected.s2, 1e-9) << r.name;
    }
    // Temperature with depth 0 is taken per unit depth; a zero factor drops the bow.
    const MemberLoad flat = prepare_member_load({6, 20.0, 10.0, 1e-5, 0.0, 0.0}, 1.0, el);
    // Depth 0 leaves the gradient undivided: 1e-5 · 10 = 1e-4.
    EXPECT_DOUBLE_EQ(flat.r1, 1e-5 * 10.0);
    EXPECT_EQ(prepare_member_load({1, 4.0, 0.01, 0.0, 1.0, 1.0}, 0.0, el).r2, 0.0);
}

TEST(LoadCasePreparation, VerticalLoadOnAnInclinedMemberIsInEquilibrium) {
    // The axial end forces and the fixed-end forces of the load terms together balance the
    // resultant: qL for a load per member length, q times the projection for code 3.
    const double dx = 4.0, dz = -3.0, L = 5.0, q = 6.0;
    // The rise of 3 over the run of 4 gives sin 0.6 and cos 0.8.
    const LoadElement el{L, std::atan2(-dz, dx), 0.01, 2.1e8};
    struct Row {
        std::int32_t type;
        double direction;
        double total;  // downward resultant
    };
    // Types 2 and 3 carry half the rectangle, 15 and 12. The trapezoid with q at 0 and at L gives
    // qL = 30, and the point force gives q.
    const Row rows[] = {{1, 2.0, q * L},      {1, 3.0, q * dx}, {2, 2.0, q * L / 2},
                        {3, 3.0, q * dx / 2}, {8, 2.0, q * L},  {4, 2.0, q}};
    for (const Row& r : rows) {
        GivenMemberLoad g{r.type, q, 0.0, 0.0, 0.0, r.direction};
        if (r.type == 8) g = {8, 0.0, q, L, q, r.direction};
        if (r.type == 4) g = {4, 2.0, q, 0.0, 0.0, r.direction};
        const MemberLoad m = prepare_member_load(g, 1.0, el);
        std::vector<double> last(6, 0.0);
        // Places s1 and s2 of the one element on nodes 0 and 1, read back as x at indices 0 and 3
        // and z at indices 2 and 5.
        add_axial_end_forces(last, 0, 1, std::sin(el.angle), std::cos(el.angle), m.s1, m.s2);
        LoadTermsInput in;
        in.initial_length = in.chord_length = L;
        in.ei = 1e4;
        in.dx0 = in.dx = dx;
        in.dz0 = in.dz = dz;
        const MemberLoad loads[] = {m};
        in.loads = loads;
        const LoadTermsResult t = member_load_terms(in);
        // Equivalent nodal loads are the negated fixed-end forces.
        const double fx = last[0] + last[3] - t.fixed_end_forces[0] - t.fixed_end_forces[3];
        const double fz = last[2] + last[5] - t.fixed_end_forces[2] - t.fixed_end_forces[5];
        // The horizontal parts cancel, and the vertical sum equals the downward resultant.
        EXPECT_NEAR(fx, 0.0, 1e-9) << r.type << " " << r.direction;
        EXPECT_NEAR(fz, r.total, 1e-9) << r.type << " " << r.direction;
    }
}
