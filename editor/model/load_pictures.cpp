/*
 * Creates and deletes load pictures in the load model's list, and reverses the sign of snow loads
 * on beams that run right to left. Every bulk deletion goes through one helper that first releases
 * the record's selection entry and both pick items and clears the individual-picture pointer if it
 * names the record, then unlinks the record.
 */
#include "editor/model/load_pictures.h"

#include <cmath>
#include <initializer_list>

#include "common/entry.h"
#include "editor/model/editor.h"
#include "editor/model/selection.h"

namespace editor::model {

namespace {

// The selection entry and the pick item of a record that is about to go.
void release_selection_and_pick_item(Editor& editor, LoadPicture& picture) {
    remove_selection_entry(editor, picture.selection);
    picture.selection = nullptr;
    remove_pick_item(picture.pick_item);
    remove_pick_item(picture.second_pick_item);
    picture.pick_item = picture.second_pick_item = nullptr;
    // Without this, the load model would keep pointing at a picture no longer in the list.
    if (editor.load_model.individual_load_picture == &picture) editor.load_model.individual_load_picture = nullptr;
}

template <class Match>
void delete_matching(Editor& editor, Match match) {
    for (LoadPicture* p = editor.load_model.load_pictures.head(); p;) {
        // The successor is saved before unlinking, so the walk continues past the removed record.
        LoadPicture* next = p->next;
        if (match(*p)) {
            release_selection_and_pick_item(editor, *p);
            unlink_load_picture(editor, p);
        }
        p = next;
    }
}

void flip(double& value) { value = -value; }

}  // namespace

LoadPicture* new_load_picture(Editor& editor) { return editor.load_model.load_pictures.append(); }

void unlink_load_picture(Editor& editor, LoadPicture* picture) { editor.load_model.load_pictures.remove(picture); }

void delete_load_case_load_pictures(Editor& editor, int load_case_number) {
    delete_matching(editor, [&](const LoadPicture& p) { return p.load_case == load_case_number; });
}

void delete_node_load_pictures(Editor& editor, int node_number) {
    delete_matching(editor, [&](const LoadPicture& p) { return is_node_kind(p.kind) && p.object == node_number; });
}

void delete_beam_load_pictures(Editor& editor, int beam_number) {
    delete_matching(editor, [&](const LoadPicture& p) { return is_beam_kind(p.kind) && p.object == beam_number; });
}

void delete_load_pictures_of_kind(Editor& editor, int kind) {
    delete_matching(editor, [&](const LoadPicture& p) { return p.kind == kind; });
}

void delete_all_load_pictures(Editor& editor) {
    delete_matching(editor, [](const LoadPicture&) { return true; });
}

void flip_snow_load_direction(Editor& editor, LoadPicture& p) {
    // Only kinds 1 to 5 with effect letter 'S' qualify; everything else returns unchanged.
    if (p.kind < triangle_rising || p.kind > point_load || p.effect[0] != 'S') return;
    const Beam* beam = find_beam_by_number(editor, p.object);
    if (!beam || !beam->start_node || !beam->end_node) return;
    // A beam drawn left to right, or vertical, keeps the stored signs.
    if (beam->end_node->x - beam->start_node->x >= 0) return;
    switch (p.kind) {
        // The ordinates sit in different slots per kind: ql and qr at 1 and 3 for a trapezoid, P
        // at 1 for a point load, q at 0 for the triangles and the uniform load.
        case trapezoid_load: flip(p.values[1]), flip(p.values[3]); break;
        case point_load: flip(p.values[1]); break;
        default: flip(p.values[0]); break;
    }
}

int count_pictures_of(Editor& editor, int load_case_number) {
    int n = 0;
    for (const LoadPicture& p : editor.load_model.load_pictures) n += p.load_case == load_case_number;
    return n;
}

}  // namespace editor::model
