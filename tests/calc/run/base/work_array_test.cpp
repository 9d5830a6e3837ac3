#include "calc/run/base/work_array.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "calc/kernel/entry.h"
#include "calc/run/base/memory.h"
#include "calc/run/base/run_status.h"
#include "calc/run/base/signals.h"
#include "tests/support/scratch_dir.h"

namespace {

using calc::run::base::FatalStop;
using calc::run::base::LocalWorkArray;
using calc::run::base::MemoryManager;
using calc::run::base::MemorySystem;
using calc::run::base::place_array;

TEST(WorkArray, RealAndIntegerViewsShareTheirBytes) {
    LocalWorkArray local(4);
    auto& wa = calc::run::base::work_array();
    EXPECT_EQ(wa.last(), 4);
    EXPECT_EQ(wa.bounds().last_integer, 8);
    wa.real(2) = 0.0;
    wa.integer(3) = 7;  // first half of real item 2
    std::int64_t bits = 0;
    std::memcpy(&bits, &wa.real(2), 8);
    EXPECT_EQ(bits & 0xFFFFFFFF, 7);
    wa.real4(8) = 0.5f;
    EXPECT_EQ(wa.reals4(8, 1)[0], 0.5f);
}

TEST(PlaceArray, NextIndexByKind) {
    calc::run::base::ScopedStopHandler stop;
    LocalWorkArray local(1000);
    struct Case {
        int start, length, kind, next;
    };
    const Case cases[] = {
        {101, 50, 4, 151},  // real -> real
        {101, 50, 1, 302},  // real -> integer: one integer item after the first free one
        {101, 50, 2, 77},   // integer -> real: (4*150 + 16) / 8
        {101, 50, 3, 151},  // integer -> integer
        {101, 50, 7, 302},  // an unknown kind is taken as kind 1
        {1, 0, 4, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(place_array(c.start, c.length, c.kind), c.next) << c.kind;
}

// A clear writes only the bytes below the mark of how far the array has been written; the rest
// still holds the zeros of fresh storage. The storage here is filled with a pattern that the
// mark claims to be zeros, so that the bytes a clear wrote show.
TEST(WorkArrayMark, ClearWritesOnlyWhatHasBeenWritten) {
    constexpr std::int32_t kItems = 8;
    constexpr std::int32_t kPattern = 0x5A5A5A5A;
    struct Case {
        const char* name;
        calc::run::base::WorkStorage storage;
        std::int64_t mark;  // bytes, -1: all written
        bool reals;         // clear_reals, else clear_integers
        std::int32_t first;
        std::int32_t count;
        std::int32_t cleared_from, cleared_to;  // integer items set to 0, 1-based, inclusive
    };
    using calc::run::base::WorkStorage;
    const Case cases[] = {
        {"storage in use: the whole run", WorkStorage::in_use, 0, true, 2, 5, 3, 12},
        {"fresh, nothing written", WorkStorage::fresh_zeros, 0, true, 1, kItems, 1, 0},
        {"fresh, the mark inside an item", WorkStorage::fresh_zeros, 20, true, 1, kItems, 1, 5},
        {"fresh, the mark behind the run", WorkStorage::fresh_zeros, 60, true, 2, 3, 3, 8},
        {"integers up to the mark", WorkStorage::fresh_zeros, 40, false, 3, 12, 3, 10},
        {"everything written", WorkStorage::fresh_zeros, -1, false, 1, 2 * kItems, 1, 16},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> storage(2 * kItems, kPattern);
        calc::run::base::WorkArray wa(reinterpret_cast<std::byte*>(storage.data()), kItems, c.storage);
        if (c.mark < 0)
            wa.mark_all_written();
        else
            wa.mark_written(c.mark);
        if (c.reals)
            wa.clear_reals(c.first, c.count);
        else
            wa.clear_integers(c.first, c.count);
        for (std::int32_t k = 1; k <= 2 * kItems; ++k) {
            const bool cleared = k >= c.cleared_from && k <= c.cleared_to;
            EXPECT_EQ(wa.integer(k), cleared ? 0 : kPattern) << c.name << ", integer item " << k;
        }
    }
}

TEST(WorkArrayMark, RisesOnlyAndStopsAtTheByteLimit) {
    std::vector<double> storage(4);
    calc::run::base::WorkArray wa(reinterpret_cast<std::byte*>(storage.data()), 4,
                                  calc::run::base::WorkStorage::fresh_zeros);
    EXPECT_EQ(wa.written_bytes(), 0);
    wa.mark_written(24);
    wa.mark_written(8);
    EXPECT_EQ(wa.written_bytes(), 24);
    wa.mark_written(1000);
    EXPECT_EQ(wa.written_bytes(), 32);
    calc::run::base::WorkArray used(reinterpret_cast<std::byte*>(storage.data()), 4);
    EXPECT_EQ(used.written_bytes(), 32) << "storage of an earlier use counts as written";
}

// The point of the mark: a block of the machine is a fresh map, and clearing a large array of
// which little has been written leaves the pages behind the mark without memory.
TEST(WorkArrayMark, ClearingAFreshBlockLeavesThePagesBehindTheMarkUntouched) {
    constexpr std::int32_t kItems = 4 << 20;  // 32 MB
    constexpr std::int64_t kWritten = 1 << 20;
    MemoryManager m;
    ASSERT_TRUE(m.blocks_zero_filled());
    const int slot = m.block_alloc(8, kItems);
    ASSERT_GE(slot, 0);
    auto* origin = static_cast<std::byte*>(m.block_address(slot));
    calc::run::base::WorkArray wa(origin, kItems, calc::run::base::WorkStorage::fresh_zeros);
    std::memset(origin, 0x11, kWritten);
    wa.mark_written(kWritten);
    wa.clear_reals(1, kItems);
    EXPECT_EQ(wa.real(1), 0.0);
    EXPECT_EQ(wa.real(kWritten / 8), 0.0);
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> resident(static_cast<std::size_t>((8LL * kItems + page - 1) / page));
    ASSERT_EQ(mincore(origin, 8LL * kItems, resident.data()), 0);
    std::int64_t pages = 0;
    for (unsigned char r : resident) pages += r & 1;
    // What was written, rounded up to a huge page where the kernel gives those.
    EXPECT_LE(pages * page, 4 * kWritten);
    EXPECT_EQ(m.block_free(slot), 0);
}

struct Stopped {
    testsupport::ScratchDir dir{true};
    calc::run::base::ScopedStopHandler stop;
    Stopped() {
        calc::run::base::set_run_identifier("WARR");
        calc::run::base::run_status(99);
    }
    std::string messages() const { return testsupport::read_text(dir / "WARR.ERF"); }
};

int stop_number(std::int32_t start, std::int32_t length, std::int32_t kind) {
    testing::internal::CaptureStdout();
    const int number = calc::run::base::fatal_stop_number([&] { place_array(start, length, kind); });
    testing::internal::GetCapturedStdout();
    return number;
}

TEST(PlaceArray, StartBelowOneStopsWith9995) {
    Stopped run;
    LocalWorkArray local(100);
    EXPECT_EQ(stop_number(0, 5, 4), 9995);
    EXPECT_EQ(run.messages(), "#NO 9995         0\n");
}

TEST(PlaceArray, ArrayBeyondTheLastItemStopsWith9996) {
    Stopped run;
    LocalWorkArray local(100);
    EXPECT_EQ(place_array(1, 99, 4), 100);  // the last item is still inside
    EXPECT_EQ(stop_number(1, 100, 4), 9996);
    EXPECT_EQ(run.messages(), "#NO 9996       808       800\n");
}

// A machine with `free_bytes` available whose allocations fail above `largest`.
struct FakeMachine {
    static inline std::int64_t free_bytes = 0;
    static inline std::int64_t largest = 0;
    static std::int64_t available() { return free_bytes; }
    static void* allocate(std::int64_t bytes) { return bytes > largest ? nullptr : std::malloc(1); }
    static void release(void* p, std::int64_t) { std::free(p); }
    static MemorySystem system(std::int64_t free, std::int64_t large) {
        free_bytes = free;
        largest = large;
        return {available, allocate, release};
    }
};

struct Vemomem {
    explicit Vemomem(const char* value) {
        if (value)
            setenv("VEMOMEM", value, 1);
        else
            unsetenv("VEMOMEM");
    }
    ~Vemomem() { unsetenv("VEMOMEM"); }
};

TEST(MemoryBudget, VemomemInMegabytes) {
    struct Case {
        const char* value;
        std::int64_t budget;
        bool plain;
    };
    const Case cases[] = {{nullptr, -1, true},
                          {"0", -1, false},
                          {"-3", -1, false},
                          {"abc", -1, false},
                          {"", -1, true},
                          {"64", 67108864, true},
                          {"  64", 67108864, true},
                          {"64 ", 67108864, true},
                          {"1", 1048576, true},
                          {"2047", 2047LL << 20, true},
                          {"4096", 0x7FFFFFFF, true},  // capped, not wrapped to 0
                          // Not sizes in megabytes: no budget rather than 1 or 64 MB.
                          {"1e3", -1, false},
                          {"64x", -1, false},
                          {"6 4", -1, false},
                          {"+64", -1, false},
                          {"0x40", -1, false},
                          {"00", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        EXPECT_EQ(calc::run::base::budget_from_vemomem(c.value), c.budget);
        EXPECT_EQ(calc::run::base::vemomem_is_plain(c.value), c.plain);
    }
}

TEST(MemoryBudget, Vemomem64CapsTheCapacity) {
    Vemomem env("64");
    MemoryManager m(FakeMachine::system(4LL << 30, 1LL << 40));
    EXPECT_EQ(m.capacity(8), (67108864 - 7) / 8);  // 8388607 items; the work array 8368607
}

TEST(MemoryBudget, ProbeFindsTheLargestBlockWithinTheResolution) {
    Vemomem env(nullptr);
    struct Case {
        std::int64_t free, largest;
    };
    const Case cases[] = {{0, 5000000}, {100000000, 30000000}, {100000000, 100000000}, {-1, 123456789}};
    for (const Case& c : cases) {
        MemoryManager m(FakeMachine::system(c.free, c.largest));
        const std::int64_t bytes = static_cast<std::int64_t>(m.capacity(8)) * 8;
        EXPECT_LE(bytes, c.largest) << c.largest;
        EXPECT_GT(bytes, c.largest - MemoryManager::kProbeResolution - 8) << c.largest;
    }
}

TEST(MemoryBlocks, BudgetFollowsHeldBlocksAndSlotsRunOut) {
    Vemomem env("1");
    MemoryManager m(FakeMachine::system(1 << 30, 1 << 30));
    m.limit();
    EXPECT_EQ(m.budget(), 1048576);
    std::int64_t offset = 0;
    const int slot = m.block_alloc(8, 1000);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(m.budget(), 1048576 - 8007);
    EXPECT_EQ(m.block_free(slot), 0);
    EXPECT_EQ(m.block_free(slot), -1);  // already free: budget unchanged
    EXPECT_EQ(m.budget(), 1048576);
    for (int i = 0; i < MemoryManager::kSlots; ++i) EXPECT_EQ(m.block_alloc(4, 10), i);
    EXPECT_EQ(m.block_alloc(4, 10), -1);  // an eleventh block
    EXPECT_EQ(m.block_alloc(&offset, 4, 10, offset), -1);
    EXPECT_EQ(m.block_alloc(8, 200000), -1);  // beyond the budget
}

TEST(MemoryBlocks, OffsetNamesTheFirstItemBoundaryInsideTheBlock) {
    Vemomem env(nullptr);
    MemoryManager m;
    std::int64_t offset = 0;
    char bases[64];
    // A base 17 bytes behind a point: the block lies below it, the offset is negative.
    const int slot = m.block_alloc(bases + 17, 8, 4, offset);
    ASSERT_GE(slot, 0);
    const auto block = reinterpret_cast<std::intptr_t>(m.block_address(slot));
    const auto first = reinterpret_cast<std::intptr_t>(bases + 17) + offset * 8;
    EXPECT_GE(first, block);
    EXPECT_LT(first, block + 8);
    EXPECT_LE(first + 4 * 8, block + 8 * 4 + 7);
    EXPECT_EQ(m.block_free(7), -1);
}

}  // namespace

namespace {

// Two runs in one process: the first takes most of a 1 MB budget, leaves its kernel state set
// and a request pending, and ends without freeing anything; the second gets the whole budget
// again and starts with the state and the requests of a new run.
TEST(RunStorage, ASecondRunInTheProcessStartsWithItsOwnBudgetStateAndRequests) {
    Vemomem env("1");
    constexpr std::int32_t kItems = 100000;  // 800 kB of the 1 MB
    {
        calc::run::base::ScopedStopHandler first;
        EXPECT_EQ(calc::run::base::memory_manager().block_alloc(8, kItems), 0);
        EXPECT_EQ(calc::run::base::memory_manager().block_alloc(8, kItems), -1) << "the budget holds one block";
        calc::kernel::kernel_state().kmode = 22;
        calc::run::base::count_signal(SIGINT);
        EXPECT_EQ(calc::run::base::interrupt_requests(), 1);
    }
    calc::run::base::ScopedStopHandler second;
    EXPECT_EQ(calc::run::base::interrupt_requests(), 0);
    EXPECT_EQ(calc::kernel::kernel_state().kmode, 0);
    EXPECT_EQ(calc::run::base::work_array().last(), 0);
    EXPECT_EQ(calc::run::base::memory_manager().block_alloc(8, kItems), 0);
}

}  // namespace
