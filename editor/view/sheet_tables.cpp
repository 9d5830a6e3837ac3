#include "editor/view/sheet_tables.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "editor/files/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::view {

using namespace files;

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

}  // namespace editor::view
