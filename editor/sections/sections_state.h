#pragma once
// What the section sheets of one editor keep: the working copy of the section, the recently
// used profile names, where the sheets stood and the area of the info pictures.

#include <string>
#include <vector>

#include "editor/model/entry.h"
#include "editor/sections/sheet_parts.h"
#include "editor/sections/working_copy.h"

namespace editor::sections {

// The rectangle of the info pictures on the open sheet.
struct InfoArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct SectionsState {
    SectionFields working_copy;
    std::vector<std::string> recent_profiles;
    SheetPlace values_sheet, profile_sheet;
    InfoArea info_area;
};

// The part of the editor that this room keeps.
inline SectionsState& state(model::Editor& editor) { return editor.sections.get(); }

}  // namespace editor::sections
