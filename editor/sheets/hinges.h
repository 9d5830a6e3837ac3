#pragma once
// The sheet "GELENKE UND STABAUSFALL": the hinge situation and the two kinds of beam failure
// of the beam whose sheet is open, or else of the selected beams.

namespace editor::model {
class Editor;
}

namespace editor::sheets {

void edit_hinges(model::Editor& editor);

}  // namespace editor::sheets
