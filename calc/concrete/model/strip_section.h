#pragma once
// The parametric strip section: the concrete of a standard form as a stack of horizontal
// trapezoid strips, two main reinforcement layers (or two rings of bars) and the laws of
// concrete and steel, as the engine's own numerics see it.
//
// Levels z run downward from the top fibre (z = 0); lengths in m, stresses and moduli in
// kN/m², strains as plain ratios (tension positive).

#include <array>
#include <cstdint>
#include <memory>

#include "calc/concrete/model/korven_state.h"

namespace calc::concrete::model {

inline constexpr int kMaxStrips = 64;

struct SteelLaw {
    double yield_stress = 0;
    double strength_ratio = 0;  // tensile strength / yield stress
    double limit_strain = 0;
    double second_strain = 0;  // the yield strain
    double modulus = 0;
};

// Work flags of the design and check routines.
enum StripFlag : std::int32_t {
    kMirroredCopyBuilt = 1,
    kKernelTablesBuilt = 2,
    kRingBarsPlaced = 4,
};

using StripValues = std::array<double, kMaxStrips>;

struct StripSection {
    std::int32_t strip_count = 0;
    double height = 0;
    StripValues strip_top{};
    StripValues strip_bottom{};
    double axis_level = 0;  // moments are referred to this level
    StripValues width_top{};
    StripValues width_bottom{};
    StripValues width_slope{};  // width b(z) = width_at_zero + width_slope·z
    StripValues width_at_zero{};
    double layer1_level = 0;   // the upper layer (layer 2 of the design state)
    double layer2_level = 0;   // the lower layer
    double ring_radius_1 = 0;  // outer ring of bars
    double ring_radius_2 = 0;  // inner ring of bars
    double concrete_strength = 0;
    double concrete_limit_strain = 0;  // negative
    double parabola_strain = 0;        // negative
    double parabola_exponent = 0;
    SteelLaw layer1_steel;
    SteelLaw layer2_steel;
    SteelLaw bar_steel;
    double min_ratio = 0;  // percent
    double inner_bar_fraction = 0;
    std::int32_t flags = 0;
    // Distance by which the top vertex of the polygon that replaces a circle lies above the
    // circle's top; 0 for every other form. Copies of the section carry it along.
    double circle_offset = 0;
};

// Fills `section` for `form` (a SectionType) from the dimensions in cm: h total height (circle
// or ring: outer radius), b web width, t1 top flange thickness (ring: inner radius, 0 for a
// full circle), b1 top flange width, t2 and b2 the bottom flange, d1 distance of the upper
// layer from the top edge (ring: of the inner bars from the inner surface), d2 distance of the
// lower layer from the bottom edge (ring: of the outer bars from the outer surface), and the
// reference level. Materials from the first concrete row and the first two steel rows.
std::int32_t init_strip_section(StripSection& section, std::int32_t form, double h, double b, double t1, double b1,
                                double t2, double b2, double d1, double d2, double reference_level,
                                const MaterialPart& materials);

// A new section from the design state, with the placeholder axis level -0.01 m.
std::unique_ptr<StripSection> build_parametric_section(const KorvenState& state);

// Replaces a circle of radius R (ring: with a hole of radius r, else 0) by the regular polygon
// of 128 vertices and equal area, cut into 64 strips between successive vertex levels. Sets
// the strips, `height`, `axis_level` and `circle_offset`. Returns 1.
std::int32_t circle_strip_model(StripSection& section, double R, double r);

// The law of a steel row: strengths ×1000 (MN/m² to kN/m²), strains ×0.001.
SteelLaw steel_law_of(const SteelRow& row);

}  // namespace calc::concrete::model
