/*
 * Shows the special points sheet. A tab register switches between a node table and a beam point
 * table that share one rectangle, and only the current tab's table is active. The sheet loop runs
 * until OK or cancel. The drag is then added to a per-editor SheetPlace before the sheet is
 * removed, and OK reads both tables back into store_special_points. The place lives in
 * SpecialPointsSheetParts, reached through editor.special_points_sheet.
 */
#include "editor/sheets/special_points_sheet.h"

#include <string>
#include <vector>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;

namespace {

constexpr int kWidth = 370, kHeight = 321;
// Codes returned by Edit_Prop_Sheet_: the two buttons end the loop, the two tabs switch tables.
constexpr int kConfirm = 1, kCancel = 2, kNodesTab = 3, kPointsTab = 4;
// Rows each table shows before it scrolls.
constexpr int kVisibleRows = 10;
constexpr int kActive = 1, kInactive = -1;

// The sheet opens centred the first time, afterwards where the user left it.
struct SheetPlace {
    bool placed = false;
    int cx = 0, cy = 0;
};
// Declared here and defined at the end, after SpecialPointsSheetParts is complete.
SheetPlace& place(Editor& editor);

struct Tables {
    int nodes = 0, points = 0;
};

// Both tables sit on the same rectangle. Only the points table starts active, matching the
// register's start on the beam points. The point rows index point_beams and point_positions in
// parallel, counted by point_beams.
Tables add_tables(const SpecialPoints& s, int x1, int y1) {
    Tables t;
    t.nodes = vw::Add_Tabel_to_PS_({x1 + 10, y1 + 58, x1 + 230, y1 + 270}, kVisibleRows, 0, kInactive);
    vw::Name_PS_Item_(t.nodes, "special_nodes");
    vw::Add_Column_to_Tabel_(t.nodes, "Knoten-Nr.", 4);
    // Node numbers are printed as whole numbers four wide, e.g. 12 becomes "  12".
    for (std::int32_t n : s.nodes) vw::Add_Row_to_Tabel_(t.nodes, {format_text("%4.0f", static_cast<double>(n))});
    t.points = vw::Add_Tabel_to_PS_({x1 + 10, y1 + 58, x1 + 230, y1 + 270}, kVisibleRows, 0, kActive);
    vw::Name_PS_Item_(t.points, "special_points");
    vw::Add_Column_to_Tabel_(t.points, "Stab-Nr.", 4);
    vw::Add_Column_to_Tabel_(t.points, "s[m]", 6);
    for (std::size_t i = 0; i < s.point_beams.size(); ++i)
        vw::Add_Row_to_Tabel_(t.points, {format_text("%4.0f", static_cast<double>(s.point_beams[i])),
                                         format_text("%6.3f", s.point_positions[i])});
    return t;
}

void add_explanation(int x, int y) {
    const char* lines[] = {"In den Sonder-",      "nachweispunkten",     "werden zusätzlich", "zum gewählten",
                           "Ausgabeumfang der",   "Ergebnisdrucklisten", "ausführliche",      "Informationen zu",
                           "den geführten Nach-", "weisen ausgegeben."};
    constexpr int kLineStep = 15;
    for (const char* line : lines) {
        const std::string text = common::cp850(line);
        // The prefixes are plain ASCII, which code page 850 keeps unchanged, so the test works on
        // the converted text. The two lines starting "ausführliche" and "Informationen" are drawn
        // bold.
        const bool bold = text.starts_with("ausf") || text.starts_with("Informationen");
        vw::Draw_Funny_Text_to_PS_(x, y, text.c_str(), bold);
        y += kLineStep;
    }
}

// Reads every row as the user left it, including added or edited rows, and replaces the store with
// the three vectors.
void store_tables(Editor& editor, const Tables& t) {
    std::vector<double> nodes, beams, positions;
    for (int r = 0; r < vw::Tabel_Row_Count_(t.nodes); ++r) nodes.push_back(table_cell_value(t.nodes, r, 0));
    for (int r = 0; r < vw::Tabel_Row_Count_(t.points); ++r) {
        beams.push_back(table_cell_value(t.points, r, 0));
        positions.push_back(table_cell_value(t.points, r, 1));
    }
    store_special_points(editor, nodes, beams, positions);
}

}  // namespace

void edit_special_points(Editor& editor) {
    SheetPlace& p = place(editor);
    // The first opening places the sheet at the screen centre.
    if (!p.placed) p = {true, vw::_NPIXEL_X / 2, vw::_NPIXEL_Y / 2};
    int x1 = p.cx - kWidth / 2, y1 = p.cy - kHeight / 2, x2 = x1 + kWidth - 1, y2 = y1 + kHeight - 1;
    // The rectangle passes through Check_Prop_Sheet_Frames_ before the sheet is defined, and
    // everything below uses the values it leaves.
    vw::Check_Prop_Sheet_Frames_(&x1, &y1, &x2, &y2);
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, "Sondernachweispunkte");
    vw::Add_Help_to_PS_("SPECIALPOINTS");
    int current = 1;  // the sheet opens on the beam points
    const int tabs = vw::Add_Register_to_PS_({x1 + 10, y1 + 30, x1 + 230, y1 + 50}, &current, kActive);
    vw::Add_Member_to_Register_(tabs, "Knoten", kNodesTab);
    vw::Add_Member_to_Register_(tabs, "Stabpunkte", kPointsTab);
    const Tables tables = add_tables(editor.special_points, x1, y1);
    add_explanation(x1 + 245, y1 + 66);
    vw::Add_Single_Button_to_PS_({x1 + 20, y2 - 36, x1 + 110, y2 - 12}, {"abbrechen", "", -1, ""}, kCancel, kActive);
    vw::Add_Single_Button_to_PS_({x2 - 110, y2 - 36, x2 - 20, y2 - 12}, {"OK", "", -1, ""}, kConfirm, kActive);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    do {
        code = vw::Edit_Prop_Sheet_();
        // A tab code activates its own table and deactivates the other; any code other than the
        // buttons keeps the loop running.
        if (code == kNodesTab || code == kPointsTab) {
            vw::Change_Activity_PS_(tables.nodes, code == kNodesTab ? kActive : kInactive);
            vw::Change_Activity_PS_(tables.points, code == kPointsTab ? kActive : kInactive);
        }
    } while (code != kConfirm && code != kCancel);
    // The drag is kept on both OK and cancel, while the sheet still exists.
    int dx = 0, dy = 0;
    vw::Prop_Sheet_Displacement_(&dx, &dy);
    p.cx += dx, p.cy += dy;
    // The tables are read before Undefine_Prop_Sheet_, since they belong to the sheet.
    if (code == kConfirm) store_tables(editor, tables);
    vw::Undefine_Prop_Sheet_();
}

// Where the special points sheet of an editor stood the last time.
struct SpecialPointsSheetParts {
    // Lives in the editor, so the place survives between openings.
    SheetPlace place;
};

namespace {

SheetPlace& place(Editor& editor) { return editor.special_points_sheet.get().place; }

}  // namespace

}  // namespace editor::sheets
