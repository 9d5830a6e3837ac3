// Sheets of the editor in its window, run offscreen under a script through the window back
// end: the sheets as SDL drew them over the software screen, against golden pictures within
// the tolerance of tests/platform/sdl/frame_picture.h. What the editor draws on the software
// screen inside a sheet (layouts, panels) the window shows from there, under the fields.
//
// The golden pictures were looked at. The typed section sheets: the steel sheet's
// "DOPPELSYMMETRISCHES DOPPEL-T-RADEDE" with the rows h, b, s, t, their units "cm", the heads
// "STABANFANG" and "STABENDE" in their frame and "vereinfachte Interaktionsbedingung?"; the
// timber sheet's "RECHTECKQUERSCHNITT" with b and h; the concrete sheet's rows b, h and the
// reinforcement rows "As/µ oben", "unten", "seite" with hso and hsu inside the frame. The
// design-check sheet: the button "neu" with its caption once, on a plain button face, and the
// information panel with "BASISNACHWEIS", "Stahl: Spannungsnachweis", "DIN 18800 Teil 1
// (11.90)" and "kein Nachweis definiert". The imperfection sheet: both lines of "existierende
// Lastfälle suchen" inside their button, "Bezeichnung der Imperfektion" clear below it.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/platform/sdl/frame_picture.h"
#include "tests/platform/sdl/portal_component.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the editor on the portal under the script, which takes the pictures named, and holds
// them against their goldens.
void expect_sheet_pictures(const std::string& script, std::initializer_list<const char*> pictures) {
    sdltest::PortalComponent portal;
    const fs::path frames = portal / "frames";
    fs::create_directories(frames);
    testsupport::write_text(portal / "script.txt", script + "press #11\npress #3\nanswer yes\n");
    ASSERT_EQ(portal.run_editor(portal / "script.txt", frames, portal / "errors.txt"), 0)
        << testsupport::read_text(portal / "errors.txt");
    for (const char* name : pictures) {
        SCOPED_TRACE(name);
        const fs::path shot = frames / (std::string(name) + ".png");
        ASSERT_TRUE(fs::exists(shot));
        testsupport::expect_golden("sdl/" + std::string(name) + ".png", testsupport::read_text(shot),
                                   sdltest::expect_within_tolerance);
    }
}

TEST(EditorSheetFrames, TheTypedSectionSheetsShowTheirLayoutsLabelsUnitsAndHeads) {
    // A girder's section sheet; its kinds "typisierter dünnwandiger" (#14) and "dickwandiger"
    // (#15) Querschnitt edited (#3), the thick ones with the rectangle.
    expect_sheet_pictures(
        "click 3m -4m\npress #4\n"
        "press Stahl\npress #14\npress #3\npng section_steel_sheet.png\npress abbrechen\n"
        "press Holz\npress #15\npress #3\npress $shape_1\npng section_timber_sheet.png\n"
        "press abbrechen\n"
        "press Stahlbeton\npress #15\npress #3\npress $shape_1\npng section_concrete_sheet.png\n"
        "press abbrechen\npress OK\n",
        {"section_steel_sheet", "section_timber_sheet", "section_concrete_sheet"});
}

TEST(EditorSheetFrames, TheDesignCheckAndImperfectionSheetsShowTheirTextsClear) {
    expect_sheet_pictures(
        "press #8\npng design_check_window.png\npress bestätigen\n"
        "press #35\nanswer yes\npng imperfection_sheet.png\npress OK\n",
        {"design_check_window", "imperfection_sheet"});
}

}  // namespace
