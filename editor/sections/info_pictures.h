#pragma once
// The info area of the section chooser: the current section's title with its dimensions or
// values, drawn from the working copy, and its picture in the main window's picture panel.

namespace editor::model {
class Editor;
}

namespace editor::sections {

// Info types.
enum InfoType { general_info = 1, profile_info = 2, steel_info = 3, concrete_info = 4, timber_info = 5 };

// The rectangle in screen pixels that the info is drawn into, kept until it is set again.
void set_section_info_area(model::Editor& editor, int left, int top, int right, int bottom);
// Fills the area, moved by the sheet's displacement, with the background and draws the info of
// the type (other types: the fill alone).
void draw_section_info(model::Editor& editor, int type, int dx, int dy);

}  // namespace editor::sections
