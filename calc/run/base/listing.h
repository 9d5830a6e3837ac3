#pragma once
// The listing of the analysis, <id>xx.dru (unit 6): created by the mode reader at the start
// of the run; print blocks and the analysis' own lines are appended to it. Text in code
// page 850.

#include <cstdint>
#include <ostream>
#include <string_view>

#include "calc/run/base/work_array.h"

namespace calc::run::base {

inline constexpr std::int32_t kListingUnit = 6;

// Creates or replaces "<id>xx.dru" in the working folder; false when it cannot be created.
bool open_listing(std::string_view id);
// False when something written to it did not reach the file (a full disk).
bool close_listing();
bool listing_is_open();
// Hands what the listing holds to the file (a stopped run keeps what was written).
void flush_listing();

// The listing stream (a stream that discards everything while no listing is open).
std::ostream& listing();

// A real for the listing: `out << listing_real(v)` writes what `out << v` writes, the six
// significant digits of "%g" on a stream of the default format, through std::to_chars rather
// than the stream's locale-aware conversion, which costs several times as much per number (the
// trace lines of the buckling sets write some hundred thousand). A stream set to another format
// takes its own conversion.
struct ListingReal {
    double value;
};
inline ListingReal listing_real(double value) { return {value}; }
std::ostream& operator<<(std::ostream& out, ListingReal real);

// Writes a named array of the work array to the listing: its header line, then the values
// by rows. `first` is the index of element (1,1); the array is stored by columns (element
// (i, j) at first + (j-1)*rows + i - 1); kind 0 reads the integer view, any other the real
// view. A shape without elements prints the line "BLOCK *****  LEER  ********".
void print_block(WorkArray& wa, std::string_view title, std::int32_t first, std::int32_t rows, std::int32_t cols,
                 std::int32_t kind);

}  // namespace calc::run::base
