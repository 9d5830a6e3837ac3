#pragma once
// The sheets of the design checks: the main sheet "Nachweise", a check's options, its beam
// table, the number conflict and the warning shown before actions or load cases are edited.

#include <array>
#include <string>
#include <vector>

#include "editor/model/entry.h"

namespace editor::loads {

// The sheets open where they stood the last time in the editor.
// "Nachweise": action 8 of the main window.
void edit_design_checks(model::Editor& editor);
// The information panel of the main sheet for the shown type and check (none: the type has no
// check); the second column holds the check's combinations. Texts in code page 850.
struct InfoLine {
    std::string text;
    bool red = false;
    int column = 0;
};
std::vector<InfoLine> info_panel_lines(model::Editor& editor, const model::DesignCheckType& type,
                                       const model::DesignCheck* check);
// The options sheet of the type, editing the check's values, or the type's defaults when null.
void edit_check_options(model::Editor& editor, model::DesignCheckType& type, model::DesignCheck* check);
// Which options are active for the values: an option whose `depends_on` names another is
// active only while that one's value is non-zero and it is active itself.
std::vector<bool> option_activity(const model::DesignCheckType& type,
                                  const std::array<std::int32_t, model::kMaxCheckOptions>& values);
// The beam table of a check; confirm replaces the check's list.
void edit_check_beams(model::Editor& editor, model::DesignCheckType& type, model::DesignCheck& check);
// "Lastkombinationen kopieren": combinations of another check appended to this one; 1 when copied.
int copy_combinations(model::Editor& editor, model::DesignCheckType& type, model::DesignCheck& check);
// The number for a check typed into the main sheet; a number another check has is resolved by
// the sheet "Nummernkonflikt" (a free number, or the two checks swap).
int resolve_check_number_asking(model::Editor& editor, model::DesignCheck& check, double wanted);
// Shown when checks exist, unless the user switched it off in the editor.
void show_check_warning(model::Editor& editor);

}  // namespace editor::loads
