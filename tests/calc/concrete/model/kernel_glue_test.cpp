/*
 * Tests the glue that copies a built section into the kernel's common block and passes
 * computations on to the kernel. The fixture swaps the kernel's compute and error-word calls for a
 * fake that records the mode, values and control words it was given and copies back a prepared
 * answer. TearDown stops the kernel and restores the real calls, so no section or fake stays in
 * place for the next test. Most tests call start() to build and open a section, then check the
 * common block, the glue state or what the fake recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/group_queries.h"
#include "calc/concrete/model/kernel_glue.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;
namespace kernel = calc::concrete::kernel;

// Lets a unique_ptr release sections through general_section_free instead of delete.
struct GlueSectionDeleter {
    void operator()(GeneralSection* s) const { general_section_free(s); }
};
using GlueSectionPtr = std::unique_ptr<GeneralSection, GlueSectionDeleter>;

// What the fake kernel saw and what it answers.
struct FakeKernel {
    int computes = 0;
    std::int32_t mode = 0;
    std::vector<double> values;
    std::vector<std::int32_t> control;
    std::int32_t refuse = 0;
    std::int32_t error_word = 0;
    KernelResults answer{};
};
// A single shared record, because the compute hook is a plain function; SetUp resets it before
// each test so counts and answers from one test never leak into the next.
FakeKernel fake;

// Records every call first, so even a refused call shows what it was given. A nonzero refuse
// returns 1 and leaves result untouched. Otherwise a mode of 1 is rewritten to -1 through the
// reference, and the prepared answer is copied into result, which must hold at least answer.size()
// values.
std::int32_t fake_compute(std::int32_t& mode, std::span<const double> values, std::span<const std::int32_t> control,
                          std::span<double> result) {
    ++fake.computes;
    fake.mode = mode;
    fake.values.assign(values.begin(), values.end());
    fake.control.assign(control.begin(), control.end());
    if (fake.refuse != 0) return 1;
    if (mode == 1) mode = -1;
    std::copy(fake.answer.begin(), fake.answer.end(), result.begin());
    return 0;
}
std::int32_t fake_error_word() { return fake.error_word; }

// Puts the fake computation in for one test; the kernel's own open, close and report stay.
class GlueTest : public ::testing::Test {
protected:
    // The fake is reset before the hooks are installed, so the first call of a test starts with a
    // zeroed record and an all-zero answer.
    void SetUp() override {
        fake = FakeKernel{};
        kernel_calls().compute = fake_compute;
        kernel_calls().error_word = fake_error_word;
    }
    // Stops the kernel while the fake hooks are still in place, then restores the real calls.
    void TearDown() override {
        korven_stop();
        kernel_calls() = real_kernel_calls();
    }
    // Both layer areas are set before the section is built. section_.reset frees any section from
    // an earlier start(), so one test may call start() twice, as the circle and swap tests do.
    GeneralSection* start(KorvenState state) {
        state.layer_area_1 = 6e-4;
        state.layer_area_2 = 2e-4;
        section_.reset(build_general_section(state, slots_));
        EXPECT_EQ(korven_start(section_.get(), 1), 1);
        return section_.get();
    }
    GlueSectionPtr section_;
    GroupSlots slots_{};
};

// Twice the signed area of the closed polygon through kernel points [first, first + n).
double polygon_area(int first, int n) {
    const auto& c = kernel::korven_common();
    double a = 0.0;
    for (int j = 0; j < n; ++j) {
        // q wraps to first when j reaches n - 1, which closes the polygon back to its first point.
        const auto p = static_cast<std::size_t>(first + j), q = static_cast<std::size_t>(first + (j + 1) % n);
        a += c.point_y[p] * c.point_z[q] - c.point_y[q] * c.point_z[p];
    }
    // Halving the shoelace sum gives the signed area itself, positive for counter-clockwise order
    // in y–z. The circle test compares it with πr² directly.
    return a / 2;
}

TEST_F(GlueTest, SectionIsCopiedWithLinesGroupsAndPointsInListOrder) {
    start(rectangle(50, 30));
    const auto& c = kernel::korven_common();
    // Three groups: the first is a polygon and the second a point group. group_line holds 1-based
    // line numbers.
    EXPECT_EQ(c.group_count, 3);
    // The section report took the concrete centroid as the reference point.
    EXPECT_NEAR(c.ref_z, 0.25, 1e-12);
    EXPECT_EQ(c.group_kind[0], kernel::kPolygonGroup);
    EXPECT_EQ(c.group_kind[1], kernel::kPointGroup);
    EXPECT_EQ(c.group_line[0], 1);
    EXPECT_EQ(c.group_line[2], 3);
    // The polygon takes the four corners, so the bar points start at index 4.
    EXPECT_EQ(c.group_points[0], 4);
    EXPECT_EQ(c.line_table[0][kernel::kBeta], 17500.0);
    EXPECT_EQ(c.line_table[1][kernel::kEpsD], -2.381);
    EXPECT_EQ(c.line_table[1][kernel::kEpsZ], 2.381);
    EXPECT_EQ(c.line_is_concrete[0], 1);
    EXPECT_EQ(c.line_is_concrete[1], 0);
    EXPECT_EQ(c.concrete_eps_d, -2.0);
    EXPECT_EQ(c.concrete_eps_u, -3.5);
    EXPECT_EQ(c.steel_eps_u, 5.0);
    // The bottom bars follow the four corners.
    EXPECT_DOUBLE_EQ(c.point_area[4], 3e-4);
    // For a 50 cm depth, z runs from 0 to 0.5 m, so the bar points sit 5 cm inside each edge, at
    // 0.45 and 0.05.
    EXPECT_DOUBLE_EQ(c.point_z[4], 0.45);
    EXPECT_DOUBLE_EQ(c.point_z[7], 0.05);
    // The section report has run on the copied points.
    EXPECT_NEAR(c.concrete_area, 0.15, 1e-12);
}

TEST_F(GlueTest, CircleBecomesThePolygonOfEqualAreaAndAHoleRunsTheOtherWay) {
    start(circle(30, 0));
    EXPECT_EQ(kernel::korven_common().group_points[0], circle_divisions);
    // The sign depends on the direction of travel, so only the magnitude is compared with π·0.3².
    EXPECT_NEAR(std::fabs(polygon_area(0, 32)), std::numbers::pi * 0.09, 1e-12);
    const double alpha = 2 * std::numbers::pi / 32;
    // A regular 32-gon of circumradius R has area 16·R²·sin α with α = 2π/32. Setting this equal
    // to πr² gives R = r·√(α / sin α), which is slightly larger than 0.3.
    EXPECT_NEAR(kernel::korven_common().point_y[0], 0.3 * std::sqrt(alpha / std::sin(alpha)), 1e-15);

    // The second start replaces the first section. Points 0–31 are the outer circle and points
    // 32–63 are the hole.
    start(circle(50, 30));
    const double outer = polygon_area(0, 32), hole = polygon_area(32, 32);
    EXPECT_NEAR(outer, std::numbers::pi * 0.25, 1e-12);
    // The negative sign shows that the hole runs clockwise, against the outer ring.
    EXPECT_NEAR(hole, -std::numbers::pi * 0.09, 1e-12);
    // The same points, visited in the opposite order.
    const auto& c = kernel::korven_common();
    // j starts at 1 so that 32 - j stays within the outer ring's indices 1–31. Hole point 32 + j
    // lies on the same ray as outer point 32 - j, scaled by 0.3 / 0.5.
    for (int j = 1; j < 32; ++j) {
        EXPECT_NEAR(c.point_y[32 + j], 0.3 / 0.5 * c.point_y[32 - j], 1e-12);
        EXPECT_NEAR(c.point_z[32 + j], 0.3 / 0.5 * c.point_z[32 - j], 1e-12);
    }
}

// A section of one concrete square and `groups` bar groups over `lines` lines.
GlueSectionPtr crowded_section(int lines, int groups) {
    GlueSectionPtr s(general_section_new(1));
    std::vector<StressStrainLine*> made;
    for (int i = 0; i < lines; ++i) {
        // Each line is a fresh copy, so the section holds `lines` separate line objects.
        made.push_back(stress_strain_line_copy(korven_material_by_name(i == 0 ? "B25" : "BSt 500 S")));
        section_add_line(s.get(), made.back());
    }
    SectionNode* corners[4];
    const double yz[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        corners[k] = section_node_new(k + 1, yz[k][0], yz[k][1]);
        section_add_node(s.get(), corners[k]);
    }
    SectionGroup* concrete = polygon_group_new(1, made[0]);
    for (int k = 0; k < 4; ++k) {
        SectionEdge* e = section_edge_new(k + 1, corners[k], corners[(k + 1) % 4], 0.0);
        section_add_edge(s.get(), e);
        polygon_group_add_edge(concrete, e);
    }
    section_add_group(s.get(), concrete);
    for (int g = 1; g < groups; ++g) {
        SectionGroup* bars = bar_group_new(g + 1, made[1]);
        // The bars cycle over the four corner nodes, so any number of groups can reuse them.
        bar_group_add(bars, corners[g % 4], 1e-4);
        section_add_group(s.get(), bars);
    }
    return s;
}

TEST_F(GlueTest, FiftyOneGroupsOrLinesCannotBeStarted) {
    // After each accepted start the kernel is stopped, so the next start opens it fresh. 50 groups
    // or 50 lines are accepted, and 51 of either are refused.
    EXPECT_EQ(korven_start(crowded_section(2, 50).get(), 1), 1);
    korven_stop();
    EXPECT_EQ(korven_start(crowded_section(2, 51).get(), 1), 0);
    EXPECT_EQ(korven_start(crowded_section(50, 2).get(), 1), 1);
    korven_stop();
    EXPECT_EQ(korven_start(crowded_section(51, 2).get(), 1), 0);
    // After the refused starts the glue stays closed.
    EXPECT_EQ(glue_state().korven_open_flag, 0);
    EXPECT_EQ(korven_start(nullptr, 1), 0);
}

TEST_F(GlueTest, PointsBeyondTheKernelListAreRefused) {
    // 7 circles of 32 points and 40 bars: 264 points.
    GlueSectionPtr s(general_section_new(1));
    StressStrainLine* concrete = stress_strain_line_copy(korven_material_by_name("B25"));
    StressStrainLine* steel = stress_strain_line_copy(korven_material_by_name("BSt 500 S"));
    section_add_line(s.get(), concrete);
    section_add_line(s.get(), steel);
    SectionNode* centre = section_node_new(1, 0, 0);
    section_add_node(s.get(), centre);
    for (int g = 0; g < 7; ++g) section_add_group(s.get(), circle_group_new(g + 1, concrete, centre, 0.1 * (g + 1)));
    SectionGroup* bars = bar_group_new(8, steel);
    for (int j = 0; j < 40; ++j) bar_group_add(bars, centre, 1e-4);
    section_add_group(s.get(), bars);
    // The whole section is refused because its 264 points exceed the kernel list.
    EXPECT_EQ(korven_start(s.get(), 1), 0);
    // Starting the 40 bars at point 224 would need indices up to 263 and is refused. Starting at
    // 216 ends at 255 and fits, so the limit lies between 256 and 263 points.
    EXPECT_EQ(copy_kernel_group(s.get(), bars, 7, 224), 0);
    EXPECT_EQ(copy_kernel_group(s.get(), bars, 7, 216), 1);
}

TEST_F(GlueTest, ResultsBeyondFloatRangeAreCut) {
    start(rectangle(50, 30));
    fake.answer[3] = 1e39;
    fake.answer[4] = 1e-40;
    fake.answer[5] = -1e39;
    fake.answer[6] = 2.5;
    fake.answer[7] = -1e-39;
    KernelResults r;
    const double values[] = {90.0, -0.25, 0.25, 1.0};
    EXPECT_EQ(korven_compute_glue(kernel::kModeResultants, values, r), 1);
    // Anything beyond float range is held at the largest float, ±3.402823466e38.
    EXPECT_EQ(r[3], 3.402823466e38);
    // 1e-40 and -1e-39 are smaller than float's smallest normal value, 1.17549435e-38, so both
    // become 0. A value of 2.5, inside float range, passes through unchanged.
    EXPECT_EQ(r[4], 0.0);
    EXPECT_EQ(r[5], -3.402823466e38);
    EXPECT_EQ(r[6], 2.5);
    EXPECT_EQ(r[7], 0.0);
    // Mode 1 hands on three values and the fibre choice; the control words silence the kernel.
    EXPECT_EQ(fake.mode, 1);
    // Only the first three inputs appear in the kernel's value list, padded with zeros to ten. The
    // fourth input, 1.0, is not placed there.
    EXPECT_EQ(fake.values, (std::vector<double>{90.0, -0.25, 0.25, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(fake.control, (std::vector<std::int32_t>{1, -1, 1, 0}));
}

TEST_F(GlueTest, RefusalGivesZerosAndNumericalFailureKeepsOnlyTheReferencePoint) {
    start(rectangle(50, 30));
    fake.answer.fill(7.0);
    KernelResults r;
    r.fill(1.0);
    const double forces[] = {-100.0, 50.0, 0.0};
    fake.refuse = 1;
    // A refusal returns 0 and overwrites every result, including those prefilled with 1.0, with
    // zero.
    EXPECT_EQ(korven_compute_glue(kernel::kModeStrainState, forces, r), 0);
    for (double v : r) ASSERT_EQ(v, 0.0);

    fake.refuse = 0;
    fake.error_word = 1;
    // A nonzero error word still returns 1, but every result is zeroed except the two
    // reference-point places, which keep the fake's 7.0.
    EXPECT_EQ(korven_compute_glue(kernel::kModeSafety, forces, r), 1);
    for (int k = 0; k < kernel::kResultCount; ++k) {
        ASSERT_EQ(r[k], k == kPlaceRefY || k == kPlaceRefZ ? 7.0 : 0.0) << k;
    }
    EXPECT_EQ(fake.values, (std::vector<double>{-100.0, 50.0, 0.0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(GlueTest, DesignModeNeedsADesignGroup) {
    start(rectangle(50, 30));
    KernelResults r;
    r.fill(1.0);
    const double values[] = {-100.0, 150.0, 0.0, 1.75, 0.0, 9.0};
    // Without a design group the kernel is never called. The result is zeroed and the call returns
    // 0.
    EXPECT_EQ(korven_compute_glue(kernel::kModeDesign, values, r), 0);
    EXPECT_EQ(fake.computes, 0);
    EXPECT_EQ(r[0], 0.0);

    // A design switch on a concrete group does not count; on the bar groups it does.
    group_switch_swap(slots_[kConcreteSlot], &switch_design);
    EXPECT_EQ(korven_compute_glue(kernel::kModeDesign, values, r), 0);
    const GroupSwitch half = switch_scaled(0.5);
    group_switch_swap(slots_[kBottomBarsSlot], &half);
    group_switch_swap(slots_[kTopBarsSlot], &switch_design);
    EXPECT_EQ(korven_compute_glue(kernel::kModeDesign, values, r), 1);
    // The last two control words, 2 and 3, match the first and last design groups reported by the
    // glue state below.
    EXPECT_EQ(fake.control, (std::vector<std::int32_t>{1, -1, 2, 3}));
    EXPECT_EQ(fake.values, (std::vector<double>{-100.0, 150.0, 0.0, 1.75, 0.0, 9.0, 0, 0, 0, 0}));
    const auto& c = kernel::korven_common();
    EXPECT_EQ(c.design_flag[0], 0);
    EXPECT_EQ(c.design_flag[1], 1);
    EXPECT_EQ(c.group_factor[0], 1.0);
    EXPECT_EQ(c.group_factor[1], 0.5);
    EXPECT_EQ(glue_state().first_design_group, 2);
    EXPECT_EQ(glue_state().last_design_group, 3);

    // An unknown mode, here 9, is refused.
    EXPECT_EQ(korven_compute_glue(9, values, r), 0);
}

TEST_F(GlueTest, StoppedKernelComputesNothing) {
    KernelResults r;
    r.fill(1.0);
    const double forces[] = {0.0, 0.0, 0.0};
    // Stopping a kernel that was never started reports 0.
    EXPECT_EQ(korven_stop(), 0);
    // While stopped, a compute returns 0, zeroes the results and never reaches the fake.
    EXPECT_EQ(korven_compute_glue(kernel::kModeStrainState, forces, r), 0);
    EXPECT_EQ(r[10], 0.0);
    start(rectangle(50, 30));
    // Only a stop that follows a start returns 1 and clears the section pointer. A second stop
    // returns 0 again.
    EXPECT_EQ(korven_stop(), 1);
    EXPECT_EQ(glue_state().korven_section, nullptr);
    EXPECT_EQ(korven_stop(), 0);
    EXPECT_EQ(fake.computes, 0);
}

TEST_F(GlueTest, SwapsReturnThePreviousValueAndReachSharedLines) {
    start(circle(50, 30));
    SectionGroup* concrete = slots_[kConcreteSlot];
    SectionGroup* hole = slots_[kHoleSlot];
    // Reading gives a copy of the group's line parameters; B25 has strength_1 17500 and exponent
    // 2.
    const LineParameters b25 = group_line_read(concrete);
    EXPECT_EQ(b25.strength_1, 17500.0);
    EXPECT_EQ(b25.exponent, 2.0);

    // A null block only reads.
    EXPECT_EQ(group_line_swap(concrete, nullptr).strength_1, 17500.0);
    EXPECT_EQ(group_line_read(concrete).strength_1, 17500.0);
    // The ring's concrete and hole share one line: a swap on one changes both.
    const LineParameters probe{10000.0, 10000.0, -1.0, 0.999999, -1.0, 0.0, 1.0, 0.0};
    // The swap returns the parameters held before it. Because the hole shares the concrete's line,
    // the new 10000 shows through the concrete group.
    EXPECT_EQ(group_line_swap(hole, &probe).strength_1, 17500.0);
    EXPECT_EQ(group_line_read(concrete).strength_1, 10000.0);
    // Swapping b25 back in restores the shared line for the rest of the test.
    group_line_swap(concrete, &b25);
    EXPECT_EQ(group_line_read(hole).strain_2, 0.0);

    // A null group still yields a parameter block, here with strength_1 23000.
    EXPECT_EQ(group_line_read(nullptr).strength_1, 23000.0);
    // Swapping on a null group installs nothing and returns a default switch: design flag 0 and
    // factor 1.0.
    const GroupSwitch none = group_switch_swap(nullptr, &switch_design);
    EXPECT_EQ(none.design_flag, 0);
    EXPECT_EQ(none.factor, 1.0);
    EXPECT_EQ(group_switch_swap(concrete, &switch_off).factor, 1.0);
    EXPECT_EQ(group_switch_swap(concrete, nullptr).factor, 1.0);
    EXPECT_EQ(concrete->switch_record.factor, 0.0);

    // A circle group has neither edges nor bars.
    EXPECT_EQ(polygon_group_edge_count(concrete), 0);
    EXPECT_EQ(bar_group_bar_count(concrete), 0);
    EXPECT_EQ(bar_group_bar_count(slots_[kBottomBarsSlot]), 32);
    EXPECT_EQ(polygon_group_edge_count(nullptr), 0);
    start(rectangle(50, 30));
    EXPECT_EQ(polygon_group_edge_count(slots_[kConcreteSlot]), 4);
    EXPECT_EQ(bar_group_bar_count(slots_[kConcreteSlot]), 0);
}

}  // namespace
