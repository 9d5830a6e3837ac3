/*
 * Tests the stiffness values of a section, its centroid depth and second moment, computed two
 * ways. The first is closed forms over the parametric strip section through
 * parametric_stiffness_values. The second is kernel probes of a general section through
 * general_stiffness_values. Probe builds the general section, owns it through a deleter that calls
 * general_section_free, starts the kernel, computes the probes and stops the kernel, in that
 * order. FakeProbeTest swaps the kernel's compute and error_word calls for probe_compute and
 * no_error, which record each probe's input and return a set force answer. TearDown puts the real
 * calls back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/stiffness.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

struct Values {
    double centroid, second_moment, axis;
};

// The state is taken by value because parametric_stiffness_values writes its results into it.
Values parametric(KorvenState state) {
    auto strips = build_parametric_section(state);
    parametric_stiffness_values(state, *strips);
    return {state.centroid_depth, state.second_moment, strips->axis_level};
}

TEST(StiffnessValues, ClosedFormsPerSectionType) {
    struct Case {
        const char* form;
        KorvenState state;
        Values expected;
    };
    const double pi = std::numbers::pi;
    // Second moments come out in cm⁴·1e-4. The 50 × 30 rectangle has I = 30·50³/12 = 312500 cm⁴,
    // which gives 31.25, and its axis is 0.25 m. Forms whose flanges fill the whole height have no
    // web and give zeros.
    const Case cases[] = {
        {"rectangle", rectangle(50, 30), {25.0, 31.25, 0.25}},
        {"T-beam", t_beam(60, 15, 30, 100), {21.711, 89.541118, 0.21711}},
        {"T-beam, flange as wide as the web", t_beam(50, 20, 30, 30), {25.0, 31.25, 0.25}},
        {"T-beam without web", t_beam(60, 60, 30, 100), {0.0, 0.0, 0.0}},
        {"I-beam without web", i_beam(60, 30, 30, 20, 100, 60), {0.0, 0.0, 0.0}},
        {"symmetric I-beam",
         i_beam(60, 10, 10, 20, 80, 80),
         {30.0, (80.0 * 216000.0 - 60.0 * 64000.0) / 12.0 * 1e-4, 0.30}},
        {"circle", circle(30, 0), {30.0, std::pow(30.0, 4) * pi / 4 * 1e-4, 0.0}},
        {"ring", circle(30, 20), {30.0, (std::pow(60.0, 4) - std::pow(40.0, 4)) * pi / 64 * 1e-4, 0.0}},
        {"ring of inner radius 0.0005", circle(30, 0.0005), {30.0, std::pow(30.0, 4) * pi / 4 * 1e-4, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const Values v = parametric(c.state);
        EXPECT_NEAR(v.centroid, c.expected.centroid, 5e-4);
        // The tolerance is relative, with a floor of 1 so that the zero cases still get a usable
        // bound.
        EXPECT_NEAR(v.second_moment, c.expected.second_moment, 5e-6 * std::max(1.0, c.expected.second_moment));
        if (c.state.section_type != kCircleOrRing) {
            EXPECT_NEAR(v.axis, c.expected.axis, 5e-6);
        }
    }
    EXPECT_NEAR(parametric(t_beam(60, 15, 30, 100)).second_moment, 895411.18e-4, 1e-6);
    // The circle keeps the axis of its strip model.
    EXPECT_GT(parametric(circle(30, 0)).axis, 0.30);
}

struct ProbeSectionDeleter {
    void operator()(GeneralSection* s) const { general_section_free(s); }
};

// The probes of a started general section of `state`.
struct Probe {
    KorvenState state;
    GroupSlots slots{};
    std::unique_ptr<GeneralSection, ProbeSectionDeleter> section;
    SlotLines copies;
    DesignErrorKind kind = kGeneralError;

    explicit Probe(KorvenState s) : state(std::move(s)) {
        // The two layer areas are set before building, so the general section has bars in both
        // layers.
        state.layer_area_1 = 6e-4;
        state.layer_area_2 = 2e-4;
        section.reset(build_general_section(state, slots));
        // korven_start must return 1 before the probes run. korven_stop is called after them
        // whatever kind they return.
        EXPECT_EQ(korven_start(section.get(), 1), 1);
        kind = general_stiffness_values(state, slots, state.driver_vectors, copies);
        korven_stop();
    }
};

TEST(StiffnessValues, KernelProbesOfTheGeneralSectionMatchTheClosedForms) {
    for (const KorvenState& form : {rectangle(50, 30), t_beam(60, 15, 30, 100), i_beam(80, 15, 20, 25, 100, 60)}) {
        SCOPED_TRACE(form.section_type);
        const Values closed = parametric(form);
        Probe p(form);
        ASSERT_EQ(p.kind, kDesignDone);
        // The kernel probes must match the closed forms to 1e-7 relative for all three polygon
        // forms.
        EXPECT_NEAR(p.state.centroid_depth, closed.centroid, 1e-7 * closed.centroid);
        EXPECT_NEAR(p.state.second_moment, closed.second_moment, 1e-7 * closed.second_moment);
        // The groups have their own laws back, the bars switched into the design.
        EXPECT_EQ(group_line_read(p.slots[kConcreteSlot]).strength_1, 17500.0);
        EXPECT_EQ(group_line_read(p.slots[kBottomBarsSlot]).strength_1, 500000.0);
        EXPECT_EQ(p.slots[kBottomBarsSlot]->switch_record.design_flag, 1);
        EXPECT_EQ(p.slots[kTopBarsSlot]->switch_record.factor, 1.0);
        EXPECT_EQ(p.copies.concrete.strength_1, 17500.0);
    }
}

// Second moment (m^4) of the regular 32-gon of the circle's area.
double polygon_second_moment(double r) {
    // The 32-gon of equal area has the circumradius rho = r·sqrt(a/sin a), and its second moment
    // is n/24·rho⁴·sin a·(2 + cos a) with n = 32.
    const double a = 2 * std::numbers::pi / 32;
    const double rho = r * std::sqrt(a / std::sin(a));
    return 32.0 / 24.0 * std::pow(rho, 4) * std::sin(a) * (2 + std::cos(a));
}

TEST(StiffnessValues, RingProbeTakesTheHoleOutOfTheSecondMoment) {
    Probe ring(circle(50, 30));
    ASSERT_EQ(ring.kind, kDesignDone);
    EXPECT_EQ(ring.state.centroid_depth, 50.0);
    // The kernel integrates the 32-gons of equal area; the probe plane runs from -0.5 to +0.5
    // per mille over the circle's diameter, which the kernel puts at the polygon's extreme
    // fibres, so the gradient is R / rho of the unit one.
    const double a = 2 * std::numbers::pi / 32;
    const double gradient = 1.0 / std::sqrt(a / std::sin(a));
    // The hole's polygon is subtracted from the outer one, and the result is converted from m⁴ to
    // the 1e-4 scale and scaled by the probe gradient.
    const double expected = (polygon_second_moment(0.5) - polygon_second_moment(0.3)) * 1e4 * gradient;
    EXPECT_NEAR(ring.state.second_moment, expected, 1e-7 * expected);
    EXPECT_EQ(group_line_read(ring.slots[kHoleSlot]).strength_1, 17500.0);
}

// A fake kernel answer for the probes.
struct FakeProbe {
    std::vector<std::vector<double>> values;
    double n = -1500.0, m = 2.0, ref_z = 0.2;
};
FakeProbe fake_probe;

// Records every probe's input, zeroes the answer and returns the set reference depth and normal
// force. It returns the moment only for mode 1 with a first value of 90, so only that probe sees
// bending.
std::int32_t probe_compute(std::int32_t& mode, std::span<const double> values, std::span<const std::int32_t>,
                           std::span<double> result) {
    fake_probe.values.emplace_back(values.begin(), values.end());
    std::fill(result.begin(), result.end(), 0.0);
    result[kPlaceRefZ] = fake_probe.ref_z;
    result[kPlaceN] = fake_probe.n;
    result[kPlaceMY] = mode == 1 && values[0] == 90.0 ? fake_probe.m : 0.0;
    return 0;
}
std::int32_t no_error() { return 0; }

class FakeProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // fake_probe is a global, so each test starts from fresh default answers and an empty
        // record.
        fake_probe = FakeProbe{};
        kernel_calls().compute = probe_compute;
        kernel_calls().error_word = no_error;
    }
    // Without this, later tests would keep running on the fake kernel.
    void TearDown() override { kernel_calls() = real_kernel_calls(); }
};

TEST_F(FakeProbeTest, DeepSectionIsProbedWithScaledStrains) {
    // A reference depth of 25 m comes back as a centroid of 2500 cm.
    fake_probe.ref_z = 25.0;
    Probe p(rectangle(5000, 30));
    ASSERT_EQ(p.kind, kDesignDone);
    EXPECT_DOUBLE_EQ(p.state.centroid_depth, 2500.0);
    ASSERT_EQ(fake_probe.values.size(), 2u);
    // Two calls are made: a uniform probe at -1 per mille, then a plane scaled down to ±0.25 for
    // this 50 m deep section.
    EXPECT_EQ(fake_probe.values[0][1], -1.0);
    EXPECT_EQ(fake_probe.values[0][2], -1.0);
    EXPECT_DOUBLE_EQ(fake_probe.values[1][1], -0.25);
    EXPECT_DOUBLE_EQ(fake_probe.values[1][2], 0.25);
    EXPECT_DOUBLE_EQ(p.state.second_moment, 200.0);
}

TEST_F(FakeProbeTest, ProbesThatSeeNoForceEndWithKindFive) {
    // Zero force, and then zero moment, each end with kResultantsFailed. In the second case the
    // probe law with strength 10000 stays on the concrete group instead of being replaced by the
    // design law.
    fake_probe.n = 0.0;
    EXPECT_EQ(Probe(rectangle(50, 30)).kind, kResultantsFailed);
    fake_probe.n = -1500.0;
    fake_probe.m = 0.0;
    Probe flat(rectangle(50, 30));
    EXPECT_EQ(flat.kind, kResultantsFailed);
    // The probe law stays on the section.
    EXPECT_EQ(group_line_read(flat.slots[kConcreteSlot]).strength_1, 10000.0);
    // A circle takes its centroid from the radius and probes the second moment only.
    fake_probe.m = 3.0;
    fake_probe.values.clear();
    // The circle takes its centroid of 30 from the radius and calls compute once.
    Probe round(circle(30, 0));
    EXPECT_EQ(round.kind, kDesignDone);
    EXPECT_EQ(round.state.centroid_depth, 30.0);
    EXPECT_EQ(fake_probe.values.size(), 1u);
}

}  // namespace
