#pragma once
// Scrollable areas of a sheet: text and line items in the area's own pixel coordinates, the
// size of the contents, and the drawing the library asks for when it scrolls. At most six
// areas exist, for the one sheet that is open.

#include <string>
#include <vector>

namespace editor::model {
class Editor;
}

namespace editor::sheets {

inline constexpr int kMaxScrollAreas = 6;
// The room a slider takes from the visible rectangle.
inline constexpr int kSliderWidth = 17;
// Bit of add_scroll_text's font flags: the text is drawn bold.
inline constexpr int kScrollTextHighlight = 0x10000;

struct ScrollItem {
    enum Kind { text = 1, line = 2 } kind = text;
    int colour = 0;
    int font = 0;
    int x = 0, y = 0;
    int highlight_or_x2 = 0;  // text: 1 bold; line: its end x
    int y2 = 0;
    std::string content;
};

struct ScrollArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    int extent_x = 0, extent_y = 0;
    int area = 0, vslider = 0, hslider = 0;  // library handles (0: none)
    std::vector<ScrollItem> items;
};

// The areas of the sheet that is open.
const std::vector<ScrollArea>& scroll_areas(model::Editor& editor);

// Index 0 to 5, or -1 when six areas exist.
int new_scroll_area(model::Editor& editor, int left, int top, int right, int bottom, bool with_hslider,
                    bool with_vslider);
void add_scroll_text(model::Editor& editor, int index, int x, int y, const std::string& text, int font_flags,
                     int colour);
void add_scroll_line(model::Editor& editor, int index, int x1, int y1, int x2, int y2, int colour);
void finish_scroll_area(model::Editor& editor, int index);
void clear_scroll_area(model::Editor& editor, int index);
void free_scroll_areas(model::Editor& editor);

}  // namespace editor::sheets
