#pragma once
// The pictures of the system print list: the two system pictures and the load picture of a
// load case or an imperfection, all in model metres and in one scale that follows from the
// shortest beam and the model extents.

#include "editor/core/list_text.h"

namespace editor::core {

class Editor;

struct PrintScale {
    double symbol_size = 0.1;  // [m], the reference size s of every symbol
    int picture_size = 500000;
    int last_load_case = 0;  // highest load case below 1000 with a load picture
};

// Recomputed at every writing of the list, also without pictures (the load-case loop needs
// last_load_case).
void compute_print_scale(Editor& editor);
// Nothing is written without graphics.
void print_system_picture(Editor& editor, ListText& out, int number);
void print_load_case_picture(Editor& editor, ListText& out, int load_case_number);

}  // namespace editor::core
