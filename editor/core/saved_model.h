#pragma once
// The saved model "<id>XXTK.EIN": the whole model of the component as text sections, each
// found by its keyword, so their order in the file is free.

#include <array>
#include <cstdint>
#include <string>

#include "editor/core/model_store.h"
#include "editor/core/model_text.h"

namespace editor::core {

class Editor;

// Values the body carries that the editor keeps and writes back unchanged.
struct PassThrough {
    std::array<std::int32_t, 4> a_ints = {};
    std::array<double, 2> a_reals = {};
    std::array<std::int32_t, 8> ints_b = {};
    std::array<std::int32_t, 4> ints_c = {};
    double reserve_real_2 = 5.0;  // tolerance of the effective stiffnesses [%], printed
    double reserve_real_4 = 1000.0;
    double reserve_real_5 = 1.1;
    std::int32_t reserve_int = 1;
    double reserve_real_6 = 2.0;
    std::array<std::int32_t, 7> flags = {};  // the first always reads as 0
    struct Pair {
        std::int32_t i = 0;
        double r = 0;
    };
    std::array<Pair, 98> table = {};
};

// The stored timber grade of an old file in place: 10 and above lose 10; old codes map onto
// today's grades, and a stored 9 is the unset grade -1.
void map_old_type_code(std::int32_t* timber_grade);

// The saved model's text.
std::string saved_model_text(Editor& editor);
std::string write_model_body(Editor& editor);
// Writes the file and the imported-section store; false (with the message) when the file
// could not be written.
bool write_saved_model(Editor& editor);

// Reads the model into the (empty) store, or sets up a new model. A file that cannot be read
// whole is reported; the model is then what was read of it (a new model without its body), and
// the first save keeps the damaged file under the editor's damaged_model_copy (empty when none).
void read_saved_model(Editor& editor);
// The name a damaged `model_path` is kept under: the first of its name with ".DEFEKT", then
// ".DEFEKT2" and on, that is not taken.
std::string damaged_copy_name(const std::string& model_path);
// The reading of the text: empty when it was read whole, else what could not be read ("die
// Knoten", ...), as the message says it.
std::string read_saved_model_text(Editor& editor, ModelText& text);
std::string read_model_body(Editor& editor, ModelText& text);

}  // namespace editor::core
