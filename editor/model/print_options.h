#pragma once
// The options of the system print list, kept with the saved model, and the scale of its pictures.

namespace editor::model {

struct PrintOptions {
    int print_with_explanations = 1;
    int print_with_graphics = 1;
    double graphics_size_factor = 1.0;  // 0.2 to 4.0
};

// Set at every writing of the list.
struct PrintScale {
    double symbol_size = 0.1;  // [m], the reference size s of every symbol
    int picture_size = 500000;
    int last_load_case = 0;  // highest load case below 1000 with a load picture
};

}  // namespace editor::model
