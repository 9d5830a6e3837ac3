// The typed section sheets in the editor's window, run offscreen under a script through the
// window back end: the sheets as SDL drew them over the software screen, against golden
// pictures within the tolerance of tests/platform/sdl/frame_picture.h. The layouts' labels,
// units, column heads and frames are drawn on the software screen, which the window shows
// under the fields. The golden pictures were looked at: the steel sheet's "DOPPELSYMMETRISCHES
// DOPPEL-T-RADEDE" with the rows h, b, s, t, their units "cm", the heads "STABANFANG" and
// "STABENDE" in their frame and "vereinfachte Interaktionsbedingung?"; the timber sheet's
// "RECHTECKQUERSCHNITT" with b and h; the concrete sheet's rows b, h, the reinforcement rows
// "As/µ oben", "unten", "seite" with hso and hsu, all inside the frame under the heads.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/sdl/frame_picture.h"
#include "tests/platform/sdl/portal_component.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(SectionSheetFrames, TheTypedSheetsShowTheirLayoutsLabelsUnitsAndHeadsInTheWindow) {
    sdltest::PortalComponent portal;
    const fs::path frames = portal / "frames";
    fs::create_directories(frames);
    // A girder's section sheet; its kinds "typisierter dünnwandiger" (#14) and "dickwandiger"
    // (#15) Querschnitt edited (#3), the thick ones with the rectangle.
    testsupport::write_text(portal / "script.txt",
                            "click 3m -4m\npress #4\n"
                            "press Stahl\npress #14\npress #3\npng section_steel_sheet.png\npress abbrechen\n"
                            "press Holz\npress #15\npress #3\npress $shape_1\npng section_timber_sheet.png\n"
                            "press abbrechen\n"
                            "press Stahlbeton\npress #15\npress #3\npress $shape_1\npng section_concrete_sheet.png\n"
                            "press abbrechen\n"
                            "press OK\npress #11\npress #3\nanswer yes\n");
    ASSERT_EQ(portal.run_editor(portal / "script.txt", frames, portal / "errors.txt"), 0)
        << testsupport::read_text(portal / "errors.txt");
    for (const char* name : {"section_steel_sheet", "section_timber_sheet", "section_concrete_sheet"}) {
        SCOPED_TRACE(name);
        const fs::path shot = frames / (std::string(name) + ".png");
        ASSERT_TRUE(fs::exists(shot));
        testsupport::expect_golden("sdl/" + std::string(name) + ".png", testsupport::read_text(shot),
                                   sdltest::expect_within_tolerance);
    }
}

}  // namespace
