// Haunched and bedded members as segment elements, their section values and load splitting.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/kernel/entry.h"
#include "calc/run/base/work_array.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/frame_picture.h"
#include "calc/run/model/model_build.h"
#include "calc/run/model/section_values_at_point.h"
#include "calc/sections/entry.h"
#include "tests/calc/run/analysis_pass_fixture.h"

namespace {

using namespace setuptest;
using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::model;

using calc::kernel::word;
using calc::sections::ShapeValues;

// Every test builds its input from this text, and replaced() changes exact substrings of it. If
// the fixture's spacing changes, those substitutions stop matching.
const std::string kHaunch = fixture_text("HAUNYYTK.EIN");

// Gives the node's position after renumbering, searched among the pass's nkn nodes.
std::int32_t position_of(calc::kernel::Pass& pass, std::int32_t node) { return node_position(pass, node, pass.ks.nkn); }

TEST(ModelBuildHaunch, SegmentsChainTheirNodesAndCarryTheSectionAtTheirMidpoint) {
    AnalysisPass pass(kHaunch, "HAUN");
    pass.build();
    SCOPED_TRACE(pass.dump());
    const AnalysisBlocks& b = analysis_blocks();
    EXPECT_EQ(b.haunched_members, 1);
    EXPECT_EQ(b.bedded_members, 2);                    // c_b = 5000 and c_b = -50
    EXPECT_EQ(calc::kernel::kernel_state().ibett, 1);  // from c_b = 5000 only
    EXPECT_EQ(calc::kernel::kernel_state().ibett, 1);

    // VOUT with n = 0: 4 segments in records 4..7; the bedded members follow in member order.
    EXPECT_EQ(pass.ISEG(1), 4);
    // Member 1's four segments take records 4 to 7, member 2's three segments take 8 to 10, and
    // member 3's single segment takes 11.
    EXPECT_EQ(pass.NSEG(1), 4);
    EXPECT_EQ(pass.IVNR(1), 1);
    EXPECT_EQ(pass.ISEG(2), 8);
    EXPECT_EQ(pass.NSEG(2), 3);
    EXPECT_EQ(pass.ISEG(3), 11);
    EXPECT_EQ(pass.NSEG(3), 1);

    // Intermediate nodes 5, 6, 7 (haunched member) and 8, 9 (bedded member), chained in order.
    const std::int32_t ends[][2] = {{1, 5}, {5, 6}, {6, 7}, {7, 2}, {2, 8}, {8, 9}, {9, 3}, {3, 4}};
    // Each element's first equation number is three times the position of its start node plus 1,
    // and its sixth is three times the position of its end node plus 3. The MHT entry for its last
    // equation must reach back to its lowest equation number.
    for (std::int32_t e = 4; e <= 11; ++e) {
        const auto r = pass.record(e);
        EXPECT_EQ(word(r.INDA, 3), ends[e - 4][0]) << e;
        EXPECT_EQ(word(r.INDA, 4), ends[e - 4][1]) << e;
        const std::int32_t pa = position_of(pass, ends[e - 4][0]);
        const std::int32_t pe = position_of(pass, ends[e - 4][1]);
        ASSERT_GE(pa, 0);
        ASSERT_GE(pe, 0);
        EXPECT_EQ(word(r.LM, 1), 3 * pa + 1);
        EXPECT_EQ(word(r.LM, 6), 3 * pe + 3);
        EXPECT_GE(work_array().integer(pass.ks.arrays.MHT + word(r.LM, 6) - 1),
                  word(r.LM, 6) - std::min(word(r.LM, 1), word(r.LM, 4)));
    }

    // Haunched concrete rectangle 30 x 40 .. 30 x 80 cm over 8 m: segment i at xsi = (i - 0.5) / 4.
    for (std::int32_t i = 1; i <= 4; ++i) {
        const auto r = pass.record(3 + i);
        // The heights are taken at each segment's midpoint. For example, segment 1 is at xsi =
        // 0.125, so h = 45 cm and the area is 0.30 × 0.45 = 0.135 m2.
        const double h = 40.0 + 40.0 * (i - 0.5) / 4.0;
        EXPECT_NEAR(word(r.IND4, 1), 0.30 * h / 100.0, 1e-12);
        EXPECT_NEAR(word(r.IND4, 3), 0.30 * std::pow(h / 100.0, 3) / 12.0, 1e-12);
        EXPECT_NEAR(word(r.IND5, 3), 5.0 / (30.0 * h), 1e-12);  // -5 cm2 at both ends
        EXPECT_NEAR(word(r.IND3, 3), 2.0, 1e-12);
        // Each segment is 8 / 4 = 2 m long, so the offsets of the segments' starts are 0, 2, 4 and
        // 6 m.
        EXPECT_NEAR(word(r.DLTW, 3), 2.0 * (i - 1), 1e-12);
        // Every segment carries the member's start and end heights in metres, not its own.
        EXPECT_NEAR(word(r.IND4, 29), 0.4, 1e-12);
        EXPECT_NEAR(word(r.IND4, 30), 0.8, 1e-12);
        EXPECT_EQ(word(r.INDA, 6), 1);
    }

    // Bedded timber member with joint code 5 in 3 segments: 4, 0, 1; the member's own values.
    const std::int32_t codes[] = {4, 0, 1};
    for (std::int32_t i = 1; i <= 3; ++i) {
        const auto r = pass.record(7 + i);
        EXPECT_EQ(word(r.INDA, 2), codes[i - 1]);
        // The joint code word holds the segment's code plus 0.05, in the same form as the member's
        // own word.
        EXPECT_DOUBLE_EQ(word(r.INDG, 16), codes[i - 1] + 0.05);
        EXPECT_NEAR(word(r.IND4, 1), 0.0288, 1e-12);
        EXPECT_EQ(word(r.INDB, 3), 5000.0);
        EXPECT_NEAR(word(r.INDB, 6), 0.3, 1e-7);
    }
    // The member's own record stays in place.
    EXPECT_EQ(word(pass.record(2).INDA, 2), 5);
    // The haunch heights of the frame picture come from the shape values.
    EXPECT_FLOAT_EQ(frame_picture().height_start[0], 0.4f);
    EXPECT_FLOAT_EQ(frame_picture().height_end[0], 0.8f);
}

TEST(ModelBuildHaunch, ConversionDataGiveOneElementPerHaunchedOrBeddedMember) {
    // Changing the third field of the VOUT entry from 0 to 1 gives one element per member with no
    // intermediate nodes. That leaves 4 nodes and 6 records: the 3 members followed by their
    // single elements in records 4 to 6.
    std::string text = replaced(kHaunch, " 10001 1 0 /", " 10001 1 1 /");
    text = replaced(text, "5000.000 3.000000", "5000.000 1.000000");
    AnalysisPass pass(text, "HAUN");
    pass.build();
    EXPECT_EQ(pass.ks.nkn, 4);
    EXPECT_EQ(pass.ks.nel, 6);
    const auto r = pass.record(4);
    EXPECT_EQ(word(r.INDA, 3), 1);
    EXPECT_EQ(word(r.INDA, 4), 2);
    // 0.30 × 0.60 m is the rectangle at xsi = 0.5, halfway between the heights of 40 and 80 cm.
    EXPECT_NEAR(word(r.IND4, 1), 0.30 * 0.60, 1e-12) << "section at xsi = 0.5";
    EXPECT_EQ(word(pass.record(5).INDA, 2), 5) << "a single segment keeps the member's joint code";
}

TEST(ModelBuildHaunch, NegativeFoundationModulusMakesAMemberBeddedWithoutTheFoundationFlag) {
    // With the modulus of 5000 set to 0, only the member with c_b = -50 stays bedded, and that
    // member does not set ibett.
    const std::string text = replaced(kHaunch, "5000.000 3.000000", "0.0 3.000000");
    {
        AnalysisPass pass(text, "HAUN");
        pass.set_up();
        EXPECT_EQ(analysis_blocks().bedded_members, 1);
        EXPECT_EQ(calc::kernel::kernel_state().ibett, 0);
    }
    // A haunched member on a foundation stays only haunched, but sets the flag.
    AnalysisPass second(
        replaced(
            text, " 0.0 0.0 0.0 0.0 0.0 0.0 1.000000 0.0 10.00000 1.000000 1.000000 1.000000 420.0000 0.0 /\n 1200.000",
            " 0.0 0.0 0.0 0.0 0.0 100.0 1.000000 0.0 10.00000 1.000000 1.000000 1.000000 420.0000 0.0 /\n 1200.000"),
        "HAUN");
    second.set_up();
    EXPECT_EQ(analysis_blocks().bedded_members, 1);
    EXPECT_EQ(calc::kernel::kernel_state().ibett, 1);
    // IBETT(1) stays 0: the foundation sets the global flag but does not mark the haunched member
    // as bedded.
    EXPECT_EQ(second.IBETT(1), 0);
}

TEST(ModelBuildHaunch, SectionValuesAtAPointFollowTheHaunch) {
    AnalysisPass pass(kHaunch, "HAUN");
    pass.build();
    fetch_member(pass, 5);
    // An xsi beyond 1 holds the end height. At xsi = 1.3, h = 0.8 m and the area is 0.24 m2.
    for (double xsi : {0.0, 0.3, 1.0, 1.3}) {
        std::int32_t entry = 0;
        calc::run::model::section_values_at_point(pass, entry, 1, xsi);
        // The entry is set to 1 for a haunched member. For member 3 it is reset from 7 to 0.
        EXPECT_EQ(entry, 1);
        const double h = 0.40 + 0.40 * std::min(xsi, 1.0);
        EXPECT_NEAR(word(pass.working_slot().IND4, 1), 0.30 * h, 1e-12) << xsi;
    }
    // A member without haunch keeps its values.
    fetch_member(pass, 3);
    std::int32_t entry = 7;
    calc::run::model::section_values_at_point(pass, entry, 3, 0.5);
    EXPECT_EQ(entry, 0);
    EXPECT_NEAR(word(pass.working_slot().IND4, 1), 0.01, 1e-15);
}

TEST(HaunchSections, SteelTubeAndConcreteRatios) {
    calc::kernel::MemberRecord r{};
    // Steel tube (class 5): outer and inner radius 10 and 9 cm.
    word(r.indn, 2) = 1;
    word(r.IND4, 32) = 0.1;
    const ShapeValues tube{10, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    calc::run::model::fill_segment_section(r, tube, tube, 5, 0.5, {});
    // The exact expected value is 1.9 widened from float, so this word goes through single
    // precision.
    EXPECT_EQ(word(r.IND4, 34), 1.8999999761581421);
    EXPECT_EQ(word(r.IND5, 3), 0.0);
    EXPECT_EQ(word(r.IND5, 4), 0.0);
    // 0.19 and 0.01 are the sum and the difference of the radii 10 and 9 cm, in metres.
    EXPECT_NEAR(word(r.IND5, 1), 0.19, 1e-15);
    EXPECT_NEAR(word(r.IND5, 2), 0.01, 1e-15);
    EXPECT_NEAR(word(r.IND4, 1), std::numbers::pi * (0.01 - 0.0081), 1e-6);

    // Concrete rectangle 50 x 50: -5 cm2 at both ends is 0.002 of 0.25 m2; -5 and 5 meet at 0.
    calc::kernel::MemberRecord c{};
    word(c.indn, 2) = 2;
    word(c.IND4, 32) = 0.1;
    ShapeValues s{50, 50, -5, 4, 0, -5, 4, 0, 0, 0, 0};
    calc::run::model::fill_segment_section(c, s, s, -1, 0.5, {});
    // 5 cm2 over 50 × 50 = 2500 cm2 gives 0.002.
    EXPECT_NEAR(word(c.IND5, 3), 0.002, 1e-15);
    ShapeValues e = s;
    e[2] = 5;
    calc::run::model::fill_segment_section(c, s, e, -1, 0.5, {});
    EXPECT_EQ(word(c.IND5, 3), 0.0);
    // Beyond the member end the end values hold.
    ShapeValues deep = s;
    deep[1] = 100;
    calc::run::model::fill_segment_section(c, s, deep, -1, 1.3, {});
    // At xsi = 1.3 the end height of 100 cm holds, so the area is 0.5 × 1.0 = 0.5 m2.
    EXPECT_NEAR(word(c.IND4, 1), 0.5, 1e-12);
    // The kept moment of inertia replaces I of a non-steel member in the cracked-state steps.
    word(c.IND4, 28) = 0.123;
    calc::run::model::fill_segment_section(c, s, s, -1, 0.5, {true});
    EXPECT_EQ(word(c.IND4, 3), 0.123);
    EXPECT_NEAR(word(c.IND4, 4), 0.5 * 0.125 / 12.0, 1e-12);
}

TEST(HaunchSections, EntryWithoutShapeValuesKeepsTheMembersOwnBlocks) {
    calc::kernel::MemberRecord r{};
    word(r.indn, 2) = 1;
    word(r.IND4, 32) = 0.1;
    word(r.IND4, 6) = 100;    // A start, cm2
    word(r.IND4, 8) = 10000;  // I start, cm4
    word(r.IND4, 11) = 200;
    word(r.IND4, 13) = 30000;
    const ShapeValues zero{};
    // With all shape values zero, the member's areas of 100 and 200 cm2 are interpolated at xsi =
    // 0.5 to 150 cm2, which is 0.015 m2.
    calc::run::model::fill_segment_section(r, zero, zero, 1, 0.5, {});
    EXPECT_NEAR(word(r.IND4, 1), 0.015, 1e-12);
    // Word 34 must stay finite even though no shape value is nonzero.
    EXPECT_TRUE(std::isfinite(word(r.IND4, 34)));
}

TEST(HaunchSections, SteelIShapesWithThreePlasticValuesKeepTheMembersFourth) {
    // Classes 3 and 4 give the plastic block three values; the fourth stays the member's own.
    const ShapeValues shape{20, 1.5, 1, 1, 0, 0, 0, 0, 0, 1.0, 30};
    for (std::int32_t shape_class : {3, 4}) {
        SCOPED_TRACE(shape_class);
        calc::kernel::MemberRecord r{};
        word(r.indn, calc::kernel::indn_word::material) = calc::kernel::material_code::steel;
        word(r.IND4, calc::kernel::ind4_word::haunch_type) = 0.1;
        word(r.IND5, calc::kernel::ind5_word::plastic_fourth) = 7.25;
        calc::run::model::fill_segment_section(r, shape, shape, shape_class, 0.5, {});
        EXPECT_EQ(word(r.IND5, calc::kernel::ind5_word::plastic_fourth), 7.25);
        EXPECT_NE(word(r.IND5, calc::kernel::ind5_word::plastic_first), 0.0);
        EXPECT_GT(word(r.IND4, calc::kernel::ind4_word::area), 0.0);
        EXPECT_EQ(word(r.IND4, calc::kernel::ind4_word::end_area_cm),
                  word(r.IND4, calc::kernel::ind4_word::start_area_cm))
            << "a segment's own values hold at both of its ends";
    }
}

TEST(HaunchJointCodes, CodesOfTheSegmentsFollowTheMembersHinges) {
    struct Case {
        std::int32_t j, n;
        double a;  // hinge distance in segment lengths
        std::vector<std::int32_t> codes;
        std::vector<double> positions;
    };
    const Case cases[] = {
        {5, 3, 0.0, {4, 0, 1}, {0, 0, 0}},           {2, 4, 1.5, {0, 2, 0, 0}, {0, 0.5, 0, 0}},
        {2, 4, 2.0, {0, 2, 2, 0}, {0, 1.0, 0.0, 0}}, {1, 3, 0.0, {0, 0, 1}, {0, 0, 0}},
        {4, 3, 0.0, {4, 0, 0}, {0, 0, 0}},           {3, 3, 0.5, {2, 0, 1}, {0.5, 0, 0}},
        {3, 3, 2.5, {0, 0, 3}, {0, 0, 0.5}},         {6, 3, 0.5, {6, 0, 0}, {0.5, 0, 0}},
        {6, 3, 1.5, {4, 2, 0}, {0, 0.5, 0}},         {6, 3, 2.5, {4, 0, 2}, {0, 0, 0.5}},
        {9, 3, 0.0, {0, 0, 0}, {0, 0, 0}},
    };
    // Each hinge distance is c.a × l, so the expected positions are in segment lengths whatever l
    // is.
    const double l = 1.7;
    for (const Case& c : cases) {
        for (std::int32_t i = 1; i <= c.n; ++i) {
            // Starting from -1 shows that every call writes the position, and writes 0 where the
            // segment has no hinge.
            double position = -1.0;
            // For example, with J = 2, n = 4 and a = 1.5, the hinge lies 0.5 into segment 2, so
            // only segment 2 gets code 2. With a = 2.0 the hinge falls on the boundary between
            // segments 2 and 3, and both get code 2, at positions 1.0 and 0.0.
            const std::int32_t code = calc::sections::segment_joint_code(c.j, i, c.n, l, c.a * l, position);
            EXPECT_EQ(code, c.codes[static_cast<std::size_t>(i - 1)]) << "J " << c.j << " segment " << i;
            EXPECT_NEAR(position, c.positions[static_cast<std::size_t>(i - 1)], 1e-9)
                << "J " << c.j << " segment " << i;
        }
    }
}

TEST(HaunchLoads, MemberLoadsSplitOntoSegments) {
    struct Case {
        std::int32_t n, iz, lb;
        double l0;
        std::array<double, 4> a;
        std::int32_t type;
        std::array<double, 4> b;
    };
    const Case cases[] = {
        {4, 2, 2, 1.0, {8, 0, 0, 0}, 8, {0, 2, 1.0, 4}},        // rising triangle
        {4, 1, 3, 1.0, {8, 0, 0, 0}, 8, {0, 8, 1.0, 6}},        // falling triangle
        {4, 1, 8, 1.5, {1, 10, 2, 20}, 8, {1, 10, 0.5, 12.5}},  // trapezoid starting in segment 1
        {4, 2, 8, 1.5, {1, 10, 2, 20}, 8, {0, 12.5, 1.5, 20}},
        {4, 3, 8, 1.5, {1, 10, 2, 20}, -1, {1, 10, 2, 20}},
        {4, 2, 8, 1.0, {0.5, 10, 3, 40}, 8, {0, 15, 1.0, 25}},  // passing through the segment
        {4, 1, 4, 1.5, {2, 5, 0, 0}, -1, {2, 5, 0, 0}},         // point load beyond segment 1
        {4, 2, 4, 1.5, {2, 5, 0, 0}, 4, {0.49, 5, 0, 0}},
        {4, 2, 1, 1.5, {3, 0, 0, 0}, 1, {3, 0, 0, 0}},                 // uniform: unchanged
        {4, 2, 8, 1.5, {1, 10, 0.0001, 20}, -1, {1, 10, 0.0001, 20}},  // length below 0.001
    };
    for (const Case& c : cases) {
        // For the trapezoid case with l0 = 1.5, segment 1 covers 0 to 1.5 m. The load starts at 1
        // m and runs 0.5 m into it, and at 1.5 m it has risen to 10 + 10 × 0.5 / 2 = 12.5. Segment
        // 3 starts at 3 m, where the load ends, so it gets type -1.
        const auto part = calc::sections::split_segment_load(c.n, c.l0, c.iz, c.lb, c.a);
        EXPECT_EQ(part.type, c.type) << c.lb << " segment " << c.iz;
        // A negative type means the load puts nothing on this segment, so no values are compared.
        if (c.type < 0) continue;
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(part.values[k], c.b[k], 1e-12) << c.lb << " segment " << c.iz;
    }
}

}  // namespace

namespace {

TEST(ModelBuildHaunch, MemberTwiceInVoutIsRefused) {
    const std::string entry =
        " 10001 1 0 /\n 30.00000 40.00000 -5.000000 4.000000 0.0 -5.000000 4.000000 0.0 0.0 0.0 0.0 /\n"
        " 30.00000 80.00000 -5.000000 4.000000 0.0 -5.000000 4.000000 0.0 0.0 0.0 0.0 /\n";
    // The second entry for member 10001 goes in just before the -1 line that ends the VOUT list.
    AnalysisPass pass(replaced(kHaunch, "\n -1 /\n\n\nABSC", "\n" + entry + " -1 /\n\n\nABSC"), "HAUN");
    // fatal_of returns the stop number the call raised.
    EXPECT_EQ(pass.fatal_of([&] { pass.set_up(); }), kKernelInputMalformed);
}

}  // namespace
