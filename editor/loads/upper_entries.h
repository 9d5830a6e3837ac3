#pragma once
// Gives the structure's sheets of the editor core the load-picture sheets and tables and the
// per-beam design-parameter sheets of this library.

#include "editor/core/editor.h"

namespace editor::loads {

void install_upper_sheets(core::Editor& editor);

}  // namespace editor::loads
