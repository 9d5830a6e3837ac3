#pragma once
// The saved model "<id>XXTK.EIN": the whole model of the component as text sections, each
// found by its keyword, so their order in the file is free.

#include <cstdint>
#include <string>

#include "editor/files/model_text.h"
#include "editor/model/entry.h"

namespace editor::files {

// The stored timber grade of an old file in place: 10 and above lose 10; old codes map onto
// today's grades, and a stored 9 is the unset grade -1.
void map_old_type_code(std::int32_t* timber_grade);

// The saved model's text.
std::string saved_model_text(model::Editor& editor);
std::string write_model_body(model::Editor& editor);
// Writes the file and the imported-section store; false (with the message) when the file
// could not be written.
bool write_saved_model(model::Editor& editor);

// Reads the model into the (empty) store, or sets up a new model. A file that cannot be read
// whole is reported; the model is then what was read of it (a new model without its body), and
// the first save keeps the damaged file under the editor's damaged_model_copy (empty when none).
void read_saved_model(model::Editor& editor);
// The name a damaged `model_path` is kept under: the first of its name with ".DEFEKT", then
// ".DEFEKT2" and on, that is not taken.
std::string damaged_copy_name(const std::string& model_path);
// The reading of the text: empty when it was read whole, else what could not be read ("die
// Knoten", ...), as the message says it.
std::string read_saved_model_text(model::Editor& editor, ModelText& text);
std::string read_model_body(model::Editor& editor, ModelText& text);

}  // namespace editor::files
