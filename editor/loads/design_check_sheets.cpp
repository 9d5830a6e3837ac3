/*
 * Runs the modal property sheets for design checks: the main sheet that browses check types and
 * their checks, the number-conflict sheet and the warning sheet. The main sheet binds its items to
 * the fields of a MainSheet, so each value the user changes is already there when Edit_Prop_Sheet_
 * returns a code. show copies a check into those fields and store copies them back.
 * edit_design_checks adds the name marker to every type before its loop and removes it after,
 * while new_check and delete_shown_check add or remove it as a type gains a check or loses its
 * last one. The check number never goes through store but through resolve_check_number_asking,
 * which can open the conflict sheet.
 */
#include "editor/loads/design_check_sheets.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "editor/files/entry.h"
#include "editor/loads/check_type_sheets.h"
#include "editor/loads/combination_editor.h"
#include "editor/loads/combinations.h"
#include "editor/loads/generation.h"
#include "editor/loads/loads_state.h"
#include "editor/loads/sheet_frame.h"
#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::loads {

namespace {

namespace vw = platform::vemowin;
using model::DesignCheck;
using model::DesignCheckType;

// Number conflict ---------------------------------------------------------------------------

int ask_free_number(model::Editor& editor, LoadsState& loads, DesignCheck& check, int wanted) {
    // close and confirm share code 1, so closing the sheet also takes the number chosen in the
    // list; swap is the only other result.
    enum { close = 1, confirm = 1, swap = 2 };
    // At most ten free numbers are offered; `chosen` below is an index into this vector, not a
    // number.
    const std::vector<int> free = model::free_check_numbers(editor, &check, 10);
    SheetPlace& place = loads.places.check_number;
    const vw::Rect s = define_placed_sheet(place, 275, 184, "Nummernkonflikt", nullptr);
    const std::string lines[] = {model::format_text("Die externe Nachweisnummer %d", wanted),
                                 "wurde bereits an einen anderen", "Nachweis vergeben. Bitte wählen",
                                 "Sie eine noch freie Nummer:"};
    // Each text line moves y down by 14 before it is drawn, so the four lines sit at s.y1 + 48,
    // 62, 76 and 90, and the list below starts at s.y1 + 98.
    int y = s.y1 + 34;
    for (const std::string& line : lines) vw::Draw_Funny_Text_to_PS_(s.x1 + 10, y += 14, ui(line).c_str());
    int chosen = 0;
    const int list = vw::Add_Stringlist_to_PS_({s.x1 + 10, y + 8, s.x1 + 60, y + 28}, 4, 10, 10, &chosen, 0, kActive);
    vw::Name_PS_Item_(list, "free_numbers");
    for (int n : free) vw::Add_String_to_Stringlist_(list, model::format_text("%3d ", n).c_str());
    add_button({s.x1 + 70, y + 8, s.x2 - 10, y + 28}, "bestätigen", confirm);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y2 - 40, ui("oder wählen Sie").c_str());
    add_button({s.x1 + 110, s.y2 - 34, s.x2 - 10, s.y2 - 10}, "vertauschen", swap);
    vw::Activate_Prop_Sheet_();
    // Edit_Prop_Sheet_ is called only once: any code ends the sheet, and only swap is handled
    // differently.
    const int code = vw::Edit_Prop_Sheet_();
    remember_place(place);
    vw::Undefine_Prop_Sheet_();
    // Swapping: the check that already holds `wanted` takes this check's old number, and this
    // check gets `wanted` through the return value, which the caller stores.
    if (code == swap) {
        if (DesignCheck* other = model::check_with_number(editor, wanted, &check)) other->number = check.number;
        return wanted;
    }
    // The list index is clamped into the vector's range before it picks the free number.
    return free[static_cast<std::size_t>(std::clamp(chosen, 0, static_cast<int>(free.size()) - 1))];
}

// Main sheet --------------------------------------------------------------------------------

enum MainCode {
    type_list = 2,
    running_list = 3,
    setting_list = 4,
    number_field = 6,
    name_field = 7,
    beams_button = 8,
    delete_button = 10,
    new_button = 11,
    active_button = 16,
    options_button = 22,
    types_button = 24,
    manual_button = 25,
    cancel_button = 28,
    confirm_button = 29,
    generate_button = 31,
    copy_button = 32,
};

// Variables bound to the main sheet's items, plus item handles changed later; the sheet writes
// into these while it is being edited.
struct MainSheet {
    explicit MainSheet(model::Editor& e) : editor(e) {}
    model::Editor& editor;
    vw::Rect panel;  // the information panel
    // Bound to the type list: an index into editor.load_model.check_types.
    int type_index = 0;
    // Bound to the running-number list: the 0-based position of the shown check within its type.
    int check_index = 0;
    // Bound to the number field as a double; it reaches the check only in the number_field case,
    // never through store.
    double number = 0;
    std::string name;
    int active = 0;
    int explicit_beams = 0;
    // running is the handle of the running-number list; fields holds the ten items that show
    // enables only while a check is shown.
    int running = 0, fields[10] = {};

    DesignCheckType* type() const { return model::check_type_at(editor, type_index); }
    // Walks the shown type's checks to position check_index; null when the index is past the end,
    // e.g. for a type with no checks.
    DesignCheck* check() const {
        int i = 0;
        for (DesignCheck& c : type()->checks)
            if (i++ == check_index) return &c;
        return nullptr;
    }
    // Copies c into the bound variables, or blanks and zeros for null, rebuilds the running list
    // as 1..check_count and enables the ten fields only for a real check; check_index is left as
    // it is.
    void show(DesignCheck* c) {
        name = c ? c->name.substr(0, model::kCheckNameEditLength) : std::string();
        number = c ? c->number : 0;
        active = c ? c->active : 0;
        explicit_beams = c ? c->explicit_beams : 0;
        vw::Clear_Stringlist_(running);
        for (int i = 1; i <= type()->check_count(); ++i)
            vw::Add_String_to_Stringlist_(running, model::format_text("%3d", i).c_str());
        for (int item : fields) vw::Change_Activity_PS_(item, c ? kActive : kInactive);
    }
    // Writes name, active and explicit_beams back to the check at check_index, padding the name to
    // its full stored length; nothing is written when no check is shown.
    void store() const {
        DesignCheck* c = check();
        if (!c) return;
        c->name = model::padded(name, model::kCheckNameLength);
        c->active = active;
        c->explicit_beams = explicit_beams;
    }
};

// The information panel: the base type of the shown type, and the shown check's combinations.
void draw_info_panel(model::Editor& editor, const MainSheet& m) {
    // Two text columns 200 pixels apart, each stepping down 12 pixels per line.
    constexpr int kLine = 12, kColumn = 200;
    const vw::Rect& r = m.panel;
    vw::pxFgc_(vw::_MENUE_CI);
    const int xs[] = {r.x1, r.x2, r.x2, r.x1}, ys[] = {r.y1, r.y1, r.y2, r.y2};
    // The panel rectangle is filled with the menu colour first, which wipes the text of the
    // previous draw.
    vw::pxFill_(4, xs, ys, 0);
    // y[0] and y[1] are the next baselines of column 0 and column 1, so lines of the two columns
    // may interleave in the vector.
    int y[2] = {r.y1 + kLine, r.y1 + kLine};
    for (const InfoLine& l : info_panel_lines(editor, *m.type(), m.check())) {
        vw::pxFgc_(l.red ? vw::Nearest_Color_Index_(255, 0, 0) : vw::_BLACK_CI);
        vw::pxText_(r.x1 + 4 + l.column * kColumn, y[l.column], l.text.c_str(), static_cast<int>(l.text.size()));
        y[l.column] += kLine;
    }
}

// Picks the type to open with and stores it in loads.first_check_type_shown: the remembered type
// if allowed and holding checks, else the first such type, else the first allowed type, else type
// 0 after a warning.
int first_type_shown(model::Editor& editor, LoadsState& loads) {
    int& remembered = loads.first_check_type_shown;
    auto allowed_with_checks = [&editor](const DesignCheckType& t) {
        return model::type_allowed(editor, t) && t.check_count() > 0;
    };
    if (const DesignCheckType* t = model::check_type_at(editor, remembered); t && allowed_with_checks(*t))
        return remembered;
    int i = 0, first_allowed = -1;
    for (const DesignCheckType& t : editor.load_model.check_types) {
        if (allowed_with_checks(t)) return remembered = i;
        if (first_allowed < 0 && model::type_allowed(editor, t)) first_allowed = i;
        ++i;
    }
    if (first_allowed < 0) {
        show_lines({"    Warnung:", "    Es existiert kein Nachweis,", "    der im gegebenen Rechenmodus",
                    "    geführt werden kann!"},
                   2);
        first_allowed = 0;
    }
    return remembered = first_allowed;
}

void fill_type_list(model::Editor& editor, int list) {
    vw::Clear_Stringlist_(list);
    for (const DesignCheckType& t : editor.load_model.check_types) vw::Add_String_to_Stringlist_(list, t.name.c_str());
}

// Lays out the main sheet; each item is bound to a MainSheet field, and the type list's handle
// goes out through `types` for later refills.
void define_main_sheet(model::Editor& editor, LoadsState& loads, MainSheet& m, int* types) {
    SheetPlace& place = loads.places.design_checks;
    const vw::Rect s = define_placed_sheet(place, 411, 348, "Nachweise", "NCHW_DEFINE");
    vw::Add_Picture_to_PS_({s.x1 + 10, s.y1 + 180, s.x2 - 10, s.y1 + 236}, "nchwbuts.bmp");
    m.panel = {s.x1 + 10, s.y1 + 242, s.x2 - 10, s.y2 - 40};
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 40, "NACHWEISTYP");
    *types = vw::Add_Stringlist_to_PS_({s.x1 + 110, s.y1 + 28, s.x2 - 10, s.y1 + 48}, 33, 16, 999, &m.type_index,
                                       type_list, kActive);
    vw::Name_PS_Item_(*types, "check_type");
    fill_type_list(editor, *types);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 70, "LFD. NR.");
    m.running = vw::Add_Stringlist_to_PS_({s.x1 + 110, s.y1 + 58, s.x1 + 160, s.y1 + 78}, 3, 16, 30, &m.check_index,
                                          running_list, kActive);
    vw::Name_PS_Item_(m.running, "check_index");
    vw::Draw_Funny_Text_to_PS_(s.x1 + 200, s.y1 + 70, "NACHWEISNR.+");
    // fields[0..9] are the items that need a shown check; the new, types and confirm buttons stay
    // outside it and remain usable without a check.
    m.fields[0] =
        vw::Add_Float_to_PS_({s.x1 + 310, s.y1 + 58, s.x2 - 10, s.y1 + 78}, &m.number, "%3.0f", number_field, kActive);
    vw::Name_PS_Item_(m.fields[0], "check_number");
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 100, "BEZEICHNUNG");
    m.fields[1] = vw::Add_Text_to_PS_({s.x1 + 110, s.y1 + 88, s.x2 - 10, s.y1 + 108}, &m.name,
                                      model::kCheckNameEditLength, name_field, kActive);
    vw::Name_PS_Item_(m.fields[1], "check_name");
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 130, "EINSTELLUNG");
    m.fields[2] = vw::Add_Stringlist_to_PS_({s.x1 + 110, s.y1 + 118, s.x1 + 220, s.y1 + 138}, 11, 2, 2,
                                            &m.explicit_beams, setting_list, kActive);
    vw::Name_PS_Item_(m.fields[2], "check_beams_setting");
    vw::Add_String_to_Stringlist_(m.fields[2], ui("alle Stäbe ").c_str());
    vw::Add_String_to_Stringlist_(m.fields[2], ui("Stabauswahl").c_str());
    m.fields[3] =
        vw::Add_Single_Button_to_PS_({s.x1 + 225, s.y1 + 118, s.x1 + 260, s.y1 + 138},
                                     {"", "nchwbuts.bmp", 0, "Stabauswahl\ndefinieren"}, beams_button, kActive);
    m.fields[4] =
        vw::Add_Single_Button_to_PS_({s.x1 + 265, s.y1 + 118, s.x1 + 300, s.y1 + 138},
                                     {"", "nchwbuts.bmp", 1, "Optionen\ndefinieren"}, options_button, kActive);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 160, "STATUS");
    m.fields[5] = vw::Add_Logical_Button_to_PS_({s.x1 + 110, s.y1 + 148, s.x1 + 220, s.y1 + 164}, "aktiviert",
                                                &m.active, active_button, kActive);
    m.fields[6] =
        vw::Add_Single_Button_to_PS_({s.x1 + 10, s.y1 + 180, s.x1 + 50, s.y1 + 210},
                                     {"", "nchwbuts.bmp", 2, ui("Nachweis\nlöschen")}, delete_button, kActive);
    add_button({s.x1 + 60, s.y1 + 180, s.x1 + 110, s.y1 + 210}, "neu", new_button);
    vw::Add_Single_Button_to_PS_({s.x1 + 120, s.y1 + 180, s.x1 + 160, s.y1 + 210},
                                 {"", "nchwbuts.bmp", 3, ui("Überlagerungsparameter\nder Nachweistypen\nbearbeiten")},
                                 types_button, kActive);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 200, s.y1 + 190, "BEARBEITUNG");
    vw::Draw_Funny_Text_to_PS_(s.x1 + 200, s.y1 + 204, "LASTKOMBINATIONEN:");
    m.fields[7] =
        vw::Add_Single_Button_to_PS_({s.x1 + 200, s.y1 + 210, s.x1 + 240, s.y1 + 236},
                                     {"", "nchwbuts.bmp", 4, "automatisch\ngenerieren"}, generate_button, kActive);
    m.fields[8] = vw::Add_Single_Button_to_PS_({s.x1 + 245, s.y1 + 210, s.x1 + 285, s.y1 + 236},
                                               {"", "nchwbuts.bmp", 5, "kopieren von"}, copy_button, kActive);
    m.fields[9] = vw::Add_Single_Button_to_PS_({s.x1 + 290, s.y1 + 210, s.x1 + 330, s.y1 + 236},
                                               {"", "nchwbuts.bmp", 6, "manuell\nbearbeiten"}, manual_button, kActive);
    add_button({s.x1 + 10, s.y2 - 34, s.x1 + 90, s.y2 - 10}, "abbrechen", cancel_button, kInactive);
    add_button({s.x2 - 90, s.y2 - 34, s.x2 - 10, s.y2 - 10}, "bestätigen", confirm_button);
    // The information panel is drawn on the screen: a window that shows the sheet over the
    // screen shows the screen there (the last item, so the others keep their numbers).
    vw::Add_Picture_to_PS_(m.panel, "");
}

// Shows the first check of the current type, or none when it has no checks.
void show_type(MainSheet& m) {
    m.check_index = 0;
    m.show(m.check());
}

// Afterwards the previous position is shown: deleting the third of three checks (index 2) shows
// index 1, while deleting index 0 shows the check that moved up into it.
void delete_shown_check(MainSheet& m) {
    DesignCheck* c = m.check();
    if (!c || !ask_lines({"Nachweis löschen?"}, 1)) return;
    DesignCheckType& type = *m.type();
    model::delete_design_check(type, c);
    m.check_index = std::max(0, m.check_index - 1);
    // A type left with no checks loses its name marker.
    if (type.check_count() == 0) model::remove_name_marker(type);
    m.show(m.check());
}

// The types sheet for the shown type; the shown type stays unless it was deleted.
void edit_types_of(model::Editor& editor, MainSheet& m, int types_list) {
    // The shown check is stored before the types sheet runs.
    m.store();
    // The type is remembered by address, because the types sheet may delete types;
    // check_type_index then finds it again or returns a negative index.
    const DesignCheckType* shown = m.type();
    edit_check_types(editor, m.type());
    fill_type_list(editor, types_list);
    const int index = model::check_type_index(editor, shown);
    // The shown type is gone: fall back to type 0 and its first check.
    if (index < 0) {
        m.type_index = 0;
        show_type(m);
        return;
    }
    m.type_index = index;
    // The kept type shows the same check position as before.
    m.show(m.check());
}

void new_check(model::Editor& editor, MainSheet& m, int types_list) {
    DesignCheckType& type = *m.type();
    // kMaxChecksPerType caps the checks of one type; at the cap nothing is created.
    if (type.check_count() >= model::kMaxChecksPerType) {
        show_lines({"maximale Anzahl von Nachweisen", "vom aktuellen Nachweistyp erreicht"});
        return;
    }
    // The shown check is saved before check_index moves to the new one.
    m.store();
    DesignCheck* c = model::new_design_check(editor, type);
    // The new check's name starts as the type name with marker characters turned into blanks,
    // trimmed, cut to the editable length and then padded to the stored length.
    std::string name = type.name;
    std::replace(name.begin(), name.end(), model::kNameMarker, ' ');
    name = std::string(model::trimmed(name)).substr(0, model::kCheckNameEditLength);
    c->name = model::padded(name, model::kCheckNameLength);
    // The type now has a check, so it gets its marker, and the type list is refilled to show it.
    model::add_name_marker(type);
    fill_type_list(editor, types_list);
    // The new check is last in the type's list, so it sits at check_count − 1.
    m.check_index = type.check_count() - 1;
    m.show(c);
}

}  // namespace

// Column 0 holds a heading, the base type's name with markers blanked and trimmed, and its
// regulation; column 1 holds the check's counts, a red line when there is no check, and a red
// DEAKTIVIERT for an inactive check.
std::vector<InfoLine> info_panel_lines(model::Editor& editor, const DesignCheckType& type, const DesignCheck* check) {
    const DesignCheckType* base = model::base_type_of(editor, type);
    std::vector<InfoLine> lines = {{"BASISNACHWEIS", false, 0}};
    if (base) {
        std::string name = base->name;
        std::replace(name.begin(), name.end(), model::kNameMarker, ' ');
        lines.push_back({std::string(model::trimmed(name)), false, 0});
        lines.push_back({base->regulation, false, 0});
    }
    if (!check) {
        lines.push_back({"kein Nachweis definiert", true, 1});
        return lines;
    }
    lines.push_back({"DEFINIERTE LASTKOMBINATIONEN", false, 1});
    lines.push_back({model::format_text("%d Extremierungen", check->extremisation_count()), false, 1});
    lines.push_back({model::format_text("%d Lastkollektive", check->collective_count()), false, 1});
    if (!check->active) lines.push_back({"DEAKTIVIERT", true, 1});
    return lines;
}

void show_check_warning(model::Editor& editor) {
    LoadsState& loads = state(editor);
    enum { close = 1, confirm = 2 };
    // Nothing is shown when no design check exists or the user switched the warning off earlier.
    if (model::count_design_checks(editor) == 0 || loads.check_warning_off) return;
    SheetPlace& place = loads.places.check_warning;
    const vw::Rect s = define_placed_sheet(place, 300, 250, "Warnung", "#NACHWEIS_WARNUNG");
    vw::Add_Picture_to_PS_({s.x1 + 10, s.y1 + 30, s.x1 + 60, s.y1 + 80}, "#warning.RPC");
    int y = s.y1 + 30;
    for (const char* line : {"Es sind bereits", "Nachweise definiert.", "Wenn Sie im soeben aktivierten",
                             "Eigenschaftsblatt inhaltliche", "Änderungen vornehmen, sollten",
                             "die Angaben zu den Extremierungen", "und Lastkollektiven kontrolliert", "werden."})
        vw::Draw_Funny_Text_to_PS_(s.x1 + 70, y += 14, ui(line).c_str());
    int off = 0;
    vw::Add_Logical_Button_to_PS_({s.x1 + 10, s.y2 - 70, s.x2 - 10, s.y2 - 44},
                                  "Diese Warnung in dieser\nSitzung nicht mehr anzeigen.", &off, 0, kActive);
    add_button({s.x2 - 90, s.y2 - 34, s.x2 - 10, s.y2 - 10}, "OK", confirm);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    // Only confirm (2) or close (1) end the sheet; clicking the switch returns code 0 and keeps it
    // open.
    do code = vw::Edit_Prop_Sheet_();
    while (code != confirm && code != close);
    remember_place(place);
    vw::Undefine_Prop_Sheet_();
    // The switch is copied into LoadsState only when the sheet ends, and it stays off from then
    // on.
    if (off) loads.check_warning_off = true;
}

int resolve_check_number_asking(model::Editor& editor, DesignCheck& check, double wanted) {
    // A wanted value below 1 counts as number 1 and larger values are truncated, e.g. 7.9 is
    // tested as 7.
    const int n = wanted < 1 ? 1 : static_cast<int>(wanted);
    // With no other check holding n, or for values below 1, model::resolve_check_number decides
    // from the raw value; only a real conflict opens the sheet.
    if (wanted < 1 || !model::check_with_number(editor, n, &check))
        return model::resolve_check_number(editor, &check, wanted);
    return ask_free_number(editor, state(editor), check, n);
}

void edit_design_checks(model::Editor& editor) {
    LoadsState& loads = state(editor);
    // Without any check types there is nothing to show.
    if (editor.load_model.check_types.empty()) {
        show_lines({"INSTALLATIONSFEHLER!", "Die Nachweistypdaten können", "nicht initialisiert werden."});
        return;
    }
    // Load cases are sorted and add_name_marker runs for every type before the sheet is built;
    // remove_name_marker runs for every type after the loop.
    model::sort_load_cases(editor);
    for (DesignCheckType& t : editor.load_model.check_types) model::add_name_marker(t);
    MainSheet m{editor};
    m.type_index = first_type_shown(editor, loads);
    int types = 0;
    define_main_sheet(editor, loads, m, &types);
    show_type(m);
    vw::Activate_Prop_Sheet_();
    for (;;) {
        // The panel is painted on the screen and not kept by the sheet, so it is redrawn before
        // every edit.
        draw_info_panel(editor, m);
        const int code = vw::Edit_Prop_Sheet_();
        if (code == confirm_button || code == 1) break;  // 1: the sheet's own close
        switch (code) {
            case type_list:
                m.store();
                // A newly chosen type always opens at its first check.
                show_type(m);
                // A type not allowed in the current calculation mode is still shown, with a
                // warning.
                if (!model::type_allowed(editor, *m.type()))
                    show_lines({"    Der ausgewählte Nachweis", "    wird im aktuell definierten",
                                "    Rechenmodus nicht unterstützt!"},
                               1);
                break;
            case running_list: m.show(m.check()); break;
            case number_field:
                if (DesignCheck* c = m.check()) {
                    // The resolved number goes into the check and back into the field, so the
                    // field shows the number actually kept.
                    c->number = resolve_check_number_asking(editor, *c, m.number);
                    m.number = c->number;
                }
                break;
            // Each change of the name is stored at once.
            case name_field: m.store(); break;
            case beams_button:
                if (DesignCheck* c = m.check()) edit_check_beams(editor, *m.type(), *c);
                break;
            case options_button:
                if (DesignCheck* c = m.check()) edit_check_options(editor, *m.type(), c);
                break;
            case delete_button: delete_shown_check(m); break;
            case new_button: new_check(editor, m, types); break;
            case generate_button:
                if (DesignCheck* c = m.check()) start_generation(editor, *m.type(), *c);
                break;
            case copy_button:
                if (DesignCheck* c = m.check()) copy_combinations(editor, *m.type(), *c);
                break;
            case manual_button:
                if (DesignCheck* c = m.check()) edit_combinations(editor, *m.type(), *c);
                break;
            case types_button: edit_types_of(editor, m, types); break;
            default: break;
        }
    }
    // Values still in the bound fields are stored before the sheet is removed.
    m.store();
    vw::Undefine_Prop_Sheet_();
    for (DesignCheckType& t : editor.load_model.check_types) model::remove_name_marker(t);
}

}  // namespace editor::loads
