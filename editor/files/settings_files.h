#pragma once
// The model's settings in its files: the calculation mode's chapter GLOBALS of the calculation
// input, the special design-check points (SPECIALPOINTS, in both files) and the drawing's flags
// in the saved model (GRAFICPROPS).

#include <string>

#include "editor/core/model_text.h"

namespace editor::core {

class Editor;

// The chapter GLOBALS of the calculation input.
std::string globals_chapter(Editor& editor);

// The chapter SPECIALPOINTS of the calculation input (always written).
std::string write_special_points(Editor& editor);
std::string write_special_points_saved(Editor& editor);
// Empties the store, then reads the section when the file has it.
void read_special_points(Editor& editor, ModelText& text);

// The section GRAFICPROPS of the saved model; it ends without a line end.
std::string write_graphic_props(Editor& editor);
// Without the section the flags keep their values.
void read_graphic_props(Editor& editor, ModelText& text);

}  // namespace editor::core
