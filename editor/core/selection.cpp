#include "editor/core/selection.h"

namespace editor::core {

SelectionCounts& selection_counts() {
    static SelectionCounts counts;
    return counts;
}

}  // namespace editor::core
