/*
 * Keeps the run's listing file in the state of the run in progress and hands writers either that
 * file or the run's `null_stream`, so no writer has to check whether a listing is open.
 * `open_listing` replaces any earlier listing, and `close_listing` reports whether buffered text
 * reached the file. The `ListingReal` inserter formats through `std::to_chars` only while the
 * stream keeps its default settings. `print_block` reads a column-stored array from the work array
 * and writes it row by row through `write_sequence`; the kind and the column count choose the line
 * layout.
 */
#include "calc/run/base/listing.h"

#include <charconv>
#include <fstream>
#include <memory>
#include <streambuf>
#include <string>

#include "calc/run/base/run.h"
#include "calc/run/base/work_array.h"
#include "common/entry.h"

namespace calc::run::base {

namespace {

using Listing = Run::Listing;

// Every function here goes through `run_in_progress()`, so the listing belongs to the current run
// and not to the process.
Listing& state() { return run_in_progress().listing; }

// Values in lines of `per_line`, each line opened by `lead`.
template <typename Format>
void write_sequence(std::ostream& out, std::int32_t count, std::int32_t per_line, std::string_view lead,
                    Format value_text) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (i % per_line == 0) out << lead;
        out << value_text(i);
        // A line ends after every `per_line` values and after the last one. For example, count 13
        // with per_line 6 breaks after i = 5, 11 and 12, so only the last line is short.
        if (i % per_line == per_line - 1 || i == count - 1) out << '\n';
    }
}

}  // namespace

bool open_listing(std::string_view id) {
    Listing& l = state();
    // Opening an fstream that is still open fails, so an earlier listing is closed first.
    if (l.file.is_open()) l.file.close();
    l.file.clear();
    // Truncation means a listing left by an earlier run of the same id is replaced, not appended
    // to.
    l.file.open(common::resolve_for_writing(std::string(id) + "xx.dru"), std::ios::binary | std::ios::trunc);
    return l.file.is_open();
}

bool close_listing() {
    Listing& l = state();
    // No open listing counts as a successful close.
    if (!l.file.is_open()) return true;
    l.file.close();
    // The close flushes the buffer, so a write that fails there (a full disk) shows up as `fail()`
    // here.
    return !l.file.fail();
}

bool listing_is_open() { return state().file.is_open(); }

void flush_listing() {
    Listing& l = state();
    if (l.file.is_open()) l.file.flush();
}

std::ostream& listing() {
    Listing& l = state();
    if (l.file.is_open()) return l.file;
    return l.null_stream;
}

std::ostream& operator<<(std::ostream& out, ListingReal real) {
    constexpr std::ios_base::fmtflags kDefaultFormat = std::ios_base::skipws | std::ios_base::dec;
    // Any change to the stream (fixed or scientific, showpos, another precision, a pending width)
    // makes `to_chars` output differ from the stream's own, so those cases use the stream
    // conversion.
    if (out.flags() != kDefaultFormat || out.precision() != 6 || out.width() != 0) return out << real.value;
    char digits[32];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, real.value, std::chars_format::general, 6);
    return out.write(digits, written.ptr - digits);
}

void print_block(WorkArray& wa, std::string_view title, std::int32_t first, std::int32_t rows, std::int32_t cols,
                 std::int32_t kind) {
    std::ostream& out = listing();
    out << '\n'
        << ' ' << common::pad_text(title, 4) << " Index" << common::format_i(first, 8) << " Zeilen"
        << common::format_i(rows, 8) << " Spalten" << common::format_i(cols, 8) << '\n';
    // Zero or negative rows or columns print only the empty-block line.
    if (rows <= 0 || cols <= 0) {
        out << " BLOCK *****  LEER  ********\n";
        return;
    }
    // Column-major index, for example first 100 and rows 3: element (2,2) is 100 + 3 + 1 = 104.
    auto index = [&](std::int32_t i, std::int32_t j) { return first + (j - 1) * rows + i - 1; };
    // One column: the whole column as one sequence; several: one sequence per row.
    const std::int32_t sequences = cols == 1 ? 1 : rows;
    const std::int32_t length = cols == 1 ? rows : cols;
    // Maps sequence `s` and position `k` (both 0-based) to the 1-based (i, j) that `index`
    // expects.
    auto element = [&](std::int32_t s, std::int32_t k) { return cols == 1 ? index(k + 1, 1) : index(s + 1, k + 1); };
    for (std::int32_t s = 0; s < sequences; ++s) {
        // Integers go 10 per line with no lead. Reals go 6 per line up to 6 columns, so one row
        // fits on one line; wider rows wrap every 12 values with narrower fields.
        if (kind == 0) {
            write_sequence(out, length, 10, "",
                           [&](std::int32_t k) { return common::format_i(wa.integer(element(s, k)), 10); });
        } else if (cols <= 6) {
            write_sequence(out, length, 6, " ",
                           [&](std::int32_t k) { return common::format_g(wa.real(element(s, k)), 12, 5); });
        } else {
            write_sequence(out, length, 12, " ",
                           [&](std::int32_t k) { return common::format_g(wa.real(element(s, k)), 10, 2); });
        }
    }
    // Flushing after each block means a run that stops later still leaves this block in the file.
    out.flush();
}

}  // namespace calc::run::base
