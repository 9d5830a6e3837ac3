#pragma once
// Names of the component's files and the one way the editor writes a file.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

// The longest line of a message in characters, whose box fits well inside the editor's window.
// Longer texts (a long component's file names, a list of what was lost) go on over lines.
inline constexpr std::size_t kMessageLineWidth = 60;
// A text (UTF-8) in lines of at most `width` characters, broken at the last blank that lets a
// line fit, or inside a word without one.
std::vector<std::string> message_lines(std::string_view text, std::size_t width);
// A message of the file writers, one line per text (UTF-8 in the code, code page 850 shown), a
// text longer than a message line on as many as it needs.
void show_file_message(std::initializer_list<std::string_view> lines);

}  // namespace editor::files
