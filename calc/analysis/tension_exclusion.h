#pragma once
// Tension exclusion of the elastic foundation: a bedded member whose option is set keeps its
// foundation springs only where it presses into the ground. After every solution the iteration
// measures the pressed part of each element from its deflection and reduces, switches off or
// restores the element's effective modulus.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "calc/kernel/entry.h"

namespace calc::analysis {

// Exclusion states of an element (INDB word 4).
inline constexpr double kFoundationActive = 0.0;
inline constexpr double kFoundationOff = 1.1;
inline constexpr double kFoundationPartly = -1.1;

// The deflection of an element at its tenth points, w_0 .. w_10 (positive into the ground).
using TenthDeflections = std::array<double, 11>;

// Three times the integral of w^2 over the element (s1) and over its pressed part (s2), both
// divided by the strip length; edge: the relative position of the first sign change (1.0 when
// there is none).
struct ContactMeasure {
    double s1 = 0.0;
    double s2 = 0.0;
    double edge = 1.0;
};
ContactMeasure contact_measure(const TenthDeflections& w);

// How an element lies on its foundation: not examined or in the state it keeps, switched off,
// partly active (the per-member work code of the range report).
enum class ContactCode : std::int32_t { kept = 0, off = 1, partly = 2 };

struct ContactDecision {
    ContactCode code = ContactCode::kept;
    bool write = false;    // the element's state and modulus are rewritten
    double state = 0.0;    // its new exclusion state
    double modulus = 0.0;  // its new effective modulus k'
    double edge = 1.0;     // partly active: where the deflection changes sign
    bool changed = false;  // the modulus moved by more than 5 % of the input modulus
};

// The decision for one element from its measure, its state, its input modulus k0 and its
// effective modulus k. An element without any deflection (s1 = 0) keeps its state: an unloaded
// footing would otherwise lose the support it stands on.
ContactDecision decide_contact(const ContactMeasure& m, double state, double k0, double k);

// The switched-off range of a member from the codes and edges of its elements 1 .. NELS: from
// the first to the last element that is off or partly active (inside those elements when they
// are partly active); none when no element is.
struct ExclusionRange {
    double from = 0.0, to = 0.0;
};
std::optional<ExclusionRange> exclusion_range(std::span<const ContactCode> codes, std::span<const double> edges);

// The listing line of a member's range: " Zugfedernausschaltung am Stab" I4 " von xsi =" F6.3
// " bis xsi =" F6.3.
std::string exclusion_line(std::int32_t member_number, const ExclusionRange& range);

// stzufe: one pass over the bedded members (divided members in ascending order of their
// numbers), and a second one that reports the ranges when the first changed nothing but found
// lift-off; the report lines are written only when jfg is 0 at the call. Returns the number of
// elements whose modulus changed by more than 5 %; raises jfg by 1. An element end node that is
// not a kernel node stops the run with 3671.
void stzufe(kernel::Pass& pass, std::int32_t& changed);

}  // namespace calc::analysis
