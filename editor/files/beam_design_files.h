#pragma once
// The per-beam design parameters in the files: the chapter #BEAMBEM_PROPS of the calculation
// input and the concrete options of the saved model.

#include <string>

#include "editor/files/model_text.h"

namespace editor::model {
class Editor;
}

namespace editor::files {

// The chapter #BEAMBEM_PROPS of the calculation input.
std::string write_beam_design_props(model::Editor& editor);
// The section #STBBEM_OPTIONS of the saved model.
std::string write_concrete_options(model::Editor& editor);
// Without the section (an older file) every beam's options are derived from its old options.
// An option outside its range is damage: that beam and the ones after it keep their options.
SectionRead read_concrete_options(model::Editor& editor, ModelText& text);

}  // namespace editor::files
