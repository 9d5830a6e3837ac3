#pragma once
// Section values of the standard shapes in closed form.
//
// quer1 gives the nine section values of a concrete or timber shape (and of the solid steel
// plate and round bar) in the unit of its dimensions, in 4-byte reals. stbqu gives the values
// that the analysis needs of a member's shape from its kernel-input parameters in cm, as
// 8-byte reals in metre units.

#include <array>
#include <cstdint>
#include <span>

#include "calc/sections/section_types.h"

namespace calc::sections {

// Moment of inertia of a rectangle b x h about the axis parallel to b: b h^3 / 12.
float rect_moment_of_inertia(float b, float h);

// Torsion constant of a solid rectangle with the sides b and h.
float torsio(float b, float h);

// Shape codes of quer1; any other code is taken as a rectangle.
enum class StandardShape : std::int32_t { rectangle = 1, t_beam = 2, double_t = 3, circle = 4 };

// The nine section values of a standard shape from its dimensions g (in the stored order of
// the concrete and timber sections: rectangle h, b; T-beam b, d0, b0, hw; double-T d_o, b_o,
// d_m, b_m, d_u, b_u; circle D, D_i). g must hold at least six values.
SectionValues quer1(std::int32_t type, std::span<const float> g);

// Values of a member shape for the analysis.
struct MemberShapeValues {
    double area = 0;       // m^2
    double inertia = 0;    // m^4
    double w_top = 0;      // m^3, fibre at the top
    double w_bottom = 0;   // m^3, fibre at the bottom
    double w_plastic = 0;  // m^3, 0 where not given
};

// stbqu: signed shape code (1, 2, 3 steel I; -4 I with direct web height; 4 weak-axis I;
// +-5 circle or ring; -2, -3 T-beam; others rectangle) and parameters p(1..11) in cm.
MemberShapeValues stbqu(std::int32_t type, const std::array<double, 11>& p);

}  // namespace calc::sections
