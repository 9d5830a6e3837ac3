#pragma once
// The sheets of nodes: the double-click sheet "Knoten" of one node, its coordinates and the
// supports of the open sheet's node or of the selected nodes.

#include "editor/model/entry.h"

namespace editor::sheets {

// 1 when the node still exists after the sheet, 0 when the sheet deleted it.
int edit_node_double_click(model::Editor& editor, model::Node* node);
// Works only when exactly one node is selected.
void edit_node_coordinates(model::Editor& editor);
// Works on the editor's `sheet_node`, else on the selected nodes.
void edit_node_supports(model::Editor& editor);

// The beams with an end at the node, in beam-list order.
std::vector<model::Beam*> beams_at(model::Editor& editor, const model::Node& node);
// Whether the node sheet may delete the node: no beam at it, or two beams of which neither
// belongs to a beam chain nor has both its ends at the node.
bool node_deletable(model::Editor& editor, const model::Node& node);
// Deletes the node, first merging the two beams at it into the first; its node load pictures
// go with it. The caller has asked the user.
void delete_node_merging_beams(model::Editor& editor, model::Node* node);

}  // namespace editor::sheets
