#pragma once
// The sheet "GELENKE UND STABAUSFALL": the hinge situation and the two kinds of beam failure
// of the beam whose sheet is open, or else of the selected beams.

namespace editor::core {

class Editor;

void edit_hinges(Editor& editor);

}  // namespace editor::core
