/*
 * Keeps the editor's selection as a record list of entries in selection order, each holding a pick
 * kind and an object pointer, next to per-kind counts in editor.selection_counts and a cursor for
 * walking the entries of one kind. Entries are added and removed only through add_selection_entry
 * and remove_selection_entry, so the counts follow the list. Nodes and beams also keep a pointer
 * to their own entry, which toggle_selection sets and clears. first_selected_object must come
 * before next_selected_object, since it sets the kind and the starting point that the cursor walks
 * from.
 */
#include "editor/model/selection.h"

#include "editor/model/editor.h"

namespace editor::model {

namespace {

// The kind being walked and the entry to look at next; null when the walk is finished.
struct SelectionCursor {
    int kind = 0;
    SelectionEntry* next = nullptr;
};

}  // namespace

// The selection of an editor and the pick kinds it counts by.
struct SelectionParts {
    PickKinds kinds;
    RecordList<SelectionEntry> entries;
    SelectionCursor cursor;
};

namespace {

SelectionParts& parts(Editor& editor) { return editor.selection.get(); }
RecordList<SelectionEntry>& selection_list(Editor& editor) { return parts(editor).entries; }
SelectionCursor& cursor(Editor& editor) { return parts(editor).cursor; }

// Any kind other than the node pick kind is treated as a beam.
SelectionEntry*& selection_field(Editor& editor, int kind, void* object) {
    if (kind == node_pick_kind(editor)) return static_cast<Node*>(object)->selection;
    return static_cast<Beam*>(object)->selection;
}

// A kind that matches none of the three registered kinds leaves every count unchanged.
void count_selection(Editor& editor, int kind, int change) {
    SelectionCounts& c = editor.selection_counts;
    if (kind == node_pick_kind(editor)) c.nodes += change;
    if (kind == beam_pick_kind(editor)) c.beams += change;
    if (kind == load_picture_pick_kind(editor)) c.load_pictures += change;
}

}  // namespace

PickKinds& pick_kinds(Editor& editor) { return parts(editor).kinds; }
int node_pick_kind(Editor& editor) { return pick_kinds(editor).node; }
int beam_pick_kind(Editor& editor) { return pick_kinds(editor).beam; }
int load_picture_pick_kind(Editor& editor) { return pick_kinds(editor).load_picture; }

void unlink_pick_item(PickItem* item) {
    PickNode* node = item->node;
    (item->prev ? item->prev->next : node->items) = item->next;
    if (item->next) item->next->prev = item->prev;
    item->prev = item->next = nullptr;
    --node->count;
}

void remove_pick_item(PickItem* item) {
    if (!item) return;
    unlink_pick_item(item);
    delete item;
}

SelectionEntry* add_selection_entry(Editor& editor, int kind, void* object) {
    SelectionEntry* e = selection_list(editor).append();
    e->kind = static_cast<std::int16_t>(kind);
    e->object = object;
    count_selection(editor, kind, 1);
    return e;
}

void remove_selection_entry(Editor& editor, SelectionEntry* entry) {
    if (!entry) return;
    // Moves a walk in progress past the entry before it is freed, so the next call goes on with
    // the entry after it.
    if (cursor(editor).next == entry) cursor(editor).next = entry->next;
    count_selection(editor, entry->kind, -1);
    selection_list(editor).remove(entry);
}

void clear_selection(Editor& editor) {
    selection_list(editor).clear();
    editor.selection_counts = SelectionCounts{};
    cursor(editor) = SelectionCursor{};
}

const RecordList<SelectionEntry>& selection_entries(Editor& editor) { return selection_list(editor); }

void toggle_selection(Editor& editor, int kind, void* object) {
    SelectionEntry*& entry = selection_field(editor, kind, object);
    if (entry) {
        remove_selection_entry(editor, entry);
        // remove_selection_entry leaves the object's own field alone, so it is reset here through
        // the reference; the next toggle of the same object then adds it again.
        entry = nullptr;
    } else {
        entry = add_selection_entry(editor, kind, object);
    }
}

void* first_selected_object(Editor& editor, int kind) {
    cursor(editor).kind = kind;
    cursor(editor).next = selection_list(editor).head();
    return next_selected_object(editor);
}

void* next_selected_object(Editor& editor) {
    SelectionCursor& c = cursor(editor);
    while (c.next && c.next->kind != c.kind) c.next = c.next->next;
    if (!c.next) return nullptr;
    void* object = c.next->object;
    c.next = c.next->next;
    return object;
}

std::vector<void*> selected_objects(Editor& editor, int kind) {
    std::vector<void*> out;
    for (void* o = first_selected_object(editor, kind); o; o = next_selected_object(editor)) out.push_back(o);
    return out;
}

}  // namespace editor::model
