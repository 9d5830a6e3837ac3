#pragma once
// The start-up of the editor from the command line to the main window's loop.

#include <optional>
#include <string>

#include "editor/model/entry.h"

namespace editor::core {

// The whole program on the editor: start-up, then the main window as long as it must be built
// again.
int editor_main(model::Editor& editor, int argc, char** argv);

// A setting of the environment: its value when it reads as one whole integer.
std::optional<int> integer_setting(const char* variable);

// Copies DATA, EXEC and TEMP; false after the message naming the missing installation.
bool check_environment();

}  // namespace editor::core
