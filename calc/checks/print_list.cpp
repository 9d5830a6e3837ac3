/*
 * Writes the print-list markup of the design checks. begin_table emits the "#SHOWTABLE" directive
 * with its three title counts, then the title lines, the head line, the tab line and the header
 * lines, and the && chain stops at the first failed write. end_text and contents_entry emit their
 * own directives. Every byte goes through write_list_bytes, which reports false without a stream
 * or on a short fwrite. ListRow builds a whole row field by field, each field right-aligned to a
 * minimum width as printf would, so the row can be written in one call.
 */
#include "calc/checks/print_list.h"

#include <charconv>
#include <cmath>

#include "common/entry.h"

namespace calc::checks {

namespace {

// Each line gets its own "\n". The first failed write returns false, and the lines after it are
// not written.
bool write_lines(std::FILE* out, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines)
        if (!write_list_bytes(out, line) || !write_list_bytes(out, "\n")) return false;
    return true;
}

// The head line: header counts, rows up to the end directive (-1), the unused word (-1) and,
// when there are tab positions, their number.
bool write_head_line(std::FILE* out, const TableHead& head) {
    // The tab count is written only when there are tabs, so the head line has five numbers or
    // four. For example, names 2, units 1 and three tabs give "2 1 -1 -1 3".
    const int tabs = static_cast<int>(head.tabs.size());
    const std::string line = tabs > 0 ? format_text("%d %d -1 -1 %d\n", head.headers.names, head.headers.units, tabs)
                                      : format_text("%d %d -1 -1\n", head.headers.names, head.headers.units);
    return write_list_bytes(out, line);
}

// The tab positions as the shortest decimal text ("7 31.5 59.5 68.5").
bool write_tab_line(std::FILE* out, std::initializer_list<double> tabs) {
    // An empty tab list writes no line at all, which matches a head line written without a tab
    // count.
    if (tabs.size() == 0) return true;
    std::string line;
    // "%g" writes 7.0 as "7" and 31.5 as "31.5". Blanks go only between positions, never before
    // the first.
    for (double tab : tabs) line += (line.empty() ? "" : " ") + format_text("%g", tab);
    return write_list_bytes(out, line + "\n");
}

}  // namespace

bool write_list_bytes(std::FILE* out, std::string_view bytes) {
    if (!out) return false;
    if (bytes.empty()) return true;
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

bool begin_table(std::FILE* out, const TableHead& head) {
    if (!out) return false;
    const TableTitles& t = head.titles;
    return print_list_text(out, "\n#SHOWTABLE\n%d %d %d\n", t.first, t.second, t.third) &&
           write_lines(out, head.title_lines) && write_head_line(out, head) && write_tab_line(out, head.tabs) &&
           write_lines(out, head.header_lines);
}

bool end_text(std::FILE* out) { return print_list_text(out, "#END_OF_TEXT\n"); }

bool contents_entry(std::FILE* out, std::string_view encoded_text) {
    return print_list_text(out, "\n#CONTENTS\n ") && write_list_bytes(out, encoded_text) && write_list_bytes(out, "\n");
}

ListRow& ListRow::text(std::string_view s, int width) {
    // A string as long as the width or longer is appended without padding, so "abc" at width 2
    // stays "abc". A width of zero or less never pads.
    if (width > 0 && s.size() < static_cast<std::size_t>(width))
        text_.append(static_cast<std::size_t>(width) - s.size(), ' ');
    text_.append(s);
    return *this;
}

ListRow& ListRow::integer(std::int64_t value, int width) {
    char digits[24];
    // 24 bytes hold the longest int64 text (20 characters with the sign), so to_chars always has
    // room.
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return text({digits, static_cast<std::size_t>(end.ptr - digits)}, width);
}

ListRow& ListRow::fixed(double value, int width, int decimals) {
    // The largest double has 309 digits before the point; the rare field beyond the room and
    // infinity or NaN take printf itself.
    char digits[400];
    // Only finite values with 0..60 decimals take the to_chars path. Infinity, NaN, negative
    // decimals and more than 60 decimals go to snprintf, which applies the width itself.
    if (std::isfinite(value) && decimals >= 0 && decimals <= 60) {
        const std::to_chars_result end = common::to_chars_fixed(digits, digits + sizeof digits, value, decimals);
        if (end.ec == std::errc()) return text({digits, static_cast<std::size_t>(end.ptr - digits)}, width);
    }
    const int size = std::snprintf(digits, sizeof digits, "%*.*f", width, decimals, value);
    if (size > 0 && static_cast<std::size_t>(size) < sizeof digits)
        text_.append(digits, static_cast<std::size_t>(size));
    return *this;
}

std::string underline_columns(double x1, double x2) { return format_text("╬{U%.1f %.1f}", x1, x2); }

}  // namespace calc::checks
