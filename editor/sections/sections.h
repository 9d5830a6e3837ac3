#pragma once
// The door of the section library: the chooser "QUERSCHNITTSANGABEN" and the sheets of the
// section kinds, which all work on the working copy of working_copy.h.

#include <array>
#include <string>
#include <vector>

#include "editor/model/entry.h"

namespace editor::sections {

// Registers the chooser with the editor's main window and beam sheet.
void install_section_sheets(model::Editor& editor);

// The chooser for the beam of the open beam sheet, else for the selected beams; returns at
// once when there is neither.
void choose_cross_section(model::Editor& editor);

// The sheet of a section kind's code: 1 general, 2 rolled profile, 3 typed steel, 4 concrete,
// 5 timber; any other code does nothing.
void edit_section_of_kind(model::Editor& editor, int code);

void edit_general_section(model::Editor& editor);
void edit_steel_profile(model::Editor& editor);
void choose_steel_section(model::Editor& editor);
void choose_concrete_section(model::Editor& editor);
void choose_timber_section(model::Editor& editor);
// "QUERSCHNITTSWERTE": I, A, Wu and Wo of the working copy at both ends; changes nothing.
void edit_section_values(model::Editor& editor, int material, int kind);

// Looks the profile name (16 characters, blank-padded) up in the profile table %DATA%\RADEDE:
// the record whose blank-trimmed name equals the name's (case ignored). Found, the name becomes
// the record's own spelling, the height and width its first two values, `rotated` 1 when its
// principal axes differ from y and z; the result is the family letter of the record (0: not
// found, the name then upper-cased without its leading blanks). A missing table is told.
int lookup_profile(model::Editor& editor, std::array<char, 17>& name, float* height, float* width, int* rotated);
// The recently used profile names, the newest first (at most 20, each once), kept for the run.
const std::vector<std::string>& recent_profiles(model::Editor& editor);

// The symbol list of the ten steel shapes, bound to the 0-based shape index; its item.
int shape_symbol_list(int x, int y, int* selection, int code);

}  // namespace editor::sections
