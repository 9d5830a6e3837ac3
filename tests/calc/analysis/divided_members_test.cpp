// Members divided into element records: the section values of their parts, the haunch values at
// a member point and the bottom/top pairs spread over the parts, on member records placed in a
// work array of their own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "calc/analysis/bottom_top_values.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"

namespace {

using calc::kernel::MemberRecord;
using calc::kernel::word;
using Shape = std::array<double, 11>;

constexpr std::int32_t kSteel = 1, kConcrete = 2;

// Three members and the element records of the divided ones behind them: member 1 haunched and
// divided into records 4 .. 7, member 2 undivided, member 3 divided into records 8 and 9
// without haunch. Lists at integer index 1, the haunch rows from real 100, the slot at 200.
class DividedMembers : public ::testing::Test {
protected:
    static constexpr std::int32_t kMembers = 3;
    static constexpr std::int32_t kSlot = 200;

    void SetUp() override {
        calc::kernel::reset_kernel_state();
        auto& ks = calc::kernel::kernel_state();
        ks.nstab = kMembers;
        ks.arrays.IEL1 = 1;
        ks.arrays.NELS = 1 + kMembers;
        ks.arrays.IVOU = 1 + 2 * kMembers;
        ks.arrays.member_slot = kSlot;
        ks.arrays.VWERT = 100;
        const std::int32_t first[kMembers] = {4, 0, 8}, parts[kMembers] = {4, 4, 2}, entry[kMembers] = {1, 0, 0};
        for (std::int32_t m = 0; m < kMembers; ++m) {
            wa().integer(ks.arrays.IEL1 + m) = first[m];
            wa().integer(ks.arrays.NELS + m) = parts[m];
            wa().integer(ks.arrays.IVOU + m) = entry[m];
        }
        // Concrete rectangle 30 x 40 at the start, 30 x 80 at the end, -5 cm2 on both sides.
        set_haunch({30, 40, -5, 4, 0, -5, 4, 0, 0, 0, 0}, {30, 80, -5, 4, 0, -5, 4, 0, 0, 0, 0}, 1);
        for (std::int32_t k = 1; k <= 9; ++k) {
            MemberRecord r{};
            word(r.INDA, 1) = k;
            word(r.indn, 2) = kConcrete;
            word(r.IND4, 1) = 0.01 * k;  // marks a record that nothing touched
            word(r.IND3, 3) = 2.0;
            put(k, r);
        }
    }

    void TearDown() override { calc::kernel::reset_kernel_state(); }

    static calc::run::base::WorkArray& wa() { return calc::run::base::work_array(); }

    void set_haunch(const Shape& start, const Shape& end, std::int32_t shape) {
        for (std::int32_t j = 0; j < 11; ++j) {
            wa().real(100 + j) = start[static_cast<std::size_t>(j)];
            wa().real(112 + j) = end[static_cast<std::size_t>(j)];
        }
        wa().real(111) = wa().real(123) = shape + 0.1;
    }

    static MemberRecord get(std::int32_t k) {
        MemberRecord r;
        calc::kernel::load_member_record(wa().reals(kSlot + k * calc::kernel::islaen, calc::kernel::islaen), r);
        return r;
    }
    static void put(std::int32_t k, const MemberRecord& r) {
        calc::kernel::save_member_record(r, wa().reals(kSlot + k * calc::kernel::islaen, calc::kernel::islaen));
    }

private:
    calc::run::base::LocalWorkArray local_{60000};
};

TEST_F(DividedMembers, OnlyThePartsOfDividedMembersTakeTheSectionAtTheirMiddle) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    calc::kernel::kernel_state().remembered_profile = 77;
    calc::run::model::update_member_sections(pass);
    EXPECT_EQ(calc::kernel::kernel_state().remembered_profile, 0) << "the profile read last is forgotten";
    // The haunched member's parts: the rectangle at xsi = (j - 0.5) / 4, depths of both ends.
    for (std::int32_t j = 1; j <= 4; ++j) {
        const MemberRecord r = get(3 + j);
        const double h = 0.40 + 0.40 * (j - 0.5) / 4.0;
        EXPECT_NEAR(word(r.IND4, 1), 0.30 * h, 1e-12) << "part " << j;
        EXPECT_NEAR(word(r.IND4, 3), 0.30 * h * h * h / 12.0, 1e-12) << "part " << j;
        EXPECT_NEAR(word(r.IND4, 29), 0.40, 1e-12) << "part " << j;
        EXPECT_NEAR(word(r.IND4, 30), 0.80, 1e-12) << "part " << j;
    }
    // The members' own records, and the parts of a member without haunch, keep their values.
    for (std::int32_t k : {1, 2, 3, 8, 9}) EXPECT_EQ(word(get(k).IND4, 1), 0.01 * k) << "record " << k;
}

TEST_F(DividedMembers, HaunchValuesAtAPointOfAMember) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    struct Case {
        std::string name;
        std::int32_t member, material;
        Shape start, end;
        std::int32_t shape;
        double xi;
        double xi_out;
        std::int32_t entry;
        double q1, q2;
    };
    const Case cases[] = {
        {"beyond the end: xi becomes 1 and the end values hold",
         1,
         kConcrete,
         {30, 40, -10, 0, 0, -1, 0, 0, 0, 0, 0},
         {30, 80, -20, 0, 0, -2, 0, 0, 0, 0, 0},
         1,
         1.5,
         1.0,
         1,
         20.0,
         2.0},
        {"one percent at both ends of a section of 0.2 m2",
         1,
         kConcrete,
         {40, 50, 1, 0, 0, 1, 0, 0, 0, 0, 0},
         {40, 50, 1, 0, 0, 1, 0, 0, 0, 0, 0},
         1,
         0.5,
         0.5,
         1,
         20.0,
         20.0},
        {"percentages of the section at xi",
         1,
         kConcrete,
         {40, 50, 1, 0, 0, 2, 0, 0, 0, 0, 0},
         {40, 30, 1, 0, 0, 2, 0, 0, 0, 0, 0},
         1,
         0.5,
         0.5,
         1,
         16.0,
         32.0},
        {"-15 at both ends gives 15 without the section",
         1,
         kConcrete,
         {0, 0, -15, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, -15, 0, 0, 0, 0, 0, 0, 0, 0},
         1,
         0.3,
         0.3,
         1,
         15.0,
         0.0},
        // Web 30 x 40 and flange 100 x 20: 3200 cm2 (as an I of the steel shapes it would be 6600).
        {"a concrete T-beam takes the area of the T",
         1,
         kConcrete,
         {30, 20, 1, 0, 0, 0, 0, 100, 60, 0, 0},
         {30, 20, 1, 0, 0, 0, 0, 100, 60, 0, 0},
         2,
         0.5,
         0.5,
         1,
         32.0,
         0.0},
        // Flanges 20 x 2, web 1 x 26: 106 cm2 (as a rectangle 20 x 2 it would be 40).
        {"a steel member takes the steel shape",
         1,
         kSteel,
         {20, 2, 1, 0, 0, 0, 0, 20, 2, 1, 30},
         {20, 2, 1, 0, 0, 0, 0, 20, 2, 1, 30},
         1,
         0.5,
         0.5,
         1,
         1.06,
         0.0},
        {"a member without haunch has no values", 2, kConcrete, {}, {}, 1, -0.5, 0.0, 0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        set_haunch(c.start, c.end, c.shape);
        MemberRecord own = get(c.member);
        word(own.indn, 2) = c.material;
        put(c.member, own);
        double xi = c.xi, q1 = -1.0, q2 = -1.0;
        std::int32_t entry = -1;
        calc::run::model::haunch_values_at_point(pass, c.member, xi, entry, q1, q2);
        EXPECT_EQ(xi, c.xi_out) << c.name;
        EXPECT_EQ(entry, c.entry) << c.name;
        EXPECT_NEAR(q1, c.q1, 1e-9) << c.name;
        EXPECT_NEAR(q2, c.q2, 1e-9) << c.name;
    }
}

// Pairs of the tenth boundaries s = 0 .. 10: bottom s^2, top 100 - s^2 (not linear, so a
// point that takes the wrong tenth shows).
std::array<double, 22> curved_pairs() {
    std::array<double, 22> pairs{};
    for (std::size_t s = 0; s <= 10; ++s) {
        pairs[2 * s] = static_cast<double>(s * s);
        pairs[2 * s + 1] = 100.0 - static_cast<double>(s * s);
    }
    return pairs;
}

TEST(BottomTopValues, PointsOfTheElementRecordsInterpolateTheTenthsOfTheFirst) {
    const std::array<double, 22> pairs = curved_pairs();
    struct Case {
        std::int32_t n, j;
        float bottom;
    };
    const Case cases[] = {
        {1, 0, 0.0f},
        {1, 3, 9.0f},
        {1, 10, 100.0f},  // one record: the boundaries themselves
        {2, 1, 0.5f},
        {2, 3, 2.5f},
        {2, 10, 25.0f},  // two: halfway between boundaries
        {2, 19, 90.5f},
        {2, 20, 100.0f},
        {4, 6, 2.5f},
        {4, 20, 25.0f},
        {4, 40, 100.0f},              // four: quarter steps
        {4, 5, 1.0f + 3.0f * 0.25f},  // a quarter into tenth 1
    };
    for (const Case& c : cases) {
        const auto t = calc::analysis::spread_tenth_pairs(pairs, 3.7f, c.n);
        ASSERT_EQ(t.bottom.size(), static_cast<std::size_t>(10 * c.n + 1));
        const auto j = static_cast<std::size_t>(c.j);
        EXPECT_NEAR(t.bottom[j], c.bottom, 1e-4) << c.n << " records, point " << c.j;
        EXPECT_NEAR(t.top[j], 100.0f - c.bottom, 1e-4) << c.n << " records, point " << c.j;
    }
}

TEST_F(DividedMembers, BottomTopPairsOfTheFirstRecordSpreadOverAllRecordsOfTheMember) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    const std::array<double, 22> pairs = curved_pairs();
    MemberRecord first = get(8);
    for (std::int32_t w = 1; w <= 22; ++w) word(first.iag, w) = pairs[static_cast<std::size_t>(w - 1)];
    put(8, first);
    MemberRecord second = get(9);
    for (std::int32_t w = 1; w <= 22; ++w) word(second.iag, w) = 999.0;  // not a source
    put(9, second);
    MemberRecord undivided = get(2);
    word(undivided.evxx, 1) = 7.0;
    put(2, undivided);

    calc::analysis::spread_bottom_top_values(pass);

    // 21 points over the two records: point 11 of the first and point 1 of the second are both
    // j = 10, boundary 5 of the first record.
    const auto expected_bottom = [](std::int32_t j) {
        const std::int32_t s = j / 2;
        return j % 2 == 0 ? static_cast<double>(s * s) : (s * s + (s + 1) * (s + 1)) / 2.0;
    };
    for (std::int32_t e = 0; e < 2; ++e) {
        const MemberRecord r = get(8 + e);
        for (std::int32_t p = 1; p <= 11; ++p) {
            const double bottom = expected_bottom(10 * e + p - 1);
            EXPECT_NEAR(word(r.evxx, 2 * p - 1), bottom, 1e-4) << "record " << 8 + e << " point " << p;
            EXPECT_NEAR(word(r.evxx, 2 * p), 100.0 - bottom, 1e-4) << "record " << 8 + e << " point " << p;
            EXPECT_EQ(word(r.iag, 2 * calc::kernel::np + 2 * p - 1), word(r.evxx, 2 * p - 1));
            EXPECT_EQ(word(r.iag, 2 * calc::kernel::np + 2 * p), word(r.evxx, 2 * p));
        }
    }
    EXPECT_NEAR(word(get(8).evxx, 21), 25.0, 1e-4);
    EXPECT_NEAR(word(get(9).evxx, 1), 25.0, 1e-4);
    EXPECT_EQ(word(get(2).evxx, 1), 7.0) << "an undivided member is left alone";
}

}  // namespace
