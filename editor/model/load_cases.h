#pragma once
// Actions, load cases, imperfections (load cases numbered 1000 + n) and the names of the ten
// alternative groups.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/record_list.h"

namespace editor::model {

class Editor;

inline constexpr int kActionNameLength = 20;
inline constexpr int kLoadCaseNameLength = 32;
inline constexpr int kAltGroupNameLength = 40;
inline constexpr int kAltGroupCount = 10;
inline constexpr int kLastLoadCaseNumber = 999;

// Group g of the alternative groups is the letter 64 + g.
inline constexpr char kGroupLetterBase = 64;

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
// A new action at the tail with the name (UTF-8 in the code) and the type.
Action* append_named_action(Editor& editor, std::string_view name, int type);
// Its load cases become unbound.
void delete_action(Editor& editor, Action* action);
void ensure_default_action(Editor& editor);
int action_index(Editor& editor, const Action* action);
Action* action_by_index(Editor& editor, int index);
int count_actions(Editor& editor);
void renumber_actions(Editor& editor);
int move_action(Editor& editor, int from, int to);
void rebind_load_cases(Editor& editor, const Action* from, Action* to);

// Numbered above 1000.
bool is_imperfection(const LoadCase& c);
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

// The "M:" lines of the data check on actions, load cases and imperfections.
std::vector<std::string> check_loads(Editor& editor);

}  // namespace editor::model
