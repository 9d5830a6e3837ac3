/*
 * Keeps the list of imported sections, with lookups by 1-based position and a use count that beams
 * raise and lower; sections whose count is zero are swept out by drop_unused_sections.
 */
#include "editor/model/imported_sections.h"

#include <cstdio>
#include <cstring>

#include "editor/model/editor.h"

namespace editor::model {

ImportedSection* new_imported_section(Editor& editor) { return editor.model.imported_sections.append(); }

ImportedSection* copy_imported_section(Editor& editor, const ImportedSection* section) {
    if (!section) return nullptr;
    // The copy is its own tail record; use_count and print_mark are not copied and keep the new
    // record's values.
    ImportedSection* copy = new_imported_section(editor);
    copy->type_flags = section->type_flags;
    copy->text_length = section->text_length;
    copy->name = section->name;
    copy->text = section->text;
    return copy;
}

int section_type_flags(const ImportedSection* section) { return section ? section->type_flags : 0; }

const char* imported_section_name(const ImportedSection* section) { return section ? section->name.data() : nullptr; }

int sections_differ(const ImportedSection* a, const ImportedSection* b) {
    // Both null counts as equal (0); exactly one null as different (1).
    if (!a || !b) return a != b;
    return a->type_flags != b->type_flags || a->text_length != b->text_length ||
                   std::strcmp(a->name.data(), b->name.data()) != 0 || a->text != b->text
               ? 1
               : 0;
}

int count_imported_sections(Editor& editor) { return editor.model.imported_sections.count(); }

ImportedSection* imported_section_at(Editor& editor, int n) {
    if (n <= 0) return nullptr;
    ImportedSection* s = editor.model.imported_sections.head();
    // Walks n - 1 links from the head; e.g. n = 3 on a two-record list runs off the end and
    // returns null.
    for (int i = 1; s && i < n; ++i) s = s->next;
    return s;
}

int imported_section_index(Editor& editor, const ImportedSection* section) {
    int i = 1;
    for (const ImportedSection& s : editor.model.imported_sections) {
        if (&s == section) return i;
        ++i;
    }
    return 0;
}

void free_imported_section(Editor& editor, ImportedSection* section) {
    if (section) editor.model.imported_sections.remove(section);
}

void add_section_use(ImportedSection* section, int delta) {
    if (section) section->use_count += delta;
}

void drop_unused_sections(Editor& editor) {
    for (ImportedSection* s = editor.model.imported_sections.head(); s;) {
        // The successor is taken before s is removed, so the walk never goes through the removed
        // record.
        ImportedSection* next = s->next;
        if (s->use_count == 0) free_imported_section(editor, s);
        s = next;
    }
    std::fputs("\n", stdout);
    for (const ImportedSection& s : editor.model.imported_sections) std::printf("%s %d\n", s.name.data(), s.use_count);
}

}  // namespace editor::model
