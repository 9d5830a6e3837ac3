#pragma once
// The sheet "Überlagerungsparameter der Nachweistypen": the check types with their partial
// factors and combination coefficients, the user-defined types derived from a base type, and
// the small sheet that names a type.

#include "editor/model/entry.h"

namespace editor::loads {

// Both sheets open where they stood the last time in the editor.
// Opened on the type; 1 after its confirm button, else 0.
int edit_check_types(model::Editor& editor, model::DesignCheckType* current);
// The rename sheet; a new type cannot be cancelled.
void edit_type_name(model::Editor& editor, model::DesignCheckType& type, bool is_new);

}  // namespace editor::loads
