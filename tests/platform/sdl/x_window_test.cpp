// The editor in a real X window, driven as a person would drive it: a virtual X server of its
// own, the editor on it through SDL's X11 driver, and xdotool's mouse and keys. After each step
// the new transcript lines and a screenshot of the display are held against golden files
// (pictures within the tolerance of tests/platform/sdl/frame_picture.h). This is the check that
// real mouse and keyboard events reach the editor's loops through SDL. As a person looks before
// going on, each action waits until the editor shows it took it (a transcript line, a change of
// the screen), so every step's transcript and picture are the same on a loaded machine too.

#include "tests/platform/sdl/x_session.h"

namespace {

using namespace sdltest::xwin;

// Coordinates of the portal frame of tests/fixtures/sdl/portal as the main window shows it.
const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        {"focus", {line("windowfocus %WINDOW", kMainSheetListed)}},
        // The right button's menu, its submenus opened by the mouse resting on them.
        {"load_table_from_menu",
         {line("mousemove 500 400 click 3", "menu width 13"), picture("mousemove 550 491"),
          picture("mousemove 680 529"), line("mousemove 840 567 click 1", kConfirmListed)}},
        {"add_table_row", {line("mousemove 430 420 key Insert", "> addrow")}},
        {"confirm_table", {line("mousemove 716 528 click 1 mousemove 960 740", kEditResumed)}},
        {"click_node", {line("mousemove 798 161 click 1", kMainSheetListed)}},
        {"double_click_beam", {line("mousemove 450 160 click --repeat 2 --delay 60 1", "button #43")}},
        {"beam_sheet_ended", {line("mousemove 587 506 click 1 mousemove 960 740", kEditResumed)}},
        {"right_button_menu", {line("mousemove 500 400 click 3 mousemove 960 740", "menu width 13")}},
        {"menu_closed_by_outside_click", {line("mousemove 960 740 click 1", kEditResumed)}},
        {"global_sheet", {line("mousemove 922 61 click 1 mousemove 960 740", kConfirmListed)}},
        {"mode_with_tolerances", {line("mousemove 366 224 click 1 mousemove 960 740", kConfirmListed)}},
        {"type_into_field", {picture("mousemove 670 214 click --repeat 2 1 key ctrl+a type 0.25")}},
        {"leave_field", {line("key Tab", "> set")}},
        {"confirm_sheet", {line("mousemove 693 576 click 1 mousemove 960 740", kEditResumed)}},
        // A drag around the left column: pressed, beyond the click tolerance, to its far corner.
        {"rubber_band_drawn",
         {line("mousemove 60 120 mousedown 1", "window size 1024x768"), line("mousemove 100 300", "mouse restricted"),
          line("mousemove 160 660", "> pointer 160 660 1")}},
        {"rubber_band_released", {line("mouseup 1", kEditResumed)}},
        // The editor gives the wheel no meaning: the picture stays.
        {"wheel_rolled", {nothing("mousemove 450 400 click 4")}},
        {"resize", {line("windowsize %WINDOW 900 700", kMainSheetListed)}},
        {"close_asks", {line("mousemove 827 133 click 1 mousemove 800 690", "ohne vorherige Datensicherung")}},
        {"without_saving_asks", {line("mousemove 449 395 click 1 mousemove 800 690", "question")}},
        {"answer_yes", {line("mousemove 352 387 click 1", "exit 0")}},
    };
    return all;
}

// Coordinates of the main window's buttons at 1024 x 768 and of the sheets they open.
const std::vector<Step>& ordinary_paths() {
    static const std::vector<Step> all = {
        {"focus", {line("windowfocus %WINDOW", kMainSheetListed)}},
        // The frameless pop-up is one escape area with the buttons on it: they take the mouse.
        {"creation_popup_tooltip", {line("mousemove 978 133 click 1", "creabuts.bmp 14"), picture("mousemove 77 128")}},
        {"node_by_number", {line("click 1", "button #1 \"OK\"")}},
        {"letter_in_a_number_refused", {line("mousemove 507 366 click 1 key ctrl+a type 1x3", "Der Wert bleibt")}},
        {"message_acknowledged", {picture("key Return")}},
        {"comma_and_tab_keep_the_values",
         {picture("mousemove 507 366 click 1 key ctrl+a type 12,5"), line("key Tab", "> set @8 12,5"),
          picture("key ctrl+a type 8"), line("key Tab", "> set @9 8")}},
        {"node_by_number_created", {line("mousemove 551 444 click 1 mousemove 960 740", kEditResumed)}},
        {"node_by_mouse",
         {line("mousemove 978 133 click 1", "creabuts.bmp 14"), line("mousemove 77 92 click 1", "mouse restricted"),
          // The move is an event of its own while the position is awaited: apart from the
          // click, so that the transcript does not depend on whether both reach one frame.
          line("mousemove 450 400", "> pointer 450 400 0 0 0"), line("click 1", "status cleared"),
          nothing("mousemove 960 740")}},
        {"data_check", {line("mousemove 78 26 click 1 mousemove 960 740", "label \"Meldungen:\"")}},
        {"data_check_closed", {line("mousemove 437 446 click 1 mousemove 960 740", kEditResumed)}},
        {"help_file_missing", {line("mousemove 1006 169 click 1 mousemove 960 740", "Die Hilfedatei")}},
        {"help_message_acknowledged", {picture("key Return")}},
        {"beam_selected", {line("mousemove 450 160 click 1 mousemove 960 740", kMainSheetListed)}},
        {"section_chooser", {line("mousemove 1006 61 click 1 mousemove 960 740", "$emod_other")}},
        {"steel", {line("mousemove 549 215 click 1 mousemove 960 740", "> press @13")}},
        {"rolled_profile", {line("mousemove 549 265 click 1 mousemove 960 740", "> press @14")}},
        {"profile_sheet", {line("mousemove 380 390 click 1 mousemove 960 740", "button #12")}},
        {"profile_typed_with_a_blank",
         {picture("mousemove 435 353 click 1 type 'HEB 200'"),
          line("key Return mousemove 960 740", "> set @2 \"HEB 200\"")}},
        {"profile_confirmed", {line("mousemove 636 452 click 1 mousemove 960 740", "QUERSCHNITTSANGABEN")}},
        {"chooser_confirmed", {line("mousemove 643 585 click 1 mousemove 960 740", kEditResumed)}},
        {"exit_sheet", {line("mousemove 950 133 click 1 mousemove 960 740", "ohne vorherige Datensicherung")}},
        // The mouse stays where it clicked: the question is whole without its moving.
        {"question_whole_at_once", {line("mousemove 511 429 click 1", "question")}},
        {"answer_yes", {line("mousemove 414 421 click 1", "exit 0")}},
    };
    return all;
}

// "GLOBALE SYSTEMANGABEN" dragged by its title to another place and confirmed there.
const std::vector<Step>& drag_steps() {
    static const std::vector<Step> all = {
        {"global_sheet", {line("mousemove 922 61 click 1 mousemove 960 740", kConfirmListed)}},
        // Pressed on the title, moved, released: each waited for, so the sheet follows the mouse.
        {"dragged_by_its_title",
         {nothing("mousemove 400 153 mousedown 1"), picture("mousemove 500 250"), nothing("mouseup 1"),
          nothing("mousemove 960 740")}},
        {"confirmed_where_it_lies", {line("mousemove 793 673 click 1 mousemove 960 740", kEditResumed)}},
    };
    return all;
}

class EditorInXWindow : public EditorInXWindowSession {
protected:
    EditorInXWindow() : EditorInXWindowSession("rahm", true) {}
};

TEST_F(EditorInXWindow, MouseAndKeysReachTheEditorAndEachStepShowsAsItsGoldens) { run_steps(steps(), "x_window"); }

// The ordinary paths of a new user: the creation pop-up's buttons with their tooltips, a node by
// number with a refused and a comma-typed coordinate and Tab between the fields, a node by the
// mouse, the data check, the missing help file, a profile typed with a blank, and the question
// before the exit, whole before the mouse moves. The pictures were looked at when the goldens
// were written: the tooltip "Knoten numerisch" beside its button, the message naming "1x", the
// fields showing 12.500 and 8.000, node 6 in the middle of the frame before and after the data
// check, "HEB200" in the profile field, the question with its Ja and Nein buttons.
// A sheet moved by its title gives back what lay under it at both places: after it closed, the
// drawing area shows what it showed before the sheet opened, pixel for pixel, and no copy of
// the sheet stays behind. The pictures were looked at when the goldens were written: the sheet
// whole at its new place, the old place showing the frame; after the end the portal alone.
TEST_F(EditorInXWindow, ASheetDraggedByItsTitleAndClosedLeavesNoCopy) {
    const int next = run_steps({{"focus", {line("windowfocus %WINDOW", kMainSheetListed)}}}, "x_window_drag", 1, false);
    sdltest::Image before, after;
    std::string reason;
    ASSERT_TRUE(read_xwd(screen_, &before, &reason)) << reason;
    run_steps(drag_steps(), "x_window_drag", next, false);
    ASSERT_TRUE(read_xwd(screen_, &after, &reason)) << reason;
    ASSERT_EQ(before.rgb.size(), after.rgb.size());
    // The drawing area at 1024 x 768, inside its rulers (editor/core/main_window.cpp).
    int changed = 0;
    for (int y = 61; y <= 725; ++y)
        for (int x = 21; x <= 882; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(before.width) + x) * 3;
            changed += before.rgb[i] != after.rgb[i] || before.rgb[i + 1] != after.rgb[i + 1] ||
                       before.rgb[i + 2] != after.rgb[i + 2];
        }
    EXPECT_EQ(changed, 0);
}

TEST_F(EditorInXWindow, EveryOrdinaryPathOfTheSheetsWorksWithMouseAndKeys) {
    run_steps(ordinary_paths(), "x_window_paths");
}

}  // namespace
