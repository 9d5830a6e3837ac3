/*
 * Edits the list of design check types in a property sheet, and names single types in a smaller
 * sheet. TypesSheet binds its controls by pointer to its own fields: the two list indices, the
 * material buttons, the material text and the ShownFactors copy. Edits land in those fields first,
 * and keep_shown writes the factors back into a user-defined type before another type is shown or
 * the sheet ends; base types are shown read-only. Each action that changes what must be displayed
 * returns a rebuild code, and run then removes the sheet and defines it again from the fields that
 * show() refreshed. edit_type_name runs its own sheet and is reached both from the rename button
 * and when a new type is made.
 */
#include "editor/loads/check_type_sheets.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editor/loads/design_check_sheets.h"
#include "editor/loads/loads_state.h"
#include "editor/loads/sheet_frame.h"
#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::loads {

namespace {

namespace vw = platform::vemowin;
using model::DesignCheckType;

// Number of material toggles: bit i of a type's material_mask drives button i, so only the four
// lowest bits are shown.
constexpr int kMaterialButtons = 4;

// Result codes of the sheet's controls as Edit_Prop_Sheet_ returns them; handle switches on them,
// and run returns ty_confirm or ty_cancel as the sheet's end code.
enum TypesCode {
    ty_close = 1,
    ty_confirm = 5,
    ty_cancel = 6,
    ty_type_list = 7,
    ty_delete = 8,
    ty_new = 9,
    ty_base_list = 10,
    ty_options = 11,
    ty_help = 12,
    ty_rename = 13,
    ty_material_factors = 20,
};

// Marker characters become spaces and outer blanks are trimmed, so a padded, marked name comes
// back bare for display and for the rename field.
std::string name_without_marker(const DesignCheckType& type) {
    std::string name = type.name;
    std::replace(name.begin(), name.end(), model::kNameMarker, ' ');
    return std::string(model::trimmed(name));
}

// Keeps list order, the same order the base list on the sheet shows, so base_index_ indexes this
// vector.
std::vector<DesignCheckType*> base_types(model::Editor& editor) {
    std::vector<DesignCheckType*> out;
    for (DesignCheckType& t : editor.load_model.check_types)
        if (t.is_base) out.push_back(&t);
    return out;
}

// The factors of the shown type, as the sheet's fields hold them.
struct ShownFactors {
    // Copies of the partial factors; the float fields write into these, not into the type.
    double g_favourable = 0, g_unfavourable = 0, q_favourable = 0, q_unfavourable = 0, restraint = 0;
    // Combination coefficients psi0, psi1 and psi2, each per live-load category; the outer index
    // is the coefficient and the inner one the category, as define_factors binds them.
    std::array<std::array<double, model::kLiveLoadCategories>, 3> psi = {};

    // Fills the copy from a type; show() calls it for every non-null type, base or user-defined.
    void take(const DesignCheckType& t) {
        g_favourable = t.gamma_g_favourable, g_unfavourable = t.gamma_g_unfavourable;
        q_favourable = t.gamma_q_favourable, q_unfavourable = t.gamma_q_unfavourable, restraint = t.gamma_restraint;
        psi = {t.psi0, t.psi1, t.psi2};
    }
    // Only keep_shown calls this, and only for user-defined types, so typing into a base type's
    // fields never reaches the model.
    void give(DesignCheckType& t) const {
        t.gamma_g_favourable = g_favourable, t.gamma_g_unfavourable = g_unfavourable;
        t.gamma_q_favourable = q_favourable, t.gamma_q_unfavourable = q_unfavourable, t.gamma_restraint = restraint;
        t.psi0 = psi[0], t.psi1 = psi[1], t.psi2 = psi[2];
    }
};

class TypesSheet {
public:
    // Without a given type the sheet opens on the head of the list; edit_check_types has already
    // refused an empty list.
    TypesSheet(model::Editor& editor, DesignCheckType* type) : editor_(editor) {
        show(type ? type : editor_.load_model.check_types.head());
    }

    // Runs the sheet until it ends; its end code.
    int run() {
        // Each pass builds the sheet from the fields, edits until handle returns nonzero, saves
        // the sheet's position and removes it. A rebuild code loops to define it again so activity
        // and lists follow the new state; any other code ends the sheet.
        for (;;) {
            define();
            int code = 0;
            do code = handle(vw::Edit_Prop_Sheet_());
            while (code == 0);
            remember_place(place());
            vw::Undefine_Prop_Sheet_();
            if (code != rebuild) return code;
        }
    }

private:
    // Negative, so it can never equal a control code.
    static constexpr int rebuild = -1;
    // Kept in the editor's loads state, so the sheet reopens where it was last left.
    SheetPlace& place() { return state(editor_).places.check_types; }

    void show(DesignCheckType* t) {
        type_ = t;
        // A negative index from check_type_index is clamped to the first entry.
        type_index_ = std::max(0, model::check_type_index(editor_, t));
        const std::vector<DesignCheckType*> bases = base_types(editor_);
        const DesignCheckType* base = t ? model::base_type_of(editor_, *t) : nullptr;
        // If the base is not in base_types, find returns the end and the index equals the size,
        // which the next line resets to 0; with three bases and no match, 3 becomes 0.
        base_index_ = std::max(0, static_cast<int>(std::find(bases.begin(), bases.end(), base) - bases.begin()));
        if (base_index_ >= static_cast<int>(bases.size())) base_index_ = 0;
        // With no type, the factor, material and regulation fields keep their previous values.
        if (!t) return;
        factors_.take(*t);
        // Unpacks the mask: mask 5 (binary 101) turns on buttons 0 and 2, Stahlbeton and Holz.
        for (int i = 0; i < kMaterialButtons; ++i) material_[i] = (t->material_mask >> i) & 1;
        material_text_ = model::material_factors_text(*t);
        regulation_ = t->regulation;
    }
    // Only user-defined types may be edited; base types and a missing type are read-only.
    bool user_type() const { return type_ && !type_->is_base; }
    // What the user typed into a user-defined type's fields goes into it before another type
    // is shown or the sheet ends.
    void keep_shown() const {
        if (user_type()) factors_.give(*type_);
    }

    // Builds every control anew from the current fields; the value controls are active only for
    // user-defined types.
    void define() {
        const vw::Rect s =
            define_placed_sheet(place(), 606, 470, "Überlagerungsparameter der Nachweistypen", "NCHW_PROPERTIES");
        const int values = user_type() ? kActive : kInactive;
        vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 44, "Nachweis");
        // The list writes the chosen index into type_index_ and reports ty_type_list.
        const int types =
            vw::Add_Stringlist_to_PS_({s.x1 + 100, s.y1 + 30, s.x1 + 340, s.y1 + 50}, model::kCheckTypeNameLength, 16,
                                      999, &type_index_, ty_type_list, kActive);
        vw::Name_PS_Item_(types, "types");
        // Lists every type in list order, so type_index_ matches check_type_at.
        for (const DesignCheckType& t : editor_.load_model.check_types)
            vw::Add_String_to_Stringlist_(types, t.name.c_str());
        vw::Add_Single_Button_to_PS_({s.x1 + 345, s.y1 + 30, s.x1 + 370, s.y1 + 50},
                                     {"", "delbuts.bmp", 0, ui("aktuell gewählten\nNachweis löschen")}, ty_delete,
                                     values);
        vw::Add_Single_Button_to_PS_({s.x1 + 375, s.y1 + 30, s.x1 + 420, s.y1 + 50},
                                     {"neu", "", -1, "neuen (benutzerdefinierten)\nNachweis erzeugen"}, ty_new,
                                     kActive);
        vw::Add_Single_Button_to_PS_({s.x1 + 425, s.y1 + 30, s.x1 + 450, s.y1 + 50},
                                     {"", "delbuts.bmp", 1, ui("aktuell gewählten\nNachweis umbenennen")}, ty_rename,
                                     values);
        vw::Add_Single_Button_to_PS_({s.x1 + 455, s.y1 + 30, s.x1 + 480, s.y1 + 50},
                                     {"", "delbuts.bmp", 2, ui("Hilfe zum aktuell\ngewählten Basisnachweis")}, ty_help,
                                     kActive);
        vw::Add_Single_Button_to_PS_({s.x1 + 485, s.y1 + 30, s.x1 + 510, s.y1 + 50},
                                     {"", "delbuts.bmp", 3, "Voreinstellungen\nder Nachweisoptionen\nbearbeiten"},
                                     ty_options, kActive);
        vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 74, "Basisnachweis");
        // Editable only for user-defined types; a choice writes base_index_ and reports
        // ty_base_list.
        const int bases =
            vw::Add_Stringlist_to_PS_({s.x1 + 100, s.y1 + 60, s.x1 + 340, s.y1 + 80}, model::kCheckTypeNameLength, 16,
                                      999, &base_index_, ty_base_list, values);
        vw::Name_PS_Item_(bases, "base_types");
        for (const DesignCheckType* t : base_types(editor_)) vw::Add_String_to_Stringlist_(bases, t->name.c_str());
        vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 104, "Vorschrift");
        vw::Draw_Funny_Text_to_PS_(s.x1 + 100, s.y1 + 104, regulation_.c_str(), true);
        vw::Add_Picture_to_PS_({s.x2 - 90, s.y1 + 60, s.x2 - 10, s.y1 + 110},
                               user_type() ? "#edicall.RPC" : "rudevudu.dur");
        define_materials(s, values);
        define_factors(s, values);
        add_button({s.x1 + 10, s.y2 - 34, s.x1 + 90, s.y2 - 10}, "abbrechen", ty_cancel, kInactive);
        add_button({s.x2 - 90, s.y2 - 34, s.x2 - 10, s.y2 - 10}, "OK", ty_confirm);
        vw::Activate_Prop_Sheet_();
    }
    void define_materials(const vw::Rect& s, int values) {
        vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 134, ui("für Stäbe aus").c_str());
        const char* labels[kMaterialButtons] = {"Stahlbeton", "Stahl", "Holz", "sonstige"};
        // The buttons show the type's material mask; a click changes only what they show.
        for (int i = 0; i < kMaterialButtons; ++i)
            vw::Add_Logical_Button_to_PS_({s.x1 + 110 + 90 * i, s.y1 + 120, s.x1 + 195 + 90 * i, s.y1 + 136}, labels[i],
                                          &material_[i], 0, values);
        vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 164, "Materialsicherheitsbeiwert \xC0M");
        // After an edit it reports ty_material_factors, where handle parses the text into a
        // user-defined type and shows it again.
        vw::Name_PS_Item_(vw::Add_Text_to_PS_({s.x1 + 230, s.y1 + 150, s.x1 + 420, s.y1 + 170}, &material_text_, 21,
                                              ty_material_factors, values),
                          "material_factors");
    }
    void define_factors(const vw::Rect& s, int values) {
        // Binds one float field with two decimals to a member of factors_ and names it for lookup.
        const auto field = [&](int x, int y, double* v, const char* name, int activity) {
            vw::Name_PS_Item_(vw::Add_Float_to_PS_({x, y, x + 45, y + 18}, v, "%4.2f", 0, activity), name);
        };
        const int top = s.y1 + 200;
        vw::Draw_Funny_Text_to_PS_(s.x1 + 10, top, "Teilsicherheitsbeiwerte");
        vw::Draw_Funny_Text_to_PS_(s.x1 + 10, top + 14, ui("für Einwirkungen").c_str());
        vw::Draw_Funny_Text_to_PS_(s.x1 + 100, top + 34, (ui("ständig ") + "\xC0G").c_str());
        vw::Draw_Funny_Text_to_PS_(s.x1 + 160, top + 34, (ui("veränd. ") + "\xC0Q").c_str());
        const char* rows[] = {"günstig", "ungünstig", "Zwang"};
        for (int r = 0; r < 3; ++r) vw::Draw_Funny_Text_to_PS_(s.x1 + 10, top + 56 + 24 * r, ui(rows[r]).c_str());
        field(s.x1 + 100, top + 42, &factors_.g_favourable, "gamma_g_favourable", values);
        field(s.x1 + 100, top + 66, &factors_.g_unfavourable, "gamma_g_unfavourable", values);
        // The favourable variable-action factor is always read-only, even for user-defined types.
        field(s.x1 + 160, top + 42, &factors_.q_favourable, "gamma_q_favourable", kInactive);
        field(s.x1 + 160, top + 66, &factors_.q_unfavourable, "gamma_q_unfavourable", values);
        field(s.x1 + 160, top + 90, &factors_.restraint, "gamma_restraint", values);
        const int left = s.x1 + 230;
        vw::Draw_Funny_Text_to_PS_(left, top, "Kombinationsbeiwerte");
        for (int c = 0; c < 3; ++c)
            vw::Draw_Funny_Text_to_PS_(left + 200 + 55 * c, top + 14, model::format_text("\xB8%d", c).c_str());
        vw::Draw_Funny_Text_to_PS_(left, top + 14, "Einwirkung");
        const char* categories[][5] = {{"Verkehr auf Decken", "Wohnräume; Büroräume;", "Verkaufsräume bis 50 m2",
                                        "Flure; Balkone; Räume", "in Krankenhäusern"},
                                       {"Versammlungsräume;", "Garagen und Parkhäuser;", "Turnhallen; Tribünen;",
                                        "Flure in Lehrgebäuden;", "Büchereien, Archive"},
                                       {"Ausstellungs- und Ver-", "kaufsräume; Geschäfts-", "und Warenhäuser", "", ""},
                                       {"Windlasten", "", "", "", ""},
                                       {"Schneelasten", "", "", "", ""},
                                       {"alle anderen", "", "", "", ""}};
        // Each category's row is as tall as its label: 10 pixels per line plus 4, at least 24. The
        // first category has five lines and takes 54; Windlasten takes max(24, 14) = 24.
        int y = top + 32;
        for (int k = 0; k < model::kLiveLoadCategories; ++k) {
            for (int c = 0; c < 3; ++c)
                field(left + 195 + 55 * c, y, &factors_.psi[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)],
                      model::format_text("psi%d_%d", c, k + 1).c_str(), values);
            int lines = 0;
            // Empty strings only pad the label arrays; they are skipped and not counted.
            for (const char* l : categories[k])
                if (*l) vw::Draw_Funny_Text_to_PS_(left, y + 12 + 10 * lines++, ui(l).c_str());
            y += std::max(24, 10 * lines + 4);
        }
    }

    // One control's action: 0 to go on, `rebuild`, or the code that ends the sheet.
    int handle(int code) {
        switch (code) {
            case ty_close:
            case ty_confirm:
            // Close counts as confirm; all three first keep the typed factors of a user-defined
            // type.
            case ty_cancel: keep_shown(); return code == ty_cancel ? ty_cancel : ty_confirm;
            case ty_type_list:
                // Stores the old type's factors before type_index_, already set by the list,
                // selects the new type; the rebuild follows because activity depends on whether
                // that type is user-defined.
                keep_shown();
                show(model::check_type_at(editor_, type_index_));
                return rebuild;
            // Only a completed deletion rebuilds; a refusal or a base type leaves the sheet as it
            // is.
            case ty_delete: return delete_shown() ? rebuild : 0;
            case ty_new: make_new(); return rebuild;
            case ty_base_list: change_base(); return rebuild;
            case ty_options:
                // The option and help sheets open over this one and need no rebuild.
                if (type_) edit_check_options(editor_, *type_, nullptr);
                return 0;
            case ty_help:
                if (type_) vw::Helpview_(type_->help_key.c_str());
                return 0;
            case ty_rename:
                if (user_type()) edit_type_name(editor_, *type_, false);
                // Rebuilds even without a user type, so the type list shows any new name.
                return rebuild;
            case ty_material_factors:
                // A user type takes the parsed text; then the text is produced again from the
                // type, so a base type's field reverts and a user type's field shows the form the
                // model keeps.
                if (user_type()) model::take_material_factors_text(*type_, material_text_);
                if (type_) material_text_ = model::material_factors_text(*type_);
                return 0;
            default: return 0;
        }
    }
    bool delete_shown() {
        if (!user_type()) return false;
        vw::Init_Message_();
        // Checks of this type are deleted with it, hence the extra warning.
        const bool has_checks = type_->check_count() > 0;
        if (has_checks)
            for (const char* l : {"WARNUNG:", "Wird dieser Nachweistyp gelöscht,", "so werden auch alle diesem Typ",
                                  "zugeordneten Nachweise gelöscht!", ""})
                vw::Fill_Message_(ui(l).c_str());
        vw::Fill_Message_("Der Nachweistyp:");
        vw::Fill_Message_(name_without_marker(*type_).c_str());
        vw::Fill_Message_(ui("soll gelöscht werden?").c_str());
        // With checks at stake the question does not preset yes.
        if (!vw::Answer_is_Yes_(has_checks ? 0 : 1)) return false;
        // prev is read before deletion because type_ is gone afterwards; the head is the fallback
        // when the first type was deleted.
        DesignCheckType* previous = type_->prev;
        model::delete_design_check_type(editor_, type_);
        // Cleared before show() so nothing refers to the deleted type.
        type_ = nullptr;
        show(previous ? previous : editor_.load_model.check_types.head());
        return true;
    }
    void make_new() {
        // Saves the current type's edits before type_ changes.
        keep_shown();
        const std::vector<DesignCheckType*> bases = base_types(editor_);
        // A new type needs a base to copy from; without any base the button does nothing.
        if (bases.empty()) return;
        DesignCheckType* t = model::new_design_check_type(editor_);
        // The true flag copies the chosen base including its factors, so the new type starts with
        // the base's values.
        model::copy_check_type(*t, *bases[static_cast<std::size_t>(base_index_)], true);
        t->name = model::padded("neuer Nachweistyp", model::kCheckTypeNameLength);
        // For a new type the name sheet's cancel button is inactive.
        edit_type_name(editor_, *t, true);
        // Numbered with the count of types after it was created.
        t->number = editor_.load_model.check_types.count();
        show(t);
    }
    void change_base() {
        const std::vector<DesignCheckType*> bases = base_types(editor_);
        // Only user-defined types can change base, and only when bases exist.
        if (!user_type() || bases.empty()) return;
        keep_shown();
        // The user decides whether the base's factors are copied as well.
        const bool with_factors =
            ask_lines({"Überlagerungsparameter", "des gewählten Basisnachweises", "übernehmen?"}, 1);
        model::copy_check_type(*type_, *bases[static_cast<std::size_t>(base_index_)], with_factors);
        // Reloads the fields from the changed type so the sheet shows what was copied.
        show(type_);
    }

    model::Editor& editor_;
    // The shown type; null only when no type could be shown.
    DesignCheckType* type_ = nullptr;
    // type_index_ indexes the full type list and base_index_ the base_types vector; the sheet's
    // lists write both.
    int type_index_ = 0, base_index_ = 0;
    std::array<int, kMaterialButtons> material_ = {};
    std::string material_text_, regulation_;
    ShownFactors factors_;
};

}  // namespace

// Nothing opens when there are no types; close and OK both yield 1.
int edit_check_types(model::Editor& editor, DesignCheckType* current) {
    if (editor.load_model.check_types.empty()) return 0;
    return TypesSheet(editor, current).run() == ty_confirm ? 1 : 0;
}

// Shows the name without the marker. Confirm stores the typed name padded to kCheckTypeNameLength,
// while cancel or close keep the old one.
void edit_type_name(model::Editor& editor, DesignCheckType& type, bool is_new) {
    enum { close = 1, cancel = 2, confirm = 3 };
    SheetPlace& place = state(editor).places.check_type_name;
    // The marker comes off for editing and is added again at the end, whatever the outcome.
    model::remove_name_marker(type);
    std::string name = name_without_marker(type);
    const vw::Rect s =
        define_placed_sheet(place, 330, 120, is_new ? "neuer Nachweis" : "aktueller Nachweis", "NCHW_NEWNAME");
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 44, "Bezeichnung");
    vw::Name_PS_Item_(vw::Add_Text_to_PS_({s.x1 + 100, s.y1 + 30, s.x2 - 10, s.y1 + 50}, &name,
                                          model::kCheckTypeNameLength, 0, kActive),
                      "type_name");
    add_button({s.x1 + 10, s.y2 - 34, s.x1 + 90, s.y2 - 10}, "abbrechen", cancel, is_new ? kInactive : kActive);
    add_button({s.x2 - 90, s.y2 - 34, s.x2 - 10, s.y2 - 10}, "OK", confirm);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    // Loops past other codes, such as edits in the text field, until a closing code.
    do code = vw::Edit_Prop_Sheet_();
    while (code != confirm && code != cancel && code != close);
    remember_place(place);
    vw::Undefine_Prop_Sheet_();
    // Only confirm takes the typed name, padded to the fixed length.
    if (code == confirm) type.name = model::padded(name, model::kCheckTypeNameLength);
    // Keeps the stored name at the fixed length in every case, including cancel, where it still
    // holds the old name.
    type.name.resize(model::kCheckTypeNameLength, ' ');
    model::add_name_marker(type);
}

}  // namespace editor::loads
