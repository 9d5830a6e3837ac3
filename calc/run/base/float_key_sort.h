// Sort of fixed-length records of 4-byte words by their leading 4-byte real keys, used by the
// model conversion for division points, special points and special nodes.
#pragma once

#include <cstdint>
#include <span>

namespace calc::run::base {

// Sorts `count` records of `record_length` 4-byte words, stored back to back at the start of
// `words`, in place and ascending by their first `keys` words read as 4-byte reals, compared
// one after the other (the first differing key decides). Records with equal keys keep no
// guaranteed order. A NaN key sorts before every number (and equal to another NaN), so the
// order stays a strict weak ordering whatever the table holds. Nothing happens for fewer than
// two records, a record length below 1 or more records than the words hold; keys beyond the
// record length are not read.
void sort_by_float_keys(std::span<std::int32_t> words, std::int32_t count, std::int32_t keys,
                        std::int32_t record_length);
void sort_by_float_keys(std::span<float> words, std::int32_t count, std::int32_t keys, std::int32_t record_length);

}  // namespace calc::run::base
