// "HOLZQUERSCHNITT" and "STAHLBETONQUERSCHNITT": the four thick-walled shapes that timber
// and concrete beams share (one shape code, one set of dimension fields), and for concrete the
// three layers of base reinforcement.

#include <array>
#include <string>
#include <vector>

#include "editor/sections/sections.h"
#include "editor/sections/sheet_parts.h"
#include "editor/sections/working_copy.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sections {

namespace {

// Shapes are numbered 1..4 in Shape, with 0 meaning none chosen.
constexpr int kShapeCount = 4;
// The same code numbers as the steel sheet; the copy buttons return 5, 6 and 7.
enum Code { cancel = 1, confirm = 2, shape_picked = 3, haunch_switched = 4, first_copy = 5 };
// The values of ThickSheet::shape and of the stored typed_shape. Each shape button writes its own
// value.
enum Shape { no_shape = 0, rectangle = 1, t_beam = 2, double_t = 3, round = 4 };
// The radius of the round shape; the timber sheet shows and takes the diameter.
constexpr std::size_t kRadiusElement = 13;
// Elements 0..13 of shape_dims. Each shape uses its own elements: 0–1, 2–5, 6–11, and 12–13 for
// round.
constexpr std::size_t kDimensionCount = 14;
// The shapes' layouts lie below this offset from the sheet's top (the concrete one's top, above
// the timber one's) and above the sheet's buttons.
constexpr int kLayoutAreaTop = 101;

// A label and the element whose start and end fields the row shows.
struct ShapeRow {
    const char* label;
    std::size_t element;
};
// One title line, one panel picture and the rows in display order, per shape.
struct ThickShape {
    const char* title;
    const char* picture;
    std::vector<ShapeRow> rows;
};

// Built once and indexed by shape - 1. The round shape's only row shows element kRadiusElement,
// which choose_timber_section doubles for display.
const std::array<ThickShape, kShapeCount>& timber_shapes() {
    static const std::array<ThickShape, kShapeCount> shapes = {{
        {"RECHTECKQUERSCHNITT", "TIKOQH_R.RPC", {{"b", 1}, {"h", 0}}},
        {"PLATTENBALKENQUERSCHNITT", "TIKOQH_P.RPC", {{"h", 2}, {"ho", 3}, {"bo", 4}, {"bu", 5}}},
        {"DOPPEL-T-QUERSCHNITT", "TIKOQH_D.RPC", {{"h", 6}, {"to", 7}, {"tu", 8}, {"s", 9}, {"bo", 10}, {"bu", 11}}},
        {"RUNDHOLZQUERSCHNITT", "TIKOQH_K.RPC", {{"d", kRadiusElement}}},
    }};
    return shapes;
}

// The first three shapes use the same elements as timber. The ring shows elements 13 and 12 as
// stored, without the timber doubling.
const std::array<ThickShape, kShapeCount>& concrete_shapes() {
    static const std::array<ThickShape, kShapeCount> shapes = {{
        {"RECHTECKQUERSCHNITT", "TIKOQB_R.RPC", {{"b", 1}, {"h", 0}}},
        {"PLATTENBALKENQUERSCHNITT", "TIKOQB_P.RPC", {{"h", 2}, {"ho", 3}, {"bo", 4}, {"bu", 5}}},
        {"DOPPEL-T-QUERSCHNITT", "TIKOQB_D.RPC", {{"h", 6}, {"to", 7}, {"tu", 8}, {"s", 9}, {"bo", 10}, {"bu", 11}}},
        {"KREIS(RING)-QUERSCHNITT", "TIKOQB_K.RPC", {{"ra", 13}, {"ri", 12}}},
    }};
    return shapes;
}

// What both sheets hold: the shape, the haunch flag and the dimensions, as local values that
// reach the working copy on "bestätigen" only.
struct ThickSheet {
    vw::Rect r;
    // Taken from the stored shape. While it is 0, confirm starts inactive.
    int shape = no_shape;
    int haunched = 0;
    // The fields write into this array through pointers. The sheet object must therefore stay
    // where it is while the sheet is edited.
    std::array<EndPair, kDimensionCount> dims = {};
    std::array<FieldPair, kDimensionCount> fields = {};
    HaunchControls haunch;
    // The handle of the confirm button, made active by the first shape pick.
    int confirm_button = 0;
};

// Copies kDimensionCount pairs. typed_shape is taken as it is; run_thick_sheet draws no layout for
// a value outside 1..4.
void load_thick_sheet(ThickSheet& s, const SectionFields& c) {
    s.shape = c.typed_shape;
    s.haunched = c.haunched;
    for (std::size_t e = 0; e < kDimensionCount; ++e) s.dims[e] = c.shape_dims[e];
}

// The inverse of load_thick_sheet, called only after confirm.
void store_thick_sheet(const ThickSheet& s, SectionFields& c) {
    c.typed_shape = s.shape;
    c.haunched = s.haunched;
    for (std::size_t e = 0; e < kDimensionCount; ++e) c.shape_dims[e] = s.dims[e];
}

// The controls above the layout: shape buttons, "bestätigen" (unselectable while no shape is
// chosen), the haunch switch and its copy buttons. The fields follow, all inactive.
void add_thick_controls(ThickSheet& s, const char* help_key, std::string_view title, int width, int height,
                        const vw::Rect& placed) {
    // A rectangle with x2 > x1 is used as given, without the frame check of define_centred_sheet.
    // An empty rectangle, such as {} from the timber sheet, gives a centred width × height sheet.
    if (placed.x2 > placed.x1) {
        vw::Define_Prop_Sheet_(placed.x1, placed.y1, placed.x2, placed.y2, ui(title).c_str());
        vw::Add_Help_to_PS_(help_key);
        s.r = placed;
    } else {
        s.r = define_centred_sheet(width, height, title, help_key);
    }
    add_button({s.r.x1 + 10, s.r.y2 - 28, s.r.x1 + 100, s.r.y2 - 8}, "abbrechen", cancel);
    // Active from the start only when a shape is already stored. A sheet opened with shape 0
    // cannot be confirmed until a shape is picked.
    s.confirm_button = add_button({s.r.x2 - 107, s.r.y2 - 28, s.r.x2 - 10, s.r.y2 - 8}, "bestätigen", confirm,
                                  s.shape > 0 ? kActive : kInactive);
    constexpr const char* kShapeButtons = "thickbut.bmp";
    // Buttons 1..4 lie in one row, 54 pixels apart and 50 × 38 in size, starting at (x1 + 10, y1 +
    // 38). Each writes its number into s.shape and returns shape_picked. Example: shape 3 starts
    // at x1 + 10 + 108 = x1 + 118.
    for (int shape = rectangle; shape <= round; ++shape) {
        const int x = s.r.x1 + 10 + 54 * (shape - 1), y = s.r.y1 + 38;
        const int button = vw::Add_Alternativ_Button_to_PS_({x, y, x + 49, y + 37}, {"", kShapeButtons, shape - 1, ""},
                                                            &s.shape, shape, shape_picked, kActive);
        vw::Name_PS_Item_(button, ("shape_" + std::to_string(shape)).c_str());
    }
    // The switch sits at (45, 81) from the corner; its copy buttons land 43 and 23 pixels above
    // it.
    s.haunch = add_haunch_controls(s.r, 45, 81, &s.haunched, haunch_switched, first_copy);
    // Fields are made for all 14 pairs, whatever the shape, inactive and unplaced. A layout moves
    // and activates only the rows of the chosen shape.
    for (std::size_t e = 0; e < kDimensionCount; ++e) {
        s.fields[e].start = vw::Add_Float_to_PS_({}, &s.dims[e].start, "%5.1f", 0, kInactive);
        s.fields[e].end = vw::Add_Float_to_PS_({}, &s.dims[e].end, "%5.1f", 0, kInactive);
    }
}

// Pairs each label with its element's fields; the unit stays the default "cm".
std::vector<LayoutRow> dimension_rows(const ThickSheet& s, const ThickShape& shape) {
    std::vector<LayoutRow> rows;
    for (const ShapeRow& row : shape.rows) rows.push_back({row.label, s.fields[row.element]});
    return rows;
}

// Centres the title by the width of its converted text, measured the way draw_text prints it.
void draw_title(const ThickSheet& s, int y, const char* title) {
    const int width = vw::pxQTxX_(ui(title).c_str());
    draw_text((s.r.x1 + s.r.x2 - width) / 2, y, title, vw::_BLACK_CI);
}

// The loop both sheets run: a shape button clears the layout, the switch sets the copy
// buttons, the copy buttons act on every element; after each the layout is drawn again.
template <class Layout, class Retire, class CopyAll>
int run_thick_sheet(ThickSheet& s, Layout layout, Retire retire, CopyAll copy_all) {
    // The sheet is activated before anything is drawn. The first layout appears only for a shape
    // in 1..4; with no shape, the area stays empty until a button is picked.
    vw::Set_Prop_Sheet_Edit_Float_Auto_Mode_(true);
    vw::Activate_Prop_Sheet_();
    if (s.shape >= rectangle && s.shape <= round) layout();
    int code = 0;
    while ((code = vw::Edit_Prop_Sheet_()) != cancel && code != confirm) {
        // A pick makes confirm selectable. retire clears the previous layout before the redraw
        // below.
        if (code == shape_picked) {
            vw::Change_Activity_PS_(s.confirm_button, kActive);
            retire();
        }
        if (code == haunch_switched) set_copy_buttons_activity(s.haunch, s.haunched);
        if (code >= first_copy && code < first_copy + 3) copy_all(end_copy_of(code, first_copy));
        // Redraws after every code except cancel and confirm, including codes no branch handles.
        if (s.shape >= rectangle && s.shape <= round) layout();
    }
    vw::Undefine_Prop_Sheet_();
    // Either cancel or confirm. The sheet is already undefined, and the values stay in s for the
    // caller.
    return code;
}

// The extra pairs are taken by value, the 14 dimension pairs are appended, and all are copied in
// one pass.
void copy_dimension_ends(ThickSheet& s, EndCopy how, std::vector<EndPair*> more = {}) {
    for (EndPair& d : s.dims) more.push_back(&d);
    copy_ends(more, how);
}

// Timber --------------------------------------------------------------------------------------

constexpr int kTimberLayoutTop = 110;

// s.shape must be 1..4 because it indexes the table; run_thick_sheet checks this before calling.
// T-beam and double-T put their units at 146 and 261 instead of 151 and 266.
void layout_timber_shape(model::Editor& editor, ThickSheet& s) {
    const ThickShape& shape = timber_shapes()[static_cast<std::size_t>(s.shape - 1)];
    const int top = s.r.y1 + kTimberLayoutTop;
    draw_title(s, top + 24, shape.title);
    const int unit_x = s.shape == t_beam || s.shape == double_t ? 146 : 151;
    const ColumnPlaces places{.label_x = 50, .unit_start_x = unit_x, .unit_end_x = unit_x + 115};
    const std::vector<LayoutRow> rows = dimension_rows(s, shape);
    // The frame ends at the y after the last row, which place_rows returns.
    draw_column_heads(s.r.x1, top, places, place_rows(s.r.x1, top, places, rows, s.haunched));
    view::draw_panel_picture(editor, shape.picture);
}

// Retires all 14 pairs and clears from kTimberLayoutTop down to 34 pixels above the bottom.
void retire_timber_layout(ThickSheet& s) {
    retire_fields(s.fields);
    clear_area({s.r.x1 + 2, s.r.y1 + kTimberLayoutTop, s.r.x2 - 2, s.r.y2 - 34});
}

// Concrete ------------------------------------------------------------------------------------

constexpr int kLayers = 3;
// The concrete layout starts 9 pixels higher than the timber one, at 101 instead of 110.
constexpr int kPanelTop = kLayoutAreaTop;

// Adds the reinforcement to the shared fields: an amount pair and a per-end flag pair for each
// layer, plus two distance pairs, together with their item handles.
struct ConcreteSheet : ThickSheet {
    std::array<EndPair, kLayers> rebar = {};
    std::array<model::IntEndPair, kLayers> absolute = {};
    EndPair dist1, dist2;
    // unit_buttons holds logical-button handles rather than float fields. They use FieldPair so
    // that place_pair and retire_fields treat them the same way.
    std::array<FieldPair, kLayers> rebar_fields = {}, unit_buttons = {};
    FieldPair dist1_fields, dist2_fields;
};

// One layer's amount row and, when distance is set, a distance row 25 pixels below it.
struct LayerBlock {
    const char* side;      // "oben", "unten", "seite", "außen", "innen"
    const char* distance;  // the edge distance's label; none for the side layer
    std::size_t layer;
};

// The rectangle gets three layers, the third without a distance. Round gets the first two layers
// under other names, and the other two shapes get the first two. Layer 2 is placed only for the
// rectangle.
std::vector<LayerBlock> layer_blocks(int shape) {
    if (shape == rectangle) return {{"oben", "hso", 0}, {"unten", "hsu", 1}, {"seite", nullptr, 2}};
    if (shape == round) return {{"außen", "hsa", 0}, {"innen", "hsi", 1}};
    return {{"oben", "hso", 0}, {"unten", "hsu", 1}};
}

// Places a pair like one place_rows row, with a fixed height of 18 and the given width, and names
// the items name_start and name_end.
void place_pair(const FieldPair& f, int x_start, int x_end, int y, int width, int haunched, const std::string& name) {
    vw::Move_PS_Item_(f.start, {x_start, y, x_start + width - 1, y + 17});
    vw::Move_PS_Item_(f.end, {x_end, y, x_end + width - 1, y + 17});
    vw::Name_PS_Item_(f.start, (name + "_start").c_str());
    vw::Name_PS_Item_(f.end, (name + "_end").c_str());
    vw::Change_Activity_PS_(f.start, kActive);
    vw::Change_Activity_PS_(f.end, haunched == 1 ? kActive : kInactive);
}

// Layer 0 uses dist1 and any other layer uses dist2. Layer 2 has no distance, so it returns before
// these fields are touched.
void place_layer_block(ConcreteSheet& s, const LayerBlock& block, int y) {
    const int x = s.r.x1;
    const FieldPair& distance = block.layer == 0 ? s.dist1_fields : s.dist2_fields;
    draw_text(x + 10, y + 14, "As/µ", vw::_BLACK_CI);
    draw_text(x + 40, y + 14, block.side, vw::_BLACK_CI);
    // Named from the converted side text, for example "oben_start"; the unit buttons get
    // "oben_unit_start".
    place_pair(s.rebar_fields[block.layer], x + 82, x + 197, y, 55, s.haunched, ui(block.side));
    place_pair(s.unit_buttons[block.layer], x + 142, x + 257, y, 30, s.haunched, ui(block.side) + "_unit");
    if (!block.distance) return;
    draw_text(x + 50, y + 39, block.distance, vw::_BLACK_CI);
    place_pair(distance, x + 82, x + 197, y + 25, 55, s.haunched, block.distance);
    draw_text(x + 155, y + 39, "cm", vw::_BLACK_CI);
    draw_text(x + 270, y + 39, "cm", vw::_BLACK_CI);
}

// The first block starts 30 pixels below the last row's top. For example, the rectangle's two rows
// return top + 110, so the blocks start at top + 115, top + 170 and top + 225, and the frame ends
// at top + 280.
void layout_concrete_shape(model::Editor& editor, ConcreteSheet& s) {
    const ThickShape& shape = concrete_shapes()[static_cast<std::size_t>(s.shape - 1)];
    const int top = s.r.y1 + kPanelTop;
    draw_title(s, top + 24, shape.title);
    const ColumnPlaces places{.label_x = 50};
    const std::vector<LayoutRow> rows = dimension_rows(s, shape);
    const int after_rows = place_rows(s.r.x1, top, places, rows, s.haunched);
    int y = after_rows - places.row_step + 30;
    for (const LayerBlock& block : layer_blocks(s.shape)) {
        place_layer_block(s, block, y);
        y += 55;
    }
    draw_column_heads(s.r.x1, top, places, y);
    view::draw_panel_picture(editor, shape.picture);
}

// Retires every group the concrete layout can place, then clears from 110 pixels below the top
// down to 34 pixels above the bottom.
void retire_concrete_layout(ConcreteSheet& s) {
    retire_fields(s.fields);
    retire_fields(s.rebar_fields);
    retire_fields(s.unit_buttons);
    retire_fields(std::array<FieldPair, 2>{s.dist1_fields, s.dist2_fields});
    clear_area({s.r.x1 + 2, s.r.y1 + 110, s.r.x2 - 2, s.r.y2 - 34});
}

// The shared load plus the layer amounts, the flags and the two distances, whose ends are stored
// as separate fields.
void load_concrete_sheet(ConcreteSheet& s, const SectionFields& c) {
    load_thick_sheet(s, c);
    s.rebar = c.rebar;
    s.absolute = c.rebar_absolute;
    s.dist1 = {c.rebar_dist1_start, c.rebar_dist1_end};
    s.dist2 = {c.rebar_dist2_start, c.rebar_dist2_end};
}

// The inverse of load_concrete_sheet, called only after confirm.
void store_concrete_sheet(const ConcreteSheet& s, SectionFields& c) {
    store_thick_sheet(s, c);
    c.rebar = s.rebar;
    c.rebar_absolute = s.absolute;
    c.rebar_dist1_start = s.dist1.start, c.rebar_dist1_end = s.dist1.end;
    c.rebar_dist2_start = s.dist2.start, c.rebar_dist2_end = s.dist2.end;
}

// Made once, inactive and unplaced; the unit buttons have code 0. They must exist before
// run_thick_sheet draws the first layout.
void add_concrete_fields(ConcreteSheet& s) {
    for (std::size_t k = 0; k < kLayers; ++k) {
        s.rebar_fields[k].start = vw::Add_Float_to_PS_({}, &s.rebar[k].start, "%5.2f", 0, kInactive);
        s.rebar_fields[k].end = vw::Add_Float_to_PS_({}, &s.rebar[k].end, "%5.2f", 0, kInactive);
        s.unit_buttons[k].start =
            vw::Add_Logical_Button_to_PS_({}, ui("cm²").c_str(), &s.absolute[k].start, 0, kInactive);
        s.unit_buttons[k].end = vw::Add_Logical_Button_to_PS_({}, ui("cm²").c_str(), &s.absolute[k].end, 0, kInactive);
    }
    s.dist1_fields = {vw::Add_Float_to_PS_({}, &s.dist1.start, "%5.1f", 0, kInactive),
                      vw::Add_Float_to_PS_({}, &s.dist1.end, "%5.1f", 0, kInactive)};
    s.dist2_fields = {vw::Add_Float_to_PS_({}, &s.dist2.start, "%5.1f", 0, kInactive),
                      vw::Add_Float_to_PS_({}, &s.dist2.end, "%5.1f", 0, kInactive)};
}

// The unit flags follow the amounts when the copy buttons act.
void copy_concrete_ends(ConcreteSheet& s, EndCopy how) {
    // Distances and amounts are copied together with the dimensions. The int flags are not
    // EndPair, so they get the same three cases by hand.
    std::vector<EndPair*> more = {&s.dist1, &s.dist2};
    for (EndPair& r : s.rebar) more.push_back(&r);
    copy_dimension_ends(s, how, more);
    for (model::IntEndPair& f : s.absolute) {
        if (how == EndCopy::start_to_end) f.end = f.start;
        if (how == EndCopy::end_to_start) f.start = f.end;
        if (how == EndCopy::exchange) std::swap(f.start, f.end);
    }
}

}  // namespace

// The sheet edits a diameter. Element kRadiusElement is doubled on load and halved only on
// confirm, so a cancel leaves the stored radius untouched. Example: a stored radius of 12.5 shows
// as 25.0.
void choose_timber_section(model::Editor& editor) {
    ThickSheet s;
    load_thick_sheet(s, current_section(editor));
    s.dims[kRadiusElement] = {2 * s.dims[kRadiusElement].start, 2 * s.dims[kRadiusElement].end};
    // A centred 331 × 394 sheet; the empty rectangle selects centring.
    add_thick_controls(s, "_CHOICE_BETON_QTYP", "HOLZQUERSCHNITT", 331, 394, {});
    const int code = run_thick_sheet(
        s, [&] { layout_timber_shape(editor, s); }, [&] { retire_timber_layout(s); },
        [&](EndCopy how) { copy_dimension_ends(s, how); });
    // On cancel, nothing is halved or written back.
    if (code != confirm) return;
    s.dims[kRadiusElement] = {s.dims[kRadiusElement].start / 2, s.dims[kRadiusElement].end / 2};
    store_thick_sheet(s, current_section(editor));
}

void choose_concrete_section(model::Editor& editor) {
    ConcreteSheet s;
    load_concrete_sheet(s, current_section(editor));
    // A fixed rectangle around the screen centre, 332 × 464 pixels and shifted left and up. It is
    // used without the frame check, so the 0 width and height are not used.
    const int cx = vw::_NPIXEL_X / 2, cy = vw::_NPIXEL_Y / 2;
    add_thick_controls(s, "_CHOICE_BETON_QTYP", "STAHLBETONQUERSCHNITT", 0, 0,
                       {cx - 221, cy - 238, cx + 110, cy + 225});
    add_concrete_fields(s);
    const int code = run_thick_sheet(
        s, [&] { layout_concrete_shape(editor, s); }, [&] { retire_concrete_layout(s); },
        [&](EndCopy how) { copy_concrete_ends(s, how); });
    // Writes back the dimensions and reinforcement only on confirm.
    if (code == confirm) store_concrete_sheet(s, current_section(editor));
}

}  // namespace editor::sections
