// "QUERSCHNITTSWERTE": the section values I, A, Wu and Wo of the working copy at both ends,
// with their source.

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/sections/sections.h"
#include "editor/sections/sections_state.h"
#include "editor/sections/sheet_parts.h"
#include "editor/sections/working_copy.h"
#include "platform/vemowin/entry.h"

namespace editor::sections {

namespace {

using files::SectionValues;

// What the sheet shows: the values at the start and, for a haunched section, at the end.
struct ShownValues {
    std::string source;
    std::optional<SectionValues> start, end;
};

// The two type_flags values of an imported section that fits_material compares against.
constexpr int kThinWalled = 1, kThickWalled = 2;

// Steel accepts only a thin-walled imported section, the "other" material accepts any, and every
// remaining material needs a thick-walled one. A null section never fits, which leaves both ends
// and the source text empty.
bool fits_material(int material, const ImportedSection* s) {
    if (!s) return false;
    if (material == model::steel) return s->type_flags == kThinWalled;
    if (material == model::other) return true;
    return s->type_flags == kThickWalled;
}

SectionValues given_values(const SectionFields& c, int end) {
    if (end) return {c.area_end, c.inertia_end, c.w_top_end, c.w_bottom_end};
    return {c.area_start, c.inertia_start, c.w_top_start, c.w_bottom_start};
}

// The area is the one value the sheet requires: without ".A__" only the source text is set. The
// other three reads may fail silently, leaving that member as SectionValues' own initialisation
// gives it.
ShownValues imported_values(int material, const SectionFields& c) {
    ShownValues v;
    const ImportedSection* s = c.imported_section;
    if (!fits_material(material, s)) return v;
    SectionValues values;
    if (!files::section_value(s, ".A__", &values.area)) {
        v.source = "Werte nicht ermittelbar";
        return v;
    }
    files::section_value(s, ".IMM", &values.inertia);
    files::section_value(s, ".W1+", &values.w_bottom);
    // The program gives the top modulus with its sign.
    if (files::section_value(s, ".W1-", &values.w_top)) values.w_top = -values.w_top;
    v.source = "aus Q7-SEKA";
    // An imported section supplies one set of values, so start and end show the same numbers.
    v.start = v.end = values;
    return v;
}

// Picks the source text and the values of both ends by section kind; an unknown kind returns an
// empty ShownValues, so the rows show labels and units only.
ShownValues values_of_kind(model::Editor& editor, const SectionFields& c, int material, int kind) {
    ShownValues v;
    switch (kind) {
        case model::general_values:
            v.source = "vorgegeben";
            v.start = given_values(c, 0);
            v.end = given_values(c, 1);
            return v;
        case model::rolled_profile:
            v.source = "aus Profildatei";
            // Each end reads its own profile name with the same bending axis, so a haunched rolled
            // section can show two different profiles.
            v.start = files::read_profile_file_record(editor, c.profile_name.data(), c.bending_axis);
            v.end = files::read_profile_file_record(editor, c.profile_name_end.data(), c.bending_axis);
            return v;
        case model::typed_thin_walled:
        case model::typed_thick_walled: {
            // The working copy is a beam record itself: it is computed as it stands.
            const auto values =
                kind == model::typed_thin_walled ? files::thin_section_values : files::thick_section_values;
            v.source = "berechnet";
            v.start = values(c, 0);
            v.end = values(c, 1);
            return v;
        }
        case model::imported: return imported_values(material, c);
        default: return v;
    }
}

void draw_value_rows(const vw::Rect& r, const ShownValues& v, bool haunched) {
    struct Row {
        const char* label;
        const char* unit;
        // A pointer to member lets one row read the same value from both the start and the end
        // set.
        double SectionValues::*value;
    };
    static constexpr std::array<Row, 4> rows = {{{"I", "cm⁴", &SectionValues::inertia},
                                                 {"A", "cm²", &SectionValues::area},
                                                 {"Wu", "cm³", &SectionValues::w_bottom},
                                                 {"Wo", "cm³", &SectionValues::w_top}}};
    // Rows start 70 below the top and step by 20, so after the four rows the source line lands at
    // r.y1 + 70 + 80 + 10 = r.y1 + 160.
    int y = r.y1 + 70;
    vw::Draw_Funny_Text_to_PS_(r.x1 + 60, r.y1 + 48, "STABANFANG");
    vw::Draw_Funny_Text_to_PS_(r.x1 + 175, r.y1 + 48, "STABENDE");
    vw::Draw_Funny_Text_to_PS_(r.x1 + 290, r.y1 + 48, "DIM");
    for (const Row& row : rows) {
        vw::Draw_Funny_Text_to_PS_(r.x1 + 15, y, row.label);
        if (v.start)
            vw::Draw_Funny_Text_to_PS_(r.x1 + 50, y, model::format_text("%12f", (*v.start).*row.value).c_str(), true);
        // A section that is not haunched shows "konstant" in the end column whatever v.end holds;
        // a haunched one shows the end value only when it exists.
        if (!haunched)
            vw::Draw_Funny_Text_to_PS_(r.x1 + 175, y, "konstant", true);
        else if (v.end)
            vw::Draw_Funny_Text_to_PS_(r.x1 + 165, y, model::format_text("%12f", (*v.end).*row.value).c_str(), true);
        // The unit's power, if any, is drawn right after the pixel width of its base and
        // kPowerRaise higher, as a superscript.
        const RaisedPower unit = raised_power(row.unit);
        vw::Draw_Funny_Text_to_PS_(r.x1 + 290, y, unit.base.c_str());
        if (!unit.power.empty())
            vw::Draw_Funny_Text_to_PS_(r.x1 + 290 + vw::pxQTxX_(unit.base.c_str()), y - kPowerRaise,
                                       unit.power.c_str());
        y += 20;
    }
    vw::Draw_Funny_Text_to_PS_(r.x1 + 15, y + 10, "QUELLE:");
    if (!v.source.empty()) vw::Draw_Funny_Text_to_PS_(r.x1 + 80, y + 10, ui(v.source).c_str(), true);
}

// A principal-axes angle of the imported section beyond 0.01 is warned about.
void warn_unsymmetric(const SectionFields& c, int kind) {
    double angle = 0;
    // The angle is read only for the imported kind and only if ".ALF" is present; a missing value
    // leaves it 0 and gives no warning.
    if (kind == model::imported && files::section_value(c.imported_section, ".ALF", &angle) && std::fabs(angle) > 0.01)
        show_lines({"Warnung:", "Der Querschnitt ist unsymmetrisch!"});
}

}  // namespace

// Computes what to show, defines the sheet at its remembered place, draws the rows and an "Ende"
// button, then waits for that button; the working copy itself is only read.
void edit_section_values(model::Editor& editor, int material, int kind) {
    const SectionFields& c = current_section(editor);
    SheetPlace& place = state(editor).values_sheet;
    const ShownValues v = values_of_kind(editor, c, material, kind);
    const vw::Rect r = define_placed_sheet(place, 355, 212, "QUERSCHNITTSWERTE", nullptr);
    // Only a haunched value of exactly 1 shows the end column.
    draw_value_rows(r, v, c.haunched == 1);
    add_button({r.x2 - 90, r.y2 - 28, r.x2 - 10, r.y2 - 8}, "Ende", 1);
    vw::Activate_Prop_Sheet_();
    warn_unsymmetric(c, kind);
    // Every code other than 1, the code of the "Ende" button, is ignored.
    while (vw::Edit_Prop_Sheet_() != 1) {}
    // The place is remembered while the sheet still exists, before it is undefined.
    remember_place(place);
    vw::Undefine_Prop_Sheet_();
}

}  // namespace editor::sections
