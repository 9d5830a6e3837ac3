/*
 * Fills the main window's load-model table with this library's sheet functions, which the window
 * then calls through that table. edit_actions is wrapped because the table's slot takes only the
 * editor.
 */
#include "editor/loads/load_model.h"

#include "editor/loads/beam_design_sheets.h"
#include "editor/loads/design_check_sheets.h"
#include "editor/loads/load_case_sheets.h"

namespace editor::loads {

void install_load_model_sheets(model::Editor& editor) {
    model::LoadModelSheets& s = editor.sheets_above.load_model;
    s.edit_load_case_props = edit_load_case_props;
    s.edit_imperfections = edit_imperfections;
    s.choose_load_case_by_name = choose_load_case_by_name;
    s.edit_design_checks = edit_design_checks;
    s.open_design_options_popup = open_design_options_popup;
    s.edit_actions = [](model::Editor& editor) { edit_actions(editor); };
}

}  // namespace editor::loads
