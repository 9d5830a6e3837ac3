// The drawing of the frame and of its load pictures, seen through the drawing calls, the
// pick index and the picture itself.

#include <cmath>
#include <cstdio>

#include "editor/view/palette.h"
#include "editor/view/system_drawing.h"
#include "tests/editor/editor_draw_trace.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::view;
namespace vw = platform::vemowin;
using editortest::EditorDrawTrace;
using editortest::ViewScene;

struct Drawing : ViewScene {
    // Counts the traced calls that begin with start; rfind(start, 0) == 0 tests only the prefix.
    static int count(const std::vector<std::string>& calls, const std::string& start) {
        int n = 0;
        for (const auto& c : calls) n += c.rfind(start, 0) == 0;
        return n;
    }
    // Pixel length of the segment between a hit shape's two end points.
    static double shape_length(const HitShape& s) { return std::hypot(s.x2 - s.x1, s.y2 - s.y1); }
};

TEST_F(Drawing, PortalWithEverySupportHingesFoundationAndLoadKindsIsDrawnAsAPicture) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 0, -4);
    Node* c = node(3, 6, -4);
    Node* d = node(4, 6, 0);
    Node* e = node(5, 10, 0);
    a->support_x = a->support_z = a->support_rot = -1;  // clamped
    d->support_z = -1;                                  // hinged below
    d->support_x = 500;                                 // spring to the left
    e->support_z = 800;
    e->support_rot = 300;
    Beam* column = beam(1, a, b);
    Beam* girder = beam(2, b, c);
    Beam* right = beam(3, c, d);
    Beam* ground = beam(4, d, e);
    girder->hinge_case = 3;
    right->hinge_case = 4;
    right->hinge_distance = 1.5;
    ground->bedding_modulus = 5000;
    for (Beam* r : {column, girder, right, ground}) {
        r->section_height_start = 30;
        r->material = steel;
    }
    // The loads cover a range of kinds on the beams and nodes, so their pictures are drawn
    // together with the supports.
    load(3, 2, {10});
    load(4, 4, {0.5, 2, 2, 6});
    load(5, 2, {2, 20});
    load(6, 2, {4, 15});
    load(1, 1, {4}, 'W');
    load(2, 3, {5}, 'W');
    load(9, 4, {25});
    load(10, 2, {10, -5, 0.3, 1.2});
    load(11, 3, {5, 10, 8});
    load(12, 4, {0, 10, 0});
    EditorDrawTrace trace;
    show();
    const auto calls = trace.calls();
    EXPECT_GT(count(calls, "pxFill_ 7"), 2);  // arrows of point and node loads
    EXPECT_GT(count(calls, "pxMask_"), 20);
    EXPECT_GT(count(calls, "pxArc_"), 0);  // rotation springs
    // The picture goes to a scratch directory, so only whether it could be written is checked.
    const testsupport::ScratchDir dir;
    EXPECT_TRUE(platform::screen::write_png((dir / "portal_frame.png").string()));
    // Each load picture drawn here must have got a pick item, so it can be clicked.
    for (const LoadPicture& p : editortest::test_editor().load_model.load_pictures)
        EXPECT_NE(p.pick_item, nullptr) << "kind " << p.kind;
}

TEST_F(Drawing, BeamOfZeroLengthDrawsItsThinLineOnly) {
    Node* a = node(1, 2, 2);
    Node* b = node(2, 2, 2);
    node(3, 10, 10);
    Beam* r = beam(1, a, b);
    r->hinge_case = 3;
    show();
    // The trace starts after show, so only the calls of this one draw_beam are counted. A
    // zero-length beam gives one line, with no masks or texts, even with a hinge case set.
    EditorDrawTrace trace;
    draw_beam(editortest::test_editor(), r, kDrawNormal);
    const auto calls = trace.calls();
    EXPECT_EQ(count(calls, "pxLine_"), 1);
    EXPECT_EQ(count(calls, "pxMask_"), 0);
    EXPECT_EQ(count(calls, "pxText_"), 0);
}

TEST_F(Drawing, SelectedBeamIsRedInEveryLineAndRingAndUnselectableBeamsHaveNoThickAxis) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 8, 0);
    Beam* r = beam(1, a, b);
    r->hinge_case = 3;
    r->bedding_modulus = 1000;
    // With beam numbers off, no text call can appear among the traced calls.
    editortest::test_editor().display.show_beam_numbers = 0;
    show();
    // The beam is selected before the draw, so this draw must use the selection colour.
    r->selection = add_selection_entry(editortest::test_editor(), beam_pick_kind(editortest::test_editor()), r);
    EditorDrawTrace trace;
    draw_beam(editortest::test_editor(), r, kDrawNormal);
    // colour holds the last foreground colour set by pxFgc_, so each later line or mask is checked
    // in the colour it was drawn with.
    int colour = -1;
    for (const auto& call : trace.calls()) {
        int c = 0;
        if (std::sscanf(call.c_str(), "pxFgc_ %d", &c) == 1) colour = c;
        // The end nodes come last, from their dots (7 x 7 masks) on.
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // A mask whose x2 - x1 is 6 is 7 pixels wide, the end-node dot, so the loop stops before
        // the nodes' own colours.
        if (std::sscanf(call.c_str(), "pxMask_ %d %d %d %d", &x1, &y1, &x2, &y2) == 4 && x2 - x1 == 6) break;
        const bool line = call.rfind("pxLine_", 0) == 0;
        // Masks in white are not counted as rings, so only coloured masks must be red.
        const bool ring = call.rfind("pxMask_", 0) == 0 && colour != palette::white;
        if (line || ring) {
            EXPECT_EQ(colour, palette::red) << call;
        }
    }
    // Draws the beam with the given selectable flag and counts its lines. The difference of 9
    // between selectable and unselectable is the lines of the thick axis.
    const auto lines_with = [&](int selectable) {
        editortest::test_editor().display.beams_selectable = selectable;
        EditorDrawTrace t;
        draw_beam(editortest::test_editor(), r, kDrawNormal);
        return count(t.calls(), "pxLine_");
    };
    EXPECT_EQ(lines_with(1) - lines_with(0), 9);
}

TEST_F(Drawing, FixedSupportLiesBelowTheNodeAndTheSpringLeftOfIt) {
    Node* n = node(1, 0, 0);
    node(2, 10, -6);
    n->support_z = -1;
    n->support_x = 200;
    editortest::test_editor().display.show_node_numbers = 0;
    show();
    EditorDrawTrace trace;
    draw_node(editortest::test_editor(), n, kDrawNormal);
    // The node's screen position as set by show; the support and spring are measured against it.
    const int sx = n->screen_x, sy = n->screen_y;
    bool support_below = false;
    int spring_left = 0, spring_right = 0;
    for (const auto& call : trace.calls()) {
        int k = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // A fill of kind 3 that starts at the node and has both other corners 14 pixels lower is
        // the fixed support's triangle below the node.
        if (std::sscanf(call.c_str(), "pxFill_ %d %d %d %d %d %d %d", &k, &x0, &y0, &x1, &y1, &x2, &y2) == 7 && k == 3)
            support_below = x0 == sx && y0 == sy && y1 == sy + 14 && y2 == sy + 14;
        // Horizontal segments are sorted by side. Those wholly left of the node count for the
        // spring on the left, and those more than 3 pixels right of it count for one on the right.
        if (std::sscanf(call.c_str(), "pxLine_ %d %d %d %d", &x0, &y0, &x1, &y1) == 4 && y0 == y1 && x0 != x1) {
            spring_left += std::max(x0, x1) < sx;
            spring_right += std::min(x0, x1) > sx + 3;
        }
    }
    EXPECT_TRUE(support_below);
    EXPECT_GT(spring_left, 0);
    EXPECT_EQ(spring_right, 0);
}

TEST_F(Drawing, LoadPicturesFollowTheirMinimumSizesAndEffects) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 10, 0);
    Node* top = node(3, 0, -5);
    beam(1, a, b);
    beam(2, a, top);  // vertical
    LoadPicture* uniform = load(3, 1, {10});
    // A point load of 0.001 still gets one hit shape of about 13 pixels, so tiny values stay
    // visible and clickable.
    LoadPicture* tiny_point = load(5, 1, {5, 0.001});
    LoadPicture* tiny_triangle = load(1, 1, {0.01});
    LoadPicture* snow_on_column = load(3, 2, {5}, 'S');
    LoadPicture* cold = load(10, 1, {10, 5, 0, 1.2});  // h = 0
    show();
    ASSERT_EQ(tiny_point->hit_count, 1);
    EXPECT_NEAR(shape_length(tiny_point->hit_shapes[0]), 13, 1);
    // The triangle's peak side (base end to ordinate end) is 9 pixels; its zero end lies on
    // the base line, so it has no start side.
    ASSERT_EQ(tiny_triangle->hit_count, 3);
    EXPECT_NEAR(shape_length(tiny_triangle->hit_shapes[1]), 9, 1);
    // Snow on the vertical column is neither picked nor hit-tested, and the kind 10 load with h =
    // 0 gets no pick item either.
    EXPECT_EQ(snow_on_column->pick_item, nullptr);
    EXPECT_EQ(snow_on_column->hit_count, 0);
    EXPECT_EQ(cold->pick_item, nullptr);
    EXPECT_NE(uniform->pick_item, nullptr);
}

TEST_F(Drawing, LoadScaleIsZeroWhenTheCaseHasOnlyLoadsOfFixedSize) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 10, 0);
    a->support_z = -1;
    beam(1, a, b);
    // Only fixed-size kinds are in the case here, so the scale stays 0. The uniform load added
    // below makes it positive.
    for (int kind : {6, 7, 8, 9, 10}) load(kind, 1, {2, 3, 0.2, 1.2});
    load(12, 1, {0, 5, 0});
    show();
    EXPECT_EQ(load_scale(editortest::test_editor()), 0);
    load(3, 1, {10});
    show();
    EXPECT_GT(load_scale(editortest::test_editor()), 0);
}

TEST_F(Drawing, FallingTriangleIsHitOnlyInsideItsTriangle) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 10, 0);
    beam(1, a, b);
    LoadPicture* p = load(2, 1, {10});
    show();
    ASSERT_NE(p->pick_item, nullptr);
    // The ordinate line runs from (high, over the start) down to the end: a point high above
    // the end lies in the box but outside the triangle.
    const HitShape& ordinate = p->hit_shapes[1];
    int sx = 0, sy = 0;
    // A point 6 pixels above x = 1 on the beam lies inside the triangle near its high start.
    pixel_of(1, 0, &sx, &sy);
    const int inside_y = sy - 6;
    int ex = 0, ey = 0;
    pixel_of(9, 0, &ex, &ey);
    // Four pixels below the top of the ordinate line, above x = 9, lies inside the line's box.
    // There the triangle has fallen close to the base, so the point is outside it.
    const int outside_y = std::min(ordinate.y1, ordinate.y2) + 4;
    const struct {
        int x, y;
        bool hit;
    } cases[] = {{sx, inside_y, true}, {ex, outside_y, false}};
    for (const auto& c : cases) {
        // Clearing the double-click flag before each pick keeps pick_at a plain toggle.
        vw::_DOUBLE_CLICK = 0;
        pick_at(editortest::test_editor(), c.x, c.y);
        EXPECT_EQ(p->selection != nullptr, c.hit) << c.x << " " << c.y;
        // A hit is undone so the next case starts with nothing selected.
        if (p->selection) deselect_all(editortest::test_editor());
    }
}

TEST_F(Drawing, NodeLoadWithAMomentIsClickableTwiceOverAndGoneAfterItsDeletion) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 10, -5);
    beam(1, a, b);
    // A node load with a moment has two pick items, and both must exist.
    LoadPicture* p = load(11, 1, {20, 0, 10});
    // Nodes and beams cannot be selected here, so a click on the arrow can reach only the load
    // picture.
    editortest::test_editor().display.nodes_selectable = 0;
    editortest::test_editor().display.beams_selectable = 0;
    show();
    ASSERT_NE(p->pick_item, nullptr);
    ASSERT_NE(p->second_pick_item, nullptr);
    const HitShape arrow = p->hit_shapes[0];
    // The midpoint of the first hit shape lies on the arrow.
    const int x = (arrow.x1 + arrow.x2) / 2, y = (arrow.y1 + arrow.y2) / 2;
    pick_at(editortest::test_editor(), x, y);
    EXPECT_NE(p->selection, nullptr);
    // A band around both items toggles the picture once.
    const PickItem& m = *p->pick_item;
    const PickItem& r = *p->second_pick_item;
    pick_in_rectangle(editortest::test_editor(), std::min(m.left, r.left), std::min(m.top, r.top),
                      std::max(m.right, r.right), std::max(m.bottom, r.bottom));
    EXPECT_EQ(p->selection, nullptr);
    // The picture is selected again so that deleting node 1's load pictures must also drop its
    // selection entry.
    pick_at(editortest::test_editor(), x, y);
    ASSERT_EQ(editortest::test_editor().selection_counts.load_pictures, 1);
    delete_node_load_pictures(editortest::test_editor(), 1);
    EXPECT_EQ(editortest::test_editor().selection_counts.load_pictures, 0);
    EXPECT_EQ(first_selected_object(editortest::test_editor(), load_picture_pick_kind(editortest::test_editor())),
              nullptr);
    pick_at(editortest::test_editor(), x, y);  // reaches no deleted record
    // Clicking the node selects nothing either, since nodes cannot be selected here.
    pick_at(editortest::test_editor(), a->screen_x, a->screen_y);
    EXPECT_EQ(editortest::test_editor().selection_counts.total(), 0);
}

}  // namespace
