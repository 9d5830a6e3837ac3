#pragma once
// The sections taken over from the cross-section program: their list and their use by the beams.

#include "editor/model/model_store.h"

namespace editor::model {

class Editor;

// A zeroed record at the tail.
ImportedSection* new_imported_section(Editor& editor);
// A new record at the tail with the same type, length, name and text; null for null.
ImportedSection* copy_imported_section(Editor& editor, const ImportedSection* section);
int section_type_flags(const ImportedSection* section);
const char* imported_section_name(const ImportedSection* section);
// 1 when type, text length, name or any byte of the texts differ.
int sections_differ(const ImportedSection* a, const ImportedSection* b);

int count_imported_sections(Editor& editor);
// 1-based; null for 0 or past the end.
ImportedSection* imported_section_at(Editor& editor, int n);
// 1-based position, 0 when absent.
int imported_section_index(Editor& editor, const ImportedSection* section);
void free_imported_section(Editor& editor, ImportedSection* section);
void add_section_use(ImportedSection* section, int delta);
// Frees every section no beam uses, then lists the others (name and use count) on standard
// output.
void drop_unused_sections(Editor& editor);

}  // namespace editor::model
