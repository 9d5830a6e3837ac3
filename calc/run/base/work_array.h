#pragma once
// The work array of one pass: one block of 8-byte real items with a 4-byte integer view over
// the same bytes, addressed by 1-based indices from one origin. Real item k and integer
// items 2k-1 and 2k share their bytes; 4-byte reals of the conversion's tables live in the
// integer view (real4). The model, matrices and results of a pass are placed in it one array
// after another with place_array.
//
// The views alias on purpose; calc_run and everything linking it is compiled with
// -fno-strict-aliasing.
//
// Here the origin is the block's first item boundary, so FIRST is 0 and the first real and
// integer index are 1: indices stay small and the messages that print them are the same on
// every run.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace calc::run::base {

// Bounds shared with the conversion, the analysis and the status display.
struct WorkArrayBounds {
    std::int32_t first = 0;             // FIRST, items from the origin to the block
    std::int32_t first_real = 0;        // FIRST + 1
    std::int32_t last_real = 0;         // LAST
    std::int32_t first_integer = 0;     // 2*FIRST + 1
    std::int32_t last_integer = 0;      // 2*LAST
    std::int32_t table_start = 0;       // start of the conversion's tables (first integer index)
    std::int32_t memory_reference = 0;  // reference index of the memory display
    float last_real_single = 0.0f;      // LAST for the bound checks and the display
    float first_plus_1_1 = 0.0f;        // FIRST + 1.1 for the display
    float integer_item_size = 4.0f;
    float real_item_size = 8.0f;
};

// Identification texts, set at every allocation.
inline constexpr char kWorkVersion[] = "2/2000-1";  // 8 characters
inline constexpr char kWorkProgram[] = "  DI-DOZ";  // 8
inline constexpr char kWorkProduct[] = "Q7TIKO";    // 6

// What the storage of a work array holds when it is handed over: zeros nobody has written yet
// (a fresh anonymous map, whose pages the kernel makes only when they are touched, or storage
// the caller zeroed), or values of an earlier use.
enum class WorkStorage { fresh_zeros, in_use };

class WorkArray {
public:
    WorkArray() = default;
    // A view over `items` 8-byte items of caller storage (8-byte aligned).
    WorkArray(std::byte* origin, std::int32_t items, WorkStorage storage = WorkStorage::in_use);

    bool empty() const { return last_ == 0; }
    std::int32_t first() const { return 0; }     // FIRST
    std::int32_t last() const { return last_; }  // LAST
    std::int64_t byte_limit() const { return 8 * static_cast<std::int64_t>(last_); }
    const WorkArrayBounds& bounds() const { return bounds_; }

    // Real item k (1..LAST), integer item k (1..2*LAST), 4-byte real at integer index k.
    double& real(std::int32_t k) { return *reinterpret_cast<double*>(origin_ + 8 * index(k, last_)); }
    std::int32_t& integer(std::int32_t k) {
        return *reinterpret_cast<std::int32_t*>(origin_ + 4 * index(k, 2 * last_));
    }
    float& real4(std::int32_t k) { return *reinterpret_cast<float*>(origin_ + 4 * index(k, 2 * last_)); }

    // Runs of items from index k on.
    std::span<double> reals(std::int32_t k, std::int32_t count);
    std::span<std::int32_t> integers(std::int32_t k, std::int32_t count);
    std::span<float> reals4(std::int32_t k, std::int32_t count);

    // Raw bytes from the start of real item k (for record copies).
    std::byte* real_bytes(std::int32_t k) { return origin_ + 8 * index(k, last_); }
    std::byte* integer_bytes(std::int32_t k) { return origin_ + 4 * index(k, 2 * last_); }

    // The mark of how far the array has been written: the bytes from written_bytes() (counted
    // from the origin) to the byte limit still hold the zeros of fresh storage. Whoever writes
    // items beyond the mark raises it first; the pass set-up raises it to the limit once its
    // clears are done, as the analysis writes its free space without placing arrays.
    std::int64_t written_bytes() const { return written_bytes_; }
    void mark_written(std::int64_t bytes) {
        if (bytes > written_bytes_) written_bytes_ = bytes < byte_limit() ? bytes : byte_limit();
    }
    void mark_all_written() { written_bytes_ = byte_limit(); }
    // Real items k .. k + count - 1, or integer items, set to 0: only the part below the mark is
    // written, the part beyond it holds zeros already and its pages stay untouched.
    void clear_reals(std::int32_t k, std::int64_t count);
    void clear_integers(std::int32_t k, std::int64_t count);

private:
    // Inline: every item access of the kernel goes through it.
    static std::ptrdiff_t index(std::int32_t k, std::int32_t limit) {
        if (k < 1 || k > limit) [[unlikely]]
            index_out_of_range(k, limit);
        return static_cast<std::ptrdiff_t>(k) - 1;
    }
    [[noreturn]] static void index_out_of_range(std::int32_t k, std::int32_t limit);

    void clear_bytes(std::int64_t first, std::int64_t end);

    std::byte* origin_ = nullptr;
    std::int32_t last_ = 0;
    std::int64_t written_bytes_ = 0;
    WorkArrayBounds bounds_;
};

// The work array of the current pass (empty before allocate_work_array).
WorkArray& work_array();

// Sizes and allocates the work array of a pass from the memory manager: the largest block
// less 20000 items (left to the rest of the program); returns LAST. A block that cannot be
// allocated is the fatal error 9901. Too little memory for more than 20001 items gives a
// work array of one item (the first place_array of the conversion then stops with 9996).
std::int32_t allocate_work_array();

// Frees every block of the memory manager, the work array with them (release_work_blocks).
void release_work_blocks();

// allocate_work_block(base, size, count, offset): mem_block_alloc for a 16-bit item size.
int allocate_work_block(const void* base, std::int16_t size, std::int32_t count, std::int64_t& offset);

// Kinds of place_array: the views of the current and of the next array.
enum class PlaceKind : std::int32_t {
    real_to_integer = 1,
    integer_to_real = 2,
    integer_to_integer = 3,
    real_to_real = 4
};

// The first index of the array after the current one (first index `start`, `length` items):
//   kind 1 (and any value outside 1..4): real -> integer, 2: integer -> real,
//   3: integer -> integer, 4: real -> real.
// start <= 0 is the fatal error 9995; a next array whose first item ends beyond the byte
// limit 8*LAST is the fatal error 9996. Each writes its "#NO" record first.
// `length` is taken in 64 bits, so that a length computed from a count read from a file cannot
// wrap before it is checked: a negative length or one that does not fit stops the run with 9996.
std::int32_t place_array(std::int32_t start, std::int64_t length, std::int32_t kind);
inline std::int32_t place_array(std::int32_t start, std::int64_t length, PlaceKind kind) {
    return place_array(start, length, static_cast<std::int32_t>(kind));
}

// A work array over storage of its own, made the current one for its lifetime (the previous
// one comes back at its end). For unit tests and tools that need a work array of a known size.
class LocalWorkArray {
public:
    explicit LocalWorkArray(std::int32_t items);
    ~LocalWorkArray();
    LocalWorkArray(const LocalWorkArray&) = delete;
    LocalWorkArray& operator=(const LocalWorkArray&) = delete;
    WorkArray& array() { return work_array(); }

private:
    std::vector<double> storage_;
    WorkArray previous_;
};

}  // namespace calc::run::base
