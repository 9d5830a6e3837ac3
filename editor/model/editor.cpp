#include "editor/core/editor.h"

namespace editor::core {

Editor::Editor() = default;
Editor::~Editor() = default;

}  // namespace editor::core
