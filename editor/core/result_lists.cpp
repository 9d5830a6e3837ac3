/*
 * Formats the lines of the result selection lists: five numbers, the delimited name and a line
 * end.
 */
#include "editor/core/result_lists.h"

#include "editor/core/text_format.h"

namespace editor::core {

namespace {

constexpr int kTypeModulus = 1000;

}  // namespace

// With type 2005, number 7 and symbol 3 this gives "2005 7 3 5 7 " and then the name.
std::string write_psl_object_line(std::string_view name, int number, int type_code, int symbol_code) {
    return format_text("%d %d %d %d %d ", type_code, number, symbol_code, type_code % kTypeModulus, number) +
           delimited(name) + "\n";
}

std::string write_psl_item_line(std::string_view name, int index, int kind, int symbol_code, int material_code) {
    // An index of zero or below puts the kind into the second field.
    return format_text("%d %d %d %d %d ", kind, index > 0 ? index : kind, symbol_code, kind, index) + delimited(name) +
           format_text(" %d\n", material_code);
}

}  // namespace editor::core
