#pragma once
// The combination editor of a design check: its Extremierungen or its Lastkollektive, made
// from a selection of load cases or actions and edited as a table of rows, with the two small
// questions of the kind of combination.

#include <optional>
#include <vector>

#include "editor/model/entry.h"

namespace editor::loads {

inline constexpr int kExtremisationsKind = 0, kCollectivesKind = 1;
// The factor choice of a record with a single partial factor.
inline constexpr int kNoChoice = -1;

// Which list the editor opens on: 0 Extremierungen, 1 Lastkollektive, -1 when the user
// cancelled the question.
int choose_combination_kind(model::Editor& editor, const model::DesignCheckType& type);
// "Überlagerungstyp": 0 Extremierung, 1 Lastkollektiv, -1 cancelled; remembers the last choice.
int ask_combination_type(model::Editor& editor);
// The serviceability combination: 1 rare, 2 frequent, 3 quasi-permanent, 0 cancelled.
int ask_combination_kind(const model::DesignCheckType& type);

// The editor; returns when it closes, with the check's lists renumbered.
void edit_combinations(model::Editor& editor, model::DesignCheckType& type, model::DesignCheck& check);
// The pop-up entries of the selection area: every shown record's `mark` set to `on`.
void set_all_selected(model::Editor& editor, int on);

// What the generate button builds its rows from, besides the marked records.
struct SelectionSettings {
    bool collectives = false;
    int rows_are_actions = 0;
    int rule = model::eurocode;
    int leading_action = 0;  // 0-based position
    int kind = 0;            // DIN 18800: 0 Hauptkombination, 1 Nebenkombination
};
// The rows of the marked records with their factors; none when the user cancelled the
// serviceability question. Shows the notices of a special load and of DIN 18800.
std::optional<std::vector<model::CombinationRow>> fill_table_from_selection(model::Editor& editor,
                                                                            const model::DesignCheckType& type,
                                                                            const SelectionSettings& settings);
// Every action's and load case's factor choice for the type: 1 (unfavourable) where the user
// may choose between the two partial factors of a Lastkollektiv, else kNoChoice.
void prepare_factor_choices(model::Editor& editor, const model::DesignCheckType& type, bool collectives);
// The 0-based position of the first variable action; 0 without one.
int first_variable_action(model::Editor& editor);
// The rows as a combination keeps them: a row whose record is not a variable action leads and
// accompanies with 1.0.
void keep_rows(model::Editor& editor, model::Combination& combination, std::vector<model::CombinationRow> rows);

}  // namespace editor::loads
