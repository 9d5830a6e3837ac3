/*
 * Formats printf text into a std::string by measuring it first and writing it second, pads and
 * trims blank-filled text, and puts the files' name delimiters around a name.
 */
#include "editor/model/text_format.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace editor::model {

std::string format_text(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring call uses up args, so the writing call needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    // A formatting error (a negative length) or an empty result gives an empty string.
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        out.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(again);
    return out;
}

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string delimited(std::string_view name) { return kNameOpen + std::string(name) + kNameClose; }

}  // namespace editor::model
