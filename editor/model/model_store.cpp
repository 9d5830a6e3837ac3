/*
 * Creates, copies, finds and deletes the nodes and beams of the structural model, and builds new
 * records from rows of the system table by copying the n-th record of a shown list. A beam points
 * at an imported section whose use count copy_beam raises and delete_beam_record lowers.
 */
#include "editor/model/model_store.h"

#include "editor/model/beam_design_props.h"
#include "editor/model/editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace editor::model {

namespace {

template <class T>
T* nth(const RecordList<T>& list, int n) {
    // 1-based: n = 1 is the head; 0, negative or too large n give null.
    int i = 1;
    for (T* r = list.head(); r; r = r->next, ++i)
        if (i == n) return r;
    return nullptr;
}

}  // namespace

Node* new_node(Editor& editor) { return editor.model.nodes.append(); }

void free_node(Editor& editor, Node* node) { editor.model.nodes.remove(node); }

Node* copy_node(Node* destination, const Node& source) {
    destination->number = source.number;
    destination->x = source.x;
    destination->z = source.z;
    destination->support_x = source.support_x;
    destination->support_z = source.support_z;
    destination->support_rot = source.support_rot;
    return destination;
}

Node* find_node_by_number(Editor& editor, int number) {
    return editor.model.nodes.find_first([number](const Node& n) { return n.number == number; });
}

Node* new_node_from_row(Editor& editor, const RecordList<Node>& shown, int row_id) {
    Node* node = new_node(editor);
    // For nodes the sign of the row id is ignored; a row past the list's end leaves the new node
    // at its defaults.
    if (row_id != 0)
        if (const Node* saved = nth(shown, std::abs(row_id))) copy_node(node, *saved);
    return node;
}

Beam* new_beam(Editor& editor) {
    Beam* beam = editor.model.beams.append();
    init_beam_design_options(*beam);
    return beam;
}

void delete_beam_record(Editor& editor, Beam* beam) {
    // The beam gives up its share of the section's use count before it is removed.
    if (beam->imported_section) --beam->imported_section->use_count;
    editor.model.beams.remove(beam);
}

void copy_beam(Beam* destination, const Beam& source) {
    // The scratch fields of the chain check, the pair aux_value1/2, the selection, the pick
    // item and the links stay the destination's own.
    Beam kept = *destination;
    *destination = source;
    // The whole record was copied over, so the kept fields are put back here, leaving the
    // destination linked into its own list.
    destination->chain_position = kept.chain_position;
    destination->chain_reversed = kept.chain_reversed;
    destination->aux_value1 = kept.aux_value1;
    destination->aux_value2 = kept.aux_value2;
    destination->selection = kept.selection;
    destination->pick_item = kept.pick_item;
    destination->prev = kept.prev;
    destination->next = kept.next;
    // The destination now points at the source's section as well, so that section gains one use.
    if (destination->imported_section) ++destination->imported_section->use_count;
}

Beam* find_beam_by_number(Editor& editor, int number) {
    return editor.model.beams.find_first([number](const Beam& b) { return b.number == number; });
}

Beam* new_beam_from_row(Editor& editor, const RecordList<Beam>& shown, int row_id) {
    Beam* beam = new_beam(editor);
    if (row_id == 0) return beam;
    const Beam* saved = nth(shown, std::abs(row_id));
    if (!saved) return beam;
    copy_beam(beam, *saved);
    if (row_id < 0) {
        // A line copied in the table is a new beam: it leaves the group and the chain mark.
        beam->copy_mark = 0;
        beam->group = nullptr;
    }
    return beam;
}

bool add_number_once(std::vector<int>& numbers, int number) {
    // Linear search; the first insertion of a number is kept and the order of insertion is
    // preserved.
    if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) return false;
    numbers.push_back(number);
    return true;
}

double beam_length(const Beam* beam) {
    if (!beam || !beam->start_node || !beam->end_node) return 0;
    // Straight distance in the x-z plane: end nodes at (0,0) and (3,4) give 5.
    return std::hypot(beam->end_node->x - beam->start_node->x, beam->end_node->z - beam->start_node->z);
}

int lowest_free_node_number(Editor& editor) {
    // Counts up from 1 to the first gap, scanning the whole node list for each probe: nodes 1, 2
    // and 4 give 3.
    int n = 1;
    while (node_number_taken(editor, n)) ++n;
    return n;
}

bool node_number_taken(Editor& editor, int number) { return find_node_by_number(editor, number) != nullptr; }

bool node_number_taken(Editor& editor, const Node* node, int number) {
    // Skips the given node itself, so a node keeping its own number is not a clash.
    return editor.model.nodes.find_first([&](const Node& n) { return &n != node && n.number == number; }) != nullptr;
}

}  // namespace editor::model
