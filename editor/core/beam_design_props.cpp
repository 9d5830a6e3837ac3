/*
 * Holds each beam's design options: the defaults for a new beam, one #BEAMBEM_PROPS entry per beam
 * chosen by material, and the #STBBEM_OPTIONS block written and read back. Files without that
 * block get their concrete options derived from the older option words. reset_steel_design_options
 * narrows the steel checks to what a section allows. It first turns an impossible plastic check
 * into an elastic one, then trims the elastic checks, and can show a message.
 */
#include "editor/core/beam_design_props.h"
#include "editor/core/editor.h"

#include "common/codepage.h"
#include "editor/core/text_format.h"
#include "platform/vemowin/sheets.h"

namespace editor::core {

namespace {

// Words of design_int_options.
enum ConcreteOption : std::size_t {
    reinforcement_layout = 0,
    base_reinforcement = 1,
    shear_steel_grade = 2,
    check_type = 3,
    full_shear_cover = 4,
    staggered_reinforcement = 5,
    first_cracking = 6,
    environment_row = 7,
    bond_second = 8,
    bond_third = 9,
};
// Defaults in the order of ConcreteOption.
constexpr std::array<std::int32_t, 10> kConcreteDefaults = {0, 1, 2, 1, 0, 0, 1, 0, 1, 1};
// Real defaults in the order in which convert_old_options fills design_real_options.
constexpr std::array<double, 6> kConcreteRealDefaults = {10.0, 10.0, 1.0, 0.25, 0.25, 100.0};

// Words of the old options.
// Word 3 holds the moisture class in files with #STBBEM_OPTIONS, the shear steel in older ones.
enum LegacyInt : std::size_t {
    old_cracking = 0,
    old_environment = 1,
    old_hardening = 2,
    moisture_word = 3,
    old_kind = 4
};
enum LegacyReal : std::size_t { old_diameter = 1 };
constexpr int kOldCompressionMember = 3;

// The three concrete words that an old kind code sets. kOldKinds has nine rows; row 0 serves every
// code outside 1 to 8.
struct OldKind {
    std::int32_t check_type, full_shear_cover, staggered;
};
// Old kind codes 1 to 8; any other value is a beam.
constexpr OldKind kOldKinds[] = {{1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 0, 1},
                                 {2, 0, 0}, {2, 0, 1}, {2, 1, 0}, {2, 1, 0}};

void convert_old_options(Beam& b) {
    auto& o = b.design_int_options;
    const auto& l = b.legacy_int_options;
    // Mapping codes outside 1..8 to row 0 keeps the index inside kOldKinds. For example, kind 4
    // gives check type 2, no full shear cover and staggered reinforcement 1.
    const int kind = l[old_kind] >= 1 && l[old_kind] <= 8 ? l[old_kind] : 0;
    o[reinforcement_layout] = 0;
    o[base_reinforcement] = b.concrete_opt == kOldCompressionMember ? 2 : 1;
    // In these files word 3 is the shear steel: 0 becomes grade 2, and any other value becomes 1.
    o[shear_steel_grade] = l[moisture_word] == 0 ? 2 : 1;
    o[check_type] = kOldKinds[kind].check_type;
    o[full_shear_cover] = kOldKinds[kind].full_shear_cover;
    o[staggered_reinforcement] = kOldKinds[kind].staggered;
    o[first_cracking] = l[old_cracking] == 0 ? 2 : 1;
    // The old environment counts from 1 and the row counts from 0, so an old 1 becomes row 0.
    o[environment_row] = l[old_environment] - 1;
    o[bond_second] = o[bond_third] = 1;
    auto& r = b.design_real_options;
    r[0] = r[1] = b.legacy_real_options[old_diameter];
    r[2] = l[old_hardening] == 0 ? 1.0 : 0.5;
    r[3] = r[4] = 0.25;
    r[5] = 100.0;
    // The steel flags get the values init_beam_design_options sets, and the moisture class becomes
    // 1.
    b.design_flags[steel_plastification] = kDefaultPlastificationRules;
    b.design_flags[steel_section_check] = 5;
    b.design_flags[steel_elastic_checks] = kAllElasticChecks;
    b.moisture_class = 1;
}

std::string steel_props(const Beam& b) {
    const int section = b.design_flags[steel_section_check];
    // When both bits are set, plastic (1) wins; with neither bit set, the value is 0.
    const int check = section & kPlastic ? 1 : section & kElastic ? 2 : 0;
    const int elastic = b.design_flags[steel_elastic_checks];
    // Exactly four values are read, so the line needs no slash.
    return format_text(" %d %d %d", check, section & kLimitValues ? 1 : 0, elastic) +
           format_text(" %d\n", elastic == kAllElasticChecks ? b.design_flags[steel_plastification] : 0);
}

std::string concrete_props(const Beam& b) {
    const auto& o = b.design_int_options;
    std::string out;
    // Words 0 to 6, up to first_cracking, are written as stored; the next three follow with the
    // environment row shifted.
    for (std::size_t i = 0; i <= first_cracking; ++i) out += format_text(" %d", o[i]);
    // The calculation counts the environment rows from 1.
    out += format_text(" %d %d %d", o[environment_row] + 1, o[bond_second], o[bond_third]);
    // Each real is printed with six decimals.
    for (double r : b.design_real_options) out += format_text(" %f", r);
    return out + " /\n";
}

// The two typed thin-walled shapes without a plastic check and without the I-section rule.
bool open_thin_walled_shape(const Beam& b) {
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
            // A family of 0 counts as impossible. T sections are impossible only when bending_axis
            // is 0, U sections only when it is not, and L and Z sections always.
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
    // The copy is compared at the end to tell whether any flag changed.
    const auto before = f;
    switch (b.section_kind) {
        case general_values:
            // For general values, a request for shear or comparison stresses shrinks to normal
            // stresses alone and clears the plastification rules. The limit-value bit is cleared
            // in every case.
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

// Each line is converted to code page 850 before it goes to the message; Init, Fill and Draw are
// called in that order.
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
    // A plastic check the section allows returns 0 with every flag untouched, elastic bits
    // included. Otherwise the check becomes elastic with all checks and the default rules, and the
    // limit-value bit is kept.
    if (f[steel_section_check] & kPlastic) {
        if (!plastic_check_impossible(b)) return 0;
        f[steel_elastic_checks] = kAllElasticChecks;
        f[steel_plastification] = kDefaultPlastificationRules;
        f[steel_section_check] = (f[steel_section_check] & kLimitValues) | kElastic;
        changed = true;
    }
    // This also runs after the switch above, so the new full set of elastic checks is trimmed too.
    // `changed` stays true from the plastic step even when nothing is trimmed.
    if (f[steel_section_check] & kElastic) changed = limit_elastic_checks(b) || changed;
    if (changed && with_message) show_reset_message(b);
    // Non-steel beams and unchanged flags both give 0.
    return changed ? 1 : 0;
}

void init_beam_design_options(Beam& b) {
    b.design_flags[steel_plastification] = kDefaultPlastificationRules;
    b.design_flags[steel_section_check] = 5;
    b.design_flags[steel_elastic_checks] = kAllElasticChecks;
    b.design_flags[timber_bending] = 1;
    b.design_flags[timber_shear] = 1;
    b.design_int_options = kConcreteDefaults;
    b.design_real_options = kConcreteRealDefaults;
}

std::string write_beam_design_props(Editor& editor) {
    std::string out = "\n#BEAMBEM_PROPS\n";
    for (const Beam& b : editor.model.beams) {
        // Every beam starts with its number and material; only timber, steel and concrete beams
        // add a second line. For timber, any positive bending flag is written as 1 and anything
        // else as 0.
        out += format_text(" %d %d /\n", b.number, b.material);
        if (b.material == timber)
            out += format_text(" %d %d /\n", b.design_flags[timber_bending] > 0 ? 1 : 0, b.design_flags[timber_shear]);
        else if (b.material == steel)
            out += steel_props(b);
        else if (b.material == concrete)
            out += concrete_props(b);
    }
    return out;
}

// One line per beam with no slash: the ten integers, then the six reals, in the order
// read_concrete_options reads them back.
std::string write_concrete_options(Editor& editor) {
    std::string out = "\n#STBBEM_OPTIONS\n";
    for (const Beam& b : editor.model.beams) {
        for (std::int32_t o : b.design_int_options) out += format_text(" %d", o);
        for (double r : b.design_real_options) out += format_text(" %f", r);
        out += "\n";
    }
    return out;
}

void read_concrete_options(Editor& editor, ModelText& text) {
    // Without the block, every beam's options are derived from the old words, including its steel
    // flags and moisture class.
    if (!text.find_keyword("#STBBEM_OPTIONS")) {
        for (Beam& b : editor.model.beams) convert_old_options(b);
        return;
    }
    for (Beam& b : editor.model.beams) {
        for (std::int32_t& o : b.design_int_options)
            if (!text.read(o)) return;
        for (double& r : b.design_real_options)
            if (!text.read(r)) return;
        // The body keeps the moisture class in the old options' fourth word.
        b.moisture_class = b.legacy_int_options[moisture_word];
    }
}

}  // namespace editor::core
