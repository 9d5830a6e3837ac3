/*
 * Reads the system extract into SystemTables and keeps the point and node windows over them.
 * read_system_file clears the tables, then read_tables walks the stream in file order through a
 * WordReader that counts the bytes still left: header, point records, point details, node records,
 * node details. Beam numbers and owner identifiers are gathered as runs in file order and sorted
 * into ascending lists. Each point's beam and each node's owner is then replaced by its index in
 * those lists. The windows are set last, also after a failed read, so their spans refer to the
 * vectors as the read left them.
 */
#include "calc/checks/system_tables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <utility>

#include "calc/checks/check_run.h"

namespace calc::checks {

namespace {

constexpr std::int64_t kWordBytes = 4;
// A point record is its beam word plus kPointValues position words: 8 bytes.
constexpr std::int64_t kPointRecordBytes = 2 * kWordBytes;
// A node record is its owner word plus kNodeValues value words: with kNodeValues = 5 that is 6
// words, 24 bytes.
constexpr std::int64_t kNodeRecordBytes = (1 + kNodeValues) * kWordBytes;
constexpr std::int64_t kDetailPairBytes = 2 * kWordBytes;

// A little-endian reader that counts what is left of the file, so no count can size anything
// beyond the bytes that could hold it.
class WordReader {
public:
    WordReader(std::istream& in, std::int64_t size) : in_(in), left_(size) {}

    bool word(std::int32_t& value) {
        std::array<unsigned char, 4> b{};
        // The byte budget is checked before the stream is touched, so a short file size fails here
        // even when the stream could deliver more. A failed read leaves `value` and the budget
        // unchanged.
        if (left_ < kWordBytes || !in_.read(reinterpret_cast<char*>(b.data()), 4)) return false;
        left_ -= kWordBytes;
        // The value is assembled from the bytes rather than copied, so the result is little-endian
        // on any host. For example, bytes 01 00 00 80 give 0x80000001, a negative int32.
        value = static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                                          std::uint32_t{b[3]} << 24);
        return true;
    }
    bool real(float& value) {
        std::int32_t bits = 0;
        if (!word(bits)) return false;
        // The word's bits are reinterpreted as a float, not converted as a number.
        value = std::bit_cast<float>(bits);
        return true;
    }
    // True when `count` records of `bytes` each can still lie in the file.
    bool holds(std::int64_t count, std::int64_t bytes) const { return count <= left_ / bytes; }

private:
    std::istream& in_;
    std::int64_t left_;
};

using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;  // (number, position in file order)

// Sorts the pairs by number into the two lists.
void store_sorted(Pairs& pairs, std::vector<std::int32_t>& numbers, std::vector<std::int32_t>& positions) {
    // stable_sort keeps file order among equal numbers. A number that returns in a later run stays
    // in both lists, and find_sorted_int maps it to the first of the equal entries.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    numbers.clear();
    positions.clear();
    for (const auto& [number, position] : pairs) {
        numbers.push_back(number);
        positions.push_back(position);
    }
}

// A new beam is recorded each time the absolute beam number differs from the previous point's. Raw
// words 7, -7, -9, 9 give beams (7, 0) and (9, 1). Beams beyond beam_bound are dropped, and only
// point_raw keeps the sign.
bool read_points(WordReader& in, std::int32_t points, std::int32_t beam_bound, SystemTables& t, Pairs& beams) {
    // The size check comes before reserve, so a huge announced count in a short file reserves
    // nothing.
    if (!in.holds(points, kPointRecordBytes)) return false;
    t.point_raw.reserve(static_cast<std::size_t>(points));
    beams.reserve(static_cast<std::size_t>(std::min(beam_bound, points)));
    std::int32_t previous = 0;
    for (std::int32_t p = 0; p < points; ++p) {
        std::int32_t raw = 0;
        float position = 0.0f;
        if (!in.word(raw) || !in.real(position)) return false;
        const std::int32_t beam = std::abs(raw);
        // The p == 0 test opens a run at the first point even when its beam is 0, the starting
        // value of `previous`.
        if ((p == 0 || beam != previous) && static_cast<std::int32_t>(beams.size()) < beam_bound) {
            beams.emplace_back(beam, static_cast<std::int32_t>(beams.size()));
        }
        previous = beam;
        t.point_raw.push_back(raw);
        t.point_beam.push_back(beam);
        t.point_values.push_back(position);
        t.point_detail.push_back(kNoDetail);
        t.point_detail_position.push_back(kNoDetail);
    }
    return true;
}

// E pairs (item index, detail number) into the detail lists of `count` items.
bool read_details(WordReader& in, std::int32_t entries, std::vector<std::int32_t>& detail,
                  std::vector<std::int32_t>& position) {
    if (!in.holds(entries, kDetailPairBytes)) return false;
    for (std::int32_t e = 0; e < entries; ++e) {
        std::int32_t item = 0, number = 0;
        if (!in.word(item) || !in.word(number)) return false;
        // Items outside the list are read and skipped. A later pair for the same item overwrites
        // an earlier one, and the position stored is the pair's index e in the detail list.
        if (item >= 0 && item < static_cast<std::int32_t>(detail.size())) {
            detail[static_cast<std::size_t>(item)] = number;
            position[static_cast<std::size_t>(item)] = e;
        }
    }
    return true;
}

// Uses the same run logic as read_points, but on the identifier as read, without an absolute
// value. Each node's kNodeValues values are appended in order, so node n's values start at n *
// kNodeValues.
bool read_nodes(WordReader& in, std::int32_t nodes, std::int32_t owner_bound, SystemTables& t, Pairs& owners) {
    if (!in.holds(nodes, kNodeRecordBytes)) return false;
    t.node_owner.reserve(static_cast<std::size_t>(nodes));
    owners.reserve(static_cast<std::size_t>(std::min(owner_bound, nodes)));
    std::int32_t previous = 0;
    for (std::int32_t n = 0; n < nodes; ++n) {
        std::int32_t id = 0;
        if (!in.word(id)) return false;
        if ((n == 0 || id != previous) && static_cast<std::int32_t>(owners.size()) < owner_bound) {
            owners.emplace_back(id, static_cast<std::int32_t>(owners.size()));
        }
        previous = id;
        for (std::int32_t v = 0; v < kNodeValues; ++v) {
            float value = 0.0f;
            if (!in.real(value)) return false;
            t.node_values.push_back(value);
        }
        t.node_owner.push_back(id);
        t.node_detail.push_back(kNoDetail);
        t.node_detail_position.push_back(kNoDetail);
    }
    return true;
}

// Replaces every number of `items` by its position in the sorted `numbers` (-1 when absent).
void to_positions(std::vector<std::int32_t>& items, const std::vector<std::int32_t>& numbers) {
    for (std::int32_t& item : items) item = find_sorted_int(item, numbers);
}

bool read_tables(WordReader& in, SystemTables& t) {
    std::array<std::int32_t, system_word::count> head{};
    for (std::int32_t& word : head) {
        if (!in.word(word)) return false;
        // Negative header counts read as 0, which also keeps them valid for holds and reserve.
        word = std::max(word, 0);
    }
    Pairs beams, owners;
    if (head[system_word::points] > 0 &&
        !read_points(in, head[system_word::points], head[system_word::beams], t, beams)) {
        return false;
    }
    std::int32_t details = 0;
    // A missing detail count reads as 0, and a read of zero details succeeds. A file that ends
    // right after the points is therefore accepted.
    if (!in.word(details)) details = 0;
    t.detail_points = std::max(details, 0);
    // A failed read returns before store_sorted, so beam_numbers stays empty and point_beam keeps
    // absolute beam numbers.
    if (!read_details(in, t.detail_points, t.point_detail, t.point_detail_position)) return false;
    store_sorted(beams, t.beam_numbers, t.beam_positions);
    // This must follow store_sorted, because find_sorted_int needs the numbers in ascending order.
    to_positions(t.point_beam, t.beam_numbers);
    if (head[system_word::nodes] > 0 &&
        !read_nodes(in, head[system_word::nodes], head[system_word::owners], t, owners)) {
        return false;
    }
    std::int32_t node_details = 0;
    // A missing or non-positive node detail count reads nothing and leaves detail_nodes at 0.
    if (in.word(node_details) && node_details > 0) {
        t.detail_nodes = node_details;
        if (!read_details(in, node_details, t.node_detail, t.node_detail_position)) return false;
    }
    store_sorted(owners, t.owner_ids, t.owner_positions);
    to_positions(t.node_owner, t.owner_ids);
    return true;
}

}  // namespace

bool read_system_file(std::istream& in, std::int64_t file_size, SystemTables& tables) {
    free_system_tables(tables);
    WordReader words(in, file_size);
    const bool read = read_tables(words, tables);
    // Windows are reset over whatever was read, whether or not the read succeeded.
    set_point_window(tables, 0, tables.point_count());
    set_node_window(tables, 0, tables.node_count());
    return read;
}

// Assigning a fresh object also empties both windows' spans.
void free_system_tables(SystemTables& tables) { tables = SystemTables(); }

namespace {

// The clipped (first, count) of a request over `total` items.
std::pair<std::int32_t, std::int32_t> clip(std::int32_t first, std::int32_t count, std::int32_t total) {
    // Example: first -3, count 5, total 10 gives (0, 2); first 12 gives (10, 0), an empty window
    // at the end.
    count = std::max(count, 0);
    if (first < 0) {
        count = std::max(0, count + first);
        first = 0;
    }
    if (first >= total) return {total, 0};
    return {first, std::min(count, total - first)};
}

template <typename T>
std::span<const T> view(const std::vector<T>& all, std::int32_t first, std::int32_t count, std::int32_t width = 1) {
    if (all.empty()) return {};
    // clip keeps first + count within the item count, and `width` turns both into element offsets.
    // For example, node 3 with kNodeValues 5 starts at value 15.
    return std::span<const T>(all).subspan(static_cast<std::size_t>(first) * static_cast<std::size_t>(width),
                                           static_cast<std::size_t>(count) * static_cast<std::size_t>(width));
}

}  // namespace

void set_point_window(SystemTables& t, std::int32_t first, std::int32_t count) {
    const auto [at, n] = clip(first, count, t.point_count());
    t.point_window = {at,
                      n,
                      view(t.point_beam, at, n),
                      view(t.point_raw, at, n),
                      view(t.point_detail, at, n),
                      view(t.point_detail_position, at, n),
                      view(t.point_values, at, n, kPointValues)};
}

void set_node_window(SystemTables& t, std::int32_t first, std::int32_t count) {
    const auto [at, n] = clip(first, count, t.node_count());
    t.node_window = {at,
                     n,
                     view(t.node_owner, at, n),
                     view(t.node_detail, at, n),
                     view(t.node_detail_position, at, n),
                     view(t.node_values, at, n, kNodeValues)};
}

std::int32_t find_sorted_int(std::int32_t value, std::span<const std::int32_t> values) {
    // lower_bound needs `values` in ascending order; with duplicates, the first equal position is
    // returned.
    const auto found = std::lower_bound(values.begin(), values.end(), value);
    if (found == values.end() || *found != value) return -1;
    return static_cast<std::int32_t>(found - values.begin());
}

}  // namespace calc::checks
