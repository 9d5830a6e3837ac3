#pragma once
// Picking: the kinds of pickable objects with their click callbacks, and a binary tree over the
// drawing area holding the screen rectangle of every drawn object.

#include <cstdint>
#include <functional>

#include "editor/model/entry.h"

namespace editor::view {

// A click callback: (object, x, y) with x, y >= 0 tests a click at the pixel and acts on a
// hit (non-zero result); (object, -1, -1) toggles the object's selection.
using PickCallback = std::function<int(void* object, int x, int y)>;

struct PickType {
    std::int16_t id = 0;
    std::int16_t ignore = 0;  // non-zero: left out of picks and of deselect_all
    PickCallback callback;
};

inline constexpr int kLeafCapacity = 20;
inline constexpr int kPickMargin = 4;  // pixels an item's rectangle is widened on every side

int register_pick_type(model::Editor& editor, PickCallback callback);
void Set_Ignore_Pickstate(model::Editor& editor, int id, int value);
const PickType* pick_type(model::Editor& editor, int id);

// The editor's three kinds are registered once each, nodes, beams and load pictures in this
// order; the node and beam kinds' callbacks are the clicks of the sheets above. The load-picture
// callback is given by the load pictures' drawing.
void register_load_picture_pick(model::Editor& editor, PickCallback callback);

void create_pick_root(model::Editor& editor);
void rebuild_pick_index(model::Editor& editor);
const model::PickNode* pick_root(model::Editor& editor);
model::PickItem* insert_pick_item(model::Editor& editor, int kind, void* object, int x1, int y1, int x2, int y2);
void pick_at(model::Editor& editor, int x, int y);
void pick_in_rectangle(model::Editor& editor, int x1, int y1, int x2, int y2);

// Every selected object of the kinds not ignored is deselected through its kind's callback.
void deselect_all(model::Editor& editor);
// Main-sheet action 18: a click or a rubber band in the drawing area.
void select_by_drag(model::Editor& editor);
// Draws a rubber band from (x0, y0) until the left button is released; the release point.
void drag_rubber_band(int x0, int y0, int* x1, int* y1);
// Follows the left button pressed at (x0, y0): once the mouse moves more than a click may, a
// rubber band confined to the rectangle follows it until release; true then, with the
// release point.
bool follow_press(int x0, int y0, int left, int top, int right, int bottom, int* x1, int* y1);

}  // namespace editor::view
