#include "editor/core/section_sheets.h"

namespace editor::core {

SectionSheets& section_sheets() {
    static SectionSheets sheets;
    return sheets;
}

}  // namespace editor::core
