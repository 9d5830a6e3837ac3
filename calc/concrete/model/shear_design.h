#pragma once
// Shear design of one force row of a parametric section to DIN 1045 (7.88): the nominal shear
// stress of the web and the flange connections, the shear range, the design shear stress after
// the chosen coverage and the stirrups per metre; the principal-stress check of a section whose
// neutral axis lies outside it.
//
// Lengths in cm, forces in kN, moments in kNm, stresses in MN/m², stirrups in cm²/m.

#include <array>
#include <cstdint>

#include "calc/concrete/model/korven_state.h"

namespace calc::concrete::model {

enum ShearShape : std::int32_t {
    kShearRectangle = 0,
    kShearTBeam = 1,  // one flange, flange 1 at the top
    kShearIBeam = 2,
    kShearCircle = 3,
};

// Places of the three per-part arrays.
enum ShearPart : int { kWeb = 0, kFlange1 = 1, kFlange2 = 2 };

// Result bits of the shear design.
enum ShearBit : std::int32_t {
    kShearBitFailed = 0x1,
    kShearBitCompressed = 0x2,
    kShearBitTension = 0x4,
    kShearBitLimit = 0x8,
    kShearBitFlangeRange3 = 0x80,
};

struct ShearDesignRecord {
    std::int32_t shape = 0;
    double web_width = 0;
    double flange1_width = 0;
    double flange2_width = 0;
    double height = 0;
    double flange1_thickness = 0;  // circle or ring: the outer radius
    double flange2_thickness = 0;  // circle or ring: the inner radius (0: full circle)
    double neutral_axis_ratio = 0;
    double lever_arm_ratio = 0;
    double effective_depth = 0;
    double area = 0;               // cm²
    double moment_of_inertia = 0;  // cm⁴
    double centroid_depth = 0;
    double edge_top = 0;
    double edge_bottom = 0;
    double edge_side1 = 0;
    double edge_side2 = 0;
    double normal_force = 0;  // tension positive
    double moment = 0;        // positive compresses the top
    double load_factor = 0;
    double shear_force = 0;
    double reduced_shear_force = 0;
    const MaterialPart* material = nullptr;
    std::int32_t member_kind = 0;  // 0 beam, 1 slab, 2 slab with staggered tension bars
    std::int32_t steel_grade = 0;
    std::int32_t coverage = 0;        // 0 full, 1 reduced, 2 reduced in range 1 only
    std::int32_t principal_mode = 0;  // negative: principal-stress check only
    std::int32_t use_effective_depth = 0;
    std::array<double, 3> stirrups{};
    std::array<double, 3> tau0{};
    std::array<double, 3> tau{};
    double strut_stress = 0;
    double limit = 0;
    std::array<double, 2> flange_share{};  // negative: none given
    std::array<std::int32_t, 3> range{};
};

// Columns of the shear-stress limits, one row per concrete grade B15 to B55.
enum ShearLimitColumn : int {
    kTau012 = 0,
    kTau02 = 1,
    kTau03 = 2,
    kTau011Slab = 3,
    kTau02Slab = 4,
    kTau011Staggered = 5,
};
using ShearLimitRow = std::array<double, 6>;
extern const std::array<ShearLimitRow, 5> ShearStressLimits;

// Validates the record, mirrors an inverted T-beam and designs; returns the result bits.
std::int32_t section_shear_design(std::int32_t code, ShearDesignRecord& record);
std::int32_t shear_design_din1045(ShearDesignRecord& record);
// 0, or kShearBitLimit when the principal compressive stress exceeds βR/2.1.
std::int32_t principal_stress_check(ShearDesignRecord& record);

// The extremes of the principal stresses at eleven depths over the height.
struct PrincipalStresses {
    double largest_tension = 0;
    double largest_sum = 0;  // |σ1| + |σ2|
    double largest_shear = 0;
    double smallest = 0;
};
PrincipalStresses principal_stress_profile(std::int32_t shape, double h, double b0, double t1, double b1, double t2,
                                           double A, double I, double zs, double N, double M, double Q);

// Static moment about mid-height of the part of a rectangle of width b above depth c.
double rectangle_static_moment(double b, double half_height, double c);

}  // namespace calc::concrete::model
