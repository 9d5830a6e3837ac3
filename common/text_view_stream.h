#pragma once
// An input stream over text another object holds: reads, and seeks within, the characters in
// place without a copy. The text must outlive the stream.

#include <istream>
#include <streambuf>
#include <string_view>

namespace common {

class TextViewBuffer : public std::streambuf {
public:
    explicit TextViewBuffer(std::string_view text);

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
};

class TextViewStream : public std::istream {
public:
    explicit TextViewStream(std::string_view text);

private:
    TextViewBuffer buffer_;
};

}  // namespace common
