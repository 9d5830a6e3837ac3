// Section values of typed sections, rolled profiles and the effective values a save stores.

#include "editor/files/section_values.h"

#include <gtest/gtest.h>

#include <cstring>

#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/support/golden.h"

namespace {

using namespace editor::model;
using namespace editor::files;

// The value of pi used here to build the expected round and ring values.
constexpr double kPi = 3.141592654;

struct SectionValuesTest : ::testing::Test {};

// Compares the area, the inertia and both section moduli, each within an absolute 0.001.
void expect_values(const SectionValues& v, const SectionValues& expected, const char* what) {
    const double tolerance = 1e-3;
    EXPECT_NEAR(v.area, expected.area, tolerance) << what;
    EXPECT_NEAR(v.inertia, expected.inertia, tolerance) << what;
    EXPECT_NEAR(v.w_top, expected.w_top, tolerance) << what;
    EXPECT_NEAR(v.w_bottom, expected.w_bottom, tolerance) << what;
}

// Thick cases set typed_shape and shape_dims, thin ones steel_shape and steel_dims, and each dims
// pair sets the start value of one element. For the 30 x 50 rectangle: A = 30 * 50 = 1500, I = 30
// * 50^3 / 12 = 312500 and W = 312500 / 25 = 12500.
TEST_F(SectionValuesTest, TypedShapesGiveTheirHandValues) {
    struct Case {
        const char* what;
        bool thick;
        int shape;
        std::vector<std::pair<int, double>> dims;  // element, start value
        SectionValues expected;
    };
    // The centroid lies 784.5 / 69 from the bottom of the 20-high section, so W bottom is I / zs
    // and W top is I / (20 - zs).
    const double w5_zs = 784.5 / 69;
    // The tube's values follow radii 10 and 8: A = pi * (100 - 64) = 36 pi, I = pi * (10^4 - 8^4)
    // / 4 = 1476 pi, and W = I / 10.
    const Case cases[] = {
        {"rectangle 30 x 50", true, 1, {{1, 30}, {0, 50}}, {1500, 312500, 12500, 12500}},
        {"ring ro 10", true, 4, {{13, 10}}, {100 * kPi, 2500 * kPi, 250 * kPi, 250 * kPi}},
        {"T-beam all flange", true, 2, {{2, 20}, {3, 20}, {4, 30}, {5, 10}}, {600, 20000, 2000, 2000}},
        {"I-section without area", true, 3, {}, {0, 0, 0, 0}},
        {"flat bar 10 x 1", false, 9, {{1, 10}, {2, 1}}, {10, 83.3333, 16.6667, 16.6667}},
        {"doubly symmetric I", false, 1, {{1, 20}, {2, 1}, {6, 10}, {7, 2}}, {56, 3594.6667, 359.4667, 359.4667}},
        {"I about its weak axis", false, 7, {{1, 20}, {2, 1}, {6, 10}, {7, 2}}, {56, 334.6667, 66.9333, 66.9333}},
        {"closed section with a bottom plate",
         false,
         5,
         {{1, 20}, {2, 1}, {6, 12}, {7, 2}, {9, 1}, {12, 1}, {14, 0.5}},
         {69, 3643.5761, 3643.5761 / (20 - w5_zs), 3643.5761 / w5_zs}},
        {"round bar d 2", false, 10, {{10, 2}}, {kPi, kPi / 4, kPi / 4, kPi / 4}},
        {"tube 10 / 8", false, 8, {{10, 10}, {11, 8}}, {36 * kPi, 1476 * kPi, 147.6 * kPi, 147.6 * kPi}},
    };
    for (const Case& c : cases) {
        Beam b;
        if (c.thick)
            b.typed_shape = c.shape;
        else
            b.steel_shape = c.shape;
        for (const auto& [element, value] : c.dims) {
            if (c.thick)
                b.shape_dims[static_cast<std::size_t>(element)].start = value;
            else
                b.steel_dims[static_cast<std::size_t>(element)].start = value;
        }
        expect_values(c.thick ? thick_section_values(b, 0) : thin_section_values(b, 0), c.expected, c.what);
    }
}

// Grade 14 in class 3 gives 17000, and grade 2 gives 10000 * 5 / 6 in class 2 and 7500 in class 3.
// Grades 0 and 16 give 0.
TEST_F(SectionValuesTest, TimberModulusFollowsGradeAndMoistureClass) {
    const struct {
        int grade, moisture;
        double modulus;
    } cases[] = {{14, 3, 17000}, {2, 2, 10000 * 5.0 / 6}, {2, 3, 7500}, {15, 1, 13000}, {0, 1, 0}, {16, 1, 0}};
    for (const auto& c : cases) EXPECT_NEAR(timber_modulus(c.grade, c.moisture), c.modulus, 1e-9) << c.grade;
}

// The last argument picks the axis: 1 gives the y values and 0 the z values. For y, w_top is I /
// (h - e) and w_bottom is I / e; for z, w_top is 133.8 / 5.
TEST_F(SectionValuesTest, RolledProfilesAreFoundByTheirWholeNameIgnoringCase) {
    editortest::test_editor().frame.data_dir = (testsupport::golden_file("radede") / "DATA").string();
    // HEA100: h 9.6, b 10, A 21.24, e_y 4.8, e_z 5, I_y 349.2, I_z 133.8.
    const SectionValues y = read_profile_file_record(editortest::test_editor(), "hea100          ", 1);
    EXPECT_NEAR(y.area, 21.24, 1e-4);
    EXPECT_NEAR(y.inertia, 349.2, 1e-3);
    EXPECT_NEAR(y.w_top, 349.2 / (9.6 - 4.8), 1e-3);
    EXPECT_NEAR(y.w_bottom, 349.2 / 4.8, 1e-3);
    EXPECT_NEAR(read_profile_file_record(editortest::test_editor(), "HEA100", 0).w_top, 133.8 / 5.0, 1e-3);
    EXPECT_EQ(read_profile_file_record(editortest::test_editor(), "HEA10", 1).area, 0)
        << "a beginning of a name is no name";
    // Without the profile file every value is 0.
    editortest::test_editor().frame.data_dir = "/nonexistent";
    EXPECT_EQ(read_profile_file_record(editortest::test_editor(), "HEA100", 1).area, 0);
}

// store_effective_section_values fills start and end values for each beam with a material, and a
// haunched beam takes its end dimensions. Here 30 x 50 gives area 1500 at the start and 30 x 40
// gives 1200 at the end, with W top at the end being 30 * 40^2 / 6.
TEST_F(SectionValuesTest, EffectiveValuesAreStoredAtBothEnds) {
    Beam* haunched = new_beam(editortest::test_editor());
    haunched->material = timber, haunched->timber_grade = 2, haunched->moisture_class = 2;
    haunched->section_kind = typed_thick_walled, haunched->typed_shape = 1, haunched->haunched = 1;
    haunched->shape_dims[1] = {30, 30};
    haunched->shape_dims[0] = {50, 40};
    Beam* plain = new_beam(editortest::test_editor());
    plain->material = steel, plain->section_kind = typed_thin_walled, plain->steel_shape = 9;
    // The end values of 99 are ignored because this beam is not haunched.
    plain->steel_dims[1] = {10, 99};
    plain->steel_dims[2] = {1, 99};
    Beam* unset = new_beam(editortest::test_editor());
    unset->area_start = 7;
    store_effective_section_values(editortest::test_editor());
    EXPECT_NEAR(haunched->emod_other, 10000 * 5.0 / 6, 1e-9);
    EXPECT_DOUBLE_EQ(haunched->area_start, 1500);
    EXPECT_DOUBLE_EQ(haunched->area_end, 1200);
    EXPECT_DOUBLE_EQ(haunched->w_top_end, 30 * 40 * 40 / 6.0);
    EXPECT_DOUBLE_EQ(plain->emod_other, 210000) << "a divisor not above 0 counts as 1";
    EXPECT_DOUBLE_EQ(plain->section_vals_b[1], 1.0);
    EXPECT_DOUBLE_EQ(plain->area_end, 10) << "an unhaunched beam ends as it starts";
    EXPECT_DOUBLE_EQ(unset->area_start, 7) << "a beam without material keeps its values";
}

}  // namespace
