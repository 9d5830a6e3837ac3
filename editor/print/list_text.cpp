#include "editor/print/list_text.h"

#include <cstdarg>
#include <cstdio>
#include <unordered_map>

#include "common/entry.h"

namespace editor::print {

namespace {

// The formats are the program's literals, few and written often: each is converted once and
// found again by its address (its text is compared, so a format that is no literal is safe).
// A cache of pure conversions: it never changes a result, so one serves every editor.
const std::string& converted(const char* utf8_format) {
    struct Entry {
        std::string source, bytes;
    };
    static std::unordered_map<const char*, Entry> formats;
    Entry& e = formats[utf8_format];
    if (e.source != utf8_format) e = {utf8_format, common::cp850(utf8_format)};
    return e.bytes;
}

}  // namespace

void ListText::put(const char* utf8_format, ...) {
    const std::string& format = converted(utf8_format);
    char small[256];
    va_list args;
    va_start(args, utf8_format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format.c_str(), args);
    va_end(args);
    if (length > 0 && static_cast<std::size_t>(length) < sizeof small) {
        text_.append(small, static_cast<std::size_t>(length));
    } else if (length > 0) {
        const std::size_t at = text_.size();
        text_.resize(at + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text_.data() + at, static_cast<std::size_t>(length) + 1, format.c_str(), again);
        text_.resize(at + static_cast<std::size_t>(length));
    }
    va_end(again);
}

void ListText::utf8(std::string_view text) { text_ += common::cp850(text); }

}  // namespace editor::print
