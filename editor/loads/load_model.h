#pragma once
// The door of the load-model library: it registers its sheets with the main window.

#include "editor/core/editor.h"

namespace editor::loads {

// The main window's load-case, imperfection, design-check and design-option sheets.
void install_load_model_sheets(core::Editor& editor);

}  // namespace editor::loads
