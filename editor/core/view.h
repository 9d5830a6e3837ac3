#pragma once
// The mapping between model coordinates (metres, x to the right, z downwards) and screen
// pixels, the model extents, and the stack of clipping viewports.

namespace editor::core {

struct Extents {
    double x_min = 0, x_max = 15.0, z_min = 0, z_max = 10.0;
};

struct ViewState {
    double zoom = 1;
    double base_scale = 0;  // pixels per metre at zoom 1
    double centre_x = 0, centre_z = 0;
    int screen_centre_x = 0, screen_centre_y = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // the drawing area
    Extents extents;
    double fit_width = 0, fit_height = 0;
};
ViewState& view();

// Bounding box of the nodes widened by a tenth of its diagonal; 15 x 10 m from the origin
// without nodes, and a 15 x 10 m box centred on the point when all nodes lie in one point.
void compute_model_extents();

void world_to_screen(double x, double z, int* sx, int* sy);
void screen_to_world(int sx, int sy, double* x, double* z);
void set_drawing_area(int left, int top, int right, int bottom);
void fit_view_to_model();
void redraw_view();

// Viewport kinds.
inline constexpr int kWholeWindow = 1;
inline constexpr int kDrawingArea = 2;
inline constexpr int kViewportStackSize = 33;

void init_viewport_stack();
void push_viewport(int kind);
void pop_viewport();
int viewport_depth();

}  // namespace editor::core
