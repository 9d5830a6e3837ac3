#pragma once
// The result-selection lists "<id>L000.PSL" (load cases and design checks) and "<id>OBJS.PSL"
// (nodes, beam chains, beams): what the result viewer offers to choose.

#include <string>
#include <string_view>

namespace editor::model {
class Editor;
}

namespace editor::files {

// Symbol codes of the entries.
inline constexpr int kPslNodeSymbol = 38, kPslBeamSymbol = 36, kPslChainSymbol = 34, kPslLoadCaseSymbol = 39;
// Type codes of the entries.
inline constexpr int kPslNodeType = 5, kPslBeamType = 2, kPslChainType = 1002, kPslLoadCaseKind = 2;

// "type number symbol type%1000 number «name»".
std::string write_psl_object_line(std::string_view name, int number, int type_code, int symbol_code);
// "kind index symbol kind index «name» material"; an index of 0 or below gives the kind in
// the second field.
std::string write_psl_item_line(std::string_view name, int index, int kind, int symbol_code, int material_code);

// "kind+1000 kind symbol kind 0 «name» material" and "count 0".
std::string write_psl_group_line(std::string_view name, int kind, int item_count, int symbol_code, int material_code);
// "0 number symbol 0 number «name»" and "1 groups".
std::string write_psl_check_line(std::string_view name, int number, int group_count, int symbol_code);

struct ResultLists {
    std::string load_list;    // <id>L000.PSL
    std::string object_list;  // <id>OBJS.PSL
};
ResultLists result_lists_text(model::Editor& editor);

// Writes both files; each one that fails is left as it was (no message, as the Parts of the
// save have none for them). True when both were written.
bool write_result_lists(model::Editor& editor);

}  // namespace editor::files
