#pragma once
// The plastic interaction of normal force, bending and shear for five kinds of steel section,
// and the limiting width-to-thickness ratio of one plate (DIN 18800 part 1).

#include <array>
#include <cstdint>
#include <span>

namespace calc::sections {

// Kinds of section of the interaction (the point record's shape class).
enum class InteractionKind : std::int32_t {
    double_symmetric_i = 1,  // A, depth between flange centres, web thickness, W_pl
    two_flanges = 2,         // A_1, A_2, web area, distance between flange centres
    box = 3,                 // A, web area, depth
    weak_axis_i = 4,         // flange area, web area, flange width
    round_tube = 5,          // diameter, wall thickness
};

// What eval_steel_section found.
enum InteractionCode : std::int32_t {
    interaction_invalid = -1,  // kind outside 1 .. 5, or values that give no resistance
    interaction_computed = 0,
    interaction_normal_force = 1,  // N/N_pl above 1
    interaction_shear = 2,         // V/V_pl above its limit
    interaction_flange_force = 3,  // N/N_pl' above 1 (two flanges and a web)
    interaction_moment = 4,        // M/M_pl' above 1 (round tube)
};

struct InteractionResult {
    std::int32_t code = interaction_computed;
    double reduced_moment = 0;     // M_red with the sign of M; M itself for a code other than 0
    std::int32_t exceeded = 0;     // 1 when the section is overloaded
    double ratio = -1;             // the utilisation
    std::array<double, 2> pair{};  // the exceeded quotient and its limit, for a code above 0
};

// eval_steel_section: N and V in kN, M in kNm; the six interaction values in m, m^2 and m^3,
// the fifth the design yield strength in kN/m^2, the sixth the elastic modulus in cm^3.
// Values that leave a resistance of zero (no area, no shear area, no plastic moment) give
// interaction_invalid, as an unknown kind does, so that every result stays finite.
InteractionResult eval_steel_section(double n_force, double moment, double shear, std::span<const double, 6> p,
                                     std::int32_t kind);

// Support codes of a plate for the width-to-thickness check.
enum PlateSupport : std::int32_t {
    plate_unchecked = -2,
    plate_tube = -1,
    plate_supported_at_second_end = 0,
    plate_supported_at_first_end = 1,
    plate_supported_at_both_ends = 2,
};

// Methods of the width-to-thickness check.
enum class PlateMethod : std::int32_t { elastic_elastic = 0, elastic_plastic = 1, plastic_plastic = 2 };

struct PlateUtilisation {
    double internal = 0;  // plates supported at both ends and tubes
    double outstand = 0;  // plates with one free end
};

// plate_width_limit: the utilisation (c/t)/(c/t)_lim of one plate with the normal stresses
// sigma_1 and sigma_2 (N/mm^2, compression negative) at its two ends; `m` is gamma_M for the
// elastic-elastic method and f_y for the others.
PlateUtilisation plate_width_limit(double c_over_t, std::int32_t support, double sigma_1, double sigma_2, double m,
                                   std::int32_t method);

}  // namespace calc::sections
