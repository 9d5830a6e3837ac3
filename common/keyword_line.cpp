/*
 * Scans lines from the reader's position, or from the start, for the first one that begins with
 * the key cut to keyword_line_key_limit characters.
 */
#include "common/keyword_line.h"

#include <string>

namespace common {

bool find_keyword_line(LineReader& lines, std::string_view key, bool rewind_first) {
    if (key.empty()) return false;
    if (rewind_first) lines.rewind();
    key = key.substr(0, keyword_line_key_limit);
    std::string line;
    while (lines.next_line(line)) {
        if (std::string_view(line).starts_with(key)) return true;
    }
    return false;
}

}  // namespace common
