/*
 * Creates and edits model objects through popups and property sheets: nodes and beams placed by
 * mouse clicks, a node entered by number, load pictures via the upper sheets, and copying,
 * unifying and deleting the selected load pictures, beams and nodes. The two popups run a prop
 * sheet, read the code it returns and dispatch to the handlers below. Each click mode holds a
 * ClickMode for its loop, recomputes the model extents inside that scope, and only after the scope
 * ends clears its panel picture or status text. The editor's CreationParts keeps the centres of
 * the node-number and copy sheets between openings, so each opens where the user last dragged it.
 * Selected objects are walked with first_selected_object and next_selected_object for one pick
 * kind at a time.
 */
#include "editor/sheets/creation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/sheets/node_sheets.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;
using common::cp850;

namespace {

// A click reuses a node only when it is closer than this in both x and y; with a node at
// (100,200), a click at (105,195) reuses it, a click at (106,200) creates a new one.
constexpr int kNearNodePixels = 6;
// Returned by the creation popup both for its escape area and for a click outside it, so both
// close the popup without action.
constexpr int kPopupEscapeCode = 99;

// Each line is converted to cp850 before it is filled in; symbol 0 and a null help leave those
// parts unset, and the box is drawn only after all lines are in.
void message(std::initializer_list<const char*> lines, int symbol = 0, const char* help = nullptr) {
    vw::Init_Message_();
    if (symbol) vw::Set_Message_Symbol_(symbol);
    if (help) vw::Set_Message_Help_(help);
    for (const char* line : lines) vw::Fill_Message_(cp850(line).c_str());
    vw::Draw_Message_();
}

// The remembered centre of a sheet: the screen centre at first, then moved with the sheet.
struct Centre {
    // Empty until init; move_by_displacement dereferences both, so init must come first.
    std::optional<int> x, y;
    // Only the first call sets the screen centre, so later openings keep the position the sheet
    // was moved to.
    void init() {
        if (x) return;
        x = vw::_NPIXEL_X / 2;
        y = vw::_NPIXEL_Y / 2;
    }
    // Adds the drag of the sheet just edited; the callers run it after Edit_Prop_Sheet_ and before
    // Undefine_Prop_Sheet_.
    void move_by_displacement() {
        int dx = 0, dy = 0;
        vw::Prop_Sheet_Displacement_(&dx, &dy);
        *x += dx;
        *y += dy;
    }
};

}  // namespace

// Where the creation sheets of an editor stood the last time.
struct CreationParts {
    Centre node_number;
    Centre load_picture_copy;
};

namespace {

// Reads mouse events until either button is down and leaves that button state in _M_LEFT and
// _M_RIGHT for the caller to test.
void wait_for_press() {
    do vw::Get_Mouse_Event_();
    while (!vw::_M_LEFT && !vw::_M_RIGHT);
}

// Gives 0 for a model without nodes, so the first node made by clicking gets number 1; gaps are
// not filled, so with nodes 1, 2 and 7 the next is 8.
int largest_node_number(Editor& editor) {
    int n = 0;
    for (const Node& node : editor.model.nodes) n = std::max(n, node.number);
    return n;
}

// Stores both the node numbers and the node pointers, registers the beam for picking, and draws it
// with the cross cursor switched off, turning the cursor back on for the click loop.
Beam* add_beam(Editor& editor, int number, Node* start, Node* end) {
    Beam* b = new_beam(editor);
    b->number = number;
    b->start_node_number = start->number;
    b->end_node_number = end->number;
    b->start_node = start;
    b->end_node = end;
    enter_beam_pick(editor, b);
    vw::SetCrossCursorActivity_(0);
    draw_beam(editor, b, kDrawNormal);
    vw::SetCrossCursorActivity_(1);
    return b;
}

// The values a factor scales, by kind; positions and lengths are never scaled.
std::vector<int> scaled_values(int kind) {
    switch (kind) {
        case trapezoid_load: return {1, 3};
        case point_load:
        case point_moment: return {1};
        case temperature_load: return {0, 1};
        case node_load:
        case support_settlement: return {0, 1, 2};
        default: return {0};
    }
}

// Drops the selection entry and both pick items, nulling each pointer, before unlinking the
// picture from the editor.
void remove_load_picture(Editor& editor, LoadPicture* p) {
    remove_selection_entry(editor, p->selection);
    p->selection = nullptr;
    remove_pick_item(p->pick_item);
    remove_pick_item(p->second_pick_item);
    p->pick_item = p->second_pick_item = nullptr;
    unlink_load_picture(editor, p);
}

// Compares node pointers, not numbers; delete_selected_objects keeps every node for which this is
// true.
bool used_by_a_beam(Editor& editor, const Node* n) {
    for (const Beam& b : editor.model.beams)
        if (b.start_node == n || b.end_node == n) return true;
    return false;
}

// The edit sheet of a load picture's kind; 0 when it was cancelled.
int edit_load_picture_sheet(Editor& editor, LoadPicture& p) {
    return run_upper_sheet(editor, editor.sheets_above.upper.edit_load_picture, 1, p);
}

// The load-picture kind of a button of the creation popup, 0 for the others.
int load_kind_of_button(int code) {
    // Pairs of button code and load kind: codes 5 to 12 give kinds 1 to 8 and codes 14 to 17 give
    // kinds 9 to 12, so button 14 gives kind 9; code 13 is not in the creation popup.
    constexpr int kKinds[][2] = {{5, 1},  {6, 2},  {7, 3},  {8, 4},   {9, 5},   {10, 6},
                                 {11, 7}, {12, 8}, {14, 9}, {15, 10}, {16, 11}, {17, 12}};
    for (const auto& k : kKinds)
        if (k[0] == code) return k[1];
    return 0;
}

}  // namespace

// Confines the cross cursor and the mouse to the view rectangle and switches on a white cross
// cursor; the destructor undoes this.
ClickMode::ClickMode(const ViewState& v) {
    vw::SetCrossCursorRectangle_(v.left, v.top, v.right, v.bottom);
    vw::SetCrossCursorColor_(palette::white);
    vw::SetCrossCursorActivity_(1);
    vw::Pop_Mouse_Move_Restriction_(v.left, v.top, v.right, v.bottom);
}

// Reads events until both buttons are up, so the last click of the mode is finished before the
// caller goes on, then switches the cursor off and restores the mouse restriction.
ClickMode::~ClickMode() {
    while (vw::_M_LEFT || vw::_M_RIGHT) vw::Get_Mouse_Event_();
    vw::SetCrossCursorActivity_(0);
    vw::Push_Mouse_Move_Restriction_();
}

// The line from the start node follows the mouse in exclusive or until a button goes down.
void follow_with_line(const Node& start) {
    vw::pxFgc_(palette::grey);
    vw::pxSBop_(vw::kRasterXor);
    int x = vw::_M_XPOS, y = vw::_M_YPOS;
    vw::pxLine_(start.screen_x, start.screen_y, x, y);
    do {
        vw::Get_Mouse_Event_();
        vw::pxLine_(start.screen_x, start.screen_y, x, y);
        x = vw::_M_XPOS, y = vw::_M_YPOS;
        vw::pxLine_(start.screen_x, start.screen_y, x, y);
    } while (!vw::_M_LEFT && !vw::_M_RIGHT);
    vw::pxLine_(start.screen_x, start.screen_y, x, y);
    vw::pxSBop_(vw::kRasterCopy);
}

// Returns 0 when a beam already joins the two nodes in either direction; otherwise one above the
// largest beam number, so the first beam gets 1.
int beam_number_for_pair(Editor& editor, const Node* a, const Node* b) {
    int largest = 0;
    for (const Beam& r : editor.model.beams) {
        if ((r.start_node == a && r.end_node == b) || (r.start_node == b && r.end_node == a)) return 0;
        largest = std::max(largest, r.number);
    }
    return largest + 1;
}

// A new node gets one above the largest node number, keeps the clicked screen position and takes
// its world x and z from screen_to_world; extents are left to the caller.
Node* find_or_create_node_at(Editor& editor, int x, int y) {
    for (Node& n : editor.model.nodes)
        if (std::abs(n.screen_x - x) < kNearNodePixels && std::abs(n.screen_y - y) < kNearNodePixels) return &n;
    const int number = largest_node_number(editor) + 1;
    Node* n = new_node(editor);
    n->number = number;
    n->screen_x = x;
    n->screen_y = y;
    screen_to_world(editor, x, y, &n->x, &n->z);
    enter_node_pick(editor, n);
    draw_node(editor, n, kDrawNormal);
    return n;
}

// Each round: a right press ends; a left press picks or makes the start node, and the line follows
// the mouse until the end press. A right end press carries on with a new beam, a left one ends
// after this beam. The same node twice or an existing pair shows a message and ends the loop,
// keeping any node just made.
void create_beam_by_clicks(Editor& editor) {
    {
        // The inner block ends the ClickMode before the panel picture is cleared.
        ClickMode clicks(editor.view);
        for (;;) {
            draw_panel_picture(editor, "TIKOCLN1.RPC");
            wait_for_press();
            if (vw::_M_RIGHT) break;
            Node* start = find_or_create_node_at(editor, vw::_M_XPOS, vw::_M_YPOS);
            draw_panel_picture(editor, "TIKOCLN2.RPC");
            follow_with_line(*start);
            const bool go_on = vw::_M_RIGHT != 0;
            Node* end = find_or_create_node_at(editor, vw::_M_XPOS, vw::_M_YPOS);
            if (end == start) {
                message({"Der Endknoten des zu erzeugenden Stabes", "darf nicht der Anfangsknoten sein!"});
                break;
            }
            const int number = beam_number_for_pair(editor, start, end);
            if (number == 0) {
                message({"Zwischen den ausgewählten Knoten", "existiert bereits ein Stab!"});
                break;
            }
            add_beam(editor, number, start, end);
            if (!go_on) break;
        }
        // One recomputation covers every node and beam added in the loop.
        compute_model_extents(editor);
    }
    clear_picture_panel(editor);
}

// A right press places or reuses a node and asks for the next; a left press places the last one
// and ends the loop.
void create_nodes_by_clicks(Editor& editor) {
    {
        ClickMode clicks(editor.view);
        bool left = false;
        while (!left) {
            show_status_text(editor, cp850("Knotenposition per Mausklick bestätigen (rechts: weiter)").c_str());
            wait_for_press();
            left = vw::_M_LEFT != 0;
            vw::SetCrossCursorActivity_(0);
            find_or_create_node_at(editor, vw::_M_XPOS, vw::_M_YPOS);
            vw::SetCrossCursorActivity_(1);
        }
        compute_model_extents(editor);
    }
    clear_status_text(editor);
}

// The number starts at the lowest free node number; `accepted` holds the last number that passed
// the check, and only that number is used for the node.
void create_node_by_number(Editor& editor) {
    Centre& centre = editor.creation.get().node_number;
    centre.init();
    constexpr int kOkCode = 1, kCancelCode = 2, kNumberCode = 3;
    // A sheet 160 pixels square around the remembered centre.
    const int x1 = *centre.x - 80, y1 = *centre.y - 80, x2 = *centre.x + 80, y2 = *centre.y + 80;
    double number = lowest_free_node_number(editor), x = 0, z = 0;
    double accepted = number;
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, "NEUER KNOTEN");
    vw::Add_Help_to_PS_("&CREATE_NEW_NODE");
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 40, "Nr");
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 64, "X");
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 88, "Z");
    vw::Draw_Funny_Text_to_PS_(x1 + 120, y1 + 40, "-");
    vw::Draw_Funny_Text_to_PS_(x1 + 120, y1 + 64, "m");
    vw::Draw_Funny_Text_to_PS_(x1 + 120, y1 + 88, "m");
    // Giving the number field kNumberCode makes Edit_Prop_Sheet_ return after it is changed, so
    // the loop below can check it.
    const int field = vw::Add_Float_to_PS_({x1 + 40, y1 + 28, x1 + 110, y1 + 44}, &number, "%5.0f", kNumberCode, 1);
    vw::Name_PS_Item_(field, "node_number");
    vw::Name_PS_Item_(vw::Add_Float_to_PS_({x1 + 40, y1 + 52, x1 + 110, y1 + 68}, &x, "%6.3f", 0, 1), "x");
    vw::Name_PS_Item_(vw::Add_Float_to_PS_({x1 + 40, y1 + 76, x1 + 110, y1 + 92}, &z, "%6.3f", 0, 1), "z");
    // Wide enough for its word in the window's font.
    vw::Add_Single_Button_to_PS_({x1 + 10, y2 - 30, x1 + 82, y2 - 10}, {"abbrechen", "", -1, ""}, kCancelCode, 1);
    vw::Add_Single_Button_to_PS_({x2 - 70, y2 - 30, x2 - 10, y2 - 10}, {"OK", "", -1, ""}, kOkCode, 1);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    for (;;) {
        code = vw::Edit_Prop_Sheet_();
        // Any code other than the number field ends editing; the number check runs only for that
        // field.
        if (code != kNumberCode) break;
        // A typed 4.7 becomes 4 before the check. A taken number brings back the last accepted one
        // and reactivates the field.
        number = std::trunc(number);
        if (node_number_taken(editor, static_cast<int>(number))) {
            message({"Die eingegebene", "Knotennummer wurde", "bereits an einen", "anderen Knoten vergeben."});
            number = accepted;
            vw::Change_Activity_PS_(field, 1);
        } else {
            accepted = number;
        }
    }
    // The centre is moved on every exit, cancelled or not.
    centre.move_by_displacement();
    vw::Undefine_Prop_Sheet_();
    // Unlike a clicked node, the world position is typed in and the screen position is computed
    // from it.
    if (code != kOkCode) return;
    Node* n = new_node(editor);
    n->number = static_cast<int>(accepted);
    n->x = x;
    n->z = z;
    world_to_screen(editor, x, z, &n->screen_x, &n->screen_y);
    enter_node_pick(editor, n);
    draw_node(editor, n, kDrawNormal);
    compute_model_extents(editor);
}

// Fifteen buttons in three rows of five, 37 pixels apart across and 35 down, with icons from
// creabuts.bmp in array order. Inactive buttons are passed -1.
void create_objects_popup(Editor& editor) {
    struct Button {
        int code;
        const char* tooltip;
        int row, column;
    };
    constexpr Button kButtons[] = {
        {1, "Knoten manuell", 0, 0},     {5, "Dreieckslast rechts", 0, 1}, {6, "Dreieckslast links", 0, 2},
        {7, "Gleichstreckenlast", 0, 3}, {8, "Trapezlast", 0, 4},          {2, "Knoten numerisch", 1, 0},
        {9, "Stabeinzellast", 1, 1},     {10, "Stabeinzelmoment", 1, 2},   {11, "Stabschiefstellung", 1, 3},
        {12, "Vorverkrümmung", 1, 4},    {3, "Stab manuell", 2, 0},        {14, "Eigengewichtslast", 2, 1},
        {15, "Temperaturlast", 2, 2},    {16, "Knotenlasten", 2, 3},       {17, "Auflagerzwangsverformungen", 2, 4},
    };
    const SelectionCounts& s = editor.selection_counts;
    // Imperfection mode 0 is the load-case mode, matching the "nach Lastfall" label of the copy
    // sheet.
    const bool cases = editor.frame.imperfection_mode == 0;
    // Codes 1 to 3 are always active; 11 and 12 need selected beams in imperfection mode, 16 and
    // 17 need selected nodes in load-case mode, and every other load button needs selected beams
    // in load-case mode.
    auto active = [&](int code) {
        if (code <= 3) return true;
        if (code == 11 || code == 12) return s.beams > 0 && !cases;
        if (code == 16 || code == 17) return s.nodes > 0 && cases;
        return s.beams > 0 && cases;
    };
    vw::Define_Prop_Sheet_(50, 50, 249, 182, "");
    vw::Draw_Funny_Text_to_PS_(60, 66, "ERZEUGEN");
    vw::Draw_Funny_Text_to_PS_(61, 66, "ERZEUGEN");
    vw::Add_Escape_Area_to_PS_({50, 50, 249, 182}, kPopupEscapeCode);
    int index = 0;
    for (const Button& b : kButtons) {
        // Trapezlast in row 0, column 4 lands at x 208, y 76, and its right edge at 243 stays
        // inside the sheet's 249.
        const int x = 60 + b.column * 37, y = 76 + b.row * 35;
        vw::Add_Single_Button_to_PS_({x, y, x + 35, y + 33}, {"", "creabuts.bmp", index++, cp850(b.tooltip)}, b.code,
                                     active(b.code) ? 1 : -1);
    }
    vw::Set_Prop_Sheet_Outside_Code_(kPopupEscapeCode);
    vw::Activate_Prop_Sheet_();
    const int code = vw::Edit_Prop_Sheet_();
    vw::Undefine_Prop_Sheet_();
    switch (code) {
        case 1: create_nodes_by_clicks(editor); return;
        case 2: create_node_by_number(editor); return;
        case 3: create_beam_by_clicks(editor); return;
        case kPopupEscapeCode: return;
        default:
            // Every remaining code is a load button, turned into a kind for the creation sheet.
            run_upper_sheet(editor, editor.sheets_above.upper.create_load_pictures, load_kind_of_button(code));
            return;
    }
}

// A unify button is active only when at least one selected load picture has its kind; copying
// needs any selected load picture, unifying supports needs selected nodes, and delete is always
// active.
void edit_objects_popup(Editor& editor) {
    static const char* const kKinds[] = {"Dreieckslast rechts", "Dreieckslast links", "Gleichstreckenlast",
                                         "Trapezlast",          "Stabeinzellast",     "Stabeinzelmoment",
                                         "Stabschiefstellung",  "Vorverkrümmung",     "Eigengewichtslast",
                                         "Temperaturlast",      "Knotenlasten",       "Auflagerzwangsverformungen"};
    constexpr int kSupportsCode = 98, kDeleteCode = 99, kCopyCode = 13, kNothingCode = 88;
    // One slot more than the kinds, so a kind indexes its count directly; slot 0 stays unused and
    // kinds out of range are not counted.
    int selected_of_kind[kLoadKindCount + 1] = {};
    for (void* o = first_selected_object(editor, load_picture_pick_kind(editor)); o; o = next_selected_object(editor)) {
        const int kind = static_cast<LoadPicture*>(o)->kind;
        if (kind >= 1 && kind <= kLoadKindCount) ++selected_of_kind[kind];
    }
    const SelectionCounts& s = editor.selection_counts;
    vw::Define_Prop_Sheet_(50, 50, 326, 167, "");
    vw::Add_Escape_Area_to_PS_({50, 50, 326, 167}, kNothingCode);
    vw::Draw_Funny_Text_to_PS_(58, 64, "AUSGEW. LASTBILDER KOPIEREN");
    vw::Draw_Funny_Text_to_PS_(58, 104, "AUSGEW. LASTBILDER VEREINHEITLICHEN");
    vw::Draw_Funny_Text_to_PS_(250, 64, "LAGER");
    vw::Draw_Funny_Text_to_PS_(250, 104, cp850("LÖSCHEN").c_str());
    vw::Add_Single_Button_to_PS_({60, 70, 86, 96}, {"", "workbuts.bmp", 0, ""}, kCopyCode,
                                 s.load_pictures > 0 ? 1 : -1);
    for (int kind = 1; kind <= kLoadKindCount; ++kind) {
        // Six kind buttons a row, 28 pixels apart; kind 7 starts the second row at x 60, y 138.
        const int x = 60 + ((kind - 1) % 6) * 28, y = 110 + ((kind - 1) / 6) * 28;
        vw::Add_Single_Button_to_PS_({x, y, x + 26, y + 26}, {"", "workbuts.bmp", kind, cp850(kKinds[kind - 1])}, kind,
                                     selected_of_kind[kind] > 0 ? 1 : -1);
    }
    vw::Add_Single_Button_to_PS_(
        {260, 70, 286, 96}, {"", "workbuts.bmp", 13, cp850("Lagerangaben der\nausgewählten Knoten\nvereinheitlichen")},
        kSupportsCode, s.nodes > 0 ? 1 : -1);
    vw::Add_Single_Button_to_PS_({260, 110, 286, 136},
                                 {"", "workbuts.bmp", 14, cp850("alle ausgewählten\nObjekte löschen")}, kDeleteCode, 1);
    vw::Set_Prop_Sheet_Outside_Code_(kNothingCode);
    vw::Activate_Prop_Sheet_();
    const int code = vw::Edit_Prop_Sheet_();
    vw::Undefine_Prop_Sheet_();
    while (vw::_M_LEFT) vw::Get_Mouse_Event_();
    if (code >= 1 && code <= kLoadKindCount) unify_load_pictures(editor, code);
    if (code == kCopyCode) copy_selected_load_pictures(editor);
    if (code == kDeleteCode) delete_selected_objects(editor);
    if (code == kSupportsCode) edit_node_supports(editor);
}

// Only the first selected picture of the kind goes through the sheet; on OK its effect and values
// are copied to every other selected picture of that kind.
void unify_load_pictures(Editor& editor, int kind) {
    LoadPicture* first = nullptr;
    for (void* o = first_selected_object(editor, load_picture_pick_kind(editor)); o && !first;
         o = next_selected_object(editor))
        if (static_cast<LoadPicture*>(o)->kind == kind) first = static_cast<LoadPicture*>(o);
    if (!first) return;
    // The sheet shows the values as the user sees them; stored and shown differ by the sign
    // rule of snow loads on beams drawn from right to left.
    flip_snow_load_direction(editor, *first);
    // On cancel the first picture gets the second flip at once and nothing else changes.
    if (!edit_load_picture_sheet(editor, *first)) {
        flip_snow_load_direction(editor, *first);
        return;
    }
    for (void* o = first_selected_object(editor, load_picture_pick_kind(editor)); o; o = next_selected_object(editor)) {
        LoadPicture* p = static_cast<LoadPicture*>(o);
        if (p == first || p->kind != kind) continue;
        // The copied values are in shown form, so each target is flipped to its own stored form;
        // the first is flipped back last, after it was read for every copy.
        p->effect = first->effect;
        p->values = first->values;
        flip_snow_load_direction(editor, *p);
    }
    flip_snow_load_direction(editor, *first);
    redraw_view(editor);
}

// The target list holds entries 1 to 98 with a 0-based index; starting the index at the current
// load case number preselects the next case, so with case 3 current the list shows 4.
void copy_selected_load_pictures(Editor& editor) {
    Centre& centre = editor.creation.get().load_picture_copy;
    centre.init();
    constexpr int kOkCode = 1, kCancelCode = 2, kCopy = 1, kMove = 2;
    Frame& f = editor.frame;
    const int x1 = *centre.x - 100, y1 = *centre.y - 94, x2 = *centre.x + 99, y2 = *centre.y + 93;
    int how = kCopy, index = f.current_load_case_number;
    double factor = 1.0;
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, "kopieren");
    vw::Add_Help_to_PS_("COPY_LOADPICS");
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 36, "ausgewählte Lastbilder");
    vw::Add_Alternativ_Button_to_PS_({x1 + 10, y1 + 44, x1 + 90, y1 + 60}, {"kopieren", "", -1, ""}, &how, kCopy, 0, 1);
    vw::Add_Alternativ_Button_to_PS_({x1 + 100, y1 + 44, x1 + 190, y1 + 60}, {"verschieben", "", -1, ""}, &how, kMove,
                                     0, 1);
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 84, f.imperfection_mode ? "nach Imperf." : "nach Lastfall");
    const int list = vw::Add_Stringlist_to_PS_({x1 + 110, y1 + 70, x1 + 150, y1 + 90}, 4, 20, 98, &index, 0, 1);
    vw::Name_PS_Item_(list, "target");
    for (int n = 1; n <= 98; ++n) {
        char entry[12];
        std::snprintf(entry, sizeof entry, "%2d", n);
        vw::Add_String_to_Stringlist_(list, entry);
    }
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 118, "mit Faktor");
    vw::Name_PS_Item_(vw::Add_Float_to_PS_({x1 + 110, y1 + 104, x1 + 170, y1 + 120}, &factor, "%6.3f", 0, 1), "factor");
    vw::Add_Single_Button_to_PS_({x1 + 10, y2 - 30, x1 + 80, y2 - 10}, {"abbrechen", "", -1, ""}, kCancelCode, 1);
    vw::Add_Single_Button_to_PS_({x2 - 80, y2 - 30, x2 - 10, y2 - 10}, {"OK", "", -1, ""}, kOkCode, 1);
    vw::Activate_Prop_Sheet_();
    const int code = vw::Edit_Prop_Sheet_();
    centre.move_by_displacement();
    vw::Undefine_Prop_Sheet_();
    // Cancelling, or a factor of 0, leaves all pictures unchanged.
    if (code != kOkCode || factor == 0) return;
    const int target = index + 1;
    if (target == f.current_load_case_number) {
        message({"Die ausgewählten Lastbilder können", "nicht in den Lastfall kopiert oder",
                 "verschoben werden, in dem sie sich", "bereits befinden!"});
        return;
    }
    // In load-case mode the target number is the load case itself; in imperfection mode
    // kImperfectionBase is added.
    const int load_case = target + kImperfectionBase * f.imperfection_mode;
    for (void* o = first_selected_object(editor, load_picture_pick_kind(editor)); o; o = next_selected_object(editor)) {
        LoadPicture* p = static_cast<LoadPicture*>(o);
        LoadPicture* changed = p;
        // A copy is a new picture with the same effect, kind, object, hit count and values; a move
        // changes the picture itself and drops it from the selection. Both get the new load case
        // and the factor.
        if (how == kCopy) {
            changed = new_load_picture(editor);
            changed->effect = p->effect;
            changed->kind = p->kind;
            changed->object = p->object;
            changed->hit_count = p->hit_count;
            changed->values = p->values;
        } else {
            remove_selection_entry(editor, p->selection);
            p->selection = nullptr;
        }
        changed->load_case = load_case;
        for (int v : scaled_values(changed->kind)) changed->values[static_cast<std::size_t>(v)] *= factor;
    }
    // Only a move redraws the view and the load picture count.
    if (how != kMove) return;
    redraw_view(editor);
    draw_load_picture_count(editor);
}

// On OK the selected load pictures go first, then the selected beams, then the selected nodes;
// beams come before nodes so a node whose only beams were just deleted is no longer used and can
// be freed.
void delete_selected_objects(Editor& editor) {
    const SelectionCounts& s = editor.selection_counts;
    // Each option starts checked when something of its kind is selected and is inactive otherwise.
    int with_beam_loads = s.beams > 0, with_node_loads = s.nodes > 0;
    constexpr int kOkCode = 1, kCancelCode = 2;
    const int x1 = vw::_NPIXEL_X / 2 - 130, y1 = vw::_NPIXEL_Y / 2 - 100;
    vw::Define_Prop_Sheet_(x1, y1, x1 + 259, y1 + 199, cp850("LÖSCHAKTION").c_str());
    vw::Add_Help_to_PS_("REMOVE_ACTIV_OBJECTS");
    vw::Add_Picture_to_PS_({x1 + 10, y1 + 30, x1 + 50, y1 + 70}, "#warning.RPC");
    vw::Add_Picture_to_PS_({x1 + 200, y1 + 30, x1 + 240, y1 + 70}, "Eimer.RPC");
    vw::Draw_Funny_Text_to_PS_(x1 + 60, y1 + 44, cp850("aktuell ausgewählte").c_str());
    vw::Draw_Funny_Text_to_PS_(x1 + 60, y1 + 60, cp850("Objekte löschen?").c_str());
    vw::Name_PS_Item_(vw::Add_Logical_Button_to_PS_({x1 + 10, y1 + 84, x1 + 22, y1 + 96}, "inklusive Stablasten",
                                                    &with_beam_loads, 0, s.beams > 0 ? 1 : -1),
                      "with_beam_loads");
    vw::Draw_Funny_Text_to_PS_(x1 + 30, y1 + 108, cp850("der ausgewählten Stäbe").c_str());
    vw::Name_PS_Item_(vw::Add_Logical_Button_to_PS_({x1 + 10, y1 + 120, x1 + 22, y1 + 132}, "inklusive Knotenlasten",
                                                    &with_node_loads, 0, s.nodes > 0 ? 1 : -1),
                      "with_node_loads");
    vw::Draw_Funny_Text_to_PS_(x1 + 30, y1 + 144, cp850("der ausgewählten Knoten").c_str());
    vw::Add_Single_Button_to_PS_({x1 + 10, y1 + 165, x1 + 90, y1 + 185}, {"abbrechen", "", -1, ""}, kCancelCode, 1);
    vw::Add_Single_Button_to_PS_({x1 + 170, y1 + 165, x1 + 250, y1 + 185}, {"OK", "", -1, ""}, kOkCode, 1);
    vw::Activate_Prop_Sheet_();
    const int code = vw::Edit_Prop_Sheet_();
    vw::Undefine_Prop_Sheet_();
    if (code != kOkCode) return;

    for (void* o = first_selected_object(editor, load_picture_pick_kind(editor)); o; o = next_selected_object(editor))
        remove_load_picture(editor, static_cast<LoadPicture*>(o));
    int kept_chain_beams = 0;
    for (void* o = first_selected_object(editor, beam_pick_kind(editor)); o; o = next_selected_object(editor)) {
        Beam* b = static_cast<Beam*>(o);
        // Beams in a beam-chain group are kept and counted for the message at the end.
        if (b->group && b->group->kind == beam_chain) {
            ++kept_chain_beams;
            continue;
        }
        discard_beam(editor, b, with_beam_loads != 0);
    }
    for (void* o = first_selected_object(editor, node_pick_kind(editor)); o; o = next_selected_object(editor)) {
        Node* n = static_cast<Node*>(o);
        // A node still at any remaining beam, selected or not, is kept without a message.
        if (used_by_a_beam(editor, n)) continue;
        remove_selection_entry(editor, n->selection);
        n->selection = nullptr;
        remove_pick_item(n->pick_item);
        n->pick_item = nullptr;
        // Node loads are found by the node's number, so they are deleted before the node is freed.
        if (with_node_loads) delete_node_load_pictures(editor, n->number);
        free_node(editor, n);
    }
    compute_model_extents(editor);
    draw_load_picture_count(editor);
    clear_drawing_area(editor);
    // Shown with symbol 1 and a help key when at least one chain beam was kept.
    if (kept_chain_beams)
        message({"  Stäbe, die einem Stabzug", "  zugeordnet sind können  ", "  nicht gelöscht werden.  ", " ",
                 "Geben Sie zum Löschen der Stäbe", "zunächst die Stabzugeigenschaften auf."},
                1, "@DONT_REMOVE_SPGROUPED_BEAMS");
}

}  // namespace editor::sheets
