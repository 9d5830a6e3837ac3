#pragma once
// The store "<id>.DKS" of the sections taken over from the cross-section program, and the
// list operations the saved model uses.

#include <optional>
#include <string>

#include "editor/core/model_store.h"

namespace editor::core {

int count_imported_sections();
// 1-based; null for 0 or past the end.
ImportedSection* imported_section_at(int n);
// 1-based position, 0 when absent.
int imported_section_index(const ImportedSection* section);
void free_imported_section(ImportedSection* section);
void add_section_use(ImportedSection* section, int delta);

// The store's text; nullopt while the list is empty (no file then).
std::optional<std::string> section_store_text();
// Writes the store, or deletes an old one when the list is empty. On failure the four-line
// message is shown and the list stays in memory. True when written or deleted.
bool write_section_store();
// The list from a store's text; the reading ends at the first damaged or missing block.
void read_section_store_text(const std::string& text);
void read_section_store();

}  // namespace editor::core
