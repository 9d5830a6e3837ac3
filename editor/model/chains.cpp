#include "editor/model/chains.h"
#include "editor/model/editor.h"

#include <algorithm>
#include <cstdio>

#include "common/entry.h"
#include "editor/model/beam_operations.h"
#include "editor/model/groups.h"
#include "platform/vemowin/entry.h"

namespace editor::model {

namespace vw = platform::vemowin;

namespace {

std::vector<Beam*> selected_beams(Editor& editor) {
    std::vector<Beam*> out;
    for (void* o = first_selected_object(editor, beam_pick_kind(editor)); o; o = next_selected_object(editor))
        out.push_back(static_cast<Beam*>(o));
    return out;
}

// Counts at every node the selected beams ending there; the first node with one beam becomes
// the walk's start. false on a branch (a node with more than two) or when the ends are neither
// 0 nor 2.
bool count_chain_ends(Editor& editor, const std::vector<Beam*>& chain, Node** start, int* ends) {
    for (Node& n : editor.model.nodes) n.work_mark2 = 0;
    for (Beam* b : chain) {
        b->chain_position = -1;
        if (b->start_node) ++b->start_node->work_mark2;
        if (b->end_node) ++b->end_node->work_mark2;
    }
    *ends = 0;
    *start = nullptr;
    for (Node& n : editor.model.nodes) {
        if (n.work_mark2 > 2) return false;
        if (n.work_mark2 == 1 && (*ends)++ == 0) *start = &n;
    }
    return *ends == 0 || *ends == 2;
}

// Walks from `at` through the beams, each taken once, in selection order at every step.
bool walk_chain(const std::vector<Beam*>& chain, Node* at) {
    for (int position = 0; position < static_cast<int>(chain.size()); ++position) {
        auto next = std::find_if(chain.begin(), chain.end(), [at](const Beam* b) {
            return b->chain_position == -1 && (b->start_node == at || b->end_node == at);
        });
        if (next == chain.end()) return false;
        Beam& b = **next;
        b.chain_position = position;
        b.chain_reversed = b.start_node == at ? 0 : 1;
        at = b.chain_reversed ? b.start_node : b.end_node;
    }
    return true;
}

void select_silently(Editor& editor, Beam& b) {
    if (!b.selection) b.selection = add_selection_entry(editor, beam_pick_kind(editor), &b);
}

void deselect_silently(Editor& editor, Beam& b) {
    remove_selection_entry(editor, b.selection);
    b.selection = nullptr;
}

bool is_closed(const std::vector<Beam*>& list) {
    return !list.empty() && list.front()->start_node == list.back()->end_node;
}

// The walk may begin at another beam than the chain did before the table: a closed chain turns
// back to its former first beam, an open one (walked from its other end) is reversed.
void restore_chain_start(Editor& editor, BeamGroup& g) {
    std::vector<Beam*>& list = g.chain_beams;
    auto first = std::find_if(list.begin(), list.end(), [](const Beam* b) { return b->copy_mark == 1; });
    if (first == list.end() || first == list.begin()) return;
    if (is_closed(list)) {
        std::rotate(list.begin(), first, list.end());
        return;
    }
    for (Beam* b : list) reverse_beam(editor, *b);
    std::reverse(list.begin(), list.end());
}

// Builds the chain of a group from its beams; false when they form none.
bool rebuild_chain(Editor& editor, BeamGroup& g) {
    for (Beam& b : editor.model.beams)
        if (b.group == &g) select_silently(editor, b);
    // Kind 0 for the check: the chain's own beams must not count as members of a chain.
    g.kind = 0;
    const bool chain = check_chain(editor) != no_chain;
    g.kind = chain ? beam_chain : loose_group;
    if (chain) {
        g.chain_beams = build_chain_list(editor);
        restore_chain_start(editor, g);
    }
    for (Beam& b : editor.model.beams)
        if (b.selection) deselect_silently(editor, b);
    return chain;
}

void tell_converted(int count) {
    char first[64];
    std::snprintf(first, sizeof first, "%s", common::cp850("Einen Stabzug in").c_str());
    if (count > 1) std::snprintf(first, sizeof first, common::cp850("%d Stabzüge in").c_str(), count);
    vw::Init_Message_();
    vw::Fill_Message_(first);
    vw::Fill_Message_("lose Gruppen umgewandelt");
    vw::Draw_Message_();
}

}  // namespace

ChainShape check_chain(Editor& editor) {
    const std::vector<Beam*> chain = selected_beams(editor);
    for (const Beam* b : chain)
        if (b->group && b->group->kind == beam_chain) return no_chain;
    Node* start = nullptr;
    int ends = 0;
    if (!count_chain_ends(editor, chain, &start, &ends)) return no_chain;
    if (chain.empty()) return closed_chain;
    if (ends == 0) start = chain.front()->start_node;
    if (!walk_chain(chain, start)) return no_chain;
    return ends == 2 ? open_chain : closed_chain;
}

std::vector<Beam*> build_chain_list(Editor& editor) {
    std::vector<Beam*> chain = selected_beams(editor);
    std::sort(chain.begin(), chain.end(),
              [](const Beam* a, const Beam* b) { return a->chain_position < b->chain_position; });
    for (Beam* b : chain)
        if (b->chain_reversed) reverse_beam(editor, *b);
    return chain;
}

void mark_chain_starts(Editor& editor) {
    for (const BeamGroup& g : editor.model.groups)
        for (std::size_t i = 0; g.kind == beam_chain && i < g.chain_beams.size(); ++i)
            g.chain_beams[i]->copy_mark = i == 0 ? 1 : 0;
}

void recount_group_members(Editor& editor) {
    for (BeamGroup& g : editor.model.groups) g.member_count = 0;
    for (const Beam& b : editor.model.beams)
        if (b.group) ++b.group->member_count;
    for (BeamGroup* g = editor.model.groups.head(); g;) {
        BeamGroup* next = g->next;
        if (g->member_count == 0) delete_group(editor, g);
        g = next;
    }
}

void rebuild_chains(Editor& editor) {
    for (BeamGroup& g : editor.model.groups) g.chain_beams.clear();
    int converted = 0;
    for (BeamGroup& g : editor.model.groups)
        if (g.kind == beam_chain && !rebuild_chain(editor, g)) ++converted;
    if (converted) tell_converted(converted);
}

}  // namespace editor::model
