#pragma once
// Replacing a small file so that a reader sees either the old content or the new, never an
// empty or a partial file: the bytes go to a temporary file in the same folder, which then
// takes the file's name in one rename.

#include <filesystem>
#include <string_view>

namespace calc::run::base {

// False when the new content could not be written completely (a full disk, a file-size
// limit, no permission); the old file is then left as it was.
bool replace_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace calc::run::base
