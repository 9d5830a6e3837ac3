/*
 * Returns the section sheets kept in sheets_above of bound_editor().
 */
#include "editor/core/section_sheets.h"

#include "editor/core/editor.h"

namespace editor::core {

SectionSheets& section_sheets() { return bound_editor().sheets_above.sections; }

}  // namespace editor::core
