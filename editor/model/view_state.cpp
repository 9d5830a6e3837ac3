#include "editor/model/view_state.h"

#include <algorithm>
#include <cmath>

#include "editor/model/editor.h"

namespace editor::model {

namespace {

constexpr double kEmptyWidth = 15.0, kEmptyHeight = 10.0;
constexpr double kMarginPerDiagonal = 0.1;

}  // namespace

void compute_model_extents(Editor& editor) {
    Extents& e = editor.view.extents;
    const Node* first = editor.model.nodes.head();
    if (!first) {
        e = Extents{};
        return;
    }
    e = {first->x, first->x, first->z, first->z};
    for (const Node& n : editor.model.nodes) {
        e.x_min = std::min(e.x_min, n.x);
        e.x_max = std::max(e.x_max, n.x);
        e.z_min = std::min(e.z_min, n.z);
        e.z_max = std::max(e.z_max, n.z);
    }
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

}  // namespace editor::model
