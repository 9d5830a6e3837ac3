#pragma once
// The pictures of the system print list: the two system pictures and the load picture of a
// load case or an imperfection, all in model metres and in one scale that follows from the
// shortest beam and the model extents.

#include "editor/model/entry.h"
#include "editor/print/list_text.h"

namespace editor::print {

// Recomputed at every writing of the list, also without pictures (the load-case loop needs
// last_load_case).
void compute_print_scale(model::Editor& editor);
// Nothing is written without graphics.
void print_system_picture(model::Editor& editor, ListText& out, int number);
void print_load_case_picture(model::Editor& editor, ListText& out, int load_case_number);

}  // namespace editor::print
