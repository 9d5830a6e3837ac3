#pragma once
// Beam chains: whether the selected beams form one connected line, the chain list in chain
// order, and keeping groups and chains consistent when the system table has renewed every
// beam record.

#include <vector>

#include "editor/model/model_store.h"

namespace editor::model {

class Editor;

enum ChainShape { no_chain = 0, open_chain = 1, closed_chain = 2 };

// On the selected beams: sets every beam's chain_position and chain_reversed.
ChainShape check_chain(Editor& editor);
// The selected beams in chain order; beams running against the chain are reversed first.
std::vector<Beam*> build_chain_list(Editor& editor);

// Before the system table: copy_mark 1 on the first beam of every chain, 0 on the others.
void mark_chain_starts(Editor& editor);
// After it: member counts from the beams, groups without members deleted.
void recount_group_members(Editor& editor);
// After it: every chain built again from its beams; a chain whose beams no longer form one
// becomes a loose group (with a message); an intact one keeps its first beam.
void rebuild_chains(Editor& editor);

}  // namespace editor::model
