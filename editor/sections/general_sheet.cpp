// "ALLGEMEINER QUERSCHNITT": a section of kind 1 given by its values at the start and, when
// haunched, at the end.

#include <array>
#include <cmath>

#include "editor/sections/sections.h"
#include "editor/sections/sheet_parts.h"
#include "editor/sections/working_copy.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sections {

namespace {

enum Code { cancel = 1, confirm = 2, haunch_switched = 3, first_copy = 4 };
enum Row : std::size_t { area_row, inertia_row, w_top_row, w_bottom_row, row_count };
// The table's rows, frame and heads lie between these offsets from the sheet's top.
constexpr int kTableTop = 128, kTableBottom = 264;

struct GeneralSheet {
    vw::Rect r;
    int haunched = 0;
    std::array<EndPair, row_count> values = {};
    std::array<FieldPair, row_count> fields = {};
    HaunchControls haunch;
};

void load_general_sheet(GeneralSheet& s, const SectionFields& c) {
    s.haunched = c.haunched;
    s.values[area_row] = {c.area_start, c.area_end};
    s.values[inertia_row] = {c.inertia_start, c.inertia_end};
    s.values[w_top_row] = {c.w_top_start, c.w_top_end};
    s.values[w_bottom_row] = {c.w_bottom_start, c.w_bottom_end};
}

bool negative_modulus(const GeneralSheet& s) {
    const EndPair& wo = s.values[w_top_row];
    const EndPair& wu = s.values[w_bottom_row];
    return wo.start < 0 || wu.start < 0 || (s.haunched == 1 && (wo.end < 0 || wu.end < 0));
}

// The section moduli are kept positive: a negative one is told about (at the end only when the
// end counts) and stored as its absolute value.
void store_general_sheet(const GeneralSheet& s, SectionFields& c) {
    c.haunched = s.haunched;
    c.area_start = s.values[area_row].start, c.area_end = s.values[area_row].end;
    c.inertia_start = s.values[inertia_row].start, c.inertia_end = s.values[inertia_row].end;
    c.section_height_start = c.section_height_end = 0;
    if (negative_modulus(s)) show_lines({"Bei Q7-TIKO sind", "Widerstandsmomente", "immer positiv!"});
    c.w_top_start = std::fabs(s.values[w_top_row].start), c.w_top_end = std::fabs(s.values[w_top_row].end);
    c.w_bottom_start = std::fabs(s.values[w_bottom_row].start), c.w_bottom_end = std::fabs(s.values[w_bottom_row].end);
}

void define_general_sheet(GeneralSheet& s) {
    s.r = define_centred_sheet(319, 294, "ALLGEMEINER QUERSCHNITT", "_EDIT_ALLG_QTYP");
    add_button({s.r.x1 + 10, s.r.y2 - 28, s.r.x1 + 100, s.r.y2 - 8}, "abbrechen", cancel);
    add_button({s.r.x2 - 107, s.r.y2 - 28, s.r.x2 - 10, s.r.y2 - 8}, "bestätigen", confirm);
    s.haunch = add_haunch_controls(s.r, 20, 75, &s.haunched, haunch_switched, first_copy);
    // The table's labels, units, heads and frame are drawn on the screen: a window that shows
    // the sheet over the screen shows the screen there, under the fields.
    vw::Add_Picture_to_PS_({s.r.x1 + 10, s.r.y1 + kTableTop, s.r.x2 - 10, s.r.y1 + kTableBottom}, "");
    for (auto& f : s.fields) f = {};
    for (std::size_t row = 0; row < row_count; ++row) {
        s.fields[row].start = vw::Add_Float_to_PS_({}, &s.values[row].start, "%11.1f", 0, kActive);
        s.fields[row].end = vw::Add_Float_to_PS_({}, &s.values[row].end, "%11.1f", 0, kInactive);
    }
}

void layout_general_sheet(GeneralSheet& s) {
    const std::array<LayoutRow, row_count> rows = {{{"A", s.fields[area_row], "cm²"},
                                                    {"I", s.fields[inertia_row], "cm⁴"},
                                                    {"Wo", s.fields[w_top_row], "cm³"},
                                                    {"Wu", s.fields[w_bottom_row], "cm³"}}};
    const ColumnPlaces places{
        .label_x = 20, .start_x = 60, .end_x = 170, .unit_start_x = 140, .unit_end_x = 250, .field_width = 75};
    const int top = s.r.y1 + 100;
    draw_column_heads(s.r.x1, top, places, place_rows(s.r.x1, top, places, rows, s.haunched));
}

}  // namespace

void edit_general_section(model::Editor& editor) {
    view::draw_panel_picture(editor, "TIKOQ_AL.RPC");
    GeneralSheet s;
    load_general_sheet(s, current_section(editor));
    define_general_sheet(s);
    vw::Set_Prop_Sheet_Edit_Float_Auto_Mode_(true);
    vw::Activate_Prop_Sheet_();
    layout_general_sheet(s);
    int code = 0;
    while ((code = vw::Edit_Prop_Sheet_()) != cancel && code != confirm) {
        if (code == haunch_switched) set_copy_buttons_activity(s.haunch, s.haunched);
        if (code >= first_copy && code < first_copy + 3) {
            std::array<EndPair*, row_count> pairs = {};
            for (std::size_t row = 0; row < row_count; ++row) pairs[row] = &s.values[row];
            copy_ends(pairs, end_copy_of(code, first_copy));
        }
        layout_general_sheet(s);
    }
    vw::Undefine_Prop_Sheet_();
    if (code == confirm) store_general_sheet(s, current_section(editor));
}

}  // namespace editor::sections
