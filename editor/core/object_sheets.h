#pragma once
// The node and the beam whose double-click sheet is open: the sheets opened from it work on
// that one object instead of the selection. Null while no such sheet is open.

#include "editor/core/model_store.h"

namespace editor::core {

Node*& sheet_node();
Beam*& sheet_beam();

}  // namespace editor::core
