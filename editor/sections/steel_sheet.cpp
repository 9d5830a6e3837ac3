// "TYPISIERTER STAHLQUERSCHNITT": the ten thin-walled steel shapes and their plate dimensions.

#include <array>
#include <vector>

#include "editor/sections/sections.h"
#include "editor/sections/sheet_parts.h"
#include "editor/sections/working_copy.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sections {

namespace {

// The number of entries in steel_shapes() and of symbols in the shape list.
constexpr int kShapeCount = 10;
// The codes that Edit_Prop_Sheet_ returns. The three copy buttons return first_copy to first_copy
// + 2, that is 5 to 7.
enum Code { cancel = 1, confirm = 2, shape_picked = 3, haunch_switched = 4, first_copy = 5 };

// The elements of the dimensions that the sheet shows; the others are kept as they are.
constexpr std::array<std::size_t, 11> kUsedElements = {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// A label and the index into the dimension arrays of the element whose fields the row shows.
struct ShapeRow {
    const char* label;
    std::size_t element;
};
// A title of one or two lines, each centred on its own, plus the panel picture and the rows in
// display order.
struct SteelShape {
    std::vector<const char*> title;
    const char* picture;
    std::vector<ShapeRow> rows;
};

// Built on the first call and kept. The entries follow the symbol order, so shape_index selects
// the shape and the stored steel_shape is index + 1.
const std::array<SteelShape, kShapeCount>& steel_shapes() {
    static const std::array<SteelShape, kShapeCount> shapes = {{
        {{"DOPPELSYMMETRISCHES DOPPEL-T-RADEDE"}, "PROFIL_D.RPC", {{"h:", 1}, {"b:", 6}, {"s:", 2}, {"t:", 7}}},
        {{"EINFACHSYMMETRISCHES T-RADEDE"}, "PROFIL_T.RPC", {{"h:", 1}, {"b:", 6}, {"s:", 2}, {"t:", 7}}},
        {{"EINFACHSYMMETRISCHES DOPPEL-T-RADEDE"},
         "TIKOQS_3.RPC",
         {{"h:", 1}, {"bo:", 6}, {"bu:", 8}, {"s:", 2}, {"to:", 7}, {"tu:", 9}}},
        {{"EINFACHSYMMETRISCHES, OFFENES,", "ZWEISTEGIGES RADEDE"},
         "TIKOQS_4.RPC",
         {{"h:", 1}, {"bo:", 6}, {"bu:", 8}, {"s:", 2}, {"to:", 7}, {"tu:", 9}, {"boü:", 12}, {"buü:", 13}}},
        {{"EINFACHSYMMETRISCHES, GESCHLOSSENES,", "ZWEISTEGIGES RADEDE"},
         "TIKOQS_5.RPC",
         {{"h:", 1}, {"bo:", 6}, {"s:", 2}, {"to:", 7}, {"tu:", 9}, {"boü:", 12}, {"tuü:", 14}}},
        {{"DOPPELSYMMETRISCHES, GESCHLOSSENES,", "ZWEISTEGIGES RADEDE"},
         "TIKOQS_6.RPC",
         {{"h:", 1}, {"b:", 6}, {"s:", 2}, {"t:", 7}, {"bü:", 12}}},
        {{"DOPPELSYMMETRISCHES DOPPEL-T-RADEDE,", "BIEGUNG UM DIE Z-ACHSE"},
         "TIKOQS_Z.RPC",
         {{"h:", 1}, {"b:", 6}, {"s:", 2}, {"t:", 7}}},
        {{"KREISROHR"}, "TIKOQS_R.RPC", {{"ra:", 10}, {"ri:", 11}}},
        {{"FLACHSTAHL"}, "TIKOQS_F.RPC", {{"h:", 1}, {"s:", 2}}},
        {{"RUNDSTAHL"}, "TIKOQS_P.RPC", {{"d:", 10}}},
    }};
    return shapes;
}

// The sheet's own values, written into the working copy on "bestätigen" only.
struct SteelSheet {
    vw::Rect r;
    // Indexed by element 0 to 14. Only the elements in kUsedElements get fields and are written
    // back; the others are never stored by this sheet.
    std::array<EndPair, 15> dims = {};
    int haunched = 0;
    // Written by the interaction switch. The switch is shown for the first shape only, but the
    // value is written back for every shape.
    int interaction = 1;
    // Zero-based, while the stored steel_shape is one-based.
    int shape_index = 0;
    // Item handles, indexed like dims; entries outside kUsedElements stay 0.
    std::array<FieldPair, 15> fields = {};
    int interaction_switch = 0;
    HaunchControls haunch;
};

constexpr int kLayoutTop = 105;

// The area that retire_layout clears: 2 pixels in from each side, down to 34 pixels above the
// bottom, which keeps the buttons intact.
vw::Rect layout_area(const SteelSheet& s) { return {s.r.x1 + 2, s.r.y1 + kLayoutTop, s.r.x2 - 2, s.r.y2 - 34}; }

void layout_steel_shape(model::Editor& editor, SteelSheet& s) {
    const SteelShape& shape = steel_shapes()[static_cast<std::size_t>(s.shape_index)];
    const int top = s.r.y1 + kLayoutTop;
    int title_y = top + 12;
    for (const char* line : shape.title) {
        const int width = vw::pxQTxX_(ui(line).c_str());
        draw_text((s.r.x1 + s.r.x2 - width) / 2, title_y, line, vw::_BLACK_CI);
        title_y += 12;
    }
    std::vector<LayoutRow> rows;
    for (const ShapeRow& row : shape.rows) rows.push_back({row.label, s.fields[row.element]});
    const ColumnPlaces places{.label_x = 20, .unit_start_x = 140, .unit_end_x = 255};
    const int end_y = place_rows(s.r.x1, top, places, rows, s.haunched);
    draw_column_heads(s.r.x1, top, places, end_y);
    // Only the first shape offers the switch, placed below the rows. retire_layout makes it
    // inactive again before another shape is drawn.
    if (s.shape_index == 0) {
        draw_text(s.r.x1 + 20, end_y + 14, "vereinfachte", vw::_BLACK_CI);
        draw_text(s.r.x1 + 20, end_y + 26, "Interaktionsbedingung?", vw::_BLACK_CI);
        vw::Move_PS_Item_(s.interaction_switch, {s.r.x1 + 200, end_y + 10, s.r.x1 + 260, end_y + 28});
        vw::Change_Activity_PS_(s.interaction_switch, kActive);
    }
    view::draw_panel_picture(editor, shape.picture);
}

// Retires only the used fields, hides the switch and clears the area, so the next layout starts on
// an empty area.
void retire_layout(SteelSheet& s) {
    std::vector<FieldPair> used;
    for (std::size_t e : kUsedElements) used.push_back(s.fields[e]);
    retire_fields(used);
    vw::Change_Activity_PS_(s.interaction_switch, kInactive);
    clear_area(layout_area(s));
}

// Every field and the switch are created once, with empty rectangles and inactive. Layouts only
// move, name and activate them.
void define_steel_sheet(SteelSheet& s) {
    s.r = define_centred_sheet(331, 399, "TYPISIERTER STAHLQUERSCHNITT", "_CHOICE_ST_QTYP");
    add_button({s.r.x1 + 10, s.r.y2 - 28, s.r.x1 + 100, s.r.y2 - 8}, "abbrechen", cancel);
    add_button({s.r.x2 - 107, s.r.y2 - 28, s.r.x2 - 10, s.r.y2 - 8}, "bestätigen", confirm);
    // The list's origin is y1 - 30, so with its own offset of 56 the symbols start at y1 + 26. A
    // pick writes s.shape_index.
    vw::Name_PS_Item_(shape_symbol_list(s.r.x1, s.r.y1 - 30, &s.shape_index, shape_picked), "shape");
    s.haunch = add_haunch_controls(s.r, 20, 70, &s.haunched, haunch_switched, first_copy);
    for (std::size_t e : kUsedElements) {
        s.fields[e].start = vw::Add_Float_to_PS_({}, &s.dims[e].start, "%6.2f", 0, kInactive);
        s.fields[e].end = vw::Add_Float_to_PS_({}, &s.dims[e].end, "%6.2f", 0, kInactive);
    }
    // Has code 0, which the loop below does not handle.
    s.interaction_switch = vw::Add_Logical_Button_to_PS_({}, ui("  ja  ").c_str(), &s.interaction, 0, kInactive);
    vw::Name_PS_Item_(s.interaction_switch, "interaction");
}

// Copies only the used elements; the other dims keep their values.
void copy_used_ends(SteelSheet& s, EndCopy how) {
    std::vector<EndPair*> pairs;
    for (std::size_t e : kUsedElements) pairs.push_back(&s.dims[e]);
    copy_ends(pairs, how);
}

// Called on confirm only. shape_index 0..9 becomes steel_shape 1..10.
void confirm_steel_sheet(const SteelSheet& s, SectionFields& c) {
    for (std::size_t e : kUsedElements) c.steel_dims[e] = s.dims[e];
    c.haunched = s.haunched;
    c.section_opt3 = s.interaction;
    c.steel_shape = s.shape_index + 1;
}

}  // namespace

// Ten symbols of 31 pixels with 4 pixels between them: 10 × 35 = 350 wide and 37 high, starting at
// (x + 28, y + 56).
int shape_symbol_list(int x, int y, int* selection, int code) {
    constexpr int kSymbolSide = 31;
    const int left = x + 28, top = y + 56;
    return vw::Add_Symbollist_to_PS_({left, top, left + kShapeCount * (kSymbolSide + 4), top + kSymbolSide + 6},
                                     kShapeCount, selection, code, kActive);
}

// Edits local copies and writes back on confirm only. After a shape pick, a switch change or a
// copy button, the layout is redrawn, so the end fields' activity follows the switch.
void choose_steel_section(model::Editor& editor) {
    SteelSheet s;
    const SectionFields& c = current_section(editor);
    s.dims = c.steel_dims;
    s.haunched = c.haunched;
    s.interaction = c.section_opt3;
    // A stored value outside 1..10 opens the first shape. Example: 3 opens index 2, while 0 or 11
    // open index 0.
    s.shape_index = c.steel_shape >= 1 && c.steel_shape <= kShapeCount ? c.steel_shape - 1 : 0;
    define_steel_sheet(s);
    vw::Set_Prop_Sheet_Edit_Float_Auto_Mode_(true);
    vw::Activate_Prop_Sheet_();
    layout_steel_shape(editor, s);
    int code = 0;
    while ((code = vw::Edit_Prop_Sheet_()) != cancel && code != confirm) {
        // The old layout is cleared first; the redraw below then draws the new shape.
        if (code == shape_picked) retire_layout(s);
        if (code == haunch_switched) set_copy_buttons_activity(s.haunch, s.haunched);
        if (code >= first_copy && code < first_copy + 3) copy_used_ends(s, end_copy_of(code, first_copy));
        // Covers codes 3 to 7: the shape pick, the switch and all three copy buttons.
        if (code >= shape_picked && code < first_copy + 3) layout_steel_shape(editor, s);
    }
    vw::Undefine_Prop_Sheet_();
    // current_section is asked again because c above is a const reference.
    if (code == confirm) confirm_steel_sheet(s, current_section(editor));
}

}  // namespace editor::sections
