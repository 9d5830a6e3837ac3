#pragma once
// The text of one file built field by field in a buffer of its own, without a string per
// field: the fixed-format writers of common/records.h put their characters straight into it.
//
// Without a sink the buffer keeps the whole text (`view()`). With a sink it hands the text on
// in blocks of about `block` bytes, whenever the next item would not fit, and the rest at
// `flush()`; a file of millions of fields then costs a few hundred writes.
//
//   common::TextBuffer out(sink);           // e.g. calc::run::rf_sink(slot)
//   out.field_i(row, 5).text(" 0").field_e(x, 13, 5).text("\r\n");
//   if (!out.flush()) ... the file did not take every block ...
//
// A sink that fails once gets nothing more; `flush()` reports it. The destructor does not
// write: what was not flushed is dropped.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class TextBuffer {
public:
    // Takes one block of text; false when the file did not take all of it.
    using Sink = std::function<bool(std::string_view)>;
    static constexpr std::size_t kDefaultBlock = std::size_t{1} << 16;

    TextBuffer() = default;
    explicit TextBuffer(Sink sink, std::size_t block = kDefaultBlock);
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    TextBuffer& text(std::string_view s);
    TextBuffer& character(char c);
    // Iw.m, Fw.d, Ew.d: the fields of format_i, format_f and format_e.
    TextBuffer& field_i(std::int64_t value, int width, int min_digits = 0);
    TextBuffer& field_f(double value, int width, int decimals);
    TextBuffer& field_e(double value, int width, int decimals);

    // Room for `count` characters at the end of the text; a writer fills them and hands the
    // end of what it wrote to commit().
    char* reserve(std::size_t count);
    void commit(const char* end);

    // Hands what the buffer holds to the sink (nothing without one). False once a block
    // has not reached the file.
    bool flush();

    // The text not yet handed on (the whole text without a sink).
    std::string_view view() const { return {buffer_.data(), used_}; }
    // The whole text of a buffer without a sink, handed over without a copy; the buffer is
    // empty afterwards.
    std::vector<char> take_text();

private:
    Sink sink_;
    std::size_t block_ = kDefaultBlock;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

}  // namespace common
