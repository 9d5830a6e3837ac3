#pragma once
// The printf notation of the editor's text files: one formatted piece of a line, numbers as the
// C locale writes them (the editor never changes the locale).

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace editor::model {

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text cut to `width` characters and padded with blanks to `width`.
std::string padded(std::string_view text, std::size_t width);

// The text into a record's field of N - 1 characters and a terminating zero: cut to the field,
// padded with blanks when asked, the rest of the field zeroed.
template <std::size_t N>
void set_text(std::array<char, N>& field, std::string_view text, bool pad) {
    const std::string value = pad ? padded(text, N - 1) : std::string(text.substr(0, N - 1));
    field.fill('\0');
    std::memcpy(field.data(), value.data(), value.size());
}

// The text without leading and trailing blanks.
std::string_view trimmed(std::string_view text);

// « and » around a name in the editor's files (code page 850 bytes).
inline constexpr char kNameOpen = '\xAE';
inline constexpr char kNameClose = '\xAF';
std::string delimited(std::string_view name);

}  // namespace editor::model
