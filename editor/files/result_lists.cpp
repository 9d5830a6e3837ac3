/*
 * Builds the two result-selection lists as text and writes them. The load list gets a line of two
 * counts, then the design-check lines and the load-case lines from the other writers. The object
 * list gets a count, then one line per node, chain and loose beam. All four line writers put the
 * numeric codes first and the delimited name after them.
 */
#include "editor/files/result_lists.h"
#include "editor/model/entry.h"

#include "editor/files/component_files.h"
#include "editor/files/design_check_files.h"
#include "editor/files/group_files.h"
#include "editor/files/load_model_files.h"

namespace editor::files {

using namespace model;

namespace {

// The fourth field keeps only the last three digits of the type code, so chain type 1002 gives 2.
constexpr int kTypeModulus = 1000;
// Group lines lead with kind + 1000, so kind 3 gives 1003.
constexpr int kGroupKindOffset = 1000;

}  // namespace

std::string write_psl_object_line(std::string_view name, int number, int type_code, int symbol_code) {
    return format_text("%d %d %d %d %d ", type_code, number, symbol_code, type_code % kTypeModulus, number) +
           delimited(name) + "\n";
}

std::string write_psl_item_line(std::string_view name, int index, int kind, int symbol_code, int material_code) {
    // For example, load case 4 of kind 2 with symbol 39 and material 0 gives "2 4 39 2 4", then
    // the name and " 0".
    return format_text("%d %d %d %d %d ", kind, index > 0 ? index : kind, symbol_code, kind, index) + delimited(name) +
           format_text(" %d\n", material_code);
}

std::string write_psl_group_line(std::string_view name, int kind, int item_count, int symbol_code, int material_code) {
    return format_text("%d %d %d %d 0 ", kind + kGroupKindOffset, kind, symbol_code, kind) + delimited(name) +
           format_text(" %d\n%d 0\n", material_code, item_count);
}

std::string write_psl_check_line(std::string_view name, int number, int group_count, int symbol_code) {
    return format_text("0 %d %d 0 %d ", number, symbol_code, number) + delimited(name) +
           format_text("\n1 %d\n", group_count);
}

ResultLists result_lists_text(Editor& editor) {
    ResultLists lists;
    lists.load_list = format_text("%d %d\n", count_load_cases(editor, 1), count_design_checks(editor)) +
                      write_psl_checks(editor) + write_load_case_objects(editor);
    int loose_beams = 0;
    // A beam is loose unless its group is a beam chain. The count line covers chains, nodes and
    // loose beams, which are the three kinds of lines that follow.
    for (const Beam& b : editor.model.beams) loose_beams += !(b.group && b.group->kind == beam_chain);
    std::string& objects = lists.object_list;
    objects = format_text("0 0 \n%d\n", count_chains(editor) + editor.model.nodes.count() + loose_beams);
    for (const Node& n : editor.model.nodes)
        objects += write_psl_object_line(format_text("Knoten %d", n.number), n.number, kPslNodeType, kPslNodeSymbol);
    objects += write_chain_psl_items(editor);
    // Beams of a chain are listed through their chain only.
    for (const Beam& b : editor.model.beams)
        if (!(b.group && b.group->kind == beam_chain))
            objects += write_psl_object_line(format_text("Stab %d", b.number), b.number, kPslBeamType, kPslBeamSymbol);
    return lists;
}

bool write_result_lists(Editor& editor) {
    const ResultLists lists = result_lists_text(editor);
    // Both files are written even when the first write fails, because each result is stored before
    // the two are combined.
    const bool loads = write_file_safely(component_file(editor, "L000.PSL"), lists.load_list);
    const bool objects = write_file_safely(component_file(editor, "OBJS.PSL"), lists.object_list);
    return loads && objects;
}

}  // namespace editor::files
