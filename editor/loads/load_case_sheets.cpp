/*
 * Edits the load model through property sheets. There are main sheets for load cases and for
 * imperfections, and smaller sheets for creep and buckling data, alternative group names, a
 * pick-by-name list and a summary. Each main sheet binds its controls to a view struct that holds
 * copies of the current record's fields. `store` writes those copies back before any switch,
 * delete or sub-sheet. `show` then loads the next record, so edits survive moving between numbers.
 * Imperfections are load-case records numbered above kImperfectionBase, and their group field
 * holds the imperfection type.
 */
#include "editor/loads/load_case_sheets.h"

#include <string>
#include <vector>

#include "common/entry.h"
#include "editor/loads/design_check_sheets.h"
#include "editor/loads/loads_state.h"
#include "editor/loads/sheet_frame.h"
#include "editor/model/entry.h"
#include "editor/sheets/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::loads {

namespace {

namespace vw = platform::vemowin;
using model::Action;
using model::LoadCase;

// The number lists offer 1 to 98, and list index i stands for number i + 1. For imperfections the
// number is kImperfectionBase + i + 1. The pick-by-name list also holds at most 98 names.
constexpr int kNumberEntries = 98;
constexpr int kImperfectionBase = model::kImperfectionBase;
// These names go through set_name, so they are stored padded like every other name.
const char* const kNewLoadCaseName = "neuer Lastfall";
const char* const kNewImperfectionName = "neue Imperfektion";

// The sheet's own close counts as OK.
enum LoadCaseCode {
    lc_close = 1,
    lc_number = 2,
    lc_delete = 3,
    lc_search = 4,
    lc_action = 6,
    lc_group = 7,
    lc_actions_more = 8,
    lc_groups_more = 9,
    // The cancel buttons of both main sheets are created inactive. Only OK or the sheet's close
    // end them.
    lc_cancel = 10,
    lc_summary = 11,
    lc_ok = 12,
};

// Reads up to the first NUL. set_name always writes one into the extra last slot.
std::string text_of(const std::array<char, model::kLoadCaseNameLength + 1>& field) { return field.data(); }

// Writes the name as padded by model::padded into the fixed field. It then forces a NUL into the
// final slot so the field always ends there.
void set_name(LoadCase& c, const std::string& name) {
    const std::string text = model::padded(name, model::kLoadCaseNameLength);
    std::copy(text.begin(), text.end(), c.name.begin());
    c.name[model::kLoadCaseNameLength] = '\0';
}

// Returns the first load case with exactly this number, or null. Unlike find_or_create_load_case,
// it never adds a record.
LoadCase* find_record(model::Editor& editor, int number) {
    return editor.load_model.load_cases.find_first([&](const LoadCase& c) { return c.number == number; });
}

// Writes "%2d" entries 1 to 98 in order, which keeps list index equal to number minus one.
void fill_number_list(int list) {
    vw::Clear_Stringlist_(list);
    for (int n = 1; n <= kNumberEntries; ++n) vw::Add_String_to_Stringlist_(list, model::format_text("%2d", n).c_str());
}

// Asks, for example, "Lastfall 5" / "neu einrichten?". It returns true only when the user agrees.
bool ask_create(const char* what, int n) {
    return ask_lines({model::format_text("%s %d", what, n), "neu einrichten?"}, 1);
}

// The shown fields of the load-case sheet and the record they belong to.
struct LoadCaseView {
    // The record that store writes into. Without one, store does nothing.
    LoadCase* current = nullptr;
    int number_index = 0;
    std::string name;
    // An index into the model's action list, in the order fill_action_list shows it.
    int action_index = 0;
    // 0 is the " - " entry. Values from 1 on are the groups A, B and so on, as added by
    // define_load_case_sheet.
    int group = 0;
    // The handle of the action list, needed to refill it after the actions sheet.
    int action_list = 0;

    // Copies the record into the shown fields. A load case without an action shows action index 0.
    void show(model::Editor& editor, LoadCase* c) {
        current = c;
        number_index = c->number - 1;
        name = model::trimmed(text_of(c->name)).empty() ? text_of(c->name) : text_of(c->name);
        action_index = c->action ? model::action_index(editor, c->action) : 0;
        group = c->group;
    }
    // Maps the list index back to an action pointer through model::action_by_index. store is const
    // because it changes only the record, not the view.
    void store(model::Editor& editor) const {
        if (!current) return;
        set_name(*current, name);
        current->action = model::action_by_index(editor, action_index);
        current->group = group;
    }
};

// One entry per action in model order, so the list index equals the index that model::action_index
// returns.
void fill_action_list(model::Editor& editor, int list) {
    vw::Clear_Stringlist_(list);
    for (const Action& a : editor.load_model.actions) vw::Add_String_to_Stringlist_(list, a.name.data());
}

// Deletes the current load case when the user agrees; the next current one, or null.
LoadCase* delete_current_load_case(model::Editor& editor, LoadCase* c) {
    if (model::count_load_cases(editor, 1) < 2) {
        show_lines({"Der letzte Lastfall kann", "nicht aufgegeben werden!"});
        return c;
    }
    const int pictures = model::count_pictures_of(editor, c->number);
    if (pictures > 0) {
        const std::string first =
            pictures == 1 ? model::format_text("Der Lastfall %d enthält ein Lastbild", c->number)
                          : model::format_text("Der Lastfall %d enthält %d Lastbilder", c->number, pictures);
        if (!ask_lines({first, "Bei Aufgabe des Lastfalles werden auch", "die zugeordneten Lastbilder gelöscht.", " ",
                        "Lastfall wirklich löschen?"},
                       0))
            return c;
    }
    // The number is saved first because c must not be used once delete_load_case has removed it.
    // The pictures go before the case itself.
    const int number = c->number;
    model::delete_load_case_load_pictures(editor, number);
    model::delete_load_case(editor, c);
    return model::nearest_load_case(editor, number);
}

// The new case takes the action and group currently shown, so it inherits the settings of the case
// being left.
LoadCase* new_load_case(model::Editor& editor, int number, const LoadCaseView& shown) {
    LoadCase* c = model::find_or_create_load_case(editor, number);
    set_name(*c, kNewLoadCaseName);
    c->action = model::action_by_index(editor, shown.action_index);
    c->group = shown.group;
    return c;
}

// The first placement puts the sheet near the right edge at mid-height. v.current must already be
// set, because the picture count and the bound fields come from it.
void define_load_case_sheet(model::Editor& editor, SheetPlace& place, LoadCaseView& v, int* number_list) {
    if (!place.placed) place = {true, vw::_NPIXEL_X - 350, vw::_NPIXEL_Y / 2};
    const vw::Rect s = define_placed_sheet(place, 300, 297, "LASTFALLEIGENSCHAFTEN", "_LCSE_PROPS_SHEET");
    const int pictures = model::count_pictures_of(editor, v.current->number);
    const std::string count = pictures == 0   ? "kein Lastbild in LF"
                              : pictures == 1 ? "ein Lastbild in LF"
                                              : model::format_text("%d Lastbilder in LF", pictures);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 36, ui(count).c_str());
    *number_list = vw::Add_Stringlist_to_PS_({s.x1 + 160, s.y1 + 26, s.x1 + 200, s.y1 + 46}, 3, 16, kNumberEntries,
                                             &v.number_index, lc_number, kActive);
    fill_number_list(*number_list);
    vw::Add_Single_Button_to_PS_({s.x1 + 205, s.y1 + 26, s.x1 + 230, s.y1 + 46},
                                 {"", "delbuts.bmp", 0, common::cp850("löschen")}, lc_delete, kActive);
    add_button({s.x1 + 10, s.y1 + 56, s.x2 - 10, s.y1 + 86}, "existierende\nLastfälle suchen", lc_search);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 100, "Lastfallbezeichnung");
    vw::Name_PS_Item_(vw::Add_Text_to_PS_({s.x1 + 10, s.y1 + 106, s.x2 - 10, s.y1 + 126}, &v.name,
                                          model::kLoadCaseNameLength, 0, kActive),
                      "load_case_name");
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 146, "Einwirkungszuordnung");
    // The list is bound to v.action_index and returns lc_action. It is filled right after from the
    // model's actions.
    v.action_list = vw::Add_Stringlist_to_PS_({s.x1 + 10, s.y1 + 152, s.x1 + 190, s.y1 + 172}, 21, 16, 99,
                                              &v.action_index, lc_action, kActive);
    vw::Name_PS_Item_(v.action_list, "load_case_action");
    fill_action_list(editor, v.action_list);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 200, s.y1 + 146, "Gruppe");
    // The list is bound to v.group, with " - " at index 0 and then one letter per alternative
    // group.
    const int groups = vw::Add_Stringlist_to_PS_({s.x1 + 200, s.y1 + 152, s.x2 - 10, s.y1 + 172}, 3, 11, 11, &v.group,
                                                 lc_group, kActive);
    vw::Name_PS_Item_(groups, "load_case_group");
    vw::Add_String_to_Stringlist_(groups, " - ");
    for (int g = 0; g < model::kAltGroupCount; ++g)
        vw::Add_String_to_Stringlist_(groups, model::format_text(" %c ", 'A' + g).c_str());
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 196, "Einwirkungsdefinitionen ......");
    add_button({s.x2 - 40, s.y1 + 184, s.x2 - 10, s.y1 + 204}, "...", lc_actions_more);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 222, "Bezeichnungen der alt. Gruppen");
    add_button({s.x2 - 40, s.y1 + 210, s.x2 - 10, s.y1 + 230}, "....", lc_groups_more);
    add_button({s.x1 + 10, s.y2 - 36, s.x1 + 80, s.y2 - 12}, "abbrechen", lc_cancel, kInactive);
    add_button({s.x1 + 150, s.y2 - 36, s.x1 + 220, s.y2 - 12}, "Übersicht", lc_summary);
    add_button({s.x2 - 70, s.y2 - 36, s.x2 - 10, s.y2 - 12}, "OK", lc_ok);
}

// Moves to the number the user chose (or picked by name); false when the user refused to
// create it.
bool choose_load_case(model::Editor& editor, LoadCaseView& v, int number) {
    // The shown fields are stored first so that edits to the case being left are kept. On a
    // refused creation, number_index is reset so the list shows the current number again and the
    // view stays on it.
    v.store(editor);
    LoadCase* c = find_record(editor, number);
    if (!c) {
        if (!ask_create("Lastfall", number)) {
            v.number_index = v.current->number - 1;
            return false;
        }
        c = new_load_case(editor, number, v);
    }
    v.show(editor, c);
    return true;
}

}  // namespace

// Returns the number of the load case shown when the sheet closes. A default action is ensured
// first, so a new case always gets the first action.
int edit_load_case_props(model::Editor& editor, int number) {
    LoadSheetPlaces& places = state(editor).places;
    if (editor.load_model.actions.empty()) model::ensure_default_action(editor);
    // This is checked before find_or_create_load_case, which would otherwise add the record and
    // hide whether it existed.
    const bool existed = find_record(editor, number) != nullptr;
    LoadCaseView v;
    LoadCase* c = model::find_or_create_load_case(editor, number);
    if (!existed) {
        set_name(*c, kNewLoadCaseName);
        c->action = editor.load_model.actions.head();
    }
    v.show(editor, c);
    int number_list = 0;
    define_load_case_sheet(editor, places.load_case, v, &number_list);
    vw::Activate_Prop_Sheet_();
    show_check_warning(editor);
    // The question comes only after the sheet is shown, and only when other regular load cases
    // exist. The very first load case is created without asking. A refusal removes the new record
    // again and returns the nearest number, or 0 when none is left.
    if (!existed && model::count_load_cases(editor, 1) > 1 && !ask_create("Lastfall", number)) {
        model::delete_load_case(editor, c);
        vw::Undefine_Prop_Sheet_();
        LoadCase* nearest = model::nearest_load_case(editor, number);
        return nearest ? nearest->number : 0;
    }
    for (;;) {
        const int code = vw::Edit_Prop_Sheet_();
        if (code == lc_ok || code == lc_close) break;
        switch (code) {
            // The list index plus one is the chosen number. choose_load_case stores the old case
            // before switching.
            case lc_number: choose_load_case(editor, v, v.number_index + 1); break;
            case lc_search: {
                v.store(editor);
                // 0 means nothing was picked. The fields were stored beforehand because the name
                // list shows the record's name.
                const int picked = choose_load_case_by_name(editor, v.current->number);
                if (picked > 0) choose_load_case(editor, v, picked);
                break;
            }
            case lc_delete:
                // The view switches only when the case was actually deleted.
                if (LoadCase* next = delete_current_load_case(editor, v.current); next != v.current)
                    v.show(editor, next);
                break;
            case lc_actions_more:
                v.store(editor);
                // The actions sheet can add, remove or rename actions. The list is refilled
                // afterwards and the current case shown again, so the action index matches the new
                // list.
                edit_actions(editor, v.current->action);
                fill_action_list(editor, v.action_list);
                v.show(editor, v.current);
                break;
            case lc_groups_more: edit_alt_group_names(editor); break;
            case lc_summary:
                v.store(editor);
                show_load_case_summary(editor);
                break;
            default: break;
        }
    }
    // OK and the sheet's close both keep the edits.
    v.store(editor);
    vw::Undefine_Prop_Sheet_();
    return v.current->number;
}

// Imperfections -----------------------------------------------------------------------------

namespace {

enum ImperfectionCode {
    im_close = 1,
    im_number = 2,
    im_delete = 3,
    im_type = 4,
    im_more = 5,
    im_search = 6,
    im_cancel = 7,
    im_ok = 8,
};

// The sheet's view of one imperfection. type mirrors the record's group field. more holds the
// "..." button, which is active only for eigenmode imperfections.
struct ImperfectionView {
    LoadCase* current = nullptr;
    int number_index = 0;
    int type = 0;
    std::string name;
    int more = 0;

    // Calls Change_Activity_PS_ on more, so the sheet must already be defined. edit_imperfections
    // does this in that order.
    void show(LoadCase* c) {
        current = c;
        number_index = c->number - kImperfectionBase - 1;
        type = c->group;
        name = text_of(c->name);
        vw::Change_Activity_PS_(more, type == model::eigenmode_imperfection ? kActive : kInactive);
    }
    void store() const {
        set_name(*current, name);
        current->group = type;
    }
};

// The first record numbered above kImperfectionBase, or null when there are no imperfections.
LoadCase* first_imperfection(model::Editor& editor) {
    return editor.load_model.load_cases.find_first([](const LoadCase& c) { return c.number > kImperfectionBase; });
}

// Takes the load case nearest to kImperfectionBase + n and returns its imperfection number. It
// returns 0 when that record is a regular load case or when there is none.
int nearest_imperfection(model::Editor& editor, int n) {
    const LoadCase* c = model::nearest_load_case(editor, kImperfectionBase + n);
    return c && c->number > kImperfectionBase ? c->number - kImperfectionBase : 0;
}

// A new imperfection starts with the manual type and the new-imperfection name.
LoadCase* new_imperfection(model::Editor& editor, int n) {
    LoadCase* c = model::find_or_create_load_case(editor, kImperfectionBase + n);
    set_name(*c, kNewImperfectionName);
    c->group = model::manual_imperfection;
    return c;
}

// v.more keeps the "..." button's handle, which show and the type change use to switch its
// activity.
void define_imperfection_sheet(SheetPlace& place, ImperfectionView& v) {
    const vw::Rect s = define_placed_sheet(place, 294, 159, "IMPERFEKTIONEN", "IMPERFEKTS");
    const int list = vw::Add_Stringlist_to_PS_({s.x1 + 10, s.y1 + 30, s.x1 + 50, s.y1 + 50}, 3, 10, kNumberEntries,
                                               &v.number_index, im_number, kActive);
    fill_number_list(list);
    vw::Add_Single_Button_to_PS_({s.x1 + 55, s.y1 + 30, s.x1 + 80, s.y1 + 50},
                                 {"", "delbuts.bmp", 0, common::cp850("löschen")}, im_delete, kActive);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 95, s.y1 + 44, "Typ");
    const int types =
        vw::Add_Stringlist_to_PS_({s.x1 + 120, s.y1 + 30, s.x1 + 220, s.y1 + 50}, 9, 2, 2, &v.type, im_type, kActive);
    vw::Add_String_to_Stringlist_(types, "manuell  ");
    vw::Add_String_to_Stringlist_(types, "Eigenwert");
    v.more = add_button({s.x1 + 225, s.y1 + 30, s.x2 - 10, s.y1 + 50}, "...", im_more);
    // The search button holds its two lines of text, and the label below stands clear of it.
    add_button({s.x1 + 10, s.y1 + 52, s.x2 - 10, s.y1 + 83}, "existierende\nLastfälle suchen", im_search);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 100, "Bezeichnung der Imperfektion");
    vw::Name_PS_Item_(vw::Add_Text_to_PS_({s.x1 + 10, s.y1 + 102, s.x2 - 10, s.y1 + 120}, &v.name,
                                          model::kLoadCaseNameLength, 0, kActive),
                      "imperfection_name");
    add_button({s.x1 + 10, s.y2 - 30, s.x1 + 80, s.y2 - 8}, "abbrechen", im_cancel, kInactive);
    add_button({s.x2 - 70, s.y2 - 30, s.x2 - 10, s.y2 - 8}, "OK", im_ok);
}

// Works like choose_load_case but on kImperfectionBase + n. On refusal the list is reset to the
// current imperfection.
bool choose_imperfection(model::Editor& editor, ImperfectionView& v, int n) {
    v.store();
    LoadCase* c = find_record(editor, kImperfectionBase + n);
    if (!c) {
        if (!ask_create("Imperfektion", n)) {
            v.number_index = v.current->number - kImperfectionBase - 1;
            return false;
        }
        c = new_imperfection(editor, n);
    }
    v.show(c);
    return true;
}

}  // namespace

// Returns the imperfection number shown at close. It returns 0 when the last imperfection is
// deleted, and the nearest number or 0 when creation is refused. n = 0 means the first existing
// imperfection. With none existing, n is raised to at least 1, so the user is asked to create
// imperfection 1.
int edit_imperfections(model::Editor& editor, int n) {
    if (!first_imperfection(editor)) n = std::max(n, 1);
    LoadCase* c = n == 0 ? first_imperfection(editor) : find_record(editor, kImperfectionBase + n);
    if (!c) {
        // On refusal no sheet is shown at all.
        if (!ask_create("Imperfektion", n)) return nearest_imperfection(editor, n);
        c = new_imperfection(editor, n);
    }
    ImperfectionView v;
    define_imperfection_sheet(state(editor).places.imperfection, v);
    v.show(c);
    vw::Activate_Prop_Sheet_();
    for (;;) {
        const int code = vw::Edit_Prop_Sheet_();
        if (code == im_ok || code == im_close) break;
        switch (code) {
            case im_number: choose_imperfection(editor, v, v.number_index + 1); break;
            case im_search: {
                v.store();
                const int picked = choose_load_case_by_name(editor, v.current->number);
                // Only a pick above kImperfectionBase switches the view. A regular load case
                // picked here is ignored.
                if (picked > kImperfectionBase) choose_imperfection(editor, v, picked - kImperfectionBase);
                break;
            }
            case im_type:
                // The type reaches the record only through store. Here it only toggles the "..."
                // button.
                vw::Change_Activity_PS_(v.more, v.type == model::eigenmode_imperfection ? kActive : kInactive);
                break;
            case im_more:
                v.store();
                // The creep and buckling sheet edits the current record directly after its shown
                // fields are stored.
                edit_creep_buckling(editor, *v.current);
                break;
            case im_delete: {
                // After deletion, the pictures and the record go in the same order as for load
                // cases. Deleting the last imperfection closes the sheet and returns 0.
                if (!ask_lines({"ausgewählte", "Imperfektion", "löschen?"}, 1)) break;
                const int number = v.current->number;
                model::delete_load_case_load_pictures(editor, number);
                model::delete_load_case(editor, v.current);
                if (!first_imperfection(editor)) {
                    vw::Undefine_Prop_Sheet_();
                    return 0;
                }
                v.show(model::nearest_load_case(editor, number));
                break;
            }
            default: break;
        }
    }
    v.store();
    vw::Undefine_Prop_Sheet_();
    return v.current->number - kImperfectionBase;
}

// Small sheets ---------------------------------------------------------------------------------

void edit_creep_buckling(model::Editor& editor, LoadCase& imperfection) {
    enum { close = 1, cancel = 2, ok = 3 };
    SheetPlace& place = state(editor).places.creep_buckling;
    const vw::Rect s = define_placed_sheet(place, 386, 217, "KRIECHEN UND KNICKEN", "_EULER_SHEET");
    vw::Set_Prop_Sheet_Edit_Float_Auto_Mode_(true);
    // The sheet edits these copies. They and the factor table are written back on OK and also on
    // the sheet's close; only cancel discards them.
    double values[4] = {imperfection.beam, imperfection.mode, imperfection.eccentricity, imperfection.creep};
    // Beam and mode are shown without decimals, while eccentricity and the creep number have two.
    const char* formats[] = {"%4.0f", "%4.0f", "%4.2f", "%4.2f"};
    const char* names[] = {"creep_beam", "creep_mode", "creep_eccentricity", "creep_number"};
    // The lines of a label one line of the sheet's text apart, the rows' labels clear of each other.
    constexpr int kLabelLineStep = 13;
    const char* labels[][3] = {{"Stabnummer des Stabes,", "von dem die bez. Aus-", "mitte ermittelt wird"},
                               {"ausgewählte Eigen-", "form (Knickfigur)", ""},
                               {"zusätzliche Ausmitte", "für Knickfigur in m", ""},
                               {"Kriechzahl für", "Dauerlast", ""}};
    for (int i = 0; i < 4; ++i) {
        // Rows are 40 pixels apart. A label of up to three lines spans 26 pixels, so it ends
        // before the next row.
        const int y = s.y1 + 34 + 40 * i;
        for (int l = 0; l < 3; ++l)
            if (*labels[i][l]) vw::Draw_Funny_Text_to_PS_(s.x1 + 170, y + kLabelLineStep * l, ui(labels[i][l]).c_str());
        vw::Name_PS_Item_(vw::Add_Float_to_PS_({s.x2 - 70, y, s.x2 - 10, y + 20}, &values[i], formats[i], 0, kActive),
                          names[i]);
    }
    const int table = vw::Add_Tabel_to_PS_({s.x1 + 10, s.y1 + 30, s.x1 + 150, s.y2 - 40}, 7, 0, kActive);
    vw::Name_PS_Item_(table, "creep_factors");
    vw::Add_Column_to_Tabel_(table, "LF-Nr.", 4);
    vw::Add_Column_to_Tabel_(table, "Faktor", 5);
    for (const model::LoadCaseFactor& f : imperfection.factors)
        vw::Add_Row_to_Tabel_(table, {model::format_text("%4.0f", static_cast<double>(f.load_case)),
                                      model::format_text("%5.2f", f.factor)});
    add_button({s.x1 + 10, s.y2 - 32, s.x1 + 90, s.y2 - 10}, "abbrechen", cancel);
    add_button({s.x2 - 90, s.y2 - 32, s.x2 - 10, s.y2 - 10}, "OK", ok);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    do code = vw::Edit_Prop_Sheet_();
    while (code != ok && code != cancel && code != close);
    if (code != cancel) {
        imperfection.beam = values[0];
        imperfection.mode = values[1];
        imperfection.eccentricity = values[2];
        imperfection.creep = values[3];
        // The factors are rebuilt from every table row. A cell that atof cannot read gives 0, and
        // the load-case number is truncated, for example "3.7" becomes 3.
        imperfection.factors.clear();
        for (int r = 0; r < vw::Tabel_Row_Count_(table); ++r)
            imperfection.factors.push_back({static_cast<std::int32_t>(std::atof(vw::Tabel_Cell_(table, r, 0).c_str())),
                                            std::atof(vw::Tabel_Cell_(table, r, 1).c_str())});
    }
    // The place is remembered on every exit, so the sheet reopens where it was left.
    remember_place(place);
    vw::Undefine_Prop_Sheet_();
}

// The sheet shows one row per alternative group, with its letter and name. Names are written back,
// padded to kAltGroupNameLength, only on OK. Rows beyond kAltGroupCount are ignored.
void edit_alt_group_names(model::Editor& editor) {
    enum { close = 1, cancel = 2, ok = 3 };
    SheetPlace& place = state(editor).places.alt_group_names;
    const vw::Rect s = define_placed_sheet(place, 386, 236, "ALTERNATIVE LASTGRUPPEN", "#ALTGROUP_TEXT");
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 34, "Bezeichnungen der\nalternativen Gruppen");
    const int table = vw::Add_Tabel_to_PS_({s.x1 + 10, s.y1 + 50, s.x2 - 10, s.y2 - 40}, 10, 0, kActive);
    vw::Name_PS_Item_(table, "group_names");
    vw::Add_Column_to_Tabel_(table, "", 1);
    vw::Add_Column_to_Tabel_(table, "", model::kAltGroupNameLength);
    for (int g = 0; g < model::kAltGroupCount; ++g)
        vw::Add_Row_to_Tabel_(
            table, {std::string(1, static_cast<char>('A' + g)), editor.load_model.alt_group_names[g].data()});
    add_button({s.x1 + 10, s.y2 - 32, s.x1 + 90, s.y2 - 10}, "abbrechen", cancel);
    add_button({s.x2 - 90, s.y2 - 32, s.x2 - 10, s.y2 - 10}, "OK", ok);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    do code = vw::Edit_Prop_Sheet_();
    while (code != ok && code != cancel && code != close);
    if (code == ok)
        for (int g = 0; g < model::kAltGroupCount && g < vw::Tabel_Row_Count_(table); ++g) {
            const std::string text = model::padded(vw::Tabel_Cell_(table, g, 1), model::kAltGroupNameLength);
            std::copy(text.begin(), text.end(), editor.load_model.alt_group_names[g].begin());
        }
    remember_place(place);
    vw::Undefine_Prop_Sheet_();
}

// The frame's imperfection mode decides whether imperfections or regular load cases are listed. At
// most 98 are listed, and the given number's row is preselected; index stays -1 when it is not
// listed. The picked record's number is returned, or 0 when nothing valid was picked.
int choose_load_case_by_name(model::Editor& editor, int number) {
    const bool imperfections = editor.frame.imperfection_mode == 1;
    std::vector<int> numbers;
    int index = -1;
    vw::Define_Prop_Sheet_(vw::_NPIXEL_X / 2 - 150, 100, vw::_NPIXEL_X / 2 + 150, 400,
                           ui("EXISTIERENDE LASTFÄLLE").c_str());
    const int list = vw::Add_Stringlist_to_PS_({vw::_NPIXEL_X / 2 - 140, 130, vw::_NPIXEL_X / 2 + 140, 150}, 32, 15, 98,
                                               &index, 0, kActive);
    vw::Name_PS_Item_(list, "load_case_names");
    for (const LoadCase& c : editor.load_model.load_cases) {
        // Regular load cases are those numbered from 1 to below kImperfectionBase.
        const bool fits = imperfections ? c.number > kImperfectionBase : c.number > 0 && c.number < kImperfectionBase;
        if (!fits || numbers.size() >= static_cast<std::size_t>(kNumberEntries)) continue;
        if (c.number == number) index = static_cast<int>(numbers.size());
        numbers.push_back(c.number);
        vw::Add_String_to_Stringlist_(list, c.name.data());
    }
    vw::Activate_Prop_Sheet_();
    const int picked = vw::Quick_Edit_Prop_Sheet_(list);
    vw::Undefine_Prop_Sheet_();
    // A pick outside the listed rows, including none, returns 0.
    return picked >= 0 && picked < static_cast<int>(numbers.size()) ? numbers[static_cast<std::size_t>(picked)] : 0;
}

// The rows of the summary: one per load case below 1000, then the legend and the group names.
std::vector<std::string> load_case_summary_rows(model::Editor& editor) {
    std::vector<std::string> rows;
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (c.number < 1 || c.number >= kImperfectionBase) continue;
        std::string row = model::format_text("%2d", c.number) + " " + c.name.data() + " ";
        // Group g from 1 to kAltGroupCount becomes letter 'A' + g - 1. For example, 1 gives A and
        // 0 gives "-".
        row += c.group >= 1 && c.group <= model::kAltGroupCount ? model::format_text("%c", 'A' + c.group - 1) : "-";
        if (c.action) {
            // Indexed by action type: 0 is G, 1 is V, 2 is Z and 3 is S. Any other type shows
            // "(?)".
            const char* tags[] = {"(G) ", "(V) ", "(Z) ", "(S) "};
            const int t = c.action->type;
            row += model::format_text("%3d", model::action_index(editor, c.action) + 1) + " " +
                   (t >= 0 && t <= 3 ? tags[t] : "(?) ") + c.action->name.data();
        } else {
            row += "  - (?) ???";
        }
        rows.push_back(row);
    }
    return rows;
}

// Draws the summary into a scroll area. Rows are placed 16 pixels apart from y = 38, followed by
// the legend. The group-name block appears only if some name is not blank. Help is offered
// repeatedly until Ende or close, and the scroll areas are freed before the sheet goes.
void show_load_case_summary(model::Editor& editor) {
    enum { close = 1, end = 2, help = 3 };
    const int w = 500, h = 400, x1 = (vw::_NPIXEL_X - w) / 2, y1 = (vw::_NPIXEL_Y - h) / 2;
    vw::Define_Prop_Sheet_(x1, y1, x1 + w - 1, y1 + h - 1, "Zusammenstellung der Lastfalleigenschaften");
    vw::Add_Help_to_PS_("_DATA_CHECK_SHEET");
    const int area = sheets::new_scroll_area(editor, x1 + 8, y1 + 30, x1 + w - 8, y1 + h - 50, true, true);
    const int black = vw::_BLACK_CI, red = vw::Nearest_Color_Index_(255, 0, 0);
    const int rule = vw::Nearest_Color_Index_(150, 150, 255);
    sheets::add_scroll_text(editor, area, 5, 15, "Nr.  Bezeichnung", 0, black);
    sheets::add_scroll_text(editor, area, 320, 15, "Gruppe  Einwirkung", 0, black);
    sheets::add_scroll_line(editor, area, 0, 20, 700, 20, rule);
    sheets::add_scroll_line(editor, area, 0, 22, 700, 22, rule);
    int y = 38;
    for (const std::string& row : load_case_summary_rows(editor)) {
        sheets::add_scroll_text(editor, area, 5, y, ui(row), 0, row.ends_with("???") ? red : black);
        y += 16;
    }
    sheets::add_scroll_text(editor, area, 5, y + 16, ui("Erläuterungen:"), 0, black);
    sheets::add_scroll_text(editor, area, 5, y + 32,
                            ui("(G):ständige Lasten  (V):veränderliche Lasten  (S):Sonderlasten  (Z):Zwang"), 0, black);
    y += 48;
    bool heading = false;
    for (int g = 0; g < model::kAltGroupCount; ++g) {
        const std::string name = editor.load_model.alt_group_names[g].data();
        if (model::trimmed(name).empty()) continue;
        if (!heading) {
            // y is advanced before each line is drawn, so every heading and name sits 16 pixels
            // below the previous one.
            sheets::add_scroll_text(editor, area, 5, y += 16, "Bezeichnungen der alternativen Gruppen:", 0, black);
            sheets::add_scroll_line(editor, area, 0, y + 4, 400, y + 4, rule);
            sheets::add_scroll_line(editor, area, 0, y + 6, 400, y + 6, rule);
            heading = true;
        }
        sheets::add_scroll_text(editor, area, 5, y += 16, model::format_text(" %c: %s", 'A' + g, name.c_str()), 0,
                                black);
    }
    add_button({x1 + 20, y1 + h - 40, x1 + 100, y1 + h - 16}, "Ende", end);
    add_button({x1 + w - 100, y1 + h - 40, x1 + w - 20, y1 + h - 16}, "Hilfe", help);
    vw::Activate_Prop_Sheet_();
    sheets::finish_scroll_area(editor, area);
    for (;;) {
        const int code = vw::Edit_Prop_Sheet_();
        if (code == help) vw::Helpview_("_DATA_CHECK_SHEET");
        if (code == end || code == close) break;
    }
    sheets::free_scroll_areas(editor);
    vw::Undefine_Prop_Sheet_();
}

}  // namespace editor::loads
