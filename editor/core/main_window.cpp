/*
 * Builds the main editor window as one property sheet and runs its event loop. define_main_sheet
 * places the scrollable drawing area with its rulers, the eigenmode panel fields, the picture
 * buttons, the load-case selector and the status line. run_main_sheet then alternates between
 * waiting in Edit_Prop_Sheet_ for a code and running it through dispatch_action, and a code queued
 * in the frame's pending_action goes first. After each action update_main_buttons brings button
 * activity and the selection text in line with the selection, and a right click opens the menus. A
 * resize only flags the frame and ends the loop; the exit sheet with its confirmation and door
 * animation leads out of the program.
 */
#include "editor/core/main_window.h"

#include "editor/core/load_model_sheets.h"
#include "editor/core/main_menus.h"
#include "editor/model/entry.h"
#include "editor/sheets/entry.h"

#include <array>
#include <cstdio>

#include "common/entry.h"
#include "editor/core/save_and_load.h"
#include "editor/files/entry.h"
#include "editor/print/entry.h"
#include "editor/view/entry.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::core {

using namespace model;
using namespace view;
using namespace sheets;
using namespace print;

namespace vw = platform::vemowin;
using common::cp850;

namespace {

// Window sizes the user may choose while the main window is edited.
constexpr int kMinWidth = 624, kMinHeight = 480, kMaxWidth = 2000, kMaxHeight = 1500;
// The drawing frame keeps these distances from the window's left, right and bottom edges.
constexpr int kFrameLeft = 4, kFrameRightMargin = 142, kFrameBottomMargin = 43;
// Width of the ruler strip along the left and top of the drawing frame.
constexpr int kRulerBand = 17;
constexpr int kStatusBelowFrame = 22;
constexpr int kHighestAction = 39;

constexpr int kDrawingAreaCode = 18;
constexpr int kSelectorModeCode = 36, kSelectorNumberCode = 37;
constexpr int kPopupEscapeCode = 99;
constexpr int kEigenmodePanelCode = 39;

// The order matters: button_rect indexes its x offsets by the enumerator's position.
enum class Column { right, data, deselect, groups, actions };

struct MainButton {
    int code;
    const char* comment;  // UTF-8; "\n" breaks the tool tip
    bool initially_active;
    Column column;
};

// Within each column the order of this table gives both the position and the picture index of each
// button.
constexpr MainButton kMainButtons[] = {
    {1, "globale\nEinstellungen\nund Rechenmodus", true, Column::right},
    {2, "Baumansicht und\nSystemtabelle", false, Column::right},
    {3, "Gelenkangaben der\nausgewählten Stäbe", false, Column::right},
    {4, "Querschnittsangaben\nder ausgewählten Stäbe", false, Column::right},
    {5, "Bemessungs- bzw.\nNachweisoptionen\nder ausgewählten\nStäbe", false, Column::right},
    {7, "tabellarische\nBearbeitung\nder Lastbilder", false, Column::right},
    {8, "Nachweise\ndefinieren", false, Column::right},
    {9, "Druckoptionen", false, Column::right},
    {10, "Eigenschaften\nder grafischen\nDarstellung", false, Column::right},
    {11, "Ende", true, Column::right},
    {12, "neue Objekte erzeugen", true, Column::right},
    {13, "ausgewählte\nObjekte\nbearbeiten", false, Column::right},
    {14, "Ausschnitt\nmanuell\nvergrößern", true, Column::right},
    {15, "Ausschnitt zurück", true, Column::right},
    {16, "Ausschnitt\nGesamtsystem", true, Column::right},
    {17, "Hilfe", true, Column::right},
    {20, "sichern", true, Column::data},
    {21, "laden", true, Column::data},
    {22, "überprüfen", true, Column::data},
    {23, "Knoten", false, Column::deselect},
    {24, "Stäbe", false, Column::deselect},
    {25, "Lastbilder", false, Column::deselect},
    {26, "alle Objekte", false, Column::deselect},
    {27, "neue Stabgruppe\ndefinieren", false, Column::groups},
    {28, "definierte\nGruppen\nbearbeiten", true, Column::groups},
    {33, "Einwirkungen\ndefinieren", true, Column::actions},
    {34, "Lastfall-\neigenschaften\nbearbeiten", true, Column::actions},
    {35, "Imperfektions-\neigenschaften\nbearbeiten", true, Column::actions},
    {38, "Lastfall nach\nBezeichnung\nsuchen", true, Column::actions},
};

// The buttons whose activity follows the selection or the model.
constexpr int kSelectionButtons[] = {2, 3, 4, 5, 7, 8, 9, 10, 13, 23, 24, 25, 26, 27};

const char* picture_of(Column c) {
    switch (c) {
        case Column::right: return "mainbuts.bmp";
        case Column::groups: return "declare.bmp";
        default: return "mainbut2.bmp";
    }
}

// Places the buttons: the picture buttons of the right-hand column four by four above the
// picture panel, the others in groups along the top band above the drawing frame.
constexpr int kColumnButtonWidth = 27, kColumnButtonHeight = 35, kColumnButtonsPerRow = 4;
// Example: a right-column button with index 5 sits in the second column of the second row, at x =
// width - kRightColumnMargin + 30 and y = kColumnTop + 36. The other columns form one row at y 12,
// starting at the group's x offset with 30 pixels per button, so the third deselect button starts
// at 110 + 60 = 170.
vw::Rect button_rect(Column c, int index_in_column, int width) {
    constexpr int kSize = 28, kStep = 30;
    if (c == Column::right) {
        const int x =
            width - kRightColumnMargin + 2 + (index_in_column % kColumnButtonsPerRow) * (kColumnButtonWidth + 1);
        const int y = kColumnTop + (index_in_column / kColumnButtonsPerRow) * (kColumnButtonHeight + 1);
        return {x, y, x + kColumnButtonWidth - 1, y + kColumnButtonHeight - 1};
    }
    const int group_x[] = {0, 4, 110, 244, 310};
    const int x = group_x[static_cast<int>(c)] + index_in_column * kStep;
    return {x, 12, x + kSize - 1, 12 + kSize - 1};
}

void add_main_buttons(Editor& editor, int width) {
    MainSheet& m = main_sheet(editor);
    // Counts the buttons already placed per column, which gives each button its index within its
    // column.
    std::map<Column, int> placed;
    // The data, deselection and action columns share one strip: each button has its own
    // picture in it, numbered along the strip.
    std::map<std::string, int> pictures_used;
    vw::Draw_Funny_Text_to_PS_(4, 10, "DATENZUSTAND");
    vw::Draw_Funny_Text_to_PS_(110, 10, cp850("ABWÄHLEN").c_str());
    vw::Draw_Funny_Text_to_PS_(244, 10, "GRUPPEN");
    for (const MainButton& b : kMainButtons) {
        const int index = placed[b.column]++;
        const vw::ButtonFace face{"", picture_of(b.column), pictures_used[picture_of(b.column)]++, cp850(b.comment)};
        const int item = vw::Add_Single_Button_to_PS_(button_rect(b.column, index, width), face, b.code,
                                                      b.initially_active ? 1 : -1);
        // items maps each action code to its sheet item, which set_button_activity and
        // update_main_buttons change later.
        m.items[b.code] = item;
    }
    m.button_active.clear();
    // Every button in kSelectionButtons is created inactive, so seeding the cache with -1 lets
    // set_button_activity skip calls that would change nothing.
    for (int code : kSelectionButtons) m.button_active[code] = -1;
    m.button2_made_active = false;
}

void add_selector(Editor& editor) {
    Frame& f = editor.frame;
    // The mode list writes its choice to the frame's selector_mode_choice and reports code 36; the
    // number list writes selector_index and reports 37. Both are handled by run_selector_action.
    const int mode_list =
        vw::Add_Stringlist_to_PS_({430, 6, 520, 40}, 10, 2, 2, &f.selector_mode_choice, kSelectorModeCode, 1);
    vw::Add_String_to_Stringlist_(mode_list, "Lastfall  ");
    vw::Add_String_to_Stringlist_(mode_list, "Imperfekt.");
    vw::Name_PS_Item_(mode_list, "selector_mode_choice");
    const int number_list =
        vw::Add_Stringlist_to_PS_({524, 6, 560, 40}, 3, 16, 99, &f.selector_index, kSelectorNumberCode, 1);
    vw::Name_PS_Item_(number_list, "selector_index");
    main_sheet(editor).number_list = number_list;
    fill_load_case_list(editor, number_list);
}

void add_drawing_area(Editor& editor, int width, int height) {
    // The rulers take kRulerBand pixels on the left and top, so the drawing starts at x 21 and at
    // y kFrameTop + 17.
    const int left = kFrameLeft + kRulerBand, top = kFrameTop + kRulerBand;
    const int right = width - kFrameRightMargin, bottom = height - kFrameBottomMargin;
    set_drawing_area(editor, left, top, right, bottom);
    // A press in the drawing area returns code 18, which dispatch_action turns into a drag
    // selection.
    main_sheet(editor).drawing_escape = vw::Add_Escape_Area_to_PS_({left, top, right, bottom}, kDrawingAreaCode);
    const int area = vw::Add_Scrollable_Area_to_PS_(
        {left, top, right, bottom}, 300, 100,
        [&editor](int only_redraw, int offset_x, int offset_y, vw::Rect) {
            scroll_view(editor, only_redraw, offset_x, offset_y);
        },
        1);
    vw::Add_VSlider_to_Scrollable_Area_(area, 5, -1);
    vw::Add_HSlider_to_Scrollable_Area_(area, 5, -1);
    set_scroll_area(editor, area);
    main_sheet(editor).drawing_scroll = area;
    set_ruler_geometry(editor, kRulerBand, left, top, right, bottom);
}

void define_main_sheet(Editor& editor) {
    const int w = vw::_NPIXEL_X, h = vw::_NPIXEL_Y;
    // The sheet covers the whole window, its size taken from the pixel globals that on_resize
    // updates.
    vw::Define_Prop_Sheet_(0, 0, w - 1, h - 1, "");
    init_viewport_stack(editor);
    add_drawing_area(editor, w, h);
    add_eigenmode_panel_fields(editor, kEigenmodePanelCode);
    add_main_buttons(editor, w);
    add_selector(editor);
    MainSheet& m = main_sheet(editor);
    // The load-picture count is drawn below the picture panel of the right column.
    m.count_x = w - kRightColumnMargin + 4;
    m.count_y = kColumnTop + kPanelBottom + kCountBelowPanel;
    m.count_text.clear();
    init_status_line(editor, kFrameLeft, h - kFrameBottomMargin + kStatusBelowFrame, w - kFrameRightMargin);
}

void set_button_activity(Editor& editor, int code, bool active) {
    MainSheet& m = main_sheet(editor);
    const int wanted = active ? 1 : -1;
    auto cached = m.button_active.find(code);
    // Nothing is sent when the cached state already matches; a code that was never cached is
    // always sent.
    if (cached != m.button_active.end() && cached->second == wanted) return;
    m.button_active[code] = wanted;
    vw::Change_Activity_PS_(m.items[code], wanted);
}

int single_selected_number_of_nodes(Editor& editor) {
    // Returns the number of the first selected node, or 0 when none is; it only identifies the
    // selection when exactly one node is selected, which is the only case where selection_text
    // uses it.
    const Node* n = editor.model.nodes.find_first([](const Node& node) { return node.selection != nullptr; });
    return n ? n->number : 0;
}

int single_selected_number_of_beams(Editor& editor) {
    const Beam* b = editor.model.beams.find_first([](const Beam& beam) { return beam.selection != nullptr; });
    return b ? b->number : 0;
}

// The codes without an action: 0 (an edit ended for a menu), 6, 19, 29-32 and codes above 39.
bool does_nothing(int code) {
    // Negative codes count as no action too.
    return code == 0 || code == 6 || code == 19 || (code >= 29 && code <= 32) || code < 0 || code > kHighestAction;
}

// The selector's actions refresh the selector, which redraws the status line itself.
bool refreshes_selector(int code) { return code >= 34 && code <= 38; }

// The door of the exit sheet, drawn in 12 stages as it opens.
constexpr int kDoorSteps = 11, kDoorWidth = 32, kDoorHeight = 40, kDoorPauseMs = 100;
std::array<unsigned char, kDoorHeight * kDoorWidth / 8> door_mask(int stage) {
    std::array<unsigned char, kDoorHeight * kDoorWidth / 8> rows{};
    // The leaf line moves left with the stage: stage 0 puts it on column 31, stage 5 on 31 - 140 /
    // 11 = 19, and stage 11 on 3.
    const int leaf = kDoorWidth - 1 - stage * (kDoorWidth - 4) / kDoorSteps;
    for (int y = 0; y < kDoorHeight; ++y)
        for (int x = 0; x < kDoorWidth; ++x) {
            const bool frame_edge = x == 0 || x == kDoorWidth - 1 || y == 0 || y == kDoorHeight - 1;
            // Each row takes four bytes, one bit per pixel with the leftmost pixel in the high
            // bit; the outer border is set in every stage.
            if (frame_edge || x == leaf) rows[static_cast<std::size_t>(y * kDoorWidth / 8 + x / 8)] |= 0x80 >> (x % 8);
        }
    return rows;
}

void animate_door(int x, int y) {
    // Each step paints the previous stage in the menu colour to wipe its leaf, then the next stage
    // in black, so stages 0 to 11 are shown over about 1.1 seconds of pauses.
    for (int n = 0; n < kDoorSteps; ++n) {
        vw::pxFgc_(vw::_MENUE_CI);
        vw::pxMask_(x, y, x + kDoorWidth - 1, y + kDoorHeight - 1, door_mask(n).data(), 0);
        vw::pxFgc_(vw::_BLACK_CI);
        vw::pxMask_(x, y, x + kDoorWidth - 1, y + kDoorHeight - 1, door_mask(n + 1).data(), 0);
        vw::Pause_(kDoorPauseMs);
    }
}

bool confirm_exit_without_saving() {
    vw::Init_Message_();
    vw::Fill_Message_("Sind Sie sicher");
    vw::Fill_Message_(cp850("daß Sie den grafischen Eingabemodul").c_str());
    vw::Fill_Message_("ohne Sicherung der aktuellen Definitionen");
    vw::Fill_Message_("verlassen wollen?");
    return vw::Answer_is_Yes_(0) != 0;
}

// Deselects the objects of one kind: the other kinds are left out around deselect_all.
void deselect_only(Editor& editor, int kind) {
    const int kinds[] = {node_pick_kind(editor), beam_pick_kind(editor), load_picture_pick_kind(editor)};
    // The other pick kinds are set to ignore the pick state so that deselect_all leaves their
    // selections alone. The flags are set back to 0 afterwards, so later selection calls treat all
    // kinds again.
    for (int k : kinds)
        if (k != kind) Set_Ignore_Pickstate(editor, k, 1);
    deselect_all(editor);
    for (int k : kinds)
        if (k != kind) Set_Ignore_Pickstate(editor, k, 0);
}

}  // namespace

std::map<int, bool> main_button_states(const SelectionCounts& s, int node_count, int beam_count) {
    std::map<int, bool> states;
    // Button 2 is always wanted active; update_main_buttons handles it apart from the others.
    states[2] = true;
    for (int code : {3, 4, 5, 27, 24}) states[code] = s.beams > 0;
    states[23] = s.nodes > 0;
    states[25] = s.load_pictures > 0;
    for (int code : {26, 13}) states[code] = s.total() > 0;
    // The load-picture, check, print and display buttons need at least one node and one beam in
    // the model, whatever is selected.
    for (int code : {7, 8, 9, 10}) states[code] = node_count > 0 && beam_count > 0;
    return states;
}

// Example: three nodes, two beams and one load picture give "3 Knoten und 2 Stäbe und  ein
// Lastbild ausgewählt", with the umlauts in code page 850; with nothing selected the text stays
// empty.
std::string selection_text(const SelectionCounts& s, int single_node_number, int single_beam_number) {
    std::string text;
    if (s.nodes == 1) text += "Knoten \x01" + std::to_string(single_node_number) + "\x02 ";
    if (s.nodes > 1) text += std::to_string(s.nodes) + " Knoten ";
    if (s.nodes > 0 && s.beams > 0) text += "und ";
    if (s.beams == 1) text += "Stab \x01" + std::to_string(single_beam_number) + "\x02 ";
    if (s.beams > 1) text += std::to_string(s.beams) + cp850(" Stäbe ");
    if (s.load_pictures > 0 && (s.nodes > 0 || s.beams > 0)) text += "und ";
    if (s.load_pictures == 1) text += " ein Lastbild ";
    if (s.load_pictures > 1) text += std::to_string(s.load_pictures) + " Lastbilder ";
    if (!text.empty()) text += cp850("ausgewählt");
    return text;
}

void update_main_buttons(Editor& editor, int redraw) {
    MainSheet& m = main_sheet(editor);
    // After a resize the cache for buttons 7 to 10 is set to 0, a value that matches neither
    // state, so their activity is sent again.
    if (editor.frame.resize_flag)
        for (int code : {7, 8, 9, 10}) m.button_active[code] = 0;
    // With no calculation mode chosen yet, buttons and status line are left as they are.
    if (editor.settings.mode_index < 0) return;
    const SelectionCounts& selected = editor.selection_counts;
    for (const auto& [code, active] :
         main_button_states(selected, editor.model.nodes.count(), editor.model.beams.count())) {
        if (code == 2) {
            // Button 2 is switched on once, and the flag stops later calls; it is never switched
            // off here.
            if (!m.button2_made_active) vw::Change_Activity_PS_(m.items[2], 1);
            m.button2_made_active = true;
            continue;
        }
        set_button_activity(editor, code, active);
    }
    const std::string text =
        selection_text(selected, single_selected_number_of_nodes(editor), single_selected_number_of_beams(editor));
    // An empty selection clears the status line only when redraw is set, so a caller can keep text
    // that other code wrote.
    if (!text.empty())
        show_status_text(editor, text.c_str());
    else if (redraw)
        clear_status_text(editor);
}

void dispatch_action(Editor& editor, int code) {
    if (does_nothing(code)) return;
    switch (code) {
        case 1: edit_global_settings(editor); return;
        case 2: open_system_popup(editor); return;
        case 3: edit_hinges(editor); return;
        case 9: edit_print_options(editor); return;
        case 7: run_upper_sheet(editor, editor.sheets_above.upper.edit_all_load_pictures); return;
        case 27: create_group_from_selection(editor); return;
        case 28: edit_groups(editor); return;
        case 11: run_exit_sheet(editor); return;
        case 17: show_global_help(); return;
        case 10: edit_display_props(editor); return;
        case 12: create_objects_popup(editor); return;
        case 13: edit_objects_popup(editor); return;
        case 14: zoom_to_rectangle(editor); return;
        case 15: zoom_back(editor); return;
        case 16: zoom_to_fit(editor); return;
        case 18: select_by_drag(editor); return;
        case 20: save_component(editor); return;
        case 21: reload_saved_model(editor); return;
        case 23: deselect_only(editor, node_pick_kind(editor)); return;
        case 24: deselect_only(editor, beam_pick_kind(editor)); return;
        case 25: deselect_only(editor, load_picture_pick_kind(editor)); return;
        case 26: deselect_all(editor); return;
        case 22: run_data_check(editor); return;
        case kEigenmodePanelCode: store_eigenmode_panel(editor); return;
        case 4: run_upper_sheet(editor, editor.sheets_above.sections.choose_cross_section); return;
        case 5: run_upper_sheet(editor, editor.sheets_above.load_model.open_design_options_popup); return;
        case 8: run_upper_sheet(editor, editor.sheets_above.load_model.edit_design_checks); return;
        case 33: run_upper_sheet(editor, editor.sheets_above.load_model.edit_actions); return;
        case 34:
        case 35:
        case 36:
        case 37:
        // All five selector codes, including the property sheets opened from the actions column,
        // go to one handler.
        case 38: run_selector_action(editor, code); return;
        default: return;
    }
}

void run_main_sheet(Editor& editor) {
    Frame& f = editor.frame;
    define_main_sheet(editor);
    // pending_action is registered as the sheet's return flag, the same field that menu requests
    // write.
    vw::Set_Prop_Sheet_ReturnFlag_(&f.pending_action);
    draw_load_picture_count(editor);
    show_current_load_case_name(editor);
    vw::Set_Prop_Sheet_Menue_Break_(true);
    vw::Set_Prop_Sheet_Edit_Float_Auto_Mode_(true);
    vw::Activate_Prop_Sheet_();
    update_main_buttons(editor, 0);
    // While the sheet waits, on_idle keeps the ruler marks up to date.
    vw::Define_Call_Allways_Function_([&editor] { on_idle(editor); });
    zoom_to_fit(editor);
    f.resize_flag = 0;
    // A negative mode means no calculation mode has been set; it becomes mode 0 and the global
    // settings sheet opens first.
    if (editor.settings.mode_index < 0) {
        editor.settings.mode_index = 0;
        edit_global_settings(editor);
    }
    for (;;) {
        int code = 0;
        // A queued action from a menu goes first and is cleared before it runs, so it runs once.
        if (f.pending_action) {
            code = f.pending_action;
            f.pending_action = 0;
        } else if (!f.resize_flag) {
            // The user may resize the window only while the sheet waits for input; during actions
            // the size is pinned to the current one.
            platform::kvx::KVXSetMinMaxSize_(kMinWidth, kMinHeight, kMaxWidth, kMaxHeight);
            code = vw::Edit_Prop_Sheet_();
            platform::kvx::KVXSetMinMaxSize_(vw::_NPIXEL_X, vw::_NPIXEL_Y, vw::_NPIXEL_X, vw::_NPIXEL_Y);
        }
        // The idle hook is off while an action runs and set again afterwards.
        vw::Define_Call_Allways_Function_(nullptr);
        update_ruler_marks(editor, 0);
        // A resize ends the loop once no action is queued: pending actions are still run first,
        // and the flag stops any further editing.
        if (code == 0 && f.resize_flag) break;
        dispatch_action(editor, code);
        update_main_buttons(editor, refreshes_selector(code) ? 0 : 1);
        vw::Define_Call_Allways_Function_([&editor] { on_idle(editor); });
        // A right click seen after the action opens the menus. Their direct entries run inside the
        // menu, and the others come back through pending_action.
        if (vw::_M_RIGHT) run_right_button_menu(editor);
    }
    vw::Undefine_Prop_Sheet_();
}

int on_close_request() {
    vw::Init_Message_();
    vw::Set_Message_Symbol_(2);
    vw::Fill_Message_("      Ende der Eingabe ");
    vw::Fill_Message_("       ohne vorherige  ");
    vw::Fill_Message_("        Datensicherung?");
    // Refusing returns 0; on yes, all property sheets and the graphics mode are closed before the
    // platform's allow code is returned.
    if (!vw::Answer_is_Yes_(1)) return 0;
    vw::Exit_Prop_Sheets_();
    platform::kvx::Exit_Grafik_Mode_();
    return platform::kvx::kCloseAllowed;
}

int on_resize(Editor& editor, int width, int height) {
    vw::_NPIXEL_X = width;
    vw::_NPIXEL_Y = height;
    // Only the size and the flag are stored here; run_main_sheet sees the flag and leaves its
    // loop.
    editor.frame.resize_flag = 1;
    vw::Set_Prop_Sheet_ReturnFlag_();
    return 0;
}

void on_idle(Editor& editor) { update_ruler_marks(editor, 1); }

void run_exit_sheet(Editor& editor) {
    constexpr int kWidth = 320, kHeight = 250;
    // The 320 by 250 sheet is centred, and Check_Prop_Sheet_Frames_ may move the corners through
    // the pointers before the sheet is defined.
    int x1 = (vw::_NPIXEL_X - kWidth) / 2, y1 = (vw::_NPIXEL_Y - kHeight) / 2;
    int x2 = x1 + kWidth - 1, y2 = y1 + kHeight - 1;
    vw::Check_Prop_Sheet_Frames_(&x1, &y1, &x2, &y2);
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, "ENDE");
    vw::Add_Help_to_PS_("_UNKNOWN_EXIT_SHEET");
    vw::Draw_Funny_Text_to_PS_(x1 + 20, y1 + 40, "BEENDIGUNG DER");
    vw::Draw_Funny_Text_to_PS_(x1 + 20, y1 + 56, "GRAFISCHEN EINGABE");
    // The door picture sits 60 pixels left of the right edge; animate_door draws over the same
    // rectangle.
    const int door_x = x2 - 60, door_y = y1 + 30;
    vw::Add_Picture_to_PS_({door_x, door_y, door_x + kDoorWidth - 1, door_y + kDoorHeight - 1}, "door");
    vw::Add_Single_Button_to_PS_({x1 + 20, y1 + 90, x2 - 20, y1 + 114}, {"abbrechen", "", -1, ""}, 1, 1);
    vw::Add_Single_Button_to_PS_({x2 - 60, y1 + 80, x2 - 28, y1 + 88}, {"", "exitbuts.bmp", 0, ""}, 4, 1);
    vw::Add_Single_Button_to_PS_({x1 + 20, y1 + 124, x2 - 20, y1 + 148}, {"mit vorheriger Datensicherung", "", -1, ""},
                                 2, 1);
    vw::Add_Single_Button_to_PS_({x1 + 20, y1 + 158, x2 - 20, y1 + 182}, {"ohne vorherige Datensicherung", "", -1, ""},
                                 3, 1);
    vw::Activate_Prop_Sheet_();
    for (;;) {
        const int code = vw::Edit_Prop_Sheet_();
        // Code 1 cancels, 2 saves and ends, 3 ends after a confirmation, and 4, the small picture
        // button, runs the data check and keeps the sheet open.
        if (code == 1) break;
        if (code == 4) {
            run_data_check(editor);
            continue;
        }
        if (code == 3 && !confirm_exit_without_saving()) continue;
        // Any other code leaves the sheet waiting.
        if (code != 2 && code != 3) continue;
        // The door is animated before the sheet is removed, so it plays on the visible sheet.
        animate_door(door_x, door_y);
        vw::Undefine_Prop_Sheet_();
        if (code == 2) save_and_exit(editor);
        end_program();
    }
    vw::Undefine_Prop_Sheet_();
}

void save_and_exit(Editor& editor) {
    save_component(editor);
    end_program();
}

void exit_without_saving() {
    if (confirm_exit_without_saving()) end_program();
}

void open_system_popup(Editor& editor) {
    // A small popup over two picture buttons; a click outside returns code 99 through the outside
    // code and opens nothing.
    vw::Define_Prop_Sheet_(39, 38, 89, 121, "");
    vw::Add_Picture_to_PS_({39, 38, 89, 121}, "edtbuts.bmp");
    vw::Add_Escape_Area_to_PS_({39, 38, 89, 121}, kPopupEscapeCode);
    vw::Add_Single_Button_to_PS_({43, 42, 85, 78}, {"", "edtbuts.bmp", 0, "Baumansicht"}, 1, 1);
    vw::Add_Single_Button_to_PS_({43, 82, 85, 117}, {"", "edtbuts.bmp", 1, "Systemtabelle"}, 2, 1);
    vw::Set_Prop_Sheet_Outside_Code_(kPopupEscapeCode);
    vw::Activate_Prop_Sheet_();
    const int code = vw::Edit_Prop_Sheet_();
    // The popup is removed before the chosen view opens.
    vw::Undefine_Prop_Sheet_();
    if (code == 1) show_tree_view(editor);
    if (code == 2) edit_system_table(editor);
}

void show_global_help() { vw::Helpview_("GLOBAL_HELP"); }

void open_calculator() { vw::Calculator_(350, 50); }

void after_load_table_edit(Editor& editor) {
    draw_load_picture_count(editor);
    // The count is redrawn after every edit; deselection and a full redraw follow only while load
    // pictures are displayed.
    if (!editor.display.show_load_pictures) return;
    deselect_all(editor);
    redraw_view(editor);
}

}  // namespace editor::core
