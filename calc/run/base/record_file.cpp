#include "calc/run/base/record_file.h"
#include "calc/run/base/run.h"

#include "calc/run/base/run_status.h"
#include "common/entry.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calc::run::base {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Handle layer

namespace {

constexpr std::size_t kMaxFileName = 259;

// The descriptors of the handle slots of the run in progress (-1: free).
std::array<int, kHandleSlots>& handles();

// The file name in a blank-padded text, as a path of this system; nullopt for an empty or too
// long name.
std::optional<fs::path> file_name(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text.remove_prefix(first);
    text = text.substr(0, text.find(' '));
    if (text.size() > kMaxFileName) return std::nullopt;
    std::string name = common::native_path(text);
    // "C:name" lies in the current folder of drive C, which is the working folder here.
    if (name.size() > 2 && name[1] == ':' && name[2] != '/' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        name.erase(0, 2);
    if (name.empty()) return std::nullopt;
    return fs::path(name);
}

int free_handle_slot() {
    for (int i = 0; i < kHandleSlots; ++i)
        if (handles()[static_cast<std::size_t>(i)] < 0) return i;
    return -1;
}

int handle_of(std::int16_t slot) {
    if (slot < 0 || slot >= kHandleSlots) return -1;
    return handles()[static_cast<std::size_t>(slot)];
}

std::int16_t open_in_slot(const fs::path& path, int flags) {
    const int slot = free_handle_slot();
    if (slot < 0) return -1;
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    handles()[static_cast<std::size_t>(slot)] = fd;
    return static_cast<std::int16_t>(slot);
}

}  // namespace

std::int32_t rf_exists(std::string_view name) {
    const auto path = file_name(name);
    return path && common::find_existing_nocase(*path) ? 1 : 0;
}

std::int32_t rf_delete(std::string_view name) {
    const auto path = file_name(name);
    if (!path) return -1;
    const auto found = common::find_existing_nocase(*path);
    if (!found) return -1;
    std::error_code ec;
    return fs::remove(*found, ec) && !ec ? 0 : -1;
}

namespace {

// A new empty file in a free slot (an existing file is deleted first), opened with `access`.
std::int16_t create_in_slot(std::string_view name, int access) {
    const auto path = file_name(name);
    if (!path || free_handle_slot() < 0) return -1;
    const fs::path target = common::resolve_for_writing(*path);
    std::error_code ec;
    fs::remove(target, ec);
    return open_in_slot(target, access | O_CREAT | O_TRUNC);
}

}  // namespace

std::int16_t rf_create(std::string_view name, std::int16_t /*mode*/) { return create_in_slot(name, O_WRONLY); }

std::int16_t rf_create_for_update(std::string_view name) { return create_in_slot(name, O_RDWR); }

std::int16_t rf_open(std::string_view name, std::int16_t mode) {
    if (mode == 1) return rf_create(name, 0);
    const auto path = file_name(name);
    if (!path) return -1;
    if (mode == 0) {
        const auto found = common::find_existing_nocase(*path);
        if (!found) return -1;
        return open_in_slot(*found, O_RDONLY);
    }
    if (mode == 2) return open_in_slot(common::resolve_for_writing(*path), O_RDWR | O_CREAT);
    return -1;
}

std::int32_t rf_close(std::int16_t slot) {
    const int fd = handle_of(slot);
    if (fd < 0) return -1;
    handles()[static_cast<std::size_t>(slot)] = -1;
    return ::close(fd) == 0 ? 0 : -1;
}

std::int32_t rf_seek(std::int16_t slot, std::int32_t distance, std::int16_t method) {
    const int fd = handle_of(slot);
    if (fd < 0) return -1;
    int whence = 0;
    switch (method) {
        case 0: whence = SEEK_SET; break;
        case 1: whence = SEEK_CUR; break;
        case 2: whence = SEEK_END; break;
        default: return -1;
    }
    const off_t position = ::lseek(fd, distance, whence);
    if (position < 0 || position > std::numeric_limits<std::int32_t>::max()) return -1;
    return static_cast<std::int32_t>(position);
}

namespace {

constexpr std::int64_t kAtPosition = -1;

// Reads until `buffer` is full or the file ends, at the slot's position (kAtPosition) or at byte
// `at` without moving the position: the bytes read, or -1.
std::int32_t read_from(std::int16_t slot, std::int64_t at, std::span<std::byte> buffer) {
    const int fd = handle_of(slot);
    if (fd < 0 || buffer.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return -1;
    std::size_t done = 0;
    while (done < buffer.size()) {
        std::byte* const into = buffer.data() + done;
        const std::size_t wanted = buffer.size() - done;
        const ssize_t got = at == kAtPosition
                                ? ::read(fd, into, wanted)
                                : ::pread(fd, into, wanted, static_cast<off_t>(at + static_cast<std::int64_t>(done)));
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;  // end of file
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int32_t>(done);
}

}  // namespace

std::int32_t rf_read(std::int16_t slot, std::span<std::byte> buffer) { return read_from(slot, kAtPosition, buffer); }

std::int32_t rf_read_at(std::int16_t slot, std::int64_t at, std::span<std::byte> buffer) {
    return at < 0 ? -1 : read_from(slot, at, buffer);
}

std::int64_t rf_size(std::int16_t slot) {
    const int fd = handle_of(slot);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

std::int32_t rf_write(std::int16_t slot, std::span<const std::byte> buffer) {
    const int fd = handle_of(slot);
    if (fd < 0 || buffer.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return -1;
    // At most 1 MiB per call: a single write of several megabytes into a new file can cost the
    // kernel forty times what the same bytes cost in pieces (6.4 MB: 85 ms against 2 ms).
    constexpr std::size_t kWritePiece = std::size_t{1} << 20;
    std::size_t done = 0;
    while (done < buffer.size()) {
        const std::size_t piece = std::min(buffer.size() - done, kWritePiece);
        const ssize_t put = ::write(fd, buffer.data() + done, piece);
        if (put < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        done += static_cast<std::size_t>(put);
    }
    return static_cast<std::int32_t>(done);
}

common::TextBuffer::Sink rf_sink(std::int16_t slot) {
    return [slot](std::string_view text) {
        const auto bytes = std::as_bytes(std::span(text.data(), text.size()));
        return rf_write(slot, bytes) == static_cast<std::int32_t>(bytes.size());
    };
}

// ---------------------------------------------------------------------------------------------
// Pair layer

namespace {

constexpr std::array<std::byte, 4> kMagic = {std::byte{'B'}, std::byte{'S'}, std::byte{'Q'}, std::byte{'F'}};
constexpr std::int32_t kFirstEntry = 16;
constexpr std::int32_t kEmptyEnd = 4;  // E of an empty pair: the data start behind the magic

void put_le32(std::byte* out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::byte>((u >> (8 * i)) & 0xFFu);
}

std::int32_t get_le32(const std::byte* in) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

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

// The pair slots of the run in progress; index 0 unused: slots are 1..10.
std::array<PairSlot, kPairSlots + 1>& pairs();

PairSlot* pair_of(std::int16_t slot) {
    if (slot < 1 || slot > kPairSlots) return nullptr;
    PairSlot& p = pairs()[static_cast<std::size_t>(slot)];
    return p.in_use ? &p : nullptr;
}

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

bool write_header(const PairSlot& p) {
    std::array<std::byte, 16> h{};
    std::copy(kMagic.begin(), kMagic.end(), h.begin());
    put_le32(h.data() + 4, p.count);
    put_le32(h.data() + 8, p.end);
    put_le32(h.data() + 12, kFirstEntry);
    return write_at(p.dir, 0, h);
}

std::string pair_file(std::string_view name, std::string_view suffix) {
    return std::string(name.substr(0, static_cast<std::size_t>(pair_name_length(name)))) + std::string(suffix);
}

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
    if (p.count < 0 || p.end < kEmptyEnd || p.end > kMaxDataEnd || get_le32(h.data() + 12) != kFirstEntry) return false;
    // The directory must hold the N + 1 start words.
    return rf_size(p.dir) >= kFirstEntry + 8 * static_cast<std::int64_t>(p.count) + 4;
}

// Loads the entry of record k (0..N) into the slot's cache.
bool load_entry(PairSlot& p, std::int32_t k) {
    if (p.loaded == k) return true;
    if (k == p.count) {
        p.start = p.end;
        p.key = 0;
        p.length = -1;
        p.loaded = k;
        return true;
    }
    std::array<std::byte, 12> e{};
    if (!read_at(p.dir, kFirstEntry + 8 * k, e)) return false;
    const std::int32_t start = get_le32(e.data());
    const std::int32_t next = get_le32(e.data() + 8);
    // A damaged directory must not send a read or write outside the data.
    if (start < kEmptyEnd || next < start || next > p.end) return false;
    p.start = start;
    p.key = get_le32(e.data() + 4);
    p.length = next - start;
    p.loaded = k;
    return true;
}

void close_pair_files(PairSlot& p) {
    if (p.dat >= 0) rf_close(p.dat);
    if (p.dir >= 0) rf_close(p.dir);
    p = PairSlot{};
}

}  // namespace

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
    if (p.dir < 0 || rf_write(p.dir, d) != 20) {
        close_pair_files(p);
        rf_delete(dat_name);
        rf_delete(dir_name);
        return false;
    }
    return true;
}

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

}  // namespace

std::int32_t pair_create(std::string_view name) {
    PairSlot p;
    if (!create_pair_files(name, O_WRONLY, p)) return -1;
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
    const bool dat = rf_delete(pair_file(name, ".DAT")) == 0;
    const bool dir = rf_delete(pair_file(name, ".DIR")) == 0;
    return dat && dir ? 0 : -1;
}

std::int32_t pair_exists(std::string_view name) {
    if (!valid_pair_name(name)) return 0;
    return rf_exists(pair_file(name, ".DAT")) && rf_exists(pair_file(name, ".DIR")) ? 1 : 0;
}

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
    if (p.dat < 0 || p.dir < 0 || !load_header(p)) {
        close_pair_files(p);
        return -1;
    }
    if (mode == 1) {
        // Reopened empty: new .DAT with its magic, header and entry 0 of an empty pair.
        rf_close(p.dat);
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
        case 0: target = k; break;
        case 1: target = static_cast<std::int64_t>(p->current) + k; break;
        case 2: target = static_cast<std::int64_t>(p->count) + k; break;
        default: return -1;
    }
    const bool outside = target < 0 || target > p->count;
    if (target < 0) target = 0;
    if (target > p->count) target = p->count;
    p->current = static_cast<std::int32_t>(target);
    if (!load_entry(*p, p->current)) {
        p->loaded = -1;
        return -1;
    }
    return outside ? -1 : p->current;
}

std::int32_t pair_write_at(std::int16_t slot, std::int32_t offset, std::span<const std::byte> data) {
    PairSlot* p = pair_of(slot);
    if (!p || offset < 0 || data.size() > static_cast<std::size_t>(kMaxDataEnd)) return -1;
    const std::int32_t k = p->current;
    if (pair_seek(slot, k, 0) != k) return -1;
    const auto n = static_cast<std::int32_t>(data.size());
    std::int64_t length = p->length;
    bool update_entry = false;
    if (k + 1 >= p->count && static_cast<std::int64_t>(offset) + n > length) {
        length = static_cast<std::int64_t>(offset) + n;
        update_entry = true;
        // The limit is checked before anything is written, so a failing call changes nothing.
        if (p->start + length > kMaxDataEnd) return -1;
    }
    const std::int64_t m = std::min<std::int64_t>(length - offset, n);
    if (m > 0 && !write_at(p->dat, p->start + offset, data.first(static_cast<std::size_t>(m)))) return -1;
    if (update_entry) {
        const std::int32_t new_end = p->start + static_cast<std::int32_t>(length);
        const std::int32_t old_count = p->count;
        const std::int32_t old_end = p->end;
        if (k == p->count) ++p->count;
        p->end = new_end;
        if (!write_word(p->dir, kFirstEntry + 8 * (k + 1), new_end) || !write_header(*p)) {
            p->count = old_count;
            p->end = old_end;
            p->loaded = -1;
            return -1;
        }
        p->length = static_cast<std::int32_t>(length);
    }
    return static_cast<std::int32_t>(m > 0 ? m : 0);
}

std::int32_t pair_append(std::int16_t slot, std::span<const std::byte> data) {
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
    if (pair_seek(slot, k, 0) != k || p->length < 0) return -1;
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
    const std::int32_t dropped = p->count - k;
    if (dropped == 0) return 0;
    const std::int32_t old_count = p->count;
    const std::int32_t old_end = p->end;
    p->count = k;
    p->end = p->start;
    p->loaded = -1;
    if (!write_header(*p)) {
        p->count = old_count;
        p->end = old_end;
        return -1;
    }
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
    if (!read_at(p->dir, kFirstEntry + 8 * k + 4, b)) return -1;
    key = get_le32(b.data());
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Unit layer

namespace {

constexpr std::int32_t kUnits = 99;

struct UnitName {
    std::int32_t unit = 0;
    std::string name;
    std::int32_t length = 0;
};

// The open files of one run: handle slots, pairs, units and the unit-name table. Made at the
// run's first use of a record file; what is still open when the run ends is closed with it.
struct RunRecordFiles {
    std::array<int, kHandleSlots> handles;
    std::array<PairSlot, kPairSlots + 1> pairs{};
    std::array<std::int16_t, kUnits + 1> units;
    std::array<UnitName, kUnitNameEntries> unit_names{};

    RunRecordFiles() {
        handles.fill(-1);
        units.fill(-1);
    }
    RunRecordFiles(const RunRecordFiles&) = delete;
    RunRecordFiles& operator=(const RunRecordFiles&) = delete;
    ~RunRecordFiles() {
        for (const int fd : handles)
            if (fd >= 0) ::close(fd);
    }
};

RunRecordFiles& run_record_files() {
    using Held = std::unique_ptr<RunRecordFiles>;
    return *run_in_progress().kept<Held>(Run::Kept::record_files, [] { return std::make_unique<RunRecordFiles>(); });
}

std::array<int, kHandleSlots>& handles() { return run_record_files().handles; }
std::array<PairSlot, kPairSlots + 1>& pairs() { return run_record_files().pairs; }
std::array<std::int16_t, kUnits + 1>& units() { return run_record_files().units; }
std::array<UnitName, kUnitNameEntries>& unit_names() { return run_record_files().unit_names; }

enum ErrorCode : std::int32_t {
    kEndOfFile = 1,
    kReadError = 2,
    kWriteError = 3,
    kCannotCreate = 4,
    kCannotDelete = 5,
    kCannotOpen = 6,
    kCannotClose = 7,
    kCannotPosition = 8,
    kAlreadyExists = 9,
    kDoesNotExist = 10,
    kAlreadyOpen = 11,
    kNotOpen = 12,
    kBadParameters = 31,
    kCountUnreadable = 1134,
};

std::string error_message(std::int32_t code) {
    switch (code) {
        case 1: return "END OF FILE.";
        case 2: return "Lesefehler.";
        case 3: return "Schreibfehler.";
        case 4: return "Datei kann nicht erzeugt werden.";
        case 5: return "Datei kann nicht geloescht werden.";
        case 6: return "Datei kann nicht eroeffnet werden.";
        case 7: return "Datei kann nicht geschlossen werden.";
        case 8: return "Datei kann nicht positioniert werden.";
        case 9: return "Datei existiert bereits.";
        case 10: return "Datei existiert nicht.";
        case 11: return "Datei ist bereits geoeffnet.";
        case 12: return "Datei ist nicht geoeffnet.";
        case 31: return "Unzulaessige Parameter.";
        default: break;
    }
    if (code > 0) return "FEHLER=" + common::format_i(code, 5, 5) + ".";
    return "Undefinierter Fehler.";
}

void close_all_units() {
    for (auto& slot : units()) {
        if (slot >= 0) pair_close(slot);
        slot = -1;
    }
}

// The error report of the unit layer; ends the run.
void report_error(std::string_view tag, std::int32_t code, std::span<const std::int32_t> parameters) {
    write_text_record(common::pad_text(tag, 6) + " ---> " + common::pad_text(error_message(code), 66));
    if (!parameters.empty()) {
        std::string line = "Parameter:";
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (i > 0 && i % 10 == 0) {
                lines.push_back(line);
                line.clear();
            }
            line += common::format_i(parameters[i], 8);
        }
        lines.push_back(line);
        write_message_line("#TX");
        for (const auto& l : lines) write_message_line(l);
    }
    close_all_units();
    run_status(kRecordFileError);
}

bool valid_unit(std::int32_t unit) { return unit >= 1 && unit <= kUnits; }

std::int16_t open_slot(std::int32_t unit) { return valid_unit(unit) ? units()[static_cast<std::size_t>(unit)] : -1; }

void da_write_bytes(std::int32_t unit, std::int32_t record, std::int32_t value, std::span<const std::byte> bytes,
                    std::int64_t n, std::int32_t key) {
    static constexpr std::string_view tag = "H1125H";
    const auto n32 = static_cast<std::int32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
    const std::array<std::int32_t, 5> params = {unit, record, value, n32, key};
    if (!valid_unit(unit) || 4 * n > kMaxDataEnd) return report_error(tag, kBadParameters, params);
    const std::int16_t slot = open_slot(unit);
    if (slot < 0) return report_error(tag, kNotOpen, params);
    da_position(unit, record);
    const std::int32_t k = pair_current(slot);
    if (k < 0) return report_error(tag, kWriteError, params);
    if (pair_append(slot, bytes) != static_cast<std::int32_t>(bytes.size()))
        return report_error(tag, kWriteError, params);
    if (pair_set_key(slot, k, key) != 0) return report_error(tag, kWriteError, params);
}

}  // namespace

void set_unit_name(std::size_t entry, std::int32_t unit, std::string_view name, std::int32_t length) {
    if (entry >= kUnitNameEntries) return;
    unit_names()[entry] = UnitName{unit, std::string(name.substr(0, kUnitNameLength)), length};
}

void unit_file_name(std::int32_t unit, std::string& name, std::int32_t& length) {
    for (const auto& entry : unit_names()) {
        if (entry.unit == unit && valid_unit(unit)) {
            name = entry.name;
            length = entry.length;
            return;
        }
    }
    write_message_line(
        " UNIT" + common::format_i(unit, 6) + " " +
        std::string(common::trim_right(name.substr(0, length > 0 ? static_cast<std::size_t>(length) : 0))));
    write_message_line(" GIBT ES NICHT");
    run_status(9998);
}

void da_open(std::int32_t unit, std::int32_t mode, std::int32_t value) {
    static constexpr std::string_view tag = "H1131";
    const std::array<std::int32_t, 3> params = {unit, mode, value};
    if (!valid_unit(unit) || mode < 0 || mode > 2) return report_error(tag, kBadParameters, params);
    if (open_slot(unit) >= 0) return report_error(tag, kAlreadyOpen, params);
    std::string name;
    std::int32_t length = 0;
    unit_file_name(unit, name, length);
    name = length > 0 ? name.substr(0, static_cast<std::size_t>(length)) : std::string("TAPE");
    const bool exists = pair_exists(name) == 1;
    if (mode == 0 && exists) return report_error(tag, kAlreadyExists, params);
    if (mode == 1 && !exists) return report_error(tag, kDoesNotExist, params);
    // A new pair is created open: its files are not opened a second time.
    if (const std::int16_t free = free_pair_slot(); !exists && free >= 0) {
        if (!create_open_pair(name, free)) return report_error(tag, kCannotCreate, params);
        units()[static_cast<std::size_t>(unit)] = free;
        return;
    }
    if (!exists && pair_create(name) != 0) return report_error(tag, kCannotCreate, params);
    if (pair_exists(name) != 1) return report_error(tag, kDoesNotExist, params);
    const std::int16_t slot = pair_open(name, 2);
    if (slot < 0) return report_error(tag, kCannotOpen, params);
    units()[static_cast<std::size_t>(unit)] = slot;
}

void da_write(std::int32_t unit, std::int32_t record, std::int32_t value, std::span<const std::int32_t> words,
              std::int32_t key) {
    std::vector<std::byte> bytes(words.size() * 4);
    for (std::size_t i = 0; i < words.size(); ++i) put_le32(bytes.data() + 4 * i, words[i]);
    da_write_bytes(unit, record, value, bytes, static_cast<std::int64_t>(words.size()), key);
}

void da_write_words(std::int32_t unit, std::int32_t record, std::int32_t value, std::span<const double> words,
                    std::int32_t key) {
    // 8-byte reals as they lie in memory (little-endian IEEE on every platform the program runs on).
    static_assert(sizeof(double) == 8);
    const auto bytes = std::as_bytes(words);
    da_write_bytes(unit, record, value, bytes, 2 * static_cast<std::int64_t>(words.size()), key);
}

std::int32_t da_next_record(std::int32_t unit) {
    static constexpr std::string_view tag = "H1134";
    const std::array<std::int32_t, 1> params = {unit};
    if (!valid_unit(unit)) {
        report_error(tag, kBadParameters, params);
        return -1;
    }
    const std::int16_t slot = open_slot(unit);
    if (slot < 0) {
        report_error(tag, kNotOpen, params);
        return -1;
    }
    const std::int32_t count = pair_count(slot);
    if (count < 0) {
        report_error(tag, kCountUnreadable, params);
        return -1;
    }
    return count + 1;
}

void da_position(std::int32_t unit, std::int32_t record) {
    static constexpr std::string_view tag = "H1135";
    const std::array<std::int32_t, 2> params = {unit, record};
    if (!valid_unit(unit)) return report_error(tag, kBadParameters, params);
    const std::int16_t slot = open_slot(unit);
    if (slot < 0) return report_error(tag, kNotOpen, params);
    const std::int32_t count = pair_count(slot);
    if (record < 1 || record > count + 1) {
        write_text_record("Anzahl der Saetze:" + common::format_i(count, 8));
        return report_error(tag, kCannotPosition, params);
    }
    if (pair_seek(slot, record - 1, 0) != record - 1) return report_error(tag, kCannotPosition, params);
}

void da_close(std::int32_t unit, std::int32_t mode) {
    static constexpr std::string_view tag = "H1146";
    const std::array<std::int32_t, 2> params = {unit, mode};
    if (!valid_unit(unit) || mode < 0 || mode > 3) return report_error(tag, kBadParameters, params);
    const std::int16_t slot = open_slot(unit);
    if (slot < 0) return report_error(tag, kNotOpen, params);
    switch (mode) {
        case 0:
            if (pair_seek(slot, 0, 0) != 0) return report_error(tag, kCannotPosition, params);
            if (pair_truncate(slot) < 0) return report_error(tag, kCannotDelete, params);
            return;
        case 3:
            if (pair_truncate(slot) < 0) return report_error(tag, kCannotDelete, params);
            return;
        default: break;
    }
    std::string name;
    std::int32_t length = 0;
    if (mode == 2) {
        unit_file_name(unit, name, length);
        name = length > 0 ? name.substr(0, static_cast<std::size_t>(length)) : std::string("TAPE");
    }
    units()[static_cast<std::size_t>(unit)] = -1;
    if (pair_close(slot) != 0) return report_error(tag, kCannotDelete, params);
    if (mode == 2 && pair_delete(name) != 0) return report_error(tag, kCannotDelete, params);
}

std::int16_t unit_pair_slot(std::int32_t unit) { return open_slot(unit); }

}  // namespace calc::run::base
