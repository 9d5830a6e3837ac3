// The per-beam design sheets under a script.

#include "editor/loads/beam_design_sheets.h"
#include "tests/editor/fresh_editor.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "editor/model/entry.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
namespace vw = platform::vemowin;

struct BeamDesignSheets : ::testing::Test {
    void SetUp() override {
        platform::kvx::set_failure_handler([](const std::string& reason) { throw std::runtime_error(reason); });
        // Both pixel extents are set in one comma expression before every test, so each sheet is
        // laid out against 1024 by 768 whatever a test before left there.
        vw::_NPIXEL_X = 1024, vw::_NPIXEL_Y = 768;
    }
    void TearDown() override {
        // The handler is removed first, so a failure during the cleanup below is no longer turned
        // into an exception.
        platform::kvx::set_failure_handler(nullptr);
        while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
        // An empty script leaves no unread lines for the next test.
        vw::load_script("");
    }
    // Builds a beam of the given material and number and lets init_beam_design_options fill its
    // design defaults for that material; the tests compare against those defaults, e.g. a timber
    // beam starts with its shear and bending flags at 1.
    static Beam make(int material, int number) {
        Beam b;
        b.number = number;
        b.material = material;
        init_beam_design_options(b);
        return b;
    }
};

TEST_F(BeamDesignSheets, TheSteelSheetStoresIntoEveryBeamAndResetsEachToItsSection) {
    // Both beams are steel, but only the first is a rolled profile; the second is given by general
    // values, so one sheet run can leave them with different flags.
    Beam rolled = make(steel, 1), typed_in = make(steel, 2);
    rolled.section_kind = rolled_profile;
    rolled.profile_found = 'I';
    typed_in.section_kind = general_values;
    vw::load_script(
        "toggle \"elastischer Querschnittsnachweis (El. 747)\"\n"
        "toggle \"Schubspannungen (Gl. 32)\"\npress OK\n");
    // One sheet run edits both beams; the two toggles apply to the whole set.
    editor::loads::edit_steel_design_options(editortest::test_editor(), {&rolled, &typed_in});
    // Shear switched off: local plastification is cleared, the rules stay as they were.
    EXPECT_EQ((std::vector<int>{rolled.design_flags[0], rolled.design_flags[1], rolled.design_flags[2]}),
              (std::vector<int>{3, kElastic | kLimitValues, kNormalStresses | kComparisonStresses}));
    // The typed-in beam ends with fewer rules than the rolled one: 0 in the first slot and only
    // the elastic and normal-stress bits, the others dropped for its kind of section.
    EXPECT_EQ((std::vector<int>{typed_in.design_flags[0], typed_in.design_flags[1], typed_in.design_flags[2]}),
              (std::vector<int>{0, kElastic, kNormalStresses}));
}

TEST_F(BeamDesignSheets, CancelKeepsTheBeamsAsTheyWere) {
    Beam timber_beam = make(timber, 3);
    // The toggle happens but the sheet is cancelled, so the default shear flag of 1 stays.
    vw::load_script("toggle \"Bemessung für Querkraft\"\npress abbrechen\n");
    editor::loads::edit_timber_design_options(editortest::test_editor(), {&timber_beam});
    EXPECT_EQ(timber_beam.design_flags[timber_shear], 1);
    // The same toggle followed by OK now clears the flag, which shows that the cancelled run above
    // did register the toggle.
    vw::load_script("toggle \"Bemessung für Querkraft\"\npress OK\n");
    editor::loads::edit_timber_design_options(editortest::test_editor(), {&timber_beam});
    EXPECT_EQ(timber_beam.design_flags[timber_shear], 0);
    // Bending keeps its default 1; only the toggled flag changes.
    EXPECT_EQ(timber_beam.design_flags[timber_bending], 1);
}

TEST_F(BeamDesignSheets, TheConcreteSheetTakesItsPagesAndExclusiveRestraints) {
    Beam a = make(concrete, 4), b = make(concrete, 5);
    vw::load_script(
        "press #4\npress Platte\ntoggle \"gestaffelte Feldbewehrung\"\npress #5\n"
        "toggle Zugzwang\npress OK\n");
    // One run of the concrete sheet moves across the pages pressed as #4 and #5 and sets the same
    // options on both beams.
    editor::loads::edit_concrete_design_params(editortest::test_editor(), {&a, &b});
    for (const Beam* beam : {&a, &b}) {
        EXPECT_EQ(beam->design_int_options[3], 2);
        EXPECT_EQ(beam->design_int_options[5], 1);
        // Zugzwang was the only restraint toggled, yet index 6 reads 2: the restraints exclude
        // each other, so choosing one clears Biegezwang.
        EXPECT_EQ(beam->design_int_options[6], 2) << "Zugzwang clears Biegezwang";
    }
}

// The registers show the page the sheet is on, as a tab from 0, while the sheet works with
// the pages' codes: the first page on opening, then the page and method page chosen.
TEST_F(BeamDesignSheets, TheConcreteSheetsRegistersShowItsPages) {
    Beam a = make(concrete, 4);
    // The checks below search the capture's text for the lines written during this run.
    editortest::TranscriptCapture transcript;
    vw::load_script("press #5\npress #33\npress abbrechen\n");
    editor::loads::edit_concrete_design_params(editortest::test_editor(), {&a});
    // On opening, tab 0 carries the page code #3.
    EXPECT_TRUE(transcript.has("register current 0: #3 "));
    EXPECT_TRUE(transcript.has("register current 2: #3 ")) << "the third page";
    EXPECT_TRUE(transcript.has("register current 2: #31 ")) << "the third method";
    EXPECT_FALSE(transcript.has("register current 5: #3 ")) << "a page code in place of a tab";
}

// Every page of the concrete sheet says what its controls are; choosing a row of table 10
// describes it in the box beside the rows, the row the beam has from the start.
TEST_F(BeamDesignSheets, TheConcreteSheetNamesItsControlsAndDescribesTheEnvironmentRow) {
    Beam a = make(concrete, 4);
    a.design_int_options[7] = 2;  // row 3
    editortest::TranscriptCapture transcript;
    // Index 1 of $environment_row is row 2 of table 10; the sheet is then cancelled.
    vw::load_script("press #5\nchoose $environment_row 1\npress abbrechen\n");
    editor::loads::edit_concrete_design_params(editortest::test_editor(), {&a});
    // Each label must show up somewhere in the capture of this one run.
    for (const char* label : {"rechnerische Grundbewehrung",
                              "Bewehrungsanordnung",
                              "Stahlgüte der Schubbewehrung",
                              "Nachweistyp",
                              "Grenzdurchmesser der",
                              "Längsbewehrung in mm",
                              "oben",
                              "(außen)",
                              "unten",
                              "(innen)",
                              "Erhärtungsablauf",
                              "Zeitfaktor kz,t",
                              "Erstrißbildung unter",
                              "VERFAHREN:",
                              "Umweltbedingung",
                              "nach Tabelle 10",
                              "Zeile",
                              "Rißbreite",
                              "Verbund",
                              "Schwingbreite",
                              "N/mm²",
                              "nach DIN 1045 - 17.8"})
        EXPECT_TRUE(transcript.has("label \"" + std::string(label) + "\"")) << label;
    // Row 3 at the start, row 2 once chosen; the box has five lines, the unused ones empty.
    EXPECT_TRUE(
        transcript.has("label \"Bauteile im Freien; Bauteile\"\n  label \"mit wechselnder Durchfeuchtung\"\n"
                       "  label \"\"\n  label \"\"\n  label \"\""));
    // Row 2's description appears once it is chosen; only its first three lines are matched.
    EXPECT_TRUE(
        transcript.has("label \"Bauteile, zu denen die Außenluft\"\n  label \"häufig oder ständig Zugang hat;\"\n"
                       "  label \"Bauteile unter Wasser oder im Boden\""));
    // The chosen row was shown but not stored: option 7 still holds 2, the row the beam started
    // with.
    EXPECT_EQ(a.design_int_options[7], 2) << "cancelled";
}

}  // namespace
