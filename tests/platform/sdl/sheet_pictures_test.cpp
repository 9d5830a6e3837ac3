// Every sheet the main window's buttons, menus and popups open on the portal frame, walked
// under one script: none shows the frame of a missing picture, and the sheets whose pictures
// say the most (the section sheet with its chosen material and section kind, the support
// sheet with its chosen supports, the creation popup, the design-check sheet and the load
// register's tab "Schiefstellungen" with its picture (the inclined column) and the note ending
// "(nur Imperfektionstyp: 'manuell')") look as their golden pictures, within the tolerance of
// tests/platform/sdl/frame_picture.h. The walk runs headless: the layer draws the sheets, their pictures and the frames
// of missing pictures onto the software screen as it does under the window, whose picture buttons show that screen. The
// golden pictures (that software screen) were looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/sdl/frame_picture.h"
#include "tests/platform/sdl/portal_component.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A sheet of the walk: the verbs that open it, look at it and leave it, with its golden
// picture ("" for none), taken while it is open.
struct WalkStep {
    const char* sheet;
    const char* opens;
    const char* golden;
    const char* leaves;
};

const std::vector<WalkStep> kWalk = {
    {"GLOBALE SYSTEMANGABEN", "press #1", "", "close"},
    {"Systemtabelle", "press #2\npress #2", "", "close"},
    {"tabellarische Bearbeitung der Lastbilder", "press #7\npress #11", "load_register_imperfections",
     "press abbrechen"},
    {"DRUCKOPTIONEN", "press #9", "", "press abbrechen"},
    {"DARSTELLUNG", "press #10", "", "press abbrechen"},
    {"FEHLER UND WARNUNGEN", "press #22", "", "close"},
    {"Gruppen (none yet: a message)", "press #28", "", ""},
    {"Einwirkungen", "press #33", "", "close"},
    {"Lastfälle", "press #34", "", "close"},
    {"Imperfektionen", "press #35\nanswer yes", "", "close"},
    {"Lastfall suchen", "press #38", "", "close"},
    {"GELENKE UND STABAUSFALL", "click 3m -4m\npress #3", "", "close"},
    {"QUERSCHNITTSANGABEN", "press #4\npress Stahl", "section_sheet", "press OK"},
    {"Stabbezogene Nachweisparameter", "press #5", "", "press abbrechen"},
    {"bearbeiten (popup)", "press #13", "", "click 1000 700"},
    {"ERZEUGEN (popup)", "press #12", "creation_popup", "click 1000 700"},
    {"NEUE GRUPPE, ORIENTIERUNG DES STABZUGES", "press #27\nclose", "", "press OK"},
    {"Gruppen", "press #28", "", "close"},
    {"LAGERANGABEN", "press #26\nclick 0m 0m\nmenu Eigenschaften/Lagerangaben\npress $x_Feder\npress $rot_frei",
     "support_sheet", "close"},
    {"KNOTEN 1", "menu Eigenschaften/geometrische", "", "close"},
    {"Knoten, LAGERANGABEN", "dclick 0m 0m\nclose", "", "close\npress Ende"},
    {"STABEIGENSCHAFTEN", "dclick 3m -4m", "", "press Ende"},
    {"Stabbezogene Bemessungsparameter", "press #4\npress Stahlbeton\npress OK\npress #5", "", "press abbrechen"},
    {"Nachweise", "press #8", "design_check_sheet", "press bestätigen"},
};

std::string walk_script(const fs::path& frames) {
    std::string script;
    for (const WalkStep& step : kWalk) {
        script += std::string(step.opens) + "\n";
        if (*step.golden) script += "png " + (frames / (std::string(step.golden) + ".png")).string() + "\n";
        if (*step.leaves) script += std::string(step.leaves) + "\n";
    }
    return script + "quit\nanswer yes\n";
}

TEST(SheetPictures, NoSheetOfTheWalkShowsAMissingPictureAndFiveLookAsTheirGoldens) {
    sdltest::PortalComponent portal;
    const fs::path frames = portal / "frames";
    fs::create_directories(frames);
    testsupport::write_text(portal / "script.txt", walk_script(frames));
    ASSERT_EQ(portal.run_editor(portal / "script.txt", frames, portal / "errors.txt", false), 0)
        << testsupport::read_text(portal / "errors.txt");
    // The layer reports every picture it could not draw on the standard error.
    EXPECT_EQ(testsupport::read_text(portal / "errors.txt").find("missing picture"), std::string::npos)
        << testsupport::read_text(portal / "errors.txt");
    for (const WalkStep& step : kWalk) {
        if (!*step.golden) continue;
        SCOPED_TRACE(step.sheet);
        const fs::path shot = frames / (std::string(step.golden) + ".png");
        ASSERT_TRUE(fs::exists(shot));
        testsupport::expect_golden("sdl/" + std::string(step.golden) + ".png", testsupport::read_text(shot),
                                   sdltest::expect_within_tolerance);
    }
}

}  // namespace
