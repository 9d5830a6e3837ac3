#pragma once
// The kernel's report: its files, page control, the labelled value line and the small
// formatting helpers that every kernel print shares.
//
// Output channels are numbered units: 1 is the interactive screen (standard output, no page
// control), a negative unit prints nothing, any other unit is the report file opened by
// einaus() (standard output while no file is open on it). Report texts are written in code
// page 850.

#include <cstdint>
#include <string>
#include <string_view>

namespace calc::concrete::kernel {

inline constexpr int kScreenUnit = 1;
inline constexpr int kLinesPerPage = 64;
inline constexpr int kNewPage = 99;  // page control's answer when a block starts a new page

// One line (without its end) on `unit`; nothing for a negative unit.
void report_line(int unit, std::string_view text);

// On the screen: the pause prompt, waiting for the user's Return.
void pause_for_return();

// Opens (mode 1 and any other mode but 2 and 3) or closes (mode 3) the kernel's input and
// output files; mode 2 is refused (`ierr` = 1).
void einaus(std::int32_t output_unit, std::int32_t& input_unit, std::int32_t mode, std::int32_t& ierr);

// Page control over pages of 64 lines: `lines` becomes 99 when the block of `lines` lines
// starts a new page; `line_count` then moves to the next page boundary.
void page_control(std::int32_t output_unit, std::int32_t& lines, std::int32_t& line_count, std::string_view title);

// Helpers on the kernel's own line count (KorvenCommon): a block of `lines` lines announced to
// the page control (on the screen nothing is announced; the answer is `lines` itself or 99),
// lines added to the count (not on the screen), and one table row announced, with the empty
// line that starts a new page; the row's count (1, or 2 after a new page) is returned.
std::int32_t announce_block(std::int32_t output_unit, std::int32_t lines);
void count_lines(std::int32_t output_unit, std::int32_t lines);
std::int32_t start_row(std::int32_t output_unit);

// " einsprung programm " + name, when the trace level is above 0.
void entry_trace(std::int32_t output_unit, std::string_view name);

// Number of decimals of a value in a field of width 9.
std::int32_t print_decimals(double x);

// ATAN2(a, b), 0 when both are below 1e-12 in magnitude.
double safe_atan2(double a, double b);

// Up to three labelled values on one line (labels of 7 characters, separator of 1); a value
// of 1e9 or more counts as absent.
void print_values(std::int32_t output_unit, std::string_view label1, std::string_view label2, std::string_view label3,
                  std::string_view separator, double value1, double value2, double value3);
// The same line as text.
std::string format_values(std::string_view label1, std::string_view label2, std::string_view label3,
                          std::string_view separator, double value1, double value2, double value3);

// Fortran-style fields: Fw.d, Iw, Ew.d, An (a field too narrow for the value is filled with
// asterisks, as the report always did).
std::string fmt_f(double x, int width, int decimals);
std::string fmt_i(long long value, int width);
std::string fmt_e(double x, int width, int digits);
std::string fmt_a(std::string_view text, int width);
std::string blanks(int n);

// Free (list-directed) layout: texts as they are, numbers separated by blanks.
std::string listed_value(double x);
std::string listed_value(int x);
inline std::string listed_value(std::string_view s) { return std::string(s); }
inline std::string listed_value(const char* s) { return std::string(s); }
inline std::string listed_value(const std::string& s) { return s; }
inline std::string listed_value(bool b) { return b ? " T" : " F"; }
template <class... Items>
std::string listed(const Items&... items) {
    std::string line;
    (line.append(listed_value(items)), ...);
    return line;
}

}  // namespace calc::concrete::kernel
