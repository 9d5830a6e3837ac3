#include "editor/core/selection.h"

#include "editor/core/editor.h"

namespace editor::core {

SelectionCounts& selection_counts() { return bound_editor().selection_counts; }

}  // namespace editor::core
