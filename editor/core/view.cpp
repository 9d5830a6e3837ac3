/*
 * Holds one view state for the program and maps between model metres and screen pixels. The scale
 * is base_scale times zoom, about a centre in each space. compute_model_extents derives the box
 * from the nodes. A stack of viewport kinds starts as the whole window after init_viewport_stack
 * and sets the clipping only when the kind on top changes. set_drawing_area gives the rectangle
 * that kDrawingArea uses.
 */
#include "editor/core/view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/core/frame.h"
#include "editor/core/model_store.h"
#include "platform/kvx/transcript.h"
#include "platform/vemowin/vemowin.h"

namespace editor::core {

namespace vw = platform::vemowin;

namespace {

constexpr double kEmptyWidth = 15.0, kEmptyHeight = 10.0;
constexpr double kMarginPerDiagonal = 0.1;
// to_pixel clamps to this, so a point far outside the window gives at most 32700 pixels rather
// than a value past the range of int.
constexpr double kPixelLimit = 32700;

std::vector<int>& viewports() {
    // Built on first use and empty until init_viewport_stack.
    static std::vector<int> stack;
    return stack;
}

void set_viewport_of(int kind) {
    const ViewState& v = view();
    // Any other kind leaves the clipping unchanged.
    if (kind == kWholeWindow) vw::pxView_(0, 0, vw::_NPIXEL_X - 1, vw::_NPIXEL_Y - 1);
    if (kind == kDrawingArea) vw::pxView_(v.left, v.top, v.right, v.bottom);
}

int to_pixel(double p) { return static_cast<int>(std::clamp(p, -kPixelLimit, kPixelLimit)); }

}  // namespace

ViewState& view() {
    static ViewState v;
    return v;
}

void compute_model_extents() {
    Extents& e = view().extents;
    const Node* first = nodes().head();
    if (!first) {
        e = Extents{};
        return;
    }
    // The box starts at the first node, not at the origin, so a model far from the origin is not
    // stretched to reach it.
    e = {first->x, first->x, first->z, first->z};
    for (const Node& n : nodes()) {
        e.x_min = std::min(e.x_min, n.x);
        e.x_max = std::max(e.x_max, n.x);
        e.z_min = std::min(e.z_min, n.z);
        e.z_max = std::max(e.z_max, n.z);
    }
    // Nodes spanning 30 by 40 m have a 50 m diagonal, so each side grows by 5 m.
    const double d = kMarginPerDiagonal * std::hypot(e.x_max - e.x_min, e.z_max - e.z_min);
    if (d == 0) {
        // All nodes in one point: the empty model's box around it, so that the fit and the
        // pictures get a box of positive size.
        e = {first->x - kEmptyWidth / 2, first->x + kEmptyWidth / 2, first->z - kEmptyHeight / 2,
             first->z + kEmptyHeight / 2};
        return;
    }
    e.x_min -= d;
    e.z_min -= d;
    e.x_max += d;
    e.z_max += d;
}

void world_to_screen(double x, double z, int* sx, int* sy) {
    const ViewState& v = view();
    // With a scale of 20 px/m, centre_x 5 and screen_centre_x 400, x = 7 maps to 20 * 2 + 400 =
    // 440.
    const double s = v.base_scale * v.zoom;
    *sx = to_pixel(s * (x - v.centre_x) + v.screen_centre_x);
    *sy = to_pixel(s * (z - v.centre_z) + v.screen_centre_y);
}

void screen_to_world(int sx, int sy, double* x, double* z) {
    const ViewState& v = view();
    // Inverts world_to_screen without its clamp and rounding.
    const double s = v.base_scale * v.zoom;
    *x = v.centre_x + (sx - v.screen_centre_x) / s;
    *z = v.centre_z + (sy - v.screen_centre_y) / s;
}

void set_drawing_area(int left, int top, int right, int bottom) {
    ViewState& v = view();
    v.left = left, v.top = top, v.right = right, v.bottom = bottom;
}

void fit_view_to_model() { not_built_yet("fit_view_to_model"); }
void redraw_view() { not_built_yet("redraw_view"); }

void init_viewport_stack() {
    viewports().assign(1, kWholeWindow);
    set_viewport_of(kWholeWindow);
}

void push_viewport(int kind) {
    std::vector<int>& stack = viewports();
    // A push that does not fit changes neither the stack nor the clipping.
    if (static_cast<int>(stack.size()) >= kViewportStackSize) {
        platform::kvx::print_line("ViewPort Stack-Overflow");
        return;
    }
    // Pushing the kind already on top skips setting the viewport again but still records the
    // level, so each pop matches a push.
    if (stack.empty() || stack.back() != kind) set_viewport_of(kind);
    stack.push_back(kind);
}

void pop_viewport() {
    std::vector<int>& stack = viewports();
    if (stack.empty()) {
        platform::kvx::print_line("ViewPort Stack-Underflow");
        return;
    }
    const int removed = stack.back();
    stack.pop_back();
    // The clipping is set again only when the kind now on top differs from the one removed;
    // popping the last entry leaves it as it is.
    if (!stack.empty() && stack.back() != removed) set_viewport_of(stack.back());
}

int viewport_depth() { return static_cast<int>(viewports().size()); }

}  // namespace editor::core
