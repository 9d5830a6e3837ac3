#pragma once
// Writers of the print-list markup that every print list of the design checks is made of.
//
// A print list is code-page-850 text, one record a line. A directive line ("#SHOWTABLE",
// "#CONTENTS", "#END_OF_TEXT" ...) is followed by its parameter lines; inside any text the byte
// 0xCE ("╬") starts an in-line control sequence. The writers put an empty line before a
// directive, as the print system's own lists do. Every writer does nothing without a stream.
//
// Formats and texts are given as UTF-8 source text and reach the file in code page 850.

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "calc/checks/messages.h"

namespace calc::checks {

// print_list_text: a printf-style format (UTF-8) with its values, written to `out`; true when
// written in full (also for an empty text), false without a stream or on a write error.
bool write_list_bytes(std::FILE* out, std::string_view bytes);
template <typename... Values>
bool print_list_text(std::FILE* out, std::string_view utf8_format, Values... values) {
    if (!out) return false;
    return write_list_bytes(out, format_text(utf8_format, values...));
}

// One row of a table built from printf's fields without the library's format parse: the same
// bytes as the printf-style format of its fields, for the rows written once per point and load
// case. Widths are minimum widths, as printf's: a longer field widens the row.
//
//   ListRow row;
//   row.text(" ").integer(number, 3).text(" ").fixed(v, 7, 2).text("\n");   // " %3d %7.2f\n"
//   write_list_bytes(out, row.view());
class ListRow {
public:
    // "%s" (width 0) or "%<width>s": the bytes as they stand, blanks before them up to the width.
    ListRow& text(std::string_view s, int width = 0);
    // "%<width>d".
    ListRow& integer(std::int64_t value, int width);
    // "%<width>.<decimals>f".
    ListRow& fixed(double value, int width, int decimals);
    // Empties the row for the next one; its storage stays.
    void clear() { text_.clear(); }
    std::string_view view() const { return text_; }

private:
    std::string text_;
};

// The three counts of title lines and the two counts of header lines of a table.
struct TableTitles {
    int first = 0, second = 0, third = 0;
};
struct TableHeaders {
    int names = 0, units = 0;
};

// begin_table: the table directive, the title counts and lines, the head line (rows up to the
// end directive) with the number of tab positions when there are any, the tab line and the
// header lines. Titles and header lines are code-page-850 text (format_text) without their line
// ends.
struct TableHead {
    TableTitles titles;
    std::initializer_list<std::string_view> title_lines;
    TableHeaders headers;
    std::initializer_list<double> tabs;
    std::initializer_list<std::string_view> header_lines;
};
bool begin_table(std::FILE* out, const TableHead& head);

// end_text: "#END_OF_TEXT", which ends the rows of a table or the lines of a text.
bool end_text(std::FILE* out);

// contents_entry: a contents entry (code page 850 text) at this place.
bool contents_entry(std::FILE* out, std::string_view encoded_text);

// The table-column underline group "╬{U<x1> <x2>}" in code page 850.
std::string underline_columns(double x1, double x2);

}  // namespace calc::checks
