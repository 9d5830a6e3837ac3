/*
 * Converts between text and the 16-character section name: longer text is cut, shorter text is
 * padded with blanks.
 */
#include "calc/sections/section_types.h"

#include <algorithm>

namespace calc::sections {

SectionName section_name(std::string_view text) {
    SectionName name;
    name.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), name.size()), name.begin());
    return name;
}

std::string trimmed(const SectionName& name) {
    std::string text(name.begin(), name.end());
    // An all-blank name gives npos + 1 = 0 here, so the result is an empty string.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace calc::sections
