#pragma once
// The door of the load-model library: it registers its sheets with the main window and gives the
// structure's sheets below it the load-picture sheets and tables and the per-beam design-parameter
// sheets.

#include "editor/loads/generation.h"  // the generation of Lastkollektive and Extremierungen
#include "editor/model/entry.h"

namespace editor::loads {

// The main window's load-case, imperfection, design-check and design-option sheets.
void install_load_model_sheets(model::Editor& editor);
// The load-picture sheets and tables and the per-beam design sheets, in the editor's table of
// the upper sheets.
void install_upper_sheets(model::Editor& editor);

}  // namespace editor::loads
