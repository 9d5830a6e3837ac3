/*
 * Turns the words of a member record into the inputs of the section designs: the strip section,
 * materials and compression option for the bending design, and the shear and crack-control
 * parameters. Material strengths are converted from the record's codes into the units each design
 * expects, and zero entries in several fields fall back to fixed defaults. The two member-level
 * functions at the end build these parameters and run the shear and crack designs with them.
 */
#include "calc/memberdesign/member_inputs.h"

#include <cmath>

namespace calc::memberdesign {

namespace {

using kernel::MemberRecord;
using kernel::word;
namespace inda_word = kernel::inda_word;
namespace ind4_word = kernel::ind4_word;
namespace ind5_word = kernel::ind5_word;

float ind4(const MemberRecord& r, std::int32_t k) { return static_cast<float>(word(r.IND4, k)); }
float ind5(const MemberRecord& r, std::int32_t k) { return static_cast<float>(word(r.IND5, k)); }

// Concrete class code of the member (βR in 0.1 MN/m²).
std::int32_t concrete_code(const MemberRecord& r) { return word(r.INDA, inda_word::concrete_strength); }
// Concrete class 1..5 (B 15 .. B 55) of the class code; any other code counts as B 25.
std::int32_t concrete_class(const MemberRecord& r) {
    // Only the four listed codes map elsewhere; any other code, zero included, yields class 2.
    switch (concrete_code(r)) {
        case 105: return 1;
        case 230: return 3;
        case 270: return 4;
        case 300: return 5;
        default: return 2;
    }
}

// Steel grade of the member (βS in kN/cm²).
std::int32_t steel_grade(const MemberRecord& r) { return word(r.INDA, inda_word::reinforcement_yield); }

// Strips of the section types 1..4 from the section dimensions; the strip count, or
// kUnknownSectionStrips for a type outside 1..5.
void fill_strips(const MemberRecord& r, RcSection& s) {
    const float w1 = ind5(r, ind5_word::first_dimension);
    const float w2 = ind5(r, ind5_word::second_dimension);
    switch (s.type) {
        case kRectangle:
            s.nstrips = 1;
            // The rectangle spans heights 0 to w2 at constant width w1.
            s.strips[0] = {0.0f, w2, w1, w1};
            return;
        case kTWebFirst:
        case kTWebSecond: {
            const float depth = ind5(r, ind5_word::upper_strip_depth);
            const float flange = ind5(r, ind5_word::upper_strip_width);
            s.nstrips = 2;
            // In the T section w2 is the thickness of the top strip and the upper-strip-depth word
            // the total height; the lower strip of width w1 fills the rest.
            s.strips[0] = {0.0f, depth - w2, w1, w1};
            s.strips[1] = {depth - w2, depth, flange, flange};
            return;
        }
        case kISection: {
            const float web_depth = ind5(r, ind5_word::middle_strip_depth);
            const float web = ind5(r, ind5_word::middle_strip_width);
            const float top_depth = ind5(r, ind5_word::upper_strip_depth);
            const float top = ind5(r, ind5_word::upper_strip_width);
            s.nstrips = 3;
            // Strips stack from the bottom: w2 thick at width w1, then the web, then the top
            // strip, so the height is w2 plus both depths.
            s.strips[0] = {0.0f, w2, w1, w1};
            s.strips[1] = {w2, w2 + web_depth, web, web};
            s.strips[2] = {w2 + web_depth, w2 + web_depth + top_depth, top, top};
            return;
        }
        case kCircle:
            // A circle carries no strips; a zero inner radius makes it solid.
            s.nstrips = 0;
            s.radius = w1;
            s.inner_radius = w2;
            return;
        default: s.nstrips = kUnknownSectionStrips; return;
    }
}

}  // namespace

MemberSection rc_section_strips(const MemberRecord& r) {
    MemberSection m;
    m.section.type = word(r.INDA, inda_word::section_shape);
    fill_strips(r, m.section);
    m.materials.Es = 210000.0f;
    // The code in 0.1 MN/m² times 100 gives βR in kN/m²; below, kN/cm² times 10000 gives βS in
    // kN/m².
    m.materials.beta_r = static_cast<float>(concrete_code(r)) * 100.0f;
    m.materials.beta_s = static_cast<float>(steel_grade(r)) * 10000.0f;
    m.section.a_o = ind5(r, ind5_word::top_cover);
    m.section.a_u = ind5(r, ind5_word::bottom_cover);
    // A solid circle has a single bar ring, so its top cover is taken from the bottom cover.
    if (m.section.type == kCircle && m.section.inner_radius <= 0.0f) {
        m.section.a_o = m.section.a_u;
    }
    const float option = ind5(r, ind5_word::compression_member);
    // Values below -0.5 disable the minimum rules; others truncate after adding 0.1, so a stored
    // 1.9999 still gives 2.
    m.option = option < -0.5f ? kNoMinimumRules : static_cast<std::int32_t>(option + 0.1f);
    m.gamma_in = ind4(r, ind4_word::safety_factor_input);
    return m;
}

ShearParameters shear_parameters(const MemberRecord& r) {
    ShearParameters p;
    p.type = static_cast<std::int32_t>(ind4(r, ind4_word::shear_design_type));
    // A zero or negative shear yield strength falls back to the member's steel grade, then to
    // 420000.
    p.beta_s_w = ind4(r, ind4_word::shear_yield_strength) * 1000.0f;
    if (p.beta_s_w <= 0.0f) {
        p.beta_s_w = static_cast<float>(steel_grade(r)) * 10000.0f;
    }
    if (p.beta_s_w <= 0.0f) {
        p.beta_s_w = 420000.0f;
    }
    p.gamma_w = ind4(r, ind4_word::shear_safety_factor);
    if (p.gamma_w <= 0.0f) {
        p.gamma_w = 1.75f;
    }
    p.concrete_class = concrete_class(r);
    return p;
}

CrackParameters crack_parameters(const MemberRecord& r) {
    CrackParameters p;
    p.area = ind4(r, ind4_word::area);
    p.ds = ind4(r, ind4_word::bar_diameter);
    p.k0 = ind4(r, ind4_word::crack_coefficient);
    if (p.k0 == 0.0f) {
        p.k0 = 0.4f;
    }
    float row = ind4(r, ind4_word::limit_diameter_row);
    // Negative rows are rounded before truncation: -2.0 becomes -2.5 + 0.1 = -2.4, truncated to
    // -2; values from -0.5 up to 0 end at 0 and so at row 1.
    if (row < -0.5f) {
        row -= 0.5f;
    }
    p.row = static_cast<std::int32_t>(row + 0.1f);
    if (p.row == 0) {
        p.row = 1;
    }
    // The default class 2 gives βWN 25.
    p.beta_wn = 5.0f + 10.0f * static_cast<float>(concrete_class(r));  // B 15 .. B 55
    // kN/cm² times 10 gives MN/m², the unit of σs.
    p.beta_s = static_cast<float>(steel_grade(r)) * 10.0f;
    if (p.beta_s <= 0.0f) {
        p.beta_s = 420.0f;
    }
    return p;
}

ShearResult member_shear_design(const SectionCoreState& core, const MemberRecord& record, const RcSection& section,
                                float M, float N, float Q) {
    // The shear warning is reported with the member number before the result is returned.
    const ShearResult r = shear_design(core, section, shear_parameters(record), M, N, Q);
    report_shear_warning(r.warning, word(record.INDA, inda_word::member_number));
    return r;
}

CrackResult member_crack_reinforcement(const SectionCoreState& core, const MemberRecord& record,
                                       const RcSection& section, float M, float N) {
    return crack_min_reinforcement(core, section, crack_parameters(record), M, N);
}

}  // namespace calc::memberdesign
