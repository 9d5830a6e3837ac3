/*
 * Keeps the text in a vector whose size is its capacity, while `used_` is the filled length. Every
 * writer asks reserve for room, writes into it and hands the end of its writing to commit. With a
 * sink, reserve flushes before it grows the vector, so the buffer grows only for an item larger
 * than a whole buffer.
 */
#include "common/text_buffer.h"

#include <algorithm>
#include <utility>

#include "common/records.h"

namespace common {

// A block of 0 is raised to 1, so the buffer always starts with some room.
TextBuffer::TextBuffer(Sink sink, std::size_t block) : sink_(std::move(sink)), block_(std::max<std::size_t>(block, 1)) {
    buffer_.resize(block_);
}

char* TextBuffer::reserve(std::size_t count) {
    // Example: 65536 bytes with 65530 used and 10 asked. With a sink, the 65530 go out and the 10
    // fit. Without one, the vector grows to max(65540, 131072).
    if (buffer_.size() - used_ < count) {
        if (sink_) flush();
        if (buffer_.size() - used_ < count) buffer_.resize(std::max(used_ + count, 2 * buffer_.size()));
    }
    return buffer_.data() + used_;
}

std::vector<char> TextBuffer::take_text() {
    // The size only goes down here, so the moved vector holds exactly the text.
    buffer_.resize(used_);  // shrinks in place
    used_ = 0;
    return std::move(buffer_);
}

void TextBuffer::commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }

TextBuffer& TextBuffer::text(std::string_view s) {
    commit(std::copy(s.begin(), s.end(), reserve(s.size())));
    return *this;
}

TextBuffer& TextBuffer::character(char c) {
    char* at = reserve(1);
    *at = c;
    commit(at + 1);
    return *this;
}

namespace {
std::size_t room(int width) { return static_cast<std::size_t>(width > 0 ? width : 0); }
}  // namespace

TextBuffer& TextBuffer::field_i(std::int64_t value, int width, int min_digits) {
    commit(put_i(reserve(room(width)), value, width, min_digits));
    return *this;
}

TextBuffer& TextBuffer::field_f(double value, int width, int decimals) {
    commit(put_f(reserve(room(width)), value, width, decimals));
    return *this;
}

TextBuffer& TextBuffer::field_e(double value, int width, int decimals) {
    commit(put_e(reserve(room(width)), value, width, decimals));
    return *this;
}

bool TextBuffer::flush() {
    if (sink_ && used_ > 0) {
        // After one failed call, later blocks are dropped unsent while `used_` still resets, so
        // writes go on and the result stays false.
        if (!failed_ && !sink_(view())) failed_ = true;
        used_ = 0;
    }
    return !failed_;
}

}  // namespace common
