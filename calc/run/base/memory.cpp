/*
 * Implements the memory manager. `system_memory` supplies the available-memory query and an
 * anonymous-map allocator. `limit` sets up the slots and the VEMOMEM budget once. `capacity` finds
 * the largest block by trial allocations, first doubling and then bisecting. `take_slot` and
 * `block_free` reserve and return slots while charging and refunding the budget. `capacity` and
 * `take_slot` call `limit` themselves, so callers need no set-up call; `block_free` and `free_all`
 * do nothing before it. `memory_manager` makes one manager per run on first use.
 */
#include "calc/run/base/memory.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <sys/mman.h>

#include "calc/run/base/run.h"
#include "platform/kvx/entry.h"

namespace calc::run::base {

namespace {

std::int64_t machine_available() { return platform::kvx::Available_Extended_Memory_(); }

// mmap rejects a zero length, so at least one byte is mapped. `map_release` uses the same
// rounding, so munmap gets the length that was mapped.
std::size_t map_size(std::int64_t bytes) { return static_cast<std::size_t>(std::max<std::int64_t>(bytes, 1)); }

void* map_allocate(std::int64_t bytes) {
    // Negative sizes and sizes above the signed 32-bit range are refused without a map; that is
    // one of the bounds the trials meet.
    if (bytes < 0 || bytes > MemoryManager::kLargestBlock) return nullptr;
    void* p = mmap(nullptr, map_size(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap signals failure with MAP_FAILED, not null.
    return p == MAP_FAILED ? nullptr : p;
}

void map_release(void* block, std::int64_t bytes) {
    if (block) munmap(block, map_size(bytes));
}

// Smallest k with base + k*size at or after `start` (may be negative).
std::int64_t item_offset(const void* base, const void* start, std::int32_t size) {
    const auto b = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(base));
    const auto s = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(start));
    const std::int64_t d = s - b;
    // Ceiling division on either side of the base.
    std::int64_t k = d / size;
    if (d % size != 0 && d > 0) ++k;
    return k;
}

}  // namespace

// Fresh anonymous maps come zeroed, hence `zero_filled` true.
MemorySystem system_memory() { return {machine_available, map_allocate, map_release, true}; }

bool vemomem_is_plain(const char* value) {
    if (!value) return true;
    // Examples: "  012 " is plain (digits from 2 to 5, then only blanks, a non-zero digit before
    // the end). "000", "-5" and "64x" are not plain. A value of only blanks counts as not given.
    const std::string_view text(value);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;  // set but empty: not given
    const std::size_t end = text.find_first_not_of("0123456789", first);
    if (end == first) return false;
    if (end != std::string_view::npos && text.find_first_not_of(' ', end) != std::string_view::npos) return false;
    return text.find_first_not_of('0', first) < end;  // above 0
}

std::int64_t budget_from_vemomem(const char* value) {
    if (!value || !vemomem_is_plain(value)) return MemoryManager::kNoLimit;
    errno = 0;
    char* end = nullptr;
    const long long mb = std::strtoll(value, &end, 10);
    if (end == value || mb <= 0) return MemoryManager::kNoLimit;
    // The budget is a signed 32-bit byte count: 2048 MB and more would not fit and are
    // taken as the largest budget it can hold.
    if (errno == ERANGE || mb >= 2048) return MemoryManager::kLargestBlock;
    return static_cast<std::int64_t>(mb) << 20;
}

MemoryManager::MemoryManager(MemorySystem system) : system_(system) {}

MemoryManager::~MemoryManager() { free_all(); }

void MemoryManager::limit() {
    // Only the first call does any work, so a budget already reduced by allocations is never
    // reread from the environment.
    if (initialised_) return;
    initialised_ = true;
    std::fill(std::begin(blocks_), std::end(blocks_), nullptr);
    std::fill(std::begin(bytes_), std::end(bytes_), 0);
    next_free_ = 0;
    const char* vemomem = std::getenv("VEMOMEM");
    // Unset and blank values pass the check, so the warning appears only for a value that is set
    // but not plain, and its `%s` never gets null.
    if (!vemomem_is_plain(vemomem))
        std::fprintf(stderr,
                     "calc: VEMOMEM=\"%s\" ist keine positive ganze Zahl von Megabyte; "
                     "der Speicher wird nicht begrenzt\n",
                     vemomem);
    budget_ = budget_from_vemomem(vemomem);
}

bool MemoryManager::trial(std::int64_t bytes, std::int64_t bound) {
    if (bytes > bound) return false;
    void* p = system_.allocate(bytes);
    if (!p) return false;
    // The trial block is released at once; only whether it could be had matters.
    system_.release(p, bytes);
    return true;
}

std::int32_t MemoryManager::capacity(std::int32_t size) {
    limit();
    if (size <= 0) return -1;
    // Trials fail above what the machine has free (see the header) and above 32 bits.
    const std::int64_t available = system_.available_bytes();
    // With unknown availability, only the 32-bit limit bounds the trials.
    const std::int64_t bound = available > 0 ? std::min(available, kLargestBlock) : kLargestBlock;
    // Clamps a probe size to the remaining budget whenever a budget is set.
    auto cap = [this](std::int64_t v) { return (budget_ >= 0 && budget_ < v) ? budget_ : v; };

    std::int64_t hi = available;
    std::int64_t lo = 0;
    bool grow = true;
    if (hi <= 0) {
        // Without an availability figure, the search starts at 2000000 bytes and grows by
        // doubling.
        hi = 2000000;
    } else {
        hi = cap(hi);
        // If the first guess fails, it is halved and the doubling resumes from there. If the
        // budget itself fits, it is the answer. If one more `kProbeResolution` fails, `hi` is
        // already within resolution of the bound. Otherwise doubling starts from twice the larger
        // success.
        if (!trial(hi, bound)) {
            hi /= 2;
        } else if (hi == budget_) {
            lo = hi;
            grow = false;
        } else if (!trial(hi + kProbeResolution, bound)) {
            lo = hi;
            grow = false;
        } else {
            lo = hi + kProbeResolution;
            hi = 2 * lo;
        }
    }
    bool bisect = grow;
    if (grow) {
        for (;;) {
            hi = cap(hi);
            if (!trial(hi, bound)) break;
            lo = hi;
            // Reaching the budget ends growth, because `cap` would keep returning the same size.
            if (hi == budget_) break;
            hi *= 2;
        }
    }
    if (bisect) {
        // Bisection stops once the bracket is within `kProbeResolution`, so `lo` lies at most
        // 200000 bytes below the largest size that succeeds.
        while (lo + kProbeResolution < hi) {
            const std::int64_t mid = (lo + hi) / 2;
            if (trial(mid, bound))
                lo = mid;
            else
                hi = mid;
        }
    }
    // Leaves size - 1 bytes for alignment, matching `take_slot`. For example, lo 1000 and size 8
    // give 993 / 8 = 124 items, and 124 * 8 + 7 = 999 <= 1000.
    const std::int64_t items = (lo - size + 1) / size;
    if (items < 0) return -1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(items, 0x7FFFFFFF));
}

int MemoryManager::take_slot(std::int32_t size, std::int32_t count) {
    if (size <= 0 || count <= 0) return -1;
    limit();
    int slot = -1;
    // `next_free_` never lies above the lowest free slot, so the search can start there.
    for (int i = next_free_; i < kSlots; ++i) {
        if (!blocks_[i]) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return -1;
    // n items anywhere in the block need n*size + size - 1 bytes.
    const std::int64_t bytes = static_cast<std::int64_t>(size) * count + size - 1;
    bytes_[slot] = bytes;
    // A block larger than the remaining budget is refused without trying the machine.
    if (budget_ >= 0 && budget_ < bytes) return -1;
    void* block = refuse_blocks_ ? nullptr : system_.allocate(bytes);
    if (!block) return -1;
    // The budget is charged only for a block that was actually obtained; `block_free` refunds it.
    if (budget_ >= 0) budget_ -= bytes;
    blocks_[slot] = block;
    // `next_free_` advances only when its own slot was taken; taking a higher slot leaves it on
    // the lower free one.
    if (slot == next_free_) ++next_free_;
    return slot;
}

int MemoryManager::block_alloc(const void* base, std::int32_t size, std::int32_t count, std::int64_t& offset) {
    if (!base) return -1;
    const int slot = take_slot(size, count);
    // The first item boundary inside the block is `base + offset * size`, so the caller can index
    // the block as items of `base`.
    if (slot >= 0) offset = item_offset(base, blocks_[slot], size);
    return slot;
}

int MemoryManager::block_alloc(std::int32_t size, std::int32_t count) { return take_slot(size, count); }

void* MemoryManager::block_address(int slot) const { return (slot >= 0 && slot < kSlots) ? blocks_[slot] : nullptr; }

int MemoryManager::block_free(int slot) {
    if (!initialised_ || slot < 0 || slot >= kSlots || !blocks_[slot]) return -1;
    system_.release(blocks_[slot], bytes_[slot]);
    blocks_[slot] = nullptr;
    if (budget_ >= 0) budget_ += bytes_[slot];
    // Keeps `next_free_` at or below the lowest free slot.
    if (slot < next_free_) next_free_ = slot;
    return 0;
}

void MemoryManager::free_all() {
    if (!initialised_) return;
    for (int i = 0; i < kSlots; ++i) {
        if (blocks_[i]) block_free(i);
    }
}

MemoryManager& memory_manager() {
    // The manager lives in the run's state, so each run starts with fresh slots and budget.
    std::unique_ptr<MemoryManager>& manager = run_in_progress().storage.memory;
    if (!manager) {
        manager = std::make_unique<MemoryManager>();
        const char* fail = std::getenv("PLANEFRAME_FAIL_WORK_BLOCK");
        // Any non-empty value turns the refusal on; an empty value leaves allocations working.
        manager->refuse_blocks(fail && *fail);
    }
    return *manager;
}

void mem_limit() { memory_manager().limit(); }
std::int32_t mem_capacity(std::int32_t size) { return memory_manager().capacity(size); }
int mem_block_free(int slot) { return memory_manager().block_free(slot); }
void mem_free_all() { memory_manager().free_all(); }
std::int32_t query_work_capacity(std::int16_t size) { return mem_capacity(size); }

}  // namespace calc::run::base
