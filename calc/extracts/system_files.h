#pragma once
// The system postview file <id>syst.pvw and its binary twin, the system extract
// <id>syst.xtr, built from the conversion's tables in one walk.
//
// <id>syst.xtr, little-endian 4-byte items:
//   A, P, N, N                           A = group records + beam records of syst.pvw,
//                                        P = point records, N = nodes
//   P x (int32 id, float32 position)     id -b at a segment end, b inside a segment
//   D, D x (int32 point index, int32 i)  detail beam points
//   N x (int32 number, float32 x, z, support X, support Z, support rotation)
//   E, E x (int32 node index, int32 i)   detail nodes
// 24 + 8P + 8D + 24N + 8E bytes in all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "calc/extracts/model_walk.h"

namespace calc::extracts {

struct SystemFiles {
    // The bytes of <id>syst.pvw in the pieces they were made in, one after the other: the text
    // of a large model is not copied into ever larger buffers as it grows.
    std::vector<std::string> postview;
    std::vector<std::byte> extract;  // the bytes of <id>syst.xtr
    std::int32_t top_records = 0;    // A
    std::int32_t points = 0;         // P
    // Global segment numbers in the order the walk visits the segments; entry K - 1 belongs to
    // the kernel's member K.
    std::vector<std::int16_t> segment_order;
};

// The shape code of a beam in the postview file, from its beam-table record (index of word 0).
std::int32_t beam_shape_code(run::base::WorkArray& wa, std::int32_t record);

// The detail-beam-point table (five 4-byte reals per entry) by beam, segment (word 2 + 1) and
// end flag, each truncated toward zero: a walk marks two points of every segment, and a search
// of the whole table at each of them grows with beams x points.
class DetailPointMarks {
public:
    DetailPointMarks(run::base::WorkArray& wa, std::int32_t table, std::int32_t count);

    // The first entry of the table for b, k and e gets word 4 = (points - e) + 0.1; no entry
    // matches: nothing changes.
    void mark(std::int32_t beam, std::int32_t segment, std::int32_t end, std::int32_t points) const;

private:
    struct Key {
        std::int32_t beam, segment, end;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    run::base::WorkArray& wa_;
    std::int32_t table_;
    std::unordered_map<Key, std::int32_t, KeyHash> first_entry_;
};

// Builds both files; marks the detail beam points in their table on the way.
SystemFiles build_system_files(const ConversionTableView& tables);

}  // namespace calc::extracts
