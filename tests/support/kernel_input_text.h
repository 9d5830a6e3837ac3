#pragma once
// The kernel input's value read back from the characters of <id>YYTK.EIN, for tests and the
// kernel input's fuzz target: the program itself hands the value from the conversion to the
// model build and never reads the file.
//
// Every line becomes one line of the value: a line that starts in column 1 with neither a
// blank nor the start of a value is a chapter's key line (taking the two empty lines before
// it); any other line a record of its values (an apostrophe text a quoted field, anything else
// a word that the reader takes as the target asks) with the blanks between them, so that the
// value's characters are the line's up to its slash; without a slash the record goes on with
// the next line.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "calc/run/conversion/convert_model.h"
#include "tests/support/scratch_dir.h"

namespace testsupport {

inline bool starts_kernel_value(char c) {
    return c == ' ' || c == '\t' || c == '\'' || c == '/' || c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

// Appends one line of the file to `input`.
inline void add_kernel_line_from_text(calc::run::conversion::KernelInput& input, std::string_view line) {
    if (!line.empty() && !starts_kernel_value(line[0])) {
        input.chapter(line);
        return;
    }
    calc::run::conversion::KernelRecordBuilder record = input.record();
    record.end(calc::run::conversion::KernelRecordEnd::none);
    std::size_t i = 0;
    const auto blank = [&](std::size_t k) { return line[k] == ' ' || line[k] == '\t'; };
    while (i < line.size()) {
        if (blank(i)) {
            std::size_t k = i;
            while (k < line.size() && blank(k)) ++k;
            if (k < line.size() && line[k] == '/') {
                if (k - i > 1) record.add_blanks(line.substr(i, k - i - 1));
                record.end(calc::run::conversion::KernelRecordEnd::slash);
                return;
            }
            record.add_blanks(line.substr(i, k - i));
            i = k;
            continue;
        }
        if (line[i] == '/') {
            record.end(calc::run::conversion::KernelRecordEnd::glued_slash);
            return;
        }
        if (line[i] == '\'') {
            std::string text;
            std::size_t k = i + 1;
            for (;;) {
                const std::size_t quote = line.find('\'', k);
                if (quote == std::string_view::npos) {
                    // An open apostrophe: the rest of the line as one word, which no number reads.
                    record.add_text(line.substr(i));
                    return;
                }
                text.append(line.substr(k, quote - k));
                k = quote + 1;
                if (k < line.size() && line[k] == '\'') {
                    text.push_back('\'');
                    ++k;
                    continue;
                }
                break;
            }
            record.add_bare_quoted(text);
            i = k;
            continue;
        }
        std::size_t k = i;
        while (k < line.size() && !blank(k) && line[k] != '/') ++k;
        record.add_text(line.substr(i, k - i));
        i = k;
    }
}

inline calc::run::conversion::KernelInput kernel_input_from_text(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    // A key line stands for the two empty lines before it too.
    std::vector<bool> taken(lines.size(), false);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].empty() || starts_kernel_value(lines[k][0])) continue;
        for (std::size_t e = 1; e <= 2 && e <= k && lines[k - e].empty() && !taken[k - e]; ++e) taken[k - e] = true;
    }
    calc::run::conversion::KernelInput input;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!taken[k]) add_kernel_line_from_text(input, lines[k]);
    }
    return input;
}

inline calc::run::conversion::KernelInput kernel_input_from_file(const std::filesystem::path& path) {
    return kernel_input_from_text(read_text(path));
}

}  // namespace testsupport
