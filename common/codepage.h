#pragma once
// The one conversion between the programs' code pages and UTF-8.
//
// calc and editor keep every text of their files in code page 850 (the DOS code page of the
// desktop: "ü" is 0x81, "«" 0xAE, "»" 0xAF); patch speaks Windows-1252. Source files are UTF-8,
// so a system text written in the code goes through cp850()/from_utf8() before it reaches a
// file, and file bytes go through to_utf8() before they reach a terminal.

#include <optional>
#include <string>
#include <string_view>

namespace common {

enum class CodePage { cp850, cp1252 };

// Unicode code point of one byte (U+FFFD for a byte the code page does not define).
char32_t to_unicode(unsigned char byte, CodePage page);

// The byte that stands for a code point, if the code page has one.
std::optional<unsigned char> from_unicode(char32_t code_point, CodePage page);

// Bytes of a code page as UTF-8.
std::string to_utf8(std::string_view bytes, CodePage page);

// UTF-8 text as bytes of a code page; a character the page lacks becomes `replacement`.
std::string from_utf8(std::string_view utf8, CodePage page, char replacement = '?');

// The symbol font of the sheet texts and of the print lists: code page 850, but for the bytes
// that the programs' texts and markup use as Greek letters and signs (0xCC σ, 0xB8 ψ, 0xF3 ≤
// ...). The character a byte shows in that font; a byte without a symbol shows its code page
// 850 character.
char32_t symbol_font_character(unsigned char byte);

// Text of the symbol font as UTF-8.
std::string symbol_font_utf8(std::string_view bytes);

// Shorthands for the two pages in use.
inline std::string cp850(std::string_view utf8) { return from_utf8(utf8, CodePage::cp850); }
inline std::string cp1252(std::string_view utf8) { return from_utf8(utf8, CodePage::cp1252); }

}  // namespace common
