/*
 * Gives Editor its defaulted constructor and destructor, defined out of line.
 */
#include "editor/model/editor.h"

namespace editor::model {

Editor::Editor() = default;
Editor::~Editor() = default;

}  // namespace editor::model
