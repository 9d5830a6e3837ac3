/*
 * Checks the view's arithmetic on the shared test editor. It covers the padded box around the
 * nodes and the fixed-size viewport stack with its printed overflow and underflow messages. It
 * also covers the model-to-pixel mapping, which clamps to plus or minus 32700.
 */
#include "editor/view/view.h"

#include <gtest/gtest.h>

#include <limits>

#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"

namespace {

using namespace editor::model;
using namespace editor::view;

struct NodePoint {
    double x, z;
};

struct ExtentsCase {
    const char* name;
    std::vector<NodePoint> points;
    Extents expected;
};

TEST(ModelExtents, BoxOfTheNodesWidenedByATenthOfItsDiagonal) {
    // Each side gets a tenth of the diagonal: the 3 by 4 box has diagonal 5, so 0.5 per side.
    // Nodes from 0 to 10 on a line get 1, above and below as well. A box without size becomes 15
    // by 10 around its point, that is 2 ± 7.5 and 3 ± 5. No nodes give 0 to 15 by 0 to 10.
    const ExtentsCase cases[] = {
        {"no node", {}, {0, 15, 0, 10}},
        {"one node", {{2, 3}}, {-5.5, 9.5, -2, 8}},
        {"all nodes in one point", {{2, 3}, {2, 3}}, {-5.5, 9.5, -2, 8}},
        {"collinear nodes", {{0, 0}, {10, 0}, {5, 0}}, {-1, 11, -1, 1}},
        {"a 3 by 4 box", {{0, 0}, {3, 4}}, {-0.5, 3.5, -0.5, 4.5}},
    };
    for (const auto& c : cases) {
        for (const auto& p : c.points) {
            Node* n = new_node(editortest::test_editor());
            n->x = p.x;
            n->z = p.z;
        }
        compute_model_extents(editortest::test_editor());
        const Extents& e = editortest::test_editor().view.extents;
        EXPECT_DOUBLE_EQ(e.x_min, c.expected.x_min) << c.name;
        EXPECT_DOUBLE_EQ(e.x_max, c.expected.x_max) << c.name;
        EXPECT_DOUBLE_EQ(e.z_min, c.expected.z_min) << c.name;
        EXPECT_DOUBLE_EQ(e.z_max, c.expected.z_max) << c.name;
        // The editor is shared by all cases, so its nodes are cleared before the next case.
        editortest::test_editor().model.nodes.clear();
    }
}

TEST(ViewportStack, HoldsThirtyThreeEntriesAndReportsOverAndUnderflow) {
    init_viewport_stack(editortest::test_editor());
    pop_viewport(editortest::test_editor());
    ASSERT_EQ(viewport_depth(editortest::test_editor()), 0);
    testing::internal::CaptureStdout();
    // kViewportStackSize pushes, 33 here, fill the stack without any message. The next push prints
    // the overflow and leaves the depth at 33.
    for (int i = 0; i < kViewportStackSize; ++i)
        push_viewport(editortest::test_editor(), i % 2 ? kDrawingArea : kWholeWindow);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(viewport_depth(editortest::test_editor()), 33);
    testing::internal::CaptureStdout();
    push_viewport(editortest::test_editor(), kWholeWindow);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ViewPort Stack-Overflow\n");
    EXPECT_EQ(viewport_depth(editortest::test_editor()), 33);
    for (int i = 0; i < kViewportStackSize; ++i) pop_viewport(editortest::test_editor());
    testing::internal::CaptureStdout();
    pop_viewport(editortest::test_editor());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ViewPort Stack-Underflow\n");
}

TEST(ViewTransform, FarPointsAreLimitedToTheScreenRange) {
    ViewState& v = editortest::test_editor().view;
    v.zoom = 1;
    v.base_scale = 100;
    v.centre_x = v.centre_z = 0;
    v.screen_centre_x = 400;
    v.screen_centre_y = 300;
    int sx = 0, sy = 0;
    // At scale 100 and zoom 1 the point lies 100000 pixels right of 400, so it is clamped to
    // 32700.
    world_to_screen(editortest::test_editor(), 1000, 0, &sx, &sy);
    EXPECT_EQ(sx, 32700);
    world_to_screen(editortest::test_editor(), -1000, 0, &sx, &sy);
    EXPECT_EQ(sx, -32700);
    world_to_screen(editortest::test_editor(), 1.234, -0.5, &sx, &sy);
    double x = 0, z = 0;
    screen_to_world(editortest::test_editor(), sx, sy, &x, &z);
    EXPECT_NEAR(x, 1.234, 0.01);
    EXPECT_NEAR(z, -0.5, 0.01);
    // A model too large for the view's arithmetic gives NaN and infinities; they reach no cast.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    world_to_screen(editortest::test_editor(), nan, inf, &sx, &sy);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 32700);
    // Above, NaN became 0 and positive infinity became 32700. With scale 0, both inputs give 0
    // times infinity, a NaN, so both come out 0.
    v.base_scale = 0;
    world_to_screen(editortest::test_editor(), inf, -inf, &sx, &sy);
    EXPECT_EQ(sx, 0) << "0 times infinity";
    EXPECT_EQ(sy, 0);
}

}  // namespace
