#pragma once
// The section sheets that the main window and the beam sheet open, reached through the entry
// the section library registers at start-up (it lies above this one).

#include <functional>

namespace editor::core {

class Editor;

struct SectionSheets {
    // "QUERSCHNITTSANGABEN" for the beam of the open beam sheet (sheet_beam) when one is set,
    // else for the selected beams; returns when the sheet is closed.
    std::function<void(Editor&)> choose_cross_section;
};

}  // namespace editor::core
