/*
 * Creates, names, finds, numbers and counts beam groups, all kept in the model's group list in
 * list order.
 */
#include "editor/model/groups.h"
#include "editor/model/editor.h"

#include <cstring>

#include "editor/model/text_format.h"

namespace editor::model {

void set_group_name(BeamGroup& group, std::string_view name) {
    const std::string text = padded(name, kGroupNameLength);
    // Exactly kGroupNameLength bytes of the padded text are copied, then the last slot ends the
    // string, so a name is always 19 characters plus a zero.
    std::memcpy(group.name.data(), text.data(), kGroupNameLength);
    group.name[kGroupNameLength] = '\0';
}

BeamGroup* new_group(Editor& editor) {
    BeamGroup* group = editor.model.groups.append();
    set_group_name(*group, "neue Gruppe");
    return group;
}

void delete_group(Editor& editor, BeamGroup* group) { editor.model.groups.remove(group); }

void delete_all_groups(Editor& editor) { editor.model.groups.clear(); }

BeamGroup* find_group(Editor& editor, int number) {
    // Returns the first group with the number, or null; a group made by new_group has number 0
    // until renumber_groups runs.
    return editor.model.groups.find_first([&](const BeamGroup& g) { return g.number == number; });
}

void renumber_groups(Editor& editor) {
    int n = 0;
    for (BeamGroup& g : editor.model.groups) g.number = ++n;
}

int count_chains(Editor& editor) {
    int n = 0;
    for (const BeamGroup& g : editor.model.groups) n += g.kind == beam_chain;
    return n;
}

int group_count(Editor& editor) { return editor.model.groups.count(); }

}  // namespace editor::model
