#pragma once
// The selection: the selected objects in selection order with their pick kinds, how many of each
// kind are selected, and the records by which the view's pick index finds a drawn object (an
// object that is deleted takes its item out of the index).

#include <cstdint>
#include <vector>

#include "editor/model/model_store.h"
#include "editor/model/record_list.h"

namespace editor::model {

class Editor;

struct SelectionCounts {
    int nodes = 0;
    int beams = 0;
    int load_pictures = 0;
    int total() const { return nodes + beams + load_pictures; }
};

// The pick kinds of the editor's three kinds of objects, as the view registered them (0 before).
struct PickKinds {
    int node = 0, beam = 0, load_picture = 0;
};
PickKinds& pick_kinds(Editor& editor);
int node_pick_kind(Editor& editor);
int beam_pick_kind(Editor& editor);
int load_picture_pick_kind(Editor& editor);

// A node of the pick index: a leaf (split -1: to be divided at a row, -2: at a column) or
// divided (1 at the row split_at, 2 at the column split_at).
struct PickNode {
    std::int16_t count = 0;
    std::int16_t split = -1;
    std::int16_t split_at = 0;
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    PickItem* items = nullptr;
    PickNode* low = nullptr;   // coordinates below split_at
    PickNode* high = nullptr;  // from split_at on
};

// Takes the item out of its node's list; the item stays allocated.
void unlink_pick_item(PickItem* item);
// Takes the item out of the index and frees it; nothing for null.
void remove_pick_item(PickItem* item);

SelectionEntry* add_selection_entry(Editor& editor, int kind, void* object);
void remove_selection_entry(Editor& editor, SelectionEntry* entry);
void clear_selection(Editor& editor);
// The entries in selection order.
const RecordList<SelectionEntry>& selection_entries(Editor& editor);
// Selects a node or a beam, or takes its selection back.
void toggle_selection(Editor& editor, int kind, void* object);
void* first_selected_object(Editor& editor, int kind);
void* next_selected_object(Editor& editor);

// The selected objects of a pick kind, in selection order.
std::vector<void*> selected_objects(Editor& editor, int kind);
template <class T>
std::vector<T*> selected(Editor& editor, int kind) {
    std::vector<T*> out;
    for (void* o : selected_objects(editor, kind)) out.push_back(static_cast<T*>(o));
    return out;
}

}  // namespace editor::model
