#pragma once
// The sheets of the rooms above that the rooms below them open: the load-picture sheets and
// tables and the per-beam design parameters, the load model's sheets of the main window, and the
// section chooser. The load-model and section libraries install their entries into the editor at
// start-up; each entry is handed the editor it works on. An entry left empty does nothing (a test
// without them).

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "editor/model/load_pictures.h"
#include "editor/model/model_store.h"

namespace editor::model {

class Editor;

struct UpperSheets {
    // Load pictures of the kind on the open sheet's object or on the selection.
    std::function<void(Editor&, int kind)> create_load_pictures;
    std::function<void(Editor&)> edit_selected_load_pictures;
    std::function<void(Editor&, LoadPicture&)> edit_clicked_load_picture;
    // The create (mode 0) or edit (mode 1) sheet of the record's kind; 1 when confirmed.
    std::function<int(Editor&, int mode, LoadPicture&)> edit_load_picture;
    std::function<void(Editor&)> edit_all_load_pictures;
    std::function<void(Editor&)> choose_load_picture_kind;
    std::function<void(Editor&, int kind)> edit_load_table;
    std::function<void(Editor&, const std::vector<Beam*>&)> edit_steel_design_options;
    std::function<void(Editor&, const std::vector<Beam*>&)> edit_timber_design_options;
    std::function<void(Editor&, const std::vector<Beam*>&)> edit_concrete_design_params;
};

// The load model's sheets that the main window opens.
struct LoadModelSheets {
    std::function<int(Editor&, int)> edit_load_case_props;  // number -> the current load case
    std::function<int(Editor&, int)> edit_imperfections;    // n -> the current imperfection, 0 none
    std::function<int(Editor&, int)> choose_load_case_by_name;
    std::function<void(Editor&)> edit_design_checks;
    std::function<void(Editor&)> open_design_options_popup;
    std::function<void(Editor&)> edit_actions;
};

struct SectionSheets {
    // "QUERSCHNITTSANGABEN" for the beam of the open beam sheet (sheet_beam) when one is set,
    // else for the selected beams; returns when the sheet is closed.
    std::function<void(Editor&)> choose_cross_section;
};

// Runs an entry, when it is installed, on the editor.
template <class F, class... Args>
auto run_upper_sheet(Editor& editor, const F& entry, Args&&... args) {
    using Result = decltype(entry(editor, std::forward<Args>(args)...));
    if constexpr (std::is_void_v<Result>) {
        if (entry) entry(editor, std::forward<Args>(args)...);
    } else {
        return entry ? entry(editor, std::forward<Args>(args)...) : Result{};
    }
}

}  // namespace editor::model
