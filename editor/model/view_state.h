#pragma once
// What an editing session keeps of its view: the scale and centre of the mapping between model
// coordinates (metres, x to the right, z downwards) and screen pixels, the drawing area, and the
// extents of the model.

namespace editor::model {

class Editor;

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

// Bounding box of the nodes widened by a tenth of its diagonal; 15 x 10 m from the origin
// without nodes, and a 15 x 10 m box centred on the point when all nodes lie in one point.
void compute_model_extents(Editor& editor);

}  // namespace editor::model
