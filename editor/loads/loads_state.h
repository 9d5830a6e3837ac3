#pragma once
// What the load model's sheets of one editor keep between openings: where each sheet stood, the
// generation options, the actions set aside, the choices the user made last.

#include "editor/loads/generation.h"
#include "editor/loads/sheet_frame.h"
#include "editor/model/entry.h"
#include "editor/sheets/entry.h"

namespace editor::loads {

// What the combination editor's selection area shows; the pop-up menu's entries reach it
// through this.
struct SelectionShown {
    bool collectives = false;
    int rows_are_actions = 0;
};

// Where the sheets stood the last time they were open.
struct LoadSheetPlaces {
    SheetPlace timber_design, steel_design, concrete_design;
    SheetPlace load_case, imperfection, action, creep_buckling, alt_group_names;
    SheetPlace check_number, design_checks, check_copy, check_warning, check_options, check_beams;
    SheetPlace combinations;
    SheetPlace check_types, check_type_name;
    sheets::SheetCentre load_picture_register;
};

struct LoadsState {
    LoadSheetPlaces places;
    GenerationOptions generation;
    // The actions taken out of the list while the action sheet is open.
    model::RecordList<model::Action> set_aside_actions;
    int first_check_type_shown = -1;
    bool check_warning_off = false;
    SelectionShown selection_shown;
    int last_combination_type = 0;
};

// The part of the editor that this room keeps.
inline LoadsState& state(model::Editor& editor) { return editor.loads.get(); }

}  // namespace editor::loads
