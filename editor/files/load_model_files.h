#pragma once
// The load model's chapters of the calculation input (actions, load cases, alternative groups,
// imperfections, load pictures), its sections of the saved model and the load cases' lines of the
// result selection.

#include <string>

#include "editor/files/model_text.h"

namespace editor::model {
class Editor;
}

namespace editor::files {

// Chapters EINWIRK, LOADCASES and ALTGROUPS of the calculation input.
std::string write_action_sections(model::Editor& editor);
// Chapter IMPERFEKTIONEN.
std::string write_imperfections(model::Editor& editor);
// Sections #EINWIRKUNGEN, #LASTFAELLE, #ALTGROUPS and #KUK-EULERS of the saved model.
std::string write_action_sections_saved(model::Editor& editor);
// Reads them; a model without #EINWIRKUNGEN is an old one and is converted (the other three are
// then not looked for).
struct ActionSectionsRead {
    SectionRead actions = SectionRead::absent, load_cases = SectionRead::absent, alt_groups = SectionRead::absent,
                eigenmode_values = SectionRead::absent;
};
ActionSectionsRead read_action_sections(model::Editor& editor, ModelText& text);
// The load-case names of an old saved model's body.
void read_old_load_cases(model::Editor& editor, ModelText& text);

// The chapter LOADPICTURES of the calculation input.
std::string write_load_pictures(model::Editor& editor);

// The load-case lines of the result-selection list.
std::string write_load_case_objects(model::Editor& editor);

}  // namespace editor::files
