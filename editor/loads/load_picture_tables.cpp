/*
 * Shows the model's load pictures as editable tables, one table per kind, either on a sheet of its
 * own or as one of the twelve tabs of a register sheet. Layout fixes where the object, the load
 * case, the effect letter and the values stand, and value_columns gives the values' headers and
 * formats in the record's order. table_line turns a record into a line, calling
 * flip_snow_load_direction before it formats the values and again after. On confirm, the affected
 * records are deleted and rebuild_from_table appends one new record per line, applying the same
 * flip to each. The choice sheet opens the per-kind sheets, and the register's place is kept in
 * the loads state.
 */
#include "editor/loads/load_picture_tables.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/entry.h"
#include "editor/loads/loads_state.h"
#include "editor/model/entry.h"
#include "editor/sheets/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::loads {

namespace vw = platform::vemowin;
using common::cp850;
using model::LoadPicture;

namespace {

// Button codes of the per-kind sheet: help reopens the help view and keeps the sheet open, and any
// other code ends it.
constexpr int kCancelCode = 1, kConfirmCode = 2, kHelpCode = 3;
// Kept above 12 because Edit_Prop_Sheet_ also returns the tab numbers 1 to 12 of the register,
// which the loop treats as tab changes.
constexpr int kRegisterOk = 1001, kRegisterCancel = 1002, kRegisterHelp = 1003;
// Kept apart from the kind codes that the picture buttons of the choice sheet return.
constexpr int kChoiceEnd = 13, kChoiceHelp = 14;

// The two imperfection kinds store their load case offset by model::kImperfectionBase and show it
// without the offset.
bool imperfection_kind(int kind) { return kind == model::inclination || kind == model::pre_curvature; }

struct ValueColumn {
    const char* header;  // code page 850 bytes as they stand (symbol bytes of the sheet font)
    // The printf-style format passed to model::format_text with the value as a double.
    const char* format;
};

// The register's value columns, headed as its own sheet texts are: other symbol bytes than
// the tables' (0xA3 Δ, 0xC0 γ with 0xFA the cube, 0xBA α, 0xA5 φ) and "KN" for the node loads.
std::vector<ValueColumn> register_value_columns(int kind) {
    // Kinds not listed here get an empty list, so value_columns falls back to the tables' columns
    // for them.
    switch (kind) {
        case model::trapezoid_load:
            return {{"a [m]", "%6.3f"}, {"ql [kN/m]", "%8.3f"}, {"\xA3l [m]", "%6.3f"}, {"qr [kN/m]", "%8.3f"}};
        case model::inclination: return {{"\xA5 [%]", "%8.3f"}};
        case model::pre_curvature: return {{"w0 [mm]", "%8.3f"}};
        case model::self_weight: return {{"\xC0 [kN/m\xFA]", "%8.3f"}};
        case model::temperature_load:
            return {{"to [K]", "%7.3f"}, {"tu [K]", "%7.3f"}, {"h [m]", "%7.3f"}, {"\xBAt [10-5/K]", "%7.3f"}};
        case model::node_load: return {{"PX [KN]", "%8.3f"}, {"PZ [KN]", "%8.3f"}, {"MY [kNm]", "%8.3f"}};
        case model::support_settlement: return {{"VX [mm]", "%8.3f"}, {"VZ [mm]", "%8.3f"}, {"\xA5Y [mm/m]", "%8.3f"}};
        default: return {};
    }
}

// The value columns of a kind, in the order of the record's values.
std::vector<ValueColumn> value_columns(int kind, bool in_register) {
    // The register's own headers win only when the kind has some; otherwise the shared switch
    // below applies.
    if (in_register) {
        std::vector<ValueColumn> own = register_value_columns(kind);
        if (!own.empty()) return own;
    }
    // The number of columns is also how many values are read from or written to the record, e.g.
    // four for a trapezoid load: values[0] to values[3].
    switch (kind) {
        case model::triangle_rising:
        case model::triangle_falling:
        case model::uniform_load: return {{"q [kN/m]", "%8.3f"}};
        case model::trapezoid_load:
            return {{"a [m]", "%6.3f"}, {"ql [kN/m]", "%8.3f"}, {"l [m]", "%6.3f"}, {"qr [kN/m]", "%8.3f"}};
        case model::point_load: return {{"a [m]", "%6.3f"}, {"P [kN]", "%8.3f"}};
        case model::point_moment: return {{"a [m]", "%6.3f"}, {"M [kNm]", "%8.3f"}};
        case model::inclination: return {{"\xE8 [%]", "%8.3f"}};
        case model::pre_curvature: return {{"w0 [mm]", "%8.3f"}, {"Bez.l [m]", "%8.3f"}};
        case model::self_weight: return {{"\xE2 [kN/m3]", "%8.3f"}};
        case model::temperature_load:
            return {{"to [K]", "%7.3f"}, {"tu [K]", "%7.3f"}, {"h [m]", "%7.3f"}, {"\xE0t [10-5/K]", "%7.3f"}};
        case model::node_load: return {{"PX [kN]", "%8.3f"}, {"PZ [kN]", "%8.3f"}, {"MY [kNm]", "%8.3f"}};
        case model::support_settlement: return {{"VX [mm]", "%8.3f"}, {"VZ [mm]", "%8.3f"}, {"\xE8Y [mm/m]", "%8.3f"}};
        default: return {};
    }
}

// One per-kind sheet: its title, its help key and the picture drawn in the panel while it is open.
struct TableSheet {
    int kind;
    const char* title;
    const char* help;
    const char* picture;
};
// run_table_sheet indexes this directly by kind, so entry i must hold kind i; entry 0 is empty to
// keep that.
constexpr TableSheet kTableSheets[] = {
    {0, "", "", ""},
    {1, "DREIECKSLASTEN (RECHTS)          ", "_QBEAM_LOAD_SHEET", "TIKOL_QR.RPC"},
    {2, "DREIECKSLASTEN (LINKS)          ", "_QBEAM_LOAD_SHEET", "TIKOL_QL.RPC"},
    {3, "GLEICHSTRECKENLASTEN           ", "_QBEAM_LOAD_SHEET", "TIKOL_Q0.RPC"},
    {4, "TRAPEZLASTEN  ", "_TRAP_LOAD_SHEET", "TIKOL_QT.RPC"},
    {5, "EINZELKRÄFTE   ", "_PBEAM_LOAD_SHEET", "TIKOL_P.RPC"},
    {6, "EINZELMOMENTE    ", "_MBEAM_LOAD_SHEET", "TIKOL_M.RPC"},
    {7, "SCHIEFSTELLUNGEN     ", "_BEAM_SCHIEF_LOAD", "TIKOL_CH.RPC"},
    {8, "VORVERFORMUNGEN     ", "_BEAM_W0_LOAD", "TIKOL_W0.RPC"},
    {9, "EIGENGEWICHT   ", "_BEAM_EG_LOAD", "TIKOL_EG.RPC"},
    {10, "TEMPERATURLASTEN    ", "_TEMP_LOAD_SHEET", "TIKOL_TM.RPC"},
    {11, "KNOTENLASTEN       ", "_NODE_LOAD_SHEET", "TIKOL_ND.RPC"},
    {12, "STÜTZENVERFORMUNGEN          ", "_STUE_LOAD_SHEET", "TIKOL_ST.RPC"},
};

// Where the columns of a table stand.
struct Layout {
    // The kind decides whether there is an effect column and how many value columns follow.
    int kind;
    bool in_register;  // the register puts the load case first, the tables the object
    int object_column() const { return in_register ? 1 : 0; }
    int case_column() const { return in_register ? 0 : 1; }
    // Example with an effect letter: in the register, case 0, object 1, effect 2, values from 3;
    // in a per-kind table, object 0, case 1, effect 2, values from 3. Without an effect letter,
    // the values start at 2 and there is no effect column (-1).
    int effect_column() const { return model::has_effect_letter(kind) ? 2 : -1; }
    int first_value_column() const { return model::has_effect_letter(kind) ? 3 : 2; }
};

// An integer formatted through the double formatter, so formats such as "%4.0f" apply to it.
std::string number_cell(const char* format, int value) { return model::format_text(format, double(value)); }

// One record as a table line, its values as the sheets show them.
std::vector<std::string> table_line(model::Editor& editor, const Layout& l, LoadPicture& p) {
    // The flip is applied before formatting so that the table shows the value in the sheets'
    // direction.
    model::flip_snow_load_direction(editor, p);
    // Only the fixed columns are pre-sized; the value cells are appended after them.
    std::vector<std::string> cells(static_cast<std::size_t>(l.first_value_column()));
    // Example: an imperfection record with load case kImperfectionBase + 3 is shown as 3.
    const int shown_case = imperfection_kind(l.kind) ? p.load_case - model::kImperfectionBase : p.load_case;
    cells[static_cast<std::size_t>(l.object_column())] = number_cell("%4.0f", p.object);
    // The register uses a narrower format for the load case than the per-kind tables.
    cells[static_cast<std::size_t>(l.case_column())] = number_cell(l.in_register ? "%3.0f" : "%4.0f", shown_case);
    // The effect is held as a character array, and its characters up to the terminator become the
    // cell.
    if (l.effect_column() >= 0) cells[static_cast<std::size_t>(l.effect_column())] = p.effect.data();
    const std::vector<ValueColumn> columns = value_columns(l.kind, l.in_register);
    for (std::size_t i = 0; i < columns.size(); ++i)
        cells.push_back(model::format_text(columns[i].format, p.values[i]));
    // The same call as before formatting, applied again once the line is built.
    model::flip_snow_load_direction(editor, p);
    return cells;
}

// Builds a table with one 8-wide column per header. The activity given is set on every column: 1
// on the per-kind sheet, and -1 in the register until activate_tab switches on the columns of the
// shown tab.
int add_kind_table(vw::Rect r, int visible, const Layout& l, int activity) {
    const int table = vw::Add_Tabel_to_PS_(r, visible, 0, 1);
    // Node kinds head the object column with "Knoten", beam kinds with "Stab".
    const char* object = model::is_node_kind(l.kind) ? "Knoten" : (l.in_register ? "Stab" : " Stab");
    const char* load_case =
        imperfection_kind(l.kind) ? (l.in_register ? "Imp." : "Imper. Nr.") : (l.in_register ? "LF" : "Lastf. Nr.");
    std::vector<std::string> headers(static_cast<std::size_t>(l.first_value_column()));
    headers[static_cast<std::size_t>(l.object_column())] = object;
    headers[static_cast<std::size_t>(l.case_column())] = load_case;
    if (l.effect_column() >= 0) headers[static_cast<std::size_t>(l.effect_column())] = "R";
    for (const ValueColumn& c : value_columns(l.kind, l.in_register)) headers.emplace_back(c.header);
    // The column index c matches the cell index used by table_line and rebuild_from_table.
    for (std::size_t c = 0; c < headers.size(); ++c) {
        vw::Add_Column_to_Tabel_(table, headers[c].c_str(), 8);
        vw::Change_Column_Activity_Tabel_(table, static_cast<int>(c), activity);
    }
    return table;
}

// Records of the kind appear in the order they hold in the load picture list.
void fill_kind_table(model::Editor& editor, int table, const Layout& l) {
    for (LoadPicture& p : editor.load_model.load_pictures)
        if (p.kind == l.kind) vw::Add_Row_to_Tabel_(table, table_line(editor, l, p));
}

// The effect letter of a table line: the per-kind tables keep what is typed (lower case
// raised, an empty entry 'G'); the register knows only 'S', 'W' and 'G'.
char effect_of(const std::string& cell, bool in_register) {
    // Examples: "s" gives 'S'. "x" gives 'G' in the register but 'X' in a per-kind table. An empty
    // cell gives 'G' in both.
    char c = cell.empty() ? '\0' : cell[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (in_register) return c == 'S' || c == 'W' ? c : 'G';
    return c == '\0' ? 'G' : c;
}

// The records of the table's lines, appended at the tail in line order.
void rebuild_from_table(model::Editor& editor, int table, const Layout& l) {
    // The row count includes whatever lines the user added or left in the table.
    const int rows = vw::Tabel_Row_Count_(table);
    const std::size_t values = value_columns(l.kind, l.in_register).size();
    for (int row = 0; row < rows; ++row) {
        const int object = view::truncated_number(view::table_cell_value(table, row, l.object_column()));
        const double shown_case = view::table_cell_value(table, row, l.case_column());
        // Only the last line is skipped, and only when its object and truncated load case are both
        // 0. A zero line anywhere else still becomes a record.
        if (row == rows - 1 && object == 0 && view::truncated_number(shown_case) == 0) break;
        // The new record is appended at the tail of the list, so the lines keep their order.
        LoadPicture* p = model::new_load_picture(editor);
        p->kind = l.kind;
        p->object = object;
        p->load_case = view::truncated_number(shown_case);
        // In the register the offset is added before truncating the shown case; in the per-kind
        // tables it is added after. Example: a shown 3 becomes kImperfectionBase + 3 either way.
        if (imperfection_kind(l.kind))
            p->load_case = l.in_register ? view::truncated_number(shown_case + model::kImperfectionBase)
                                         : p->load_case + model::kImperfectionBase;
        if (l.effect_column() >= 0)
            p->effect = {effect_of(vw::Tabel_Cell_(table, row, l.effect_column()), l.in_register), '\0'};
        for (std::size_t i = 0; i < values; ++i)
            p->values[i] = view::table_cell_value(table, row, l.first_value_column() + static_cast<int>(i));
        // Applies the same flip that table_line applies before showing, to the values just read
        // from the table.
        model::flip_snow_load_direction(editor, *p);
    }
}

// Drawn beside the table on the per-kind sheets of the kinds that have the column R.
const char* const kEffectNotes[] = {"Die Spalte R beschreibt", "die Lastwirkung:",   "'G': wie Eigengewicht",
                                    "'S': wie Schnee",         "'W': wie Wind",      "Es darf nur eines",
                                    "dieser drei Zeichen",     "eingegeben werden.", "Weitere Informationen",
                                    "bekommen Sie nach",       "Betätigen der",      "Hilfe-Taste."};

// Draws the kind's picture, shows the table filled with the kind's records, and on confirm
// replaces those records by the table's lines. Cancel leaves the model as it was.
void run_table_sheet(model::Editor& editor, int kind) {
    const TableSheet& t = kTableSheets[kind];
    const Layout l{kind, false};
    view::draw_panel_picture(editor, t.picture);
    const vw::Rect r = sheets::centred_rect(520, 330);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, cp850(t.title).c_str());
    vw::Add_Help_to_PS_(t.help);
    // The table shows 12 rows at a time and is named "loads" on the sheet.
    const int table = add_kind_table({r.x1 + 10, r.y1 + 30, r.x1 + 360, r.y2 - 44}, 12, l, 1);
    vw::Name_PS_Item_(table, "loads");
    fill_kind_table(editor, table, l);
    // Only the line loads and the point loads get the notes on the column R.
    if (kind <= model::uniform_load || kind == model::point_load) {
        int y = r.y1 + 40;
        for (const char* line : kEffectNotes) {
            sheets::sheet_text(r.x1 + 370, y, line);
            y += 11;
        }
    }
    sheets::add_text_button({r.x1 + 10, r.y2 - 32, r.x1 + 100, r.y2 - 8}, "abbrechen", kCancelCode);
    sheets::add_text_button({r.x1 + 220, r.y2 - 32, r.x1 + 290, r.y2 - 8}, "Hilfe", kHelpCode);
    sheets::add_text_button({r.x2 - 100, r.y2 - 32, r.x2 - 10, r.y2 - 8}, "bestätigen", kConfirmCode);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    while ((code = vw::Edit_Prop_Sheet_()) == kHelpCode) vw::Helpview_(t.help);
    if (code == kConfirmCode) {
        // Every record of the kind is deleted first, so the table's lines become that kind's whole
        // set.
        model::delete_load_pictures_of_kind(editor, kind);
        rebuild_from_table(editor, table, l);
    }
    vw::Undefine_Prop_Sheet_();
    // Clears the picture drawn into the panel when the sheet opened.
    view::clear_picture_panel(editor);
}

// Called before the choice and register sheets open, since those may delete and recreate records.
void forget_selection_and_picks(model::Editor& editor) {
    view::deselect_all(editor);
    view::rebuild_pick_index(editor);
}

// The register: tab n (1-based) holds the kind kRegisterKinds[n - 1].
constexpr std::array<int, 12> kRegisterKinds = {9, 1, 2, 3, 4, 5, 6, 10, 11, 12, 7, 8};
// Tab labels by tab number minus one, in the same order as kRegisterKinds.
constexpr const char* kTabComments[] = {"Eigengewichtslasten",    "Dreieckslasten (rechts)",
                                        "Dreieckslasten (links)", "Gleichstreckenlasten",
                                        "Trapezlasten",           "Stabeinzellasten",
                                        "Stabeinzelmomente",      "Temperaturlasten",
                                        "Knotenlasten",           "Auflager\nzwangsver\nformungen",
                                        "Schiefstellungen",       "Vorverformungen"};

// The table of each tab in tab order; current is written by the register control through the
// pointer given in define_register.
struct Register {
    std::array<int, 12> tables{};
    int current = 0;
};

// Makes only the given tab's table active and all the others inactive. The column count is
// recomputed per table with the register's layout.
void activate_tab(const Register& reg, int tab) {
    for (std::size_t i = 0; i < reg.tables.size(); ++i) {
        const Layout l{kRegisterKinds[i], true};
        const int columns = l.first_value_column() + static_cast<int>(value_columns(l.kind, true).size());
        for (int c = 0; c < columns; ++c)
            vw::Change_Column_Activity_Tabel_(reg.tables[i], c, sheets::activity(static_cast<int>(i) == tab - 1));
    }
}

// The texts and pictures beside the table of each tab, on the tab's page.
class TabNotes {
public:
    // A drawing cursor on one tab's page: x stays fixed and y moves down as items are added.
    TabNotes(int reg, int tab, int x, int y) : reg_(reg), tab_(tab), x_(x), y_(y) {}
    // A line of the note, below the one before.
    void line(const char* utf8, int dy = kLineStep) {
        // Each drawn item is put on the tab's page, so it shows only while that tab is open.
        put(vw::Draw_Funny_Text_to_PS_(x_, y_, cp850(utf8).c_str()));
        y_ += dy;
    }
    void gap(int dy) { y_ += dy; }
    // A letter drawn twice, one pixel apart (bold), at an offset into the line drawn next.
    void bold_letter(int dx, char letter) {
        const char text[2] = {letter, '\0'};
        for (int k = 0; k < 2; ++k) put(vw::Draw_Funny_Text_to_PS_(x_ + dx + k, y_, text));
    }
    // Moves y below the picture plus one line step.
    void picture(const char* name, int width, int height) {
        put(vw::Add_Picture_to_PS_({x_, y_, x_ + width - 1, y_ + height - 1}, name));
        y_ += height + kLineStep;
    }

private:
    static constexpr int kLineStep = 12;
    void put(int item) const { vw::Put_on_Register_Page_(item, reg_, tab_); }
    int reg_, tab_, x_, y_;
};

// The explanation of the column R on the tabs of the line and point loads.
void effect_notes(TabNotes& n, const char* title) {
    // The title is followed by a double gap.
    n.line(title, 24);
    n.line("Die Spalte R beschreibt");
    n.line("die Lastwirkung:");
    // Each bold letter is drawn over the blank between the quotes of the line that follows.
    for (auto [letter, meaning] : {std::pair{'G', "'   ': wie Eigengewicht"}, std::pair{'S', "'   ': wie Schnee"},
                                   std::pair{'W', "'   ': wie Wind"}}) {
        n.bold_letter(3, letter);
        n.line(meaning);
    }
    n.gap(12);
    for (const char* l : {"Es darf nur eines dieser", "drei Zeichen eingegeben werden.",
                          "Weitere Informationen bekommen", "Sie nach Betätigen der '?'-Taste."})
        n.line(l);
}

// The picture of a kind's loads with its name, and the imperfections' note.
void picture_notes(TabNotes& n, const char* picture, std::initializer_list<const char*> names) {
    // Every tab picture is drawn at this one size.
    constexpr int kPictureWidth = 86, kPictureHeight = 94;
    n.picture(picture, kPictureWidth, kPictureHeight);
    for (const char* l : names) n.line(l);
}

// The picture and name, then a note that these loads are given per imperfection and not per load
// case.
void imperfection_notes(TabNotes& n, const char* picture, const char* name) {
    picture_notes(n, picture, {name});
    n.gap(12);
    for (const char* l : {"beachten Sie, daß", name, "nicht lastfall- sondern", "imperfektionsbezogen",
                          "anzugeben sind.", "(nur Imperfektionstyp: 'manuell')"})
        n.line(l);
}

// Tab numbers follow kTabComments. Tab 5 (trapezoid loads) only refers to the notes on the uniform
// loads tab.
void add_tab_notes(int tabs, int tab, int x, int y) {
    TabNotes n(tabs, tab, x, y);
    switch (tab) {
        case 1:
            for (const char* l : {"Eigengewichtslasten", "wirken immer in", "globaler Z-Richtung"}) n.line(l);
            return;
        case 2:
        case 3:
        case 4: effect_notes(n, kTabComments[tab - 1]); return;
        case 6: effect_notes(n, "Stabeinzellasten"); return;
        case 5:
            n.line("vgl. Bemerkungen unter");
            n.line("Register Gleichstreckenlasten");
            return;
        case 7: picture_notes(n, "Tikol_m.RPC", {"Stabeinzelmomente"}); return;
        case 8:
            n.line("Temperaturlasten", 24);
            n.line("Informationen siehe Online-Hilfe");
            return;
        case 9: picture_notes(n, "Tikol_nd.RPC", {"Knotenlasten"}); return;
        case 10: picture_notes(n, "Tikol_st.RPC", {"Auflagerzwangs-", "verformungen"}); return;
        case 11: imperfection_notes(n, "Tikol_ch.RPC", "Schiefstellungen"); return;
        case 12: imperfection_notes(n, "Tikol_w0.RPC", "Vorverformungen"); return;
        default: return;
    }
}

// Lays out the register: a background picture, the tab control with twelve labels, and twelve
// tables in the same rectangle, each on its own tab page with its notes and named "tab1" to
// "tab12". It then fills the tables and adds the cancel, help and OK buttons.
void define_register(model::Editor& editor, Register& reg, const vw::Rect& r) {
    vw::Add_Picture_to_PS_({r.x1 + 4, r.y1 + 24, r.x2 - 4, r.y2 - 40}, "lpicregs.bmp", vw::kGrey192Rgb);
    // The control writes the shown tab into reg.current.
    const int tabs = vw::Add_Register_to_PS_({r.x1 + 8, r.y1 + 26, r.x2 - 8, r.y1 + 60}, &reg.current, 1);
    for (int tab = 1; tab <= 12; ++tab) vw::Add_Member_to_Register_(tabs, cp850(kTabComments[tab - 1]).c_str(), tab);
    for (std::size_t i = 0; i < reg.tables.size(); ++i) {
        const Layout l{kRegisterKinds[i], true};
        // Each table shows 17 rows and starts with every column inactive.
        reg.tables[i] = add_kind_table({r.x1 + 10, r.y1 + 66, r.x1 + 340, r.y2 - 44}, 17, l, -1);
        // The tables share one place: each lies on its own tab's page.
        vw::Put_on_Register_Page_(reg.tables[i], tabs, static_cast<int>(i) + 1);
        add_tab_notes(tabs, static_cast<int>(i) + 1, r.x1 + 350, r.y1 + 80);
        vw::Name_PS_Item_(reg.tables[i], model::format_text("tab%d", static_cast<int>(i) + 1).c_str());
    }
    // Each record goes into the table whose kind matches its own; a record of a kind that is not
    // in kRegisterKinds is shown in none of them.
    for (LoadPicture& p : editor.load_model.load_pictures)
        for (std::size_t i = 0; i < reg.tables.size(); ++i)
            if (kRegisterKinds[i] == p.kind)
                vw::Add_Row_to_Tabel_(reg.tables[i], table_line(editor, {p.kind, true}, p));
    // Picture buttons cut from okcancel.bmp: cancel on the left, OK on the right.
    vw::Add_Single_Button_to_PS_({r.x1 + 10, r.y2 - 34, r.x1 + 50, r.y2 - 8}, {"", "okcancel.bmp", 1, "abbrechen"},
                                 kRegisterCancel, 1);
    sheets::add_text_button({(r.x1 + r.x2) / 2 - 30, r.y2 - 32, (r.x1 + r.x2) / 2 + 30, r.y2 - 8}, "Hilfe",
                            kRegisterHelp);
    vw::Add_Single_Button_to_PS_({r.x2 - 50, r.y2 - 34, r.x2 - 10, r.y2 - 8}, {"", "okcancel.bmp", 0, "OK"},
                                 kRegisterOk, 1);
}

}  // namespace

// One entry per group of kinds, each opening the shared per-kind table sheet.
void edit_line_load_table(model::Editor& editor, int kind) { run_table_sheet(editor, kind); }
void edit_trapezoid_table(model::Editor& editor) { run_table_sheet(editor, model::trapezoid_load); }
void edit_point_load_table(model::Editor& editor) { run_table_sheet(editor, model::point_load); }
void edit_point_moment_table(model::Editor& editor) { run_table_sheet(editor, model::point_moment); }
void edit_self_weight_table(model::Editor& editor, int kind) { run_table_sheet(editor, kind); }
void edit_precurvature_table(model::Editor& editor) { run_table_sheet(editor, model::pre_curvature); }
void edit_temperature_table(model::Editor& editor) { run_table_sheet(editor, model::temperature_load); }
void edit_node_load_table(model::Editor& editor, int kind) { run_table_sheet(editor, kind); }

// Routes a kind to its table sheet; a kind outside the listed ones opens nothing.
void edit_load_table(model::Editor& editor, int kind) {
    switch (kind) {
        case model::triangle_rising:
        case model::triangle_falling:
        case model::uniform_load: edit_line_load_table(editor, kind); return;
        case model::trapezoid_load: edit_trapezoid_table(editor); return;
        case model::point_load: edit_point_load_table(editor); return;
        case model::point_moment: edit_point_moment_table(editor); return;
        case model::inclination:
        case model::self_weight: edit_self_weight_table(editor, kind); return;
        case model::pre_curvature: edit_precurvature_table(editor); return;
        case model::temperature_load: edit_temperature_table(editor); return;
        case model::node_load:
        case model::support_settlement: edit_node_load_table(editor, kind); return;
        default: return;
    }
}

// The choice sheet stays open until "Ende". Each picture button opens that kind's table sheet, and
// the load picture count is redrawn after every code the loop handles other than help.
void choose_load_picture_kind(model::Editor& editor) {
    static const char* const kComments[] = {
        "Tabelle:\nDreieckslast rechts", "Tabelle:\nDreieckslast links", "Tabelle:\nGleichstreckenlast",
        "Tabelle:\nTrapezlast",          "Tabelle:\nStabeinzellast",     "Tabelle:\nStabeinzelmoment",
        "Tabelle:\nStabschiefstellung",  "Tabelle:\nVorverkrümmung",     "Tabelle:\nEigengewichtslast",
        "Tabelle:\nTemperaturlast",      "Tabelle:\nKnotenlasten",       "Tabelle:\nAuflagerzwangsverformungen"};
    forget_selection_and_picks(editor);
    const vw::Rect r = sheets::centred_rect(200, 190);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, "LASTBILDAUSWAHL");
    vw::Add_Help_to_PS_("_LOAD_PICT_CHOICE");
    // The strip covers four buttons across and three rows down.
    vw::Add_Picture_to_PS_({r.x1 + 10, r.y1 + 30, r.x1 + 10 + 4 * 37, r.y1 + 30 + 3 * 36}, "creabuts.bmp");
    // The strip is the creation popup's: its buttons' size, and in each row of five a node or
    // beam picture before the four load kinds of the row.
    for (int kind = 1; kind <= model::kLoadKindCount; ++kind) {
        // Example: kind 6 stands in column 1 of row 1 and takes picture 7. Kind 4 takes picture 4
        // and kind 5 takes picture 6, so pictures 5 and 10 are skipped.
        const int x = r.x1 + 10 + ((kind - 1) % 4) * 37, y = r.y1 + 30 + ((kind - 1) / 4) * 36;
        const int picture = kind + (kind - 1) / 4;
        sheets::add_picture_button({x, y, x + 35, y + 33}, "creabuts.bmp", picture, kComments[kind - 1], kind);
    }
    sheets::add_text_button({r.x1 + 10, r.y2 - 32, r.x1 + 70, r.y2 - 8}, "Hilfe", kChoiceHelp);
    sheets::add_text_button({r.x2 - 70, r.y2 - 32, r.x2 - 10, r.y2 - 8}, "Ende", kChoiceEnd);
    vw::Activate_Prop_Sheet_();
    for (;;) {
        const int code = vw::Edit_Prop_Sheet_();
        if (code == kChoiceEnd) break;
        if (code == kChoiceHelp) {
            vw::Helpview_("_LOAD_PICT_CHOICE");
            continue;
        }
        // Only the kind codes open a table; any other code just redraws the count.
        if (code >= 1 && code <= model::kLoadKindCount) edit_load_table(editor, code);
        view::draw_load_picture_count(editor);
    }
    vw::Undefine_Prop_Sheet_();
    // The view is redrawn only when load pictures are shown.
    if (editor.display.show_load_pictures) view::redraw_view(editor);
}

// Opens the register where it stood last, starts on tab 1, and on OK replaces every load picture
// by the lines of the twelve tables. On cancel the model stays as it was.
void edit_all_load_pictures(model::Editor& editor) {
    // The mode returned by the -1 call is passed back to pxBuff_ once the sheet has been
    // activated.
    const int buffer_mode = vw::pxBuff_(-1);
    forget_selection_and_picks(editor);
    sheets::SheetCentre& centre = state(editor).places.load_picture_register;
    vw::Rect r = centre.rect(560, 460);
    // The frame from the remembered centre is adjusted by Check_Prop_Sheet_Frames_ before the
    // sheet is defined.
    vw::Check_Prop_Sheet_Frames_(&r.x1, &r.y1, &r.x2, &r.y2);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, "tabellarische Bearbeitung der Lastbilder");
    view::set_panel_picture_colours("");
    vw::Add_Help_to_PS_("EDIT_ALL_LOAD_TAB");
    Register reg;
    define_register(editor, reg, r);
    vw::Activate_Prop_Sheet_();
    vw::pxBuff_(buffer_mode);
    // The first tab's columns are made active and all the others inactive.
    activate_tab(reg, 1);
    int code = 0;
    while ((code = vw::Edit_Prop_Sheet_()) != kRegisterOk && code != kRegisterCancel) {
        if (code == kRegisterHelp) vw::Helpview_("EDIT_ALL_LOAD_TAB");
        // A tab code switches the active table, and the sheet is activated again.
        if (code >= 1 && code <= 12) {
            activate_tab(reg, code);
            // The screen shows the notes of the tab now shown.
            vw::Activate_Prop_Sheet_();
        }
    }
    // The user's displacement is kept after OK and after cancel alike.
    centre.keep_displacement();
    if (code == kRegisterOk) {
        // All records are deleted and rebuilt from the tables in tab order, so the new list
        // follows kRegisterKinds.
        model::delete_all_load_pictures(editor);
        for (std::size_t i = 0; i < reg.tables.size(); ++i)
            rebuild_from_table(editor, reg.tables[i], {kRegisterKinds[i], true});
    }
    vw::Undefine_Prop_Sheet_();
    view::redraw_view(editor);
}

}  // namespace editor::loads
