// The analysis model build: nodes, supports, member records by material, hinges, messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "calc/kernel/entry.h"
#include "calc/run/base/work_array.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/frame_picture.h"
#include "calc/run/model/model_build.h"
#include "calc/sections/entry.h"
#include "tests/calc/run/analysis_pass_fixture.h"

namespace {

using namespace setuptest;
using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::model;

using calc::kernel::real_word;
using calc::kernel::word;
namespace inda_word = calc::kernel::inda_word;
namespace ind3_word = calc::kernel::ind3_word;
namespace ind4_word = calc::kernel::ind4_word;
namespace ind5_word = calc::kernel::ind5_word;
namespace indg_word = calc::kernel::indg_word;
namespace end_nodes_word = calc::kernel::end_nodes_word;

const std::string kPortal = fixture_text("PORTYYTK.EIN");

// Position of a node number after the renumbering.
std::int32_t node_position_of(calc::kernel::Pass& pass, std::int32_t node) {
    return node_position(pass, node, pass.ks.nkn);
}

TEST(ModelBuildPortal, MembersCarryGeometryEquationsAndSectionsByMaterial) {
    AnalysisPass pass(kPortal, "PORT");
    pass.build();
    SCOPED_TRACE(pass.dump());

    // Column 1 -> 2 upwards (z points down), beam 2 -> 3 along +x, column 3 -> 4 downwards.
    const double angles[] = {std::numbers::pi / 2, 0.0, -std::numbers::pi / 2};
    const double lengths[] = {4.0, 6.0, 4.0};
    for (std::int32_t m = 1; m <= 3; ++m) {
        const auto r = pass.record(m);
        EXPECT_NEAR(word(r.IND3, ind3_word::length), lengths[m - 1], 1e-12);
        EXPECT_NEAR(word(r.IND3, ind3_word::angle), angles[m - 1], 1e-12);
        const std::int32_t pa = node_position_of(pass, word(r.INDA, inda_word::start_node)),
                           pe = node_position_of(pass, word(r.INDA, inda_word::end_node));
        for (int d = 1; d <= 3; ++d) {
            EXPECT_EQ(word(r.LM, d), 3 * pa + d);
            EXPECT_EQ(word(r.LM, 3 + d), 3 * pe + d);
        }
        EXPECT_EQ(pass.ISTNR(m), 10000 + m);
        EXPECT_EQ(word(r.INDA, inda_word::member_number), -1) << "no DROP chapter";
        EXPECT_EQ(word(r.INDA, inda_word::drop_out), -1);
        EXPECT_EQ(word(r.IND5, ind5_word::rigid_start), 0.0);
    }

    // Steel typed I (class 1): plastic block from the section values, yield strength 240000 / 1.1.
    const auto steel = pass.record(1);
    EXPECT_DOUBLE_EQ(word(steel.IND4, ind4_word::modulus), 2.1e8);
    EXPECT_NEAR(word(steel.IND4, ind4_word::area), 51.8806e-4, 1e-10);
    EXPECT_NEAR(word(steel.IND4, ind4_word::inertia), 8356e-8, 1e-14);
    EXPECT_DOUBLE_EQ(word(steel.IND4, ind4_word::end_area_cm), word(steel.IND4, ind4_word::start_area_cm))
        << "end values 0 take the start values";
    EXPECT_DOUBLE_EQ(word(steel.IND4, ind4_word::end_inertia_cm), word(steel.IND4, ind4_word::start_inertia_cm));
    EXPECT_NEAR(word(steel.IND5, ind5_word::plastic_second), 0.2893, 1e-12);
    EXPECT_NEAR(word(steel.IND5, ind5_word::plastic_fourth), 602.098e-6, 1e-9);  // min(1.25 W, q4)
    EXPECT_NEAR(word(steel.IND4, ind4_word::start_depth), 0.2893, 1e-12);
    EXPECT_DOUBLE_EQ(word(steel.IND5, ind5_word::yield_strength),
                     240000.0 / static_cast<double>(1.1f));  // gamma of $188
    EXPECT_EQ(word(steel.INDA, inda_word::start_profile), 0);
    EXPECT_EQ(word(steel.INDA, inda_word::end_profile), 0);

    // Concrete rectangle: strengths by grade, ratios of a percentage and of an area.
    const auto concrete = pass.record(2);
    EXPECT_EQ(word(concrete.INDA, inda_word::concrete_strength), 230);
    EXPECT_EQ(word(concrete.INDA, inda_word::reinforcement_yield), 42);
    EXPECT_NEAR(word(concrete.IND5, ind5_word::bottom_ratio), 0.002, 1e-15);  // -5 cm2 on 0.25 m2
    EXPECT_NEAR(word(concrete.IND5, ind5_word::top_ratio), 0.008, 1e-15);     // 0.8 percent
    EXPECT_NEAR(word(concrete.IND4, ind4_word::start_depth), 0.5, 1e-15);
    EXPECT_EQ(word(concrete.IND4, ind4_word::shear_yield_strength), 420.0);
    EXPECT_EQ(word(concrete.INDA, inda_word::design_flag), 0) << "design flag of SMAT";
    EXPECT_DOUBLE_EQ(word(concrete.INDG, indg_word::joint_code), 5.05);
    EXPECT_EQ(word(concrete.INDG, indg_word::span_hinge_lock), 0.0);

    // Timber rectangle.
    const auto timber = pass.record(3);
    EXPECT_NEAR(word(timber.IND5, ind5_word::first_dimension), 0.12, 1e-15);
    EXPECT_NEAR(word(timber.IND4, ind4_word::start_depth), 0.24, 1e-15);

    // Supports at the end nodes, the spring of node 4 in Z.
    EXPECT_EQ(word(timber.end_nodes, end_nodes_word::end_support(1)), -1.0);
    EXPECT_EQ(word(timber.end_nodes, end_nodes_word::end_support(3)), 5000.0);
    EXPECT_EQ(analysis_blocks().has188, 1);
    EXPECT_EQ(calc::kernel::kernel_state().din18800, 1);

    // The frame picture: node positions from 1, heights limited to 2.0.
    const FramePicture& picture = frame_picture();
    EXPECT_EQ(picture.member_start[1], node_position_of(pass, 2) + 1);
    EXPECT_FLOAT_EQ(picture.node_z[static_cast<std::size_t>(node_position_of(pass, 2))], 4.0f);
    EXPECT_FLOAT_EQ(picture.height_start[1], 0.5f);
    EXPECT_FLOAT_EQ(picture.HMAX, 0.5f);
}

TEST(ModelBuildNodes, GeneratedNodeRowsAndUnusedNodes) {
    // KOOR 10, 16, 2 with dx 1: nodes 10, 12, 14, 16 at x = 0, 1, 2, 3; node 99 used by no member.
    std::string text = replaced(kPortal, "    0    3    4    0   10", "    0    3    5    0   10");
    text =
        replaced(text, " 1 0 0 0.0 0.0 /\n 2 0 0 0.0 -4.000000 /\n 3 0 0 6.000000 -4.000000 /\n 4 0 0 6.000000 0.0 /",
                 " 10 16 2 0.0 0.0 1.0 0.0 /\n 99 0 0 5.0 5.0 /");
    text = replaced(text, " 10001 0 1 2 1 0", " 10001 0 10 12 1 0");
    text = replaced(text, " 10002 5 2 3 1 0", " 10002 5 12 14 1 0");
    text = replaced(text, " 10003 0 3 4 1 0", " 10003 0 14 16 1 0");
    AnalysisPass pass(text, "PORT");
    pass.build();
    SCOPED_TRACE(pass.dump());
    WorkArray& wa = work_array();
    const calc::kernel::PassArrays& a = pass.ks.arrays;
    const std::int32_t knnr[] = {10, 12, 14, 16, 99};
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(wa.integer(a.KNNR + i), knnr[i]);
    for (std::int32_t n : {10, 12, 14, 16}) {
        EXPECT_DOUBLE_EQ(wa.real(a.KOOR + 3 * node_position_of(pass, n)), (n - 10) / 2.0);
    }
    EXPECT_EQ(node_position_of(pass, 99), -1) << "an unused node gets no position";
    EXPECT_EQ(analysis_blocks().largest_node_number, 99);
}

TEST(ModelBuildNodes, MoreNodesThanAllgAnnouncesStopBeforeTheListsAreOverwritten) {
    const std::string text = replaced(kPortal, " 1 0 0 0.0 0.0 /", " 1 0 0 0.0 0.0 /\n 50 60 1 0.0 0.0 0.0 0.0 /");
    AnalysisPass pass(text, "PORT");
    EXPECT_EQ(pass.fatal_of([&] { pass.build(); }), kTooManyNodes);
}

TEST(ModelBuildHinges, InternalHingeCodesLockTheSpanHinge) {
    for (std::int32_t code = 0; code <= 6; ++code) {
        SCOPED_TRACE(code);
        AnalysisPass pass(replaced(kPortal, " 10002 5 2 3 1 0 ", " 10002 " + std::to_string(code) + " 2 3 1 3 "),
                          "PORT");
        pass.build();
        const auto r = pass.record(2);
        const bool internal = code == 2 || code == 3 || code == 6;
        EXPECT_EQ(word(r.INDG, indg_word::span_hinge_lock), internal ? 1.0 : 0.0);
        EXPECT_DOUBLE_EQ(word(r.INDG, indg_word::hinge_position), internal ? 0.5 : 0.0);  // field 6 = 3 m on 6 m
        EXPECT_DOUBLE_EQ(word(r.INDG, indg_word::joint_code), code + 0.05);
        EXPECT_EQ(word(r.INDG, indg_word::chord_cos), 1.0);
    }
}

TEST(ModelBuildDrop, DropValuesGoToTheMembersTheyName) {
    const std::string text =
        replaced(kPortal, "\n\n\n$188\n", "\n\n\nDROP\n 10002 10003 1 0 0 0.25 0.75 /\n 0 /\n\n\n$188\n");
    AnalysisPass pass(text, "PORT");
    pass.build();
    EXPECT_EQ(word(pass.record(1).IND5, ind5_word::rigid_start), 0.0);
    for (std::int32_t m : {2, 3}) {
        EXPECT_DOUBLE_EQ(word(pass.record(m).IND5, ind5_word::rigid_start), 0.25);
        EXPECT_DOUBLE_EQ(word(pass.record(m).IND5, ind5_word::rigid_end), 0.75);
        EXPECT_EQ(word(pass.record(m).INDA, inda_word::member_number), -1);
    }
}

// The conversion of a beam of 5 m with end zones of 0.5 m and 1 m (tests/fixtures/conversion/
// end_zones) divides it at the zones' ends but writes no rigid lengths: the analysis takes every
// part of the beam as elastic, over its whole length.
TEST(ModelBuildDrop, EndZonesOfTheInputStayElasticInTheAnalysis) {
    std::string text =
        testsupport::read_text(testsupport::fixtures_dir() / "conversion" / "end_zones" / "ZONEYYTK.EIN");
    ASSERT_EQ(text.find("DROP"), std::string::npos);
    // The fixture's beam has no section values; those of a 30 x 24 cm rectangle keep the build going.
    const std::string none = " 0.0 0.0 210000.0 0.0 0.0 ", rectangle = " 720.0 34560.0 210000.0 2880.0 2880.0 ";
    for (auto at = text.find(none); at != std::string::npos; at = text.find(none, at))
        text.replace(at, none.size(), rectangle);
    AnalysisPass pass(text, "ZONE");
    pass.build();
    namespace ind3_word = calc::kernel::ind3_word;
    namespace ind5_word = calc::kernel::ind5_word;
    const double lengths[] = {0.5, 3.5, 1.0};
    for (std::int32_t m = 1; m <= 3; ++m) {
        SCOPED_TRACE("member " + std::to_string(m));
        const auto r = pass.record(m);
        EXPECT_NEAR(word(r.IND3, ind3_word::chord_length), lengths[m - 1], 1e-6);
        EXPECT_EQ(word(r.IND5, ind5_word::rigid_start), 0.0);
        EXPECT_EQ(word(r.IND5, ind5_word::rigid_end), 0.0);
    }
}

TEST(ModelBuildCovers, CoverBeyondHalfTheHeightWarnsForEverySideThenStops) {
    // Covers 30 cm (top) and 26 cm (bottom) on a height of 50 cm.
    const std::string text = replaced(kPortal, "50.00000 50.00000 -5.000000 4.000000 0.0 0.8000000 4.000000",
                                      "50.00000 50.00000 -5.000000 30.00000 0.0 0.8000000 26.00000");
    AnalysisPass pass(text, "PORT");
    EXPECT_EQ(pass.fatal_of([&] { pass.build(); }), kCoverStop);
    // Number, the beam number of the member's row, the cover, half the height.
    EXPECT_EQ(pass.message_file(), "#NO  -9962      2  0.30  0.25\n#NO  -9963      2  0.26  0.25\n#NO 9989\n");
}

TEST(ModelBuildFailures, InvalidMembersStopWithTheirNumber) {
    struct Case {
        const char* what;
        std::string text;
        std::int32_t number;
        const char* record;
    };
    const Case cases[] = {
        {"zero length", replaced(kPortal, " 3 0 0 6.000000 -4.000000 /", " 3 0 0 0.0 -4.000000 /"), kMemberLengthZero,
         "#NO 9925     10002\n"},
        {"material code 7", replaced(kPortal, " 10003 3 2.100000", " 10003 7 2.100000"), kMaterialCodeUnknown,
         "#NO 9926     10003\n"},
        // Our own stops name the beam (row of the row-maximum table) and the member, with a text.
        {"zero area", replaced(kPortal, " 288.0000 13824.00", " 0.0 13824.00"), kMemberAreaZero,
         "#NO 9927         3     10003\n#TX\nStab 3 (Element 10003) hat die Dehnsteifigkeit E\xFA"
         "A = 0: "
         "Querschnittsfl\x84"
         "che oder E-Modul fehlt.\n"},
        {"zero inertia", replaced(kPortal, " 288.0000 13824.00", " 288.0000 0.0"), kMemberInertiaZero,
         "#NO 9928         3     10003\n#TX\nStab 3 (Element 10003) hat die Biegesteifigkeit E\xFAI = 0: "
         "Tr\x84gheitsmoment oder E-Modul fehlt.\n"},
        // Values no section has stop the run before a stiffness is formed from them.
        {"negative modulus", replaced(kPortal, " 288.0000 13824.00 10000.00", " 288.0000 13824.00 -1.0"),
         kSectionValueInvalid,
         "#NO 9924         3     10003 -1\n#TX\nStab 3 (Element 10003): E-Modul = -1 ist nicht positiv und endlich.\n"},
        {"modulus below the smallest normal real",
         replaced(kPortal, " 288.0000 13824.00 10000.00", " 288.0000 13824.00 1.0E-38"), kSectionValueInvalid,
         "#NO 9924         3     10003 9.999999e-39\n#TX\nStab 3 (Element 10003): E-Modul = 9.999999e-39 ist nicht "
         "positiv und endlich.\n"},
        {"negative area", replaced(kPortal, " 288.0000 13824.00", " -288.0 13824.00"), kSectionValueInvalid,
         "#NO 9924         3     10003 -288\n#TX\nStab 3 (Element 10003): Querschnittsfl\x84"
         "che A = -288 ist nicht "
         "positiv und endlich.\n"},
        {"negative inertia at the end",
         replaced(kPortal, "' ' '               ' 0.0 0.0 0.0 0.0", "' ' '               ' 0.0 -5.0 0.0 0.0"),
         kSectionValueInvalid,
         "#NO 9924         1     10001 -5\n#TX\nStab 1 (Element 10001): Tr\x84gheitsmoment I am Stabende = -5 ist "
         "nicht "
         "positiv und endlich.\n"},
        {"unknown member in ABSC", replaced(kPortal, " 10003 1 7 0.5000000", " 10009 1 7 0.5000000"), 9945,
         "#NO 9945     10009\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisPass pass(c.text, "PORT");
        EXPECT_EQ(pass.fatal_of([&] { pass.build(); }), c.number) << pass.message_file();
        EXPECT_EQ(pass.message_file(), c.record);
    }
}

TEST(ModelBuildFailures, MemberNodeMissingFromTheNodeListNamesTheNode) {
    // The set-up collects the node list from SYST itself, so only a list changed behind its back
    // misses a node: the renumbering names it.
    for (std::int32_t end : {0, 1}) {
        AnalysisPass pass(kPortal, "PORT");
        pass.set_up();
        pass.inkno(end) = 77;  // node 1 (start of member 1) or node 2 (its end)
        EXPECT_EQ(pass.fatal_of([&] { renumber_model_nodes(pass); }), end == 0 ? kStartNodeUnknown : kEndNodeUnknown);
        EXPECT_EQ(pass.message_file(), end == 0 ? "#NO 9950         1\n" : "#NO 9951         2\n");
    }
}

TEST(ModelBuildFormulas, MemberAngleByDirection) {
    struct Case {
        double dx, dz, alpha;
    };
    const Case cases[] = {{0, 1, -std::numbers::pi / 2}, {0, -1, std::numbers::pi / 2},
                          {-2, 0, std::numbers::pi},     {3, 0, 0.0},
                          {1, 1, -std::numbers::pi / 4}, {-1, -1, 3 * std::numbers::pi / 4}};
    for (const Case& c : cases) EXPECT_NEAR(member_angle(c.dx, c.dz), c.alpha, 1e-15) << c.dx << ' ' << c.dz;
}

TEST(ModelBuildFormulas, SteelYieldStrengthByGradeWord) {
    struct Case {
        float grade_word;
        double expected;
    };
    // The grade word is the 0-based grade index + 1.1.
    const double gamma = static_cast<double>(1.1f);
    const Case cases[] = {{1.1f, 240000.0 / gamma},
                          {4.1f, 240000.0 / gamma},
                          {5.1f, 360000.0 / gamma},
                          {10.1f, static_cast<double>(36000000.0f / 1.1f)}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(steel_design_yield_strength(c.grade_word, 1.1f), c.expected);
}

TEST(ModelBuildFormulas, ReinforcementRatioOfPercentagesAndAreas) {
    EXPECT_NEAR(reinforcement_ratio(-5.0, 0.25), 0.002, 1e-15);
    EXPECT_NEAR(reinforcement_ratio(0.8, 0.25), 0.008, 1e-15);
    EXPECT_EQ(reinforcement_ratio(0.0, 0.25), 0.0);
}

}  // namespace

namespace {

std::vector<std::int32_t>& profile_modes() {
    static std::vector<std::int32_t> modes;
    return modes;
}

// Stands in for the plastic values: a shear factor per end, so that the average shows.
void record_profile(calc::kernel::MemberRecord& r, const calc::sections::ProfileRead&, std::int32_t mode) {
    profile_modes().push_back(mode);
    word(r.IND4, ind4_word::shear_factor) = mode == 2 ? 2.0 : 3.0;
}

struct RazizivFixture {
    std::string saved;
    bool had = false;
    RazizivFixture() {
        if (const char* v = std::getenv("RAZIZIV")) {
            had = true;
            saved = v;
        }
        setenv("RAZIZIV", (testsupport::fixtures_dir() / "radede").string().c_str(), 1);
    }
    ~RazizivFixture() {
        if (had)
            setenv("RAZIZIV", saved.c_str(), 1);
        else
            unsetenv("RAZIZIV");
    }
};

const std::string kRolled = replaced(
    replaced(kPortal, " 10001 0 1 2 1 0 51.88060", " 10001 0 1 2 0 0 51.88060"),
    " 51.88060 8356.000 210000.0 557.0000 557.0000 ' ' '               ' 0.0 0.0 0.0 0.0 ' ' '               ' 0.0 /",
    " 21.20000 349.0000 210000.0 72.80000 72.80000 '+' 'HEA100         ' 0.0 0.0 0.0 0.0 '+' 'HEA100         ' 0.0 /");

TEST(ModelBuildSteel, RolledProfileIsReadAtBothEndsEndFirstAndTheShearFactorsAveraged) {
    RazizivFixture raziziv;
    profile_modes().clear();
    AnalysisPass pass(kRolled, "PORT");
    // The hook is one of the run the pass makes.
    set_profile_values_hook(record_profile);
    pass.build();
    set_profile_values_hook(nullptr);
    const auto r = pass.record(1);
    EXPECT_EQ(profile_modes(), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(word(r.INDA, inda_word::start_profile), 1);
    EXPECT_EQ(word(r.INDA, inda_word::end_profile), 1);
    EXPECT_DOUBLE_EQ(word(r.IND4, ind4_word::shear_factor), 2.5);
    // The profile's plastic values replace the typed-shape values: an I profile (family 1) has
    // its area (m2) as the first value of the plastic block, its depth in the bending plane as
    // the depths of both ends.
    EXPECT_EQ(word(r.INDA, inda_word::steel_section_kind), 1);
    EXPECT_NEAR(word(r.IND5, ind5_word::plastic_first), 21.24e-4, 1e-9);
    EXPECT_NEAR(word(r.IND4, ind4_word::start_depth), word(r.IND4, ind4_word::profile_depth), 1e-12);
    EXPECT_NEAR(word(r.IND4, ind4_word::profile_depth), 0.096, 1e-7);
}

TEST(ModelBuildSteel, UnknownRolledProfileStopsWith9990) {
    RazizivFixture raziziv;
    AnalysisPass pass(replaced(kRolled, "'+' 'HEA100         ' 0.0 /", "'+' 'XYZ999         ' 0.0 /"), "PORT");
    EXPECT_EQ(pass.fatal_of([&] { pass.build(); }), 9990);
}

}  // namespace
