#include "editor/core/upper_sheets.h"

namespace editor::core {

UpperSheets& upper_sheets() {
    static UpperSheets sheets;
    return sheets;
}

}  // namespace editor::core
