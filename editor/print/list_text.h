#pragma once
// The text of a print list while it is written: printf pieces whose formats are UTF-8 in the
// code and reach the text in code page 850, and bytes of the model (names, already code page
// 850) that go in as they are.

#include <string>
#include <string_view>
#include <utility>

namespace editor::print {

class ListText {
public:
    // The format is converted before the values are put in, so that names of the model keep
    // their bytes.
    void put(const char* utf8_format, ...) __attribute__((format(printf, 2, 3)));
    void bytes(std::string_view raw) { text_ += raw; }
    // A text of the program (UTF-8 in the code).
    void utf8(std::string_view text);
    const std::string& text() const { return text_; }
    // The text handed over without a copy (a whole list is megabytes); the object is empty then.
    std::string release() { return std::move(text_); }

private:
    std::string text_;
};

}  // namespace editor::print
