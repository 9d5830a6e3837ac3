/*
 * Keeps the file prefix of the current session, builds prefixed names from it, opens and removes
 * prefixed files, and reads lines, numbers and delimited text from input streams. Every name
 * passes through compose_prefixed_name. A name too long for kNameBufferSize becomes empty:
 * open_prefixed then gives null, and remove_prefixed gives true without touching any file. Reading
 * modes resolve the name for reading, the others for writing, before the stream is opened.
 */
#include "calc/checks/run_files.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <system_error>

#include "calc/checks/check_session.h"
#include "common/entry.h"

namespace calc::checks {

namespace {

// The prefix lives in the session, so each session keeps its own.
std::string& prefix_storage() { return current_session().prefix; }

std::ios::openmode stream_mode(OpenMode mode) {
    switch (mode) {
        case OpenMode::read_text: return std::ios::in;
        case OpenMode::read_binary: return std::ios::in | std::ios::binary;
        // Write and update both truncate; update can also read back.
        case OpenMode::write: return std::ios::out | std::ios::trunc | std::ios::binary;
        case OpenMode::append: return std::ios::out | std::ios::app | std::ios::binary;
        case OpenMode::update: return std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary;
    }
    // Reached only for a value outside the listed modes, which then opens for reading.
    return std::ios::in;
}

bool reads(OpenMode mode) { return mode == OpenMode::read_text || mode == OpenMode::read_binary; }

// The rest of the current line without its line end (and without the CR of CR LF); false when
// the stream has ended before any character.
bool rest_of_line(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Parses up to values.size() numbers of `line` with `parse` (a strtol / strtod wrapper that
// returns the end of the number, or its start when there is none).
template <typename T, typename Parse>
void parse_fields(const std::string& line, std::span<T> values, Parse parse) {
    const char* at = line.c_str();
    for (T& value : values) {
        const char* end = at;
        const T parsed = parse(at, &end);
        // Parsing stops at the first field that is not a number, and the values after it keep the
        // zeros the callers set: "3 4 x 7" read into 4 values gives 3, 4, 0, 0.
        if (end == at) break;
        value = parsed;
        at = end;
    }
}

}  // namespace

const std::string& set_file_prefix(std::string_view text) {
    // The prefix is cut to kPrefixLimit characters.
    prefix_storage() = std::string(text.substr(0, kPrefixLimit));
    return prefix_storage();
}

const std::string& file_prefix() { return prefix_storage(); }

bool compose_prefixed_name(std::string& out, std::string_view name, std::size_t size) {
    out = prefix_storage();
    out += name;
    // `size` counts a place for a terminator, so a size of 10 holds 9 characters: "ab" +
    // "cdefghij" is 10 characters, is cut to 9, and gives false.
    if (out.size() + 1 <= size) return true;
    out.resize(size > 0 ? size - 1 : 0);
    return false;
}

std::string prefixed_name(std::string_view name) {
    std::string out;
    // A cut name is not used; the result is then empty.
    return compose_prefixed_name(out, name, kNameBufferSize) ? out : std::string();
}

std::unique_ptr<std::fstream> open_prefixed(std::string_view name, OpenMode mode) {
    const std::string composed = prefixed_name(name);
    if (composed.empty()) return nullptr;
    const std::filesystem::path path =
        reads(mode) ? common::resolve_for_reading(composed) : common::resolve_for_writing(composed);
    auto stream = std::make_unique<std::fstream>(path, stream_mode(mode));
    if (!stream->is_open()) return nullptr;
    return stream;
}

bool remove_prefixed(std::string_view name) {
    const std::string composed = prefixed_name(name);
    if (composed.empty()) return true;
    // The existing file is looked up without regard to case, and a missing file counts as removed.
    const auto existing = common::find_existing_nocase(composed);
    if (!existing) return true;
    std::error_code error;
    return !std::filesystem::remove(*existing, error);
}

void skip_line(std::istream& in) {
    std::string rest;
    std::getline(in, rest);
}

bool find_keyword_line(std::istream& in, std::string_view key, bool rewind_first) {
    common::LineReader lines(in);
    return common::find_keyword_line(lines, key, rewind_first);
}

bool read_int_line(std::istream& in, std::span<std::int32_t> values) {
    for (std::int32_t& value : values) value = 0;
    std::string line;
    if (!rest_of_line(in, line)) return false;
    parse_fields(line, values, [](const char* at, const char** end) {
        char* stop = nullptr;
        // Base 0 reads prefixes: "0x10" gives 16 and "010" gives 8. A long value outside int32 is
        // narrowed by the cast.
        const long parsed = std::strtol(at, &stop, 0);
        *end = stop;
        return static_cast<std::int32_t>(parsed);
    });
    return true;
}

bool read_double_line(std::istream& in, std::span<double> values) {
    for (double& value : values) value = 0.0;
    std::string line;
    if (!rest_of_line(in, line)) return false;
    parse_fields(line, values, [](const char* at, const char** end) {
        char* stop = nullptr;
        const double parsed = std::strtod(at, &stop);
        *end = stop;
        return parsed;
    });
    return true;
}

std::size_t trim_text(std::string& text, int flags) {
    // Trailing blanks go first, then leading ones; the length that remains is returned.
    if ((flags & kTrimTrailing) != 0) {
        while (!text.empty() && is_blank(text.back())) text.pop_back();
    }
    if ((flags & kTrimLeading) != 0) {
        std::size_t first = 0;
        while (first < text.size() && is_blank(text[first])) ++first;
        text.erase(0, first);
    }
    return text.size();
}

int read_delimited_text(std::istream& in, std::string& text, int size, char open, char close) {
    text.clear();
    // A size of 0 or less gives -1, and nothing is read.
    if (size <= 0) return -1;
    char c = 0;
    // Leading whitespace is skipped. Any other first character gives 0 and is consumed.
    if (!(in >> std::ws).get(c) || c != open) return 0;
    while (in.get(c) && c != close) {
        // At most size - 1 characters are kept, but the rest up to the closing character is still
        // consumed: size 4 on "(abcdef)" gives "abc" and 3. Without a closing character, reading
        // runs to the end of the stream.
        if (text.size() + 1 < static_cast<std::size_t>(size)) text += c;
    }
    return static_cast<int>(text.size());
}

bool read_value(std::istream& in, std::int32_t& value) { return static_cast<bool>(in >> value); }

bool read_value(std::istream& in, float& value) { return static_cast<bool>(in >> value); }

}  // namespace calc::checks
