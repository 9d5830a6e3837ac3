/*
 * Edits the global analysis settings in "GLOBALE SYSTEMANGABEN". The mode buttons are bound
 * directly to settings.mode_index, three float fields to the two tolerances and the iteration
 * limit, and a scrollable area shows the chosen mode's picture and the design checks it permits.
 * The deformation tolerance is stored in metres but entered in millimetres, so
 * edit_global_settings multiplies it by 1000 before the sheet and divides it afterwards. Choosing
 * a mode resets which fields are active and redraws the picture, whose scroll offset is kept in
 * editor.mode_picture_offset. When the sheet closes, the mode mask is rebuilt from the settings.
 */
#include "editor/sheets/global_settings_sheet.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;

namespace {

constexpr int kSheetWidth = 504, kSheetHeight = 440;
// Both the confirm code and the close code end the loop in the same way; no code puts the old
// values back.
constexpr int kConfirm = 2, kModeChosen = 3, kSheetClosed = 1;
constexpr double kMillimetresPerMetre = 1000;
constexpr int kModeColumnStep = 59, kModeRowStep = 42;
constexpr int kPictureToList = 190;

// The mode buttons: column and row in the sheet's grid.
struct ModeButton {
    int mode_index, column, row;
};
// There is no button for mode index 1. Example: mode 5 sits in column 1, row 2, at x1 + 20 + 59
// and y1 + 40 + 84.
constexpr ModeButton kModeButtons[] = {{0, 0, 0}, {2, 0, 1}, {3, 1, 0}, {4, 1, 1},
                                       {5, 1, 2}, {6, 2, 0}, {7, 2, 1}, {8, 2, 2}};

struct GlobalSheet {
    // Item handles: the three fields and the scrollable picture area.
    int deformation = 0, equilibrium = 0, iterations = 0, pictures = 0;
};

void set_field_activity(const GlobalSheet& sheet, int mode_index) {
    const GlobalFieldActivity a = global_field_activity(mode_index);
    vw::Change_Activity_PS_(sheet.deformation, a.deformation_tolerance ? 1 : -1);
    vw::Change_Activity_PS_(sheet.equilibrium, a.equilibrium_tolerance ? 1 : -1);
    vw::Change_Activity_PS_(sheet.iterations, a.max_iterations ? 1 : -1);
}

void draw_mode_picture(Editor& editor, int only_redraw, int offset_y, vw::Rect r) {
    int& kept_offset = editor.mode_picture_offset;
    // A plain redraw reuses the kept offset; any other call brings a new scroll offset and stores
    // it.
    if (!only_redraw) kept_offset = offset_y;
    // Drawing is clipped to the area's rectangle inside the whole-window viewport and cleared to
    // the background first.
    push_viewport(editor, kWholeWindow);
    vw::pxView_(r.x1, r.y1, r.x2, r.y2);
    vw::pxFgc_(palette::background);
    vw::pxRect_(r.x1, r.y1, r.x2, r.y2);
    const char* picture = mode_picture(editor.settings.mode_index);
    // An empty picture name draws no picture; the list is still drawn.
    if (*picture) vw::Draw_RPC_File_(picture, r.x1, r.y1 - kept_offset);
    // Index 0 shows the types of index 1 (the caller's rule of the mode mask).
    const int index = editor.settings.mode_index;
    // The list starts 190 pixels below the picture's top, and both move by the same scroll offset.
    draw_mode_capabilities(editor, r.x1, r.y1 + kPictureToList - kept_offset, index == 0 ? 1 : index,
                           evaluation_kind(index));
    pop_viewport(editor);
}

GlobalSheet define_sheet(Editor& editor) {
    GlobalSettings& g = editor.settings;
    int x1 = (vw::_NPIXEL_X - kSheetWidth) / 2, y1 = (vw::_NPIXEL_Y - kSheetHeight) / 2;
    int x2 = x1 + kSheetWidth - 1, y2 = y1 + kSheetHeight - 1;
    vw::Check_Prop_Sheet_Frames_(&x1, &y1, &x2, &y2);
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, "GLOBALE SYSTEMANGABEN");
    vw::Add_Help_to_PS_("_GLOBAL_SHEET");
    for (const ModeButton& b : kModeButtons) {
        const int bx = x1 + 20 + b.column * kModeColumnStep, by = y1 + 40 + b.row * kModeRowStep;
        const int item =
            vw::Add_Alternativ_Button_to_PS_({bx, by, bx + 54, by + 38}, {"", "globbuts.bmp", b.mode_index, ""},
                                             &g.mode_index, b.mode_index, kModeChosen, 1);
        vw::Name_PS_Item_(item, ("mode_" + std::to_string(b.mode_index)).c_str());
    }
    GlobalSheet sheet;
    // The labels stand right of the mode buttons' three columns, the fields after them.
    const int fx = x1 + 370, fy = y1 + 40, label_x = x1 + 20 + 3 * kModeColumnStep + 10;
    const char* labels[][2] = {{"Toleranz für", "die Verformung:"},
                               {"Toleranz für", "das Gleichgewicht:"},
                               {"maximale Anzahl der", "Iterationsschritte:"}};
    const char* units[] = {"mm", "kN", "-"};
    double* values[] = {&g.deformation_tolerance, &g.equilibrium_tolerance, &g.max_iterations};
    const char* formats[] = {"%7.5f", "%7.5f", "%7.0f"};
    const char* names[] = {"deformation_tolerance", "equilibrium_tolerance", "max_iterations"};
    int* items[] = {&sheet.deformation, &sheet.equilibrium, &sheet.iterations};
    for (int i = 0; i < 3; ++i) {
        const int y = fy + i * 50;
        vw::Draw_Funny_Text_to_PS_(label_x, y + 8, common::cp850(labels[i][0]).c_str());
        vw::Draw_Funny_Text_to_PS_(label_x, y + 22, common::cp850(labels[i][1]).c_str());
        *items[i] = vw::Add_Float_to_PS_({fx, y, fx + 80, y + 24}, values[i], formats[i], 0, 1);
        vw::Name_PS_Item_(*items[i], names[i]);
        vw::Draw_Funny_Text_to_PS_(fx + 90, y + 18, units[i]);
    }
    sheet.pictures = vw::Add_Scrollable_Area_to_PS_(
        {x1 + 20, y1 + 180, x2 - 20, y2 - 50}, 100, 400,
        [&editor](int only_redraw, int, int offset_y, vw::Rect r) {
            draw_mode_picture(editor, only_redraw, offset_y, r);
        },
        1);
    vw::Add_VSlider_to_Scrollable_Area_(sheet.pictures, 5, 1);
    vw::Add_Single_Button_to_PS_({x2 - 120, y2 - 40, x2 - 20, y2 - 14}, {common::cp850("bestätigen"), "", -1, ""},
                                 kConfirm, 1);
    // Field activity starts out matching the current mode.
    set_field_activity(sheet, g.mode_index);
    return sheet;
}

constexpr int kSquareSize = 10;
// The grey of the palette in which a type the mode does not allow is named.
constexpr int kNotAllowedColour = 6;

// Draws an 11 by 11 pixel outline, since the lines run from x to x + 10. When hatched, it adds
// diagonals every 3 pixels. Example: d = 12 runs from (x + 2, y + 10) to (x + 10, y + 2).
void square(int x, int y, int colour, bool hatched) {
    vw::pxFgc_(colour);
    vw::pxLine_(x, y, x + kSquareSize, y);
    vw::pxLine_(x + kSquareSize, y, x + kSquareSize, y + kSquareSize);
    vw::pxLine_(x + kSquareSize, y + kSquareSize, x, y + kSquareSize);
    vw::pxLine_(x, y + kSquareSize, x, y);
    if (!hatched) return;
    for (int d = 3; d < 2 * kSquareSize; d += 3)
        vw::pxLine_(x + std::max(0, d - kSquareSize), y + std::min(d, kSquareSize), x + std::min(d, kSquareSize),
                    y + std::max(0, d - kSquareSize));
}

}  // namespace

void draw_mode_capabilities(Editor& editor, int x, int y, int mode_index, int kind) {
    constexpr int kLineStep = 15, kFirstLine = 25, kLegendX = 300;
    ModeFilter f;
    f.mode_kind = kind;
    f.mode_mask = mode_mask_of(mode_index, kind);
    // The low 16 bits of the mask hold the extremisations and the high 16 bits the collectives.
    // Example: 0x00030005 gives 5 and 3.
    f.extremisations = f.mode_mask & 0xFFFF;
    // The shift is done on the unsigned value, so a set top bit is not carried down as a sign.
    f.collectives = static_cast<std::int32_t>(static_cast<std::uint32_t>(f.mode_mask) >> 16);
    const int red = vw::Nearest_Color_Index_(255, 0, 0);
    vw::pxFgc_(vw::_BLACK_CI);
    const std::string heading = common::cp850("Folgende Nachweise können geführt werden:");
    vw::pxText_(x + 5, y, heading.c_str(), static_cast<int>(heading.size()));
    int line_y = y + kFirstLine;
    // One line per check type, 15 pixels apart, starting 25 pixels below the heading; each square
    // sits just above its line's text.
    for (const DesignCheckType& t : editor.load_model.check_types) {
        const bool allowed = type_allowed(t, f);
        square(x + 5, line_y - kSquareSize, vw::_BUTTON_CI, type_over_extremisations(t, f));
        square(x + 20, line_y - kSquareSize, red, type_over_collectives(t, f));
        // A type the filter does not allow is named in grey.
        vw::pxFgc_(allowed ? vw::_BLACK_CI : kNotAllowedColour);
        vw::pxText_(x + 35, line_y, t.name.c_str(), static_cast<int>(t.name.size()));
        line_y += kLineStep;
    }
    // The legend squares stand at the first and third legend lines, beside the two lines that
    // explain each of them.
    square(x + kLegendX, y + kFirstLine - kSquareSize, vw::_BUTTON_CI, true);
    square(x + kLegendX, y + kFirstLine + 2 * kLineStep - kSquareSize, red, true);
    vw::pxFgc_(vw::_BLACK_CI);
    const char* legend[] = {"auf der Basis von", "Extremierungen", "auf der Basis von", "Lastkollektiven"};
    for (int i = 0; i < 4; ++i)
        vw::pxText_(x + kLegendX + 15, y + kFirstLine + i * kLineStep, legend[i],
                    static_cast<int>(std::strlen(legend[i])));
}

void edit_global_settings(Editor& editor) {
    GlobalSettings& g = editor.settings;
    g.deformation_tolerance *= kMillimetresPerMetre;
    const GlobalSheet sheet = define_sheet(editor);
    vw::Activate_Prop_Sheet_();
    for (;;) {
        const int code = vw::Edit_Prop_Sheet_();
        if (code == kConfirm || code == kSheetClosed) break;
        if (code != kModeChosen) continue;
        set_field_activity(sheet, g.mode_index);
        vw::Redraw_Scrollable_Area_PS_(sheet.pictures);
    }
    vw::Undefine_Prop_Sheet_();
    // The mask is rebuilt because the mode may have changed on the sheet.
    set_mode_mask_from_settings(editor);
    g.deformation_tolerance /= kMillimetresPerMetre;
}

}  // namespace editor::sheets
