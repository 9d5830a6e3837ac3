/*
 * Lets a string_view be read as a std::istream. The buffer's get area points straight at the
 * viewed characters, and seeking only moves the read pointer within them. The stream owns its
 * buffer and attaches it once both exist.
 */
#include "common/text_view_stream.h"

namespace common {

TextViewBuffer::TextViewBuffer(std::string_view text) {
    // The get area only reads: the characters are never written through it.
    char* first = const_cast<char*>(text.data());
    setg(first, first, first + text.size());
}

TextViewBuffer::pos_type TextViewBuffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                                 std::ios_base::openmode which) {
    // The stream has only a read position, so a request for the put position fails with -1.
    if ((which & std::ios_base::in) == 0) return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios_base::cur) base = gptr() - eback();
    if (dir == std::ios_base::end) base = egptr() - eback();
    const off_type target = base + off;
    // A target before the start or past the end fails and leaves the position unchanged; the end
    // itself is allowed.
    if (target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

TextViewBuffer::pos_type TextViewBuffer::seekpos(pos_type pos, std::ios_base::openmode which) {
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

// The base is built without a buffer because buffer_ is constructed after it; rdbuf attaches the
// buffer afterwards.
TextViewStream::TextViewStream(std::string_view text) : std::istream(nullptr), buffer_(text) { rdbuf(&buffer_); }

}  // namespace common
