#pragma once
// Files, folders, the program's own folder and the clock, as the patch installer uses them.
//
// Windows keeps a read-only attribute that stops even an administrator from overwriting a
// file. Its counterpart here is a file without the owner's write permission: copy_file_over
// refuses to overwrite such a file whoever runs the program, root included.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::win32 {

enum class EntryKind { file, folder, link, other };

struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::other;
    bool hidden = false;      // the name begins with "." (hidden and system files)
    std::uintmax_t size = 0;  // bytes, for files
};

// The entries of a folder without "." and "..", sorted by name; links are reported as links,
// not followed. nullopt when the folder cannot be listed.
std::optional<std::vector<FolderEntry>> list_folder(const std::filesystem::path& folder);

// What is at a path, without following a link there; nullopt when nothing is.
std::optional<EntryKind> entry_kind(const std::filesystem::path& path);

// Creates one folder; true when it was created.
bool create_folder(const std::filesystem::path& folder);

// True when the file lacks the owner's write permission.
bool is_read_only(const std::filesystem::path& file);

// True when a file may be created or overwritten at the path: nothing is there yet, or a
// regular file that is not read-only (a link is not written through).
bool may_write(const std::filesystem::path& file);

// Copies a regular file over `to`, creating or overwriting it (the copy takes the
// permissions of `from`). Fails when `to` is read-only, a link or not a regular file.
bool copy_file_over(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file or an empty folder; true when it is gone.
bool remove_entry(const std::filesystem::path& path);

// The folder of the running program file, from the system, not from the command line.
std::optional<std::filesystem::path> running_program_folder();

struct LocalTime {
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    int day = 1;
    int month = 1;
    int year = 1970;  // with century
    int hour = 0;
    int minute = 0;
};

LocalTime local_time_now();

}  // namespace platform::win32
