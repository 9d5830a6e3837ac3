/*
 * Returns the upper sheets kept in sheets_above of bound_editor().
 */
#include "editor/core/upper_sheets.h"

#include "editor/core/editor.h"

namespace editor::core {

UpperSheets& upper_sheets() { return bound_editor().sheets_above.upper; }

}  // namespace editor::core
