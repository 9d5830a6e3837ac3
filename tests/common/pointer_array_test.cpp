/*
 * Tests the growable array of untyped pointers. Items live in one block held by the PointerArray
 * record, whose count and capacity track it, and the ptr_array_ functions create, grow, read,
 * replace, remove, find and free. The tests read the record's items, count and capacity fields
 * directly to check each step. A refusal hook, set with set_pointer_array_refusal, makes
 * allocations fail and is cleared again within the same test.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "common/pointer_array.h"

namespace {

using namespace common;

// Items are addresses of these; the array never looks behind them.
std::array<int, 4> storage{};
// These are three distinct non-null items. storage is never written, so it can show that the array
// leaves its items alone.
void* a = &storage[0];
void* b = &storage[1];
void* c = &storage[2];

// Lets unique_ptr free each array through ptr_array_free when a test ends, even after a failed
// ASSERT.
struct ArrayDeleter {
    void operator()(PointerArray* p) const { ptr_array_free(p); }
};
using ArrayPtr = std::unique_ptr<PointerArray, ArrayDeleter>;

ArrayPtr make(std::int32_t capacity) { return ArrayPtr(ptr_array_new(capacity)); }

// Returns true when the slots from index from up to, but not including, to are null. It reads
// items directly, so to must not pass the capacity.
bool slots_null(const PointerArray& p, std::int32_t from, std::int32_t to) {
    for (std::int32_t i = from; i < to; ++i) {
        if (p.items[i] != nullptr) return false;
    }
    return true;
}

TEST(PointerArray, EmptyArrayHasNoBlockUntilTheFirstAppendAllocatesTenSlots) {
    auto p = make(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->items, nullptr);
    EXPECT_EQ(ptr_array_count(p.get()), 0);
    EXPECT_EQ(ptr_array_append(p.get(), a), 1);
    EXPECT_EQ(p->capacity, 10);
    EXPECT_EQ(p->count, 1);
    EXPECT_TRUE(slots_null(*p, 1, 10));
}

TEST(PointerArray, StoresPastTheEndRaiseTheCountOverNullSlots) {
    auto p = make(0);
    // From capacity 0, storing at index 25 grows the block to exactly 26 slots and raises the
    // count to 26; the null returned is the old content of the new slot.
    EXPECT_EQ(ptr_array_set(p.get(), 25, a), nullptr);
    EXPECT_EQ(p->capacity, 26);
    EXPECT_EQ(p->count, 26);
    EXPECT_TRUE(slots_null(*p, 0, 25));
    EXPECT_EQ(ptr_array_get(p.get(), 25), a);

    auto q = make(10);
    ptr_array_append(q.get(), a);
    // Within the capacity, storing at index 3 while the count is 1 only raises the count; slots 1
    // and 2 read null.
    EXPECT_EQ(ptr_array_set(q.get(), 3, b), nullptr);
    EXPECT_EQ(q->count, 4);
    EXPECT_EQ(q->capacity, 10);
    EXPECT_EQ(ptr_array_get(q.get(), 1), nullptr);
    EXPECT_EQ(ptr_array_get(q.get(), 2), nullptr);

    // Growth at a full block takes ten more slots.
    EXPECT_EQ(ptr_array_set(q.get(), 10, c), nullptr);
    EXPECT_EQ(q->capacity, 20);
}

TEST(PointerArray, ReplacingReturnsTheOldItemAndNegativeIndexesChangeNothing) {
    auto p = make(1);
    ptr_array_append(p.get(), a);
    EXPECT_EQ(ptr_array_set(p.get(), 0, b), a);
    EXPECT_EQ(p->count, 1);
    // Negative indexes, and reads or removals at or past the count, all return null and leave the
    // count at 1.
    EXPECT_EQ(ptr_array_set(p.get(), -1, c), nullptr);
    EXPECT_EQ(ptr_array_get(p.get(), -1), nullptr);
    EXPECT_EQ(ptr_array_get(p.get(), 1), nullptr);
    EXPECT_EQ(ptr_array_remove(p.get(), -1), nullptr);
    EXPECT_EQ(ptr_array_remove(p.get(), 1), nullptr);
    EXPECT_EQ(p->count, 1);
    EXPECT_EQ(ptr_array_get(p.get(), 0), b);
}

TEST(PointerArray, RemovalShiftsLaterItemsDownAndClearsTheVacatedSlot) {
    auto p = make(0);
    for (void* item : {a, b, c}) ptr_array_append(p.get(), item);
    // Removal returns the removed item, and the freed last slot is set to null rather than left
    // holding c.
    EXPECT_EQ(ptr_array_remove(p.get(), 0), a);
    EXPECT_EQ(p->count, 2);
    EXPECT_EQ(p->items[0], b);
    EXPECT_EQ(p->items[1], c);
    EXPECT_EQ(p->items[2], nullptr);
    EXPECT_EQ(ptr_array_remove(p.get(), 1), c);
    EXPECT_EQ(p->items[1], nullptr);
    EXPECT_EQ(p->count, 1);
}

int same(const void* item, const void* key) { return item == key ? 1 : 0; }
int any_item(const void* item, const void*) { return item != nullptr ? 1 : 0; }

TEST(PointerArray, FindReportsTheFirstMatchOrTheCount) {
    auto p = make(0);
    std::int32_t position = -1;
    // Searching an empty array finds nothing and sets position to the count, 0.
    EXPECT_EQ(ptr_array_find(p.get(), a, same, position), nullptr);
    EXPECT_EQ(position, 0);

    for (void* item : {a, b, a}) ptr_array_append(p.get(), item);
    EXPECT_EQ(ptr_array_find(p.get(), a, same, position), a);
    EXPECT_EQ(position, 0);
    // The key goes to the callback as its second argument; any_item ignores it and matches the
    // first non-null item, a.
    EXPECT_EQ(ptr_array_find(p.get(), b, any_item, position), a);
    EXPECT_EQ(ptr_array_find(p.get(), c, same, position), nullptr);
    EXPECT_EQ(position, 3);
}

TEST(PointerArray, ResizeToZeroEmptiesAndALaterStoreAllocatesAnew) {
    auto p = make(0);
    for (void* item : {a, b, c}) ptr_array_append(p.get(), item);
    // Shrinking to 2 drops c and sets the capacity to 2; a return of 1 means success.
    EXPECT_EQ(ptr_array_resize(p.get(), 2), 1);
    EXPECT_EQ(p->count, 2);
    EXPECT_EQ(p->capacity, 2);
    // Size 0 releases the block, so the next append starts again with ten slots.
    EXPECT_EQ(ptr_array_resize(p.get(), 0), 1);
    EXPECT_EQ(p->items, nullptr);
    EXPECT_EQ(p->count, 0);
    EXPECT_EQ(p->capacity, 0);
    EXPECT_EQ(storage[0], 0);  // the items themselves are untouched
    EXPECT_EQ(ptr_array_append(p.get(), c), 1);
    EXPECT_EQ(p->capacity, 10);
}

TEST(PointerArray, MissingArraysAndItemsAreAnsweredQuietly) {
    EXPECT_EQ(ptr_array_size(nullptr), 0);
    EXPECT_EQ(ptr_array_item(nullptr, 0), nullptr);
    EXPECT_EQ(ptr_array_append(nullptr, a), 0);
    auto p = make(0);
    // A null item is refused with 0 and is not stored.
    EXPECT_EQ(ptr_array_append(p.get(), nullptr), 0);
    EXPECT_EQ(ptr_array_size(p.get()), 0);
}

TEST(PointerArray, EmbeddedRecordIsSetUpAndEmptiedInPlace) {
    PointerArray p{};
    // ptr_array_init sets up a record the caller owns, with the given number of null slots;
    // ptr_array_clear then empties it, leaving items null and count 0.
    ASSERT_EQ(ptr_array_init(&p, 4), 1);
    EXPECT_EQ(p.capacity, 4);
    EXPECT_TRUE(slots_null(p, 0, 4));
    ptr_array_append(&p, a);
    ptr_array_clear(&p);
    EXPECT_EQ(p.items, nullptr);
    EXPECT_EQ(p.count, 0);
}

bool refuse_all() { return true; }

TEST(PointerArray, FailedGrowthKeepsTheContentsAndFailedCreationGivesNull) {
    auto p = make(0);
    ptr_array_append(p.get(), a);
    // A count of 10 fills capacity 10 exactly, so the set, append and resize below all need a new
    // block.
    ptr_array_set(p.get(), 9, b);
    set_pointer_array_refusal(refuse_all);
    EXPECT_EQ(ptr_array_new(0), nullptr);
    EXPECT_EQ(ptr_array_new(5), nullptr);
    EXPECT_EQ(ptr_array_set(p.get(), 10, c), nullptr);
    EXPECT_EQ(ptr_array_append(p.get(), c), 0);
    EXPECT_EQ(ptr_array_resize(p.get(), 30), 0);
    // The hook is cleared before the checks, so later tests allocate normally even if an EXPECT
    // below fails.
    set_pointer_array_refusal(nullptr);
    // Every refused call left the count, the capacity and the items as they were.
    EXPECT_EQ(p->count, 10);
    EXPECT_EQ(p->capacity, 10);
    EXPECT_EQ(ptr_array_get(p.get(), 0), a);
    EXPECT_EQ(ptr_array_get(p.get(), 9), b);
}

}  // namespace
