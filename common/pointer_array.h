#pragma once
// The growable array of untyped pointers that the load model of the design checks and the
// element model of the concrete section engine keep their lists in. The array owns only its
// block of slots; the items belong to whoever stored them, and nothing here frees an item.
//
// Every slot from `count` to `capacity` - 1 holds null. A store past the end raises the count
// over the slots between, which stay null.

#include <cstdint>

namespace common {

struct PointerArray {
    void** items = nullptr;  // block of `capacity` slots; null while the capacity is 0
    std::int32_t count = 0;
    std::int32_t capacity = 0;
};

// Answers non-zero when `item` matches `key`.
using PointerPredicate = int (*)(const void* item, const void* key);

// A new array with room for `capacity` slots (0: no block yet); null when the record or its
// block cannot be allocated.
PointerArray* ptr_array_new(std::int32_t capacity);

// Sets up an array embedded elsewhere: empty, then ptr_array_resize to `capacity`.
int ptr_array_init(PointerArray* array, std::int32_t capacity);

// A capacity of 0 or less frees the block and empties the array (1). Otherwise the block
// takes `capacity` slots, keeping its contents and clearing the new ones, and the count is cut
// to the capacity; 0 when the block cannot be allocated (the array is then unchanged).
int ptr_array_resize(PointerArray* array, std::int32_t capacity);

// Stores `item` at `index`. A store at or past the capacity first grows the block to
// max(index + 1, capacity + 10) slots. Returns the item replaced, or null when the store
// extended the count, the index was negative or the growth failed (nothing stored).
void* ptr_array_set(PointerArray* array, std::int32_t index, void* item);

// The item at `index`; null outside 0 .. count - 1.
void* ptr_array_get(const PointerArray* array, std::int32_t index);

std::int32_t ptr_array_count(const PointerArray* array);

// Takes the item at `index` out, moving the later items down by one; null outside the count.
void* ptr_array_remove(PointerArray* array, std::int32_t index);

// The first item (null items included) for which predicate(item, key) is non-zero, with its
// position in `position`; null and position = count when none answers.
void* ptr_array_find(const PointerArray* array, const void* key, PointerPredicate predicate, std::int32_t& position);

// Frees the block; the record stays, empty.
void ptr_array_clear(PointerArray* array);

// ptr_array_clear, then frees the record made by ptr_array_new.
void ptr_array_free(PointerArray* array);

// The same as ptr_array_get and ptr_array_count, for a missing array null and 0.
void* ptr_array_item(const PointerArray* array, std::int32_t index);
std::int32_t ptr_array_size(const PointerArray* array);

// Stores `item` at position count; 1 when the slot then gives the item back, 0 when the array
// or the item is missing or the store failed.
int ptr_array_append(PointerArray* array, void* item);

// Test seam: while set, every allocation of a record or block first asks `refuse`, and a
// non-zero answer makes that allocation fail. Null restores plain allocation.
using AllocationRefusal = bool (*)();
void set_pointer_array_refusal(AllocationRefusal refuse);

}  // namespace common
