#include "calc/run/model/model_build.h"
#include "calc/run/base/pass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "calc/run/base/kernel_state.h"
#include "calc/run/base/node_table.h"
#include "calc/run/base/phase_trace.h"
#include "calc/run/base/row_max_table.h"
#include "calc/run/base/run.h"
#include "calc/run/base/run_status.h"
#include "calc/run/base/vector_helpers.h"
#include "calc/run/base/work_array.h"
#include "calc/run/base/work_records.h"
#include "calc/run/conversion/conversion_messages.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/frame_picture.h"
#include "calc/run/model/haunched_segments.h"
#include "calc/run/model/load_rows.h"
#include "calc/run/model/renumbering.h"
#include "calc/sections/haunch.h"
#include "calc/sections/plastic_profile_values.h"
#include "calc/sections/profile_search.h"
#include "calc/sections/standard_shapes.h"

namespace calc::run {

namespace {

using analysis::real_word;
using analysis::set_real_word;
using analysis::word;
namespace inda_word = analysis::inda_word;
namespace indn_word = analysis::indn_word;
namespace dltw_word = analysis::dltw_word;
namespace ind3_word = analysis::ind3_word;
namespace ind4_word = analysis::ind4_word;
namespace ind5_word = analysis::ind5_word;
namespace indb_word = analysis::indb_word;
namespace indg_word = analysis::indg_word;
namespace end_nodes_word = analysis::end_nodes_word;
namespace end_word = analysis::end_word;
namespace pair_word = analysis::pair_word;
namespace min_max_word = analysis::min_max_word;
namespace material_code = analysis::material_code;

// A test's hook, for the run in progress.
ProfileValuesHook& profile_hook() {
    return run::run_in_progress().kept<ProfileValuesHook>(run::Run::Kept::profile_values_hook,
                                                          [] { return ProfileValuesHook{nullptr}; });
}

double& koor(analysis::Pass& pass, std::int32_t p, std::int32_t w) {
    return pass.wa.real(pass.ks.arrays.KOOR + 3 * p + w - 1);
}
double& fest(analysis::Pass& pass, std::int32_t p, std::int32_t w) {
    return pass.wa.real(pass.ks.arrays.FEST + 3 * p + w - 1);
}

// The message number and the value in fields of their own, so that a member number from 10001
// on cannot run into the message number.
[[noreturn]] void stop_with(std::int32_t number, std::int32_t value) {
    NumberRecord(number).integer(value, 10).write();
    fatal_stop(number);
}

// The steel factors of chapters $188 and $105: gamma and whether it applies.
std::pair<float, std::int32_t> steel_factor(std::string_view key) {
    if (!find_kernel_chapter(key, false)) return {1.0f, 0};
    KernelRecordReader in(kernel_input());
    float gamma = 0.0f;
    in.read_record(gamma);
    check_kernel_record(in, key);
    if (gamma == 0.0f) return {1.0f, 0};
    return {gamma, 1};
}

void read_supports(analysis::Pass& pass) {
    std::fill_n(&pass.wa.real(pass.ks.arrays.FEST), pass.ks.neq, 0.0);
    find_kernel_chapter("FEST", true);
    KernelRecordReader in(kernel_input());
    for (;;) {
        std::int32_t node = -1;
        double x = 0.0, rotation = 0.0, z = 0.0;
        in.read_record(node, x, rotation, z);
        if (in.status() == common::RecordStatus::end_of_file) break;
        check_kernel_record(in, "FEST");
        if (node < 0) break;
        const std::int32_t p = node_position(pass, node, pass.ks.nknot);
        if (p < 0) continue;
        fest(pass, p, 1) = x;
        fest(pass, p, 2) = rotation;
        fest(pass, p, 3) = z;
    }
}

struct MemberRecordOne {
    std::int32_t shape_class = 0;
    double field6 = 0.0;
    std::array<double, 22> q{};  // section values 1..21 at [1..21]
};

struct MemberRecordTwo {
    double a_start = 0, i_start = 0, modulus = 0, wt_start = 0, wb_start = 0;
    std::string sign_start, name_start;
    double a_end = 0, i_end = 0, wt_end = 0, wb_end = 0;
    std::string sign_end, name_end;
    double haunch_type = 0;
};

bool blank(const std::string& text) { return common::trim_right(text).empty(); }

// What a rolled profile found by name gives the member: limit moduli, h, b, s, t, the depth in
// the bending plane and the shear factor in IND4, the plastic block in IND5 words 1 to 4, and
// its plastic family in INDA word 15.
void apply_plastic_values(analysis::MemberRecord& r, const sections::ProfileRead& profile, char sign,
                          std::int32_t mode) {
    const char first_letter = profile.name.empty() ? ' ' : profile.name[0];
    const sections::PlasticValues values = sections::plastic_values(profile.record, sign, first_letter);
    word(r.INDA, inda_word::steel_section_kind) = sections::fill_member_plastic_values(
        values, sign, mode, std::span<double>(r.IND4), std::span<double, 4>(r.IND5.data(), 4));
}

void steel_member(analysis::MemberRecord& r, const MemberRecordOne& one, const MemberRecordTwo& two,
                  std::int32_t member_number) {
    const AnalysisBlocks& b = analysis_blocks();
    const auto& q = one.q;
    auto read_profile = [&](const std::string& sign, const std::string& name, std::int32_t mode) {
        const sections::ProfileRead profile = sections::read_profile_values(
            pass_profile_table(), sign.empty() ? ' ' : sign[0], name, mode, 0, member_number);
        apply_plastic_values(r, profile, sign.empty() ? ' ' : sign[0], mode);
        if (ProfileValuesHook hook = profile_hook()) hook(r, profile, mode);
        return profile.number;
    };
    // Rolled profiles, the end first; the shear factors of both ends averaged.
    if (!blank(two.sign_end)) word(r.INDA, inda_word::end_profile) = read_profile(two.sign_end, two.name_end, 2);
    const double s1 = word(r.IND4, ind4_word::shear_factor);
    if (!blank(two.sign_start)) {
        word(r.INDA, inda_word::start_profile) = read_profile(two.sign_start, two.name_start, 1);
        const double s2 = word(r.IND4, ind4_word::shear_factor);
        if (s2 != 0.0) word(r.IND4, ind4_word::shear_factor) = (s1 + s2) / 2.0;
    }
    // One end without values takes the other's.
    if (word(r.IND4, ind4_word::end_area_cm) == 0.0) {
        sections::copy_end_values(std::span<double>(r.IND4), sections::EndCopy::start_to_end);
    } else if (word(r.IND4, ind4_word::start_area_cm) == 0.0) {
        sections::copy_end_values(std::span<double>(r.IND4), sections::EndCopy::end_to_start);
    }
    // The section values at the working point.
    const double xi =
        word(r.IND4, ind4_word::start_inertia_cm) < word(r.IND4, ind4_word::end_inertia_cm) ? 0.666 : 0.333;
    sections::haunch_section_values(std::span<double>(r.IND4), xi,
                                    std::max(1, static_cast<std::int32_t>(word(r.IND4, ind4_word::haunch_type))));
    // The plastic block of a typed shape without a profile.
    if (blank(two.sign_end)) {
        const double W = word(r.IND4, ind4_word::start_w_top_cm);
        // The smaller value in 4-byte precision.
        auto fmin = [](double a, double c) {
            return static_cast<double>(std::min(static_cast<float>(a), static_cast<float>(c)));
        };
        switch (one.shape_class) {
            case 1: {
                const double w = fmin(1.25 * W, q[4]);
                word(r.IND5, ind5_word::plastic_first) = q[1] * 1.0e-4;
                word(r.IND5, ind5_word::plastic_second) = q[2] * 0.01;
                word(r.IND5, ind5_word::plastic_third) = q[3] * 0.01;
                word(r.IND5, ind5_word::plastic_fourth) = w * 1.0e-6;
                for (int k = ind4_word::start_plastic_first; k <= ind4_word::end_plastic_second; ++k)
                    word(r.IND4, k) = w;
                word(r.IND4, ind4_word::start_depth) = q[2] * 0.01;
                break;
            }
            case 2:
                word(r.IND5, ind5_word::plastic_first) = q[1] * 1.0e-4;
                word(r.IND5, ind5_word::plastic_second) = q[2] * 1.0e-4;
                word(r.IND5, ind5_word::plastic_third) = q[3] * 1.0e-4;
                word(r.IND5, ind5_word::plastic_fourth) = q[4] * 0.01;
                word(r.IND4, ind4_word::start_depth) = q[4] * 0.01;
                word(r.IND4, ind4_word::class2_modulus) = 1.25 * W * 1.0e-6;
                break;
            case 3:
            case 4: {
                const double w = one.shape_class == 3 ? fmin(1.25 * W, (q[2] / 4.0 + q[1]) * q[3])
                                                      : fmin(1.25 * W, q[1] * q[3] / 2.0);
                word(r.IND5, ind5_word::plastic_first) = q[1] * 1.0e-4;
                word(r.IND5, ind5_word::plastic_second) = q[2] * 1.0e-4;
                word(r.IND5, ind5_word::plastic_third) = q[3] * 0.01;
                word(r.IND5, ind5_word::plastic_fourth) = w * 1.0e-6;
                word(r.IND4, ind4_word::start_depth) = q[3] * 0.01;
                break;
            }
            case 5: {
                const double w = fmin(1.25 * W, q[2] * q[1] * q[1]);
                word(r.IND5, ind5_word::plastic_first) = q[1] * 0.01;
                word(r.IND5, ind5_word::plastic_second) = q[2] * 0.01;
                word(r.IND5, ind5_word::plastic_third) = 0.0;
                word(r.IND5, ind5_word::plastic_fourth) = w * 1.0e-6;
                word(r.IND4, ind4_word::start_depth) = q[1] * 0.01;
                word(r.IND4, ind4_word::shear_factor) = 1.9;
                break;
            }
            default: break;
        }
    }
    // The design yield strength.
    word(r.IND5, ind5_word::yield_strength) =
        steel_design_yield_strength(real_word(r.indn, indn_word::grade), b.gamma188);
}

// Returns true when a cover warning was written.
bool concrete_member(analysis::MemberRecord& r, const MemberRecordOne& one, std::int32_t m) {
    const auto& q = one.q;
    word(r.IND5, ind5_word::web_ratio) = 0.0;
    if (one.shape_class == 0) return false;
    std::array<double, 11> p{};
    for (std::size_t j = 0; j < 11; ++j) p[j] = q[j + 1];
    const double ac = sections::stbqu(-one.shape_class, p).area;
    auto rho = [&](double v) { return reinforcement_ratio(v, ac); };
    const std::int32_t cls = (one.shape_class >= 2 && one.shape_class <= 5) ? one.shape_class : 1;
    word(r.IND5, ind5_word::first_dimension) = q[1] * 0.01;
    word(r.IND5, ind5_word::second_dimension) = q[2] * 0.01;
    word(r.IND5, ind5_word::bottom_ratio) = rho(q[3]);
    word(r.IND5, ind5_word::top_ratio) = rho(q[6]);
    word(r.IND5, ind5_word::bottom_cover) = q[4] * 0.01;
    word(r.IND5, ind5_word::top_cover) = q[7] * 0.01;
    word(r.IND5, ind5_word::section_inertia) = word(r.IND4, ind4_word::inertia);
    double h = 0.0;
    switch (cls) {
        case 1:
            word(r.IND5, ind5_word::web_ratio) = rho(q[8]);
            word(r.IND5, ind5_word::compression_member) = q[9];
            h = q[2] * 0.01;
            break;
        case 2:
        case 3:
            word(r.IND5, ind5_word::upper_strip_width) = q[8] * 0.01;
            word(r.IND5, ind5_word::upper_strip_depth) = q[9] * 0.01;
            word(r.IND5, ind5_word::compression_member) = q[10];
            h = q[9] * 0.01;
            break;
        case 4:
            word(r.IND5, ind5_word::upper_strip_width) = q[8] * 0.01;
            word(r.IND5, ind5_word::upper_strip_depth) = q[9] * 0.01;
            word(r.IND5, ind5_word::middle_strip_width) = q[10] * 0.01;
            word(r.IND5, ind5_word::middle_strip_depth) = q[11] * 0.01;
            word(r.IND5, ind5_word::compression_member) = q[12];
            h = (q[2] + q[9] + q[11]) * 0.01;
            break;
        default:
            word(r.IND5, ind5_word::compression_member) = q[8];
            h = 2.0 * q[1] * 0.01;
            break;
    }
    word(r.IND4, ind4_word::start_depth) = h;
    // Covers larger than half the height: a warning per side, the run stops after the loop.
    bool warned = false;
    const double c1 = q[4] * 0.01, c2 = q[7] * 0.01;
    auto warn = [&](std::int32_t number, double cover) {
        NumberRecord(number, 7)
            .integer(analysis::rowmax_get_first(m - 1), 7)
            .real(cover, 6, 2)
            .real(h / 2.0, 6, 2)
            .write();
        run_status(number);
        warned = true;
    };
    if (h / 2.0 < c1) warn(kTopCoverWarning, c1);
    if (h / 2.0 < c2) warn(kBottomCoverWarning, c2);
    word(r.IND4, ind4_word::bar_diameter) = q[16];
    word(r.IND4, ind4_word::crack_coefficient) = q[17];
    word(r.IND4, ind4_word::limit_diameter_row) = q[18];
    word(r.IND4, ind4_word::shear_design_type) = q[19];
    word(r.IND4, ind4_word::shear_design_type) = real_word(r.indn, indn_word::first_further_value);
    set_real_word(r.indn, indn_word::foundation_width, 0.0f);
    word(r.IND4, ind4_word::shear_yield_strength) =
        q[20] != 0.0 ? q[20] : static_cast<double>(word(r.INDA, inda_word::reinforcement_yield));
    word(r.IND4, ind4_word::shear_safety_factor) = q[21];
    return warned;
}

void timber_member(analysis::MemberRecord& r, const MemberRecordOne& one) {
    const auto& q = one.q;
    word(r.IND5, ind5_word::web_ratio) = 0.0;
    if (one.shape_class == 0) return;
    const std::int32_t cls = (one.shape_class >= 2 && one.shape_class <= 5) ? one.shape_class : 1;
    word(r.IND5, ind5_word::first_dimension) = q[1] * 0.01;
    word(r.IND5, ind5_word::second_dimension) = q[2] * 0.01;
    word(r.IND5, ind5_word::section_inertia) = word(r.IND4, ind4_word::inertia);
    word(r.IND4, ind4_word::shear_factor) = 1.5;
    if (cls == 1) word(r.IND4, ind4_word::start_depth) = q[2] * 0.01;
    if (cls == 5) word(r.IND4, ind4_word::start_depth) = 2.0 * q[1] * 0.01;
}

// Height of the section from I and the two section moduli (cm units), in 4-byte precision.
double section_height(double inertia, double w_top, double w_bottom) {
    if (w_top == 0.0 || w_bottom == 0.0) return 0.25;
    const float i = static_cast<float>(inertia);
    return static_cast<double>(0.01f * i * (1.0f / static_cast<float>(w_bottom) + 1.0f / static_cast<float>(w_top)));
}

// The two SYST records of a member.
struct SystMember {
    std::array<std::int32_t, 4> head{};  // member number, joint code, start and end node
    MemberRecordOne one;
    MemberRecordTwo two;
};

SystMember read_syst_member(KernelRecordReader& in) {
    SystMember s;
    in.begin_record();
    for (std::int32_t& v : s.head) in.read(v);
    in.read(s.one.shape_class);
    in.read(s.one.field6);
    for (std::size_t k = 1; k <= 21; ++k) {
        // Section value 13 (the foundation modulus) is a 4-byte real of the record.
        if (k == 13) {
            float c = 0.0f;
            in.read(c);
            s.one.q[k] = c;
        } else {
            in.read(s.one.q[k]);
        }
    }
    in.end_record();
    check_kernel_record(in, "SYST");
    MemberRecordTwo& two = s.two;
    in.read_record(two.a_start, two.i_start, two.modulus, two.wt_start, two.wb_start, two.sign_start, two.name_start,
                   two.a_end, two.i_end, two.wt_end, two.wb_end, two.sign_end, two.name_end, two.haunch_type);
    check_kernel_record(in, "SYST");
    return s;
}

void clear_min_max(analysis::MemberRecord& r) {
    for (int p = 1; p <= min_max_word::pair_words / 2; ++p) {
        word(r.min_max, pair_word::first(p)) = -1.0e6;
        word(r.min_max, pair_word::second(p)) = 1.0e6;
    }
    for (int k : min_max_word::cleared) word(r.min_max, k) = 0.0;
}

// Numbers and codes of the first record; the foundation width read with the material moves
// from indn to INDB.
void fill_member_codes(analysis::MemberRecord& r, const SystMember& s) {
    word(r.INDA, inda_word::member_number) = s.head[0];
    word(r.INDA, inda_word::joint_code) = s.head[1];
    word(r.INDA, inda_word::start_node) = s.head[2];
    word(r.INDA, inda_word::end_node) = s.head[3];
    word(r.INDB, indb_word::foundation_modulus) = std::fabs(s.one.q[13]);
    word(r.INDB, indb_word::input_foundation_modulus) = s.one.q[13];
    word(r.INDB, indb_word::foundation_width) = real_word(r.indn, indn_word::foundation_width);
    set_real_word(r.indn, indn_word::foundation_width, 0.0f);
    word(r.IND4, ind4_word::safety_factor_input) = s.one.q[15];
    word(r.INDA, inda_word::section_shape) = s.one.shape_class;
    word(r.INDA, inda_word::steel_section_kind) = s.one.shape_class;
    const ConcreteStrengths strengths = material_constants(r);
    if (word(r.indn, indn_word::material) == material_code::concrete) {
        word(r.INDA, inda_word::concrete_strength) = strengths.design_strength;
        word(r.INDA, inda_word::reinforcement_yield) = strengths.reinforcement_yield;
    }
    word(r.IND5, ind5_word::mean_inertia) = 0.0;
}

// Positions of the member's end nodes in KOOR and FEST; an unknown node stops the run.
struct EndPositions {
    std::int32_t start = 0, end = 0;
};

EndPositions end_positions(analysis::Pass& pass, const analysis::MemberRecord& r, std::int32_t node_count) {
    const std::int32_t pa = node_position(pass, word(r.INDA, inda_word::start_node), node_count);
    const std::int32_t pe = node_position(pass, word(r.INDA, inda_word::end_node), node_count);
    if (pa < 0) stop_with(kStartNodeUnknown, word(r.INDA, inda_word::start_node));
    if (pe < 0) stop_with(kEndNodeUnknown, word(r.INDA, inda_word::end_node));
    return {pa, pe};
}

// Coordinates, support-axis angles (degrees in KOOR, radians in the record) and supports.
void fill_end_nodes(analysis::Pass& pass, analysis::MemberRecord& r, EndPositions ends) {
    const std::int32_t pa = ends.start, pe = ends.end;
    word(r.DLTW, dltw_word::start_x) = koor(pass, pa, 1);
    word(r.DLTW, dltw_word::start_z) = koor(pass, pa, 2);
    word(r.DLTW, dltw_word::end_x) = koor(pass, pe, 1);
    word(r.DLTW, dltw_word::end_z) = koor(pass, pe, 2);
    word(r.end_nodes, end_nodes_word::start_axis_angle) = std::numbers::pi * koor(pass, pa, 3) / 180.0;
    word(r.end_nodes, end_nodes_word::end_axis_angle) = std::numbers::pi * koor(pass, pe, 3) / 180.0;
    for (int d = 1; d <= 3; ++d) {
        word(r.end_nodes, end_nodes_word::start_support(d)) = fest(pass, pa, d);
        word(r.end_nodes, end_nodes_word::end_support(d)) = fest(pass, pe, d);
    }
}

// Projections, length and angle of the member; a member of length 0 stops the run.
void fill_geometry(analysis::MemberRecord& r, std::int32_t number) {
    const double dx = word(r.DLTW, dltw_word::end_x) - word(r.DLTW, dltw_word::start_x);
    const double dz = word(r.DLTW, dltw_word::end_z) - word(r.DLTW, dltw_word::start_z);
    if (dx == 0.0 && dz == 0.0) stop_with(kMemberLengthZero, number);
    const double alpha = member_angle(dx, dz);
    const double length = std::sqrt(dx * dx + dz * dz);
    word(r.DLTW, dltw_word::dx) = dx;
    word(r.DLTW, dltw_word::dz) = dz;
    word(r.DLTW, dltw_word::chord_dx) = dx;
    word(r.DLTW, dltw_word::chord_dz) = dz;
    word(r.IND3, ind3_word::length) = length;
    word(r.IND3, ind3_word::chord_length) = length;
    word(r.IND3, ind3_word::angle) = alpha;
    word(r.IND3, ind3_word::chord_rotation) = 0.0;
}

// The end forces and hinge values start at 0; the span hinge at its distance from the start
// (`hinge_distance`, m) relative to the length.
void fill_hinges(analysis::MemberRecord& r, double hinge_distance) {
    r.INDZ.fill(0.0);
    for (int k = 1; k <= indg_word::last_cleared; ++k) word(r.INDG, k) = 0.0;
    const std::int32_t joint = word(r.INDA, inda_word::joint_code);
    word(r.INDG, indg_word::chord_cos) = 1.0;
    word(r.INDG, indg_word::joint_code) = joint + 0.05;
    const bool internal_hinge = joint == 2 || joint == 3 || joint == 6;
    word(r.INDG, indg_word::span_hinge_lock) = internal_hinge ? 1.0 : 0.0;
    if (internal_hinge) word(r.INDG, indg_word::hinge_position) = hinge_distance / word(r.IND3, ind3_word::length);
    word(r.INDA, inda_word::design_flag) = word(r.indn, indn_word::design_option);
}

// The section values of the second record (kN/cm2, cm units) in the record's units; an end
// without values takes those of the start.
void fill_section_values(analysis::MemberRecord& r, const MemberRecordTwo& two) {
    word(r.IND4, ind4_word::modulus) = two.modulus * 1000.0;
    word(r.IND4, ind4_word::area) = two.a_start * 1.0e-4;
    word(r.IND4, ind4_word::inertia) = two.i_start * 1.0e-8;
    word(r.IND4, ind4_word::uncracked_inertia) = two.i_start * 1.0e-8;
    word(r.IND4, ind4_word::point_area) = word(r.IND4, ind4_word::area);
    word(r.IND4, ind4_word::start_area_cm) = two.a_start;
    word(r.IND4, ind4_word::start_inertia_cm) = two.i_start;
    word(r.IND4, ind4_word::start_w_top_cm) = two.wt_start;
    word(r.IND4, ind4_word::start_w_bottom_cm) = two.wb_start;
    word(r.IND4, ind4_word::end_area_cm) = two.a_end != 0.0 ? two.a_end : two.a_start;
    word(r.IND4, ind4_word::end_inertia_cm) = two.i_end != 0.0 ? two.i_end : two.i_start;
    word(r.IND4, ind4_word::end_w_top_cm) = two.wt_end != 0.0 ? two.wt_end : two.wt_start;
    word(r.IND4, ind4_word::end_w_bottom_cm) = two.wb_end != 0.0 ? two.wb_end : two.wb_start;
    word(r.IND4, ind4_word::shear_factor) = 1.5;
    word(r.IND4, ind4_word::haunch_type) = two.haunch_type + 0.1;
}

// Equation numbers of the end freedoms: three per node position.
void fill_equations(analysis::MemberRecord& r, EndPositions ends) {
    for (int d = 1; d <= 3; ++d) {
        word(r.LM, end_word::at_start(d)) = 3 * ends.start + d;
        word(r.LM, end_word::at_end(d)) = 3 * ends.end + d;
    }
}

// Section depths not given by the shape follow from I and the section moduli.
void fill_section_depths(analysis::MemberRecord& r) {
    auto& ind4 = r.IND4;
    if (word(ind4, ind4_word::start_depth) == 0.0)
        word(ind4, ind4_word::start_depth) =
            section_height(word(ind4, ind4_word::start_inertia_cm), word(ind4, ind4_word::start_w_top_cm),
                           word(ind4, ind4_word::start_w_bottom_cm));
    if (word(ind4, ind4_word::end_depth) == 0.0)
        word(ind4, ind4_word::end_depth) =
            section_height(word(ind4, ind4_word::end_inertia_cm), word(ind4, ind4_word::end_w_top_cm),
                           word(ind4, ind4_word::end_w_bottom_cm));
}

// Member m in the frame picture: its end nodes, their coordinates (z upwards) and its depths.
void draw_member(analysis::Pass& pass, FramePicture& picture, std::int32_t m, EndPositions ends,
                 const analysis::MemberRecord& r) {
    if (m <= kPictureCapacity) {
        picture.member_start[static_cast<std::size_t>(m - 1)] = ends.start + 1;
        picture.member_end[static_cast<std::size_t>(m - 1)] = ends.end + 1;
    }
    for (std::int32_t p : {ends.start, ends.end}) {
        if (p < kPictureCapacity) {
            picture.node_x[static_cast<std::size_t>(p)] = static_cast<float>(koor(pass, p, 1));
            picture.node_z[static_cast<std::size_t>(p)] = static_cast<float>(-koor(pass, p, 2));
        }
    }
    const float h1 = picture_height(word(r.IND4, ind4_word::start_depth));
    const float h2 = picture_height(word(r.IND4, ind4_word::end_depth));
    if (m <= kPictureCapacity) {
        picture.height_start[static_cast<std::size_t>(m - 1)] = h1;
        picture.height_end[static_cast<std::size_t>(m - 1)] = h2;
    }
    picture.HMAX = std::max({picture.HMAX, h1, h2});
}

// The member records from chapter SYST, in the order of its members; covers larger than half
// the section depth stop the run after the loop, once every one of them is reported.
// Each record is filled where it lies: a copy into the working slot and back would move the
// whole record, its design areas too, where only the words below are written. The slot is left
// holding the last member, as those copies left it.
void member_loop(analysis::Pass& pass) {
    FramePicture& picture = frame_picture();
    find_kernel_chapter("SYST", true);
    KernelRecordReader in(kernel_input());
    bool cover_warning = false;
    for (std::int32_t m = 1; m <= pass.ks.nstab; ++m) {
        const SystMember input = read_syst_member(in);
        analysis::MemberRecord& r = pass.member_record(m);
        clear_min_max(r);
        fill_member_codes(r, input);
        const std::int32_t number = std::abs(word(r.INDA, inda_word::member_number));
        const EndPositions ends = end_positions(pass, r, pass.ks.nkn);
        fill_end_nodes(pass, r, ends);
        fill_geometry(r, number);
        fill_hinges(r, input.one.field6);
        fill_section_values(r, input.two);
        switch (word(r.indn, indn_word::material)) {
            case material_code::steel: steel_member(r, input.one, input.two, number); break;
            case material_code::concrete: cover_warning = concrete_member(r, input.one, m) || cover_warning; break;
            case material_code::timber: timber_member(r, input.one); break;
            default: break;
        }
        fill_equations(r, ends);
        analysis::column_heights(pass.wa, pass.ks.arrays.MHT, 6, r.LM);
        fill_section_depths(r);
        draw_member(pass, picture, m, ends, r);
        check_member_stiffness(r, number, analysis::rowmax_get_first(m - 1));
        pass.ISTNR(m) = number;
    }
    if (pass.ks.nstab >= 1) fetch_member(pass, pass.ks.nstab);
    if (cover_warning) {
        NumberRecord(kCoverStop).write();
        run_status(kCoverStop);
    }
}

void read_drop_values(analysis::Pass& pass) {
    std::vector<std::int32_t> codes(2 * static_cast<std::size_t>(pass.ks.nstab), -1);
    std::vector<double> values(2 * static_cast<std::size_t>(pass.ks.nstab), 0.0);
    if (find_kernel_chapter("DROP", false)) {
        KernelRecordReader in(kernel_input());
        for (;;) {
            std::int32_t first = 0, last = 0, step = 0, i4 = 0, i5 = 0;
            double r1 = 0.0, r2 = 0.0;
            in.read_record(first, last, step, i4, i5, r1, r2);
            if (in.status() == common::RecordStatus::end_of_file) break;
            check_kernel_record(in, "DROP");
            if (first <= 0) break;
            if (step == 0) step = 1;
            for (std::int32_t n = first; step > 0 ? n <= last : n >= last; n += step) {
                const std::int32_t k = find_member(pass, n);
                values[static_cast<std::size_t>(k - 1)] = r1;
                values[static_cast<std::size_t>(pass.ks.nstab + k - 1)] = r2;
            }
        }
    }
    // In the members' own records, the slot left holding the last member as the copies left it.
    for (std::int32_t m = 1; m <= pass.ks.nstab; ++m) {
        analysis::MemberRecord& r = pass.member_record(m);
        word(r.INDA, inda_word::member_number) = codes[static_cast<std::size_t>(m - 1)];
        word(r.INDA, inda_word::drop_out) = codes[static_cast<std::size_t>(pass.ks.nstab + m - 1)];
        word(r.IND5, ind5_word::rigid_start) = values[static_cast<std::size_t>(m - 1)];
        word(r.IND5, ind5_word::rigid_end) = values[static_cast<std::size_t>(pass.ks.nstab + m - 1)];
    }
    if (pass.ks.nstab >= 1) fetch_member(pass, pass.ks.nstab);
}

}  // namespace

void set_profile_values_hook(ProfileValuesHook hook) { profile_hook() = hook; }

double member_angle(double dx, double dz) {
    if (dx == 0.0 && dz == 0.0) {
        NumberRecord(kMemberLengthZero).write();
        run_status(kMemberLengthZero);
        return 0.0;
    }
    if (dx == 0.0) return dz > 0.0 ? -std::numbers::pi / 2.0 : std::numbers::pi / 2.0;
    if (dz == 0.0) return dx < 0.0 ? std::numbers::pi : 0.0;
    return -std::atan2(dz, dx);
}

ConcreteStrengths material_constants(const analysis::MemberRecord& r) {
    const std::int32_t code = word(r.indn, indn_word::material);
    if (code < 0 || code > 3) stop_with(kMaterialCodeUnknown, word(r.indn, indn_word::member_number));
    ConcreteStrengths s;
    if (code != 2) return s;
    static constexpr std::array<std::int32_t, 5> design{105, 175, 230, 270, 300};
    static constexpr std::array<std::int32_t, 3> yield{22, 42, 50};
    const std::int32_t grade = static_cast<std::int32_t>(real_word(r.indn, indn_word::grade) + 0.1f);
    const std::int32_t steel = word(r.indn, indn_word::second_grade);
    if (grade >= 1 && grade <= 5) s.design_strength = design[static_cast<std::size_t>(grade - 1)];
    if (steel >= 1 && steel <= 3) s.reinforcement_yield = yield[static_cast<std::size_t>(steel - 1)];
    return s;
}

double steel_design_yield_strength(float grade_word, float gamma) {
    if (grade_word > 10.0f) return static_cast<double>(36000000.0f / gamma);
    if (grade_word > 4.5f) return 360000.0 / gamma;
    return 240000.0 / gamma;
}

double reinforcement_ratio(double q, double concrete_area) {
    if (q >= 0.0) return q * 0.01;
    return concrete_area != 0.0 ? -(q / concrete_area) * 1.0e-4 : 0.0;
}

void check_member_stiffness(const analysis::MemberRecord& r, std::int32_t member_number, std::int32_t beam_number) {
    const double e = word(r.IND4, ind4_word::modulus);
    const double ea = e * word(r.IND4, ind4_word::area);
    const double ei = e * word(r.IND4, ind4_word::inertia);
    // Named by the beam of the input and the member of the kernel input (a divided beam has
    // several), in the form of the conversion's refusals.
    const std::string which =
        "Stab " + std::to_string(beam_number) + " (Element " + std::to_string(member_number) + ")";
    if (!(ea != 0.0 && std::isfinite(ea)))
        stop_conversion(kMemberAreaZero,
                        which + " hat die Dehnsteifigkeit E·A = 0: Querschnittsfläche oder E-Modul fehlt.", beam_number,
                        member_number);
    if (!(ei != 0.0 && std::isfinite(ei)))
        stop_conversion(kMemberInertiaZero,
                        which + " hat die Biegesteifigkeit E·I = 0: Trägheitsmoment oder E-Modul fehlt.", beam_number,
                        member_number);
    // The values as chapter SYST gives them (kN/cm², cm², cm⁴); a 4-byte real below the
    // smallest normal one is a zero of the kernel input that has lost its sign.
    struct Value {
        const char* name;
        double value;
        bool given;
    };
    const Value values[] = {
        {"E-Modul", word(r.IND4, ind4_word::modulus) / 1000.0, true},
        {"Querschnittsfläche A", word(r.IND4, ind4_word::start_area_cm), true},
        {"Trägheitsmoment I", word(r.IND4, ind4_word::start_inertia_cm), true},
        {"Querschnittsfläche A am Stabende", word(r.IND4, ind4_word::end_area_cm), true},
        {"Trägheitsmoment I am Stabende", word(r.IND4, ind4_word::end_inertia_cm), true},
    };
    for (const Value& v : values) {
        const float value = static_cast<float>(v.value);
        if (std::isnormal(value) && value > 0.0f) continue;
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.7g", static_cast<double>(value));
        NumberRecord(kSectionValueInvalid, 5)
            .integer(beam_number, 10)
            .integer(member_number, 10)
            .text(" ")
            .text(shown)
            .write();
        write_text_record(which + ": " + v.name + " = " + shown + " ist nicht positiv und endlich.");
        fatal_stop(kSectionValueInvalid);
    }
}

void read_kernel_nodes(analysis::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    const analysis::PassArrays& a = pass.ks.arrays;
    std::fill_n(&pass.wa.real(a.KOOR), 3 * pass.ks.nkn, 0.0);
    b.largest_node_number = 0;
    find_kernel_chapter("KOOR", true);
    KernelRecordReader in(kernel_input());
    std::int32_t entered = 0;
    for (;;) {
        std::int32_t first = -1, last = 0, step = 0;
        double x = 0.0, z = 0.0, ddx = 0.0, ddz = 0.0;
        in.read_record(first, last, step, x, z, ddx, ddz);
        if (in.status() == common::RecordStatus::end_of_file) break;
        check_kernel_record(in, "KOOR");
        if (first < 0) break;
        for (std::int32_t n = first;;) {
            if (entered >= b.allg_node_count) {
                // KNNR holds the node count of ALLG; more nodes would overwrite the lists behind it.
                NumberRecord(kTooManyNodes, 4).integer(n, 6).integer(b.allg_node_count, 6).write();
                run_status(kTooManyNodes);
            }
            pass.wa.integer(a.KNNR + entered++) = n;
            const std::int32_t p = node_position(pass, n, pass.ks.nknot);
            if (p >= 0) {
                koor(pass, p, 1) = x;
                koor(pass, p, 2) = z;
            }
            b.largest_node_number = std::max(b.largest_node_number, n);
            x += ddx;
            z += ddz;
            if (step == 0) break;
            n += step;
            if (step > 0 ? n > last : n < last) break;
        }
    }
}

void renumber_model_nodes(analysis::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    WorkArray& wa = pass.wa;
    // The member pairs of positions.
    find_kernel_chapter("SYST", true);
    KernelRecordReader in(kernel_input());
    std::vector<std::int32_t> pairs;
    pairs.reserve(2 * static_cast<std::size_t>(pass.ks.nel));
    std::int32_t largest_position = -1, largest_node = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> ends(static_cast<std::size_t>(pass.ks.nstab) + 1);
    for (std::int32_t i = 1; i <= pass.ks.nstab; ++i) {
        std::int32_t n1 = 0, n2 = 0, na = 0, nb = 0;
        in.read_record(n1, n2, na, nb);
        check_kernel_record(in, "SYST");
        in.begin_record();
        in.end_record();
        check_kernel_record(in, "SYST");
        const std::int32_t pa = node_position(pass, na, pass.ks.nknot);
        const std::int32_t pb = node_position(pass, nb, pass.ks.nknot);
        if (pa < 0) stop_with(kStartNodeUnknown, na);
        if (pb < 0) stop_with(kEndNodeUnknown, nb);
        largest_position = std::max({largest_position, pa, pb});
        largest_node = std::max({largest_node, na, nb});
        pairs.push_back(pa);
        pairs.push_back(pb);
        ends[static_cast<std::size_t>(i)] = {pa, pb};
    }
    b.input_node_count = pass.ks.nknot;
    b.largest_member_node = largest_node;

    // Intermediate nodes and the segment pairs, in the order of the segment elements.
    if (b.haunched_members + b.bedded_members > 0) {
        for (std::int32_t p = pass.ks.nknot; p < pass.ks.nkn; ++p)
            pass.inkno(p) = largest_node + (p - pass.ks.nknot) + 1;
        std::vector<std::pair<std::int32_t, std::int32_t>> segmented;  // (first element, member)
        for (std::int32_t k = 1; k <= pass.ks.nstab; ++k) {
            if (pass.ISEG(k) > 0) segmented.emplace_back(pass.ISEG(k), k);
        }
        std::sort(segmented.begin(), segmented.end());
        std::int32_t counter = largest_position;
        for (const auto& [first, k] : segmented) {
            const std::int32_t n = pass.NSEG(k);
            std::int32_t from = ends[static_cast<std::size_t>(k)].first;
            for (std::int32_t s = 1; s <= n; ++s) {
                // Both ends are positions found above or counted on from the largest of them:
                // never negative.
                const std::int32_t to = s == n ? ends[static_cast<std::size_t>(k)].second : ++counter;
                pairs.push_back(from);
                pairs.push_back(to);
                from = to;
            }
        }
    }

    // The new order.
    const std::int32_t nodes = pass.ks.nkn;
    const std::int32_t elements = static_cast<std::int32_t>(pairs.size() / 2);
    analysis::NodeAdjacency adjacency;
    analysis::build_node_adjacency(nodes, pairs, elements, 2, adjacency);
    const analysis::NodeNumbering numbering =
        analysis::renumber_nodes(adjacency, nodes, static_cast<std::int32_t>(analysis::RenumberCriterion::profile), 0);
    if (phase_trace_enabled()) {
        std::vector<std::int32_t> incoming(static_cast<std::size_t>(nodes));
        for (std::int32_t p = 0; p < nodes; ++p) incoming[static_cast<std::size_t>(p)] = p;
        phase_count("nwk_incoming", analysis::skyline_size(pairs, incoming));
    }

    // Move the node numbers, coordinates and supports to their new positions.
    if (static_cast<std::int32_t>(numbering.old_by_new.size()) != nodes) return;
    std::vector<std::int32_t> numbers(static_cast<std::size_t>(nodes));
    std::vector<double> coords(3 * static_cast<std::size_t>(nodes)), supports(3 * static_cast<std::size_t>(nodes));
    for (std::int32_t p = 0; p < nodes; ++p) {
        numbers[static_cast<std::size_t>(p)] = pass.inkno(p);
        for (int w = 1; w <= 3; ++w) {
            coords[static_cast<std::size_t>(3 * p + w - 1)] = koor(pass, p, w);
            supports[static_cast<std::size_t>(3 * p + w - 1)] = fest(pass, p, w);
        }
    }
    for (std::int32_t i = 0; i < nodes; ++i) {
        const std::int32_t old = numbering.old_by_new[static_cast<std::size_t>(i)];
        pass.inkno(i) = numbers[static_cast<std::size_t>(old)];
        for (int w = 1; w <= 3; ++w) {
            koor(pass, i, w) = coords[static_cast<std::size_t>(3 * old + w - 1)];
            fest(pass, i, w) = supports[static_cast<std::size_t>(3 * old + w - 1)];
        }
    }
    (void)wa;
}

void stb05(analysis::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    const analysis::PassArrays& a = pass.ks.arrays;
    analysis::KernelState& ks = pass.ks;
    frame_picture() = FramePicture{};

    read_kernel_nodes(pass);
    read_supports(pass);
    renumber_model_nodes(pass);
    analysis::rebuild_node_table(pass);                    // the node list is final from here on
    std::fill_n(&pass.wa.integer(a.MHT), pass.ks.neq, 0);  // the column heights, raised member by member

    // The steel factors.
    std::tie(b.gamma188, b.has188) = steel_factor("$188");
    std::tie(b.factor105, b.has105) = steel_factor("$105");
    ks.din18800 = find_kernel_chapter("$188", false) ? 1 : 0;

    member_loop(pass);
    stvou(pass, 2);  // the segment elements of haunched and bedded members
    build_load_rows(pass);
    read_drop_values(pass);

    ks.nldst = b.absc_rows;
    ks.nldkn = b.knot_rows;
    ks.nldsv = b.stue_rows;
    // A load case of the input behind the last one with loads (XLFM) is computed too, without loads.
    ks.nlf = std::max(b.largest_load_case, b.xlfm);
    // Record numbers of move_element_record (its layout starts at row_data), not work-array indices.
    ks.arrays.member_loads = b.first_absc_row;
    ks.arrays.node_loads = b.first_knot_row;
    ks.arrays.support_displacements = b.first_stue_row;
}

}  // namespace calc::run
