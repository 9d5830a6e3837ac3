#pragma once
// The pieces of the system print list, each writing its part of the list in the list's order;
// beam tables take the beams in ascending number.

#include <vector>

#include "editor/model/entry.h"
#include "editor/print/list_text.h"

namespace editor::print {

using SortedBeams = std::vector<model::Beam*>;

// Tokens carry "_$" when the list is written without explanations.
const char* token_suffix(const model::Editor& editor);

void print_section_tables(model::Editor& editor, ListText& out, const SortedBeams& beams);
void print_imported_sections(model::Editor& editor, ListText& out);
void print_section_values_table(model::Editor& editor, ListText& out, const SortedBeams& beams);

void print_action_table(model::Editor& editor, ListText& out);
void print_alt_group_table(model::Editor& editor, ListText& out);
void print_design_check_description(model::Editor& editor, ListText& out);

// One check's beam table while it is written: the header sets it, the end closes it.
struct CheckBeamTable {
    bool open = false;
    int type = 0;
    int options[10] = {};
    int row_counter = 0;
};
// Mode 1 header, 0 a row for one beam, 2 header and every beam, 3 end of the table.
void print_check_beam_tables(model::Editor& editor, ListText& out, CheckBeamTable& table, int mode, int beam_number,
                             int type_number, int check_number, const int* option_values);

}  // namespace editor::print
