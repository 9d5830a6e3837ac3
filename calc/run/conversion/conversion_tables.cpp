#include "calc/run/conversion/conversion_tables.h"

#include <cstring>

namespace calc::run::conversion {

using namespace calc::run::base;

std::int32_t ConversionTables::model_node_number(std::int32_t j) const {
    if (j < node_count) return work.integer(node_numbers + j);
    return kFirstGeneratedNumber + (j - node_count);
}

std::int32_t place_table(ConversionTables& tables, std::int64_t words) {
    const std::int32_t start = tables.next_free;
    tables.next_free = place_array(start, words, PlaceKind::integer_to_integer);
    // The tables are written where they are placed and nowhere else: the set-up of the pass
    // clears what they leave in its arrays up to here only.
    tables.work.mark_written(4 * (std::int64_t{tables.next_free} - 1));
    return start;
}

std::int32_t place_table(ConversionTables& tables, std::int64_t count, std::int32_t words_per_item) {
    // Both factors stay far below 2^31, so the product cannot overflow 64 bits.
    const std::int64_t words = count < 0 ? -1 : count * words_per_item;
    return place_table(tables, words);
}

void clear_words(WorkArray& work, std::int32_t start, std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k) work.integer(start + k) = 0;
}

void store_name(WorkArray& work, std::int32_t index, std::string_view text16) {
    char bytes[16];
    std::memset(bytes, ' ', sizeof bytes);
    std::memcpy(bytes, text16.data(), text16.size() < 16 ? text16.size() : 16);
    std::memcpy(work.integer_bytes(index), bytes, 4);
    std::memcpy(work.integer_bytes(index + 1), bytes + 4, 4);
    std::memcpy(work.integer_bytes(index + 2), bytes + 8, 4);
    std::memcpy(work.integer_bytes(index + 3), bytes + 12, 4);
}

std::string load_name(WorkArray& work, std::int32_t index) {
    std::string text(16, ' ');
    for (std::int32_t w = 0; w < 4; ++w) std::memcpy(text.data() + 4 * w, work.integer_bytes(index + w), 4);
    return text;
}

}  // namespace calc::run::conversion
