/*
 * Keeps a growable block of untyped pointer slots: ptr_array_new and ptr_array_init both funnel
 * into ptr_array_resize, which reallocates the block and nulls any new slots, while ptr_array_set
 * grows the block on demand and the remaining calls read, shift, search or free it. Each malloc
 * and realloc first consults the optional refusal hook, so tests can force an allocation to fail.
 */
#include "common/pointer_array.h"

#include <algorithm>
#include <cstdlib>

namespace common {

namespace {

// Null until set_pointer_array_refusal installs a hook; refused() reads it before each allocation.
AllocationRefusal refusal = nullptr;

bool refused() { return refusal != nullptr && refusal(); }

// Growth step of a store at or past the capacity.
constexpr std::int32_t kGrowthStep = 10;

}  // namespace

void set_pointer_array_refusal(AllocationRefusal refuse) { refusal = refuse; }

PointerArray* ptr_array_new(std::int32_t capacity) {
    if (refused()) return nullptr;
    auto* array = static_cast<PointerArray*>(std::malloc(sizeof(PointerArray)));
    if (array == nullptr) return nullptr;
    // Init with capacity 0 still succeeds because resize treats it as a clear; only a failed block
    // allocation frees the record here.
    if (ptr_array_init(array, capacity) == 0) {
        std::free(array);
        return nullptr;
    }
    return array;
}

int ptr_array_init(PointerArray* array, std::int32_t capacity) {
    array->items = nullptr;
    array->count = 0;
    array->capacity = 0;
    return ptr_array_resize(array, capacity);
}

int ptr_array_resize(PointerArray* array, std::int32_t capacity) {
    if (capacity <= 0) {
        ptr_array_clear(array);
        return 1;
    }
    if (refused()) return 0;
    auto* items = static_cast<void**>(std::realloc(array->items, sizeof(void*) * static_cast<std::size_t>(capacity)));
    if (items == nullptr) return 0;
    // Only slots beyond the old capacity are nulled, which keeps every slot past the count null:
    // growing from 4 to 14 clears slots 4 through 13, and shrinking fills nothing.
    std::fill(items + std::min(array->capacity, capacity), items + capacity, nullptr);
    array->items = items;
    array->capacity = capacity;
    array->count = std::min(array->count, capacity);
    return 1;
}

void* ptr_array_set(PointerArray* array, std::int32_t index, void* item) {
    if (index < 0) return nullptr;
    // For example, with capacity 4 and index 6 the block grows to max(7, 14) = 14 slots, so
    // repeated appends reallocate once every ten stores.
    if (index >= array->capacity && ptr_array_resize(array, std::max(index + 1, array->capacity + kGrowthStep)) == 0) {
        return nullptr;
    }
    // Any slots between the old count and the index are already null from resize, so only the
    // target slot is written.
    if (index >= array->count) {
        array->count = index + 1;
        array->items[index] = item;
        return nullptr;
    }
    void* old = array->items[index];
    array->items[index] = item;
    return old;
}

void* ptr_array_get(const PointerArray* array, std::int32_t index) {
    if (index < 0 || index >= array->count) return nullptr;
    return array->items[index];
}

std::int32_t ptr_array_count(const PointerArray* array) { return array->count; }

void* ptr_array_remove(PointerArray* array, std::int32_t index) {
    if (index < 0 || index >= array->count) return nullptr;
    void* item = array->items[index];
    std::copy(array->items + index + 1, array->items + array->count, array->items + index);
    --array->count;
    // Nulls the vacated last slot so every slot from the count up stays null.
    array->items[array->count] = nullptr;
    return item;
}

void* ptr_array_find(const PointerArray* array, const void* key, PointerPredicate predicate, std::int32_t& position) {
    for (std::int32_t i = 0; i < array->count; ++i) {
        if (predicate(array->items[i], key) != 0) {
            position = i;
            return array->items[i];
        }
    }
    position = array->count;
    return nullptr;
}

void ptr_array_clear(PointerArray* array) {
    std::free(array->items);
    array->items = nullptr;
    array->count = 0;
    array->capacity = 0;
}

void ptr_array_free(PointerArray* array) {
    if (array == nullptr) return;
    ptr_array_clear(array);
    std::free(array);
}

void* ptr_array_item(const PointerArray* array, std::int32_t index) {
    return array == nullptr ? nullptr : ptr_array_get(array, index);
}

std::int32_t ptr_array_size(const PointerArray* array) { return array == nullptr ? 0 : ptr_array_count(array); }

int ptr_array_append(PointerArray* array, void* item) {
    if (array == nullptr || item == nullptr) return 0;
    const std::int32_t position = array->count;
    ptr_array_set(array, position, item);
    // The read-back is what reports a failed growth, because ptr_array_set returns null both when
    // it extends the count and when it fails.
    return ptr_array_get(array, position) == item ? 1 : 0;
}

}  // namespace common
