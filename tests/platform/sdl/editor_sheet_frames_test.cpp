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

// The symbols, notes and switch labels of the sheets in the window. The goldens were looked
// at: the load register's first tab with the head "γ [kN/m³]" and the note "Eigengewichtslasten
// / wirken immer in / globaler Z-Richtung"; its tab "Dreieckslasten (rechts)" with the
// explanation of the column R and its bold G, S and W between the quotes beside the table;
// the self-weight table with "γ [kN/m3]"; the temperature
// table with "αt"; the concrete design sheet's page 5 with "Grenzdurchmesser der",
// "Längsbewehrung in mm", the method register under "VERFAHREN:" and beside the rows of table 10
// the description of row 2 ("Bauteile, zu denen die Außenluft" ...); the general section sheet
// with the units cm², cm⁴ (a raised 4), cm³ and the switch "nicht gevoutet"; the combination
// editor of an Extremierung with its heads ψdom, ψsub, γsup and γinf. (The register's first
// picture is taken before its tab bar has been laid out once, so it shows no tabs yet.)
TEST(EditorSheetFrames, TheSheetsShowTheirSymbolsNotesAndSwitchLabels) {
    expect_sheet_pictures(
        "press #7\npng load_register_self_weight.png\npress #2\npng load_register_effects.png\npress abbrechen\n"
        "menu Eigenschaften/Lastbilder/Eigengewicht\npng self_weight_table.png\npress abbrechen\n"
        "menu Eigenschaften/Lastbilder/Temperaturlasten\npng temperature_table.png\npress abbrechen\n"
        "click 3m -4m\npress #4\npress Stahlbeton\npress OK\npress #5\npress #5\nchoose $environment_row 1\n"
        "png concrete_design_page5.png\npress abbrechen\n"
        "press #4\npress Stahl\npress #12\npress #3\npng general_section_sheet.png\npress abbrechen\npress OK\n"
        "press #8\npress neu\npress #25\npng combination_editor_heads.png\npress OK\npress bestätigen\n",
        {"load_register_self_weight", "load_register_effects", "self_weight_table", "temperature_table",
         "concrete_design_page5", "general_section_sheet", "combination_editor_heads"});
}

}  // namespace
