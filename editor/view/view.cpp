/*
 * Maps model coordinates to pixels through a single scale, base_scale times zoom, taken about a
 * model centre and a screen centre. fit_view_to_model sets base_scale and the fit sizes that the
 * other code divides by. Each zoom command first saves the current zoom and centre in a ring
 * history, then changes them and repaints through update_scroll_area and redraw_view. redraw_view
 * rebuilds the pick index and draws the system clipped to the drawing area. The per-editor
 * viewport stack, history and scroll handle live in ViewParts.
 */
#include "editor/view/view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "editor/model/entry.h"
#include "editor/view/palette.h"
#include "editor/view/picking.h"
#include "editor/view/rulers.h"
#include "editor/view/sheet_tables.h"
#include "editor/view/status_line.h"
#include "editor/view/system_drawing.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::view {

using namespace model;

namespace vw = platform::vemowin;

namespace {

// Keeps every pixel result within ±32700, however far off screen a point lies at a high zoom.
constexpr double kPixelLimit = 32700;

std::vector<int>& viewports(Editor& editor);

// Only these two kinds call pxView_; any other kind leaves the platform viewport as it is.
void set_viewport_of(Editor& editor, int kind) {
    const ViewState& v = editor.view;
    if (kind == kWholeWindow) vw::pxView_(0, 0, vw::_NPIXEL_X - 1, vw::_NPIXEL_Y - 1);
    if (kind == kDrawingArea) vw::pxView_(v.left, v.top, v.right, v.bottom);
}

// NaN (a model too large for the view's arithmetic) passes the clamp; the truncation takes it.
int to_pixel(double p) { return truncated_number(std::clamp(p, -kPixelLimit, kPixelLimit)); }

// The zoom and the model point at the screen centre; base_scale is not saved, so a slot restores
// correctly only while base_scale stays the same.
struct ZoomSlot {
    double zoom = 1, centre_x = 0, centre_z = 0;
};

// A ring of the last views: after kZoomHistorySize pushes the oldest are overwritten.
struct ZoomHistory {
    std::array<ZoomSlot, kZoomHistorySize> slots{};
    // push_zoom writes slots[top] and then increments, so the newest entry is at index top - 1.
    // Example: after 53 pushes, top is 3, wrapped is true and zoom_history_depth returns 53.
    int top = 0;  // slots 1 .. top are filled, top the newest
    // Set when top restarts at 0. zoom_back clears it once top has run down to 0, and then
    // continues from kZoomHistorySize.
    bool wrapped = false;
};

ZoomHistory& history(Editor& editor);

struct DrawingScroll {
    int area = 0;
};
DrawingScroll& scroll(Editor& editor);

// Callers change the zoom first and clamp afterwards. The upper cap shows a message box; the lower
// cap is applied silently.
void clamp_zoom(Editor& editor) {
    ViewState& v = editor.view;
    if (v.zoom > kLargestZoom) {
        vw::Init_Message_();
        vw::Fill_Message_("maximaler");
        vw::Fill_Message_("Zoom-Faktor (1000)");
        vw::Fill_Message_("erreicht");
        vw::Draw_Message_();
        v.zoom = kLargestZoom;
    } else if (v.zoom < kSmallestZoom) {
        v.zoom = kSmallestZoom;
    }
}

void repaint_after_zoom(Editor& editor) {
    update_scroll_area(editor);
    redraw_view(editor);
}

// The cursor stays on the model point it pointed at.
void keep_cursor_on(Editor& editor, double x, double z) {
    // Called after the repaint, so the cursor lands on the pixel where the model point now lies.
    // After zoom_in this is the screen centre.
    int sx = 0, sy = 0;
    world_to_screen(editor, x, z, &sx, &sy);
    vw::msStCu_(sx, sy);
}

void clear_area(Editor& editor) {
    const ViewState& v = editor.view;
    vw::pxFgc_(palette::background);
    vw::pxRect_(v.left, v.top, v.right, v.bottom);
}

}  // namespace

// Example: base_scale 50, zoom 2, centre_x 3 and screen_centre_x 400 give s = 100, so x = 4 maps
// to 100 * 1 + 400 = 500.
void world_to_screen(Editor& editor, double x, double z, int* sx, int* sy) {
    const ViewState& v = editor.view;
    const double s = v.base_scale * v.zoom;
    *sx = to_pixel(s * (x - v.centre_x) + v.screen_centre_x);
    *sy = to_pixel(s * (z - v.centre_z) + v.screen_centre_y);
}

// The inverse mapping, without clamping, so it returns fractional metres for any pixel.
void screen_to_world(Editor& editor, int sx, int sy, double* x, double* z) {
    const ViewState& v = editor.view;
    const double s = v.base_scale * v.zoom;
    *x = v.centre_x + (sx - v.screen_centre_x) / s;
    *z = v.centre_z + (sy - v.screen_centre_y) / s;
}

void set_drawing_area(Editor& editor, int left, int top, int right, int bottom) {
    ViewState& v = editor.view;
    v.left = left, v.top = top, v.right = right, v.bottom = bottom;
}

double pixels_to_model(Editor& editor, int n) { return n / (editor.view.base_scale * editor.view.zoom); }

void set_scroll_area(Editor& editor, int item) { scroll(editor).area = item; }

void fit_view_to_model(Editor& editor) {
    ViewState& v = editor.view;
    const Extents& e = v.extents;
    v.zoom = 1;
    v.centre_x = (e.x_min + e.x_max) / 2;
    v.centre_z = (e.z_min + e.z_max) / 2;
    const double w = v.right - v.left, h = v.bottom - v.top;
    const double dx = e.x_max - e.x_min, dz = e.z_max - e.z_min;
    // The axis where the model is relatively larger sets the scale. Example: an 800 by 400 area
    // and a 10 by 10 m model give 1 > 0.5, so base_scale = 400 / 10 = 40 and the model fills the
    // height.
    v.base_scale = dz / dx > h / w ? h / dz : w / dx;
    v.screen_centre_x = (v.left + v.right) / 2;
    v.screen_centre_y = (v.top + v.bottom) / 2;
    // Measures the model span that the whole drawing area covers at zoom 1; zoom_to_rectangle
    // divides these spans by the rectangle's span.
    double x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    screen_to_world(editor, v.left, v.top, &x1, &z1);
    screen_to_world(editor, v.right, v.bottom, &x2, &z2);
    v.fit_width = std::fabs(x2 - x1);
    v.fit_height = std::fabs(z2 - z1);
}

void push_zoom(Editor& editor) {
    ZoomHistory& h = history(editor);
    // The ring is full, so writing restarts at slot 0 and overwrites the oldest slots.
    if (h.top == kZoomHistorySize) {
        h.wrapped = true;
        h.top = 0;
    }
    const ViewState& v = editor.view;
    h.slots[static_cast<std::size_t>(h.top++)] = {v.zoom, v.centre_x, v.centre_z};
}

int zoom_history_depth(Editor& editor) {
    const ZoomHistory& h = history(editor);
    return h.top + (h.wrapped ? kZoomHistorySize : 0);
}

void zoom_back(Editor& editor) {
    ZoomHistory& h = history(editor);
    // An empty history restores nothing and skips the repaint.
    if (h.top == 0 && !h.wrapped) return;
    if (h.top == 0) {
        h.wrapped = false;
        h.top = kZoomHistorySize;
    }
    const ZoomSlot& slot = h.slots[static_cast<std::size_t>(--h.top)];
    ViewState& v = editor.view;
    v.zoom = slot.zoom;
    v.centre_x = slot.centre_x;
    v.centre_z = slot.centre_z;
    repaint_after_zoom(editor);
}

void zoom_in(Editor& editor) {
    push_zoom(editor);
    double x = 0, z = 0;
    // The mouse point is read before the zoom changes, because afterwards the same pixel maps to
    // another model point.
    screen_to_world(editor, vw::_M_XPOS, vw::_M_YPOS, &x, &z);
    ViewState& v = editor.view;
    v.zoom *= 2;
    clamp_zoom(editor);
    v.centre_x = x;
    v.centre_z = z;
    repaint_after_zoom(editor);
    keep_cursor_on(editor, x, z);
}

void zoom_out(Editor& editor) {
    push_zoom(editor);
    double x = 0, z = 0;
    screen_to_world(editor, vw::_M_XPOS, vw::_M_YPOS, &x, &z);
    ViewState& v = editor.view;
    // A zoom between 1.9 and 2.1 counts as one step above the fit. Unlike halving, it also resets
    // the centre to the middle of the model.
    if (v.zoom > 1.9 && v.zoom < 2.1) {
        // One step above the fitted view goes back to it, centred.
        fit_view_to_model(editor);
    } else {
        v.zoom *= 0.5;
        clamp_zoom(editor);
        v.centre_x = x;
        v.centre_z = z;
    }
    repaint_after_zoom(editor);
    keep_cursor_on(editor, x, z);
}

void centre_on_cursor(Editor& editor) {
    ViewState& v = editor.view;
    // At or near the fitted zoom nothing happens, and no history slot is used.
    if (v.zoom < 1.05) return;
    push_zoom(editor);
    screen_to_world(editor, vw::_M_XPOS, vw::_M_YPOS, &v.centre_x, &v.centre_z);
    repaint_after_zoom(editor);
    keep_cursor_on(editor, v.centre_x, v.centre_z);
}

void zoom_to_rectangle(Editor& editor) {
    ViewState& v = editor.view;
    show_status_text(editor, "Bitte Zoom-Rechteck aufspannen");
    // The slot is pushed before the user drags, so it stays in the history even when the rectangle
    // turns out empty.
    push_zoom(editor);
    vw::SetCrossCursorRectangle_(v.left, v.top, v.right, v.bottom);
    vw::SetCrossCursorColor_(palette::white);
    vw::SetCrossCursorActivity_(1);
    vw::Pop_Mouse_Move_Restriction_(v.left, v.top, v.right, v.bottom);
    // Blocks until the left button is pressed; that press gives the first corner.
    do vw::Get_Mouse_Event_();
    while (!vw::_M_LEFT);
    vw::SetCrossCursorActivity_(0);
    const int x0 = vw::_M_XPOS, y0 = vw::_M_YPOS;
    int x1 = x0, y1 = y0;
    drag_rubber_band(x0, y0, &x1, &y1);
    vw::Push_Mouse_Move_Restriction_();
    clear_status_text(editor);
    // A rectangle without width or height would divide by zero below, so the view stays unchanged.
    if (x0 == x1 || y0 == y1) return;
    double xa = 0, za = 0, xb = 0, zb = 0;
    screen_to_world(editor, x0, y0, &xa, &za);
    screen_to_world(editor, x1, y1, &xb, &zb);
    // The drag may go in any direction, so the corners are sorted per axis.
    if (xa > xb) std::swap(xa, xb);
    if (za > zb) std::swap(za, zb);
    // The smaller ratio makes the whole rectangle fit. Example: fit spans of 20 by 10 m and a 5 by
    // 2 m rectangle give min(4, 5) = 4.
    v.zoom = std::min(v.fit_width / (xb - xa), v.fit_height / (zb - za));
    clamp_zoom(editor);
    v.centre_x = (xa + xb) / 2;
    v.centre_z = (za + zb) / 2;
    repaint_after_zoom(editor);
}

void zoom_to_fit(Editor& editor) {
    fit_view_to_model(editor);
    update_scroll_area(editor);
    redraw_view(editor);
}

void update_scroll_area(Editor& editor) {
    const int area = scroll(editor).area;
    // A handle of 0 or below means no scrollable area has been set.
    if (area <= 0) return;
    const ViewState& v = editor.view;
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    world_to_screen(editor, v.extents.x_min, v.extents.z_min, &bx0, &by0);
    world_to_screen(editor, v.extents.x_max, v.extents.z_max, &bx1, &by1);
    vw::Resize_Origin_of_Scrollable_Area_PS_(area, bx1 - bx0, by1 - by0);
    vw::Set_Scrollable_Area_PS_(area, v.left - bx0, v.top - by0);
    // A slider is active (1) only when the model box overshoots the area by more than one pixel;
    // otherwise it gets -1.
    const bool vertical = by0 < v.top - 1 || by1 > v.bottom + 1;
    const bool horizontal = bx0 < v.left - 1 || bx1 > v.right + 1;
    vw::Change_Slider_Activity_PS_(area, true, vertical ? 1 : -1);
    vw::Change_Slider_Activity_PS_(area, false, horizontal ? 1 : -1);
}

void scroll_view(Editor& editor, int only_redraw, int offset_x, int offset_y) {
    if (only_redraw) return;
    ViewState& v = editor.view;
    const double s = v.base_scale * v.zoom;
    int bx0 = 0, by0 = 0;
    world_to_screen(editor, v.extents.x_min, v.extents.z_min, &bx0, &by0);
    // left - bx0 is the offset that update_scroll_area set, so the centre moves by the difference.
    // Example: left 10 and bx0 -90 give 100; an offset of 120 moves the centre by 20 / s.
    v.centre_z += (offset_y - v.top + by0) / s;
    v.centre_x += (offset_x - v.left + bx0) / s;
    redraw_view(editor);
}

void redraw_view(Editor& editor) {
    // Every object drawn enters the index anew, so the old items go first: an object that
    // was deleted or moved since the last drawing keeps no item.
    rebuild_pick_index(editor);
    // Whatever pxBuff_(-1) returns is handed back to pxBuff_ at the end.
    const int mode = vw::pxBuff_(-1);
    clear_area(editor);
    push_viewport(editor, kDrawingArea);
    // Flag 1 lets every drawn object register in the freshly rebuilt index. The rulers are drawn
    // after the pop, outside the clipping.
    redraw_system(editor, 1);
    pop_viewport(editor);
    draw_rulers(editor);
    vw::pxBuff_(mode);
}

void clear_drawing_area(Editor& editor) {
    push_viewport(editor, kDrawingArea);
    clear_area(editor);
    redraw_system(editor, 0);
    pop_viewport(editor);
}

void init_viewport_stack(Editor& editor) {
    // After this, the bottom entry of the stack is the whole window.
    viewports(editor).assign(1, kWholeWindow);
    set_viewport_of(editor, kWholeWindow);
}

void push_viewport(Editor& editor, int kind) {
    std::vector<int>& stack = viewports(editor);
    // Past kViewportStackSize entries, the push is reported and dropped.
    if (static_cast<int>(stack.size()) >= kViewportStackSize) {
        platform::kvx::print_line("ViewPort Stack-Overflow");
        return;
    }
    // pxView_ is called only when the kind changes, so nested pushes of the same kind cost
    // nothing.
    if (stack.empty() || stack.back() != kind) set_viewport_of(editor, kind);
    stack.push_back(kind);
}

void pop_viewport(Editor& editor) {
    std::vector<int>& stack = viewports(editor);
    if (stack.empty()) {
        platform::kvx::print_line("ViewPort Stack-Underflow");
        return;
    }
    const int removed = stack.back();
    stack.pop_back();
    // The viewport is set again only when the new top differs from the kind just removed.
    if (!stack.empty() && stack.back() != removed) set_viewport_of(editor, stack.back());
}

int viewport_depth(Editor& editor) { return static_cast<int>(viewports(editor).size()); }

void reapply_viewport(Editor& editor) {
    if (!viewports(editor).empty()) set_viewport_of(editor, viewports(editor).back());
}

// The viewport stack, the zoom history and the drawing area's scroll area of an editor.
struct ViewParts {
    std::vector<int> viewports;
    ZoomHistory history;
    DrawingScroll scroll;
};

namespace {

// These are declared at the top so the earlier code can use them, and defined here because they
// need the complete ViewParts.
std::vector<int>& viewports(Editor& editor) { return editor.view_parts.get().viewports; }
ZoomHistory& history(Editor& editor) { return editor.view_parts.get().history; }
DrawingScroll& scroll(Editor& editor) { return editor.view_parts.get().scroll; }

}  // namespace

}  // namespace editor::view
