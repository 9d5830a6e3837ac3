#pragma once
// Actions, load cases, imperfections (load cases numbered 1000 + n) and the names of the ten
// alternative groups, with their chapters of the calculation input and their sections of the
// saved model.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/core/model_text.h"
#include "editor/core/record_list.h"

namespace editor::core {

class Editor;

inline constexpr int kActionNameLength = 20;
inline constexpr int kLoadCaseNameLength = 32;
inline constexpr int kAltGroupNameLength = 40;
inline constexpr int kAltGroupCount = 10;
inline constexpr int kLastLoadCaseNumber = 999;

enum ActionType : std::int32_t { permanent = 0, variable = 1, restraint = 2, special = 3 };
enum ImperfectionType : std::int32_t { manual_imperfection = 0, eigenmode_imperfection = 1 };

struct Action {
    std::array<char, kActionNameLength + 1> name = {};
    std::int32_t number = 0;  // 1..n in list order after renumber_actions
    std::int32_t type = permanent;
    std::int32_t mark = 0;
    std::int32_t reserved = 0;
    std::int32_t category = 6;  // live-load category K 1..6
    std::int32_t factor_choice = 0;
    Action* prev = nullptr;
    Action* next = nullptr;
};

struct LoadCaseFactor {
    std::int32_t load_case = 0;
    double factor = 0;
};

struct LoadCase {
    std::int32_t number = 0;  // 1..999, or 1000 + n for imperfection n
    // A load case: 0 additive, 1..10 alternative group A..J; an imperfection: its type.
    std::int32_t group = 0;
    std::int32_t mark = 0;
    std::int32_t factor_choice = 0;
    std::array<char, kLoadCaseNameLength + 1> name = {};
    // Eigenmode imperfections: beam and eigenmode number, eccentricity [m], creep coefficient.
    double beam = 1, mode = 1, eccentricity = 0, creep = 2.5;
    std::vector<LoadCaseFactor> factors;
    Action* action = nullptr;  // null: bound to no action
    Action* saved_action = nullptr;
    LoadCase* prev = nullptr;
    LoadCase* next = nullptr;
};

Action* append_action(Editor& editor);
// Its load cases become unbound.
void delete_action(Editor& editor, Action* action);
void ensure_default_action(Editor& editor);
int action_index(Editor& editor, const Action* action);
Action* action_by_index(Editor& editor, int index);
int count_actions(Editor& editor);
void renumber_actions(Editor& editor);
int move_action(Editor& editor, int from, int to);
void rebind_load_cases(Editor& editor, const Action* from, Action* to);

LoadCase* find_or_create_load_case(Editor& editor, int number);
int load_case_exists(Editor& editor, int number);
void delete_load_case(Editor& editor, LoadCase* record);
void free_all_load_cases(Editor& editor);
LoadCase* nearest_load_case(Editor& editor, int number);
const char* load_case_name(Editor& editor, int number);
// Over records with a positive number: kind 0 all, 1 load cases, 2 imperfections.
int count_load_cases(Editor& editor, int kind);
int count_load_pictures(Editor& editor, int number);
void sort_load_cases(Editor& editor);

// The main window's number list: numbers 1..98 of the current mode, black for an existing
// load case (or imperfection), red for a missing one that holds load pictures, pale for
// the others.
inline constexpr int kLoadCaseListEntries = 98;
struct LoadCaseListEntry {
    std::string text;
    int colour = 0;  // a palette slot
};
std::vector<LoadCaseListEntry> load_case_list_entries(Editor& editor);
// Empties the string list and fills it with those entries.
void fill_load_case_list(Editor& editor, int list);

// Chapters EINWIRK, LOADCASES and ALTGROUPS of the calculation input.
std::string write_action_sections(Editor& editor);
// Chapter IMPERFEKTIONEN.
std::string write_imperfections(Editor& editor);
// Sections #EINWIRKUNGEN, #LASTFAELLE, #ALTGROUPS and #KUK-EULERS of the saved model.
std::string write_action_sections_saved(Editor& editor);
// Reads them; a model without #EINWIRKUNGEN is an old one and is converted.
void read_action_sections(Editor& editor, ModelText& text);
// The load-case names of an old saved model's body.
void read_old_load_cases(Editor& editor, ModelText& text);

// The "M:" lines of the data check on actions, load cases and imperfections.
std::vector<std::string> check_loads(Editor& editor);

// The load-case lines of the result-selection list.
std::string write_load_case_objects(Editor& editor);

}  // namespace editor::core
