/*
 * Opens the design-option sheets for selected beams. The pop-up groups the selection by material:
 * with one material it opens that material's sheet directly, otherwise it lets the user choose.
 * Each sheet loads its values from the first beam of its group and loops on Edit_Prop_Sheet_ until
 * OK or cancel. It then remembers its screen place and is undefined, and only OK writes the values
 * into every beam of the group. SteelSheet holds the steel choices, and ConcreteSheet holds the
 * two option arrays and the register pages.
 */
#include "editor/loads/beam_design_sheets.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor/loads/loads_state.h"
#include "editor/loads/sheet_frame.h"
#include "editor/model/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::loads {

namespace {

namespace vw = platform::vemowin;
using model::Beam;

// The codes Edit_Prop_Sheet_ returns for each sheet's items.
enum TimberCode { timber_confirm = 1, timber_cancel = 2 };
enum SteelCode {
    plastic_chosen = 1,
    elastic_chosen = 2,
    stress_check_changed = 3,
    plastification_changed = 4,
    steel_confirm = 5,
    steel_cancel = 6,
};
// Codes 3 to 6 are the members of the page register and 31 to 33 those of the method register, so
// a code in these ranges is also the page to show.
enum ConcreteCode {
    concrete_confirm = 1,
    concrete_cancel = 2,
    first_page = 3,
    last_page = 6,
    slab_chosen = 21,
    first_method_page = 31,
    last_method_page = 33,
    environment_chosen = 34,
    bending_restraint = 41,
    tension_restraint = 42,
};

// One bit of a flag word as the 0 / 1 a logical button edits.
struct Bits {
    // value[i] is 1 when the i-th listed mask has any bit set in word; at most three masks are
    // used.
    int value[3] = {0, 0, 0};
    void from(int word, std::initializer_list<int> bits) {
        int i = 0;
        for (int b : bits) value[i++] = (word & b) ? 1 : 0;
    }
};

void panel(vw::Rect r, int red, int green, int blue, std::initializer_list<const char*> lines) {
    // The lines start 14 below the top edge and are 16 apart.
    vw::Draw_Funny_Area_to_PS_(r, vw::Nearest_Color_Index_(red, green, blue));
    int y = r.y1 + 14;
    for (const char* line : lines) {
        vw::Draw_Funny_Text_to_PS_(r.x1 + 8, y, line, true);
        y += 16;
    }
}

// Timber -----------------------------------------------------------------------------------

void run_timber_sheet(SheetPlace& place, Beam& first, const std::vector<Beam*>& beams) {
    const vw::Rect s = define_placed_sheet(place, 329, 159, "Stabbezogene Nachweisparameter", "BEAMDEP_HOLZ_PROPS");
    panel({s.x1 + 10, s.y1 + 30, s.x1 + 90, s.y1 + 110}, 129, 175, 113, {"HOLZBAU", "DIN 1052"});
    vw::Draw_Funny_Text_to_PS_(s.x1 + 100, s.y1 + 40, ui("elastischer Querschnittsnachweis").c_str());
    // bending counts only a positive flag and shear any nonzero flag; both are stored back as 0 or
    // 1.
    int bending = first.design_flags[model::timber_bending] > 0 ? 1 : 0;
    int shear = first.design_flags[model::timber_shear] ? 1 : 0;
    vw::Add_Logical_Button_to_PS_({s.x1 + 100, s.y1 + 55, s.x2 - 10, s.y1 + 71},
                                  ui("Bemessung für Zug/Druck und Biegung").c_str(), &bending, 0, kActive);
    vw::Add_Logical_Button_to_PS_({s.x1 + 100, s.y1 + 78, s.x2 - 10, s.y1 + 94}, ui("Bemessung für Querkraft").c_str(),
                                  &shear, 0, kActive);
    add_button({s.x1 + 100, s.y2 - 36, s.x1 + 190, s.y2 - 12}, "abbrechen", timber_cancel);
    add_button({s.x2 - 100, s.y2 - 36, s.x2 - 10, s.y2 - 12}, "OK", timber_confirm);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    do code = vw::Edit_Prop_Sheet_();
    while (code != timber_confirm && code != timber_cancel);
    // The place is remembered while the sheet is still defined.
    remember_place(place);
    vw::Undefine_Prop_Sheet_();
    if (code != timber_confirm) return;
    // After OK both flags are written into every timber beam of the selection, not only the first.
    for (Beam* b : beams) {
        b->design_flags[model::timber_bending] = bending;
        b->design_flags[model::timber_shear] = shear;
    }
}

// Steel ------------------------------------------------------------------------------------

struct SteelSheet {
    int plastic = 0, elastic = 0, limit_values = 0, local_plastification = 0;
    Bits stresses, rules;
    int stress_items[3] = {}, rule_items[3] = {};
    int plastification_item = 0;

    explicit SteelSheet(const Beam& b) {
        const auto& f = b.design_flags;
        // When both check bits are set, plastic wins and elastic is shown as off.
        plastic = f[model::steel_section_check] & model::kPlastic ? 1 : 0;
        elastic = !plastic && (f[model::steel_section_check] & model::kElastic) ? 1 : 0;
        limit_values = f[model::steel_section_check] & model::kLimitValues ? 1 : 0;
        stresses.from(f[model::steel_elastic_checks],
                      {model::kNormalStresses, model::kShearStresses, model::kComparisonStresses});
        // Local plastification is taken only when all three stress checks are set.
        local_plastification = all_stresses() && (f[model::steel_elastic_checks] & model::kLocalPlastification) ? 1 : 0;
        rules.from(f[model::steel_plastification], {model::kRuleEl747, model::kRuleEl749, model::kRuleForISections});
    }
    bool all_stresses() const { return stresses.value[0] && stresses.value[1] && stresses.value[2]; }

    void update_activity() {
        // Dropping any stress check clears local plastification. The stress buttons need elastic,
        // the plastification button also needs all three stresses, and the rule buttons also need
        // local plastification.
        if (!all_stresses()) local_plastification = 0;
        for (int item : stress_items) vw::Change_Activity_PS_(item, elastic ? kActive : kInactive);
        vw::Change_Activity_PS_(plastification_item, elastic && all_stresses() ? kActive : kInactive);
        for (int item : rule_items)
            vw::Change_Activity_PS_(item, elastic && all_stresses() && local_plastification ? kActive : kInactive);
    }

    void store(Beam& b) const {
        // The three flag words are built anew from the sheet's choices, so any other bits in them
        // are cleared; e.g. elastic with limit values gives kElastic | kLimitValues.
        auto& f = b.design_flags;
        f[model::steel_section_check] = (plastic ? model::kPlastic : 0) | (elastic ? model::kElastic : 0) |
                                        (limit_values ? model::kLimitValues : 0);
        f[model::steel_elastic_checks] = (stresses.value[0] ? model::kNormalStresses : 0) |
                                         (stresses.value[1] ? model::kShearStresses : 0) |
                                         (stresses.value[2] ? model::kComparisonStresses : 0) |
                                         (all_stresses() && local_plastification ? model::kLocalPlastification : 0);
        f[model::steel_plastification] = (rules.value[0] ? model::kRuleEl747 : 0) |
                                         (rules.value[1] ? model::kRuleEl749 : 0) |
                                         (rules.value[2] ? model::kRuleForISections : 0);
    }
};

void add_steel_controls(SteelSheet& sheet, vw::Rect s) {
    const int x = s.x1 + 20;
    int y = s.y1 + 60;
    vw::Add_Logical_Button_to_PS_({x, y, s.x2 - 10, y + 16}, "plastischer Querschnittsnachweis (El. 757)",
                                  &sheet.plastic, plastic_chosen, kActive);
    vw::Add_Logical_Button_to_PS_({x, y + 20, s.x2 - 10, y + 36}, "elastischer Querschnittsnachweis (El. 747)",
                                  &sheet.elastic, elastic_chosen, kActive);
    const char* stress_labels[] = {"Normalspannungen (Gl. 31)", "Schubspannungen (Gl. 32)",
                                   "Vergleichsspannungen (Gl. 33)"};
    // The buttons are 20 apart, and the stress checks start 46 below the first button.
    y += 46;
    for (int i = 0; i < 3; ++i, y += 20)
        sheet.stress_items[i] = vw::Add_Logical_Button_to_PS_({x + 20, y, s.x2 - 10, y + 16}, stress_labels[i],
                                                              &sheet.stresses.value[i], stress_check_changed, kActive);
    sheet.plastification_item = vw::Add_Logical_Button_to_PS_(
        {x + 20, y, s.x2 - 10, y + 16}, ui("Erlaubnis örtlich begrenzter Plastizierung").c_str(),
        &sheet.local_plastification, plastification_changed, kActive);
    // 0xCC, 0xF3 and 0xD6 are the sheet font's sigma, less-or-equal and tau.
    const std::string beams_rule = ui("für Stäbe mit   -Querschnitt (El. 750)");
    const char* rule_labels[] = {"\xCC/\xCC     \xF3 0.5 oder \xD6/\xD6     \xF3 0.5 (El. 747)", "allgemein (El. 749)",
                                 beams_rule.c_str()};
    y += 20;
    for (int i = 0; i < 3; ++i, y += 20)
        sheet.rule_items[i] = vw::Add_Logical_Button_to_PS_({x + 40, y, s.x2 - 10, y + 16}, rule_labels[i],
                                                            &sheet.rules.value[i], 0, kActive);
    vw::Add_Logical_Button_to_PS_({x, y + 4, s.x2 - 10, y + 20}, "Grenzwerte grenz (b/t) (Tab. 12-14,15,18)",
                                  &sheet.limit_values, 0, kActive);
}

bool run_steel_sheet(SheetPlace& place, SteelSheet& sheet) {
    const vw::Rect s = define_placed_sheet(place, 366, 301, "Stabbezogene Nachweisparameter", "BEAMDEP_STAHL_PROPS");
    panel({s.x1 + 10, s.y1 + 28, s.x2 - 10, s.y1 + 50}, 96, 160, 192, {"STAHLBAU  -  DIN 18800"});
    add_steel_controls(sheet, s);
    add_button({s.x1 + 20, s.y2 - 36, s.x1 + 110, s.y2 - 12}, "abbrechen", steel_cancel);
    add_button({s.x2 - 110, s.y2 - 36, s.x2 - 20, s.y2 - 12}, "OK", steel_confirm);
    sheet.update_activity();
    vw::Activate_Prop_Sheet_();
    int code = 0;
    for (;;) {
        code = vw::Edit_Prop_Sheet_();
        if (code == steel_confirm || code == steel_cancel) break;
        // Choosing plastic clears elastic and the reverse, so at most one is set; both may be off.
        if (code == plastic_chosen && sheet.plastic) sheet.elastic = 0;
        if (code == elastic_chosen && sheet.elastic) sheet.plastic = 0;
        // The activity is refreshed after every code, so the dependent buttons follow the last
        // change.
        sheet.update_activity();
    }
    remember_place(place);
    vw::Undefine_Prop_Sheet_();
    return code == steel_confirm;
}

// Concrete ---------------------------------------------------------------------------------

struct ConcreteSheet {
    // These are copies of the first beam's design_int_options and design_real_options. ints: 0
    // reinforcement layout, 1 basic reinforcement (1 bending, 2 compression), 2 shear steel grade,
    // 3 check type (1 beam, 2 slab), 4 full shear coverage, 5 staggered reinforcement, 6 restraint
    // (0 none, 1 bending, 2 tension), 7 table-10 row, 8 and 9 the bond of methods 2 and 3. reals:
    // 0 and 1 the limit diameters, 2 the time factor, 3 and 4 the crack widths, 5 the stress
    // range.
    std::array<std::int32_t, 10> ints{};
    std::array<double, 6> reals{};
    // page is the page code 3 to 6 that is shown, and method_page is the method code 31 to 33 on
    // page 5.
    int page = first_page, method_page = first_method_page;
    int page_tab = 0, method_tab = 0;  // the tabs the two registers show: the pages from 0
    int bending_restraint_on = 0, tension_restraint_on = 0;
    std::vector<std::pair<int, int>> page_items;  // item, page (0: always active)
    int staggered_item = 0;
    std::array<int, 5> environment_lines{};  // the texts of the box that describes the chosen row
    int pages_register = 0, methods_register = 0;
};

// What the rows of table 10 stand for, shown in the box beside the row chosen.
constexpr std::array<std::array<const char*, 5>, 4> kEnvironmentRows = {{
    {"Bauteile in geschlossenen Räumen,", "zB. Wohnungen (einschließlich", "Küche und Bad), Büroräume",
     "Krankenhäuser, Verkaufsstätten;", "ständig trockene Bauteile"},
    {"Bauteile, zu denen die Außenluft", "häufig oder ständig Zugang hat;", "Bauteile unter Wasser oder im Boden", "",
     ""},
    {"Bauteile im Freien; Bauteile", "mit wechselnder Durchfeuchtung", "", "", ""},
    {"Bauteile in besonders", "korrosionsfördernder Umgebung", "", "", ""},
}};

// A control lies on its page, shown with it, and is active while its page is shown.
void add_on_page(ConcreteSheet& c, int item, int page) {
    c.page_items.push_back({item, page});
    // Pages from 31 on lie on the method register, so methods_register must be set before such
    // items are added; add_crack_page sets it right after adding the register.
    vw::Put_on_Register_Page_(item, page >= first_method_page ? c.methods_register : c.pages_register, page);
}

void describe_environment(const ConcreteSheet& c) {
    // A row outside 0 to 3 is described as row 0.
    const std::size_t row = c.ints[7] >= 0 && c.ints[7] < 4 ? static_cast<std::size_t>(c.ints[7]) : 0;
    for (std::size_t k = 0; k < c.environment_lines.size(); ++k)
        vw::Change_Funny_Text_PS_(c.environment_lines[k], ui(kEnvironmentRows[row][k]).c_str());
}

void show_page(ConcreteSheet& c) {
    // The register tabs count from 0, so page 5 shows tab 2 and method page 32 shows tab 1.
    c.page_tab = c.page - first_page;
    c.method_tab = c.method_page - first_method_page;
    for (auto [item, page] : c.page_items) {
        const bool inner = page >= first_method_page;
        // A method-page item is active only while page 5 is shown and its method is chosen; any
        // other item is active while its page is shown.
        const bool shown = inner ? c.page == 5 && page == c.method_page : page == c.page;
        vw::Change_Activity_PS_(item, shown ? kActive : kInactive);
    }
    // On page 4 the staggered-reinforcement button overrides the loop: it is active only for slabs
    // (ints[3] 2).
    if (c.page == 4) vw::Change_Activity_PS_(c.staggered_item, c.ints[3] == 2 ? kActive : kInactive);
}

// The texts of a page lie on the page of its register: only the page shown shows them.
struct PageTexts {
    int reg = 0, page = 0;
    // Returns the text item so that it can be changed later, as the environment lines are.
    int operator()(int x, int y, const char* utf8) const {
        const int item = vw::Draw_Funny_Text_to_PS_(x, y, ui(utf8).c_str());
        vw::Put_on_Register_Page_(item, reg, page);
        return item;
    }
};

// Page 3: the reinforcement.
void add_reinforcement_page(ConcreteSheet& c, const PageTexts& text, int x, int y) {
    text(x, y + 12, "rechnerische Grundbewehrung");
    add_on_page(c,
                vw::Add_Alternativ_Button_to_PS_({x + 20, y + 20, x + 170, y + 36}, {"Biegeglied", "", -1, ""},
                                                 &c.ints[1], 1, 0, kInactive),
                3);
    add_on_page(c,
                vw::Add_Alternativ_Button_to_PS_({x + 20, y + 40, x + 170, y + 56}, {"Druckglied", "", -1, ""},
                                                 &c.ints[1], 2, 0, kInactive),
                3);
    text(x, y + 82, "Bewehrungsanordnung");
    const int list = vw::Add_Stringlist_to_PS_({x + 20, y + 90, x + 180, y + 130}, 16, 2, 2, &c.ints[0], 0, kInactive);
    for (const char* e : {"Zugbewehrung   ", "sym. Bewehrung "}) vw::Add_String_to_Stringlist_(list, e);
    add_on_page(c, list, 3);
}

// Page 4: the shear design.
void add_shear_page(ConcreteSheet& c, const PageTexts& text, int x, int y) {
    text(x, y + 12, "Stahlgüte der Schubbewehrung");
    const int list = vw::Add_Stringlist_to_PS_({x + 20, y + 20, x + 180, y + 80}, 16, 3, 3, &c.ints[2], 0, kInactive);
    for (const char* e : {"BSt 220/340", "BSt 420 S  ", "BSt 500 S  "}) vw::Add_String_to_Stringlist_(list, e);
    add_on_page(c, list, 4);
    text(x, y + 102, "Nachweistyp");
    add_on_page(c,
                vw::Add_Alternativ_Button_to_PS_({x + 20, y + 110, x + 170, y + 126}, {"Balken", "", -1, ""},
                                                 &c.ints[3], 1, slab_chosen, kInactive),
                4);
    add_on_page(c,
                vw::Add_Alternativ_Button_to_PS_({x + 20, y + 130, x + 170, y + 146}, {"Platte", "", -1, ""},
                                                 &c.ints[3], 2, slab_chosen, kInactive),
                4);
    add_on_page(c,
                vw::Add_Logical_Button_to_PS_({x + 200, y + 110, x + 400, y + 126}, "volle Schubdeckung", &c.ints[4], 0,
                                              kInactive),
                4);
    // The staggered button's item is kept for show_page's own rule.
    c.staggered_item = vw::Add_Logical_Button_to_PS_({x + 200, y + 130, x + 400, y + 146}, "gestaffelte Feldbewehrung",
                                                     &c.ints[5], 0, kInactive);
    add_on_page(c, c.staggered_item, 4);
}

// The crack-width method's page (32 or 33): the computed crack width and the bond.
void add_crack_method_page(ConcreteSheet& c, const PageTexts& text, int x, int y, int page, double* width,
                           std::int32_t* bond) {
    text(x, y + 14, "Rißbreite");
    // w with the index "cal", a little below the line.
    text(x + 90, y + 14, "w");
    text(x + 99, y + 18, "cal");
    // The width is shown with two decimals.
    add_on_page(c, vw::Add_Float_to_PS_({x + 120, y, x + 170, y + 20}, width, "%4.2f", 0, kInactive), page);
    text(x + 176, y + 14, "mm");
    text(x, y + 44, "Verbund");
    add_on_page(c,
                vw::Add_Alternativ_Button_to_PS_({x + 90, y + 32, x + 340, y + 48},
                                                 {"gut      (Betonrippenstahl)", "", -1, ""}, bond, 1, 0, kInactive),
                page);
    add_on_page(c,
                vw::Add_Alternativ_Button_to_PS_({x + 90, y + 52, x + 340, y + 68},
                                                 {"schlecht (glatter Betonstahl)", "", -1, ""}, bond, 2, 0, kInactive),
                page);
}

// Page 5: crack control, with its inner register of the three methods.
void add_crack_page(ConcreteSheet& c, const PageTexts& text, int x, int y) {
    text(x, y + 12, "Grenzdurchmesser der");
    text(x, y + 24, "Längsbewehrung in mm");
    text(x + 160, y + 12, "oben");
    text(x + 160, y + 24, "(außen)");
    add_on_page(c, vw::Add_Float_to_PS_({x + 210, y + 4, x + 250, y + 24}, &c.reals[0], "%3.0f", 0, kInactive), 5);
    text(x + 270, y + 12, "unten");
    text(x + 270, y + 24, "(innen)");
    add_on_page(c, vw::Add_Float_to_PS_({x + 320, y + 4, x + 360, y + 24}, &c.reals[1], "%3.0f", 0, kInactive), 5);
    text(x, y + 44, "Erhärtungsablauf");
    text(x, y + 56, "Zeitfaktor kz,t");
    add_on_page(c, vw::Add_Float_to_PS_({x + 160, y + 36, x + 210, y + 56}, &c.reals[2], "%4.2f", 0, kInactive), 5);
    text(x, y + 80, "Erstrißbildung unter");
    add_on_page(c,
                vw::Add_Logical_Button_to_PS_({x + 160, y + 68, x + 260, y + 84}, "Biegezwang", &c.bending_restraint_on,
                                              bending_restraint, kInactive),
                5);
    add_on_page(c,
                vw::Add_Logical_Button_to_PS_({x + 270, y + 68, x + 370, y + 84}, "Zugzwang", &c.tension_restraint_on,
                                              tension_restraint, kInactive),
                5);
    text(x, y + 108, "VERFAHREN:");
    // The method register is itself an item of page 5 and is shown with that page; its members
    // carry the codes 31 to 33 with the labels 1 to 3.
    const int methods = vw::Add_Register_to_PS_({x + 90, y + 94, x + 390, y + 114}, &c.method_tab, kInactive);
    for (int m = first_method_page; m <= last_method_page; ++m)
        vw::Add_Member_to_Register_(methods, std::to_string(m - first_method_page + 1).c_str(), m);
    add_on_page(c, methods, 5);
    c.methods_register = methods;
    const int top = y + 122;
    // The texts of method 1 lie on page 31 of the method register.
    const PageTexts environment{methods, 31};
    environment(x, top + 12, "Umweltbedingung");
    environment(x, top + 24, "nach Tabelle 10");
    environment(x, top + 36, "Zeile");
    const int rows = vw::Add_Stringlist_to_PS_({x + 110, top, x + 150, top + 80}, 16, 4, 4, &c.ints[7],
                                               environment_chosen, kInactive);
    vw::Name_PS_Item_(rows, "environment_row");
    for (const char* e : {" 1 ", " 2 ", " 3 ", " 4 "}) vw::Add_String_to_Stringlist_(rows, e);
    add_on_page(c, rows, 31);
    // The description texts start empty. describe_environment fills them for the chosen row, and
    // runs again on environment_chosen.
    for (std::size_t k = 0; k < c.environment_lines.size(); ++k)
        c.environment_lines[k] = environment(x + 165, top + 12 + 12 * static_cast<int>(k), "");
    describe_environment(c);
    // Methods 2 and 3 share one layout and differ only in the crack width and bond they edit.
    add_crack_method_page(c, {methods, 32}, x, top, 32, &c.reals[3], &c.ints[8]);
    add_crack_method_page(c, {methods, 33}, x, top, 33, &c.reals[4], &c.ints[9]);
}

// Page 6: fatigue.
void add_fatigue_page(ConcreteSheet& c, const PageTexts& text, int x, int y) {
    text(x, y + 16, "Schwingbreite");
    add_on_page(c, vw::Add_Float_to_PS_({x + 110, y + 2, x + 180, y + 22}, &c.reals[5], "%5.0f", 0, kInactive), 6);
    text(x + 190, y + 16, "N/mm²");
    text(x, y + 40, "nach DIN 1045 - 17.8");
}

void add_concrete_controls(ConcreteSheet& c, vw::Rect s, int pages) {
    const int x = s.x1 + 20, y = s.y1 + 66;
    // All pages draw at the same origin; only the page shown displays its items.
    add_reinforcement_page(c, {pages, 3}, x, y);
    add_shear_page(c, {pages, 4}, x, y);
    add_crack_page(c, {pages, 5}, x, y);
    add_fatigue_page(c, {pages, 6}, x, y);
}

bool run_concrete_sheet(SheetPlace& place, ConcreteSheet& c) {
    const vw::Rect s = define_placed_sheet(place, 460, 344, "Stabbezogene Bemessungsparameter", "BEAM_BEME_SHEET");
    vw::Add_Picture_to_PS_({s.x1 + 10, s.y1 + 30, s.x2 - 10, s.y1 + 60}, "BemReg1.bmp", vw::kGrey192Rgb);
    const int pages = vw::Add_Register_to_PS_({s.x1 + 10, s.y1 + 30, s.x2 - 10, s.y1 + 60}, &c.page_tab, kActive);
    for (int p = first_page; p <= last_page; ++p) vw::Add_Member_to_Register_(pages, "", p);
    // ints[6] is split into the two logical buttons before they are added and joined again after
    // the loop; e.g. 2 turns on only tension restraint.
    c.bending_restraint_on = c.ints[6] == 1;
    c.tension_restraint_on = c.ints[6] == 2;
    c.pages_register = pages;
    add_concrete_controls(c, s, pages);
    add_button({s.x1 + 20, s.y2 - 36, s.x1 + 110, s.y2 - 12}, "abbrechen", concrete_cancel);
    add_button({s.x2 - 110, s.y2 - 36, s.x2 - 20, s.y2 - 12}, "OK", concrete_confirm);
    show_page(c);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    for (;;) {
        code = vw::Edit_Prop_Sheet_();
        if (code == concrete_confirm || code == concrete_cancel) break;
        // Page and method codes switch the page shown; other codes change only the values they
        // name.
        if (code >= first_page && code <= last_page) c.page = code;
        if (code >= first_method_page && code <= last_method_page) c.method_page = code;
        if (code == bending_restraint && c.bending_restraint_on) c.tension_restraint_on = 0;
        if (code == tension_restraint && c.tension_restraint_on) c.bending_restraint_on = 0;
        if (code == environment_chosen) describe_environment(c);
        show_page(c);
        // The screen shows the texts of the page now shown.
        vw::Activate_Prop_Sheet_();
    }
    // This also runs on cancel, but the caller then discards the sheet's values.
    c.ints[6] = c.bending_restraint_on ? 1 : c.tension_restraint_on ? 2 : 0;
    remember_place(place);
    vw::Undefine_Prop_Sheet_();
    return code == concrete_confirm;
}

}  // namespace

void edit_timber_design_options(model::Editor& editor, const std::vector<Beam*>& beams) {
    // The timber sheet reads from the first beam and writes to all of beams.
    if (!beams.empty()) run_timber_sheet(state(editor).places.timber_design, *beams.front(), beams);
}

void edit_steel_design_options(model::Editor& editor, const std::vector<Beam*>& beams) {
    if (beams.empty()) return;
    // reset_steel_design_options runs on the first beam with false before its flags are read, and
    // on each beam with true after the sheet's flags are stored.
    model::reset_steel_design_options(*beams.front(), false);
    SteelSheet sheet(*beams.front());
    if (!run_steel_sheet(state(editor).places.steel_design, sheet)) return;
    for (Beam* b : beams) {
        sheet.store(*b);
        model::reset_steel_design_options(*b, true);
    }
}

void edit_concrete_design_params(model::Editor& editor, const std::vector<Beam*>& beams) {
    if (beams.empty()) return;
    ConcreteSheet sheet;
    // The arrays are copied whole, so OK gives every beam all of the sheet's values, including
    // those left unchanged.
    sheet.ints = beams.front()->design_int_options;
    sheet.reals = beams.front()->design_real_options;
    if (!run_concrete_sheet(state(editor).places.concrete_design, sheet)) return;
    for (Beam* b : beams) {
        b->design_int_options = sheet.ints;
        b->design_real_options = sheet.reals;
    }
}

std::vector<Beam*> selected_beams(model::Editor& editor, int material) {
    std::vector<Beam*> out;
    // Walks the selection of the beam pick kind and keeps the beams of the given material in
    // selection order.
    for (void* o = model::first_selected_object(editor, model::beam_pick_kind(editor)); o;
         o = model::next_selected_object(editor)) {
        Beam* b = static_cast<Beam*>(o);
        if (b->material == material) out.push_back(b);
    }
    return out;
}

void open_design_options_popup(model::Editor& editor) {
    enum PopupCode { timber_code = 1, steel_code = 2, concrete_code = 3, outside = 99 };
    const std::vector<Beam*> wood = selected_beams(editor, model::timber), metal = selected_beams(editor, model::steel),
                             stone = selected_beams(editor, model::concrete);
    // kinds counts the materials that have selected beams, from 0 to 3.
    const int kinds = !wood.empty() + !metal.empty() + !stone.empty();
    int code = 0;
    if (kinds == 0) return;
    if (kinds == 1) {
        // With only one material, its sheet opens without the pop-up.
        code = !wood.empty() ? timber_code : !metal.empty() ? steel_code : concrete_code;
    } else {
        vw::Define_Prop_Sheet_(200, 40, 343, 89, "");
        vw::Add_Picture_to_PS_({200, 40, 343, 89}, "bemebuts.bmp");
        // The escape area and the outside code both report outside (99), which matches no sheet's
        // code, so nothing opens.
        vw::Add_Escape_Area_to_PS_({200, 40, 343, 89}, outside);
        // The three buttons show images 0 to 2 of bemebuts.bmp; a material without selected beams
        // has its button inactive.
        vw::Add_Single_Button_to_PS_({204, 44, 246, 85},
                                     {"", "bemebuts.bmp", 0, ui("Nachweisoptionen\nfür Holzträger")}, timber_code,
                                     wood.empty() ? kInactive : kActive);
        vw::Add_Single_Button_to_PS_({250, 44, 292, 85},
                                     {"", "bemebuts.bmp", 1, ui("Nachweisoptionen\nfür Stahlträger")}, steel_code,
                                     metal.empty() ? kInactive : kActive);
        vw::Add_Single_Button_to_PS_({296, 44, 339, 85},
                                     {"", "bemebuts.bmp", 2, ui("Bemessungsangaben\nfür Stahlbetonglieder")},
                                     concrete_code, stone.empty() ? kInactive : kActive);
        vw::Set_Prop_Sheet_Outside_Code_(outside);
        vw::Activate_Prop_Sheet_();
        code = vw::Edit_Prop_Sheet_();
        vw::Undefine_Prop_Sheet_();
    }
    if (code == timber_code) edit_timber_design_options(editor, wood);
    if (code == steel_code) edit_steel_design_options(editor, metal);
    if (code == concrete_code) edit_concrete_design_params(editor, stone);
}

}  // namespace editor::loads
