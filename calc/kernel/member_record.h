// The member record of the frame kernel: one fixed-length block of 8-byte words per element
// in the work array, record 0 being the working slot that fetch/store copy to and from.
//
// This header is the one place that fixes the record's layout. Every area has a size written
// down here; code that reads or writes a member record goes through these areas and never
// through offsets of its own. Areas are named as the kernel's listing dumps title them (upper
// and lower case as they stand); areas without a dump title get a descriptive name.
//
// Word numbering: word k of an area is its k-th element counted from 1 (word(area, k) below),
// as every routine of the kernel counts them. Integer areas hold 4-byte words (an integer, or
// a 4-byte real in the same word where an area says so); real areas hold 8-byte reals.
//
// The record's byte count must fit in a 16-bit unsigned length (the byte mover of the run frame
// takes a 2-byte count), so the record is at most 4095 words; islaen is checked below.
//
// np = 16 is the number of stations of one point block: stations 1 to 11 are the tenth points
// of the element between its rigid ends, 12 to 15 special points, 16 the point of the largest
// field moment. The design areas hold several np-sized slices one after the other; their sizes
// below cover the highest word that any routine addresses.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace calc::kernel {

// Stations per point block.
inline constexpr std::int32_t np = 16;

// Capacity of LREC: the load records (of every load case, imperfection set and the foundation
// pressure) that one element can refer to. The load reader refuses more (message 3662).
inline constexpr std::int32_t lrec_capacity = 256;

struct MemberRecord {
    // ---- integer areas (4-byte words) ----

    // Member identification and codes: 1 member number (-1 after the drop-out step), 2 joint code
    // (0..6: 1 hinge at the end, 2 hinge in the span, 4 hinge at the start), 3 and 4 end node
    // numbers (external), 6 and 15 section shape class (6: concrete section type 1..5, 0 none;
    // 15: steel section kind 1..5), 8 number of load records in LREC, 11 drop-out code (-1),
    // 12 and 13 concrete design strength and reinforcement yield strength (concrete) or profile
    // numbers of the end and the start section (steel), 14 design flag.
    std::array<std::int32_t, 30> INDA;

    // Member material values as read (one SMAT record) plus kernel words: 1 member number,
    // 2 material code (0 other, 1 steel, 2 reinforced concrete, 3 timber), 3 grade + 0.1 or the
    // modulus (4-byte real), 4 second grade index, 5 design option / cracked-state flag,
    // 6..8 options + 0.1 (4-byte reals; 7 shear, 8 crack control, on above 0.9), 9 buckling
    // option, 10 admissible share of the Euler load in percent (4-byte real), 11 tension-free
    // foundation option, 12..16 further values (4-byte reals; 13 foundation width, moved to
    // INDB word 6 by the model build), 13 and 14 later reused by the buckling check: Euler load
    // and compression force of a switched-off member (4-byte reals), 17..20 spare.
    std::array<std::int32_t, 20> indn;

    // Equation numbers of u, phi, w at the start node, then at the end node (all >= 1).
    std::array<std::int32_t, 6> LM;

    // Positions of the element's load records in the member-load list, INDA word 8 of them.
    std::array<std::int32_t, lrec_capacity> LREC;

    // ---- real areas (8-byte reals) ----

    // End-node data: 1 and 2 the support-axis angles of the start and the end node (radians),
    // 3..5 the three FEST values of the start node, 6..8 those of the end node.
    std::array<double, 8> end_nodes;

    // Geometry: 1 dx, 2 dz (projections, end minus start), 3 and 4 x and z of the start,
    // 5 and 6 x and z of the end, 7 and 8 the projections of the deformed chord.
    std::array<double, 8> DLTW;

    // Length and derived geometry: 3 length L, 4 current chord length, 6 member angle,
    // 7 chord rotation.
    std::array<double, 10> IND3;

    // Section values: 1 area A (m2), 2 modulus E (kN/m2), 3 moment of inertia used by the
    // stiffness (m4), 4 uncracked moment of inertia / section modulus top, 5 section modulus
    // bottom / area, 6..10 start values in cm units, 11..15 end values, 18..21 plastic moduli,
    // 22..27 concrete values, 28 kept moment of inertia, 29 and 30 section depth at start and
    // end (m), 31 crack-control option, 32 haunch type + 0.1, 33 steel modulus value,
    // 34 shear factor.
    std::array<double, 34> IND4;

    // Material-specific section data: 1..6 dimensions, reinforcement ratios and covers (concrete)
    // or plastic values and yield strength (steel), 31..36 further values, 37 and 38 rigid end
    // lengths, 40 web reinforcement ratio, 41 last change in percent, 42 compression-member
    // option, 43 mean new moment of inertia (cracked state).
    std::array<double, 43> IND5;

    // End forces in member axes (N, M, V at the start, then at the end; tension gives
    // word 1 = -N and word 4 = +N).
    std::array<double, 6> INDZ;

    // The same end forces in global axes.
    std::array<double, 6> INZG;

    // End displacements u, phi, w at the start, then at the end.
    std::array<double, 6> INVG;

    // Load terms: 1..6 fixed-end forces (global axes), 7 and 8 end values of the second-order
    // member terms, 9 chord offset factor, 10 a further load term.
    std::array<double, 10> INDF;

    // Normal force of the geometric stiffness (word 1) and foundation values: 2 effective
    // modulus |k|, 3 input modulus (signed), 4 and 5 tension-exclusion state, 6 width.
    std::array<double, 6> INDB;

    // Further member values: 1..9 hinge triples (start, span, end), 10 relative position of the
    // span hinge, 11 relative position of the field extreme, 12 span-hinge lock, 13 plastic-hinge
    // code, 14 and 15 sine and cosine terms of the chord rotation, 16 joint code + 0.05,
    // 17..19 spare.
    std::array<double, 19> INDG;

    // Minimum/maximum area of the model build: 12 (minimum, maximum) pairs in words 1..24
    // (-1.0E6, +1.0E6; words 7..10 and 21..24 cleared), 25..30 work words.
    std::array<double, 30> min_max;

    // Point blocks, one word per station (np words): displacement w, rotation, bending moment,
    // shear force, normal force.
    std::array<double, np> PKTW;
    std::array<double, np> PKTP;
    std::array<double, np> PKTM;
    std::array<double, np> PKTQ;
    std::array<double, np> PKTN;

    // Foundation pressure: words 1..np of the current step, np + 1 .. 2 np their maxima over the
    // combinations.
    std::array<double, 2 * np> FUND;

    // Design areas of the member design steps.
    // evxx: 1..2 np reinforcement pairs (bottom, top) per point; slices m = 1..5 at 2 m np + 1
    // hold the extreme-value pairs; 12 np + 1.. the strain pairs, 14 np + 1.. the reinforcement
    // taken over in the first cracked-state iteration.
    std::array<double, 16 * np> evxx;
    // evri: crack-control values, 4 per point.
    std::array<double, 4 * np> evri;
    // evqs: shear values, 5 per point.
    std::array<double, 5 * np> evqs;
    // iag: design maxima: 1..2 np pairs, 2 np + 1.. start reinforcement, 4 np + j shear maxima,
    // 5 np + 1.. further maxima, 7 np + j maxima of tau0.
    std::array<double, 8 * np> iag;
    // asxx: extreme-value pairs (maximum, minimum) up to 24 np, with the slots mue2 (6 np),
    // mue1 (8 np), lext1 (20 np), lext2 (22 np) and the displacement envelope (words 289..312).
    std::array<double, 32 * np> asxx;
};

static_assert(std::is_trivially_copyable_v<MemberRecord>);
static_assert(std::is_standard_layout_v<MemberRecord>);
static_assert(sizeof(MemberRecord) % 8 == 0, "integer areas must fill whole 8-byte words");

// Length of one member record in 8-byte words.
inline constexpr std::int32_t islaen = static_cast<std::int32_t>(sizeof(MemberRecord) / 8);
static_assert(islaen <= 4095, "a member record's byte count must fit in 16 bits");

// Offsets of the areas from the start of a record (for code that addresses a record inside the
// work array): integer areas in 4-byte words, real areas in 8-byte words, both 0-based.
#define CALC_MEMBER_AREA_OFFSET(area, unit) \
    static_cast<std::int32_t>(offsetof(::calc::kernel::MemberRecord, area) / (unit))
inline constexpr std::int32_t offset_INDA = CALC_MEMBER_AREA_OFFSET(INDA, 4);
inline constexpr std::int32_t offset_indn = CALC_MEMBER_AREA_OFFSET(indn, 4);
inline constexpr std::int32_t offset_LM = CALC_MEMBER_AREA_OFFSET(LM, 4);
inline constexpr std::int32_t offset_LREC = CALC_MEMBER_AREA_OFFSET(LREC, 4);
inline constexpr std::int32_t offset_end_nodes = CALC_MEMBER_AREA_OFFSET(end_nodes, 8);
inline constexpr std::int32_t offset_DLTW = CALC_MEMBER_AREA_OFFSET(DLTW, 8);
inline constexpr std::int32_t offset_IND3 = CALC_MEMBER_AREA_OFFSET(IND3, 8);
inline constexpr std::int32_t offset_IND4 = CALC_MEMBER_AREA_OFFSET(IND4, 8);
inline constexpr std::int32_t offset_IND5 = CALC_MEMBER_AREA_OFFSET(IND5, 8);
inline constexpr std::int32_t offset_INDZ = CALC_MEMBER_AREA_OFFSET(INDZ, 8);
inline constexpr std::int32_t offset_INZG = CALC_MEMBER_AREA_OFFSET(INZG, 8);
inline constexpr std::int32_t offset_INVG = CALC_MEMBER_AREA_OFFSET(INVG, 8);
inline constexpr std::int32_t offset_INDF = CALC_MEMBER_AREA_OFFSET(INDF, 8);
inline constexpr std::int32_t offset_INDB = CALC_MEMBER_AREA_OFFSET(INDB, 8);
inline constexpr std::int32_t offset_INDG = CALC_MEMBER_AREA_OFFSET(INDG, 8);
inline constexpr std::int32_t offset_min_max = CALC_MEMBER_AREA_OFFSET(min_max, 8);
inline constexpr std::int32_t offset_PKTW = CALC_MEMBER_AREA_OFFSET(PKTW, 8);
inline constexpr std::int32_t offset_PKTP = CALC_MEMBER_AREA_OFFSET(PKTP, 8);
inline constexpr std::int32_t offset_PKTM = CALC_MEMBER_AREA_OFFSET(PKTM, 8);
inline constexpr std::int32_t offset_PKTQ = CALC_MEMBER_AREA_OFFSET(PKTQ, 8);
inline constexpr std::int32_t offset_PKTN = CALC_MEMBER_AREA_OFFSET(PKTN, 8);
inline constexpr std::int32_t offset_FUND = CALC_MEMBER_AREA_OFFSET(FUND, 8);
inline constexpr std::int32_t offset_evxx = CALC_MEMBER_AREA_OFFSET(evxx, 8);
inline constexpr std::int32_t offset_evri = CALC_MEMBER_AREA_OFFSET(evri, 8);
inline constexpr std::int32_t offset_evqs = CALC_MEMBER_AREA_OFFSET(evqs, 8);
inline constexpr std::int32_t offset_iag = CALC_MEMBER_AREA_OFFSET(iag, 8);
inline constexpr std::int32_t offset_asxx = CALC_MEMBER_AREA_OFFSET(asxx, 8);
#undef CALC_MEMBER_AREA_OFFSET

// The integer areas come first and fill whole 8-byte words, so the real areas are aligned.
static_assert(offset_end_nodes * 2 == offset_LREC + lrec_capacity);
static_assert(offset_asxx + 32 * np == islaen);

// Word k (counted from 1) of an area.
template <typename T, std::size_t N>
constexpr T& word(std::array<T, N>& area, std::int32_t k) {
    return area[static_cast<std::size_t>(k - 1)];
}
template <typename T, std::size_t N>
constexpr const T& word(const std::array<T, N>& area, std::int32_t k) {
    return area[static_cast<std::size_t>(k - 1)];
}

// ---- Named words of the areas (counted from 1, as word() takes them) ----
// Every word of the record that code reads or writes by position has its name here. A word
// with two uses by material or by step has a name for each use.

namespace inda_word {
inline constexpr std::int32_t member_number = 1;  // -1 after the drop-out step
inline constexpr std::int32_t joint_code = 2;     // 0..6: 1 hinge at the end, 2 in the span, 4 at the start
inline constexpr std::int32_t start_node = 3;     // external node numbers
inline constexpr std::int32_t end_node = 4;
inline constexpr std::int32_t section_shape = 6;  // concrete section type 1..5 (5 circle), 0 none
inline constexpr std::int32_t load_record_count = 8;
inline constexpr std::int32_t drop_out = 11;  // -1 after the drop-out step
// Concrete: the design strength (class code 105 .. 300, in 0.1 MN/m2) and the reinforcement
// yield strength (22, 42, 50 kN/cm2).
inline constexpr std::int32_t concrete_strength = 12;
inline constexpr std::int32_t reinforcement_yield = 13;
// Steel: the profile numbers of the sections at the start and at the end (0 without a profile).
inline constexpr std::int32_t start_profile = 12;
inline constexpr std::int32_t end_profile = 13;
inline constexpr std::int32_t design_flag = 14;         // copy of indn design_option
inline constexpr std::int32_t steel_section_kind = 15;  // 1..5
}  // namespace inda_word

namespace indn_word {
inline constexpr std::int32_t member_number = 1;
inline constexpr std::int32_t material = 2;  // 0 other, 1 steel, 2 reinforced concrete, 3 timber
inline constexpr std::int32_t grade = 3;     // 4-byte real: grade + 0.1, or the modulus (other)
inline constexpr std::int32_t second_grade = 4;
inline constexpr std::int32_t design_option = 5;  // also the cracked-state flag
inline constexpr std::int32_t first_option = 6;   // 6..8: 4-byte reals raised by 0.1
inline constexpr std::int32_t shear_option = 7;   // on above 0.9
inline constexpr std::int32_t crack_option = 8;   // on above 0.9
inline constexpr std::int32_t last_option = 8;
inline constexpr std::int32_t buckling_option = 9;
inline constexpr std::int32_t admissible_share = 10;  // 4-byte real, percent of the Euler load
inline constexpr std::int32_t tension_free_foundation = 11;
inline constexpr std::int32_t first_further_value = 12;  // 12..16: 4-byte reals
inline constexpr std::int32_t last_further_value = 16;
inline constexpr std::int32_t foundation_width = 13;  // as read; the model build moves it to INDB
// The buckling check's 4-byte reals of a switched-off member, in the words left free above.
inline constexpr std::int32_t euler_load = 13;
inline constexpr std::int32_t switched_off_compression = 14;
}  // namespace indn_word

// The material codes of indn word material.
namespace material_code {
inline constexpr std::int32_t other = 0;
inline constexpr std::int32_t steel = 1;
inline constexpr std::int32_t concrete = 2;
inline constexpr std::int32_t timber = 3;
}  // namespace material_code

// The six words of the end areas LM, INVG, INDZ, INZG and words 1..6 of INDF: the freedoms
// u, phi, w (the forces N, M, V) at the start node, then the same at the end node.
namespace end_word {
inline constexpr std::int32_t count = 6;
inline constexpr std::int32_t per_end = 3;
inline constexpr std::int32_t start_u = 1;
inline constexpr std::int32_t start_phi = 2;
inline constexpr std::int32_t start_w = 3;
inline constexpr std::int32_t end_u = 4;
inline constexpr std::int32_t end_phi = 5;
inline constexpr std::int32_t end_w = 6;
// The same words as forces (INDZ: start_normal holds -N, end_normal +N; tension positive).
inline constexpr std::int32_t start_normal = 1;
inline constexpr std::int32_t start_moment = 2;
inline constexpr std::int32_t start_shear = 3;
inline constexpr std::int32_t end_normal = 4;
inline constexpr std::int32_t end_moment = 5;
inline constexpr std::int32_t end_shear = 6;
// Word d (1..3) of the start end and of the end end.
constexpr std::int32_t at_start(std::int32_t d) { return d; }
constexpr std::int32_t at_end(std::int32_t d) { return per_end + d; }
}  // namespace end_word

namespace end_nodes_word {
inline constexpr std::int32_t start_axis_angle = 1;  // radians
inline constexpr std::int32_t end_axis_angle = 2;
// The three FEST values (u, phi, w) of the start node in words 3..5, of the end node in 6..8.
constexpr std::int32_t start_support(std::int32_t d) { return 2 + d; }
constexpr std::int32_t end_support(std::int32_t d) { return 5 + d; }
}  // namespace end_nodes_word

namespace dltw_word {
inline constexpr std::int32_t dx = 1;  // end minus start
inline constexpr std::int32_t dz = 2;
inline constexpr std::int32_t start_x = 3;
inline constexpr std::int32_t start_z = 4;
inline constexpr std::int32_t end_x = 5;
inline constexpr std::int32_t end_z = 6;
inline constexpr std::int32_t chord_dx = 7;  // the deformed chord
inline constexpr std::int32_t chord_dz = 8;
}  // namespace dltw_word

namespace ind3_word {
inline constexpr std::int32_t length = 3;
inline constexpr std::int32_t chord_length = 4;
inline constexpr std::int32_t angle = 6;
inline constexpr std::int32_t chord_rotation = 7;
}  // namespace ind3_word

namespace ind4_word {
inline constexpr std::int32_t area = 1;     // m2
inline constexpr std::int32_t modulus = 2;  // kN/m2
inline constexpr std::int32_t inertia = 3;  // m4, the one the stiffness uses
// Words 4 and 5: the section moduli top and bottom at the working point (steel, m3); for the
// other materials the uncracked moment of inertia (the reference of the cracked state) and the
// area.
inline constexpr std::int32_t point_w_top = 4;
inline constexpr std::int32_t point_w_bottom = 5;
inline constexpr std::int32_t uncracked_inertia = 4;
inline constexpr std::int32_t point_area = 5;
// The values at the start in cm units (A cm2, I cm4, W cm3), the same at the end five words on.
inline constexpr std::int32_t start_area_cm = 6;
inline constexpr std::int32_t start_inertia_cm = 8;
inline constexpr std::int32_t start_w_top_cm = 9;  // also the elastic section modulus of steel
inline constexpr std::int32_t start_w_bottom_cm = 10;
inline constexpr std::int32_t end_area_cm = 11;
inline constexpr std::int32_t end_inertia_cm = 13;
inline constexpr std::int32_t end_w_top_cm = 14;
inline constexpr std::int32_t end_w_bottom_cm = 15;
inline constexpr std::int32_t end_block_offset = 5;  // end value = start value + 5 words
// Steel: the plastic section moduli, two at the start, two at the end.
inline constexpr std::int32_t start_plastic_first = 18;
inline constexpr std::int32_t start_plastic_second = 19;
inline constexpr std::int32_t end_plastic_first = 20;
inline constexpr std::int32_t end_plastic_second = 21;
// Concrete: the crack-control and shear options.
inline constexpr std::int32_t bar_diameter = 22;       // mm
inline constexpr std::int32_t crack_coefficient = 23;  // k0
inline constexpr std::int32_t limit_diameter_row = 24;
inline constexpr std::int32_t shear_design_type = 25;
inline constexpr std::int32_t shear_yield_strength = 26;
inline constexpr std::int32_t shear_safety_factor = 27;
// Rolled steel profiles: depth, width, web and flange thickness (m) in the same words.
inline constexpr std::int32_t profile_depth = 22;
inline constexpr std::int32_t profile_width = 23;
inline constexpr std::int32_t profile_web = 24;
inline constexpr std::int32_t profile_flange = 25;
inline constexpr std::int32_t kept_inertia = 28;
inline constexpr std::int32_t start_depth = 29;  // m
inline constexpr std::int32_t end_depth = 30;
inline constexpr std::int32_t safety_factor_input = 31;
inline constexpr std::int32_t haunch_type = 32;     // + 0.1
inline constexpr std::int32_t class2_modulus = 33;  // steel shape class 2: 1.25 W top at the start (m3)
inline constexpr std::int32_t shear_factor = 34;
}  // namespace ind4_word

namespace ind5_word {
// Concrete: the two section dimensions (m), the reinforcement ratios and the covers (m).
inline constexpr std::int32_t first_dimension = 1;
inline constexpr std::int32_t second_dimension = 2;
inline constexpr std::int32_t bottom_ratio = 3;
inline constexpr std::int32_t top_ratio = 4;
inline constexpr std::int32_t bottom_cover = 5;
inline constexpr std::int32_t top_cover = 6;
// Steel: the plastic block in words 1..4 and the design yield strength.
inline constexpr std::int32_t plastic_first = 1;
inline constexpr std::int32_t plastic_second = 2;
inline constexpr std::int32_t plastic_third = 3;
inline constexpr std::int32_t plastic_fourth = 4;
inline constexpr std::int32_t yield_strength = 5;
inline constexpr std::int32_t mean_inertia = 31;  // of a divided member's parts
inline constexpr std::int32_t section_inertia = 32;
// The further strip dimensions of T and I sections (m): the width of the upper strip, the
// overall depth of a T section or the depth of the upper strip of an I section, and the width
// and depth of the middle strip of an I section.
inline constexpr std::int32_t upper_strip_width = 33;
inline constexpr std::int32_t upper_strip_depth = 34;
inline constexpr std::int32_t middle_strip_width = 35;
inline constexpr std::int32_t middle_strip_depth = 36;
inline constexpr std::int32_t rigid_start = 37;  // rigid end lengths (m)
inline constexpr std::int32_t rigid_end = 38;
inline constexpr std::int32_t web_ratio = 40;
inline constexpr std::int32_t last_change = 41;  // percent
inline constexpr std::int32_t compression_member = 42;
inline constexpr std::int32_t mean_new_inertia = 43;
}  // namespace ind5_word

namespace indf_word {
inline constexpr std::int32_t fixed_end_forces = 1;  // words 1..6, global axes
inline constexpr std::int32_t hinge_rotation_start = 7;
inline constexpr std::int32_t hinge_rotation_end = 8;
inline constexpr std::int32_t inclination_term = 9;  // the chord offset factor
inline constexpr std::int32_t bow_slope_term = 10;
}  // namespace indf_word

namespace indb_word {
inline constexpr std::int32_t normal_force = 1;              // of the geometric stiffness
inline constexpr std::int32_t foundation_modulus = 2;        // effective, |k|
inline constexpr std::int32_t input_foundation_modulus = 3;  // signed
// Tension exclusion: 0.0 fully active, 1.1 switched off, -1.1 partly active; and for a partly
// active element the relative position (0 to 1) where its deflection changes sign.
inline constexpr std::int32_t exclusion_state = 4;
inline constexpr std::int32_t contact_edge = 5;
inline constexpr std::int32_t foundation_width = 6;
}  // namespace indb_word

// Three hinge triples (start, span, end), then single values.
namespace indg_word {
inline constexpr std::int32_t triple = 3;
inline constexpr std::int32_t end_rotation_start = 1;  // relative to the chord
inline constexpr std::int32_t hinge_moment_start = 2;
inline constexpr std::int32_t hinge_rotation_start = 3;
inline constexpr std::int32_t rotation_left_of_hinge = 4;
inline constexpr std::int32_t hinge_moment_span = 5;
inline constexpr std::int32_t rotation_right_of_hinge = 6;
inline constexpr std::int32_t hinge_rotation_end = 7;
inline constexpr std::int32_t hinge_moment_end = 8;
inline constexpr std::int32_t end_rotation_end = 9;
inline constexpr std::int32_t hinge_position = 10;    // relative
inline constexpr std::int32_t extreme_position = 11;  // relative
inline constexpr std::int32_t span_hinge_lock = 12;
inline constexpr std::int32_t plastic_hinge_code = 13;
inline constexpr std::int32_t chord_sin = 14;
inline constexpr std::int32_t chord_cos = 15;
inline constexpr std::int32_t joint_code = 16;    // + 0.05
inline constexpr std::int32_t last_cleared = 15;  // words 1..15 start at 0 for every step
}  // namespace indg_word

namespace min_max_word {
inline constexpr std::int32_t pair_words = 24;  // 12 (minimum, maximum) pairs
inline constexpr std::array<std::int32_t, 8> cleared{7, 8, 9, 10, 21, 22, 23, 24};
}  // namespace min_max_word

// The stations of a point block (PKTW .. PKTN, and the first np words of FUND).
namespace point_word {
inline constexpr std::int32_t start = 1;  // tenth points 1..11 between the rigid ends
inline constexpr std::int32_t end = 11;
inline constexpr std::int32_t tenth_points = 11;
inline constexpr std::int32_t first_special = 12;  // 12..15
inline constexpr std::int32_t start_copy = 12;     // PKTN: the start value again
inline constexpr std::int32_t end_copy = 13;       // PKTN: the end value again
inline constexpr std::int32_t hinge_left = 13;     // PKTW .. PKTQ: just left of an in-span hinge
inline constexpr std::int32_t hinge_right = 14;    // and just right of it
inline constexpr std::int32_t fourth_tenth = 5;    // the tenth points either side of the middle
inline constexpr std::int32_t sixth_tenth = 7;
inline constexpr std::int32_t last_special = 15;
inline constexpr std::int32_t field_extreme = 16;
}  // namespace point_word

namespace fund_word {
inline constexpr std::int32_t maxima = np;  // station t of the maxima is word np + t
}  // namespace fund_word

// A pair of words per point p (1-based): the reinforcement pairs (bottom, top) and the
// extreme-value pairs (maximum, minimum).
namespace pair_word {
constexpr std::int32_t first(std::int32_t p) { return 2 * p - 1; }
constexpr std::int32_t second(std::int32_t p) { return 2 * p; }
constexpr std::int32_t bottom(std::int32_t p) { return first(p); }
constexpr std::int32_t top(std::int32_t p) { return second(p); }
constexpr std::int32_t maximum(std::int32_t p) { return first(p); }
constexpr std::int32_t minimum(std::int32_t p) { return second(p); }
inline constexpr std::int32_t design_points = 12;  // the 12 pairs of the design steps
inline constexpr std::int32_t design_words = 2 * design_points;
inline constexpr std::int32_t tenth_words = 2 * point_word::tenth_points;
}  // namespace pair_word

// Slices of the design areas: word (slice + pair word) of the area.
namespace evxx_word {
inline constexpr std::int32_t reinforcement = 0;                        // the pairs of the current step
constexpr std::int32_t extremes(std::int32_t m) { return 2 * m * np; }  // m = 1..5
inline constexpr std::int32_t last_extremes = 5;
inline constexpr std::int32_t strains = 12 * np;
inline constexpr std::int32_t taken_over = 14 * np;
}  // namespace evxx_word

namespace iag_word {
inline constexpr std::int32_t maxima = 0;  // reinforcement maxima pairs
inline constexpr std::int32_t start_reinforcement = 2 * np;
inline constexpr std::int32_t shear_maxima = 4 * np;
inline constexpr std::int32_t further_maxima = 5 * np;
inline constexpr std::int32_t tau0_maxima = 7 * np;
inline constexpr std::int32_t further_maxima_end = 6 * np;
}  // namespace iag_word

namespace asxx_word {
inline constexpr std::int32_t extreme_pairs = 12 * np;  // words 1 .. 24 np: (maximum, minimum) pairs
inline constexpr std::int32_t mue2 = 6 * np;
inline constexpr std::int32_t mue2_mue1_end = 10 * np;          // last word of the two reinforcement slots
inline constexpr std::int32_t normal_force_extremes = 12 * np;  // (maximum, minimum) per point
inline constexpr std::int32_t moment_extremes = 14 * np;
inline constexpr std::int32_t shear_extremes = 16 * np;
inline constexpr std::int32_t mue1 = 8 * np;
inline constexpr std::int32_t displacement_envelope = 18 * np;  // (maximum, minimum) per station
inline constexpr std::int32_t lext1 = 20 * np;
inline constexpr std::int32_t lext2 = 22 * np;
inline constexpr std::int32_t lext_end = 24 * np;
}  // namespace asxx_word

// The second slice of the crack-control and shear values (np words on), and the shear value of
// design point j that its maxima keep.
namespace evri_word {
inline constexpr std::int32_t second = np;
// The crack values of design point p: the tension-zone area, the steel stress and the bottom and
// top reinforcement of the crack control.
inline constexpr std::int32_t per_point = 4;
inline constexpr std::int32_t tension_zone = 1, steel_stress = 2, bottom_reinforcement = 3, top_reinforcement = 4;
constexpr std::int32_t at(std::int32_t p, std::int32_t v) { return per_point * (p - 1) + v; }
}  // namespace evri_word
namespace evqs_word {
inline constexpr std::int32_t second = np;
// The shear values of design point p: the relative compression depth and lever arm, the
// nominal and the design shear stress, the shear reinforcement (cm2/m).
inline constexpr std::int32_t per_point = 5;
inline constexpr std::int32_t xi = 1, zeta = 2, tau0 = 3, tau = 4, shear_reinforcement = 5;
constexpr std::int32_t at(std::int32_t p, std::int32_t v) { return per_point * (p - 1) + v; }
constexpr std::int32_t kept_shear(std::int32_t j) { return at(j, shear_reinforcement); }
}  // namespace evqs_word

static_assert(evxx_word::taken_over + 2 * np <= 16 * np);
static_assert(iag_word::tau0_maxima + np <= 8 * np);
static_assert(asxx_word::lext2 + 2 * np <= 32 * np);

// Words of the integer areas that hold a 4-byte real (the options of indn raised by 0.1,
// the Euler load of the buckling check, ...).
template <std::size_t N>
constexpr float real_word(const std::array<std::int32_t, N>& area, std::int32_t k) {
    return std::bit_cast<float>(word(area, k));
}
template <std::size_t N>
constexpr void set_real_word(std::array<std::int32_t, N>& area, std::int32_t k, float value) {
    word(area, k) = std::bit_cast<std::int32_t>(value);
}

// Copies between a record of the work array (islaen 8-byte words) and a typed record.
inline void load_member_record(std::span<const double> words, MemberRecord& record) {
    std::memcpy(&record, words.data(), sizeof(MemberRecord));
}
inline void save_member_record(const MemberRecord& record, std::span<double> words) {
    std::memcpy(words.data(), &record, sizeof(MemberRecord));
}

}  // namespace calc::kernel
