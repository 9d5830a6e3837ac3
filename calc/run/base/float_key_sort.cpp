/*
 * Sorts fixed-length records by building an index order with a key comparator, then copying the
 * records into a buffer in that order and back in one block. Both overloads view the same storage
 * as bytes.
 */
#include "calc/run/base/float_key_sort.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace calc::run::base {

namespace {

float key_at(const std::byte* record, std::int32_t k) {
    float value;
    // memcpy reads the key as a float even when the storage is typed as int, without breaking
    // aliasing or alignment rules.
    std::memcpy(&value, record + 4 * static_cast<std::size_t>(k), sizeof value);
    return value;
}

// a before b: NaN first, then ascending.
bool key_less(float a, float b) {
    if (std::isnan(a)) return !std::isnan(b);
    if (std::isnan(b)) return false;
    return a < b;
}

void sort_records(std::byte* base, std::size_t words, std::int32_t count, std::int32_t keys,
                  std::int32_t record_length) {
    if (count < 2 || record_length < 1) return;
    const std::size_t stride = 4 * static_cast<std::size_t>(record_length);
    // Refuses to sort when the records would run past the span.
    if (static_cast<std::size_t>(count) * static_cast<std::size_t>(record_length) > words) return;
    // Keys beyond the record length are never read, and a negative count of keys compares nothing.
    const std::int32_t used_keys = std::clamp(keys, 0, record_length);
    std::vector<std::int32_t> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // std::sort is not stable, so records with equal keys end in no guaranteed order.
    std::sort(order.begin(), order.end(), [&](std::int32_t x, std::int32_t y) {
        const std::byte* rx = base + stride * static_cast<std::size_t>(x);
        const std::byte* ry = base + stride * static_cast<std::size_t>(y);
        for (std::int32_t k = 0; k < used_keys; ++k) {
            const float a = key_at(rx, k), b = key_at(ry, k);
            if (key_less(a, b)) return true;
            if (key_less(b, a)) return false;
        }
        return false;
    });
    // A separate buffer is needed because moving records in place would overwrite ones not yet
    // copied.
    std::vector<std::byte> sorted(stride * static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::memcpy(sorted.data() + stride * i, base + stride * static_cast<std::size_t>(order[i]), stride);
    }
    std::memcpy(base, sorted.data(), sorted.size());
}

}  // namespace

void sort_by_float_keys(std::span<std::int32_t> words, std::int32_t count, std::int32_t keys,
                        std::int32_t record_length) {
    sort_records(reinterpret_cast<std::byte*>(words.data()), words.size(), count, keys, record_length);
}

void sort_by_float_keys(std::span<float> words, std::int32_t count, std::int32_t keys, std::int32_t record_length) {
    sort_records(reinterpret_cast<std::byte*>(words.data()), words.size(), count, keys, record_length);
}

}  // namespace calc::run::base
