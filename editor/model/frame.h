#pragma once
// The editor's frame: the globals that the start-up, the main window and the actions share,
// and the end of the program.

#include <string>

namespace editor::model {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // environment, graphics mode, memory
inline constexpr int kExitUsage = 2;    // argument 1 missing or unusable

struct Frame {
    std::string model_path;  // argument 1 followed by "XXTK.EIN"
    std::string data_dir, exec_dir, temp_dir;
    int resize_flag = 0;
    int pending_action = 0;  // the main window's return flag
    int imperfection_mode = 0;
    int current_load_case_number = 1;
    int saved_load_case_number = 0, saved_imperfection_number = 0;
    int selector_mode_choice = 0, selector_index = 0;
    int last_window_width = 0, last_window_height = 0, last_window_size_known = 0;
};

// Ends the property sheets and the graphics mode and exits.
[[noreturn]] void end_program(int exit_code = kExitSuccess);

}  // namespace editor::model
