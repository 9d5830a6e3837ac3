#pragma once
// The frame around the drawing area: its top and left bands are rulers of the model
// coordinates x and z in metres, with exclusive-or marks that follow the mouse.

namespace editor::model {
class Editor;
}

namespace editor::view {

// Band width w around the drawing area (left, top, right, bottom).
void set_ruler_geometry(model::Editor& editor, int w, int left, int top, int right, int bottom);
void set_ruler_colours(model::Editor& editor, int background, int lines, int mark);

void draw_rulers(model::Editor& editor);

double column_to_x(model::Editor& editor, int column);
double row_to_z(model::Editor& editor, int row);
// The inverse, limited to -1000000 .. 1000000.
int x_to_column(model::Editor& editor, float x);
int z_to_row(model::Editor& editor, float z);

// A step of 1, 2.5, 5 or 10 times a power of ten near |value| / divisions, with the sign of
// value; 0 for a value of 0, NaN or infinity (no ticks are drawn then).
double nice_step(double value, int divisions);
// The printf format of the labels for a step: fixed decimals enough to tell two ticks apart.
const char* ruler_label_format(double step);

// Moves, draws (on) or removes (off) the marks at the mouse position.
void update_ruler_marks(model::Editor& editor, int on);
// The marks at (x, y); 0 when (x, y) lies outside the drawing area in both directions.
int draw_ruler_marks(model::Editor& editor, int x, int y);
bool ruler_marks_drawn(model::Editor& editor);

}  // namespace editor::view
