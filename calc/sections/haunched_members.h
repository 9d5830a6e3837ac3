#pragma once
// The section values of haunched members and their segments: the values at a point of the
// member, the share of a member load on a segment and the joint code of a segment. The model
// build (calc/run/model/haunched_segments.h) makes the segment elements from them.

#include <array>
#include <cstdint>
#include <optional>

#include "calc/sections/haunch.h"

namespace calc::sections {

// Shape values of one end of a haunched member (cm, and the reinforcement values for concrete).
using ShapeValues = std::array<double, 11>;

// Whatever the analysis needs to know besides the member record.
struct HaunchContext {
    // The kept moment of inertia replaces I of non-steel members (calculation mode 22 with
    // cracked-state steps counted).
    bool use_kept_inertia = false;
};

// What the section values of a segment take from its member's record.
struct SegmentMember {
    bool concrete = false;         // reinforced concrete (its reinforcement values are interpolated)
    std::int32_t haunch_type = 1;  // interpolation rule of the end values, at least 1
    double kept_inertia = 0.0;     // m4
    HaunchEnds ends;               // the member's own end values (cm units)
};

// The section values of a segment at one point, as the model build writes them into its record.
struct SegmentSection {
    // An entry without shape values: only A, I and the section moduli at the point, from the
    // member's own end values (`point`); nothing else changes.
    bool from_end_values = false;
    // A, I, W top and W bottom at the point (m units): without shape values, and for steel.
    HaunchValues point;
    // Section depths at the member's start and end (m), where the shape gives them.
    std::optional<double> start_depth, end_depth;
    // Reinforced concrete: ratios and covers (m), and the web ratio of a rectangle.
    struct Reinforcement {
        double bottom_ratio = 0, top_ratio = 0, bottom_cover = 0, top_cover = 0;
    };
    std::optional<Reinforcement> reinforcement;
    std::optional<double> web_ratio;
    // Every shape: area (m2), the moment of inertia of the stiffness and the uncracked one of
    // the section (m4), the two dimensions and the four further strip dimensions (m).
    double area = 0, inertia = 0, uncracked_inertia = 0;
    double first_dimension = 0, second_dimension = 0;
    std::array<double, 4> strips{};
    // Steel: the values in cm units (both ends alike), the limit section modulus (m3), the
    // plastic block (its first plastic_words words) and the shear factor.
    bool steel = false;
    double area_cm = 0, inertia_cm = 0, w_top_cm = 0, w_bottom_cm = 0;
    double w_limit = 0;
    std::array<double, 4> plastic{};
    std::int32_t plastic_words = 0;
    std::optional<double> shear_factor;
};

// Section values at the relative position xsi (clamped to 0..1) from the start and end shape
// values; izw the signed shape class (positive steel, negative other materials, 0 none).
SegmentSection stvou2(const SegmentMember& member, const ShapeValues& S, const ShapeValues& E, std::int32_t izw,
                      double xsi, const HaunchContext& context);

// The part of a member load (type lb, values a) that falls on segment iz (1..n) of length l0;
// the type becomes -1 when the load does not reach it.
struct SegmentLoad {
    std::int32_t type = 0;
    std::array<double, 4> values{};
};
// For a member of n segments (pure: the model build's stvou3 finds n).
SegmentLoad split_segment_load(std::int32_t n, double l0, std::int32_t iz, std::int32_t lb,
                               const std::array<double, 4>& a);

// Joint code of segment i of n (length l each) of a member with joint code j and its internal
// hinge at the distance a from the member start; `hinge_position` receives the hinge's
// position relative to the segment for a segment with the internal hinge, else 0.
std::int32_t segment_joint_code(std::int32_t j, std::int32_t i, std::int32_t n, double l, double a,
                                double& hinge_position);

// The two haunch values at xi between the start and the end row of a haunch entry (values 3
// and 6 of each row, stored negated: a stored value below 0 is a value of its own, one above 0
// a percentage of the section's area at xi, in cm2). `shape` is the signed shape code of the
// section routines (negative for materials other than steel). xi is clamped to 0 .. 1.
struct HaunchPointValues {
    double xi = 0.0;
    double q1 = 0.0;
    double q2 = 0.0;
};
HaunchPointValues haunch_values_at_point(const std::array<double, 11>& start_row, const std::array<double, 11>& end_row,
                                         std::int32_t shape, double xi);

}  // namespace calc::sections
