#pragma once
// Version numbers of the desktop and of the programs, and the small scanner that reads them.
//
// A desktop version major.minor is kept as major × 1000 + minor (2.10 is 2010). A program
// build is its number × 100 + the code of its letter, the letter's character code − 96: "5b"
// is 502, a build without letter has code 0 and is written with the grave accent ("5`").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace patch {

// Reads a decimal integer as "%d" does: blanks first, then an optional sign and digits. On
// success the text is advanced past the number; nullopt (text unchanged) when there is none
// or it does not fit 32 bits.
std::optional<std::int32_t> scan_int(std::string_view& text);

// The same for a number of up to 64 bits (the size sum of a program folder).
std::optional<std::int64_t> scan_int64(std::string_view& text);

// Code of a build letter: the character's code − 96 ('a' is 1, '`' 0).
constexpr std::int32_t letter_code(char letter) {
    return static_cast<std::int32_t>(static_cast<unsigned char>(letter)) - 96;
}

// The letter code of what follows a build number: nothing, a blank or a line end is a build
// without letter (code 0), any other character is the letter.
std::int32_t letter_code_after(std::string_view rest);

constexpr std::int32_t desktop_version(std::int32_t major, std::int32_t minor) { return major * 1000 + minor; }

// "%d.%d"; a missing minor counts as 0 unless it is required. nullopt when no major number
// (or no required minor number) can be read.
std::optional<std::int32_t> parse_desktop_version(std::string_view text, bool minor_required = false);

// "%d%c": number × 100 + letter code; when no number can be read, the code of a blank (−64),
// which counts as not given.
std::int32_t parse_build(std::string_view text);

// The version part of an installed program's identification (the text after ":"):
// "%d/%d-%d%c", where the build or only its letter may be missing.
struct ProgramVersion {
    std::int32_t version = 0;
    std::int32_t subversion = 0;
    std::int32_t build = 0;  // number × 100 + letter code
};
std::optional<ProgramVersion> parse_program_version(std::string_view text);

// "%d.%d" of a desktop version.
std::string format_desktop_version(std::int32_t version);

}  // namespace patch
