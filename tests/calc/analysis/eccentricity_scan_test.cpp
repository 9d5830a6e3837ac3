// The result point with the largest eccentricity of the normal force, which the buckling
// analysis takes for its reference: which points count, which wins, and what stays when none
// counts, on member records placed by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/analysis/member_results.h"
#include "calc/kernel/entry.h"
#include "tests/calc/analysis/hand_records.h"

namespace {

using calc::kernel::MemberRecord;
using calc::kernel::word;

struct Point {
    std::int32_t index;  // 1 .. 11
    double n, m;
};

// An undivided member of depth d (a circle of that diameter when `circle`) with E I = 2.1e8 * i.
MemberRecord element(double d, bool circle, double i, const std::vector<Point>& points) {
    MemberRecord r{};
    namespace ind5 = calc::kernel::ind5_word;
    if (circle) {
        word(r.INDA, calc::kernel::inda_word::section_shape) = 5;
        word(r.IND5, ind5::first_dimension) = d / 2.0;
    } else {
        word(r.IND5, ind5::second_dimension) = d;
    }
    word(r.IND4, calc::kernel::ind4_word::modulus) = 2.1e8;
    word(r.IND4, calc::kernel::ind4_word::inertia) = i;
    for (const Point& p : points) {
        word(r.PKTN, p.index) = p.n;
        word(r.PKTM, p.index) = p.m;
    }
    return r;
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t p = 0; (p = text.find(part, p)) != std::string::npos; p += part.size()) ++n;
    return n;
}

TEST(EccentricityScan, TheLargestEccentricityWithinTwiceTheDepthWins) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    handrecords::HandRecords records(3);
    // Depth 0: a line and nothing else, although its point would win.
    records.put(1, element(0.0, false, 1e-4, {{1, -1.0, 50.0}}));
    // Depth 0.5: e = 0.1 at point 1; |N| below 0.001 at point 2; |e / d| = 4 at point 3.
    records.put(2, element(0.5, false, 2e-4, {{1, -100.0, 10.0}, {2, 0.0005, 5.0}, {3, -10.0, 20.0}}));
    // A circle of diameter 0.2: e = 0.3 lies within 2 d = 0.4 and is the largest.
    records.put(3, element(0.2, true, 3e-4, {{6, -20.0, 6.0}}));
    calc::analysis::eccentricity_scan(pass);
    const auto& ks = calc::kernel::kernel_state();
    EXPECT_FLOAT_EQ(ks.nminb, -20.0f);
    EXPECT_FLOAT_EQ(ks.mminb, 6.0f);
    EXPECT_FLOAT_EQ(ks.eiminb, static_cast<float>(2.1e8 * 3e-4));
    const std::string listing = records.listing();
    EXPECT_EQ(listing.rfind(" stb42........\n", 0), 0u) << listing;
    EXPECT_EQ(count_of(listing, " hq...... "), 3u) << "every element, also the one of depth 0";
    EXPECT_NE(listing.find(" hq...... 0\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find(" hq...... 0.2\n"), std::string::npos) << "twice the radius of the circle";
    EXPECT_EQ(count_of(listing, " k,rm,rn,beza... "), 2u) << "point 1 of member 2 and point 6 of member 3";
}

TEST(EccentricityScan, ATieGoesToTheLaterPoint) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    handrecords::HandRecords records(1);
    records.put(1, element(0.5, false, 2e-4, {{1, -100.0, 10.0}, {11, 50.0, -5.0}}));
    calc::analysis::eccentricity_scan(pass);
    const auto& ks = calc::kernel::kernel_state();
    EXPECT_FLOAT_EQ(ks.nminb, 50.0f);
    EXPECT_FLOAT_EQ(ks.mminb, -5.0f);
}

TEST(EccentricityScan, WithoutAQualifyingPointTheNormalForceReferenceStays) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    handrecords::HandRecords records(2);
    records.put(1, element(0.0, false, 1e-4, {{1, -1.0, 0.1}}));
    records.put(2, element(0.5, false, 2e-4, {{1, 0.0005, 5.0}, {2, -1.0, 1.5}}));
    auto& ks = calc::kernel::kernel_state();
    ks.nminb = 7.0f;  // as the normal-force step left them
    ks.mminb = 3.0f;
    ks.eiminb = 99.0f;
    calc::analysis::eccentricity_scan(pass);
    EXPECT_FLOAT_EQ(ks.nminb, 7.0f);
    EXPECT_FLOAT_EQ(ks.mminb, 3.0f);
    EXPECT_FLOAT_EQ(ks.eiminb, 0.0f);
}

}  // namespace
