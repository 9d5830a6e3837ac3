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

constexpr std::string_view kBlockMark = "@SYNC";

enum class Block { read, cut, missing, damaged };

// One block: "@SYNC<n>@", type flags, text length, the name of exactly 24 characters and the
// text right behind it. A text cut by the end of the file is kept as far as it goes.
Block read_block(Editor& editor, ModelText& text, int n) {
    if (!text.find_keyword(format_text("@SYNC%d@", n))) return Block::missing;
    std::int32_t flags = 0, length = 0;
    std::string name;
    if (!text.read(flags) || !text.read(length)) return Block::damaged;
    if (!text.read_name(name, kImportedNameLength + 1) || name.size() != kImportedNameLength) return Block::damaged;
    // A negative length is damage, not a size to allocate; 0 is a section without a text (an
    // exchange that gave none), as the writer writes it.
    if (length < 0) return Block::damaged;
    ImportedSection* s = editor.model.imported_sections.append();
    s->type_flags = flags;
    std::memcpy(s->name.data(), name.data(), kImportedNameLength);
    if (length == 0) return Block::read;
    s->text = text.read_bytes(static_cast<std::size_t>(length) - 1);
    // The length the section then has: what was read and the terminating zero.
    s->text_length = static_cast<std::int32_t>(s->text.size()) + 1;
    return s->text_length == length ? Block::read : Block::cut;
}

// The lines that begin a block, found or not.
int block_marks(const std::string& content) {
    int marks = 0;
    for (std::size_t at = 0; at < content.size();) {
        if (std::string_view(content).substr(at).starts_with(kBlockMark)) ++marks;
        const std::size_t end = content.find('\n', at);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return marks;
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

bool read_section_store_text(Editor& editor, const std::string& content) {
    editor.model.imported_sections.clear();
    ModelText text(content);
    int n = 1;
    Block block = Block::read;
    for (; (block = read_block(editor, text, n)) == Block::read; ++n) {}
    // Whole: the head, every block up to the first number without one, and no block behind it.
    const bool head = std::string_view(content).starts_with(kStoreHead);
    return head && block == Block::missing && block_marks(content) == n - 1;
}

ImportedStoreRead read_section_store(Editor& editor) {
    editor.model.imported_sections.clear();
    ImportedStoreRead store;
    if (const std::optional<std::string> content = read_whole_file(component_file(editor, ".DKS"))) {
        store.read = read_section_store_text(editor, *content) ? SectionRead::whole : SectionRead::damaged;
        store.sections = count_imported_sections(editor);
    }
    return store;
}

}  // namespace editor::files
