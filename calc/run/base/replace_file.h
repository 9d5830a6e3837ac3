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

// Removes what replace_file(file, ...) leaves behind when the process is killed between making
// its temporary and renaming it: the files "<name>.XXXXXX" beside the file (six letters or
// digits), whatever the case of <name>. Only for a file that no other process replaces now.
void remove_replace_leftovers(const std::filesystem::path& file);

}  // namespace calc::run::base
