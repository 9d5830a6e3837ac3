#include "calc/run/conversion/input_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/entry.h"

namespace calc::run::conversion {

namespace {

// A line is looked at through a field of this many characters.
constexpr std::size_t kLineField = 20;

std::string field(std::string_view text) { return common::pad_text(text, kLineField); }

// The keyword lines of the calculation input, those read and those only written.
constexpr std::string_view kChapterKeywords[] = {
    "PROG-ID",   "GLOBALS",       "NODES",        "BEAMS",          "EINWIRK",
    "LOADCASES", "ALTGROUPS",     "LOADPICTURES", "IMPERFEKTIONEN", "#BEAMBEM_PROPS",
    "GROUPS",    "SPECIALPOINTS", "#NACHWEISE",   "LOADBOXES",      "ADDLOADS",
};

}  // namespace

bool ends_chapter(std::string_view line) {
    if (line.find_first_not_of(" \t") == std::string_view::npos) return true;
    for (const std::string_view keyword : kChapterKeywords)
        if (line.starts_with(keyword)) return true;
    return false;
}

std::string calculation_input_name(std::string_view id) { return std::string(id) + ".ein"; }

std::optional<CalculationInputText> read_calculation_input(std::string_view id) {
    const auto found = common::find_existing_nocase(calculation_input_name(id));
    std::error_code error;
    if (!found || std::filesystem::is_directory(*found, error)) return std::nullopt;
    std::ifstream in(*found, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    // Read into a text of the file's size (the run holds it to its end: no spare capacity), and
    // whatever a file that grew meanwhile holds behind it.
    const auto size = std::filesystem::file_size(*found, error);
    CalculationInputText input{*found, std::string(error ? 0 : static_cast<std::size_t>(size), '\0')};
    in.read(input.text.data(), static_cast<std::streamsize>(input.text.size()));
    input.text.resize(static_cast<std::size_t>(in.gcount()));
    if (in) input.text.append(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return input;
}

std::int32_t find_chapter(common::LineReader& file, ChapterSearch from, std::int32_t eof_mode, std::string_view keyword,
                          std::size_t length) {
    if (from == ChapterSearch::from_start) file.rewind();
    const std::size_t n = std::min(length, kLineField);
    const std::string key = field(keyword).substr(0, n);
    std::string line;
    while (file.next_line(line)) {
        if (field(line).compare(0, n, key) == 0) return 1;
    }
    return eof_mode == 1 ? -1 : 0;
}

bool find_chapter(common::LineReader& file, ChapterKey key, ChapterSearch from) {
    return find_chapter(file, from, 0, key.keyword, key.length) == 1;
}

}  // namespace calc::run::conversion
