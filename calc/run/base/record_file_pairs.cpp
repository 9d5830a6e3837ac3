// The pair layer of the record files (record_file.h): a file of keyed, variable-length records
// kept as <name>.DAT and <name>.DIR.
#include <fcntl.h>

#include <algorithm>
#include <array>
#include <utility>

#include "calc/run/base/record_file.h"
#include "calc/run/base/record_file_slots.h"

namespace calc::run::base {

using namespace record_slots;

// ---------------------------------------------------------------------------------------------
// Pair layer

namespace record_slots {

// Stores the least significant byte first, so 0x01020304 becomes the bytes 04 03 02 01. A negative
// value is stored as its two's-complement pattern through the unsigned conversion.
void put_le32(std::byte* out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::byte>((u >> (8 * i)) & 0xFFu);
}

}  // namespace record_slots

namespace {

constexpr std::array<std::byte, 4> kMagic = {std::byte{'B'}, std::byte{'S'}, std::byte{'Q'}, std::byte{'F'}};
// The .DIR header is the magic, N, E and this offset, 16 bytes in all. Entry k at 16 + 8k holds
// record k's start word and then its key. The start word of record k + 1 ends record k, so its
// length is the difference of the two start words.
constexpr std::int32_t kFirstEntry = 16;
constexpr std::int32_t kEmptyEnd = 4;  // E of an empty pair: the data start behind the magic

// Reverses put_le32.
std::int32_t get_le32(const std::byte* in) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Valid pair slots are 1..kPairSlots. A number outside that range, or a slot not in use, gives
// nullptr, which each public call below turns into -1.
PairSlot* pair_of(std::int16_t slot) {
    if (slot < 1 || slot > kPairSlots) return nullptr;
    PairSlot& p = pairs()[static_cast<std::size_t>(slot)];
    return p.in_use ? &p : nullptr;
}

// Seeks from the start of the file (method 0). It succeeds only when the seek lands on offset and
// the whole span is transferred, so a short transfer counts as a failure.
bool write_at(std::int16_t handle, std::int32_t offset, std::span<const std::byte> data) {
    return rf_seek(handle, offset, 0) == offset && rf_write(handle, data) == static_cast<std::int32_t>(data.size());
}

bool read_at(std::int16_t handle, std::int32_t offset, std::span<std::byte> data) {
    return rf_seek(handle, offset, 0) == offset && rf_read(handle, data) == static_cast<std::int32_t>(data.size());
}

bool write_word(std::int16_t handle, std::int32_t offset, std::int32_t value) {
    std::array<std::byte, 4> b{};
    put_le32(b.data(), value);
    return write_at(handle, offset, b);
}

// Rewrites the 16-byte header from the slot's N and E and leaves the entries untouched.
bool write_header(const PairSlot& p) {
    std::array<std::byte, 16> h{};
    std::copy(kMagic.begin(), kMagic.end(), h.begin());
    put_le32(h.data() + 4, p.count);
    put_le32(h.data() + 8, p.end);
    put_le32(h.data() + 12, kFirstEntry);
    return write_at(p.dir, 0, h);
}

// Trailing blanks are dropped before the suffix is added: "RES  " gives "RES.DAT".
std::string pair_file(std::string_view name, std::string_view suffix) {
    return std::string(name.substr(0, static_cast<std::size_t>(pair_name_length(name)))) + std::string(suffix);
}

// After trimming, the name must be 1..kMaxPairName characters long; an empty or all-blank name is
// refused.
bool valid_pair_name(std::string_view name) {
    const std::int32_t n = pair_name_length(name);
    return n > 0 && static_cast<std::size_t>(n) <= kMaxPairName;
}

// Reads and checks the header of an opened pair into `p`.
bool load_header(PairSlot& p) {
    std::array<std::byte, 4> dat_magic{};
    std::array<std::byte, 16> h{};
    if (!read_at(p.dat, 0, dat_magic) || dat_magic != kMagic) return false;
    if (!read_at(p.dir, 0, h) || !std::equal(kMagic.begin(), kMagic.end(), h.begin())) return false;
    p.count = get_le32(h.data() + 4);
    p.end = get_le32(h.data() + 8);
    // N must not be negative, and E must lie between the end of the .DAT magic and kMaxDataEnd.
    // Example: with N = 2 the size check needs 16 + 16 + 4 = 36 bytes, computed in 64 bits so that
    // a large N cannot overflow.
    if (p.count < 0 || p.end < kEmptyEnd || p.end > kMaxDataEnd || get_le32(h.data() + 12) != kFirstEntry) return false;
    // The directory must hold the N + 1 start words.
    return rf_size(p.dir) >= kFirstEntry + 8 * static_cast<std::int64_t>(p.count) + 4;
}

// Loads the entry of record k (0..N) into the slot's cache.
bool load_entry(PairSlot& p, std::int32_t k) {
    // The cache is keyed only by the record number, so each call that changes N, E or a directory
    // word must either reset loaded or update the cached fields itself.
    if (p.loaded == k) return true;
    // Position N lies after the last record: it starts at E, has no key in the directory, and
    // length -1 marks that there is nothing to read.
    if (k == p.count) {
        p.start = p.end;
        p.key = 0;
        p.length = -1;
        p.loaded = k;
        return true;
    }
    std::array<std::byte, 12> e{};
    // One 12-byte read takes record k's start word, its key and the next start word. For k = N -
    // 1, that last word is the one at 16 + 8N, which the writers keep equal to E.
    if (!read_at(p.dir, kFirstEntry + 8 * k, e)) return false;
    const std::int32_t start = get_le32(e.data());
    const std::int32_t next = get_le32(e.data() + 8);
    // A damaged directory must not send a read or write outside the data.
    if (start < kEmptyEnd || next < start || next > p.end) return false;
    p.start = start;
    p.key = get_le32(e.data() + 4);
    // Example: start words 4 and 10 give start 4 and length 6.
    p.length = next - start;
    p.loaded = k;
    return true;
}

void close_pair_files(PairSlot& p) {
    if (p.dat >= 0) rf_close(p.dat);
    if (p.dir >= 0) rf_close(p.dir);
    // Resetting the slot sets both handles to -1, so a second call closes nothing.
    p = PairSlot{};
}

}  // namespace

// Counts up to the last non-blank character: "AB  " gives 2, leading blanks still count, and an
// empty or all-blank name gives 0.
std::int32_t pair_name_length(std::string_view name) {
    const std::size_t end = name.find_last_not_of(' ');
    return end == std::string_view::npos ? 0 : static_cast<std::int32_t>(end + 1);
}

namespace {

// The two files of a new empty pair, created with `access` and written: .DAT with its magic, .DIR
// with N = 0, E = 4 and the start word 4. On success `p` holds both open files; on a failure
// neither is left open nor on disk.
bool create_pair_files(std::string_view name, int access, PairSlot& p) {
    if (!valid_pair_name(name)) return false;
    const std::string dat_name = pair_file(name, ".DAT");
    const std::string dir_name = pair_file(name, ".DIR");
    // Only .DAT is tested here: an existing pair is refused, while a lone .DIR is replaced by
    // create_in_slot.
    if (rf_exists(dat_name)) return false;
    p.dat = create_in_slot(dat_name, access);
    if (p.dat < 0) return false;
    if (rf_write(p.dat, kMagic) != 4) {
        close_pair_files(p);
        rf_delete(dat_name);
        return false;
    }
    p.dir = create_in_slot(dir_name, access);
    std::array<std::byte, 20> d{};
    std::copy(kMagic.begin(), kMagic.end(), d.begin());
    put_le32(d.data() + 4, 0);
    put_le32(d.data() + 8, kEmptyEnd);
    put_le32(d.data() + 12, kFirstEntry);
    put_le32(d.data() + 16, kEmptyEnd);
    // p.dir is tested only here, after the header is built, so one clean-up path covers both a
    // failed create and a short write.
    if (p.dir < 0 || rf_write(p.dir, d) != 20) {
        close_pair_files(p);
        rf_delete(dat_name);
        rf_delete(dir_name);
        return false;
    }
    return true;
}

}  // namespace

namespace record_slots {

// The scan starts at 1 because index 0 of pairs() is unused.
std::int16_t free_pair_slot() {
    for (std::int16_t s = 1; s <= kPairSlots; ++s)
        if (!pairs()[static_cast<std::size_t>(s)].in_use) return s;
    return -1;
}

// A new empty pair created and kept open for reading and writing in pair slot `slot`, as
// pair_create and pair_open(name, 2) leave it, without closing and opening its files again.
bool create_open_pair(std::string_view name, std::int16_t slot) {
    PairSlot p;
    if (!create_pair_files(name, O_RDWR, p)) return false;
    // Reads back the header just written, which fills N and E and checks the files the way
    // pair_open does.
    if (!load_header(p)) {
        close_pair_files(p);
        rf_delete(pair_file(name, ".DAT"));
        rf_delete(pair_file(name, ".DIR"));
        return false;
    }
    p.in_use = true;
    p.current = 0;
    p.loaded = -1;
    pairs()[static_cast<std::size_t>(slot)] = p;
    return true;
}

}  // namespace record_slots

std::int32_t pair_create(std::string_view name) {
    PairSlot p;
    // The files are created write-only because they are closed at once; pair_open reopens them.
    if (!create_pair_files(name, O_WRONLY, p)) return -1;
    // Both closes run before the result is tested, and std::exchange marks each handle -1 first.
    const bool dat_closed = rf_close(std::exchange(p.dat, std::int16_t{-1})) == 0;
    const bool dir_closed = rf_close(std::exchange(p.dir, std::int16_t{-1})) == 0;
    if (!dat_closed || !dir_closed) {
        rf_delete(pair_file(name, ".DAT"));
        rf_delete(pair_file(name, ".DIR"));
        return -1;
    }
    return 0;
}

std::int32_t pair_delete(std::string_view name) {
    if (!valid_pair_name(name)) return -1;
    // Both deletions are tried even when the first one fails.
    const bool dat = rf_delete(pair_file(name, ".DAT")) == 0;
    const bool dir = rf_delete(pair_file(name, ".DIR")) == 0;
    return dat && dir ? 0 : -1;
}

std::int32_t pair_exists(std::string_view name) {
    if (!valid_pair_name(name)) return 0;
    // A lone .DAT or a lone .DIR gives 0.
    return rf_exists(pair_file(name, ".DAT")) && rf_exists(pair_file(name, ".DIR")) ? 1 : 0;
}

// Modes: 0 reads only, 1 opens the pair and empties it, and 2 reads and writes while keeping the
// records. The free slot is filled only on success, so a failure leaves it free.
std::int16_t pair_open(std::string_view name, std::int16_t mode) {
    if (mode < 0 || mode > 2 || !pair_exists(name)) return -1;
    const std::int16_t slot = free_pair_slot();
    if (slot < 0) return -1;
    const std::string dat_name = pair_file(name, ".DAT");
    const std::string dir_name = pair_file(name, ".DIR");
    // Mode 0 reads only; modes 1 and 2 read and write (never create: the pair exists).
    const std::int16_t file_mode = mode == 0 ? 0 : 2;
    PairSlot p;
    p.dat = rf_open(dat_name, file_mode);
    p.dir = rf_open(dir_name, file_mode);
    // The header is checked for mode 1 too, so a damaged pair fails before it is emptied.
    if (p.dat < 0 || p.dir < 0 || !load_header(p)) {
        close_pair_files(p);
        return -1;
    }
    if (mode == 1) {
        // Reopened empty: new .DAT with its magic, header and entry 0 of an empty pair.
        rf_close(p.dat);
        // .DAT is made anew and reopened for reading and writing. .DIR is not shrunk: its old
        // entries stay in the file beyond N = 0.
        p.dat = rf_create(dat_name, 0);
        rf_close(p.dat);
        p.dat = rf_open(dat_name, 2);
        p.count = 0;
        p.end = kEmptyEnd;
        if (p.dat < 0 || rf_write(p.dat, kMagic) != 4 || !write_header(p) ||
            !write_word(p.dir, kFirstEntry, kEmptyEnd)) {
            close_pair_files(p);
            return -1;
        }
    }
    p.in_use = true;
    p.current = 0;
    p.loaded = -1;
    pairs()[static_cast<std::size_t>(slot)] = p;
    return slot;
}

std::int32_t pair_close(std::int16_t slot) {
    PairSlot* p = pair_of(slot);
    if (!p) return -1;
    // Both handles are closed and the slot is freed even when a close fails; the result reports
    // any failure.
    const bool dat = rf_close(p->dat) == 0;
    const bool dir = rf_close(p->dir) == 0;
    *p = PairSlot{};
    return dat && dir ? 0 : -1;
}

std::int32_t pair_seek(std::int16_t slot, std::int32_t k, std::int16_t method) {
    PairSlot* p = pair_of(slot);
    if (!p) return -1;
    std::int64_t target = 0;
    switch (method) {
        // Method 0 counts from record 0, method 1 from the current position and method 2 from N;
        // the sum is taken in 64 bits.
        case 0: target = k; break;
        case 1: target = static_cast<std::int64_t>(p->current) + k; break;
        case 2: target = static_cast<std::int64_t>(p->count) + k; break;
        default: return -1;
    }
    // A target outside 0..N still moves the position to the nearer end. Example: with N = 3 and
    // current 2, a move of 5 by method 1 leaves current at 3 and returns -1.
    const bool outside = target < 0 || target > p->count;
    if (target < 0) target = 0;
    if (target > p->count) target = p->count;
    p->current = static_cast<std::int32_t>(target);
    if (!load_entry(*p, p->current)) {
        // The position stays moved but nothing is cached, so the next access reads the entry
        // again.
        p->loaded = -1;
        return -1;
    }
    return outside ? -1 : p->current;
}

std::int32_t pair_write_at(std::int16_t slot, std::int32_t offset, std::span<const std::byte> data) {
    PairSlot* p = pair_of(slot);
    // The size limit keeps n within int32.
    if (!p || offset < 0 || data.size() > static_cast<std::size_t>(kMaxDataEnd)) return -1;
    const std::int32_t k = p->current;
    // Seeking to the current record reloads its entry and checks the directory before anything is
    // written.
    if (pair_seek(slot, k, 0) != k) return -1;
    const auto n = static_cast<std::int32_t>(data.size());
    std::int64_t length = p->length;
    bool update_entry = false;
    // Only the last record (k = N - 1) or position N can grow; other records keep their length,
    // and writes past their end are clipped. At position N the length is -1, so any write there
    // creates record N.
    if (k + 1 >= p->count && static_cast<std::int64_t>(offset) + n > length) {
        length = static_cast<std::int64_t>(offset) + n;
        update_entry = true;
        // The limit is checked before anything is written, so a failing call changes nothing.
        if (p->start + length > kMaxDataEnd) return -1;
    }
    // Example: with length 10, offset 8 and 5 bytes, 2 bytes are written and 2 is returned; an
    // offset of 10 or more writes nothing and returns 0.
    const std::int64_t m = std::min<std::int64_t>(length - offset, n);
    if (m > 0 && !write_at(p->dat, p->start + offset, data.first(static_cast<std::size_t>(m)))) return -1;
    if (update_entry) {
        // Example: 6 bytes at offset 0 at position N = 0 with start 4 give length 6 and new end
        // 10; N becomes 1, and start word 1 at offset 24 holds 10.
        const std::int32_t new_end = p->start + static_cast<std::int32_t>(length);
        const std::int32_t old_count = p->count;
        const std::int32_t old_end = p->end;
        if (k == p->count) ++p->count;
        p->end = new_end;
        // The end word is written before the header. On a failure, N and E are restored in memory
        // and the cache is dropped.
        if (!write_word(p->dir, kFirstEntry + 8 * (k + 1), new_end) || !write_header(*p)) {
            p->count = old_count;
            p->end = old_end;
            p->loaded = -1;
            return -1;
        }
        // Record k's start is unchanged, so the cached entry stays valid with the new length.
        p->length = static_cast<std::int32_t>(length);
    }
    return static_cast<std::int32_t>(m > 0 ? m : 0);
}

std::int32_t pair_append(std::int16_t slot, std::span<const std::byte> data) {
    // Writes at offset 0 of the current record and then steps one position, capped at N. Each
    // append at position N makes record N, and the step moves to the new N, so each call adds one
    // record.
    const std::int32_t written = pair_write_at(slot, 0, data);
    if (written < 0) return -1;
    PairSlot* p = pair_of(slot);
    pair_seek(slot, std::min(p->current + 1, p->count), 0);
    return written;
}

std::int32_t pair_read_at(std::int16_t slot, std::int32_t offset, std::span<std::byte> buffer) {
    PairSlot* p = pair_of(slot);
    if (!p || offset < 0) return -1;
    const std::int32_t k = p->current;
    // Position N has length -1 and cannot be read.
    if (pair_seek(slot, k, 0) != k || p->length < 0) return -1;
    // Example: with length 10, offset 4 and a buffer of 8, 6 bytes are read; an offset of 10 or
    // more gives 0.
    const std::int64_t m =
        std::min<std::int64_t>(static_cast<std::int64_t>(p->length) - offset, static_cast<std::int64_t>(buffer.size()));
    if (m <= 0) return 0;
    if (!read_at(p->dat, p->start + offset, buffer.first(static_cast<std::size_t>(m)))) return -1;
    return static_cast<std::int32_t>(m);
}

std::int32_t pair_truncate(std::int16_t slot) {
    PairSlot* p = pair_of(slot);
    if (!p) return -1;
    const std::int32_t k = p->current;
    if (pair_seek(slot, k, 0) != k) return -1;
    // Drops record k and all records after it; at position N nothing is dropped.
    const std::int32_t dropped = p->count - k;
    if (dropped == 0) return 0;
    const std::int32_t old_count = p->count;
    const std::int32_t old_end = p->end;
    p->count = k;
    // Record k's start word already sits at 16 + 8k, so making it E keeps the directory consistent
    // with only the header rewritten. The bytes of .DAT past the new E stay in place.
    p->end = p->start;
    p->loaded = -1;
    if (!write_header(*p)) {
        p->count = old_count;
        p->end = old_end;
        return -1;
    }
    // Refills the cache for position N, which is now k.
    load_entry(*p, k);
    return dropped;
}

std::int32_t pair_count(std::int16_t slot) {
    const PairSlot* p = pair_of(slot);
    return p ? p->count : -1;
}

std::int32_t pair_current(std::int16_t slot) {
    const PairSlot* p = pair_of(slot);
    return p ? p->current : -1;
}

// Only records 0..N-1 have a key, which sits 4 bytes after the record's start word. The cache
// changes only when it holds record k.
std::int32_t pair_set_key(std::int16_t slot, std::int32_t k, std::int32_t key) {
    PairSlot* p = pair_of(slot);
    if (!p || k < 0 || k >= p->count) return -1;
    if (!write_word(p->dir, kFirstEntry + 8 * k + 4, key)) return -1;
    if (p->loaded == k) p->key = key;
    return 0;
}

std::int32_t pair_get_key(std::int16_t slot, std::int32_t k, std::int32_t& key) {
    PairSlot* p = pair_of(slot);
    if (!p || k < 0 || k >= p->count) return -1;
    std::array<std::byte, 4> b{};
    // The key is read from the directory, so neither the position nor the cache changes.
    if (!read_at(p->dir, kFirstEntry + 8 * k + 4, b)) return -1;
    key = get_le32(b.data());
    return 0;
}

}  // namespace calc::run::base
