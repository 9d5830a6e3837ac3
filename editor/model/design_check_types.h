#pragma once
// The design-check types, their checks and the checks' combinations: the records, the type
// list and the filter of types by the calculation mode.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/record_list.h"

namespace editor::model {

class Editor;

inline constexpr int kCheckTypeNameLength = 33;
inline constexpr int kRegulationLength = 46;
inline constexpr int kHelpKeyLength = 29;
inline constexpr int kOptionLabelLength = 55;
inline constexpr int kMaxCheckOptions = 20;
inline constexpr int kMaxMaterialFactors = 10;
// The calculation keeps ten option values per check; a higher option number could not reach it.
inline constexpr int kMaxOptionNumber = 10;
inline constexpr int kLiveLoadCategories = 6;
inline constexpr int kCheckNameLength = 35;
inline constexpr int kCheckNameEditLength = 29;
inline constexpr int kMaxChecksPerType = 30;
inline constexpr int kCombinationNameLength = 20;
// The marker behind the name of a type that has checks, while the design-check sheet is open.
inline constexpr char kNameMarker = 6;

// Bits of `material_mask`.
enum MaterialBit : std::int32_t { concrete_bit = 1, steel_bit = 2, timber_bit = 4, other_material_bit = 8 };
// Bits of `combination_kinds` and of the mode kind.
enum CombinationKindBit : std::int32_t { over_extremisations = 1, over_collectives = 2 };
enum OptionKind : std::int32_t { logical_option = 1, alternative_option = 2, text_heading = 3 };
enum SuperpositionRule : std::int32_t { eurocode = 0, din18800 = 1, old_rule = 2 };
// `limit_state` 1: ultimate limit state; any other value: serviceability.
inline constexpr int kUltimateLimitState = 1;
// Bits of `service_combinations`.
enum ServiceCombination : std::int32_t { rare_combination = 1, frequent_combination = 2, quasi_permanent = 4 };

struct CombinationRow {
    std::int32_t number = 0;  // load case, -n for imperfection n, or an action's running number
    char group_letter = ' ';  // "-", 'A'..'J' or ' '; 0 when the editor left it empty
    double psi_dom = 1.0;
    double psi_sub = 1.0;
    double gamma_sup = 1.0;
    double gamma_inf = 1.0;
};

// An Extremierung or a Lastkollektiv of a design check.
struct Combination {
    std::string name = std::string(kCombinationNameLength, ' ');
    std::int32_t number = 0;
    std::int32_t is_collective = 0;
    std::int32_t leading_action = 0;  // 0-based position of the leading action (Eurocode)
    std::int32_t rows_are_actions = 0;
    std::int32_t superposition_rule = eurocode;
    std::int32_t combination_kind = 0;  // DIN 18800: 0 Hauptkombination, 1 Nebenkombination
    std::vector<CombinationRow> rows;
    Combination* prev = nullptr;
    Combination* next = nullptr;
    int row_count() const { return static_cast<int>(rows.size()); }
};

struct DesignCheck {
    std::string name = std::string(kCheckNameLength, ' ');
    std::int32_t number = 1;
    std::int32_t active = 1;
    std::int32_t explicit_beams = 0;
    std::vector<std::int32_t> beams;  // the listed beam numbers; empty: no list
    std::array<std::int32_t, kMaxCheckOptions> option_values = {};
    RecordList<Combination> extremisations;
    RecordList<Combination> collectives;
    DesignCheck* prev = nullptr;
    DesignCheck* next = nullptr;
    int extremisation_count() const { return extremisations.count(); }
    int collective_count() const { return collectives.count(); }
};

struct CheckOption {
    std::int32_t number = 0;  // position of the value in the check's option line
    std::int32_t kind = 0;
    std::int32_t group = 0;
    std::int32_t value = 0;
    std::int32_t default_value = 0;
    std::int32_t depends_on = 0;
    std::int32_t depends_extra = 0;
    std::int32_t indent = 0;
    std::int32_t space_above = 0;
    std::string label;
};

struct DesignCheckType {
    std::string name;
    std::string regulation;
    std::string help_key;
    std::int32_t is_base = 0;
    std::int32_t number = 0;
    std::int32_t material_mask = 0;
    std::int32_t combination_kinds = 0;
    std::int32_t option_count = 0;
    std::int32_t base_index = 0;
    std::int32_t superposition_rule = eurocode;
    std::int32_t material_factor_count = 1;
    std::int32_t mode_mask = 0;
    std::int32_t options_height = 0;
    std::int32_t options_width = 0;
    std::int32_t limit_state = 0;
    std::int32_t service_combinations = 0;
    std::array<double, kMaxMaterialFactors> gamma_m = filled(-1.0);
    double gamma_g_favourable = -1.0;
    double gamma_g_unfavourable = -1.0;
    double gamma_q_favourable = -1.0;
    double gamma_q_unfavourable = -1.0;
    double gamma_restraint = -1.0;
    std::array<double, kLiveLoadCategories> psi0 = filled6(-1.0);
    std::array<double, kLiveLoadCategories> psi1 = filled6(-1.0);
    std::array<double, kLiveLoadCategories> psi2 = filled6(-1.0);
    RecordList<DesignCheck> checks;
    std::array<CheckOption, kMaxCheckOptions> options = {};
    DesignCheckType* prev = nullptr;
    DesignCheckType* next = nullptr;

    int check_count() const { return checks.count(); }

private:
    static std::array<double, kMaxMaterialFactors> filled(double v) {
        std::array<double, kMaxMaterialFactors> a;
        a.fill(v);
        return a;
    }
    static std::array<double, kLiveLoadCategories> filled6(double v) {
        std::array<double, kLiveLoadCategories> a;
        a.fill(v);
        return a;
    }
};

DesignCheckType* new_design_check_type(Editor& editor);
// Deletes the type with its checks.
void delete_design_check_type(Editor& editor, DesignCheckType* type);
void delete_all_check_types(Editor& editor);
DesignCheckType* check_type_at(Editor& editor, int index);
int check_type_index(Editor& editor, const DesignCheckType* type);
// The base type a type's checks are written with (a base type is its own).
const DesignCheckType* base_type_of(Editor& editor, const DesignCheckType& type);
// Copies all but the name; the target becomes user-defined.
void copy_check_type(DesignCheckType& target, const DesignCheckType& source, bool with_factors);

// The calculation mode's filter of types.
struct ModeFilter {
    std::int32_t mode_mask = 0;  // 0: no filter
    std::int32_t extremisations = 0;
    std::int32_t collectives = 0;
    std::int32_t mode_kind = over_extremisations | over_collectives;
};
// The mask of a mode index and evaluation kind, as set_mode_mask stores it.
std::int32_t mode_mask_of(int mode_index, int kind);
void set_mode_mask(Editor& editor, int mode_index, int kind);
// Sets the filter from the model's calculation mode (index 0 takes the mask of index 1).
void set_mode_mask_from_settings(Editor& editor);
bool type_allowed(Editor& editor, const DesignCheckType& type);
bool type_allowed(const DesignCheckType& type, const ModeFilter& filter);
bool type_over_extremisations(Editor& editor, const DesignCheckType& type);
bool type_over_collectives(Editor& editor, const DesignCheckType& type);
// Whether the mode's Extremierung half (or its Lastkollektiv half) meets the type's mask; without
// a filter both do.
bool mode_meets_extremisations(Editor& editor, const DesignCheckType& type);
bool mode_meets_collectives(Editor& editor, const DesignCheckType& type);
// With a given filter instead of the program's (the mode picture shows a mode not yet taken).
bool type_over_extremisations(const DesignCheckType& type, const ModeFilter& filter);
bool type_over_collectives(const DesignCheckType& type, const ModeFilter& filter);

// The material factors as the sheet's text field shows them; values beyond ±9.99 are set to
// ±9.99 in the type.
std::string material_factors_text(DesignCheckType& type);
// Takes up to three factors typed into the field; the count stays.
void take_material_factors_text(DesignCheckType& type, std::string_view text);

// The name marker of a type that has checks.
void add_name_marker(DesignCheckType& type);
void remove_name_marker(DesignCheckType& type);

}  // namespace editor::model
