#pragma once
// The three sheets of the per-beam design parameters (timber, steel, concrete). Each works on
// the beams it is given: it shows the first one's values and confirm stores them into every
// one. The beam sheet gives its own beam; the main window's popup gives the selected beams. Each
// sheet opens where it stood the last time in the editor.

#include <vector>

#include "editor/model/entry.h"

namespace editor::loads {

void edit_timber_design_options(model::Editor& editor, const std::vector<model::Beam*>& beams);
void edit_steel_design_options(model::Editor& editor, const std::vector<model::Beam*>& beams);
void edit_concrete_design_params(model::Editor& editor, const std::vector<model::Beam*>& beams);
// The selected beams of a material, in selection order.
std::vector<model::Beam*> selected_beams(model::Editor& editor, int material);
// The main window's design-options button: the sheet of the one material selected, else a
// popup that chooses among the materials selected.
void open_design_options_popup(model::Editor& editor);

}  // namespace editor::loads
