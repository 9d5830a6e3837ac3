/*
 * Wraps std::filesystem calls with error codes, so every function reports a failure as false or
 * nullopt. The checks rest on entry_kind, which looks at the path itself without following a link.
 * may_write combines it with is_read_only, and copy_file_over uses both before copying. The
 * program's folder comes from /proc/self/exe and the time from localtime_r.
 */
#include "platform/win32/files.h"

#include <algorithm>
#include <ctime>
#include <system_error>

namespace platform::win32 {

namespace fs = std::filesystem;

namespace {

// Block and character devices, pipes, sockets and other types all become other; callers pass
// symlink_status types, so a link is reported as a link.
EntryKind kind_of(fs::file_type type) {
    switch (type) {
        case fs::file_type::regular: return EntryKind::file;
        case fs::file_type::directory: return EntryKind::folder;
        case fs::file_type::symlink: return EntryKind::link;
        default: return EntryKind::other;
    }
}

}  // namespace

std::optional<std::vector<FolderEntry>> list_folder(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    std::vector<FolderEntry> entries;
    for (const fs::directory_entry& entry : it) {
        FolderEntry item;
        item.name = entry.path().filename().string();
        const fs::file_status status = entry.symlink_status(ec);
        // An error on any single entry fails the whole listing instead of skipping that entry.
        if (ec) return std::nullopt;
        item.kind = kind_of(status.type());
        // Only a leading "." marks an entry hidden; the iterator itself leaves out "." and "..".
        item.hidden = !item.name.empty() && item.name.front() == '.';
        if (item.kind == EntryKind::file) {
            item.size = entry.file_size(ec);
            if (ec) return std::nullopt;
        }
        entries.push_back(std::move(item));
    }
    // Names compare byte by byte, so "B" sorts before "a".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

std::optional<EntryKind> entry_kind(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    // A link whose target is gone still counts as a link, since the link itself is examined.
    if (ec || !fs::exists(status)) return std::nullopt;
    return kind_of(status.type());
}

bool create_folder(const fs::path& folder) {
    std::error_code ec;
    // False also when the folder already exists or its parent is missing, because create_directory
    // then creates nothing.
    return fs::create_directory(folder, ec) && !ec;
}

bool is_read_only(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec) return false;
    // Only the owner's write bit counts; when the status cannot be read, the file is treated as
    // not read-only.
    return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

bool may_write(const fs::path& file) {
    const auto existing = entry_kind(file);
    // An empty path target gives true; a folder, link or other entry gives false.
    return !existing || (*existing == EntryKind::file && !is_read_only(file));
}

bool copy_file_over(const fs::path& from, const fs::path& to) {
    // The source must itself be a regular file; a link to one is refused.
    if (entry_kind(from) != EntryKind::file || !may_write(to)) return false;
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool remove_entry(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // Success is judged by the path being gone afterwards, so a path that was already missing
    // counts as removed, while a non-empty folder fails with an error.
    return !ec && !entry_kind(path);
}

std::optional<fs::path> running_program_folder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty() || !program.has_parent_path()) return std::nullopt;
    return program.parent_path();
}

LocalTime local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    // tm_mon counts from 0 and tm_year from 1900, so both are shifted to a 1-based month and a
    // full year.
    return LocalTime{parts.tm_wday, parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900, parts.tm_hour, parts.tm_min};
}

}  // namespace platform::win32
