#pragma once
// What the three layers of the record files (record_file.h) share: the slots of the run in
// progress and the few steps that one layer takes from another. The handle layer lies in
// record_file_handles.cpp, the pair layer in record_file_pairs.cpp, the unit layer and the slots'
// storage in the run (record_file.cpp). Nothing outside these files includes this header.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/run/base/record_file.h"

namespace calc::run::base::record_slots {

// One open pair: its two handle slots, the counts of its directory and the cached entry.
struct PairSlot {
    bool in_use = false;
    std::int16_t dat = -1;
    std::int16_t dir = -1;
    std::int32_t count = 0;  // N
    std::int32_t end = 0;    // E
    std::int32_t current = 0;
    std::int32_t loaded = -1;  // record whose entry is loaded
    std::int32_t start = 0;
    std::int32_t key = 0;
    std::int32_t length = 0;  // -1 for the position N
};

// The descriptors of the handle slots of the run in progress (-1: free).
std::array<int, kHandleSlots>& handles();

// The pair slots of the run in progress; index 0 unused: slots are 1..10.
std::array<PairSlot, kPairSlots + 1>& pairs();

// A new empty file in a free slot (an existing file is deleted first), opened with `access`.
std::int16_t create_in_slot(std::string_view name, int access);

// A 4-byte word in little-endian order.
void put_le32(std::byte* out, std::int32_t value);

// The first free pair slot, or -1.
std::int16_t free_pair_slot();

// A new empty pair created and kept open for reading and writing in pair slot `slot`, as
// pair_create and pair_open(name, 2) leave it, without closing and opening its files again.
bool create_open_pair(std::string_view name, std::int16_t slot);

}  // namespace calc::run::base::record_slots
