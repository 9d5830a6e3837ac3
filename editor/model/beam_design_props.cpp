/*
 * Keeps a steel beam's design flags within what its section allows, and fills a beam's design
 * parameters with their defaults. reset_steel_design_options first turns a plastic check into the
 * elastic one with all elastic checks when the section rules plastic out. It then lets
 * limit_elastic_checks strip the checks and rules the section cannot carry, and shows a message
 * naming the beam when anything changed and one is asked for. Beams of any other material than
 * steel are left untouched and give 0.
 */
#include "editor/model/beam_design_props.h"
#include "editor/model/editor.h"

#include "common/entry.h"
#include "editor/model/text_format.h"
#include "platform/vemowin/entry.h"

namespace editor::model {

namespace {

constexpr std::array<std::int32_t, 10> kConcreteDefaults = {0, 1, 2, 1, 0, 0, 1, 0, 1, 1};
constexpr std::array<double, 6> kConcreteRealDefaults = {10.0, 10.0, 1.0, 0.25, 0.25, 100.0};

// The two typed thin-walled shapes without a plastic check and without the I-section rule.
bool open_thin_walled_shape(const Beam& b) {
    // Shapes 9 and 10 of the typed thin-walled kind; plastic_check_impossible and
    // limit_elastic_checks both depend on this same pair.
    constexpr int kFirstShape = 9, kSecondShape = 10;
    return b.section_kind == typed_thin_walled && (b.steel_shape == kFirstShape || b.steel_shape == kSecondShape);
}

// Steel sections on which the plastic check cannot be made.
bool plastic_check_impossible(const Beam& b) {
    switch (b.section_kind) {
        case general_values:
        case imported: return true;
        case rolled_profile: {
            const int family = b.profile_found;
            // A rolled profile with family 0 always rules plastic out (the data check reports it
            // as an unknown profile); a T only about bending axis 0, a U only about any other
            // axis, L and Z always.
            return family == 0 || (family == 'T' && b.bending_axis == 0) || (family == 'U' && b.bending_axis != 0) ||
                   family == 'L' || family == 'Z';
        }
        case typed_thin_walled: return open_thin_walled_shape(b);
        default: return false;
    }
}

// The elastic checks a section allows; false when it allows all that are asked for.
bool limit_elastic_checks(Beam& b) {
    auto& f = b.design_flags;
    // Copy of all words before the switch, so the result tells whether any bit changed, whichever
    // case touched them.
    const auto before = f;
    switch (b.section_kind) {
        case general_values:
            // General values keep only normal stresses once shear or comparison stresses are asked
            // for, and plastification is then cleared; limit values are removed in every case.
            if (f[steel_elastic_checks] & (kShearStresses | kComparisonStresses)) {
                f[steel_plastification] = 0;
                f[steel_elastic_checks] = kNormalStresses;
            }
            f[steel_section_check] &= ~kLimitValues;
            break;
        case typed_thin_walled:
            if (open_thin_walled_shape(b)) {
                f[steel_plastification] &= ~kRuleForISections;
                f[steel_section_check] &= ~kLimitValues;
            }
            break;
        case imported: f[steel_plastification] &= ~kRuleForISections; break;
        default: break;
    }
    return f != before;
}

void show_reset_message(const Beam& b) {
    namespace vw = platform::vemowin;
    vw::Init_Message_();
    vw::Fill_Message_(common::cp850(format_text("Nachweise für Stab %d:", b.number)).c_str());
    for (const char* line :
         {"Die geforderten Nachweise können", "beim gewählten Querschnitt nicht", "geführt werden. Die Nachweis-",
          "optionen werden auf das maximal", "durchführbare zurückgesetzt."})
        vw::Fill_Message_(common::cp850(line).c_str());
    vw::Draw_Message_();
}

}  // namespace

int reset_steel_design_options(Beam& b, bool with_message) {
    if (b.material != steel) return 0;
    auto& f = b.design_flags;
    bool changed = false;
    // A plastic check that the section allows returns 0 at once, without looking at the elastic
    // words. Otherwise the beam falls back to all elastic checks with the default rules, and the
    // section word keeps only its limit-values bit besides the new elastic bit.
    if (f[steel_section_check] & kPlastic) {
        if (!plastic_check_impossible(b)) return 0;
        f[steel_elastic_checks] = kAllElasticChecks;
        f[steel_plastification] = kDefaultPlastificationRules;
        f[steel_section_check] = (f[steel_section_check] & kLimitValues) | kElastic;
        changed = true;
    }
    // The call comes first in the `||`, so it always runs, and a beam just demoted from plastic is
    // trimmed further.
    if (f[steel_section_check] & kElastic) changed = limit_elastic_checks(b) || changed;
    if (changed && with_message) show_reset_message(b);
    return changed ? 1 : 0;
}

void init_beam_design_options(Beam& b) {
    b.design_flags[steel_plastification] = kDefaultPlastificationRules;
    // 5 is kPlastic | kLimitValues.
    b.design_flags[steel_section_check] = 5;
    b.design_flags[steel_elastic_checks] = kAllElasticChecks;
    b.design_flags[timber_bending] = 1;
    b.design_flags[timber_shear] = 1;
    b.design_int_options = kConcreteDefaults;
    b.design_real_options = kConcreteRealDefaults;
}

}  // namespace editor::model
