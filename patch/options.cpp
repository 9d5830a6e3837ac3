/*
 * Turns the text of an options file into an Options value. parse_options cuts the text into lines,
 * drops a trailing carriage return from each, and hands each line to apply_line. apply_line
 * matches the first four characters against six keys and overwrites the matching field, so a later
 * line wins. read_options loads the whole file as bytes before parsing.
 */
#include "patch/options.h"

#include <fstream>
#include <iterator>

#include "common/entry.h"
#include "patch/versions.h"

namespace patch {

namespace {

// The first word of a value ("%s"): up to the first blank.
std::string first_word(std::string_view value) {
    std::size_t begin = 0;
    while (begin < value.size() && (value[begin] == ' ' || value[begin] == '\t')) ++begin;
    std::size_t end = begin;
    while (end < value.size() && value[end] != ' ' && value[end] != '\t') ++end;
    return std::string(value.substr(begin, end - begin));
}

void apply_line(std::string_view line, Options& options) {
    // A line shorter than four characters cannot hold a key and leaves the options unchanged.
    if (line.size() < 4) return;
    const std::string_view key = line.substr(0, 4);
    std::string_view value = line.substr(4);
    // Strips every leading blank and '=', so "VMIN = 502" and "VMIN=502" both give the value
    // "502".
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t' || value.front() == '='))
        value.remove_prefix(1);
    if (common::equal_nocase(key, "HOME")) {
        options.home = first_word(value);
    } else if (common::equal_nocase(key, "VKVX")) {
        // A value with no readable major number stores 0; for NKVX that means no desktop patch.
        options.vkvx = parse_desktop_version(value).value_or(0);
    } else if (common::equal_nocase(key, "NKVX")) {
        options.nkvx = parse_desktop_version(value).value_or(0);
    } else if (common::equal_nocase(key, "VMIN")) {
        options.vmin = parse_build(value);
    } else if (common::equal_nocase(key, "VMAX")) {
        options.vmax = parse_build(value);
    } else if (common::equal_nocase(key, "VNEW")) {
        options.vnew = parse_build(value);
    }
}

}  // namespace

Options parse_options(std::string_view text) {
    Options options;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        apply_line(line, options);
        // Without a newline this was the last line. Stopping here is needed because npos + 1 wraps
        // to 0, which would leave the text unchanged and loop forever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return options;
}

std::optional<Options> read_options(const std::filesystem::path& file) {
    std::ifstream in(common::resolve_for_reading(file), std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse_options(text);
}

}  // namespace patch
