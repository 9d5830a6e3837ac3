/*
 * Keeps, per editor, up to kMaxScrollAreas scrollable areas of the open sheet. Each area is a list
 * of text and line items in its own coordinates, together with the extent those items cover.
 * new_scroll_area registers the visible rectangle with the library, along with a draw callback
 * that holds the slot index. add_scroll_text and add_scroll_line append items and grow the extent.
 * finish_scroll_area hands the extent to the library, resets scrolling to the origin, activates
 * each slider only when the contents overflow, and draws once. Every call that takes an index
 * ignores indices outside the vector.
 */
#include "editor/sheets/scroll_areas.h"

#include <algorithm>

#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;

namespace {

namespace vw = platform::vemowin;

// Room kept beyond the last item.
constexpr int kMargin = 10;
// Scroll step given to each slider the library adds.
constexpr int kSliderStep = 5;

// Declared here and defined at the end, after ScrollAreaParts is complete.
std::vector<ScrollArea>& areas(Editor& editor);

// A negative stored colour means it has not been looked up yet; the nearest index is resolved once
// and cached in editor.colours.
int background_colour(Editor& editor) {
    int& colour = editor.colours.scroll_background;
    if (colour < 0) colour = vw::Nearest_Color_Index_(255, 251, 240);
    return colour;
}

bool valid(Editor& editor, int index) { return index >= 0 && index < static_cast<int>(areas(editor).size()); }

// dx and dy shift the item from area coordinates to screen pixels.
void draw_item(const ScrollItem& item, int dx, int dy) {
    vw::pxFgc_(item.colour);
    if (item.kind == ScrollItem::line) {
        vw::pxLine_(item.x + dx, item.y + dy, item.highlight_or_x2 + dx, item.y2 + dy);
        return;
    }
    vw::Push_RFont_(item.font);
    const int length = static_cast<int>(item.content.size());
    vw::pxText_(item.x + dx, item.y + dy, item.content.c_str(), length);
    // Bold is made by drawing the same text a second time, one pixel to the right.
    if (item.highlight_or_x2) vw::pxText_(item.x + dx + 1, item.y + dy, item.content.c_str(), length);
    vw::Pop_RFont_();
}

// Body of the library's draw callback. Slots the vector no longer holds, for example after
// free_scroll_areas, are ignored.
void draw_area(Editor& editor, int slot, int offset_x, int offset_y, vw::Rect r) {
    if (!valid(editor, slot)) return;
    const ScrollArea& a = areas(editor)[static_cast<std::size_t>(slot)];
    // Clips to r, fills the background, and draws the items so that the area point (offset_x,
    // offset_y) lands at r's top-left corner. With r.x1 = 100 and offset_x = 30, an item at x = 40
    // appears at 110. Full-screen clipping is restored afterwards.
    vw::pxView_(r.x1, r.y1, r.x2, r.y2);
    vw::pxFgc_(background_colour(editor));
    vw::pxRect_(r.x1, r.y1, r.x2, r.y2);
    for (const ScrollItem& item : a.items) draw_item(item, r.x1 - offset_x, r.y1 - offset_y);
    vw::pxView_(0, 0, vw::_NPIXEL_X - 1, vw::_NPIXEL_Y - 1);
}

}  // namespace

const std::vector<ScrollArea>& scroll_areas(Editor& editor) { return areas(editor); }

int new_scroll_area(Editor& editor, int left, int top, int right, int bottom, bool with_hslider, bool with_vslider) {
    // At capacity nothing is registered and -1 is returned.
    if (areas(editor).size() >= static_cast<std::size_t>(kMaxScrollAreas)) return -1;
    // Resolves the background colour before any drawing needs it.
    background_colour(editor);
    // The slot equals the size before push_back, so it stays the item's vector index; the callback
    // captures it by value.
    const int slot = static_cast<int>(areas(editor).size());
    ScrollArea a;
    a.left = left;
    a.top = top;
    // The slider's width is taken from the right or bottom edge, so the stored rectangle is only
    // the visible content.
    a.right = right - (with_vslider ? kSliderWidth : 0);
    a.bottom = bottom - (with_hslider ? kSliderWidth : 0);
    a.area = vw::Add_Scrollable_Area_to_PS_(
        {a.left, a.top, a.right, a.bottom}, kMargin, kMargin,
        [slot, &editor](int, int ox, int oy, vw::Rect r) { draw_area(editor, slot, ox, oy, r); }, 1);
    if (with_vslider) {
        vw::Add_VSlider_to_Scrollable_Area_(a.area, kSliderStep, 1);
        // Sliders start inactive (-1); finish_scroll_area activates them once the extent is known.
        vw::Change_Slider_Activity_PS_(a.area, true, -1);
        a.vslider = 1;
    }
    if (with_hslider) {
        vw::Add_HSlider_to_Scrollable_Area_(a.area, kSliderStep, 1);
        vw::Change_Slider_Activity_PS_(a.area, false, -1);
        a.hslider = 1;
    }
    areas(editor).push_back(std::move(a));
    return slot;
}

void add_scroll_text(Editor& editor, int index, int x, int y, const std::string& text, int font_flags, int colour) {
    if (!valid(editor, index)) return;
    ScrollArea& a = areas(editor)[static_cast<std::size_t>(index)];
    // The highlight bit is stripped, and the width is measured in the real font.
    const int font = font_flags & ~kScrollTextHighlight;
    vw::Push_RFont_(font);
    const int width = vw::pxQTxX_(text.c_str());
    vw::Pop_RFont_();
    // A text at x = 20 that is 80 px wide raises extent_x to at least 110. Only y plus the margin
    // counts vertically, not the text height.
    a.items.push_back({ScrollItem::text, colour, font, x, y, (font_flags & kScrollTextHighlight) ? 1 : 0, 0, text});
    a.extent_x = std::max(a.extent_x, x + width + kMargin);
    a.extent_y = std::max(a.extent_y, y + kMargin);
}

void add_scroll_line(Editor& editor, int index, int x1, int y1, int x2, int y2, int colour) {
    if (!valid(editor, index)) return;
    ScrollArea& a = areas(editor)[static_cast<std::size_t>(index)];
    a.items.push_back({ScrollItem::line, colour, 0, x1, y1, x2, y2, {}});
    // Both ends of the line widen the extent, so lines drawn in either direction count.
    a.extent_x = std::max({a.extent_x, x1 + kMargin, x2 + kMargin});
    a.extent_y = std::max({a.extent_y, y1 + kMargin, y2 + kMargin});
}

void finish_scroll_area(Editor& editor, int index) {
    if (!valid(editor, index)) return;
    ScrollArea& a = areas(editor)[static_cast<std::size_t>(index)];
    // The contents size goes to the library first, then scrolling resets to the origin, so slider
    // activity and the first draw both use the new extent.
    vw::Resize_Origin_of_Scrollable_Area_PS_(a.area, a.extent_x, a.extent_y);
    vw::Set_Scrollable_Area_PS_(a.area, 0, 0);
    // The vertical slider is active only when extent_y exceeds the visible height bottom - top.
    if (a.vslider) vw::Change_Slider_Activity_PS_(a.area, true, a.extent_y > a.bottom - a.top ? 1 : -1);
    if (a.hslider) vw::Change_Slider_Activity_PS_(a.area, false, a.extent_x > a.right - a.left ? 1 : -1);
    int dx = 0, dy = 0;
    // The stored rectangle is shifted by the sheet displacement the library reports, so the first
    // draw lands where the sheet now stands.
    vw::Inquire_Prop_Sheet_Displacement_(&dx, &dy);
    draw_area(editor, index, 0, 0, {a.left + dx, a.top + dy, a.right + dx, a.bottom + dy});
}

void clear_scroll_area(Editor& editor, int index) {
    if (!valid(editor, index)) return;
    ScrollArea& a = areas(editor)[static_cast<std::size_t>(index)];
    a.items.clear();
    // The library area and its sliders are kept; the area stays empty on screen until it is filled
    // and finished again.
    a.extent_x = a.extent_y = 0;
}

// Empties only the editor's vector; this function makes no library call.
void free_scroll_areas(Editor& editor) { areas(editor).clear(); }

// The scrollable areas of the sheet an editor has open.
struct ScrollAreaParts {
    // A position in this vector is the slot that the area's draw callback holds.
    std::vector<ScrollArea> areas;
};

namespace {

// Per-editor storage, reached through editor.scroll_areas.
std::vector<ScrollArea>& areas(Editor& editor) { return editor.scroll_areas.get().areas; }

}  // namespace

}  // namespace editor::sheets
