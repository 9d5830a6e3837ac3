// What a member's material gives its record in the model build: rolled profiles and the typed
// steel shapes with their plastic values and design yield strength, concrete sections with their
// reinforcement ratios and covers, timber sections; and the hook that sees every profile read.

#include "calc/kernel/entry.h"
#include "calc/run/model/model_build.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "calc/run/base/entry.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/model_build_parts.h"
#include "calc/sections/entry.h"

namespace calc::run::model {

using namespace calc::kernel;
using namespace calc::run::base;
using namespace calc::run::conversion;

namespace {

// A test's hook, for the run in progress.
ProfileValuesHook& profile_hook() {
    // The hook lives in the run in progress under its profile_values_hook slot and starts as null
    // on first use, so no hook is called until set_profile_values_hook stores one. The reference
    // lets that setter write through it.
    return run::base::run_in_progress().kept<ProfileValuesHook>(run::base::Run::Kept::profile_values_hook,
                                                                [] { return ProfileValuesHook{nullptr}; });
}

// An empty text, or one made only of blanks, counts as absent. For example, a sign of "  " reads
// no profile.
bool blank(const std::string& text) { return common::trim_right(text).empty(); }

// What a rolled profile found by name gives the member: limit moduli, h, b, s, t, the depth in
// the bending plane and the shear factor in IND4, the plastic block in IND5 words 1 to 4, and
// its plastic family in INDA word 15.
void apply_plastic_values(kernel::MemberRecord& r, const sections::ProfileRead& profile, char sign, std::int32_t mode) {
    // An empty profile name passes a blank as the first letter to plastic_values.
    const char first_letter = profile.name.empty() ? ' ' : profile.name[0];
    const sections::PlasticValues values = sections::plastic_values(profile.record, sign, first_letter);
    // The returned plastic family overwrites the shape class that fill_member_codes put into
    // steel_section_kind.
    word(r.INDA, inda_word::steel_section_kind) = sections::fill_member_plastic_values(
        values, sign, mode, std::span<double>(r.IND4), std::span<double, 4>(r.IND5.data(), 4));
}

}  // namespace

// The order of steps matters: profiles are read first, then one end's missing values are copied,
// then the working-point values are computed, and only then are typed-shape plastic values and the
// yield strength set.
void steel_member(kernel::MemberRecord& r, const MemberRecordOne& one, const MemberRecordTwo& two,
                  std::int32_t member_number) {
    const AnalysisBlocks& b = analysis_blocks();
    const auto& q = one.q;
    // A blank sign passes ' '. The hook sees the record after the plastic values are written, and
    // the profile number returned is stored in the INDA profile word.
    auto read_profile = [&](const std::string& sign, const std::string& name, std::int32_t mode) {
        const sections::ProfileRead profile = sections::read_profile_values(
            pass_profile_table(), sign.empty() ? ' ' : sign[0], name, mode, 0, member_number);
        apply_plastic_values(r, profile, sign.empty() ? ' ' : sign[0], mode);
        if (ProfileValuesHook hook = profile_hook()) hook(r, profile, mode);
        return profile.number;
    };
    // Rolled profiles, the end first; the shear factors of both ends averaged.
    if (!blank(two.sign_end)) word(r.INDA, inda_word::end_profile) = read_profile(two.sign_end, two.name_end, 2);
    // s1 is the end profile's shear factor, or the 1.5 set by fill_section_values when there is no
    // end profile. The start profile then overwrites the word, and the two are averaged only when
    // the start gives a nonzero factor. For example, 2.0 and 1.6 give 1.8.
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
    // xi is 0.666 when the start inertia is the smaller one and 0.333 otherwise. The haunch type
    // was stored as type + 0.1, so the cast truncates, for example 2.1 to 2. A type of 0 is raised
    // to 1.
    sections::haunch_section_values(std::span<double>(r.IND4), xi,
                                    std::max(1, static_cast<std::int32_t>(word(r.IND4, ind4_word::haunch_type))));
    // The plastic block of a typed shape without a profile.
    if (blank(two.sign_end)) {
        // W is the start top section modulus in cm³. Each typed shape caps its plastic modulus at
        // 1.25 W. The IND5 words are filled in m, m² or m³ through the scale factors.
        const double W = word(r.IND4, ind4_word::start_w_top_cm);
        // The smaller value in 4-byte precision.
        auto fmin = [](double a, double c) {
            // Both values are rounded to float before the comparison, so the result carries 4-byte
            // precision.
            return static_cast<double>(std::min(static_cast<float>(a), static_cast<float>(c)));
        };
        switch (one.shape_class) {
            case 1: {
                // For example, W = 100 and q[4] = 140 give w = min(125, 140) = 125. That is stored
                // as 1.25e-4 in IND5, and as 125 in each IND4 plastic word from
                // start_plastic_first to end_plastic_second.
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
                // Class 2 stores 1.25 W, converted to m³, with no comparison against a q value.
                word(r.IND4, ind4_word::class2_modulus) = 1.25 * W * 1.0e-6;
                break;
            case 3:
            case 4: {
                // Class 3 uses (q[2]/4 + q[1])·q[3] and class 4 uses q[1]·q[3]/2. For example,
                // class 4 with q[1] = 10, q[3] = 20 and W = 100 gives min(125, 100) = 100.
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
                // Class 5 uses q[2]·q[1]². Its shear factor of 1.9 replaces any value from the
                // profiles.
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
bool concrete_member(kernel::MemberRecord& r, const MemberRecordOne& one, std::int32_t m) {
    const auto& q = one.q;
    // The web ratio is cleared first, so shape class 0 returns with it at zero and no warning.
    word(r.IND5, ind5_word::web_ratio) = 0.0;
    if (one.shape_class == 0) return false;
    std::array<double, 11> p{};
    // p receives q[1..11] shifted to start at index 0. stbqu gets the negated, unclamped shape
    // class, and its area is the base for reinforcement given as an area.
    for (std::size_t j = 0; j < 11; ++j) p[j] = q[j + 1];
    const double ac = sections::stbqu(-one.shape_class, p).area;
    // For example, q = 1.2 (percent) gives 0.012, and q = −10 cm² with ac = 0.1 m² gives 0.01.
    auto rho = [&](double v) { return reinforcement_ratio(v, ac); };
    // Classes outside 2..5 use the class 1 layout of the q values.
    const std::int32_t cls = (one.shape_class >= 2 && one.shape_class <= 5) ? one.shape_class : 1;
    word(r.IND5, ind5_word::first_dimension) = q[1] * 0.01;
    word(r.IND5, ind5_word::second_dimension) = q[2] * 0.01;
    word(r.IND5, ind5_word::bottom_ratio) = rho(q[3]);
    word(r.IND5, ind5_word::top_ratio) = rho(q[6]);
    word(r.IND5, ind5_word::bottom_cover) = q[4] * 0.01;
    word(r.IND5, ind5_word::top_cover) = q[7] * 0.01;
    word(r.IND5, ind5_word::section_inertia) = word(r.IND4, ind4_word::inertia);
    double h = 0.0;
    // Each class reads the compression-member value from its own q index and derives the height h
    // in m. For example, class 4 with q[2] = 20, q[9] = 30 and q[11] = 10 gives h = 0.6. The
    // default case, class 5, uses twice q[1].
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
    // For example, h = 0.3 and c1 = 0.2 warn, because 0.15 < 0.2. Each side warns on its own, so
    // one member can write two records.
    const double c1 = q[4] * 0.01, c2 = q[7] * 0.01;
    auto warn = [&](std::int32_t number, double cover) {
        // The record holds the message number, the beam number of member m, the cover and half the
        // height, in fields of 7, 7, 6.2 and 6.2.
        NumberRecord(number, 7)
            .integer(run::base::rowmax_get_first(m - 1), 7)
            .real(cover, 6, 2)
            .real(h / 2.0, 6, 2)
            .write();
        // Only the status is set here; member_loop stops the run after all members have been
        // reported.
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
    // When q[20] is 0, the shear yield strength falls back to the reinforcement yield that
    // fill_member_codes took from material_constants.
    word(r.IND4, ind4_word::shear_yield_strength) =
        q[20] != 0.0 ? q[20] : static_cast<double>(word(r.INDA, inda_word::reinforcement_yield));
    word(r.IND4, ind4_word::shear_safety_factor) = q[21];
    return warned;
}

void timber_member(kernel::MemberRecord& r, const MemberRecordOne& one) {
    const auto& q = one.q;
    word(r.IND5, ind5_word::web_ratio) = 0.0;
    if (one.shape_class == 0) return;
    const std::int32_t cls = (one.shape_class >= 2 && one.shape_class <= 5) ? one.shape_class : 1;
    word(r.IND5, ind5_word::first_dimension) = q[1] * 0.01;
    word(r.IND5, ind5_word::second_dimension) = q[2] * 0.01;
    word(r.IND5, ind5_word::section_inertia) = word(r.IND4, ind4_word::inertia);
    // This replaces the 1.5 set by fill_section_values with the same value.
    word(r.IND4, ind4_word::shear_factor) = 1.5;
    if (cls == 1) word(r.IND4, ind4_word::start_depth) = q[2] * 0.01;
    if (cls == 5) word(r.IND4, ind4_word::start_depth) = 2.0 * q[1] * 0.01;
}

// Passing nullptr switches off the hook for the rest of the run in progress.
void set_profile_values_hook(ProfileValuesHook hook) { profile_hook() = hook; }

}  // namespace calc::run::model
