// The section library of the design checks: sections built from the point's section record,
// their values, stresses and plate checks, and the cache of the current section.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "calc/sections/plastic_interaction.h"
#include "calc/sections/section_library.h"
#include "calc/sections/steel_grades.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::sections;

// Profile number written into word 4 of the record for the HEB200 tests; the unknown-profile test
// passes 7 with the name HEX999.
constexpr std::int32_t heb200_record = 23;

// A point's section record: profile number, section type, name text and dimensions from word 30.
PointSectionParts parts(std::int32_t profile, std::int32_t type, const std::string& text,
                        std::initializer_list<float> dims = {}) {
    PointSectionRecord record;
    record.set_integer(4, profile);
    record.set_integer(6, type);
    record.set_text(96, text);
    std::int32_t word = 30;
    // Dimensions go into consecutive real words from 30: {20, 10} puts 20 in word 30 and 10 in
    // word 31.
    for (const float d : dims) record.set_real(word++, d);
    return PointSectionParts::of(record);
}

// The profile table of the library comes from DATA.
class LibraryRolledProfile : public ::testing::Test {
protected:
    // Runs before each test, and overwrite flag 1 restores DATA after the cache test has pointed
    // it at /nonexistent.
    void SetUp() override {
        const std::string data = (testsupport::fixtures_dir() / "radede" / "DATA").string();
        ::setenv("DATA", data.c_str(), 1);
    }
    // gtest builds a new fixture for each test, so every test starts with an empty library and no
    // cached section.
    SectionLibrary lib;
};

TEST_F(LibraryRolledProfile, Heb200TakesTheTableValuesAndGivesTheStressesOfTheLineModel) {
    // Mode 4 with no user-section lines and no message stream; 0 means the section was built.
    ASSERT_EQ(lib.section_values(parts(heb200_record, 0, "+   HEB200"), 4, nullptr, nullptr), 0);
    const SectionResults& r = lib.results();
    EXPECT_NEAR(r[result::area], 78.08, 1e-4);
    EXPECT_NEAR(r[result::i1], 5696.0, 1e-3);
    EXPECT_NEAR(r[result::w1_positive], 569.6, 1e-4);
    EXPECT_NEAR(r[result::w1_negative], -569.6, 1e-4);
    EXPECT_NEAR(r[result::plastic_modulus_y], 642.5, 1e-4);
    EXPECT_NEAR(r[result::torsion_constant], 59.28, 1e-4);
    // The flange thickness of 1.5 cm, the greater of the two wall thicknesses (web 0.9).
    EXPECT_DOUBLE_EQ(r[result::greatest_thickness], 1.5);
    // Five walls with 33 stress points each; point / 33 gives the wall, and wall 2 is the web.
    EXPECT_EQ(lib.stress_points().size(), 5u * 33u);

    lib.evaluate_section_forces(SectionForces{.n = -500, .v_z = 100, .m_y = 8000}, nullptr);
    const StressExtremes& x = lib.extremes();
    // Axial force and bending use the table values: -500 / 78.08 + 8000 * 10 / 5696 = -6.4037 +
    // 14.0449 = 7.6413, and the minimum is -6.4037 - 14.0449 = -20.4486.
    EXPECT_NEAR(x.sigma_max.value, 7.6413, 1e-4);
    EXPECT_NEAR(x.sigma_min.value, -20.4486, 1e-4);
    // Shear flows of the centre-line model (I_yy 5608.62), largest at the middle of the web.
    EXPECT_NEAR(std::abs(x.tau_abs.value), 6.2603, 1e-4);
    // Index 81 is the first of the three points of station 5 on wall 2; comparing point / 3
    // accepts any of 81 to 83. There tau = 100 * (20 * 1.5 * 9.25 + 0.9 * 9.25^2 / 2) / (5608.62 *
    // 0.9) = 6.2603.
    const std::size_t web_middle = 33 * 2 + 3 * 5;
    EXPECT_NEAR(std::abs(lib.stress_points()[x.tau_abs.point].z), 0.0, 1e-9);
    EXPECT_EQ(x.tau_abs.point / 3, web_middle / 3);
    // Comparison stress largest at the web's upper end (z down, so the negative end).
    EXPECT_NEAR(x.sigma_v_max.value, 21.6066, 1e-4);
    const StressPoint& at = lib.stress_points()[x.sigma_v_max.point];
    EXPECT_EQ(x.sigma_v_max.point / 33, 2u);
    EXPECT_NEAR(at.z, -9.25, 1e-9);
}

TEST_F(LibraryRolledProfile, Heb200PlatesAreCheckedWithTheStressesAtTheirEnds) {
    ASSERT_EQ(lib.section_values(parts(heb200_record, 0, "+   HEB200"), 4, nullptr, nullptr), 0);
    // Four flange halves (plates 0, 1, 3, 4) and the web (plate 2).
    ASSERT_EQ(lib.plates().size(), 5u);
    for (const std::size_t flange : {0u, 1u, 3u, 4u}) {
        EXPECT_NEAR(lib.plates()[flange].ratio, 5.7667, 1e-4);
        EXPECT_EQ(lib.plates()[flange].support, plate_supported_at_second_end);
    }
    // The web ratio differs from the 18.5 / 0.9 of the centre-line model, so the rolled profile's
    // plates do not use the centre-line length.
    EXPECT_NEAR(lib.plates()[2].ratio, 16.8889, 1e-4);
    EXPECT_EQ(lib.plates()[2].support, plate_supported_at_both_ends);

    lib.evaluate_section_forces(SectionForces{.n = -500, .v_z = 100, .m_y = 8000}, nullptr);
    // Both outputs start at -1, so a result left unwritten would fail the checks below.
    double internal = -1, outstand = -1;
    EXPECT_EQ(lib.eval_steel_section_b(0, 1.1, 240, internal, outstand, nullptr), 0);
    EXPECT_NEAR(outstand, 0.4202, 1e-4);
    EXPECT_NEAR(internal, 0.1766, 1e-4);
}

TEST_F(LibraryRolledProfile, SecondCallWithTheSameRecordReadsAndBuildsNothing) {
    const PointSectionParts heb = parts(heb200_record, 0, "+   HEB200");
    ASSERT_EQ(lib.section_values(heb, 4, nullptr, nullptr), 0);
    lib.evaluate_section_forces(SectionForces{.n = -500, .m_y = 8000}, nullptr);
    // A nonzero stress from this evaluation; a rebuilt section would no longer carry it.
    const double sigma = lib.stress_points()[0].sigma;
    ASSERT_NE(sigma, 0.0);
    // Without a table the profile could not be read again; the stresses of the last
    // evaluation stand, so nothing was rebuilt. Only the mode changes.
    ::setenv("DATA", "/nonexistent", 1);
    // The same record with another mode still returns 0 although the table is now unreachable.
    EXPECT_EQ(lib.section_values(heb, 1, nullptr, nullptr), 0);
    EXPECT_EQ(lib.mode(), 1);
    EXPECT_EQ(lib.stress_points()[0].sigma, sigma);
    EXPECT_NEAR(lib.results()[result::area], 78.08, 1e-4);
}

TEST_F(LibraryRolledProfile, UnknownProfileReportsAndFailsAgainWhenRepeated) {
    std::ostringstream messages;
    const PointSectionParts unknown = parts(7, 0, "+   HEX999");
    const std::int32_t error = lib.section_values(unknown, 4, nullptr, &messages);
    // Either failure code is accepted; the repeat below must return the same one.
    EXPECT_TRUE(error == 1 || error == 2) << error;
    // The message is compared exactly, leading space and newline included.
    EXPECT_EQ(messages.str(), " Profil nicht bekannt.\n");
    EXPECT_EQ(lib.mode(), 0);
    // A failure is not cached as a success: the second call fails again with the same code.
    EXPECT_EQ(lib.section_values(unknown, 4, nullptr, nullptr), error);
    EXPECT_EQ(lib.mode(), 0);
    lib.evaluate_section_forces(SectionForces{.n = 100, .m_y = 1000}, nullptr);
    // After a failed build, any stress points left give zero stress.
    for (const StressPoint& p : lib.stress_points()) EXPECT_EQ(p.sigma, 0.0);
}

// A general section: A 0.01 m^2, I 0.0001 m^4, W top = W bottom = 0.001 m^3.
TEST(LibraryGeneralSection, ValuesInCentimetresAndTheStressesOfItsFibres) {
    struct Case {
        std::int32_t mode;
        std::size_t points;
    };
    // Mode 4 yields two fibres, mode 1 four.
    for (const Case c : {Case{4, 2}, Case{1, 4}}) {
        SectionLibrary lib;
        // Type -1 takes A, I, W top and W bottom in m units; the results are in cm: 0.01 m^2 = 100
        // cm^2, 0.0001 m^4 = 10000 cm^4, 0.001 m^3 = 1000 cm^3.
        ASSERT_EQ(
            lib.section_values(parts(0, -1, "+   ALLG", {0.01f, 0.0001f, 0.001f, 0.001f}), c.mode, nullptr, nullptr),
            0);
        const SectionResults& r = lib.results();
        EXPECT_NEAR(r[result::area], 100.0, 1e-3);
        for (const std::int32_t k : {result::origin_iyy, result::iyy, result::i1}) EXPECT_NEAR(r[k], 10000.0, 1e-2);
        EXPECT_NEAR(r[result::w1_positive], 1000.0, 1e-3);
        EXPECT_NEAR(r[result::w1_negative], -1000.0, 1e-3);
        ASSERT_EQ(lib.stress_points().size(), c.points) << c.mode;
        lib.evaluate_section_forces(SectionForces{.n = 100, .m_y = 1000}, nullptr);
        // sigma = 100 / 100 + 1000 / 1000 = 2 at one fibre and 1 - 1 = 0 at the other.
        EXPECT_NEAR(lib.extremes().sigma_max.value, 2.0, 1e-6);
        EXPECT_NEAR(lib.extremes().sigma_min.value, 0.0, 1e-6);
    }
}

TEST(LibrarySolidSection, FullModesTakeTheResultantShearAtAllFourCorners) {
    SectionLibrary lib;
    // Type 11: width from word 31, depth from word 30.
    ASSERT_EQ(lib.section_values(parts(0, 11, "+   FL", {20.0f, 10.0f}), 1, nullptr, nullptr), 0);
    // Requesting mode 1 for this solid section leaves the library in mode 5.
    EXPECT_EQ(lib.mode(), 5);
    EXPECT_NEAR(lib.results()[result::area], 200.0, 1e-9);
    ASSERT_EQ(lib.stress_points().size(), 4u);
    for (const StressPoint& p : lib.stress_points()) {
        // 1.5 / A is the peak of the parabolic shear stress of a rectangle under unit shear force.
        EXPECT_NEAR(p.d_y, 1.5 / 200.0, 1e-12);
        EXPECT_NEAR(p.d_z, 1.5 / 200.0, 1e-12);
    }
    lib.evaluate_section_forces(SectionForces{.v_y = 30, .v_z = 40}, nullptr);
    // The resultant shear is sqrt(30^2 + 40^2) = 50, so tau_max = 50 * 1.5 / 200 = 0.375.
    EXPECT_NEAR(lib.extremes().tau_max.value, 50.0 * 1.5 / 200.0, 1e-12);
}

TEST(LibrarySolidSection, ThickFlatBarKeepsItsThicknessInEveryMode) {
    for (const std::int32_t mode : {1, 4}) {
        SectionLibrary lib;
        ASSERT_EQ(lib.section_values(parts(0, 12, "+   FL", {5.0f, 20.0f}), mode, nullptr, nullptr), 0);
        EXPECT_DOUBLE_EQ(lib.results()[result::greatest_thickness], 5.0) << mode;
        // 5 cm becomes 50 mm, beyond the 40 mm limit, so grade 4 gives 335.
        EXPECT_EQ(steel_yield_strength(4, 10.0 * lib.results()[result::greatest_thickness]), 335.0);
    }
}

TEST(LibrarySolidSection, ModeChangesTheRequest) {
    SectionLibrary lib;
    const PointSectionParts bar = parts(0, 12, "+   FL", {5.0f, 20.0f});
    ASSERT_EQ(lib.section_values(bar, 1, nullptr, nullptr), 0);
    ASSERT_EQ(lib.stress_points().size(), 4u);
    ASSERT_EQ(lib.section_values(bar, 4, nullptr, nullptr), 0);
    // Here the new mode rebuilds the stress points: four become two.
    EXPECT_EQ(lib.stress_points().size(), 2u);
}

TEST(LibraryTypedSection, PlaneBendingInModeFourWhenThePrincipalAxesAreTurned) {
    SectionLibrary lib;
    // An unequal angle: h 15, b 10, s = t 1.
    ASSERT_EQ(lib.section_values(parts(0, 5, "+   L", {15.0f, 10.0f, 1.0f, 1.0f}), 4, nullptr, nullptr), 0);
    const SectionResults& r = lib.results();
    // The unequal angle's principal axes are turned, which is the case this test needs.
    ASSERT_GT(std::abs(r[result::principal_angle]), 0.001);
    lib.evaluate_section_forces(SectionForces{.m_y = 1000}, nullptr);
    // M_z and V_y follow from M_y so that the section bends about y only: sigma = M_y z'/I_yy.
    for (const StressPoint& p : lib.stress_points()) {
        // The centroid and I_yy come from the results of the same section.
        EXPECT_NEAR(p.sigma, 1000.0 * (p.z - r[result::centroid_z]) / r[result::iyy], 1e-9);
    }
}

TEST(LibraryTypedSection, ModeFourKeepsTheLateralMomentOnlyWhenThePrincipalAxesAreNotTurned) {
    struct Case {
        std::int32_t type;
        bool keeps_m_z;
    };
    // An I (alpha 0) and an unequal angle (alpha far from 0).
    for (const Case c : {Case{1, true}, Case{5, false}}) {
        SectionLibrary lib;
        ASSERT_EQ(lib.section_values(parts(0, c.type, "+   T", {15.0f, 10.0f, 1.0f, 1.0f}), 4, nullptr, nullptr), 0);
        lib.evaluate_section_forces(SectionForces{.m_z = 100}, nullptr);
        EXPECT_EQ(lib.extremes().sigma_max.value > 1e-9, c.keeps_m_z) << c.type;
    }
}

TEST(LibraryTypedSection, NameOfNoKnownShapeFailsWithAnEmptyModel) {
    SectionLibrary lib;
    // The name matches no shape, so no walls are built and the empty-model code is returned.
    EXPECT_EQ(lib.section_values(parts(0, 0, "+   X100", {10.0f, 10.0f, 1.0f, 1.0f}), 4, nullptr, nullptr),
              line_model_empty);
}

class LibraryUserSection : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixture file of user sections; each key selects one of its blocks.
        file = common::TextFile::open(testsupport::fixtures_dir() / "usersections" / "TESTQUER.EIN");
        ASSERT_TRUE(file);
    }
    std::int32_t values(const std::string& key) {
        // Type 99 makes the library read the section from the given file lines under the key in
        // the name text.
        return lib.section_values(parts(0, 99, "+   " + key), 4, &file->lines(), nullptr);
    }
    std::unique_ptr<common::TextFile> file;
    SectionLibrary lib;
};

TEST_F(LibraryUserSection, CentreLineModelOfAHeb200) {
    ASSERT_EQ(values("#Q000001"), 0);
    const SectionResults& r = lib.results();
    EXPECT_EQ(lib.name(), "HEB 200 Mittellinie");
    EXPECT_NEAR(r[result::area], 76.65, 1e-4);
    // Same I_yy as the equivalent hand-built line model of five walls.
    EXPECT_NEAR(r[result::i1], 5608.62, 5e-3);
    EXPECT_DOUBLE_EQ(r[result::principal_angle], 0.0);
    for (const std::int32_t k : {result::centroid_y, result::centroid_z, result::shear_centre_y, result::shear_centre_z,
                                 result::plastic_axis_y, result::plastic_axis_z}) {
        EXPECT_NEAR(r[k], 0.0, 1e-6) << k;
    }
    EXPECT_NEAR(r[result::plastic_modulus_y], 632.01, 5e-3);
    // Flanges end free at their outer points; the web is supported at both ends.
    ASSERT_EQ(lib.plates().size(), 5u);
    EXPECT_EQ(lib.plates()[2].support, plate_supported_at_both_ends);
    // Web length between the flange centre lines (18.5) over the web thickness (0.9).
    EXPECT_NEAR(lib.plates()[2].ratio, 18.5 / 0.9, 1e-5);
}

TEST_F(LibraryUserSection, UnreadableBlocksFailWithErrorOneAlsoWhenRepeated) {
    // Polygons, a line naming node 99, 51 nodes, and a key that is not in the file.
    for (const std::string key : {"#Q000002", "#Q000003", "#Q000004", "#Q000099"}) {
        EXPECT_EQ(values(key), 1) << key;
        // A failed read leaves mode 0, and the repeat fails the same way.
        EXPECT_EQ(lib.mode(), 0);
        EXPECT_EQ(values(key), 1) << key;
    }
}

TEST(SteelGrades, YieldStrengthByThicknessAndRowZeroOutsideTheTable) {
    EXPECT_EQ(steel_yield_strength(4, 40.0), 360.0);
    // The thickness limit is inclusive: 40 mm still takes the lower-thickness value, 40.5 mm does
    // not.
    EXPECT_EQ(steel_yield_strength(4, 40.5), 335.0);
    // Grade 14 lies outside the table and falls back to row 0, which gives 215 at 50 mm.
    EXPECT_EQ(steel_yield_strength(14, 50.0), 215.0);
    for (const std::int32_t outside : {14, -1}) EXPECT_EQ(steel_grade(outside).index, 0);
    EXPECT_EQ(steel_grade_name(-1), "S235JR (St37-2)");
    EXPECT_EQ(steel_grade_name(13), "S460 M/ML");
    // Every row shares the same 40 mm thickness limit.
    for (const SteelGrade& g : steel_grade_table()) EXPECT_EQ(g.thickness_limit, 40.0);
}

}  // namespace
