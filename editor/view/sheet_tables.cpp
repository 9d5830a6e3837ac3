/*
 * Turns table cells into numbers, first as a number field and otherwise through the model text
 * reader, and brings numbers into int range.
 */
#include "editor/view/sheet_tables.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "editor/files/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::view {

using namespace files;

double table_cell_value(int table, int row, int column) {
    const std::string cell = platform::vemowin::Tabel_Cell_(table, row, column);
    // A decimal comma counts as the point, as in a number field ("0,5" is a half).
    if (const std::optional<double> number = platform::vemowin::number_of_text(cell)) return *number;
    ModelText text(cell);
    double value = 0;
    text.read(value);
    return value;
}

int truncated_number(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<std::int32_t>::min(), kHigh = std::numeric_limits<std::int32_t>::max();
    // Example: 3e10 is clamped to 2147483647 and -2.7 truncates to -2.
    return static_cast<int>(std::trunc(std::fmax(kLow, std::fmin(kHigh, value))));
}

}  // namespace editor::view
