/*
 * Registers the load-picture sheets, the load tables and the beam design option sheets in the
 * editor's upper sheet entries, so callers reach them through editor.sheets_above.upper.
 */
#include "editor/loads/load_model.h"

#include "editor/loads/beam_design_sheets.h"
#include "editor/loads/load_picture_sheets.h"
#include "editor/loads/load_picture_tables.h"
#include "editor/model/entry.h"

namespace editor::loads {

void install_upper_sheets(model::Editor& editor) {
    model::UpperSheets& u = editor.sheets_above.upper;
    // The load-picture sheets and single tables keep nothing of the editor's between openings.
    u.create_load_pictures = [](model::Editor& editor, int kind) { create_load_pictures(editor, kind); };
    u.edit_selected_load_pictures = [](model::Editor& editor) { edit_selected_load_pictures(editor); };
    u.edit_clicked_load_picture = [](model::Editor& editor, model::LoadPicture& p) {
        edit_clicked_load_picture(editor, p);
    };
    // Returns the sheet's result, 1 when confirmed.
    u.edit_load_picture = [](model::Editor& editor, int mode, model::LoadPicture& p) {
        return edit_load_picture(editor, mode, p);
    };
    // Functions whose signatures match the entries are assigned directly, without a lambda.
    u.edit_all_load_pictures = edit_all_load_pictures;
    u.choose_load_picture_kind = choose_load_picture_kind;
    u.edit_load_table = edit_load_table;
    u.edit_steel_design_options = edit_steel_design_options;
    u.edit_timber_design_options = edit_timber_design_options;
    u.edit_concrete_design_params = edit_concrete_design_params;
}

}  // namespace editor::loads
