/*
 * Manages the run's work array: one block of 8-byte items whose bytes are also addressed as twice
 * as many 4-byte integers or floats. allocate_work_array sizes it from the machine's capacity,
 * place_array gives the index after an array placed in it and stops the run past its end, and
 * LocalWorkArray lends its own storage for a scope. The current array belongs to the run in
 * progress.
 */
#include "calc/run/base/work_array.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/run/base/memory.h"
#include "calc/run/base/run.h"
#include "calc/run/base/run_status.h"

namespace calc::run::base {

namespace {

// Items of the reported capacity left out of the array: a capacity of 1020000 gives a length of
// 1000000.
constexpr std::int32_t kReserveItems = 20000;

WorkArray& current() { return run_in_progress().storage.work; }

}  // namespace

void WorkArray::index_out_of_range(std::int32_t k, std::int32_t limit) {
    // A programming error: stop before memory outside the block is touched. The abort
    // signal ends the run with its status like any other abort.
    std::fprintf(stderr, "Arbeitsfeld: Index %d ausserhalb 1..%d\n", static_cast<int>(k), static_cast<int>(limit));
    std::fflush(stderr);
    std::abort();
}

// An in_use block counts as written up to its end, so clears reach all of it; the integer bounds
// run to 2 * items because each 8-byte item holds two 4-byte integers.
WorkArray::WorkArray(std::byte* origin, std::int32_t items, WorkStorage storage)
    : origin_(origin), last_(items), written_bytes_(storage == WorkStorage::fresh_zeros ? 0 : byte_limit()) {
    bounds_.first = 0;
    bounds_.first_real = 1;
    bounds_.last_real = items;
    bounds_.first_integer = 1;
    bounds_.last_integer = 2 * items;
    bounds_.table_start = 1;
    bounds_.memory_reference = 1;
    bounds_.last_real_single = static_cast<float>(items);
    bounds_.first_plus_1_1 = 1.1f;
}

std::span<double> WorkArray::reals(std::int32_t k, std::int32_t count) {
    if (count <= 0) return {};
    // The span's last item must lie within the limit: reals(3, 2) checks index 4.
    index(k + count - 1, last_);
    return {reinterpret_cast<double*>(real_bytes(k)), static_cast<std::size_t>(count)};
}

std::span<std::int32_t> WorkArray::integers(std::int32_t k, std::int32_t count) {
    if (count <= 0) return {};
    index(k + count - 1, 2 * last_);
    return {reinterpret_cast<std::int32_t*>(integer_bytes(k)), static_cast<std::size_t>(count)};
}

std::span<float> WorkArray::reals4(std::int32_t k, std::int32_t count) {
    if (count <= 0) return {};
    // Floats use the integer positions and their limit of 2 * last_.
    index(k + count - 1, 2 * last_);
    return {reinterpret_cast<float*>(integer_bytes(k)), static_cast<std::size_t>(count)};
}

// Bytes from written_bytes_ on are skipped: a fresh_zeros block starts with 0 written, so clearing
// its untouched zeros costs nothing.
void WorkArray::clear_bytes(std::int64_t first, std::int64_t end) {
    end = std::min(end, written_bytes_);
    if (first < end) std::memset(origin_ + first, 0, static_cast<std::size_t>(end - first));
}

void WorkArray::clear_reals(std::int32_t k, std::int64_t count) {
    if (count <= 0) return;
    index(k, last_);
    index(static_cast<std::int32_t>(k + count - 1), last_);
    // Real item k starts at byte 8 * (k - 1): clear_reals(3, 2) clears bytes 16 to 32.
    clear_bytes(8 * (std::int64_t{k} - 1), 8 * (std::int64_t{k} - 1 + count));
}

void WorkArray::clear_integers(std::int32_t k, std::int64_t count) {
    if (count <= 0) return;
    index(k, 2 * last_);
    index(static_cast<std::int32_t>(k + count - 1), 2 * last_);
    clear_bytes(4 * (std::int64_t{k} - 1), 4 * (std::int64_t{k} - 1 + count));
}

WorkArray& work_array() { return current(); }

void release_work_blocks() {
    mem_free_all();
    current() = WorkArray();
}

int allocate_work_block(const void* base, std::int16_t size, std::int32_t count, std::int64_t& offset) {
    return memory_manager().block_alloc(base, size, count, offset);
}

std::int32_t allocate_work_array() {
    const std::int32_t items = query_work_capacity(8);
    const std::int32_t length = items - kReserveItems;
    if (length > 1) {
        const int slot = memory_manager().block_alloc(8, length);
        // A negative slot is a failed allocation: record 9901 with the slot, then the fatal stop.
        if (slot < 0) {
            NumberRecord(9901).integer(slot, 10).text(" q7-TIKO").write();
            run_status(9901);
        }
        // Blocks are page-aligned: the first item boundary is the block start. The machine's
        // blocks are fresh anonymous maps: zeros that take no memory until they are written.
        current() = WorkArray(static_cast<std::byte*>(memory_manager().block_address(slot)), length,
                              memory_manager().blocks_zero_filled() ? WorkStorage::fresh_zeros : WorkStorage::in_use);
    } else {
        // One item that lies nowhere: the first array placed behind it does not fit.
        current() = WorkArray(reinterpret_cast<std::byte*>(&run_in_progress().storage.single_item), 1);
    }
    // 1 when the capacity left nothing beyond the reserve.
    return current().last();
}

std::int32_t place_array(std::int32_t start, std::int64_t length, std::int32_t kind) {
    // A start of 0 or less writes record 9995 and stops the run.
    if (start <= 0) {
        NumberRecord(9995).integer(start, 10).write();
        run_status(9995);
    }
    const std::int64_t s = start;
    const std::int64_t n = length;
    std::int64_t end = 0;
    std::int64_t divisor = 4;
    // end is the byte just past the array, and divisor turns it into the returned index: start 1
    // and length 10 give end 88 and 22 by default, 44 and 11 for kind 3, 88 and 11 for kind 4, 56
    // and 7 for kind 2.
    switch (kind) {
        case 2:
            end = 4 * (s + n - 1) + 16;
            divisor = 8;
            break;
        case 3:
            end = 4 * (s + n);
            divisor = 4;
            break;
        case 4:
            end = 8 * (s + n);
            divisor = 8;
            break;
        default:
            end = 8 * (s + n - 1) + 8;
            divisor = 4;
            break;
    }
    const std::int64_t limit = current().byte_limit();
    // Record 9996 carries end and the limit in bytes.
    if (end > limit || n < 0) {
        NumberRecord(9996).integer(end, 10).integer(limit, 10).write();
        run_status(9996);
    }
    return static_cast<std::int32_t>(end / divisor);
}

// Keeps the current array and lends the run its own storage of at least one item until
// destruction; nested ones must end in reverse order.
LocalWorkArray::LocalWorkArray(std::int32_t items)
    : storage_(static_cast<std::size_t>(items > 0 ? items : 1)), previous_(current()) {
    current() = WorkArray(reinterpret_cast<std::byte*>(storage_.data()), static_cast<std::int32_t>(storage_.size()),
                          WorkStorage::fresh_zeros);
}

LocalWorkArray::~LocalWorkArray() { current() = previous_; }

}  // namespace calc::run::base
