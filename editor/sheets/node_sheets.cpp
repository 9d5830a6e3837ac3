/*
 * Provides the node sheets: a double-click sheet for one node (number, coordinates and buttons for
 * supports, loads, settlement and deletion), a coordinate sheet for a single selected node, and a
 * supports sheet for the sheet's node or the selection. editor.sheet_node is set while the
 * double-click sheet runs, so the supports sheet and load creation act on that node. Deleting a
 * node that joins two beams merges them into one beam. Each support direction is one double on the
 * node: negative means fixed, positive is a spring constant, zero means free.
 */
#include "editor/sheets/node_sheets.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "editor/model/entry.h"
#include "editor/sheets/creation.h"
#include "editor/sheets/sheet_helpers.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;

namespace {

// Codes of the node sheet.
enum NodeSheetCode {
    // Codes 2, 3, 4 and 5 close the node sheet and are handed back to the caller. The others are
    // handled while the sheet stays open.
    supports_code = 1,
    node_load_code = 2,
    settlement_code = 3,
    node_end_code = 4,
    delete_node_code = 5,
    coordinates_code = 6,
    number_code = 7,
    node_help_code = 8,
};
constexpr int kNodeSheetWidth = 137, kNodeSheetHeight = 210;

// Codes of the property sheets.
constexpr int kCancelCode = 1, kConfirmCode = 2, kHelpCode = 9;

bool is_chain_member(const Beam& b) { return b.group && b.group->kind == beam_chain; }

// The pointer is cleared so the node keeps no stale selection entry.
void unselect(Editor& editor, Node& n) {
    remove_selection_entry(editor, n.selection);
    n.selection = nullptr;
}

// Moves B1's end at the node to B2's far end; B2 goes with its load pictures.
void merge_beams_at(Editor& editor, const Node& node, Beam& b1, Beam* b2) {
    // The load pictures are deleted while b2's number is still valid, before b2 is discarded.
    delete_beam_load_pictures(editor, b2->number);
    // Example: b1 runs A→N and b2 runs N→C. The far node is C, so b1 becomes A→C.
    Node* far = b2->start_node == &node ? b2->end_node : b2->start_node;
    const int far_number = b2->start_node == &node ? b2->end_node_number : b2->start_node_number;
    if (b1.start_node == &node) {
        b1.start_node = far;
        b1.start_node_number = far_number;
    } else {
        b1.end_node = far;
        b1.end_node_number = far_number;
    }
    discard_beam(editor, b2);
}

// number, x and z are copies bound to the float fields. The number is a double because the field
// edits floats.
struct NodeSheet {
    Node* node = nullptr;
    double number = 0, x = 0, z = 0;
    int number_field = 0;
};

void add_node_controls(Editor& editor, NodeSheet& s, const vw::Rect& r) {
    const int x1 = r.x1, y1 = r.y1;
    vw::Add_Picture_to_PS_({x1 + 4, y1 + 24, r.x2 - 4, r.y2 - 40}, "indvnode.bmp", vw::kGrey192Rgb);
    add_picture_button({x1 + 8, y1 + 26, x1 + 40, y1 + 54}, "nodebuts.bmp", 0, "Lagereigenschaften", supports_code);
    add_picture_button({x1 + 48, y1 + 26, x1 + 80, y1 + 54}, "nodebuts.bmp", 1, "erzeuge Knotenlast", node_load_code);
    add_picture_button({x1 + 88, y1 + 26, x1 + 120, y1 + 54}, "nodebuts.bmp", 2, "erzeuge Stützensenkung",
                       settlement_code);
    sheet_text(x1 + 10, y1 + 78, "Nr");
    s.number_field = vw::Add_Float_to_PS_({x1 + 34, y1 + 66, x1 + 100, y1 + 82}, &s.number, "%5.0f", number_code, 1);
    vw::Name_PS_Item_(s.number_field, "node_number");
    sheet_text(x1 + 106, y1 + 78, "-");
    sheet_text(x1 + 10, y1 + 102, "X");
    vw::Name_PS_Item_(vw::Add_Float_to_PS_({x1 + 34, y1 + 90, x1 + 100, y1 + 106}, &s.x, "%6.3f", coordinates_code, 1),
                      "x");
    sheet_text(x1 + 106, y1 + 102, "m");
    sheet_text(x1 + 10, y1 + 126, "Z");
    vw::Name_PS_Item_(vw::Add_Float_to_PS_({x1 + 34, y1 + 114, x1 + 100, y1 + 130}, &s.z, "%6.3f", coordinates_code, 1),
                      "z");
    sheet_text(x1 + 106, y1 + 126, "m");
    // Whether deletion is allowed is decided once, when the sheet opens.
    add_picture_button({x1 + 8, y1 + 138, x1 + 40, y1 + 164}, "nodebuts.bmp", 3, "Knoten löschen", delete_node_code,
                       activity(node_deletable(editor, *s.node)));
    add_text_button({x1 + 48, r.y2 - 32, x1 + 90, r.y2 - 8}, "Hilfe", node_help_code);
    add_text_button({x1 + 94, r.y2 - 32, r.x2 - 6, r.y2 - 8}, "Ende", node_end_code);
}

// A number typed into "Nr": taken at once unless another node has it.
void take_node_number(Editor& editor, NodeSheet& s) {
    // On a collision the field is set back to the node's current number.
    const int wanted = truncated_number(s.number);
    if (node_number_taken(editor, s.node, wanted)) {
        show_message({"Die eingegebene", "Knotennummer wurde", "bereits an einen", "anderen Knoten vergeben."});
        s.number = s.node->number;
        return;
    }
    s.node->number = wanted;
    s.number = wanted;
}

int run_node_sheet(Editor& editor, NodeSheet& s) {
    SheetCentre& centre = editor.centres.get().node;
    const vw::Rect r = centre.rect(kNodeSheetWidth, kNodeSheetHeight);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, "Knoten");
    vw::Add_Help_to_PS_("DOUBCLCK_NODE");
    // Number and coordinate changes are applied to the node inside the loop as their codes arrive,
    // so this sheet has no cancel for them.
    vw::Set_Prop_Sheet_Edit_Float_Auto_Mode_(true);
    add_node_controls(editor, s, r);
    vw::Activate_Prop_Sheet_();
    for (;;) {
        const int code = vw::Edit_Prop_Sheet_();
        switch (code) {
            // This opens on top of the node sheet. Because sheet_node is set, it edits this node
            // only.
            case supports_code: edit_node_supports(editor); break;
            case number_code: take_node_number(editor, s); break;
            case coordinates_code:
                s.node->x = s.x;
                s.node->z = s.z;
                break;
            case node_help_code: vw::Helpview_("DOUBCLCK_NODE"); break;
            case node_load_code:
            case settlement_code:
            case node_end_code:
            case delete_node_code:
                // Closing here lets the caller carry out the action after this sheet is gone.
                centre.keep_displacement();
                vw::Undefine_Prop_Sheet_();
                return code;
            default: break;
        }
    }
}

// The beams keep the numbers of their nodes beside the references.
void renumber_beam_ends(Editor& editor, const Node& node) {
    for (Beam& b : editor.model.beams) {
        if (b.start_node == &node) b.start_node_number = node.number;
        if (b.end_node == &node) b.end_node_number = node.number;
    }
}

// Code 5; true when the node went.
bool delete_from_sheet(Editor& editor, Node* node) {
    // The question appears only when two beams would be merged. A node without beams is deleted
    // without asking.
    if (beams_at(editor, *node).size() == 2 &&
        !ask_question({"Der Zwischenknoten", "zwischen zwei Stäben", "soll gelöscht werden?"}))
        return false;
    delete_node_merging_beams(editor, node);
    return true;
}

void create_node_load(Editor& editor, int kind) {
    run_upper_sheet(editor, editor.sheets_above.upper.create_load_pictures, kind);
}

// The fields of one support row: fixed, spring or free, and the spring constant.
enum SupportState { fixed_support = 1, spring_support = 2, free_support = 3 };
// field is a pointer to member that selects the Node value this row edits. code is the row's
// alternative-button code, so the loop can tell which row changed.
struct SupportRow {
    const char* label;
    const char* spring_label;
    const char* unit;
    const char* name;  // of the state and the field in scripts
    int code;
    double Node::*field;
    int state = free_support;
    double spring = 0;
    int spring_item = 0;
};

void preset(SupportRow& row, const Node& node) {
    const double v = node.*row.field;
    // Example: -1 gives fixed, 250.0 gives spring with constant 250, and 0 gives free.
    row.state = v < 0 ? fixed_support : v > 0 ? spring_support : free_support;
    row.spring = v > 0 ? v : 0;
}

double stored_value(const SupportRow& row) {
    if (row.state == fixed_support) return -1.0;
    if (row.state == free_support) return 0;
    // A negative spring constant is stored as fixed. A constant of 0 is stored as 0, which reads
    // back as free.
    return row.spring < 0 ? -1.0 : row.spring;
}

void add_support_row(SupportRow& row, int x1, int y) {
    sheet_text(x1 + 10, y + 12, row.label);
    const char* faces[] = {"fest", "Feder", "frei"};
    const std::string name = row.name;
    for (int state = fixed_support; state <= free_support; ++state) {
        // The three buttons sit at x1+130, +164 and +198. State 1 to 3 selects picture 0 to 2 of
        // the bitmap.
        const int x = x1 + 130 + (state - 1) * 34;
        const int item = vw::Add_Alternativ_Button_to_PS_(
            {x, y, x + 30, y + 16}, {"", "lagerbut.bmp", state - 1, faces[state - 1]}, &row.state, state, row.code, 1);
        vw::Name_PS_Item_(item, (name + "_" + faces[state - 1]).c_str());
    }
    sheet_text(x1 + 240, y + 12, row.spring_label);
    row.spring_item = vw::Add_Float_to_PS_({x1 + 266, y, x1 + 340, y + 16}, &row.spring, "%8.1f", 0,
                                           activity(row.state == spring_support));
    vw::Name_PS_Item_(row.spring_item, (name + "_spring").c_str());
    sheet_text(x1 + 346, y + 12, row.unit);
}

std::string supports_heading(const Node* sheet_node, const std::vector<Node*>& edited) {
    char text[64];
    // snprintf truncates the text to the 64-byte buffer.
    if (sheet_node)
        std::snprintf(text, sizeof text, "individuelle Bearbeitung Knoten %d", sheet_node->number);
    else if (edited.size() == 1)
        std::snprintf(text, sizeof text, "Es ist 1 Knoten ausgewählt.");
    else
        std::snprintf(text, sizeof text, "Es sind %d Knoten ausgewählt.", static_cast<int>(edited.size()));
    return text;
}

// Runs the sheet on the rows; true on "bestätigen".
bool run_supports_sheet(std::array<SupportRow, 3>& rows, const std::string& heading) {
    constexpr int kWidth = 403, kHeight = 199;
    const vw::Rect r = centred_rect(kWidth, kHeight);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, "LAGERANGABEN");
    vw::Add_Help_to_PS_("_NODE_LAGER_PROPS");
    // The heading is centred assuming about 6 pixels per character.
    sheet_text(r.x1 + kWidth / 2 - 6 * static_cast<int>(heading.size()) / 2, r.y1 + 36, heading);
    for (std::size_t i = 0; i < rows.size(); ++i) add_support_row(rows[i], r.x1, r.y1 + 50 + static_cast<int>(i) * 30);
    add_text_button({r.x1 + 10, r.y2 - 32, r.x1 + 100, r.y2 - 8}, "abbrechen", kCancelCode);
    add_text_button({r.x1 + 160, r.y2 - 32, r.x1 + 240, r.y2 - 8}, "Hilfe", kHelpCode);
    add_text_button({r.x2 - 100, r.y2 - 32, r.x2 - 10, r.y2 - 8}, "bestätigen", kConfirmCode);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    while ((code = vw::Edit_Prop_Sheet_()) != kCancelCode && code != kConfirmCode) {
        if (code == kHelpCode) vw::Helpview_("_NODE_LAGER_PROPS");
        // A state click only switches the activity of that row's spring field.
        for (SupportRow& row : rows)
            if (code == row.code) vw::Change_Activity_PS_(row.spring_item, activity(row.state == spring_support));
    }
    vw::Undefine_Prop_Sheet_();
    return code == kConfirmCode;
}

}  // namespace

// Every beam with the node at either end. A beam with both ends at the node is listed once.
std::vector<Beam*> beams_at(Editor& editor, const Node& node) {
    std::vector<Beam*> out;
    for (Beam& b : editor.model.beams)
        if (b.start_node == &node || b.end_node == &node) out.push_back(&b);
    return out;
}

// A node without beams can always go. A node with exactly two beams can go unless one of them is
// in a chain or starts and ends at this node. Three or more beams block deletion.
bool node_deletable(Editor& editor, const Node& node) {
    const std::vector<Beam*> at = beams_at(editor, node);
    if (at.empty()) return true;
    if (at.size() != 2) return false;
    for (const Beam* b : at)
        if (is_chain_member(*b) || b->start_node == b->end_node) return false;
    return true;
}

void delete_node_merging_beams(Editor& editor, Node* node) {
    const std::vector<Beam*> at = beams_at(editor, *node);
    // at[0] survives and at[1] is discarded. After that, the selection, pick item and load
    // pictures are removed before the node is freed.
    if (at.size() == 2) merge_beams_at(editor, *node, *at[0], at[1]);
    unselect(editor, *node);
    remove_pick_item(node->pick_item);
    node->pick_item = nullptr;
    delete_node_load_pictures(editor, node->number);
    free_node(editor, node);
}

// Returns 0 when the node was deleted, so the caller must not use the pointer afterwards.
int edit_node_double_click(Editor& editor, Node* node) {
    NodeSheet s;
    s.node = node;
    s.number = node->number;
    s.x = node->x;
    s.z = node->z;
    const int opened_number = node->number;
    editor.sheet_node = node;
    const int code = run_node_sheet(editor, s);
    // Beam ends are renumbered before any follow-up action, while the node still exists.
    if (node->number != opened_number) renumber_beam_ends(editor, *node);
    bool exists = true;
    if (code == node_load_code) create_node_load(editor, node_load);
    if (code == settlement_code) create_node_load(editor, support_settlement);
    if (code == delete_node_code) exists = !delete_from_sheet(editor, node);
    // sheet_node stays set until the follow-up actions have run.
    editor.sheet_node = nullptr;
    draw_load_picture_count(editor);
    compute_model_extents(editor);
    redraw_view(editor);
    return exists ? 1 : 0;
}

void edit_node_coordinates(Editor& editor) {
    const std::vector<Node*> chosen = selected<Node>(editor, node_pick_kind(editor));
    // Works only when exactly one node is selected.
    if (chosen.size() != 1) return;
    Node& n = *chosen.front();
    constexpr int kWidth = 279, kHeight = 132;
    double x = n.x, z = n.z;
    const vw::Rect r = centred_rect(kWidth, kHeight);
    char title[32];
    std::snprintf(title, sizeof title, "KNOTEN %d", n.number);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, title);
    vw::Add_Help_to_PS_("_INDIV_NODE_PROPS");
    sheet_text(r.x1 + 10, r.y1 + 46, "X-Koordinate:");
    vw::Name_PS_Item_(vw::Add_Float_to_PS_({r.x1 + 130, r.y1 + 34, r.x1 + 210, r.y1 + 50}, &x, "%8.3f", 0, 1), "x");
    sheet_text(r.x1 + 216, r.y1 + 46, "m");
    sheet_text(r.x1 + 10, r.y1 + 70, "Z-Koordinate:");
    vw::Name_PS_Item_(vw::Add_Float_to_PS_({r.x1 + 130, r.y1 + 58, r.x1 + 210, r.y1 + 74}, &z, "%8.3f", 0, 1), "z");
    sheet_text(r.x1 + 216, r.y1 + 70, "m");
    add_text_button({r.x1 + 10, r.y2 - 32, r.x1 + 90, r.y2 - 8}, "abbrechen", kCancelCode);
    add_text_button({r.x1 + 100, r.y2 - 32, r.x1 + 170, r.y2 - 8}, "Hilfe", kHelpCode);
    add_text_button({r.x2 - 90, r.y2 - 32, r.x2 - 10, r.y2 - 8}, "bestätigen", kConfirmCode);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    while ((code = vw::Edit_Prop_Sheet_()) == kHelpCode) vw::Helpview_("_INDIV_NODE_PROPS");
    vw::Undefine_Prop_Sheet_();
    // The selection is cleared on both cancel and confirm.
    deselect_all(editor);
    if (code != kConfirmCode) return;
    n.x = x;
    n.z = z;
    compute_model_extents(editor);
    redraw_view(editor);
}

void edit_node_supports(Editor& editor) {
    Node* const sheet_node = editor.sheet_node;
    const std::vector<Node*> edited =
        sheet_node ? std::vector<Node*>{sheet_node} : selected<Node>(editor, node_pick_kind(editor));
    if (edited.empty()) return;
    // Row codes 3, 4 and 5 differ from cancel 1, confirm 2 and help 9.
    std::array<SupportRow, 3> rows = {{
        {"Z-Verschiebung:", "Cz:", "kN/m", "z", 3, &Node::support_z},
        {"X-Verschiebung:", "Cx:", "kN/m", "x", 4, &Node::support_x},
        {"Y-Verdrehung:", "Cy:", "kNm/-", "rot", 5, &Node::support_rot},
    }};
    // Presets come from the first node. On confirm, every edited node gets the same three values.
    for (SupportRow& row : rows) preset(row, *edited.front());
    if (!run_supports_sheet(rows, supports_heading(sheet_node, edited))) return;
    for (Node* n : edited)
        for (const SupportRow& row : rows) n->*row.field = stored_value(row);
    // From the node sheet, edit_node_double_click redraws once that sheet closes.
    if (!sheet_node) {
        clear_drawing_area(editor);
        redraw_view(editor);
    }
}

}  // namespace editor::sheets
