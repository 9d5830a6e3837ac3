/*
 * Builds the small modal sheets the beam sheet opens to divide, move, resize, detach, reverse or
 * delete a beam and to pick a new load-picture kind. Most share OperationSheet: construct it
 * (which defines the sheet at its SheetCentre), add controls, add_buttons, activate (which draws
 * the beam preview), run until OK or cancel, then close. Each changes the beam through model
 * functions only after the sheet is closed and only on OK. The move offsets and the length fixed
 * point live in the editor's BeamOperationParts, so they survive between openings. The preview and
 * node-knob drawing at the end serve every sheet of this family.
 */
#include "editor/sheets/beam_operation_sheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/sheets/creation.h"
#include "editor/sheets/group_sheets.h"
#include "editor/sheets/sheet_helpers.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;
using common::cp850;

namespace {

// OK and cancel codes for sheets that keep the defaults; the division sheet overrides them with 5
// and 6, while help is 9 everywhere.
constexpr int kOkCode = 1, kCancelCode = 2, kHelpCode = 9;
// Upper bounds for the distance rows read from the division table and for the intermediate-node
// counter.
constexpr int kMaxDivisionRows = 99, kMaxIntermediateNodes = 99;

std::string titled(const char* format, int number) { return format_text(format, number); }

// A sheet of this family: its place, the beam preview at the left, OK and cancel picture
// buttons and help; the mouse pointer waits on cancel.
struct OperationSheet {
    vw::Rect r;
    const char* help;
    // A sheet with other codes must set these before add_buttons and run, which both read them.
    int ok_code = kOkCode, cancel_code = kCancelCode;

    // The sheet is defined in the constructor, so controls can be added right after construction
    // and before activate.
    OperationSheet(SheetCentre& centre, int width, int height, const std::string& utf8_title, const char* help_key)
        : r(centre.rect(width, height)), help(help_key) {
        vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, cp850(utf8_title).c_str());
        vw::Add_Help_to_PS_(help);
    }
    void add_buttons() {
        // Cancel sits at the left using picture 1 of okcancel.bmp and OK at the right using
        // picture 0, each carrying the current ok_code or cancel_code.
        add_picture_button({r.x1 + 10, r.y2 - 34, r.x1 + 50, r.y2 - 8}, "okcancel.bmp", 1, "abbrechen", cancel_code);
        add_text_button({r.x1 + 70, r.y2 - 34, r.x1 + 130, r.y2 - 8}, "Hilfe", kHelpCode);
        add_picture_button({r.x2 - 50, r.y2 - 34, r.x2 - 10, r.y2 - 8}, "okcancel.bmp", 0, "OK", ok_code);
    }
    // The preview box is 127 by 120 pixels at the sheet's left.
    vw::Rect preview() const { return {r.x1 + 12, r.y1 + 44, r.x1 + 139, r.y1 + 164}; }
    void activate(const Beam& beam) {
        vw::Activate_Prop_Sheet_();
        draw_beam_preview(preview(), beam);
        vw::msStCu_(r.x1 + 30, r.y2 - 21);
    }
    // Runs until OK or cancel; every other code goes to `other`.
    template <class Other>
    int run(Other other) {
        for (;;) {
            const int code = vw::Edit_Prop_Sheet_();
            // Help opens the help view and then also goes to `other`, as every code except OK and
            // cancel does.
            if (code == ok_code || code == cancel_code) return code;
            if (code == kHelpCode) vw::Helpview_(help);
            other(code);
        }
    }
    int run() {
        // A handler that ignores every code, for sheets without live controls.
        return run([](int) {});
    }
    void close(SheetCentre& centre) {
        // The displacement is kept before the sheet is undefined, so the next opening reuses the
        // position.
        centre.keep_displacement();
        vw::Undefine_Prop_Sheet_();
    }
};

// Codes of the division sheet.
enum DivisionCode {
    division_ok = 5,
    division_cancel = 6,
    regular_code = 20,
    irregular_code = 22,
    count_up_code = 23,
    count_down_code = 24,
    from_start_code = 31,
    from_end_code = 32,
};

struct DivisionSheet {
    // Both values are bound directly to their alternative buttons, which write the chosen value
    // here.
    int way = 1;   // 1 regular, 2 irregular
    int from = 1;  // 1 node A, 2 node E
    double count = 1;
    // Item handles kept so that follow_division_switches can change their activity.
    int count_item = 0, from_a = 0, from_e = 0, table = 0;
};

// Lays out the regular block (count with + and - buttons) above the irregular block (start-node
// choice and a one-column distance table in metres).
void add_division_controls(DivisionSheet& s, const vw::Rect& r) {
    const int x = r.x1 + 160, y = r.y1 + 40;
    vw::Name_PS_Item_(vw::Add_Alternativ_Button_to_PS_({x, y, x + 100, y + 16}, {cp850("regelmäßig"), "", -1, ""},
                                                       &s.way, 1, regular_code, 1),
                      "regular");
    sheet_text(x + 10, y + 36, "ANZAHL");
    sheet_text(x + 10, y + 50, "ZWISCHENKNOTEN");
    s.count_item = vw::Add_Float_to_PS_({x + 110, y + 32, x + 140, y + 48}, &s.count, "%2.0f", 0, 1);
    vw::Name_PS_Item_(s.count_item, "intermediate_nodes");
    add_text_button({x + 142, y + 32, x + 154, y + 40}, "+", count_up_code);
    add_text_button({x + 142, y + 41, x + 154, y + 48}, "-", count_down_code);
    vw::Name_PS_Item_(
        vw::Add_Alternativ_Button_to_PS_({x, y + 70, x + 100, y + 86}, {cp850("unregelmäßig"), "", -1, ""}, &s.way, 2,
                                         irregular_code, 1),
        "irregular");
    s.from_a = vw::Add_Alternativ_Button_to_PS_({x + 10, y + 92, x + 100, y + 108}, {"von Knoten A", "", -1, ""},
                                                &s.from, 1, from_start_code, -1);
    s.from_e = vw::Add_Alternativ_Button_to_PS_({x + 10, y + 112, x + 100, y + 128}, {"von Knoten E", "", -1, ""},
                                                &s.from, 2, from_end_code, -1);
    sheet_text(x + 120, y + 90, "Abstände [m]");
    s.table = vw::Add_Tabel_to_PS_({x + 120, y + 94, r.x2 - 10, r.y2 - 40}, 7, 0, -1);
    vw::Name_PS_Item_(s.table, "distances");
    vw::Add_Column_to_Tabel_(s.table, "[m]", 6);
}

// Regular division enables only the count; irregular enables the start choice and the table
// instead. It runs after every code the sheet loop passes on.
void follow_division_switches(const DivisionSheet& s) {
    const bool regular = s.way == 1;
    vw::Change_Activity_PS_(s.count_item, activity(regular));
    for (int item : {s.from_a, s.from_e, s.table}) vw::Change_Activity_PS_(item, activity(!regular));
}

// Builds the request from the sheet's current state; the table rows are read even for a regular
// division, at most 99 of them.
DivisionRequest division_request(const DivisionSheet& s) {
    DivisionRequest request;
    request.regular = s.way == 1;
    // The count field may hold a fraction: 3.7 becomes 3 intermediate nodes.
    request.intermediate_nodes = static_cast<int>(std::floor(s.count));
    request.from_end = s.from == 2;
    const int rows = std::min(vw::Tabel_Row_Count_(s.table), kMaxDivisionRows);
    for (int row = 0; row < rows; ++row) request.rows.push_back(table_cell_value(s.table, row, 0));
    return request;
}

// Only these two errors have a message; any other error ends the division without one.
void tell_division_error(DivisionError e) {
    if (e == DivisionError::distance_not_positive)
        show_message({"Die Abstände in der Tabelle", "müssen größer als 0 sein!"});
    if (e == DivisionError::sum_too_large)
        show_message(
            {"Die Summe der in der Tabelle", "angegebenen Einzelabstände muß", "kleiner als die Stablänge sein!"});
}

// The persistent values of the move and the length sheets.
struct MoveValues {
    // Offsets in metres; remember comes from the "WERTE MERKEN" check box.
    double dx = 0, dz = 0;
    int remember = 0;
};

}  // namespace

// The values the move and the length sheets of an editor keep between openings.
struct BeamOperationParts {
    MoveValues move_values;
    // The fixed point starts at the beam's start node until the user picks another.
    int length_fixed_point = fixed_start;
};

namespace {
// Nine offset copies of the line give a stroke three pixels wide.
void thick_line(int x1, int y1, int x2, int y2) {
    for (int ox = -1; ox <= 1; ++ox)
        for (int oy = -1; oy <= 1; ++oy) vw::pxLine_(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
}

}  // namespace

// Divides the beam into the planned pieces and returns 1; a zero-length beam is refused before any
// sheet opens, and cancel or a planning error returns 0.
int divide_beam(Editor& editor, Beam& beam) {
    const double length = beam_length(&beam);
    if (length == 0) return 0;
    SheetCentre& centre = editor.centres.get().beam_division;
    DivisionSheet s;
    OperationSheet sheet(centre, 409, 210, titled("STAB %d UNTERTEILEN", beam.number), "@CREATE_BEAM_PARTIONS");
    sheet.ok_code = division_ok;
    sheet.cancel_code = division_cancel;
    add_division_controls(s, sheet.r);
    sheet.add_buttons();
    sheet.activate(beam);
    const int code = sheet.run([&](int c) {
        // The + and - buttons step the floored count and clamp it to 1..99: 2.6 becomes 3 on +, 1
        // on -.
        if (c == count_up_code) s.count = std::min<double>(kMaxIntermediateNodes, std::floor(s.count) + 1);
        if (c == count_down_code) s.count = std::max(1.0, std::floor(s.count) - 1);
        follow_division_switches(s);
    });
    // The table is read through its item handle, so the request is built before close undefines
    // the sheet.
    const DivisionRequest request = division_request(s);
    sheet.close(centre);
    if (code != division_ok) return 0;
    const DivisionPlan plan = plan_division(request, length);
    if (plan.error != DivisionError::none) {
        tell_division_error(plan.error);
        return 0;
    }
    // The beam's selection entry is removed and cleared before the beam is split.
    remove_selection_entry(editor, beam.selection);
    beam.selection = nullptr;
    divide_beam_into(editor, beam, plan.pieces);
    return 1;
}

// Moves the beam by dx and dz in metres on OK; the offsets are edited in place in the editor's
// persistent values.
int move_beam(Editor& editor, Beam& beam) {
    SheetCentre& centre = editor.centres.get().beam_move;
    MoveValues& v = editor.beam_operations.get().move_values;
    OperationSheet sheet(centre, 273, 176, titled("STAB %d VERSCHIEBEN", beam.number), "@NEW_BEAM_POSITION");
    vw::Set_Prop_Sheet_Edit_Float_Auto_Mode_(true);
    const int x = sheet.r.x1 + 150, y = sheet.r.y1 + 50;
    // The raster font draws the byte 0xA3 as a delta.
    vw::Draw_Funny_Text_to_PS_(x, y + 12, "\xA3X");
    vw::Name_PS_Item_(vw::Add_Float_to_PS_({x + 20, y, x + 80, y + 16}, &v.dx, "%6.3f", 0, 1), "dx");
    sheet_text(x + 86, y + 12, "m");
    vw::Draw_Funny_Text_to_PS_(x, y + 36, "\xA3Z");
    vw::Name_PS_Item_(vw::Add_Float_to_PS_({x + 20, y + 24, x + 80, y + 40}, &v.dz, "%6.3f", 0, 1), "dz");
    sheet_text(x + 86, y + 36, "m");
    vw::Name_PS_Item_(vw::Add_Logical_Button_to_PS_({x, y + 56, x + 12, y + 68}, "WERTE MERKEN", &v.remember, 0, 1),
                      "remember");
    sheet.add_buttons();
    sheet.activate(beam);
    const int code = sheet.run();
    sheet.close(centre);
    if (code != kOkCode) return 0;
    move_beam_by(beam, v.dx, v.dz);
    // Without "WERTE MERKEN" the offsets reset to 0 after a move; a cancelled move leaves them as
    // typed.
    if (!v.remember) v.dx = v.dz = 0;
    return 1;
}

// Sets a new length about the chosen fixed point; the length field starts at the current length
// and the fixed-point buttons write straight into the persistent value.
int change_beam_length(Editor& editor, Beam& beam) {
    const double length = beam_length(&beam);
    if (length == 0) return 0;
    SheetCentre& centre = editor.centres.get().beam_length;
    double l = length;
    int& fixed = editor.beam_operations.get().length_fixed_point;
    OperationSheet sheet(centre, 290, 176, titled("STAB %d: LÄNGE ÄNDERN", beam.number), "@NEW_BEAM_LENGTH");
    const int x = sheet.r.x1 + 150, y = sheet.r.y1 + 44;
    sheet_text(x, y + 12, "l=");
    vw::Name_PS_Item_(vw::Add_Float_to_PS_({x + 20, y, x + 80, y + 16}, &l, "%6.3f", 0, 1), "length");
    sheet_text(x + 86, y + 12, "m");
    sheet_text(x, y + 36, "FESTHALTEPUNKT");
    const char* points[] = {"Anfangsknoten", "Stabmitte", "Endknoten"};
    // Each button carries its fixed-point value p, is placed 18 pixels further down per value and
    // takes its label from points[p - 1].
    for (int p = fixed_start; p <= fixed_end; ++p)
        vw::Add_Alternativ_Button_to_PS_({x, y + 26 + p * 18, x + 120, y + 40 + p * 18}, {points[p - 1], "", -1, ""},
                                         &fixed, p, 0, 1);
    sheet.add_buttons();
    sheet.activate(beam);
    const int code = sheet.run();
    sheet.close(centre);
    if (code != kOkCode) return 0;
    // The length is checked after the sheet is closed; a non-positive value gives a message and
    // the beam stays unchanged, while the chosen fixed point is kept.
    if (l <= 0) {
        show_message({"Die neue Länge muß", "größer als 0 sein!"});
        return 0;
    }
    set_beam_length(beam, l, fixed);
    return 1;
}

int choose_end_to_detach(Editor& editor, Beam& beam) {
    SheetCentre& centre = editor.centres.get().beam_end_detach;
    int end = 1;
    OperationSheet sheet(centre, 290, 176, titled("STAB %d LÖSEN", beam.number), "@SWITCH_CONNECTION");
    const int x = sheet.r.x1 + 150, y = sheet.r.y1 + 44;
    sheet_text(x, y + 12, "Stab lösen");
    sheet_text(x, y + 30, "vom");
    vw::Add_Alternativ_Button_to_PS_({x, y + 40, x + 120, y + 56}, {"Anfangsknoten", "", -1, ""}, &end, 1, 0, 1);
    vw::Add_Alternativ_Button_to_PS_({x, y + 60, x + 120, y + 76}, {"Endknoten", "", -1, ""}, &end, 2, 0, 1);
    sheet.add_buttons();
    sheet.activate(beam);
    const int code = sheet.run();
    sheet.close(centre);
    // Cancel gives 0, so the result also tells the caller whether anything was chosen.
    return code == kOkCode ? end : 0;
}

void pick_new_end_node(Editor& editor, Beam& beam, int end) {
    // The end that stays is the opposite one; without that node the function returns before any
    // prompt.
    Node* stays = end == 1 ? beam.end_node : beam.start_node;
    if (!stays) return;
    show_status_text(editor, end == 1 ? "Bitte neuen Anfangsknoten anklicken" : "Bitte neuen Endknoten anklicken");
    {
        // The click mode is scoped so that it ends before the status text is cleared.
        ClickMode clicks(editor.view);
        follow_with_line(*stays);
        Node* picked = find_or_create_node_at(editor, vw::_M_XPOS, vw::_M_YPOS);
        // Picking the staying node is refused with a message and the beam keeps its ends.
        if (picked == stays) {
            show_message({"Der Endknoten des Stabes", "darf nicht der Anfangsknoten sein!"});
        } else if (beam_number_for_pair(editor, picked, stays) == 0) {
            show_message({"Zwischen den ausgewählten Knoten", "existiert bereits ein Stab!"});
        } else {
            (end == 1 ? beam.start_node : beam.end_node) = picked;
            (end == 1 ? beam.start_node_number : beam.end_node_number) = picked->number;
            enter_beam_pick(editor, &beam);
            draw_beam(editor, &beam, kDrawNormal);
        }
    }
    clear_status_text(editor);
}

int switch_beam_direction(Editor& editor, Beam& beam) {
    // A beam in a beam chain is not reversed alone: after a yes the chain's orientation editor
    // opens, and its result is reported as 1.
    if (beam.group && beam.group->kind == beam_chain) {
        const std::string name(trimmed(std::string_view(beam.group->name.data())));
        const std::string first = cp850("Der Stab gehört zum Stabzug \"") + name + "\"";
        vw::Init_Message_();
        vw::Set_Message_Symbol_(kQuestionSymbol);
        vw::Fill_Message_(first.c_str());
        vw::Fill_Message_(cp850("Wollen Sie die Stabzugrichtung ändern?").c_str());
        if (!vw::Answer_is_Yes_(1)) return 0;
        edit_chain_orientation(editor, *beam.group);
        return 1;
    }
    SheetCentre& centre = editor.centres.get().beam_direction;
    OperationSheet sheet(centre, 272, 192, titled("STABRICHTUNG STAB %d", beam.number), "@SWITCH_DIRECTION");
    const int x = sheet.r.x1 + 150, y = sheet.r.y1 + 50;
    int line = 0;
    // Five text lines, 14 pixels apart.
    for (const char* text : {"Stabrichtung", "ändern?", "(= Anfangs-", "und Endknoten", "vertauschen)"})
        sheet_text(x, y + 14 * line++, text);
    sheet_text(sheet.r.x1 + 12, sheet.r.y1 + 178 - 8, "AKTUELLE STABRICHTUNG");
    sheet.add_buttons();
    sheet.activate(beam);
    const int code = sheet.run();
    sheet.close(centre);
    if (code != kOkCode) return 0;
    reverse_beam(editor, beam);
    return 1;
}

// A yes/no sheet of its own; only the no code returns 0, and any other code from the single edit
// call deletes, with loads when the check box is ticked.
int ask_delete_beam(int beam_number) {
    constexpr int kNoCode = 1, kYesCode = 2;
    const vw::Rect r = centred_rect(225, 151);
    int with_loads = 1;
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, cp850("LÖSCHEN?").c_str());
    vw::Add_Picture_to_PS_({r.x1 + 10, r.y1 + 30, r.x1 + 50, r.y1 + 70}, "#warning.RPC");
    sheet_text(r.x1 + 60, r.y1 + 44, format_text("Stab %d löschen?", beam_number));
    vw::Name_PS_Item_(
        vw::Add_Logical_Button_to_PS_({r.x1 + 60, r.y1 + 56, r.x1 + 72, r.y1 + 68}, "inklusive", &with_loads, 0, 1),
        "with_loads");
    sheet_text(r.x1 + 78, r.y1 + 80, "stabbezogener");
    sheet_text(r.x1 + 78, r.y1 + 94, "Lastbilder");
    add_text_button({r.x1 + 10, r.y2 - 30, r.x1 + 80, r.y2 - 8}, "nein", kNoCode);
    add_text_button({r.x2 - 80, r.y2 - 30, r.x2 - 10, r.y2 - 8}, " ja ", kYesCode);
    vw::Activate_Prop_Sheet_();
    vw::msStCu_(r.x2 - 45, r.y2 - 19);
    const int code = vw::Edit_Prop_Sheet_();
    vw::Undefine_Prop_Sheet_();
    if (code == kNoCode) return 0;
    return with_loads ? 2 : 1;
}

int choose_new_load_kind(Editor& editor, int beam_number) {
    // Code 99 comes from clicking outside the sheet, which the final range check turns into 0.
    constexpr int kOutsideCode = 99, kKinds = 10, kStep = 35;
    const vw::Rect r = centred_rect(363, 95);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, "LASTBILDAUSWAHL");
    vw::Add_Escape_Area_to_PS_(r, kOutsideCode);
    const std::string line = format_text("NEUES LASTBILD AUF STAB %d ERZEUGEN", beam_number);
    vw::Draw_Funny_Text_to_PS_(r.x1 + 10, r.y1 + 36, line.c_str());
    // The line is drawn twice, one pixel apart, to make it look bold.
    vw::Draw_Funny_Text_to_PS_(r.x1 + 11, r.y1 + 36, line.c_str());
    vw::Add_Picture_to_PS_({r.x1 + 8, r.y1 + 44, r.x2 - 8, r.y2 - 8}, "creabut2.bmp");
    const bool imperfections = editor.frame.imperfection_mode == 1;
    static const char* const kNames[] = {
        "Dreieckslast rechts", "Dreieckslast links", "Gleichstreckenlast", "Trapezlast",        "Stabeinzellast",
        "Stabeinzelmoment",    "Stabschiefstellung", "Vorverkrümmung",     "Eigengewichtslast", "Temperaturlast"};
    for (int kind = 1; kind <= kKinds; ++kind) {
        const int x = r.x1 + 10 + (kind - 1) * kStep;
        // Kinds 7 and 8 are imperfection loads: they are active only in imperfection mode, and the
        // other eight only outside it.
        const bool imperfection_kind = kind == 7 || kind == 8;
        add_picture_button({x, r.y1 + 48, x + 32, r.y1 + 80}, "creabut2.bmp", kind - 1, kNames[kind - 1], kind,
                           activity(imperfection_kind == imperfections));
    }
    vw::Set_Prop_Sheet_Outside_Code_(kOutsideCode);
    vw::Activate_Prop_Sheet_();
    const int code = vw::Edit_Prop_Sheet_();
    vw::Undefine_Prop_Sheet_();
    while (vw::_M_LEFT) vw::Get_Mouse_Event_();
    return code >= 1 && code <= kKinds ? code : 0;
}

// Draws the frame, then the beam as a thick line through the box centre with A and E labels and
// knobs; its direction follows the node coordinates and its length is fixed by the box.
void draw_beam_preview(const vw::Rect& r, const Beam& beam) {
    vw::pxFgc_(vw::_MENUE_SHAD_CI);
    vw::pxRect_(r.x1, r.y1, r.x2, r.y2);
    vw::pxFgc_(vw::_MENUE_CI);
    vw::pxRect_(r.x1 + 1, r.y1 + 1, r.x2, r.y2);
    const double length = beam_length(&beam);
    // A zero-length beam shows the empty frame only, which also keeps the division by length below
    // from dividing by zero.
    if (length <= 0) return;
    // Half the drawn length is 35 % of the shorter side: the 127 by 120 preview gives 42 pixels
    // each way.
    const double half = 0.35 * std::min(r.x2 - r.x1, r.y2 - r.y1);
    const double ux = (beam.end_node->x - beam.start_node->x) / length;
    const double uz = (beam.end_node->z - beam.start_node->z) / length;
    const int cx = (r.x1 + r.x2) / 2, cy = (r.y1 + r.y2) / 2;
    const int ax = cx - static_cast<int>(std::lround(half * ux)), ay = cy - static_cast<int>(std::lround(half * uz));
    const int ex = cx + static_cast<int>(std::lround(half * ux)), ey = cy + static_cast<int>(std::lround(half * uz));
    vw::pxFgc_(vw::_BLACK_CI);
    thick_line(ax, ay, ex, ey);
    // The labels sit 10 pixels beyond each end along the beam direction.
    const int lx = static_cast<int>(std::lround(10 * ux)), ly = static_cast<int>(std::lround(10 * uz));
    vw::pxText_(ax - lx - 3, ay - ly + 4, "A", 1);
    vw::pxText_(ex + lx - 3, ey + ly + 4, "E", 1);
    draw_node_knob(ax, ay);
    draw_node_knob(ex, ey);
}

void draw_node_knob(int x, int y) {
    // Five masks of 7 rows (one byte each, leftmost pixel the highest bit): outline, shadow,
    // face, light edge and highlight.
    static const unsigned char kMasks[5][7] = {
        {0x38, 0x44, 0x82, 0x82, 0x82, 0x44, 0x38}, {0x00, 0x00, 0x04, 0x04, 0x0C, 0x38, 0x00},
        {0x00, 0x38, 0x78, 0x78, 0x70, 0x00, 0x00}, {0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x00},
        {0x00, 0x10, 0x20, 0x00, 0x00, 0x00, 0x00},
    };
    // Colours pair with the masks by index and are painted in that order, so later masks cover
    // earlier ones.
    const int colours[5] = {vw::_BLACK_CI, vw::_MENUE_CI, vw::_BUTTON_CI, vw::_MENUE_SUN_CI, palette::white};
    for (int i = 0; i < 5; ++i) {
        vw::pxFgc_(colours[i]);
        vw::pxMask_(x - 3, y - 3, x + 3, y + 3, kMasks[i], 0);
    }
}

}  // namespace editor::sheets
