#pragma once
// The saved model "<id>XXTK.EIN": the whole model of the component as text sections, each
// found by its keyword, so their order in the file is free.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/files/imported_store.h"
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
// whole is reported with every part that could not be read; the model is then what was read of
// it (a new model without its body), and the first save keeps the damaged file under the
// editor's damaged_model_copy (empty when none). A damaged imported-section store is reported
// and kept under damaged_store_copy the same way.
void read_saved_model(model::Editor& editor);
// The name a damaged `model_path` is kept under: the first of its name with ".DEFEKT", then
// ".DEFEKT2" and on, that is not taken.
std::string damaged_copy_name(const std::string& model_path);

struct SavedModelRead {
    // What could not be read ("die Knoten", ...) in the order of the file, as the message names
    // it; empty when the file was read whole.
    std::vector<std::string> lost;
    ImportedStoreRead store;
    bool old_format = false;  // a body without the version: no imported sections and groups per beam
};
SavedModelRead read_saved_model_text(model::Editor& editor, ModelText& text);

}  // namespace editor::files
