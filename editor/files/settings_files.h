#pragma once
// The model's settings in its files: the calculation mode's chapter GLOBALS of the calculation
// input, the special design-check points (SPECIALPOINTS, in both files) and the drawing's flags
// in the saved model (GRAFICPROPS).

#include <string>

#include "editor/files/model_text.h"

namespace editor::model {
class Editor;
}

namespace editor::files {

// The chapter GLOBALS of the calculation input.
std::string globals_chapter(model::Editor& editor);

// The chapter SPECIALPOINTS of the calculation input (always written).
std::string write_special_points(model::Editor& editor);
std::string write_special_points_saved(model::Editor& editor);
// Empties the store, then reads the section when the file has it.
SectionRead read_special_points(model::Editor& editor, ModelText& text);

// The section GRAFICPROPS of the saved model; it ends without a line end.
std::string write_graphic_props(model::Editor& editor);
// Without the section the flags keep their values.
SectionRead read_graphic_props(model::Editor& editor, ModelText& text);

}  // namespace editor::files
