#include "editor/files/beam_design_files.h"

#include <array>
#include <tuple>

#include "editor/model/entry.h"

namespace editor::files {

using namespace model;

namespace {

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

constexpr std::size_t kConcreteOptionCount = std::tuple_size_v<decltype(Beam::design_int_options)>;
constexpr std::size_t kConcreteRealCount = std::tuple_size_v<decltype(Beam::design_real_options)>;
// The values each concrete option can take (its sheet's buttons and lists), in word order.
struct OptionRange {
    std::int32_t low, high;
};
constexpr OptionRange kOptionRanges[kConcreteOptionCount] = {
    {0, 1},  // reinforcement layout
    {1, 2},  // base reinforcement: bending or compression member
    {0, 2},  // steel grade of the shear reinforcement
    {1, 2},  // check type: beam or slab
    {0, 1},  // full shear cover
    {0, 1},  // staggered span reinforcement
    {0, 2},  // first cracking: none, restraint by bending, by tension
    {0, 3},  // environment rows 1 to 4
    {1, 2},  // bond of the second crack-control method
    {1, 2},  // bond of the third
};

struct OldKind {
    std::int32_t check_type, full_shear_cover, staggered;
};
// Old kind codes 1 to 8; any other value is a beam.
constexpr OldKind kOldKinds[] = {{1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 0, 1},
                                 {2, 0, 0}, {2, 0, 1}, {2, 1, 0}, {2, 1, 0}};

void convert_old_options(Beam& b) {
    auto& o = b.design_int_options;
    const auto& l = b.legacy_int_options;
    const int kind = l[old_kind] >= 1 && l[old_kind] <= 8 ? l[old_kind] : 0;
    o[reinforcement_layout] = 0;
    o[base_reinforcement] = b.concrete_opt == kOldCompressionMember ? 2 : 1;
    o[shear_steel_grade] = l[moisture_word] == 0 ? 2 : 1;
    o[check_type] = kOldKinds[kind].check_type;
    o[full_shear_cover] = kOldKinds[kind].full_shear_cover;
    o[staggered_reinforcement] = kOldKinds[kind].staggered;
    o[first_cracking] = l[old_cracking] == 0 ? 2 : 1;
    // The old rows count from 1; one outside the four rows takes the first, as a new beam does.
    o[environment_row] = l[old_environment] >= 1 && l[old_environment] <= 4 ? l[old_environment] - 1 : 0;
    o[bond_second] = o[bond_third] = 1;
    auto& r = b.design_real_options;
    r[0] = r[1] = b.legacy_real_options[old_diameter];
    r[2] = l[old_hardening] == 0 ? 1.0 : 0.5;
    r[3] = r[4] = 0.25;
    r[5] = 100.0;
    b.design_flags[steel_plastification] = kDefaultPlastificationRules;
    b.design_flags[steel_section_check] = 5;
    b.design_flags[steel_elastic_checks] = kAllElasticChecks;
    b.moisture_class = 1;
}

std::string steel_props(const Beam& b) {
    const int section = b.design_flags[steel_section_check];
    const int check = section & kPlastic ? 1 : section & kElastic ? 2 : 0;
    const int elastic = b.design_flags[steel_elastic_checks];
    // Exactly four values are read, so the line needs no slash.
    return format_text(" %d %d %d", check, section & kLimitValues ? 1 : 0, elastic) +
           format_text(" %d\n", elastic == kAllElasticChecks ? b.design_flags[steel_plastification] : 0);
}

std::string concrete_props(const Beam& b) {
    const auto& o = b.design_int_options;
    std::string out;
    for (std::size_t i = 0; i <= first_cracking; ++i) out += format_text(" %d", o[i]);
    // The calculation counts the environment rows from 1.
    out += format_text(" %d %d %d", o[environment_row] + 1, o[bond_second], o[bond_third]);
    for (double r : b.design_real_options) out += format_text(" %f", r);
    return out + " /\n";
}

}  // namespace

std::string write_beam_design_props(Editor& editor) {
    std::string out = "\n#BEAMBEM_PROPS\n";
    for (const Beam& b : editor.model.beams) {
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

std::string write_concrete_options(Editor& editor) {
    std::string out = "\n#STBBEM_OPTIONS\n";
    for (const Beam& b : editor.model.beams) {
        for (std::int32_t o : b.design_int_options) out += format_text(" %d", o);
        for (double r : b.design_real_options) out += format_text(" %f", r);
        out += "\n";
    }
    return out;
}

SectionRead read_concrete_options(Editor& editor, ModelText& text) {
    if (!text.find_keyword("#STBBEM_OPTIONS")) {
        for (Beam& b : editor.model.beams) convert_old_options(b);
        return SectionRead::absent;
    }
    for (Beam& b : editor.model.beams) {
        // A beam's options are taken only when all of them read and lie in their ranges.
        std::array<std::int32_t, kConcreteOptionCount> ints = {};
        std::array<double, kConcreteRealCount> reals = {};
        for (std::size_t i = 0; i < ints.size(); ++i)
            if (!text.read(ints[i]) || ints[i] < kOptionRanges[i].low || ints[i] > kOptionRanges[i].high)
                return SectionRead::damaged;
        for (double& r : reals)
            if (!text.read(r)) return SectionRead::damaged;
        b.design_int_options = ints;
        b.design_real_options = reals;
        // The body keeps the moisture class in the old options' fourth word.
        b.moisture_class = b.legacy_int_options[moisture_word];
    }
    return SectionRead::whole;
}

}  // namespace editor::files
