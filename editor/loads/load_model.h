#pragma once
// The door of the load-model library: it registers its sheets with the main window.

namespace editor::loads {

// The main window's load-case, imperfection, design-check and design-option sheets.
void install_load_model_sheets();

}  // namespace editor::loads
