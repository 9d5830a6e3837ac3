#include "editor/core/selection.h"

#include "editor/core/editor.h"

namespace editor::core {}  // namespace editor::core
