/*
 * Keeps the load model's list of design check types: creating, deleting and finding them by
 * position, copying one into another, and filtering them by the evaluation mode. set_mode_mask
 * writes the load model's mode filter, and the type_allowed, mode_meets_* and type_over_* tests
 * read it, so those tests reflect the mode set last. The material factor functions turn a type's
 * factors into one text field and read them back from it. The name marker functions add or remove
 * a trailing marker on a type's name.
 */
#include "editor/model/design_check_types.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "editor/model/editor.h"
#include "editor/model/global_settings.h"
#include "editor/model/text_format.h"

namespace editor::model {

namespace {

// Mode n has its collective bit at n + 15 and its extremisation bit at n - 1, so mode 1 uses bit
// 16 and bit 0.
constexpr int kCollectiveBitOffset = 15;

bool meets(std::int32_t a, std::int32_t b) { return (a & b) != 0; }

}  // namespace

DesignCheckType* new_design_check_type(Editor& editor) { return editor.load_model.check_types.append(); }

void delete_design_check_type(Editor& editor, DesignCheckType* type) { editor.load_model.check_types.remove(type); }

void delete_all_check_types(Editor& editor) { editor.load_model.check_types.clear(); }

// Walks the list from its start. A negative index or one past the end gives nullptr.
DesignCheckType* check_type_at(Editor& editor, int index) {
    int i = 0;
    for (DesignCheckType& t : editor.load_model.check_types)
        if (i++ == index) return &t;
    return nullptr;
}

// Gives -1 for any pointer not in the list, nullptr included.
int check_type_index(Editor& editor, const DesignCheckType* type) {
    int i = 0;
    for (const DesignCheckType& t : editor.load_model.check_types) {
        if (&t == type) return i;
        ++i;
    }
    return -1;
}

// A derived type names its base by position, so this can be nullptr if base_index is out of range.
const DesignCheckType* base_type_of(Editor& editor, const DesignCheckType& type) {
    if (type.is_base) return &type;
    return check_type_at(editor, type.base_index);
}

// The name is not assigned here. Without with_factors the target keeps its own partial and
// combination factors. The result is always marked as not a base.
void copy_check_type(DesignCheckType& target, const DesignCheckType& source, bool with_factors) {
    target.regulation = source.regulation;
    target.help_key = source.help_key;
    target.number = source.number;
    target.material_mask = source.material_mask;
    target.combination_kinds = source.combination_kinds;
    target.option_count = source.option_count;
    target.base_index = source.base_index;
    target.superposition_rule = source.superposition_rule;
    target.material_factor_count = source.material_factor_count;
    target.mode_mask = source.mode_mask;
    target.options_height = source.options_height;
    target.options_width = source.options_width;
    target.limit_state = source.limit_state;
    target.service_combinations = source.service_combinations;
    // Counts are clamped so a bad count can neither overrun the arrays nor go negative.
    std::copy_n(source.gamma_m.begin(), std::clamp(source.material_factor_count, 0, kMaxMaterialFactors),
                target.gamma_m.begin());
    std::copy_n(source.options.begin(), std::clamp(source.option_count, 0, kMaxCheckOptions), target.options.begin());
    if (with_factors) {
        target.gamma_g_favourable = source.gamma_g_favourable;
        target.gamma_g_unfavourable = source.gamma_g_unfavourable;
        target.gamma_q_favourable = source.gamma_q_favourable;
        target.gamma_q_unfavourable = source.gamma_q_unfavourable;
        target.gamma_restraint = source.gamma_restraint;
        target.psi0 = source.psi0;
        target.psi1 = source.psi1;
        target.psi2 = source.psi2;
    }
    target.is_base = 0;
}

std::int32_t mode_mask_of(int mode_index, int kind) {
    // An index that has no bit (a damaged saved model can carry any) belongs to no mode.
    constexpr int kMaskBits = 32;
    if (mode_index <= 0 || mode_index + kCollectiveBitOffset >= kMaskBits) return 0;
    // Only modes 1 to 16 pass the test above. For mode 3 the bits are 0x4 and 0x40000, and both
    // kinds give 0x40004. An unknown kind gives -1, which meets every type mask.
    const std::uint32_t extremisation_bit = 1u << (mode_index - 1);
    const std::uint32_t collective_bit = 1u << (mode_index + kCollectiveBitOffset);
    switch (kind) {
        case over_extremisations: return static_cast<std::int32_t>(extremisation_bit);
        case over_collectives: return static_cast<std::int32_t>(collective_bit);
        case over_extremisations | over_collectives:
            return static_cast<std::int32_t>(extremisation_bit | collective_bit);
        default: return -1;
    }
}

void set_mode_mask(Editor& editor, int mode_index, int kind) {
    ModeFilter& f = editor.load_model.mode_filter;
    f.mode_kind = kind;
    f.mode_mask = mode_mask_of(mode_index, kind);
    // The low half holds the extremisation bits and the high half is shifted down. The unsigned
    // shift keeps mode 16's bit 31 from sign-extending.
    f.extremisations = f.mode_mask & 0xFFFF;
    f.collectives = static_cast<std::int32_t>(static_cast<std::uint32_t>(f.mode_mask) >> 16);
}

// A negative setting leaves the filter unchanged. Setting 0 takes mode 1's bits, while the kind
// still comes from the unadjusted index.
void set_mode_mask_from_settings(Editor& editor) {
    const int index = editor.settings.mode_index;
    if (index < 0) return;
    set_mode_mask(editor, index == 0 ? 1 : index, evaluation_kind(index));
}

// A zero mask comes from no mode or an out-of-range mode, and it allows every type.
bool type_allowed(const DesignCheckType& type, const ModeFilter& f) {
    return f.mode_mask == 0 || meets(f.mode_mask, type.mode_mask);
}

bool type_allowed(Editor& editor, const DesignCheckType& type) {
    return type_allowed(type, editor.load_model.mode_filter);
}

namespace {

bool extremisations_meet(const DesignCheckType& type, const ModeFilter& f) {
    return f.mode_mask == 0 || meets(f.extremisations, type.mode_mask);
}

// The collective half is kept shifted down; the type's mask holds it in the high bits.
bool collectives_meet(const DesignCheckType& type, const ModeFilter& f) {
    // For mode 3 the stored collectives 0x4 become 0x40000 again.
    return f.mode_mask == 0 ||
           meets(static_cast<std::int32_t>(static_cast<std::uint32_t>(f.collectives) << 16), type.mode_mask);
}

}  // namespace

bool mode_meets_extremisations(Editor& editor, const DesignCheckType& type) {
    return extremisations_meet(type, editor.load_model.mode_filter);
}
bool mode_meets_collectives(Editor& editor, const DesignCheckType& type) {
    return collectives_meet(type, editor.load_model.mode_filter);
}

// All three must hold: the type offers this combination kind, the filter's kind includes it, and
// the bits meet or no mask is set.
bool type_over_extremisations(const DesignCheckType& type, const ModeFilter& f) {
    return meets(type.combination_kinds, over_extremisations) && meets(f.mode_kind, over_extremisations) &&
           extremisations_meet(type, f);
}

bool type_over_collectives(const DesignCheckType& type, const ModeFilter& f) {
    return meets(type.combination_kinds, over_collectives) && meets(f.mode_kind, over_collectives) &&
           collectives_meet(type, f);
}

bool type_over_extremisations(Editor& editor, const DesignCheckType& type) {
    return type_over_extremisations(type, editor.load_model.mode_filter);
}
bool type_over_collectives(Editor& editor, const DesignCheckType& type) {
    return type_over_collectives(type, editor.load_model.mode_filter);
}

// Shows at most three factors. It also clamps the stored values to ±9.99, so the type itself
// changes. Factors 1.1 and 1.25 give " 1.10 / 1.25", which is then padded to width 21.
std::string material_factors_text(DesignCheckType& type) {
    constexpr double kShownLimit = 9.99;
    constexpr std::size_t kFieldWidth = 21;
    std::string text;
    const int shown = std::clamp(type.material_factor_count, 0, 3);
    for (int i = 0; i < shown; ++i) {
        type.gamma_m[i] = std::clamp(type.gamma_m[i], -kShownLimit, kShownLimit);
        text += format_text(i == 0 ? " %4.2f" : " / %4.2f", type.gamma_m[i]);
    }
    return padded(text, std::max(kFieldWidth, text.size()));
}

void take_material_factors_text(DesignCheckType& type, std::string_view text) {
    std::string cleaned(text);
    for (char& c : cleaned)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = ' ';
    double values[3];
    const int read = std::sscanf(cleaned.c_str(), "%lf %lf %lf", &values[0], &values[1], &values[2]);
    // sscanf gives EOF on blank text, and that counts as none read. With a count of 3 and two
    // numbers read, gamma_m[2] keeps its old value.
    const int taken = std::min(std::max(read, 0), type.material_factor_count);
    for (int i = 0; i < taken && i < 3; ++i) type.gamma_m[i] = values[i];
}

// Acts only on types with checks. Trailing spaces are trimmed even when the marker does not fit.
// An existing marker is not doubled.
void add_name_marker(DesignCheckType& type) {
    if (type.check_count() == 0) return;
    const std::size_t last = type.name.find_last_not_of(' ');
    std::string name = last == std::string::npos ? std::string() : type.name.substr(0, last + 1);
    if (!name.empty() && name.back() == kNameMarker) return;
    if (name.size() + 2 <= static_cast<std::size_t>(kCheckTypeNameLength)) name += std::string(" ") + kNameMarker;
    type.name = name;
}

// Every marker becomes a space, even one inside the name, and the name is cut to its maximum
// length.
void remove_name_marker(DesignCheckType& type) {
    std::replace(type.name.begin(), type.name.end(), kNameMarker, ' ');
    if (type.name.size() > static_cast<std::size_t>(kCheckTypeNameLength)) type.name.resize(kCheckTypeNameLength);
}

}  // namespace editor::model
