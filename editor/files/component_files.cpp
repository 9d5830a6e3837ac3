/*
 * Names the component's files, writes files through a temporary name, and shows file messages.
 * component_file builds a name from the first four bytes of the model path. write_file_safely
 * writes to "<name>.new" and renames it over the target only after the write and the close
 * succeed; an environment list of file names can force a failure. message_lines breaks UTF-8 text
 * into lines counted in characters, and show_file_message converts each line to code page 850 and
 * passes it through the platform's init, fill and draw calls, in that order.
 */
#include "editor/files/component_files.h"
#include "editor/model/entry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "common/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::files {

using namespace model;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPrefixLength = 4;

// Compares each comma-separated entry with the file name, case ignored. "A.TXT,b.ein" matches
// B.EIN, and the loop bound also checks the entry after the last comma.
bool write_is_made_to_fail(const fs::path& path) {
    const char* list = std::getenv("PLANEFRAME_EDITOR_FAIL_WRITE");
    if (!list) return false;
    const std::string names(list), name = path.filename().string();
    std::size_t start = 0;
    while (start <= names.size()) {
        const std::size_t end = std::min(names.find(',', start), names.size());
        if (common::equal_nocase(names.substr(start, end - start), name)) return true;
        start = end + 1;
    }
    return false;
}

// UTF-8: a character is a byte that does not continue another.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !continues(c); }));
}

// Moves at least one byte, then past the continuation bytes, so the result is the start of the
// next character or the end of the text.
std::size_t next_character(std::string_view text, std::size_t at) {
    do ++at;
    while (at < text.size() && continues(text[at]));
    return at;
}

}  // namespace

fs::path component_file(Editor& editor, std::string_view suffix) {
    return fs::path(editor.frame.model_path.substr(0, kPrefixLength) + std::string(suffix));
}

bool write_file_safely(const fs::path& path, std::string_view bytes) {
    const fs::path target = common::resolve_for_writing(path);
    fs::path temporary = target;
    temporary += ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    // The forced failure is checked after a full write, so the test goes through the same close
    // and remove path as a real failure.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && !write_is_made_to_fail(target);
    // The file is closed even when the write already failed, and a failing close also counts as a
    // failure.
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temporary, target, ec);
    if (!ok || ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

// Trace of "abc def ghi" with width 5: cut lands behind "abc d", the blank at 3 gives the line
// "abc", and the rest is "def ghi". That rest gives "def", and "ghi" fits as the last line. A
// blank at byte 0 is ignored, so no empty line is made; the break then falls inside the word.
std::vector<std::string> message_lines(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    while (characters(text) > width) {
        // The byte behind the last character that fits, and the last blank before it.
        std::size_t cut = 0;
        for (std::size_t n = 0; n < width; ++n) cut = next_character(text, cut);
        // rfind also looks at the byte at cut itself, so a blank right after the last fitting
        // character breaks the line exactly there.
        const std::size_t blank = text.rfind(' ', cut);
        const std::size_t end = blank != std::string_view::npos && blank > 0 ? blank : cut;
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end < text.size() && text[end] == ' ' ? end + 1 : end);
    }
    lines.emplace_back(text);
    return lines;
}

void show_file_message(std::initializer_list<std::string_view> lines) {
    namespace vw = platform::vemowin;
    vw::Init_Message_();
    for (std::string_view line : lines)
        for (const std::string& part : message_lines(line, kMessageLineWidth))
            vw::Fill_Message_(common::cp850(part).c_str());
    vw::Draw_Message_();
}

}  // namespace editor::files
