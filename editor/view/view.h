#pragma once
// The mapping between model coordinates (metres, x to the right, z downwards) and screen
// pixels, the zoom commands, the repaint of the drawing area, and the stack of clipping viewports.

#include "editor/model/entry.h"

namespace editor::view {

void world_to_screen(model::Editor& editor, double x, double z, int* sx, int* sy);
void screen_to_world(model::Editor& editor, int sx, int sy, double* x, double* z);
// n pixels as metres at the current scale.
double pixels_to_model(model::Editor& editor, int n);
void set_drawing_area(model::Editor& editor, int left, int top, int right, int bottom);
// The main sheet's scrollable area of the drawing area (item handle), 0 for none.
void set_scroll_area(model::Editor& editor, int item);
// Zoom 1 over the model extents, centred.
void fit_view_to_model(model::Editor& editor);

// Zoom commands on the editor's view and its zoom history; those that take a point read the
// mouse position.
inline constexpr double kLargestZoom = 1000, kSmallestZoom = 0.01;
inline constexpr int kZoomHistorySize = 50;
void push_zoom(model::Editor& editor);
void zoom_back(model::Editor& editor);
void zoom_in(model::Editor& editor);
void zoom_out(model::Editor& editor);
void centre_on_cursor(model::Editor& editor);
void zoom_to_rectangle(model::Editor& editor);
void zoom_to_fit(model::Editor& editor);
// Slots of the zoom history that zoom_back can still restore.
int zoom_history_depth(model::Editor& editor);

// The scrollable area follows the view; a scroll moves the view.
void update_scroll_area(model::Editor& editor);
void scroll_view(model::Editor& editor, int only_redraw, int offset_x, int offset_y);

// Full repaint of the drawing area and the rulers; the pick index is rebuilt first and holds
// every drawn object once afterwards. The one way to show a change of the model or the view.
// And the repaint of sheets still open over the area, which enters nothing into the pick
// index.
void redraw_view(model::Editor& editor);
void clear_drawing_area(model::Editor& editor);

// Viewport kinds.
inline constexpr int kWholeWindow = 1;
inline constexpr int kDrawingArea = 2;
inline constexpr int kViewportStackSize = 33;

void init_viewport_stack(model::Editor& editor);
void push_viewport(model::Editor& editor, int kind);
void pop_viewport(model::Editor& editor);
int viewport_depth(model::Editor& editor);
// Sets the viewport of the kind on top again (after a drawing that set its own).
void reapply_viewport(model::Editor& editor);

}  // namespace editor::view
