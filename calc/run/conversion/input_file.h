#pragma once
// The calculation input <id>.EIN: opening it and finding its chapters.
//
// Every chapter is an empty line, a line with the chapter keyword from column 1 and the
// chapter's records (list-directed, read with common::RecordReader). Readers find a chapter by
// its keyword anywhere in the file, so the order of the chapters is free.

#include "common/entry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace calc::run::conversion {

// A chapter keyword and the number of its characters that the search compares; the chapter's
// name in messages when its keyword is shorter.
struct ChapterKey {
    std::string_view keyword;
    std::size_t length;
    std::string_view name = keyword;
};

inline constexpr ChapterKey kGlobals{"GLOBALS", 6};
inline constexpr ChapterKey kNodes{"NODES", 5};
inline constexpr ChapterKey kBeams{"BEAMS", 5};
inline constexpr ChapterKey kBeamDesignOptions{"#BEAMBEM_PROPS", 14};
inline constexpr ChapterKey kLoadPictures{"LOADPICT", 8, "LOADPICTURES"};  // matches the line LOADPICTURES
inline constexpr ChapterKey kImperfections{"IMPERFEKTIONEN", 14};
inline constexpr ChapterKey kSpecialPoints{"SPECIALPOINTS", 13};
inline constexpr ChapterKey kGroups{"GROUPS", 6};
inline constexpr ChapterKey kActions{"EINWIRK", 7};
inline constexpr ChapterKey kLoadCases{"LOADCASES", 9};
inline constexpr ChapterKey kDesignChecks{"#NACHWEISE", 10};

// True for a line that ends the records of a chapter: an empty line (blanks only) or the
// keyword line of a chapter of the calculation input.
bool ends_chapter(std::string_view line);

// The name under which calc opens the calculation input: "<id>.ein" (found whatever its case).
std::string calculation_input_name(std::string_view id);

// The calculation input as a run reads it, once: the file's bytes (code page 850) and the path
// they were read from. The driver hands it to the mode, the conversion of every pass and the
// design checks.
struct CalculationInputText {
    std::filesystem::path path;
    std::string text;
};

// Reads "<id>.ein" of the working folder whole; nothing when it does not exist or cannot be read.
std::optional<CalculationInputText> read_calculation_input(std::string_view id);

enum class ChapterSearch {
    from_start,  // rewind first (a positive channel number)
    from_here,   // go on from the current line (a negative channel number)
};

// Searches the chapter line: reads line after line and compares the first `length` characters
// of each (lines and keyword taken as 20-character fields, blank-padded; at most 20 characters
// are compared) with those of the keyword. Returns 1 when found, the file then standing on the
// line after the keyword; at the end of the file -1 with eof_mode 1, else 0.
std::int32_t find_chapter(common::LineReader& file, ChapterSearch from, std::int32_t eof_mode, std::string_view keyword,
                          std::size_t length);

// The same, true when the chapter was found.
bool find_chapter(common::LineReader& file, ChapterKey key, ChapterSearch from = ChapterSearch::from_start);

}  // namespace calc::run::conversion
