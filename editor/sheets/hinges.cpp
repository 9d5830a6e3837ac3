/*
 * Edits the hinge situation, the hinge distance and two beam-failure options for one beam or for
 * several. The values of the first beam are copied into a HingeValues whose fields the sheet items
 * edit by address. On OK they are written to every beam; on cancel no beam changes. The sheet's
 * position is kept per editor and starts at the screen centre. Which items are active depends on
 * the editor's calculation mode index and on the current values.
 */
#include "editor/sheets/hinges.h"

#include <optional>
#include <vector>

#include "editor/model/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;

namespace {

constexpr int kWidth = 268, kHeight = 310;
constexpr int kCancelCode = 1, kOkCode = 2, kHingeCode = 3, kCompressionCode = 4, kHelpCode = 5;
// The number of symbols in the hinge situation list.
constexpr int kHingeSituations = 7;
// Situations with index 4 or higher use the distance a.
constexpr int kFirstCaseWithDistance = 4;
constexpr int kActive = 1, kInactive = -1;

// The five values the sheet edits.
struct HingeValues {
    int hinge_case = 0;
    double hinge_distance = 0;
    int compression_failure = 0;
    int tension_spring_failure = 0;
    double utilisation = 0;
};

HingeValues values_of(const Beam& b) {
    return {b.hinge_case, b.hinge_distance, b.compression_failure, b.tension_spring_failure, b.utilisation};
}

void give(Beam& b, const HingeValues& v) {
    b.hinge_case = v.hinge_case;
    b.hinge_distance = v.hinge_distance;
    b.compression_failure = v.compression_failure;
    b.tension_spring_failure = v.tension_spring_failure;
    b.utilisation = v.utilisation;
}

// The beams the sheet works on: the open beam sheet's beam, else the selection.
std::vector<Beam*> beams_to_edit(Editor& editor) {
    // The beam of the open beam sheet takes precedence over the selection.
    if (editor.sheet_beam) return {editor.sheet_beam};
    std::vector<Beam*> out;
    for (void* o = first_selected_object(editor, beam_pick_kind(editor)); o; o = next_selected_object(editor))
        out.push_back(static_cast<Beam*>(o));
    return out;
}

// Empty until the sheet has been shown once.
struct Place {
    std::optional<int> x, y;
};

// Handles of the items whose activity changes while editing.
struct Items {
    int distance = 0, compression = 0, utilisation = 0;
};

int activity(bool active) { return active ? kActive : kInactive; }

// Compression failure is active only in modes 3 and 6. Utilisation also needs compression failure
// ticked. Tension-spring failure is active only in mode 2. Example: in mode 3 with compression
// failure off, utilisation stays inactive until the box is ticked.
Items add_controls(int x1, int y1, HingeValues& v, int mode) {
    Items items;
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 40, "Gelenksituation");
    vw::Name_PS_Item_(vw::Add_Symbollist_to_PS_({x1 + 10, y1 + 46, x1 + 110, y1 + 76}, kHingeSituations, &v.hinge_case,
                                                kHingeCode, kActive),
                      "hinge_case");
    vw::Draw_Funny_Text_to_PS_(x1 + 130, y1 + 66, "a =");
    items.distance = vw::Add_Float_to_PS_({x1 + 160, y1 + 54, x1 + 220, y1 + 70}, &v.hinge_distance, "%6.3f", 0,
                                          activity(v.hinge_case >= kFirstCaseWithDistance));
    vw::Name_PS_Item_(items.distance, "hinge_distance");
    vw::Draw_Funny_Text_to_PS_(x1 + 225, y1 + 66, "m");
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 100, "Die nachfolgenden Angaben wirken sich nur bei der");
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 114, "nichtlinearen Berechnung von Lastkollektiven aus!");
    const bool compression_mode = mode == 3 || mode == 6;
    items.compression =
        vw::Add_Logical_Button_to_PS_({x1 + 10, y1 + 130, x1 + 22, y1 + 142}, "Stabausfall bei Druck",
                                      &v.compression_failure, kCompressionCode, activity(compression_mode));
    vw::Name_PS_Item_(items.compression, "compression_failure");
    vw::Draw_Funny_Text_to_PS_(x1 + 30, y1 + 166, "Ausnutzungsgrad");
    items.utilisation = vw::Add_Float_to_PS_({x1 + 150, y1 + 154, x1 + 200, y1 + 170}, &v.utilisation, "%5.2f", 0,
                                             activity(compression_mode && v.compression_failure));
    vw::Name_PS_Item_(items.utilisation, "utilisation");
    vw::Draw_Funny_Text_to_PS_(x1 + 205, y1 + 166, "%");
    vw::Name_PS_Item_(vw::Add_Logical_Button_to_PS_({x1 + 10, y1 + 190, x1 + 22, y1 + 202}, "Ausfall von Zugfedern",
                                                    &v.tension_spring_failure, 0, activity(mode == 2)),
                      "tension_spring_failure");
    vw::Draw_Funny_Text_to_PS_(x1 + 30, y1 + 216, "bei elastischer Bettung");
    return items;
}

// Runs the sheet; true on OK.
bool run_sheet(HingeValues& v, Place& place, int mode) {
    // The first run centres the sheet on the screen.
    if (!place.x) place = {vw::_NPIXEL_X / 2, vw::_NPIXEL_Y / 2};
    const int x1 = *place.x - kWidth / 2, y1 = *place.y - kHeight / 2;
    const int x2 = x1 + kWidth - 1, y2 = y1 + kHeight - 1;
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, "GELENKE UND STABAUSFALL");
    vw::Add_Help_to_PS_("_GELENKE_SHEET");
    const Items items = add_controls(x1, y1, v, mode);
    vw::Add_Single_Button_to_PS_({x1 + 10, y2 - 34, x1 + 80, y2 - 10}, {"abbrechen", "", -1, ""}, kCancelCode, kActive);
    vw::Add_Single_Button_to_PS_({x1 + 100, y2 - 34, x1 + 168, y2 - 10}, {"Hilfe", "", -1, ""}, kHelpCode, kActive);
    vw::Add_Single_Button_to_PS_({x2 - 80, y2 - 34, x2 - 10, y2 - 10}, {"OK", "", -1, ""}, kOkCode, kActive);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    while ((code = vw::Edit_Prop_Sheet_()) != kCancelCode && code != kOkCode) {
        if (code == kHingeCode)
            vw::Change_Activity_PS_(items.distance, activity(v.hinge_case >= kFirstCaseWithDistance));
        // Only the compression button sends this code, and it is clickable only in modes 3 and 6,
        // so the mode need not be checked again.
        if (code == kCompressionCode) vw::Change_Activity_PS_(items.utilisation, activity(v.compression_failure != 0));
        if (code == kHelpCode) vw::Helpview_("_GELENKE_SHEET");
    }
    // The move is added to the stored centre on both cancel and OK, before the sheet is undefined.
    int dx = 0, dy = 0;
    vw::Prop_Sheet_Displacement_(&dx, &dy);
    *place.x += dx;
    *place.y += dy;
    vw::Undefine_Prop_Sheet_();
    return code == kOkCode;
}

}  // namespace

// Where the hinge sheet of an editor stood the last time.
struct HingeSheetParts {
    Place place;
};

void edit_hinges(Editor& editor) {
    const std::vector<Beam*> chosen = beams_to_edit(editor);
    if (chosen.empty()) return;
    // All beams are preset from the first one. On OK every chosen beam gets these identical
    // values, even where the beams differed before.
    HingeValues v = values_of(*chosen.front());
    draw_panel_picture(editor, "TIKOGELE.RPC");
    if (run_sheet(v, editor.hinge_sheet.get().place, editor.settings.mode_index)) {
        for (Beam* b : chosen) give(*b, v);
        redraw_view(editor);
    }
    // The panel picture is cleared whether the sheet ended with OK or cancel.
    clear_picture_panel(editor);
}

}  // namespace editor::sheets
