#pragma once
// The memory manager behind the work array: at most ten big blocks, a byte budget from
// VEMOMEM and a probe for the largest block that one more allocation could get.
//
// On this system allocations of any size up to the address space succeed at first (the
// kernel commits pages only when they are touched), so a trial allocation here fails above
// what the machine reports as available and above the signed 32-bit range of the budget;
// the probe then finds the same bound the original machine's allocator would have shown.

#include <cstdint>

namespace calc::run::base {

// What the manager asks of the machine; tests replace it.
struct MemorySystem {
    std::int64_t (*available_bytes)();      // free memory in bytes, 0 or less: not known
    void* (*allocate)(std::int64_t bytes);  // nullptr on failure; the contents are not set
    void (*release)(void* block, std::int64_t bytes);
    bool zero_filled = false;  // a block comes holding zeros that nobody wrote (a fresh map)
};

// The machine itself: the desktop's available-memory query and anonymous memory maps (the
// pages are committed when touched; a map is also what the C heap takes for blocks of this
// size, and it keeps the trials cheap under the sanitizers, which shadow every heap byte).
MemorySystem system_memory();

class MemoryManager {
public:
    static constexpr int kSlots = 10;
    static constexpr std::int64_t kProbeResolution = 200000;  // bytes
    static constexpr std::int64_t kNoLimit = -1;
    static constexpr std::int64_t kLargestBlock = 0x7FFFFFFF;  // bytes, signed 32-bit

    explicit MemoryManager(MemorySystem system = system_memory());
    ~MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    // mem_limit: on first use marks all slots free and reads the budget from VEMOMEM
    // (megabytes); later calls do nothing.
    void limit();
    // The bytes still allowed, or kNoLimit.
    std::int64_t budget() const { return budget_; }

    // mem_capacity: items of `size` bytes that one more block could hold; -1 when size <= 0
    // or nothing fits.
    std::int32_t capacity(std::int32_t size);

    // mem_block_alloc: a block for `count` items of `size` bytes; `offset` gets the item
    // offset from `base` to the first item boundary inside the block. Slot 0..9, or -1.
    int block_alloc(const void* base, std::int32_t size, std::int32_t count, std::int64_t& offset);
    // The same block without a base: its items start at block_address(slot).
    int block_alloc(std::int32_t size, std::int32_t count);
    void* block_address(int slot) const;
    // Whether a new block holds zeros that nobody wrote.
    bool blocks_zero_filled() const { return system_.zero_filled; }

    // mem_block_free: 0, or -1 for a slot outside 0..9, a free slot, or before initialisation.
    int block_free(int slot);
    // mem_free_all.
    void free_all();

    // Test hook: every later block allocation fails (as if the heap were exhausted).
    void refuse_blocks(bool refuse) { refuse_blocks_ = refuse; }

private:
    bool trial(std::int64_t bytes, std::int64_t bound);
    int take_slot(std::int32_t size, std::int32_t count);

    MemorySystem system_;
    bool initialised_ = false;
    std::int64_t budget_ = kNoLimit;
    void* blocks_[kSlots] = {};
    std::int64_t bytes_[kSlots] = {};
    int next_free_ = 0;
    bool refuse_blocks_ = false;
};

// The budget that VEMOMEM asks for: value x 1048576 when it is a plain integer above 0
// (digits, blanks allowed around them), capped at the signed 32-bit range; else kNoLimit.
// "1e3" or "64x" is no size: it gives kNoLimit, not 1 or 64 MB.
std::int64_t budget_from_vemomem(const char* value);

// False when VEMOMEM is set to something that is not a plain integer above 0 (the manager
// then warns on standard error); unset or blank counts as not given.
bool vemomem_is_plain(const char* value);

// The manager of the run in progress (run.h), made at its first use in the run. Its block
// allocations fail when the environment variable PLANEFRAME_FAIL_WORK_BLOCK is set to a
// non-empty value (test hook for error 9901).
MemoryManager& memory_manager();

// The routines of the analysis side on the run's manager.
void mem_limit();
std::int32_t mem_capacity(std::int32_t size);
int mem_block_free(int slot);
void mem_free_all();
std::int32_t query_work_capacity(std::int16_t size);

}  // namespace calc::run::base
