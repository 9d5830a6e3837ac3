/*
 * Writes and reads the beam groups in three places: the GROUPS chapter of the calculation input,
 * the GROUPS and SPECIALGROUPS sections of the saved model, and the chains' lines of the result
 * selection. In the saved model, GROUPS holds only number, kind and name. SPECIALGROUPS holds the
 * ordered beam list of each chain, in the order the chains stand in the group list. read_groups
 * must therefore run before read_special_groups, which walks the groups it created and matches
 * each chain's list to its member count.
 */
#include "editor/files/group_files.h"

#include <algorithm>

#include "editor/files/result_lists.h"
#include "editor/model/entry.h"

namespace editor::files {

using namespace model;

namespace {

// The most characters read_name takes for a group's name in the saved GROUPS section.
constexpr std::size_t kSavedNameRead = 55;

// The view stops at the first zero character of the name buffer.
std::string_view name_of(const BeamGroup& group) { return std::string_view(group.name.data()); }

// The members as the calculation sees them: a chain in chain order, a loose group in beam-list
// order.
std::vector<const Beam*> members(Editor& editor, const BeamGroup& group) {
    std::vector<const Beam*> out;
    // A chain without a list falls back to beam-list order, like a loose group.
    if (group.kind == beam_chain && !group.chain_beams.empty()) {
        out.assign(group.chain_beams.begin(), group.chain_beams.end());
        return out;
    }
    for (const Beam& b : editor.model.beams)
        if (b.group == &group) out.push_back(&b);
    return out;
}

// False when the list is cut; a list naming a beam that does not exist is read and dropped.
bool read_chain_list(Editor& editor, ModelText& text, BeamGroup& group, int count) {
    std::vector<Beam*> chain;
    bool complete = true;
    for (int i = 0; i < count; ++i) {
        std::int32_t number = 0;
        if (!text.read(number)) return false;
        Beam* beam = find_beam_by_number(editor, number);
        // The remaining numbers are still read so the text stays in step; only the assignment is
        // skipped.
        if (!beam) complete = false;
        chain.push_back(beam);
    }
    // A list naming a missing beam leaves chain_beams untouched, so the chain can later become a
    // loose group.
    if (complete) group.chain_beams = std::move(chain);
    return true;
}

}  // namespace

std::string write_groups(Editor& editor) {
    std::string out = format_text("\nGROUPS\n%d /\n", editor.model.groups.count());
    int index = 0;
    for (BeamGroup& g : editor.model.groups) {
        // The replacement changes the stored name too, not only the written text.
        std::replace(g.name.begin(), g.name.begin() + kGroupNameLength, '\'', '`');
        out += format_text(" %d %d %d '%s' /\n", ++index, g.member_count, g.kind,
                           std::string(trimmed(name_of(g))).c_str());
        for (const Beam* b : members(editor, g)) out += format_text(" %d /\n", b->number);
    }
    return out;
}

std::string write_groups_saved(Editor& editor) {
    std::string out = format_text("\nGROUPS %d\n", editor.model.groups.count());
    for (const BeamGroup& g : editor.model.groups)
        out += format_text("%6d %d ", g.number, g.kind) + delimited(padded(name_of(g), kGroupNameLength)) + "\n";
    out += "\nSPECIALGROUPS\n";
    for (const BeamGroup& g : editor.model.groups) {
        if (g.kind != beam_chain) continue;
        // A chain without a list writes a lead of 0. Otherwise it writes the negated count and
        // then the beams, e.g. three beams 4, 7 and 9 give "   -3    4 7 9 ".
        if (g.chain_beams.empty()) {
            out += format_text("%5d\n", 0);
            continue;
        }
        out += format_text("%5d    ", -g.member_count);
        for (const Beam* b : g.chain_beams) out += format_text("%d ", b->number);
        out += "\n";
    }
    return out;
}

SectionRead read_groups(Editor& editor, ModelText& text) {
    int count = 0;
    if (!text.find_keyword("GROUPS", &count)) return SectionRead::absent;
    for (int i = 0; i < count; ++i) {
        std::int32_t number = 0, kind = 0;
        std::string name;
        // Groups created before the failing line stay in the model.
        if (!text.read(number) || !text.read(kind) || !text.read_name(name, kSavedNameRead))
            return SectionRead::damaged;
        BeamGroup* group = new_group(editor);
        group->number = number;
        group->kind = kind;
        set_group_name(*group, name);
    }
    return SectionRead::whole;
}

SectionRead read_special_groups(Editor& editor, ModelText& text) {
    SectionRead found = SectionRead::absent;
    if (text.find_keyword("SPECIALGROUPS")) {
        found = SectionRead::whole;
        for (BeamGroup& g : editor.model.groups) {
            if (g.kind != beam_chain) continue;
            std::int32_t lead = 0;
            if (!text.read(lead)) {
                // The chains' lines end at the next section; only the text's end cuts them.
                if (text.at_end()) found = SectionRead::damaged;
                break;
            }
            // A lead of 0, or one that differs from the negated member count, skips this chain's
            // list.
            if (g.member_count == 0 || lead != -g.member_count) continue;
            if (!read_chain_list(editor, text, g, g.member_count)) {
                found = SectionRead::damaged;
                break;
            }
        }
    }
    // This runs even without SPECIALGROUPS, so no chain is left without a list.
    for (BeamGroup& g : editor.model.groups)
        if (g.kind == beam_chain && g.chain_beams.empty()) g.kind = loose_group;
    return found;
}

std::string write_chain_psl_items(Editor& editor) {
    std::string out;
    for (const BeamGroup& g : editor.model.groups)
        if (g.kind == beam_chain) out += write_psl_object_line(name_of(g), g.number, kPslChainType, kPslChainSymbol);
    return out;
}

}  // namespace editor::files
