#pragma once
// The options of the system print list, kept with the saved model.

namespace editor::core {

struct PrintOptions {
    int print_with_explanations = 1;
    int print_with_graphics = 1;
    double graphics_size_factor = 1.0;  // 0.2 to 4.0
};

}  // namespace editor::core
