/*
 * References into the bound editor, so assigning through them changes the editor's own fields.
 */
#include "editor/core/object_sheets.h"

#include "editor/core/editor.h"

namespace editor::core {

Node*& sheet_node() { return bound_editor().sheet_node; }

Beam*& sheet_beam() { return bound_editor().sheet_beam; }

}  // namespace editor::core
