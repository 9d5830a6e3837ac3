#include "editor/core/sheet_tables.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "editor/core/model_text.h"
#include "platform/vemowin/sheets.h"

namespace editor::core {

double table_cell_value(int table, int row, int column) {
    ModelText text(platform::vemowin::Tabel_Cell_(table, row, column));
    double value = 0;
    text.read(value);
    return value;
}

int truncated_number(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<std::int32_t>::min(), kHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(std::trunc(std::fmax(kLow, std::fmin(kHigh, value))));
}

}  // namespace editor::core
