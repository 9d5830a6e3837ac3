#pragma once
// Reading the cells of a sheet's table back as numbers.

namespace editor::view {

// The number a cell holds as typed (a decimal comma read as the point); 0 for an empty or
// unreadable cell.
double table_cell_value(int table, int row, int column);
// A number field taken as a whole number: truncated towards zero, and kept within the range
// of a record's integer (a typed 1e20 or NaN must not reach the cast).
int truncated_number(double value);

}  // namespace editor::view
