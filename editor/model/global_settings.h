#pragma once
// The calculation mode and the iteration settings of the model.

namespace editor::model {

struct GlobalSettings {
    int mode_index = -1;                    // -1 not chosen yet (new model), else 0..8
    double deformation_tolerance = 0.0001;  // [m]; edited in mm
    double equilibrium_tolerance = 0.01;    // [kN]
    double max_iterations = 10;
};

inline constexpr int kModeCount = 9;
// The calculation mode written for a mode index (0 outside 0..8).
int mode_code(int mode_index);
// The mode's picture, empty for index 1, which only old models hold.
const char* mode_picture(int mode_index);
// How the design checks evaluate the mode's results.
int evaluation_kind(int mode_index);

// Which of the sheet's three fields a mode lets the user edit.
struct GlobalFieldActivity {
    bool deformation_tolerance = false;
    bool equilibrium_tolerance = false;
    bool max_iterations = false;
};
GlobalFieldActivity global_field_activity(int mode_index);

}  // namespace editor::model
