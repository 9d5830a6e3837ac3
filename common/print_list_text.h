#pragma once
// Print lists as plain text: the tokens of a "#CONVERT" block resolved from a substitution text,
// contents entries, tables and text blocks kept and underlined, every other line dropped, the
// in-line control sequences removed. The texts stay in code page 850; the callers read and write
// the files.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace common {

// The marker bytes of the markup.
inline constexpr char kControlByte = '\xCE';

// Removes each control byte with its command character, and an argument group "{...}" with it.
void strip_control_sequences(std::string& line);

// The text of `token` in the substitution text (the entry "<token>=" and its outermost « »,
// nested « » kept); false when there is no entry.
bool find_substitution(std::string_view token, std::string_view substitutions, std::string* text);

// The list without its "#CONVERT" blocks and with every token of `marker` replaced by its text;
// a token without an entry leaves nothing and is named on `console` ("... in SubFile nicht
// gefunden").
std::string substitute_print_list_tokens(std::string_view list, char marker, std::string_view substitutions,
                                         std::ostream& console);

// Asked at the first "#CONVERT" with its marker: the substituted list to go on with from its
// start, or nullopt to go on with the list as it is.
using TokenSubstitution = std::function<std::optional<std::string>(char marker)>;

// The plain text of a print list.
std::string print_list_plain_text(std::string_view list, const TokenSubstitution& substitute);

}  // namespace common
