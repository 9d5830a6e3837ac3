/*
 * Turns clicks on drawn nodes and beams into selection toggles or sheet openings.
 * register_node_pick and register_beam_pick each register one lambda that captures the editor and
 * forwards to node_clicked or beam_clicked, and store the returned kind in pick_kinds. A double
 * click that hits the object highlights it, opens its sheet, and redraws it normally only if the
 * object survived. Any other hit, or a call with negative x, toggles the selection under the
 * object's pick kind and redraws it.
 */
#include "editor/sheets/object_clicks.h"

#include <cmath>

#include "editor/model/entry.h"
#include "editor/sheets/beam_sheets.h"
#include "editor/sheets/node_sheets.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;

namespace {

// Compared with dx*dx + dy*dy, so no square root is needed: a click 4 px right and 5 px down gives
// 41 and hits, 5 and 5 gives 50 and misses.
constexpr int kNodeHitRadiusSquared = 49;  // 7 pixels
// Measured at right angles to the line through the two end nodes' screen positions.
constexpr double kBeamHitDistance = 3.0;   // pixels from the axis
// Drawing modes for draw_node and draw_beam: highlighted while the object's sheet is open, normal
// otherwise.
constexpr int kHighlightMode = 77, kNormalMode = 0;

}  // namespace

int node_clicked(Editor& editor, void* object, int x, int y) {
    Node* node = static_cast<Node*>(object);
    // Returning 0 leaves the click unclaimed by this node.
    if (!editor.display.nodes_selectable) return 0;
    // A negative x skips both the hit test and the double-click branch and goes straight to the
    // toggle.
    if (x >= 0) {
        const int dx = node->screen_x - x, dy = node->screen_y - y;
        if (dx * dx + dy * dy > kNodeHitRadiusSquared) return 0;
        if (vw::_DOUBLE_CLICK) {
            draw_node(editor, node, kHighlightMode);
            // The sheet returns 0 when it deleted the node, and the node is then not drawn again.
            if (edit_node_double_click(editor, node)) draw_node(editor, node, kNormalMode);
            return 1;
        }
    }
    toggle_selection(editor, node_pick_kind(editor), node);
    draw_node(editor, node, kNormalMode);
    return 1;
}

int beam_clicked(Editor& editor, void* object, int x, int y) {
    Beam* beam = static_cast<Beam*>(object);
    // Both end nodes are needed for the screen coordinates of the axis.
    if (!editor.display.beams_selectable || !beam->start_node || !beam->end_node) return 0;
    if (x >= 0) {
        const double ax = beam->start_node->screen_x, ay = beam->start_node->screen_y;
        const double bx = beam->end_node->screen_x, by = beam->end_node->screen_y;
        const double d = std::hypot(bx - ax, by - ay);
        // Cross product over length is the distance from the axis. For ends (0,0) and (10,0) and a
        // click at (5,2): |10*2 - 0*5| / 10 = 2, which is within 3. A beam with both ends on one
        // pixel never hits, which also avoids dividing by zero.
        if (d == 0 || std::fabs((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / d > kBeamHitDistance) return 0;
        if (vw::_DOUBLE_CLICK) {
            draw_beam(editor, beam, kHighlightMode);
            if (edit_beam_double_click(editor, beam)) draw_beam(editor, beam, kNormalMode);
            return 1;
        }
    }
    toggle_selection(editor, beam_pick_kind(editor), beam);
    draw_beam(editor, beam, kNormalMode);
    return 1;
}

void register_node_pick(Editor& editor) {
    int& kind = pick_kinds(editor).node;
    // Registers only while the kind is still 0, so later calls keep the first kind. The lambda
    // holds the editor by reference, so the editor has to outlive the registration.
    if (!kind)
        kind = register_pick_type(editor,
                                  [&editor](void* node, int x, int y) { return node_clicked(editor, node, x, y); });
}
void register_beam_pick(Editor& editor) {
    int& kind = pick_kinds(editor).beam;
    if (!kind)
        kind = register_pick_type(editor,
                                  [&editor](void* beam, int x, int y) { return beam_clicked(editor, beam, x, y); });
}

}  // namespace editor::sheets
