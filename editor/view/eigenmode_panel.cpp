/*
 * Shows and edits an eigenmode imperfection in the main sheet's drawing area, in place of the
 * frame, through four float fields and a two-column table whose handles and bound values live in a
 * per-editor Panel. add_eigenmode_panel_fields must run while the main sheet is being defined,
 * because it creates the items there and records that sheet's depth. show_eigenmode_panel_for is
 * then called for each drawn case and shows, swaps or takes down the panel. Values go from a
 * LoadCase into the panel through fill_panel and back through store_eigenmode_panel, which finds
 * its target by Panel::shown. A store therefore has to come before shown changes or is cleared.
 */
#include "editor/view/eigenmode_panel.h"

#include <string>
#include <vector>

#include "editor/model/entry.h"
#include "editor/view/main_sheet.h"
#include "editor/view/palette.h"
#include "editor/view/sheet_tables.h"
#include "editor/view/view.h"
#include "platform/vemowin/entry.h"

namespace editor::view {

using namespace model;

namespace vw = platform::vemowin;

namespace {

// Activity states passed to the platform's activity calls for the fields, the table and its
// columns.
constexpr int kActive = 1, kInactive = -1;
constexpr int kLabelFont = 4096;
enum FactorColumn { load_case_column, factor_column };

// Handles returned by the platform for the panel's items, together with the storage the fields
// edit. Each float field is given &values[i] when it is created, so typing into a field writes
// straight into values.
struct Panel {
    int fields[4] = {};  // beam, eigenmode, eccentricity, creep coefficient
    int table = 0;
    int sheet_depth = 0;  // the main sheet's place among the defined sheets
    // values[i] backs fields[i], in the same order as the fields.
    double values[4] = {};
    int shown = 0;  // the number of the imperfection while the panel is up, else 0
};

Panel& panel(Editor& editor);

struct Centre {
    int x, y;
};
Centre area_centre(Editor& editor) {
    const ViewState& v = editor.view;
    return {(v.left + v.right) / 2, (v.top + v.bottom) / 2};
}

// Returns null outside imperfection mode. Otherwise it returns the first load case that has the
// drawn number and is in the eigenmode_imperfection group, or null if there is none.
LoadCase* drawn_eigenmode_imperfection(Editor& editor, int drawn_case) {
    if (!editor.frame.imperfection_mode) return nullptr;
    return editor.load_model.load_cases.find_first(
        [drawn_case](const LoadCase& r) { return r.number == drawn_case && r.group == eigenmode_imperfection; });
}

void set_panel_activity(Editor& editor, int activity) {
    const Panel& p = panel(editor);
    for (int f : p.fields) vw::Change_Activity_PS_(f, activity);
    vw::Change_Activity_PS_(p.table, activity);
    // The load case column is inactive in both states; only the factor column follows `activity`.
    vw::Change_Column_Activity_Tabel_(p.table, load_case_column, kInactive);
    vw::Change_Column_Activity_Tabel_(p.table, factor_column, activity);
}

// Offsets are in pixels from the drawing area's centre, the same point the fields and table are
// placed around, so labels and items move together.
void draw_labels(Centre c) {
    struct Label {
        const char* text;
        int dx, dy;
    } const labels[] = {{"Stabnummer", 22, -39}, {"Eigenform", 22, -17}, {"Ausmitte", 22, 5}, {"m", 162, 5},
                        {"Kriechzahl", 22, 27},  {"LF-Nr.", -126, -38},  {"Faktor", -73, -38}};
    vw::Push_RFont_(kLabelFont);
    vw::pxFgc_(palette::black);
    for (const Label& l : labels)
        vw::pxText_(c.x + l.dx, c.y + l.dy, l.text, static_cast<int>(std::string(l.text).size()));
    vw::Pop_RFont_();
}

// Clearing the table first keeps rows of a previously shown imperfection from staying behind. Each
// factor becomes one row, with its load case number printed without decimals.
void fill_panel(Editor& editor, const LoadCase& r) {
    Panel& p = panel(editor);
    p.values[0] = r.beam;
    p.values[1] = r.mode;
    p.values[2] = r.eccentricity;
    p.values[3] = r.creep;
    vw::Clear_Tabel_(p.table);
    for (const LoadCaseFactor& f : r.factors)
        vw::Add_Row_to_Tabel_(p.table,
                              {format_text("%2.0f", static_cast<double>(f.load_case)), format_text("%5.2f", f.factor)});
}

void draw_panel_picture_and_labels(Editor& editor) {
    const Centre c = area_centre(editor);
    // The picture and labels go into the drawing area's viewport; the caller's viewport is
    // restored afterwards.
    push_viewport(editor, kDrawingArea);
    vw::pxDrawTransparentDIB_("kus.bmp", c.x - 203, c.y - 178, c.x + 203, c.y + 177, 255, 0, 0);
    draw_labels(c);
    pop_viewport(editor);
}

// shown is set to the case's number so that a later store_eigenmode_panel writes back into this
// same load case.
void show_panel(Editor& editor, LoadCase& r) {
    Panel& p = panel(editor);
    draw_panel_picture_and_labels(editor);
    fill_panel(editor, r);
    set_panel_activity(editor, kActive);
    p.shown = r.number;
    set_main_sheet_panel_mode(editor, true);
}

void take_panel_down(Editor& editor) {
    // The store has to come first, while shown still names the imperfection; once shown is 0,
    // store_eigenmode_panel returns without writing.
    store_eigenmode_panel(editor);
    set_panel_activity(editor, kInactive);
    panel(editor).shown = 0;
    const ViewState& v = editor.view;
    push_viewport(editor, kDrawingArea);
    // Fills the whole drawing area with the background colour to erase the picture before the
    // frame is drawn again.
    vw::pxFgc_(palette::background);
    vw::pxRect_(v.left, v.top, v.right, v.bottom);
    pop_viewport(editor);
    set_main_sheet_panel_mode(editor, false);
    update_scroll_area(editor);
}

}  // namespace

// The fields sit at x = centre + 102 and are 40 x 18 pixels, on rows 22 pixels apart: centre.y -
// 52, -30, -8 and +14. The table sits left of the centre and is 11 rows x 16 pixels = 176 pixels
// high. Everything starts inactive and the panel starts down.
void add_eigenmode_panel_fields(Editor& editor, int return_code) {
    Panel& p = panel(editor);
    const Centre c = area_centre(editor);
    const char* formats[] = {"%4.0f", "%4.0f", "%4.2f", "%4.2f"};
    const char* names[] = {"eigen_beam", "eigen_mode", "eigen_eccentricity", "eigen_creep"};
    const int rows[] = {c.y - 52, c.y - 30, c.y - 8, c.y + 14};
    constexpr int kFieldWidth = 40, kFieldHeight = 18;
    for (int i = 0; i < 4; ++i) {
        p.fields[i] = vw::Add_Float_to_PS_({c.x + 102, rows[i], c.x + 102 + kFieldWidth, rows[i] + kFieldHeight},
                                           &p.values[i], formats[i], return_code, kInactive);
        vw::Name_PS_Item_(p.fields[i], names[i]);
    }
    constexpr int kVisibleRows = 11, kRowHeight = 16;
    p.table = vw::Add_Tabel_to_PS_({c.x - 126, c.y - 29, c.x - 20, c.y - 29 + kVisibleRows * kRowHeight}, kVisibleRows,
                                   return_code, kInactive);
    vw::Name_PS_Item_(p.table, "eigen_factors");
    // The sheet depth is recorded while the main sheet is the one being defined;
    // show_eigenmode_panel_for compares against it later.
    p.sheet_depth = vw::Prop_Sheet_Depth_();
    vw::Add_Column_to_Tabel_(p.table, "LF-Nr.", 2);
    vw::Add_Column_to_Tabel_(p.table, "Faktor", 5);
    set_panel_activity(editor, kInactive);
    p.shown = 0;
}

bool show_eigenmode_panel_for(Editor& editor, int drawn_case) {
    Panel& p = panel(editor);
    // A table handle of 0 means add_eigenmode_panel_fields has not run yet.
    if (!p.table) return false;  // no main sheet with the panel's items
    LoadCase* shown = drawn_eigenmode_imperfection(editor, drawn_case);
    if (vw::Prop_Sheet_Depth_() != p.sheet_depth) {
        // A sheet lies over the main sheet and repaints the area: the panel's items belong to
        // the main sheet, so they change only at its next repaint.
        if (shown) draw_panel_picture_and_labels(editor);
        return shown != nullptr;
    }
    if (LoadCase* r = shown) {
        // When the panel switches from one imperfection to another, the old one's edits are stored
        // before fill_panel overwrites values and the table.
        if (p.shown && p.shown != r->number) store_eigenmode_panel(editor);
        show_panel(editor, *r);
        return true;
    }
    // The drawn case is no longer an eigenmode imperfection; the panel comes down only if it was
    // up.
    if (p.shown) take_panel_down(editor);
    return false;
}

// The imperfection is looked up by number each time, so if no load case has that number, nothing
// is written. The factor list is replaced entirely by the table's rows, with each load case cell
// truncated to a whole number.
void store_eigenmode_panel(Editor& editor) {
    Panel& p = panel(editor);
    LoadCase* r = p.shown
                      ? editor.load_model.load_cases.find_first([&p](const LoadCase& c) { return c.number == p.shown; })
                      : nullptr;
    if (!r) return;
    r->beam = p.values[0];
    r->mode = p.values[1];
    r->eccentricity = p.values[2];
    r->creep = p.values[3];
    r->factors.clear();
    const int rows = vw::Tabel_Row_Count_(p.table);
    for (int row = 0; row < rows; ++row)
        r->factors.push_back({truncated_number(table_cell_value(p.table, row, load_case_column)),
                              table_cell_value(p.table, row, factor_column)});
}

bool eigenmode_panel_up(Editor& editor) { return panel(editor).shown != 0; }

// The eigenmode panel of an editor.
struct EigenmodePanelParts {
    // Per-editor storage, reached through editor.eigenmode_panel.get().
    Panel panel;
};

namespace {

// Defined after EigenmodePanelParts so that the type is complete where .panel is used.
Panel& panel(Editor& editor) { return editor.eigenmode_panel.get().panel; }

}  // namespace

}  // namespace editor::view
