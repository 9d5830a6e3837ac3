#pragma once
// Names of the component's files and the one way the editor writes a file.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace editor::model {
class Editor;
}

namespace editor::files {

// "<id>" + suffix, <id> being the first four characters of the saved model's name.
std::filesystem::path component_file(model::Editor& editor, std::string_view suffix);

// Writes the whole file under a temporary name in its folder, checks every write and the
// close, then puts it in place of the old one; on any failure the old file stays as it was.
// The name goes through the case-insensitive resolver. A test may name files whose writes
// fail in PLANEFRAME_EDITOR_FAIL_WRITE (names separated by commas, case ignored).
bool write_file_safely(const std::filesystem::path& path, std::string_view bytes);

// A message of the file writers, one line per text (UTF-8 in the code, code page 850 shown).
void show_file_message(std::initializer_list<std::string_view> lines);

}  // namespace editor::files
