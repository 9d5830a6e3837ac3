#pragma once
// The sheets of beams: the double-click sheet "STABEIGENSCHAFTEN" of one beam with its
// properties and modelling operations, and the individual properties of the open sheet's
// beam or the one selected beam, with the question what becomes of the load pictures of a
// renumbered beam.

#include "editor/model/entry.h"

namespace editor::sheets {

// 1 when the beam still exists after the sheet, 0 when the sheet deleted it.
int edit_beam_double_click(model::Editor& editor, model::Beam* beam);
void edit_beam_properties(model::Editor& editor);
// The number the beam keeps: `new_number`, or `old_number` when the user takes it back.
int resolve_beam_renumbering(model::Editor& editor, int old_number, int new_number);

// The design-parameter sheet the beam sheet opens for the beam in the mode (0 none).
enum class DesignSheet { none, steel, timber, concrete };
DesignSheet design_sheet_for(int mode_index, int material);

}  // namespace editor::sheets
