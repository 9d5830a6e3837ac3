#pragma once
// File names as the programs use them.
//
// The programs were made for a file system that ignores case: calc opens "<id>.ein" that the
// editor wrote as "<id>.EIN", and the analysis opens "<id>YYTK.EIN" that the conversion created
// as "<id>yytk.ein". Every open of a component or installation file goes through these helpers,
// so an existing file is found whatever the case of its name, and creating a file reuses the
// case variant that is already there.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// A configured path with "\" separators as a path of this system ("\" becomes "/").
std::string native_path(std::string_view configured);

// The existing file or folder whose path equals `path` when ASCII case is ignored in each
// component (exact matches win); nullopt when there is none. Relative paths are taken from
// the working folder.
std::optional<std::filesystem::path> find_existing_nocase(const std::filesystem::path& path);

// The path to open for reading: the existing case variant, or `path` itself when none exists.
std::filesystem::path resolve_for_reading(const std::filesystem::path& path);

// The path to create or overwrite: an existing case variant of the file (in the existing case
// variant of its folder), or else `path` in the existing variant of its folder.
std::filesystem::path resolve_for_writing(const std::filesystem::path& path);

// True when two names are equal ignoring ASCII case.
bool equal_nocase(std::string_view a, std::string_view b);

}  // namespace common
