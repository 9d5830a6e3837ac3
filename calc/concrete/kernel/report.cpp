/*
 * Routes every kernel print to a numbered unit: report_line converts the text to CP850 and writes
 * it either to the report file einaus() opened on that unit or to standard output. The open files
 * live in a Channels object stored type-erased in the current kernel run and created on first use.
 * For paged units, announce_block, start_row and count_lines keep the line count in KorvenCommon.
 * The remaining functions build fixed-width Fortran-style fields and the column-aligned
 * three-value line.
 */
#include "calc/concrete/kernel/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "calc/concrete/kernel/korven_common.h"
#include "common/entry.h"

namespace calc::concrete::kernel {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The channels einaus() opened: the report file on its unit and the input file on unit 5.
struct Channels {
    File output;
    int output_unit = -1;
    File input;
};

// The channels of the kernel's run in progress, closed at its end.
Channels& channels() {
    // make_shared records the Channels deleter, so releasing this void pointer still destroys the
    // Channels and closes both files.
    std::shared_ptr<void>& held = kernel_run_in_progress().channels;
    if (!held) held = std::make_shared<Channels>();
    return *static_cast<Channels*>(held.get());
}

constexpr int kInputFileUnit = 5;

bool is_blank_text(std::string_view s) { return s.empty() || s.front() == ' '; }

// A kernel name field without its trailing blanks.
std::string trimmed(std::string_view s) {
    // Example: "OUT.LST   " gives "OUT.LST"; an all-blank field has no non-blank character (npos)
    // and gives an empty string.
    const auto end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

void console_line(std::string_view text) {
    const std::string bytes = common::cp850(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

void report_line(int unit, std::string_view text) {
    if (unit < 0) return;
    Channels& ch = channels();
    // The file receives the line only when it is open and was opened on this very unit. The screen
    // unit, any other unit, or a failed open all fall back to standard output, and file lines are
    // not flushed here.
    if (unit != kScreenUnit && ch.output && ch.output_unit == unit) {
        const std::string bytes = common::cp850(text);
        std::fwrite(bytes.data(), 1, bytes.size(), ch.output.get());
        std::fputc('\n', ch.output.get());
        return;
    }
    console_line(text);
}

void pause_for_return() {
    console_line("... WEITER MIT TASTE S (BZW. s) UND RETURN");
    std::string answer;
    std::getline(std::cin, answer);
}

void einaus(std::int32_t output_unit, std::int32_t& input_unit, std::int32_t mode, std::int32_t& ierr) {
    KorvenCommon& c = korven_common();
    entry_trace(output_unit, "einaus");
    Channels& ch = channels();
    // Mode 3 closes the input file unless the caller's input unit is the screen, and closes the
    // report file only when it was opened on this output unit; ierr is left as it is.
    if (mode == 3) {
        if (input_unit != kScreenUnit) ch.input.reset();
        if (output_unit >= 0 && output_unit != kScreenUnit && ch.output_unit == output_unit) {
            ch.output.reset();
            ch.output_unit = -1;
        }
        return;
    }
    if (mode == 2) {
        ierr = 1;
        return;
    }
    // Every mode but 2 and 3 opens: input_unit starts as the screen and becomes 5 only when an
    // input name is given.
    input_unit = kScreenUnit;
    if (!is_blank_text(c.input_name)) {
        input_unit = kInputFileUnit;
        // Opened as an existing-or-new file; nothing reads from it.
        const auto path = common::resolve_for_reading(trimmed(c.input_name));
        ch.input.reset(std::fopen(path.string().c_str(), "a+b"));
        if (!ch.input) {
            if (output_unit >= 0) console_line(" Die Datei " + trimmed(c.input_name) + " existiert nicht!!");
            ierr = 1;
            return;
        }
    }
    // Unit 1 is the screen itself; no file is opened on it.
    if (output_unit < 0 || output_unit == kScreenUnit) return;
    const auto path = common::resolve_for_writing(trimmed(c.output_name));
    ch.output.reset(std::fopen(path.string().c_str(), "wb"));
    if (!ch.output) {
        ch.output_unit = -1;
        console_line(" Die Datei " + trimmed(c.output_name) + " kann nicht geoeffnet werden!!");
        ierr = 1;
        return;
    }
    // The unit is recorded only after a successful open, so the three listed lines below already
    // go into the new file; for example, listed(" akn=", 6) gives " akn= 6".
    ch.output_unit = output_unit;
    report_line(output_unit, listed(" EINAUS: ", mode));
    report_line(output_unit, listed(" outnam=", c.output_name));
    report_line(output_unit, listed(" akn=", output_unit));
}

void page_control(std::int32_t /*output_unit*/, std::int32_t& lines, std::int32_t& line_count,
                  std::string_view /*title*/) {
    // Worked example with 64 lines per page: line_count 130 leaves rest 2 and free 62. A block of
    // 5 fits, so lines stays 5. A block of 70 does not fit, so lines becomes 99 and line_count
    // jumps to 192, the next boundary. At a boundary (rest 0, free 64, count 0 included), lines
    // becomes 99 without moving the count.
    const int rest = line_count % kLinesPerPage;
    const int free = kLinesPerPage - rest;
    if (free < lines || free == kLinesPerPage) {
        lines = kNewPage;
        if (free != kLinesPerPage) line_count += free;
    }
}

std::int32_t announce_block(std::int32_t output_unit, std::int32_t lines) {
    if (output_unit == kScreenUnit) return lines;
    KorvenCommon& c = korven_common();
    page_control(output_unit, lines, c.line_count, c.project_name);
    return lines;
}

void count_lines(std::int32_t output_unit, std::int32_t lines) {
    if (output_unit != kScreenUnit) korven_common().line_count += lines;
}

std::int32_t start_row(std::int32_t output_unit) {
    // A new page costs one empty line before the row, so the row counts 2. The caller passes the
    // returned count to count_lines, because announcing changes line_count only when a page is
    // skipped.
    if (announce_block(output_unit, 1) != kNewPage) return 1;
    report_line(output_unit, "");
    return 2;
}

void entry_trace(std::int32_t output_unit, std::string_view name) {
    if (korven_common().trace_level > 0) report_line(output_unit, " einsprung programm " + std::string(name));
}

// Keeps the value within 9 characters. When |x| is below 1 it gets 4 decimals; otherwise it gets 5
// minus the whole part of log10, clamped to 0..4. For example, 123.4 gives 3 ("  123.400"), 12345
// gives 1 and 1e6 gives 0. NaN fails the first test and, like infinity, gets 0.
std::int32_t print_decimals(double x) {
    const double a = std::fabs(x);
    if (a < 1.0) return 4;
    if (!std::isfinite(a)) return 0;
    const int d = 5 - static_cast<int>(std::log10(a));
    return std::clamp(d, 0, 4);
}

double safe_atan2(double a, double b) {
    if (std::fabs(a) < 1.0e-12 && std::fabs(b) < 1.0e-12) return 0.0;
    return std::atan2(a, b);
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

std::string fmt_a(std::string_view text, int width) {
    std::string s(text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(width))));
    s.resize(static_cast<std::size_t>(width), ' ');
    return s;
}

std::string fmt_f(double x, int width, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, x);
    std::string s(buf);
    // A value wider than its field becomes width asterisks: fmt_f(1234567.0, 9, 4) would need 12
    // characters and so gives "*********".
    if (static_cast<int>(s.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return s;
}

std::string fmt_i(long long value, int width) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*lld", width, value);
    std::string s(buf);
    if (static_cast<int>(s.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return s;
}

std::string fmt_e(double x, int width, int digits) {
    // 0.dddE+xx: the mantissa below 1, as the report's exponent fields show it.
    int exponent = 0;
    double mantissa = 0.0;
    if (x != 0.0 && std::isfinite(x)) {
        exponent = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
        mantissa = std::fabs(x) / std::pow(10.0, exponent);
        const double scale = std::pow(10.0, digits);
        // The exponent puts the mantissa in [0.1, 1), so 1234.5 with 3 digits prints as
        // "0.123E+04". Rounding can still reach 1.0: 0.99996 gives 1000/1000, so the mantissa
        // moves one place and the field reads "0.100E+01".
        if (std::round(mantissa * scale) >= scale) {
            mantissa /= 10.0;
            ++exponent;
        }
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s0.%0*lldE%c%02d", x < 0 ? "-" : "", digits,
                  static_cast<long long>(std::round(mantissa * std::pow(10.0, digits))), exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    std::string s(buf);
    if (static_cast<int>(s.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return blanks(width - static_cast<int>(s.size())) + s;
}

std::string listed_value(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %.10G", x);
    return buf;
}

std::string listed_value(int x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %d", x);
    return buf;
}

std::string format_values(std::string_view label1, std::string_view label2, std::string_view label3,
                          std::string_view separator, double value1, double value2, double value3) {
    const auto f9 = [](double v) { return fmt_f(v, 9, print_decimals(v)); };
    const auto absent = [](double v) { return v >= kNotGiven; };
    const std::string sep = fmt_a(separator, 2);
    const std::string l1 = fmt_a(label1, 7), l2 = fmt_a(label2, 7), l3 = fmt_a(label3, 7);
    const std::string pair2 = l2 + sep + f9(value2);
    const std::string pair3 = l3 + sep + f9(value3);
    const std::string first = trimmed(label1);
    // Every layout starts the second pair at column 33; here that is 9 + 7 + 17 blanks, and value1
    // is never printed.
    if (first == "(s)" || first == "(g)") return blanks(9) + l1 + blanks(17) + pair2 + blanks(5) + pair3;
    if (trimmed(label3) == "MUE (%)") {
        // Here value1 is the group count, and 1 selects the singular word, padded to 7 characters
        // like the plural. label1 carries the group numbers in 9 columns, since 9 + 7 + 2 + 9 + 6
        // = 33.
        const std::string word = static_cast<int>(value1) == 1 ? "Gruppe " : "Gruppen";
        return blanks(9) + word + sep + fmt_a(label1, 9) + blanks(6) + pair2 + blanks(5) + pair3;
    }
    if (absent(value1)) return blanks(33) + pair2 + blanks(5) + pair3;
    const std::string pair1 = blanks(9) + l1 + sep + f9(value1);
    // The 29 blanks are 6 + 18 + 5 and stand in for the missing second pair, so the third pair
    // stays in its column.
    if (absent(value2) && !absent(value3)) return pair1 + blanks(29) + pair3;
    if (!absent(value2) && absent(value3)) return pair1 + blanks(6) + pair2;
    if (absent(value2) && absent(value3)) return pair1;
    return pair1 + blanks(6) + pair2 + blanks(5) + pair3;
}

void print_values(std::int32_t output_unit, std::string_view label1, std::string_view label2, std::string_view label3,
                  std::string_view separator, double value1, double value2, double value3) {
    report_line(output_unit, format_values(label1, label2, label3, separator, value1, value2, value3));
}

}  // namespace calc::concrete::kernel
