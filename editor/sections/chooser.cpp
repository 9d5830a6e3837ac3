// "QUERSCHNITTSANGABEN": material, grades and section kind of one beam or of the selected
// beams, and the door to the sheets of the kinds.

#include "editor/sections/chooser.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/sections/info_pictures.h"
#include "editor/sections/sections.h"
#include "editor/sections/seka_exchange.h"
#include "editor/sections/sheet_parts.h"
#include "editor/sections/working_copy.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sections {

namespace {

using model::concrete;
using model::other;
using model::steel;
using model::timber;

// Button codes returned by Edit_Prop_Sheet_. Material button i gives 4 + i and stands for material
// i + 1; kind button i gives 12 + i and stands for kind i + 1.
enum Code {
    cancel = 1,
    confirm = 2,
    edit_kind = 3,
    first_material = 4,  // 4 to 7: timber, steel, concrete, other
    imported_kind = 8,
    show_values = 9,
    first_kind = 12,  // 12 to 15: kinds 1 to 4
};

// Mode indices in which each material can be chosen, and the general section.
constexpr std::array<std::array<bool, model::kModeCount>, 5> kSelectable = {{
    {true, true, false, true, false, false, true, false, false},  // timber
    {true, true, false, true, true, false, true, true, false},    // steel
    {true, false, true, true, false, true, true, false, true},    // reinforced concrete
    {true, true, true, true, false, false, true, false, false},   // other
    {true, true, true, true, false, false, true, false, false},   // general section
}};
// The row of kSelectable that kind_selectable reads for a general section; rows 0 to 3 are the
// materials 1 to 4.
constexpr std::size_t kGeneralRow = 4;

bool in_mode(std::size_t row, int mode_index) {
    // A mode index outside 0 to kModeCount - 1 allows nothing.
    return mode_index >= 0 && mode_index < model::kModeCount && kSelectable[row][static_cast<std::size_t>(mode_index)];
}

// The next value of the cycle 1..count from `value` on that passes the test; `value` when none.
template <class Test>
int next_selectable(int value, int count, Test test) {
    // From value 3 with count 4, the candidates are tried as 3, 4, 1, 2. The value must lie in 1
    // to count for the cycle to stay in range.
    for (int step = 0; step < count; ++step) {
        const int candidate = (value - 1 + step) % count + 1;
        if (test(candidate)) return candidate;
    }
    return value;
}

// Sheet ------------------------------------------------------------------------------------

struct GradeList {
    // The handle of the string list.
    int item = 0;
    // A zero-based selection; the section stores grades from 1, which selection_or and
    // confirm_chooser convert.
    int selection = 0;
};

struct Chooser {
    vw::Rect r;
    // The beams written on confirm: the sheet beam alone, or every selected beam.
    std::vector<Beam*> targets;
    bool one_beam = false;
    // material and kind are bound by address to the alternative buttons, so the sheet writes them
    // directly.
    int material = 0, kind = 0;
    GradeList concrete_grade, rebar_grade, steel_grade, timber_grade, moisture;
    double emod_other = 0, emod_factor = 1.0;
    int factor_field = 0, emod_field = 0;
    std::array<int, 4> material_buttons = {}, kind_buttons = {};
};

std::vector<Beam*> chooser_targets(model::Editor& editor) {
    // A beam open in a sheet takes precedence over the selection; an empty result keeps the
    // chooser from opening.
    if (Beam* b = editor.sheet_beam) return {b};
    std::vector<Beam*> beams;
    for (void* o = model::first_selected_object(editor, model::beam_pick_kind(editor)); o;
         o = model::next_selected_object(editor))
        beams.push_back(static_cast<Beam*>(o));
    return beams;
}

int selection_or(int stored_grade, int default_selection) {
    // A stored grade of 0 or less counts as unset and gets the default; a stored grade of 3
    // becomes selection 2.
    return stored_grade - 1 >= 0 ? stored_grade - 1 : default_selection;
}

void load_chooser(Chooser& s, const SectionFields& c, int mode) {
    // The stored material and kind are moved to ones that the mode and the material allow.
    const MaterialAndKind opening = opening_material_and_kind(c.material, c.section_kind, mode);
    s.material = opening.material;
    s.kind = opening.kind;
    s.timber_grade.selection = selection_or(c.timber_grade, 1);
    s.moisture.selection = selection_or(c.moisture_class, 1);
    s.steel_grade.selection = selection_or(c.steel_grade, 1);
    s.concrete_grade.selection = selection_or(c.concrete_grade, 1);
    s.rebar_grade.selection = selection_or(c.rebar_grade, 2);
    s.emod_other = c.emod_other;
    // A stored factor of 0 is shown as 1.0.
    s.emod_factor = c.section_vals_b[1] == 0 ? 1.0 : c.section_vals_b[1];
}

std::string headline(const Chooser& s) {
    if (s.one_beam) return model::format_text("individuelle Bearbeitung Stab %d", s.targets.front()->number);
    if (s.targets.size() == 1) return "Es ist 1 Stab ausgewählt.";
    return model::format_text("Es sind %d Stäbe ausgewählt.", static_cast<int>(s.targets.size()));
}

GradeList& add_grade_list(GradeList& list, vw::Rect r, int width, int lines, std::string_view (*name)(int),
                          const char* item_name) {
    list.item = vw::Add_Stringlist_to_PS_(r, width, lines, lines, &list.selection, 0, kInactive);
    // One string per grade, 1 to lines, named by the given function. Every list starts inactive,
    // and draw_material_part activates those of the chosen material.
    for (int n = 1; n <= lines; ++n) vw::Add_String_to_Stringlist_(list.item, std::string(name(n)).c_str());
    vw::Name_PS_Item_(list.item, item_name);
    return list;
}

void add_material_and_kind_buttons(Chooser& s, int mode) {
    static constexpr std::array<const char*, 4> material_comments = {"Holz", "Stahl", "Stahlbeton", "sonstiges"};
    static constexpr std::array<const char*, 4> kind_comments = {
        "allgemeiner Querschnitt\nüber Kennwerte beschrieben", "normiertes Stahlprofil\naus Profildatei",
        "typisierter\ndünnwandiger\nQuerschnitt", "typisierter\ndickwandiger\nQuerschnitt"};
    vw::Draw_Funny_Text_to_PS_(s.r.x1 + 70, s.r.y1 + 45, "MATERIAL:");
    vw::Draw_Funny_Text_to_PS_(s.r.x1 + 70, s.r.y1 + 90, "QUER-");
    vw::Draw_Funny_Text_to_PS_(s.r.x1 + 70, s.r.y1 + 100, "SCHNITTS-");
    vw::Draw_Funny_Text_to_PS_(s.r.x1 + 70, s.r.y1 + 110, "TYP:");
    // Four material buttons and four kind buttons, 45 pixels apart. Each is bound to s.material or
    // s.kind with the value i + 1, and is inactive when the mode or the material rules it out.
    for (int i = 0; i < 4; ++i) {
        const int x = s.r.x1 + 140 + 45 * i;
        s.material_buttons[static_cast<std::size_t>(i)] = vw::Add_Alternativ_Button_to_PS_(
            {x, s.r.y1 + 30, x + 39, s.r.y1 + 69},
            {"", "matbuts.bmp", i, ui(material_comments[static_cast<std::size_t>(i)])}, &s.material, i + 1,
            first_material + i, material_selectable(i + 1, mode) ? kActive : kInactive);
        s.kind_buttons[static_cast<std::size_t>(i)] = vw::Add_Alternativ_Button_to_PS_(
            {x, s.r.y1 + 80, x + 39, s.r.y1 + 119},
            {"", "kindbuts.bmp", i, ui(kind_comments[static_cast<std::size_t>(i)])}, &s.kind, i + 1, first_kind + i,
            kind_selectable(i + 1, s.material, mode) ? kActive : kInactive);
    }
}

void define_chooser(Chooser& s, int mode) {
    constexpr int kWidth = 334, kHeight = 439;
    // The screen base is narrowed while the chooser is open; choose_cross_section sets it back
    // afterwards.
    vw::Set_Prop_Sheet_Screen_Base_(3, 3, vw::_NPIXEL_X - 1 - 125, vw::_NPIXEL_Y - 1 - 9);
    s.r = define_centred_sheet(kWidth, kHeight, "QUERSCHNITTSANGABEN", "_QWERTE_SHEET");
    const std::string head = ui(headline(s));
    vw::Draw_Funny_Text_to_PS_((s.r.x1 + s.r.x2 - vw::pxQTxX_(head.c_str())) / 2, s.r.y1 + 20, head.c_str());
    vw::Add_Single_Button_to_PS_({s.r.x1 + 10, s.r.y2 - 28, s.r.x1 + 60, s.r.y2 - 8},
                                 {"", "rastbuts.bmp", 0, "abbrechen"}, cancel, kActive);
    vw::Add_Single_Button_to_PS_({s.r.x2 - 60, s.r.y2 - 28, s.r.x2 - 10, s.r.y2 - 8}, {"", "rastbuts.bmp", 1, "OK"},
                                 confirm, kActive);
    const int column = s.r.x1 + 10;
    // This button shares s.kind with the four kind buttons and carries the value model::imported.
    vw::Add_Alternativ_Button_to_PS_({column, s.r.y1 + 140, column + 49, s.r.y1 + 189},
                                     {"", "querbuts.bmp", 0, ui("benutzerdefinierter\nQuerschnitt aus Q7-SEKA")},
                                     &s.kind, model::imported, imported_kind, kActive);
    vw::Add_Single_Button_to_PS_({column, s.r.y1 + 200, column + 49, s.r.y1 + 249},
                                 {"", "querbuts.bmp", 1, ui("aktuellen\nQuerschnittstyp\nbearbeiten")}, edit_kind,
                                 kActive);
    vw::Add_Single_Button_to_PS_({column, s.r.y1 + 260, column + 49, s.r.y1 + 309},
                                 {"", "querbuts.bmp", 2, ui("Querschnittswerte\nanzeigen")}, show_values, kActive);
    add_material_and_kind_buttons(s, mode);
    // All five lists and both fields are placed in the same row, one over another; only the ones
    // of the chosen material are ever active.
    const int lists_y = s.r.y1 + 330, lx = s.r.x1 + 140;
    add_grade_list(s.concrete_grade, {lx, lists_y, lx + 40, lists_y + 60}, 3, model::kConcreteGrades,
                   model::concrete_grade_name, "concrete_grade");
    add_grade_list(s.rebar_grade, {lx + 60, lists_y, lx + 140, lists_y + 40}, 7, model::kRebarGrades,
                   model::rebar_grade_name, "rebar_grade");
    add_grade_list(s.steel_grade, {lx, lists_y, lx + 80, lists_y + 60}, 8, model::kSteelGrades, model::steel_grade_name,
                   "steel_grade");
    // All fifteen timber grades are offered, the last one ("Kerto") as well.
    add_grade_list(s.timber_grade, {lx, lists_y, lx + 50, lists_y + 70}, 5, model::kTimberGrades,
                   model::timber_grade_name, "timber_grade");
    add_grade_list(s.moisture, {lx + 60, lists_y, lx + 180, lists_y + 40}, 13, model::kMoistureClasses,
                   model::moisture_class_name, "moisture_class");
    s.factor_field =
        vw::Add_Float_to_PS_({lx + 100, lists_y, lx + 150, lists_y + 18}, &s.emod_factor, "%4.2f", 0, kInactive);
    vw::Name_PS_Item_(s.factor_field, "emod_factor");
    s.emod_field =
        vw::Add_Float_to_PS_({lx + 40, lists_y, lx + 130, lists_y + 18}, &s.emod_other, "%9.1f", 0, kInactive);
    vw::Name_PS_Item_(s.emod_field, "emod_other");
}

// The texts and controls of the chosen material.
void draw_material_part(Chooser& s) {
    // All seven controls are made inactive and the label line is cleared, before the controls and
    // label of the material are switched on.
    for (int item : {s.concrete_grade.item, s.rebar_grade.item, s.steel_grade.item, s.timber_grade.item,
                     s.moisture.item, s.factor_field, s.emod_field})
        vw::Change_Activity_PS_(item, kInactive);
    const int x = s.r.x1 + 70, y = s.r.y1 + 340;
    clear_area({x, y - 12, s.r.x2 - 10, y + 4});
    switch (s.material) {
        case timber:
            draw_text(x, y, "HOLZ:", vw::_BLACK_CI);
            vw::Change_Activity_PS_(s.timber_grade.item, kActive);
            vw::Change_Activity_PS_(s.moisture.item, kActive);
            break;
        case steel:
            draw_text(x, y, "STAHL:", vw::_BLACK_CI);
            draw_text(s.r.x1 + 240, y, "M,EMod", vw::_BLACK_CI);
            vw::Change_Activity_PS_(s.steel_grade.item, kActive);
            vw::Change_Activity_PS_(s.factor_field, kActive);
            break;
        case concrete:
            draw_text(x, y, "STAHLBETON:", vw::_BLACK_CI);
            vw::Change_Activity_PS_(s.concrete_grade.item, kActive);
            vw::Change_Activity_PS_(s.rebar_grade.item, kActive);
            break;
        // Covers "other" and any material value outside timber, steel and concrete.
        default:
            draw_text(x, y, "???:", vw::_BLACK_CI);
            draw_text(s.r.x1 + 110, y, "E-Modul:", vw::_BLACK_CI);
            draw_text(s.r.x1 + 275, y, "MN/m²", vw::_BLACK_CI);
            vw::Change_Activity_PS_(s.emod_field, kActive);
            break;
    }
}

const char* kind_line(int kind, int material) {
    switch (kind) {
        case model::general_values: return "allgemeiner Querschnitt";
        case model::rolled_profile: return "normiertes Stahlbauprofil";
        case model::typed_thin_walled: return "typisierter Stahlquerschnitt";
        case model::typed_thick_walled:
            return material == timber ? "typisierter Holzquerschnitt" : "typisierter Stahlbetonquerschnitt";
        case model::imported: return "benutzerdefinierter Querschnitt aus Q7-SEKA";
        default: return "";
    }
}

vw::Rect info_rect(const Chooser& s) { return {s.r.x1 + 70, s.r.y1 + 140, s.r.x2 - 10, s.r.y1 + 310}; }

void draw_kind_line(const Chooser& s) {
    const int y = s.r.y1 + 132;
    clear_area({s.r.x1 + 70, y - 10, s.r.x2 - 10, y + 3});
    draw_text(s.r.x1 + 70, y, kind_line(s.kind, s.material), vw::_BLACK_CI);
}

void draw_imported_section(const Chooser& s, const SectionFields& c) {
    const vw::Rect r = info_rect(s);
    draw_section_picture(c.imported_section, r.x1, r.y1, r.x2, r.y2, 10, type_mask_of_material(s.material));
}

// The info picture of the current kind and material.
void draw_kind_info(model::Editor& editor, const Chooser& s) {
    int dx = 0, dy = 0;
    // The sheet's move is passed to draw_section_info so the picture follows the sheet.
    vw::Prop_Sheet_Displacement_(&dx, &dy);
    draw_kind_line(s);
    // An imported section shows the panel picture and the section in the info area, without the
    // kind's info picture.
    if (s.kind == model::imported) {
        view::draw_panel_picture(editor, "IMPORT.RPC");
        draw_imported_section(s, current_section(editor));
        return;
    }
    // A typed thick-walled timber section uses the timber picture; concrete uses the picture of
    // its kind.
    const bool timber_shape = s.kind == model::typed_thick_walled && s.material == timber;
    draw_section_info(editor, timber_shape ? timber_info : s.kind, dx, dy);
}

void set_kind_buttons(const Chooser& s, int mode) {
    for (int i = 0; i < 4; ++i)
        vw::Change_Activity_PS_(s.kind_buttons[static_cast<std::size_t>(i)],
                                kind_selectable(i + 1, s.material, mode) ? kActive : kInactive);
}

void change_material(model::Editor& editor, Chooser& s) {
    draw_material_part(s);
    const int kind_before = s.kind;
    // The kind is adjusted before the buttons are reactivated, so a kind the new material rules
    // out is never left selected.
    s.kind = kind_after_material_change(s.material, s.kind);
    set_kind_buttons(s, editor.settings.mode_index);
    // The info is redrawn for a thick-walled timber or concrete section, for a switch to a profile
    // or general kind, and for an imported section. Steel with rolled_profile changed to timber
    // becomes thick-walled and is redrawn; "other" that stays general_values is not.
    const bool thick = (s.material == timber || s.material == concrete) && s.kind == model::typed_thick_walled;
    const bool changed = s.kind != kind_before && (s.kind == model::rolled_profile || s.kind == model::general_values);
    if (thick || changed || s.kind == model::imported) draw_kind_info(editor, s);
}

// The section from Q7-SEKA works on a copy, so that the beams that share the section keep it
// when the chooser is cancelled; a copy nobody takes is freed when the chooser ends.
void exchange_section(model::Editor& editor, const Chooser& s) {
    SectionFields& c = current_section(editor);
    // haunched is cleared whenever an imported section is worked on, both here and when the
    // imported kind is picked.
    c.haunched = 0;
    ImportedSection* copy = model::copy_imported_section(editor, c.imported_section);
    ImportedSection* result = exchange_with_seka(editor, type_mask_of_material(s.material), copy);
    // Without a result from Q7-SEKA, the working section keeps its previous imported section.
    c.imported_section = result ? result : c.imported_section;
    draw_imported_section(s, c);
}

void run_code(model::Editor& editor, Chooser& s, int code) {
    if (code == edit_kind) {
        // For an imported section, the edit button exchanges it with Q7-SEKA instead of opening a
        // sheet.
        if (s.kind == model::imported) {
            exchange_section(editor, s);
            return;
        }
        const bool timber_shape = s.kind == model::typed_thick_walled && s.material == timber;
        // The concrete shape's sheet has the code 4, the timber shape's 5.
        edit_section_of_kind(editor, timber_shape ? 5 : s.kind);
        draw_kind_info(editor, s);
    } else if (code >= first_material && code < first_material + 4) {
        change_material(editor, s);
    } else if (code == imported_kind) {
        current_section(editor).haunched = 0;
        draw_kind_info(editor, s);
    } else if (code == show_values) {
        edit_section_values(editor, s.material, s.kind);
    } else if (code >= first_kind && code < first_kind + 3) {
        draw_kind_info(editor, s);
    } else if (code == first_kind + 3 && (s.material == timber || s.material == concrete)) {
        draw_kind_info(editor, s);
    }
}

void confirm_chooser(model::Editor& editor, const Chooser& s) {
    SectionFields& c = current_section(editor);
    c.material = s.material;
    c.section_kind = s.kind;
    // Selections are stored one-based again, the reverse of selection_or.
    c.timber_grade = s.timber_grade.selection + 1;
    c.moisture_class = s.moisture.selection + 1;
    c.steel_grade = s.steel_grade.selection + 1;
    c.concrete_grade = s.concrete_grade.selection + 1;
    c.rebar_grade = s.rebar_grade.selection + 1;
    c.emod_other = s.emod_other;
    c.section_vals_b[1] = s.emod_factor;
    derive_section_heights(c);
    // An equal imported section that already exists takes the place of the working one.
    c.imported_section = merge_equal_section(editor, c.imported_section);
    // A beam changed from kind 5 to another kind keeps the working copy's imported section too.
    for (Beam* beam : s.targets) {
        // The use count of each target's previous imported section is lowered by one before the
        // working section is stored into the beam.
        model::add_section_use(beam->imported_section, -1);
        store_section_into_beam(c, *beam);
    }
    // A single beam skips the redraw, and a selection redraws only when section heights are shown.
    if (!s.one_beam && editor.display.show_section_heights) view::redraw_view(editor);
}

}  // namespace

bool material_selectable(int material, int mode_index) {
    // Material 1 to 4 reads row material - 1 for the mode.
    return material >= timber && material <= other && in_mode(static_cast<std::size_t>(material - 1), mode_index);
}

bool kind_selectable(int kind, int material, int mode_index) {
    switch (kind) {
        // A general section depends only on the mode; profiles and thin-walled sections need
        // steel, thick-walled sections need timber or concrete, and an imported section fits any
        // material.
        case model::general_values: return in_mode(kGeneralRow, mode_index);
        case model::rolled_profile:
        case model::typed_thin_walled: return material == steel;
        case model::typed_thick_walled: return material == timber || material == concrete;
        case model::imported: return true;
        default: return false;
    }
}

MaterialAndKind opening_material_and_kind(int material, int kind, int mode_index) {
    MaterialAndKind out{material, kind};
    // An unset material, below 1, opens as timber with a typed thick-walled section.
    if (out.material < 1) out = {timber, model::typed_thick_walled};
    out.material = next_selectable(out.material, 4, [&](int m) { return material_selectable(m, mode_index); });
    // Only kinds 1 to 4 are cycled, so an imported kind is kept. Steel with kind 4 tries 4, 1, 2,
    // 3: kind 4 is ruled out for steel, so general_values is chosen if the mode allows it, and
    // otherwise rolled_profile.
    if (out.kind >= 1 && out.kind <= 4)
        out.kind = next_selectable(out.kind, 4, [&](int k) { return kind_selectable(k, out.material, mode_index); });
    return out;
}

int kind_after_material_change(int material, int kind) {
    switch (material) {
        case timber:
        case concrete:
            // Timber and concrete turn profile and thin-walled kinds into the thick-walled kind.
            // Steel turns thick-walled into rolled_profile. "Other" turns all three typed kinds
            // into general_values. General and imported kinds always stay.
            return kind == model::rolled_profile || kind == model::typed_thin_walled ? model::typed_thick_walled : kind;
        case steel: return kind == model::typed_thick_walled ? model::rolled_profile : kind;
        case other:
            return kind == model::rolled_profile || kind == model::typed_thin_walled ||
                           kind == model::typed_thick_walled
                       ? model::general_values
                       : kind;
        default: return kind;
    }
}

void edit_section_of_kind(model::Editor& editor, int code) {
    // Codes 1 to 4 are the kinds and 5 is the timber shape; any other code opens nothing.
    switch (code) {
        case 1: edit_general_section(editor); return;
        case 2: edit_steel_profile(editor); return;
        case 3: choose_steel_section(editor); return;
        case 4: choose_concrete_section(editor); return;
        case 5: choose_timber_section(editor); return;
        default: return;
    }
}

void choose_cross_section(model::Editor& editor) {
    Chooser s;
    s.one_beam = editor.sheet_beam != nullptr;
    s.targets = chooser_targets(editor);
    if (s.targets.empty()) return;
    const int mode = editor.settings.mode_index;
    // The working section is loaded from the first target only, and on confirm it is written into
    // every target.
    load_section_from_beam(current_section(editor), *s.targets.front());
    load_chooser(s, current_section(editor), mode);
    define_chooser(s, mode);
    // The whole-window viewport is pushed for the sheet and popped after it closes.
    view::push_viewport(editor, view::kWholeWindow);
    vw::Activate_Prop_Sheet_();
    draw_material_part(s);
    const vw::Rect info = info_rect(s);
    set_section_info_area(editor, info.x1, info.y1, info.x2, info.y2);
    draw_kind_info(editor, s);
    int code = 0;
    while ((code = vw::Edit_Prop_Sheet_()) != cancel && code != confirm) run_code(editor, s, code);
    vw::Undefine_Prop_Sheet_();
    // Restores the screen base that define_chooser narrowed.
    vw::Set_Prop_Sheet_Screen_Base_(5, 5, vw::_NPIXEL_X - 1 - 5, vw::_NPIXEL_Y - 1 - 5);
    view::pop_viewport(editor);
    view::clear_picture_panel(editor);
    if (code == confirm) confirm_chooser(editor, s);
    // Runs on cancel as well as on confirm.
    model::drop_unused_sections(editor);
}

void install_section_sheets(model::Editor& editor) {
    // Installed into the editor's sheets, so it is reached through editor.sheets_above.
    editor.sheets_above.sections.choose_cross_section = choose_cross_section;
}

}  // namespace editor::sections
