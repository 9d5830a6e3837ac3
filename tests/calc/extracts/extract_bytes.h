#pragma once
// Reading back what the extract writers wrote: little-endian items, CR LF lines, the result
// extracts by their header and the point and node lists of the system extract.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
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

inline double double_at(const std::vector<unsigned char>& b, std::size_t offset) {
    std::uint64_t u = 0;
    for (int i = 7; i >= 0; --i) u = (u << 8) | b.at(offset + static_cast<std::size_t>(i));
    return std::bit_cast<double>(u);
}

// A result extract (last.xtr, lkom.xtr, klst.xtr, klkm.xtr) read whole and addressed through its
// own header: w0 blocks, w2 records of w3 values per block, w4 values per block, data at w5; the
// id word of block b in slot b behind the six header words.
class ResultExtractFile {
public:
    explicit ResultExtractFile(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    std::size_t size() const { return bytes_.size(); }
    std::int32_t header(int w) const { return int_at(bytes_, 4 * static_cast<std::size_t>(w)); }
    std::int32_t blocks() const { return header(0); }
    std::int32_t records() const { return header(2); }
    std::int32_t id(int block) const { return int_at(bytes_, 4 * static_cast<std::size_t>(6 + block)); }

    // The block whose id word carries result number `result` (id modulo 100000), or -1.
    int block_of(std::int32_t result) const {
        for (int b = 0; b < blocks(); ++b)
            if (id(b) % 100000 == result) return b;
        return -1;
    }

    std::size_t offset(int block, int record, int v) const {
        return static_cast<std::size_t>(header(5)) +
               8 * (static_cast<std::size_t>(block) * static_cast<std::size_t>(header(4)) +
                    static_cast<std::size_t>(record) * static_cast<std::size_t>(header(3)) +
                    static_cast<std::size_t>(v));
    }
    bool holds(int block, int record) const {
        return block >= 0 && record >= 0 && record < records() && offset(block, record, header(3) - 1) + 8 <= size();
    }
    // Value v (from 0) of record r of block b; beyond the records or the file it throws.
    double value(int block, int record, int v) const {
        if (!holds(block, record) || v < 0 || v >= header(3)) throw std::out_of_range("no such extract record");
        return double_at(bytes_, offset(block, record, v));
    }

private:
    std::vector<unsigned char> bytes_;
};

// The point list (id: beam number, negated at a segment end; position along the beam) and the
// node numbers of a system extract, in file order: record r of a result block belongs to entry r.
struct SystemExtractLists {
    std::vector<std::pair<std::int32_t, float>> points;
    std::vector<std::int32_t> nodes;
};

inline SystemExtractLists read_system_lists(const std::vector<unsigned char>& b) {
    SystemExtractLists lists;
    const std::int32_t points = int_at(b, 4), nodes = int_at(b, 8);
    std::size_t at = 16;
    for (std::int32_t p = 0; p < points; ++p, at += 8) lists.points.emplace_back(int_at(b, at), float_at(b, at + 4));
    const std::int32_t details = int_at(b, at);
    at += 4 + 8 * static_cast<std::size_t>(details);
    for (std::int32_t n = 0; n < nodes; ++n, at += 24) lists.nodes.push_back(int_at(b, at));
    return lists;
}

// The record index of the first point of beam `beam` at `position` (within `tolerance`), or -1.
inline int point_record(const SystemExtractLists& lists, std::int32_t beam, double position, double tolerance = 1e-4) {
    for (std::size_t r = 0; r < lists.points.size(); ++r) {
        const auto& [id, at] = lists.points[r];
        if (std::abs(id) == beam && std::abs(at - position) <= tolerance) return static_cast<int>(r);
    }
    return -1;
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
