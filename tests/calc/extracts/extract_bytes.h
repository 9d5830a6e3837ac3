#pragma once
// Reading back what the extract writers wrote: little-endian items and CR LF lines.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace extract_fixture {

inline std::int32_t int_at(const std::vector<unsigned char>& b, std::size_t offset) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | b.at(offset + static_cast<std::size_t>(i));
    return static_cast<std::int32_t>(u);
}

inline float float_at(const std::vector<unsigned char>& b, std::size_t offset) {
    return std::bit_cast<float>(int_at(b, offset));
}

// The lines of a postview file; a last line without its CR LF is kept as it is.
inline std::vector<std::string> lines_of(const std::vector<unsigned char>& bytes) {
    std::vector<std::string> lines;
    const std::string text(bytes.begin(), bytes.end());
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

}  // namespace extract_fixture
