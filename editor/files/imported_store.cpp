#include "editor/files/imported_store.h"
#include "editor/model/entry.h"

#include <cstring>
#include <system_error>

#include "common/entry.h"
#include "editor/files/component_files.h"
#include "editor/files/model_text.h"

namespace editor::files {

using namespace model;

namespace {

constexpr const char* kStoreHead = "DRAKO-SEKA-ConversionFile V.1";

// One block: "@SYNC<n>@", type flags, text length, the name of exactly 24 characters and the
// text right behind it. False when the block is missing or damaged.
bool read_block(Editor& editor, ModelText& text, int n, std::size_t file_size) {
    if (!text.find_keyword(format_text("@SYNC%d@", n))) return false;
    std::int32_t flags = 0, length = 0;
    std::string name;
    if (!text.read(flags) || !text.read(length)) return false;
    if (!text.read_name(name, kImportedNameLength + 1) || name.size() != kImportedNameLength) return false;
    // A length below 1 or beyond the file's end is damage, not a size to allocate.
    if (length < 1 || static_cast<std::size_t>(length) - 1 > file_size - text.position()) return false;
    ImportedSection* s = editor.model.imported_sections.append();
    s->type_flags = flags;
    s->text_length = length;
    std::memcpy(s->name.data(), name.data(), kImportedNameLength);
    s->text = text.read_bytes(static_cast<std::size_t>(length) - 1);
    return true;
}

}  // namespace

int SectionTextCursor::find_section_keyword(const ImportedSection* section, std::string_view keyword, int* number) {
    at_ = std::string_view::npos;
    if (!section) return 0;
    text_ = section->text;
    for (std::size_t start = 0; start < text_.size();) {
        std::size_t end = text_.find('\n', start);
        if (end == std::string_view::npos) end = text_.size();
        const std::string_view line = text_.substr(start, end - start);
        if (line.starts_with(keyword)) {
            if (number) {
                ModelText rest{std::string(line.substr(keyword.size()))};
                rest.read(*number);
            }
            at_ = end < text_.size() ? end + 1 : std::string_view::npos;
            return 1;
        }
        start = end + 1;
    }
    return 0;
}

std::optional<std::string> SectionTextCursor::next_section_text_line() {
    if (at_ == std::string_view::npos || at_ >= text_.size()) return std::nullopt;
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    std::string line(text_.substr(at_, end - at_));
    at_ = end < text_.size() ? end + 1 : std::string_view::npos;
    return line;
}

std::optional<std::string> section_store_text(Editor& editor) {
    if (editor.model.imported_sections.empty()) return std::nullopt;
    std::string out = kStoreHead;
    out += "\n";
    int n = 0;
    for (const ImportedSection& s : editor.model.imported_sections) {
        out += format_text("\n@SYNC%d@\n", ++n);
        out += format_text("%d %d ", s.type_flags, s.text_length) + delimited(s.name.data());
        out += s.text.substr(0, s.text_length > 0 ? static_cast<std::size_t>(s.text_length) - 1 : 0);
        out += "\n";
    }
    return out;
}

bool write_section_store(Editor& editor) {
    const std::filesystem::path path = component_file(editor, ".DKS");
    const std::optional<std::string> text = section_store_text(editor);
    if (!text) {
        std::error_code ec;
        std::filesystem::remove(common::resolve_for_writing(path), ec);
        return true;
    }
    if (write_file_safely(path, *text)) return true;
    show_file_message(
        {"Dateieröffnungsfehler:", "Die aus Q7-SEKA importierten", "Querschnitte können nicht", "gesichert werden!"});
    return false;
}

void read_section_store_text(Editor& editor, const std::string& content) {
    editor.model.imported_sections.clear();
    ModelText text(content);
    for (int n = 1; read_block(editor, text, n, content.size()); ++n) {}
}

void read_section_store(Editor& editor) {
    editor.model.imported_sections.clear();
    if (const std::optional<std::string> content = read_whole_file(component_file(editor, ".DKS")))
        read_section_store_text(editor, *content);
}

}  // namespace editor::files
