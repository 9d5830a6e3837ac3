#pragma once
// The system tables of a design-check run, read from the system extract syst.xtr, and the
// windows of the current point block and node block over them.
//
// syst.xtr, little-endian 4-byte words:
//   A, P, B, N                                 beams, points, node owners, nodes (A and B are
//                                              upper bounds of the distinct numbers)
//   P x (int32 beam number, float32 position)  negative at the first and last point of a beam
//   E, E x (int32 point index, int32 detail number)
//   N x (int32 owner identifier, 5 x 4-byte value)
//   D, D x (int32 node index, int32 detail number)

#include <cstdint>
#include <istream>
#include <span>
#include <vector>

namespace calc::checks {

// Words of the header of syst.xtr.
namespace system_word {
inline constexpr int beams = 0;
inline constexpr int points = 1;
inline constexpr int owners = 2;
inline constexpr int nodes = 3;
inline constexpr int count = 4;
}  // namespace system_word

inline constexpr std::int32_t kPointValues = 1;  // the position along the beam (m)
inline constexpr std::int32_t kNodeValues = 5;   // the four-byte values behind a node's identifier
inline constexpr std::int32_t kNoDetail = -1;

// A window over the per-item arrays of a table: the first item of the block and its count; the
// views start at the block's first item.
struct PointWindow {
    std::int32_t first = 0;
    std::int32_t count = 0;
    std::span<const std::int32_t> beam_index, raw_id, detail_number, detail_position;
    std::span<const float> values;  // count x kPointValues
};

struct NodeWindow {
    std::int32_t first = 0;
    std::int32_t count = 0;
    std::span<const std::int32_t> owner_index, detail_number, detail_position;
    std::span<const float> values;  // count x kNodeValues
};

struct SystemTables {
    // Beams: numbers in ascending order and each one's position in file order.
    std::vector<std::int32_t> beam_numbers, beam_positions;
    // Points: index into beam_numbers (-1 when absent), the identifier as read, detail number
    // and position in the extract's detail list (-1 for an ordinary point), the position (m).
    std::vector<std::int32_t> point_beam, point_raw, point_detail, point_detail_position;
    std::vector<float> point_values;
    // Node owners in ascending order with their positions in file order.
    std::vector<std::int32_t> owner_ids, owner_positions;
    std::vector<std::int32_t> node_owner, node_detail, node_detail_position;
    std::vector<float> node_values;
    std::int32_t detail_points = 0;  // announced by the extract
    std::int32_t detail_nodes = 0;
    PointWindow point_window;
    NodeWindow node_window;

    std::int32_t beam_count() const { return static_cast<std::int32_t>(beam_numbers.size()); }
    std::int32_t point_count() const { return static_cast<std::int32_t>(point_raw.size()); }
    std::int32_t owner_count() const { return static_cast<std::int32_t>(owner_ids.size()); }
    std::int32_t node_count() const { return static_cast<std::int32_t>(node_owner.size()); }
};

// read_system_file: true when the whole extract was read. `file_size` bounds every count
// before anything is sized by it. Whatever the result, both windows cover the whole tables.
bool read_system_file(std::istream& in, std::int64_t file_size, SystemTables& tables);
// free_system_tables: empties every list and count.
void free_system_tables(SystemTables& tables);

// set_point_window / set_node_window: clip (first, count) to the table and set the window.
void set_point_window(SystemTables& tables, std::int32_t first, std::int32_t count);
void set_node_window(SystemTables& tables, std::int32_t first, std::int32_t count);

// find_sorted_int: a position of `value` in the ascending `values`, or -1.
std::int32_t find_sorted_int(std::int32_t value, std::span<const std::int32_t> values);

}  // namespace calc::checks
