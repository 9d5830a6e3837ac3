// The handle layer of the record files (record_file.h): slots of open files with plain byte
// operations.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <optional>

#include "calc/run/base/record_file.h"
#include "calc/run/base/record_file_slots.h"
#include "common/entry.h"

namespace calc::run::base {

using namespace record_slots;

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Handle layer

namespace {

constexpr std::size_t kMaxFileName = 259;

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

namespace record_slots {

// A new empty file in a free slot (an existing file is deleted first), opened with `access`.
std::int16_t create_in_slot(std::string_view name, int access) {
    const auto path = file_name(name);
    if (!path || free_handle_slot() < 0) return -1;
    const fs::path target = common::resolve_for_writing(*path);
    std::error_code ec;
    fs::remove(target, ec);
    return open_in_slot(target, access | O_CREAT | O_TRUNC);
}

}  // namespace record_slots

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

}  // namespace calc::run::base
