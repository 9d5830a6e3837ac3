/*
 * Tests how build_parametric_section and init_strip_section turn a design state into a
 * StripSection. A StripSection is a stack of strips with top and bottom levels and widths in
 * metres measured from the top, plus steel layers, material laws and circle data. Polygon forms
 * give one constant-width strip per part and a placeholder axis of -0.01. Circles and rings become
 * the equal-area 128-gon cut into 64 strips at its vertex levels, with linear width laws. The last
 * test reuses a record after a circle to show that init_strip_section resets the circle offset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "calc/concrete/model/strip_resultants.h"
#include "calc/concrete/model/strip_section.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

struct ExpectedStrip {
    double top, bottom, width;
};

std::unique_ptr<StripSection> strips_of(const KorvenState& s) { return build_parametric_section(s); }

// Strips stay constant in width (slope 0). The layers sit at the edge distances 0.05 and h - 0.05,
// and all circle fields stay zero. A T-beam with flange depth 0 still keeps its zero-height first
// strip.
TEST(StripSection, PolygonFormsGiveTheirStripsLayersAndPlaceholderAxis) {
    struct Case {
        const char* form;
        KorvenState state;
        std::vector<ExpectedStrip> strips;
    };
    const Case cases[] = {
        {"rectangle", rectangle(60, 30), {{0, 0.6, 0.3}}},
        {"T-beam", t_beam(60, 15, 30, 100), {{0, 0.15, 1.0}, {0.15, 0.6, 0.3}}},
        {"I-beam", i_beam(80, 15, 20, 25, 100, 60), {{0, 0.15, 1.0}, {0.15, 0.6, 0.25}, {0.6, 0.8, 0.6}}},
        {"T-beam without flange depth", t_beam(60, 0, 30, 100), {{0, 0, 1.0}, {0, 0.6, 0.3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const auto s = strips_of(c.state);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->strip_count, static_cast<int>(c.strips.size()));
        for (std::size_t i = 0; i < c.strips.size(); ++i) {
            EXPECT_DOUBLE_EQ(s->strip_top[i], c.strips[i].top);
            EXPECT_DOUBLE_EQ(s->strip_bottom[i], c.strips[i].bottom);
            EXPECT_DOUBLE_EQ(s->width_top[i], c.strips[i].width);
            EXPECT_DOUBLE_EQ(s->width_bottom[i], c.strips[i].width);
            EXPECT_DOUBLE_EQ(s->width_at_zero[i], c.strips[i].width);
            EXPECT_EQ(s->width_slope[i], 0.0);
        }
        const double h = c.state.Q_a[kHeight] * 0.01;
        EXPECT_DOUBLE_EQ(s->height, h);
        EXPECT_DOUBLE_EQ(s->axis_level, -0.01);
        EXPECT_DOUBLE_EQ(s->layer1_level, 0.05);
        EXPECT_DOUBLE_EQ(s->layer2_level, h - 0.05);
        EXPECT_EQ(s->ring_radius_1, 0.0);
        EXPECT_EQ(s->ring_radius_2, 0.0);
        EXPECT_EQ(s->circle_offset, 0.0);
        EXPECT_EQ(s->min_ratio, 0.0);
        EXPECT_EQ(s->inner_bar_fraction, 0.0);
        EXPECT_EQ(s->flags, 0);
    }
}

TEST(StripSection, LawsComeFromTheMaterialRowsInStripUnits) {
    KorvenState state = make_state(kRectangle, {60, 0, 0, 30, 0, 0}, {5, 5}, 1, 2);
    state.material.steel_rows[1].bstg = 1;  // layer 2 of BSt 420 S
    // The laws are recomputed after the grade change, so layer 1 picks up BSt 420 S.
    korven_materials(state.material);
    const auto s = strips_of(state);
    EXPECT_EQ(s->concrete_strength, 17500.0);
    EXPECT_DOUBLE_EQ(s->concrete_limit_strain, -0.0035);
    EXPECT_DOUBLE_EQ(s->parabola_strain, -0.002);
    EXPECT_EQ(s->parabola_exponent, 2.0);
    // The upper layer is layer 2 of the design state, so its law is that of the second row.
    EXPECT_EQ(s->layer1_steel.yield_stress, 420000.0);
    EXPECT_EQ(s->layer2_steel.yield_stress, 500000.0);
    EXPECT_EQ(s->bar_steel.yield_stress, 500000.0);
    EXPECT_EQ(s->layer2_steel.strength_ratio, 1.0);
    EXPECT_DOUBLE_EQ(s->layer2_steel.limit_strain, 0.005);
    EXPECT_DOUBLE_EQ(s->layer2_steel.second_strain, 0.003);
    EXPECT_EQ(s->layer2_steel.modulus, 2.1e8);
}

// Sums the strips as trapezoids of their top and bottom widths.
double strip_area_sum(const StripSection& s) {
    double a = 0.0;
    for (int i = 0; i < s.strip_count; ++i) {
        a += 0.5 * (s.width_top[i] + s.width_bottom[i]) * (s.strip_bottom[i] - s.strip_top[i]);
    }
    return a;
}

// For r = 0.25 the polygon is 2·0.25·sqrt(a/sin a) ≈ 0.5001 high. The axis sits at mid-height, the
// offset is half the height minus the radius, and the strip areas add up to π·0.25².
TEST(StripSection, CircleIsThePolygonOfEqualArea) {
    const auto s = strips_of(circle(25, 0, 5));
    const double a = std::numbers::pi / 64;
    const double height = 2 * 0.25 * std::sqrt(a / std::sin(a));
    ASSERT_EQ(s->strip_count, 64);
    EXPECT_NEAR(s->height, 0.500100, 5e-7);
    EXPECT_DOUBLE_EQ(s->height, height);
    EXPECT_DOUBLE_EQ(s->axis_level, height / 2);
    EXPECT_DOUBLE_EQ(s->circle_offset, height / 2 - 0.25);
    EXPECT_NEAR(strip_area_sum(*s), std::numbers::pi * 0.0625, 1e-12 * std::numbers::pi * 0.0625);
    EXPECT_EQ(s->strip_top[0], 0.0);
    EXPECT_EQ(s->width_top[0], 0.0);
    EXPECT_DOUBLE_EQ(s->strip_bottom[63], height);
    EXPECT_NEAR(s->width_bottom[63], 0.0, 1e-12);
    for (int i = 0; i < 64; ++i) {
        // width_at_zero + width_slope·z must reproduce the strip's bottom width, so each width is
        // a straight line in depth.
        EXPECT_NEAR(s->width_at_zero[i] + s->width_slope[i] * s->strip_bottom[i], s->width_bottom[i], 1e-12);
    }
    // The inner ring of a full circle lies d1 from the centre.
    EXPECT_DOUBLE_EQ(s->ring_radius_1, 0.20);
    EXPECT_DOUBLE_EQ(s->ring_radius_2, 0.05);
    EXPECT_EQ(s->layer1_level, 0.0);
    EXPECT_EQ(s->layer2_level, 0.0);
}

TEST(StripSection, RingStripsLoseTheHoleChordOnlyStrictlyInsideIt) {
    const auto s = strips_of(circle(50, 30, 5));
    const double a = std::numbers::pi / 64;
    const double f = std::sqrt(a / std::sin(a));
    const double ro = f * 0.5, ri = f * 0.3;
    int reduced = 0;
    for (int k = 0; k < 64; ++k) {
        const double z = s->strip_top[k];
        const double full = 2 * ro * std::sin(k * a);
        // Only strips whose top lies strictly between ro - ri and ro + ri lose the hole's chord,
        // 2·ri·sin(acos(|ro - z|/ri)). All other strips keep the full polygon width 2·ro·sin(k·a).
        if (ro - ri < z && z < ro + ri) {
            ++reduced;
            EXPECT_NEAR(s->width_top[k], full - 2 * ri * std::sin(std::acos(std::fabs(ro - z) / ri)), 1e-12);
        } else {
            EXPECT_NEAR(s->width_top[k], full, 1e-12) << k;
        }
    }
    EXPECT_GT(reduced, 0);
    EXPECT_NEAR(s->width_top[0], 0.0, 1e-15);
    EXPECT_NEAR(s->width_top[1], 2 * ro * std::sin(a), 1e-12);
    EXPECT_DOUBLE_EQ(s->ring_radius_2, 0.35);
}

TEST(StripSection, OnlyTheCircleModelCarriesAnOffset) {
    const auto circle_strips = strips_of(circle(25, 0));
    const auto ring_strips = strips_of(circle(50, 30));
    // A copy keeps the circle's offset.
    const StripSection copy = *circle_strips;
    EXPECT_EQ(copy.circle_offset, circle_strips->circle_offset);
    EXPECT_GT(ring_strips->circle_offset, 0.0);

    // A rectangle made in the same record after a circle has no offset, and the depth of its
    // tension resultant is the plain mean level.
    StripSection reused = copy;
    const KorvenState r = rectangle(60, 30);
    // Rebuilding the reused record as a 60 × 30 rectangle must clear the offset.
    init_strip_section(reused, kRectangle, 60, 30, 0, 0, 0, 0, 5, 5, 30, r.material);
    EXPECT_EQ(reused.circle_offset, 0.0);
    const double areas[] = {1e-3, 1e-3};
    const double levels[] = {0.05, 0.55};
    const SteelLaw laws[] = {reused.layer1_steel, reused.layer2_steel};
    // Under uniform tension, equal areas at 0.05 and 0.55 put the resultant at their mean of 0.30,
    // with nothing subtracted for an offset.
    EXPECT_DOUBLE_EQ(tension_resultant_depth(2, areas, levels, laws, 0.004, 0.004, reused.height, reused.circle_offset),
                     0.30);
}

}  // namespace
