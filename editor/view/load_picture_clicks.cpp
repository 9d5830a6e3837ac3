// What a click on a drawn load picture does: the hit test against the screen shapes its drawing
// kept, then a double click opens its sheet and a single click selects it or takes its selection
// back.

#include <cmath>

#include "editor/model/entry.h"
#include "editor/view/load_picture_drawing.h"
#include "editor/view/picking.h"
#include "platform/vemowin/entry.h"

namespace editor::view {

using namespace model;

namespace vw = platform::vemowin;

namespace {

// Pixel tolerances: a click counts on a stroke within 6 pixels of it, and inside an edge up to 2
// pixels beyond it.
constexpr double kSegmentHitPixels = 6.0, kEdgeHitPixels = 2.0;

}  // namespace

// Mode 0 is a stroke: it returns 2 when the click is within 6 pixels of the segment, between its
// ends, and 1 otherwise. For example, segment (0,0)-(10,0) and click (5,4) give t = 0.5 and
// distance 4, so 2. Other modes are edges and use the signed distance `side`: they return 1 when
// the click is inside, up to 2 pixels beyond, and 0 outside. A zero-length edge always counts as
// inside.
int hit_test_segment(const HitShape& s, int x, int y) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
    if (s.mode == 0) {
        if (len2 == 0) return std::hypot(x - s.x1, y - s.y1) <= kSegmentHitPixels ? 2 : 1;
        const double t = ((x - s.x1) * dx + (y - s.y1) * dy) / len2;
        const double fx = s.x1 + t * dx, fy = s.y1 + t * dy;
        return std::hypot(x - fx, y - fy) <= kSegmentHitPixels && t >= 0 && t <= 1 ? 2 : 1;
    }
    if (len2 == 0) return 1;
    const double side = (dx * (y - s.y1) - dy * (x - s.x1)) / std::sqrt(len2);
    if (s.mode == 1) return side >= -kEdgeHitPixels ? 1 : 0;
    return side <= kEdgeHitPixels ? 1 : 0;
}

// Any stroke hit (2) ends the test as a hit, and any edge miss (0) ends it as a miss. If every
// shape returns 1, the click is a hit only when the shapes are edges, meaning it lies inside all
// of them. A negative x skips the hit test. Returns 1 when the click was handled.
int load_picture_clicked(Editor& editor, void* object, int x, int y) {
    LoadPicture& p = *static_cast<LoadPicture*>(object);
    if (!editor.display.load_pictures_selectable) return 0;
    if (x >= 0 && p.hit_count > 0) {
        bool hit = true;
        for (int i = 0; i < p.hit_count; ++i) {
            const int r = hit_test_segment(p.hit_shapes[static_cast<std::size_t>(i)], x, y);
            if (r == 2) break;
            if (r == 0) return 0;
            if (i == p.hit_count - 1) hit = p.hit_shapes[0].mode != 0;
        }
        if (!hit) return 0;
    }
    // The picture is drawn once with the highlight colour before its sheet opens, then redrawn
    // after the sheet closes so that edits made there show.
    if (x >= 0 && vw::_DOUBLE_CLICK) {
        highlight_load_picture(editor) = 1;
        redraw_load_picture(editor, p);
        highlight_load_picture(editor) = 0;
        run_upper_sheet(editor, editor.sheets_above.upper.edit_clicked_load_picture, p);
        redraw_load_picture(editor, p);
        return 1;
    }
    // A single click toggles the picture's selection entry; the redraw then paints it red or back
    // in its normal colour.
    if (p.selection) {
        remove_selection_entry(editor, p.selection);
        p.selection = nullptr;
    } else {
        p.selection = add_selection_entry(editor, load_picture_pick_kind(editor), &p);
    }
    redraw_load_picture(editor, p);
    return 1;
}

void register_load_picture_clicks(Editor& editor) {
    register_load_picture_pick(
        editor, [&editor](void* picture, int x, int y) { return load_picture_clicked(editor, picture, x, y); });
}

}  // namespace editor::view
