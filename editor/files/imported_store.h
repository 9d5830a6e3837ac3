#pragma once
// The store "<id>.DKS" of the sections taken over from the cross-section program, and the text
// of a section read line by line.

#include <optional>
#include <string>
#include <string_view>

#include "editor/files/model_text.h"
#include "editor/model/entry.h"

namespace editor::files {

// The section text read line by line: find_section_keyword puts the cursor on the line after
// the first line that begins with the keyword (reading the integer right behind it when asked).
class SectionTextCursor {
public:
    int find_section_keyword(const model::ImportedSection* section, std::string_view keyword, int* number);
    // The line at the cursor, and the cursor moves on; nullopt at the end of the text.
    std::optional<std::string> next_section_text_line();

private:
    std::string_view text_;
    std::size_t at_ = std::string_view::npos;
};

// The store's text; nullopt while the list is empty (no file then).
std::optional<std::string> section_store_text(model::Editor& editor);
// Writes the store, or deletes an old one when the list is empty. On failure the four-line
// message is shown and the list stays in memory. True when written or deleted.
bool write_section_store(model::Editor& editor);
// The list from a store's text: every block up to the first one that is missing or damaged, a
// block whose text is cut by the end of the file as far as it goes. True when the text was the
// whole of a store: its head, and no block damaged, cut or out of turn.
bool read_section_store_text(model::Editor& editor, const std::string& text);

// What the reading of the store found, and the highest section number the beams of the saved
// model then referred to.
struct ImportedStoreRead {
    SectionRead read = SectionRead::absent;
    int sections = 0;
    int highest_reference = 0;
    // Damaged, or missing sections that the beams refer to.
    bool damaged() const { return read == SectionRead::damaged || highest_reference > sections; }
};
ImportedStoreRead read_section_store(model::Editor& editor);

}  // namespace editor::files
