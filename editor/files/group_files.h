#pragma once
// The beam groups' chapter of the calculation input, their sections of the saved model and the
// chains' lines of the result selection.

#include <string>

#include "editor/files/model_text.h"

namespace editor::model {
class Editor;
}

namespace editor::files {

// The chapter GROUPS of the calculation input. Single quotes of the names become back quotes
// in the model too, as the calculation reads no quote inside a quoted name.
std::string write_groups(model::Editor& editor);

// The sections GROUPS and SPECIALGROUPS of the saved model.
std::string write_groups_saved(model::Editor& editor);
// GROUPS: creates the groups; the beams of the body then join them by number.
SectionRead read_groups(model::Editor& editor, ModelText& text);
// SPECIALGROUPS: the chain lists; a chain whose list does not match its members becomes a
// loose group.
SectionRead read_special_groups(model::Editor& editor, ModelText& text);

// The chains' lines of the object list of the result selection.
std::string write_chain_psl_items(model::Editor& editor);

}  // namespace editor::files
