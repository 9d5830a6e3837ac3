#pragma once
// Hand-made extracts for the design-check readers: a system extract and result extracts built
// word by word, whole or damaged on purpose.

#include <bit>
#include <cstdint>
#include <vector>

namespace check_fixture {

class Bytes {
public:
    Bytes& word(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(u >> (8 * i)));
        return *this;
    }
    Bytes& real32(float v) { return word(std::bit_cast<std::int32_t>(v)); }
    Bytes& real64(double v) {
        const auto u = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(u >> (8 * i)));
        return *this;
    }
    std::vector<unsigned char> bytes;
};

// A system extract of the given points (identifier, position) and node identifiers, with detail
// pairs (index, number) for points and nodes.
inline std::vector<unsigned char> system_extract(
    const std::vector<std::pair<std::int32_t, float>>& points, const std::vector<std::int32_t>& nodes,
    const std::vector<std::pair<std::int32_t, std::int32_t>>& point_details = {},
    const std::vector<std::pair<std::int32_t, std::int32_t>>& node_details = {}) {
    Bytes b;
    const auto p = static_cast<std::int32_t>(points.size()), n = static_cast<std::int32_t>(nodes.size());
    b.word(p).word(p).word(n).word(n);
    for (const auto& [id, at] : points) b.word(id).real32(at);
    b.word(static_cast<std::int32_t>(point_details.size()));
    for (const auto& [i, d] : point_details) b.word(i).word(d);
    for (const std::int32_t id : nodes) {
        b.word(id);
        for (int v = 0; v < 5; ++v) b.real32(static_cast<float>(v));
    }
    b.word(static_cast<std::int32_t>(node_details.size()));
    for (const auto& [i, d] : node_details) b.word(i).word(d);
    return b.bytes;
}

// A result extract: one entry per identifier, `items` items of `values` values; value v of item
// i of entry e is 1000 e + 10 i + v. The data follow the identifiers at once.
inline std::vector<unsigned char> result_extract(const std::vector<std::int32_t>& ids, std::int32_t items,
                                                 std::int32_t values) {
    Bytes b;
    const auto entries = static_cast<std::int32_t>(ids.size());
    b.word(entries).word(entries).word(items).word(values).word(items * values).word(4 * (6 + entries));
    for (const std::int32_t id : ids) b.word(id);
    for (std::int32_t e = 0; e < entries; ++e)
        for (std::int32_t i = 0; i < items; ++i)
            for (std::int32_t v = 0; v < values; ++v) b.real64(1000.0 * e + 10.0 * i + v);
    return b.bytes;
}

}  // namespace check_fixture
