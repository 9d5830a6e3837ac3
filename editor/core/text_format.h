#pragma once
// The printf notation of the editor's text files: one formatted piece of a line, numbers as the
// C locale writes them (the editor never changes the locale).

#include <string>
#include <string_view>

namespace editor::core {

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text cut to `width` characters and padded with blanks to `width`.
std::string padded(std::string_view text, std::size_t width);

// The text without leading and trailing blanks.
std::string_view trimmed(std::string_view text);

// « and » around a name in the editor's files (code page 850 bytes).
inline constexpr char kNameOpen = '\xAE';
inline constexpr char kNameClose = '\xAF';
std::string delimited(std::string_view name);

}  // namespace editor::core
