/*
 * Edits the whole structure in one sheet of two tables and rebuilds the model from them on
 * confirm. The node table holds coordinates and spring supports; the beam table holds end nodes,
 * eccentricities and elastic foundation. edit_system_table deselects everything and marks chain
 * starts, define_sheet fills and runs the sheet, and both tables are read before the sheet is
 * removed. apply_tables then sets the current nodes and beams aside and creates both lists from
 * the lines, passing each line id and the set-aside list to new_node_from_row or
 * new_beam_from_row. Beam ends are linked by node number, the set-aside records are freed, and
 * groups, chains, sections and the view are refreshed.
 */
#include "editor/sheets/system_table.h"
#include "editor/model/entry.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/entry.h"
#include "editor/files/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;
using common::cp850;

namespace {

// Help does not end the sheet; define_sheet shows the help and keeps editing.
constexpr int kCancelCode = 1, kConfirmCode = 2, kHelpCode = 3;
constexpr int kVisibleRows = 10;
// The margin is max(0.01, 0.1 × diagonal of the node extents). Nodes spanning 3 m by 4 m have a 5
// m diagonal and get 0.5 m on each side; a single node gets 0.01 m.
constexpr double kSmallestMargin = 0.01;  // [m] on every side of the extents
constexpr double kMarginPerDiagonal = 0.1;
// Once the listed numbers exceed this many characters, they are cut short in the warning.
constexpr std::size_t kMissingLineLength = 30;

struct Column {
    const char* title;
    const char* format;
    int width;
};

// Node table columns, in this order: number, x, z, the three supports.
enum NodeColumn { node_number_column, x_column, z_column, cfx_column, cfz_column, cmy_column };
// The order must match NodeColumn, whose values index both this array and the cells read back.
constexpr Column kNodeColumns[] = {{"[-]", "%4.0f", 4},        {"X [m]", "%6.3f", 6},      {"Z [m]", "%6.3f", 6},
                                   {"Cfx [kN/m]", "%8.1f", 8}, {"Cfz [kN/m]", "%8.1f", 8}, {"Cmy [kN/-]", "%8.1f", 8}};

// Beam table columns: number, end nodes, eccentricities, foundation.
enum BeamColumn { beam_number_column, start_column, end_column, xa_column, xe_column, cb_column, bu_column };
// The order must match BeamColumn; cb_column and bu_column also address table columns directly.
constexpr Column kBeamColumns[] = {{"[-]", "%4.0f", 4},    {"Anf.", "%4.0f", 4},   {"Ende", "%4.0f", 4},
                                   {"xa [m]", "%6.3f", 6}, {"xe [m]", "%6.3f", 6}, {"Cb [kN/m3]", "%9.1f", 9},
                                   {"bu [m]", "%4.2f", 4}};

struct Tables {
    int nodes = 0, beams = 0;
};

template <std::size_t N>
int add_table(vw::Rect r, const char* name, const Column (&columns)[N]) {
    // Every column starts active; the widths are in characters.
    const int table = vw::Add_Tabel_to_PS_(r, kVisibleRows, 0, 1);
    vw::Name_PS_Item_(table, name);
    for (const Column& c : columns) vw::Add_Column_to_Tabel_(table, cp850(c.title).c_str(), c.width);
    return table;
}

// Every value is formatted as a double, so integer fields such as numbers convert implicitly.
std::string cell(const Column& c, double value) { return format_text(c.format, value); }

void fill_node_table(Editor& editor, int table) {
    const auto& c = kNodeColumns;
    for (const Node& n : editor.model.nodes)
        vw::Add_Row_to_Tabel_(table, {cell(c[0], n.number), cell(c[1], n.x), cell(c[2], n.z), cell(c[3], n.support_x),
                                      cell(c[4], n.support_z), cell(c[5], n.support_rot)});
}

void fill_beam_table(Editor& editor, int table) {
    const auto& c = kBeamColumns;
    for (const Beam& b : editor.model.beams)
        vw::Add_Row_to_Tabel_(table, {cell(c[0], b.number), cell(c[1], b.start_node_number),
                                      cell(c[2], b.end_node_number), cell(c[3], b.ecc_start), cell(c[4], b.ecc_end),
                                      cell(c[5], b.bedding_modulus), cell(c[6], b.bedding_width)});
    // The foundation is calculated in the first-order modes only; its columns stay readable.
    const int mode = editor.settings.mode_index;
    // Only modes 0 and 2 keep the foundation columns active (1); other modes set them to -1.
    const int foundation = mode == 0 || mode == 2 ? 1 : -1;
    vw::Change_Column_Activity_Tabel_(table, cb_column, foundation);
    vw::Change_Column_Activity_Tabel_(table, bu_column, foundation);
    // New beam lines start with a foundation width of 1.0, shown as "1.00".
    vw::Set_Column_Default_Tabel_(table, bu_column, cell(c[bu_column], 1.0).c_str());
}

int define_sheet(Editor& editor, Tables* t) {
    const int cx = vw::_NPIXEL_X / 2, cy = vw::_NPIXEL_Y / 2;
    // A fixed 520 by 460 rectangle around the screen centre; unlike the SheetCentre sheets, it
    // does not remember a drag.
    const int x1 = cx - 300, y1 = cy - 230, x2 = cx + 219, y2 = cy + 229;
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, cp850("KNOTEN, KOORDINATEN, LAGER, STÄBE").c_str());
    vw::Add_Help_to_PS_("EDIT_SYSTEM_SHEET");
    vw::Draw_Funny_Text_to_PS_(x1 + 40, y1 + 36, "Knoten");
    vw::Draw_Funny_Text_to_PS_(x1 + 100, y1 + 36, "Koordinaten");
    vw::Draw_Funny_Text_to_PS_(x1 + 250, y1 + 36, "Lager / Federsteifigkeiten");
    t->nodes = add_table({x1 + 10, y1 + 44, x2 - 10, y1 + 220}, "node_table", kNodeColumns);
    fill_node_table(editor, t->nodes);
    vw::Draw_Funny_Text_to_PS_(x1 + 40, y1 + 240, "Stab");
    vw::Draw_Funny_Text_to_PS_(x1 + 100, y1 + 240, "Knoten");
    vw::Draw_Funny_Text_to_PS_(x1 + 200, y1 + 240, "Ausmitten");
    vw::Draw_Funny_Text_to_PS_(x1 + 330, y1 + 240, "elast. Bettung");
    t->beams = add_table({x1 + 10, y1 + 248, x2 - 10, y2 - 44}, "beam_table", kBeamColumns);
    fill_beam_table(editor, t->beams);
    vw::Add_Single_Button_to_PS_({x1 + 10, y2 - 34, x1 + 110, y2 - 10}, {"abbrechen", "", -1, ""}, kCancelCode, 1);
    vw::Add_Single_Button_to_PS_({x1 + 210, y2 - 34, x1 + 310, y2 - 10}, {"Hilfe", "", -1, ""}, kHelpCode, 1);
    vw::Add_Single_Button_to_PS_({x2 - 110, y2 - 34, x2 - 10, y2 - 10}, {cp850("bestätigen"), "", -1, ""}, kConfirmCode,
                                 1);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    while ((code = vw::Edit_Prop_Sheet_()) == kHelpCode) vw::Helpview_("EDIT_SYSTEM_SHEET");
    return code;
}

// A line of a table as the user left it: its line id and its cells as numbers.
struct TableLine {
    int id = 0;
    std::vector<double> values;
};

std::vector<TableLine> read_table(int table, std::size_t columns) {
    // One line per table row, each with its line id and the first `columns` cells as numbers.
    std::vector<TableLine> lines(static_cast<std::size_t>(vw::Tabel_Row_Count_(table)));
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const int row = static_cast<int>(r);
        lines[r].id = vw::Tabel_Line_Id_(table, row);
        for (std::size_t c = 0; c < columns; ++c)
            lines[r].values.push_back(table_cell_value(table, row, static_cast<int>(c)));
    }
    return lines;
}

// A last line that the user added and left at zero in its first three cells is dropped.
void drop_empty_last_line(std::vector<TableLine>& lines) {
    if (lines.empty()) return;
    const TableLine& last = lines.back();
    // Only the last line is checked. Its cells 0 to 2 are the number and coordinates of a node, or
    // the number and end nodes of a beam.
    if (last.id == 0 && last.values[0] == 0 && last.values[1] == 0 && last.values[2] == 0) lines.pop_back();
}

template <class T>
void move_aside(RecordList<T>& from, RecordList<T>& to) {
    // Unlinks the head again and again until `from` is empty, so every record moves.
    while (T* r = from.head()) {
        from.unlink(r);
        to.insert_before(nullptr, r);
    }
}

void widen(Extents& e, const Node& n, bool first) {
    // The first node sets all four bounds to its own point, discarding old extents.
    if (first) {
        e = {n.x, n.x, n.z, n.z};
        return;
    }
    e.x_min = std::min(e.x_min, n.x);
    e.x_max = std::max(e.x_max, n.x);
    e.z_min = std::min(e.z_min, n.z);
    e.z_max = std::max(e.z_max, n.z);
}

// The node and beam lists the table showed, set aside while its lines become the model.
struct ShownRecords {
    RecordList<Node> nodes;
    RecordList<Beam> beams;
};

// The node lines become the node list; the extents follow the kept nodes.
void nodes_from_table(Editor& editor, const ShownRecords& shown, const std::vector<TableLine>& lines) {
    Extents& e = editor.view.extents;
    for (const TableLine& line : lines) {
        const auto& v = line.values;
        Node* n = new_node_from_row(editor, shown.nodes, line.id);
        n->number = truncated_number(v[node_number_column]);
        n->x = v[x_column];
        n->z = v[z_column];
        n->support_x = v[cfx_column];
        n->support_z = v[cfz_column];
        n->support_rot = v[cmy_column];
        // The node that heads the model's node list resets the extents, and every later node
        // widens them.
        widen(e, *n, n == editor.model.nodes.head());
    }
    // With no node lines, the extents come from compute_model_extents instead of the margin rule.
    if (editor.model.nodes.empty()) {
        compute_model_extents(editor);
        return;
    }
    const double d = std::max(kSmallestMargin, kMarginPerDiagonal * std::hypot(e.x_max - e.x_min, e.z_max - e.z_min));
    e = {e.x_min - d, e.x_max + d, e.z_min - d, e.z_max + d};
}

// A number with no node gives a null end pointer and is recorded once in `missing`.
Node* end_node(Editor& editor, int number, std::vector<int>& missing) {
    Node* n = find_node_by_number(editor, number);
    if (!n) add_number_once(missing, number);
    return n;
}

// The beam lines become the beam list; the numbers of end nodes no node has are collected.
std::vector<int> beams_from_table(Editor& editor, const ShownRecords& shown, const std::vector<TableLine>& lines) {
    std::vector<int> missing;
    for (const TableLine& line : lines) {
        const auto& v = line.values;
        Beam* b = new_beam_from_row(editor, shown.beams, line.id);
        b->number = truncated_number(v[beam_number_column]);
        b->start_node_number = truncated_number(v[start_column]);
        b->end_node_number = truncated_number(v[end_column]);
        b->ecc_start = v[xa_column];
        b->ecc_end = v[xe_column];
        b->bedding_modulus = v[cb_column];
        b->bedding_width = v[bu_column];
        // End nodes are looked up after the whole node list is rebuilt, so any number in the node
        // table resolves.
        b->start_node = end_node(editor, b->start_node_number, missing);
        b->end_node = end_node(editor, b->end_node_number, missing);
    }
    return missing;
}

void free_shown_records(ShownRecords& shown) {
    shown.nodes.clear();
    // Each beam still set aside gives back one use of its imported section before it is removed.
    while (Beam* b = shown.beams.head()) {
        add_section_use(b->imported_section, -1);
        shown.beams.remove(b);
    }
}

void warn_missing_nodes(const std::vector<int>& missing) {
    std::string last;
    for (int number : missing) {
        // Numbers are added as "3, 7, "; once the text is longer than 30 characters, it becomes "
        // ..." and the loop stops.
        if (last.size() > kMissingLineLength) {
            last = " ...";
            break;
        }
        last += format_text("%d, ", number);
    }
    vw::Init_Message_();
    vw::Fill_Message_("Warnung:");
    vw::Fill_Message_("In der Knotentabelle existieren");
    // The singular or plural wording follows the count of missing numbers.
    vw::Fill_Message_(missing.size() == 1 ? "keine Angaben zum Knoten" : "keine Angaben zu den Knoten");
    vw::Fill_Message_(last.c_str());
    vw::Draw_Message_();
}

void apply_tables(Editor& editor, const std::vector<TableLine>& node_lines, const std::vector<TableLine>& beam_lines) {
    ShownRecords shown;
    // Both lists are emptied before rebuilding, so the new lists hold only table lines.
    move_aside(editor.model.nodes, shown.nodes);
    move_aside(editor.model.beams, shown.beams);
    // Nodes come first so the beams can find their end nodes by number.
    nodes_from_table(editor, shown, node_lines);
    const std::vector<int> missing = beams_from_table(editor, shown, beam_lines);
    // Freed only after both lists are built, since the builders draw on the set-aside records.
    free_shown_records(shown);
    if (!missing.empty()) warn_missing_nodes(missing);
    // The refreshes run after the new lists are complete: group counts, chains, unused sections,
    // view fit, scroll area, redraw.
    recount_group_members(editor);
    rebuild_chains(editor);
    drop_unused_sections(editor);
    fit_view_to_model(editor);
    update_scroll_area(editor);
    redraw_view(editor);
}

}  // namespace

void edit_system_table(Editor& editor) {
    // Deselects first, because the node and beam records are about to be replaced.
    deselect_all(editor);
    mark_chain_starts(editor);
    Tables t;
    const bool confirmed = define_sheet(editor, &t) == kConfirmCode;
    std::vector<TableLine> node_lines, beam_lines;
    if (confirmed) {
        // Read while the sheet exists, since the tables belong to it.
        node_lines = read_table(t.nodes, std::size(kNodeColumns));
        beam_lines = read_table(t.beams, std::size(kBeamColumns));
    }
    vw::Undefine_Prop_Sheet_();
    // Cancel leaves the model untouched.
    if (!confirmed) return;
    // An empty trailing line in each table is dropped before it could become a record.
    drop_empty_last_line(node_lines);
    drop_empty_last_line(beam_lines);
    apply_tables(editor, node_lines, beam_lines);
}

}  // namespace editor::sheets
