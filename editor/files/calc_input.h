#pragma once
// The calculation input "<id>.EIN" and the section input "<id>QUER.EIN" as text, from the
// model store; the files themselves are written by the save.

#include <string>

#include "editor/model/entry.h"

namespace editor::files {

// The hinge code written for a hinge situation: its position in (0, 2, 6, 5, 1, 3, 4), 7
// for any other value.
int hinge_code(int hinge_case);
// The section type code of a beam: -1 none, 0 rolled profile, 1-10 typed shape, 99 imported.
int section_type_code(const model::Beam& beam);
// The reinforcement written for position 1, -1 or 0 at the start (end 0) or the end (end 1):
// an absolute area as -|value|, a percentage as -0.01 |value| A; never positive.
double rebar_value(const model::Beam& beam, int position, int end);
// A name as it stands between single quotes: a single quote becomes a back quote.
std::string quoted_for_calc(std::string_view name);

// The chapters of the program identification, GLOBALS, NODES and BEAMS.
std::string calc_input_head(model::Editor& editor);
// The whole calculation input, with the chapters of the other modules.
std::string calc_input_text(model::Editor& editor);
std::string section_input_text(model::Editor& editor);

}  // namespace editor::files
