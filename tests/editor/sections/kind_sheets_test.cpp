// The sheets of the section kinds on the working copy: typed steel, timber, concrete, the
// general section and the section values.

#include <gtest/gtest.h>

#include <string>

#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/sections/section_session.h"

namespace {

using namespace editor::model;
using namespace editor::sections;
using sectionstest::SectionSession;

// Typed steel --------------------------------------------------------------------------------

using SteelSheet = SectionSession;

// Gives each steel element e the start 10 + e and the end 20 + e, so element 1 reads {11, 21} and
// every element differs from the others, which lets the tests see which values a sheet moved.
void fill_steel(SectionFields& s) {
    for (std::size_t e = 0; e < s.steel_dims.size(); ++e) s.steel_dims[e] = {10.0 + e, 20.0 + e};
}

// Choosing list entry 8 stores shape 9, since the list counts from 0 and the stored shape from 1;
// element 1 takes the entered start, and elements 2 and up must equal the snapshot taken before
// the sheet opened, even those the new shape does not show.
TEST_F(SteelSheet, AnotherShapeKeepsTheValuesItDoesNotShow) {
    SectionFields& s = current_section(ed);
    fill_steel(s);
    s.steel_shape = 4;
    const SectionFields before = s;
    run("choose $shape 8\nset $h_start 44\npress bestätigen\n", choose_steel_section);
    EXPECT_EQ(s.steel_shape, 9);
    EXPECT_DOUBLE_EQ(s.steel_dims[1].start, 44);
    for (std::size_t e = 2; e < s.steel_dims.size(); ++e) {
        EXPECT_DOUBLE_EQ(s.steel_dims[e].start, before.steel_dims[e].start) << e;
        EXPECT_DOUBLE_EQ(s.steel_dims[e].end, before.steel_dims[e].end) << e;
    }
}

// Element 1 starts at {11, 21}. Button #7 swaps start and end, giving {21, 11}, and a second press
// restores {11, 21}. Button #5 copies start to end, giving {11, 11}, and #6 copies end to start,
// giving {21, 21}. Cancel after a swap leaves {11, 21}. Element 0 must keep {10, 20} in every
// case.
TEST_F(SteelSheet, TheCopyButtonsActOnEveryElementAndSevenTwiceRestores) {
    struct Case {
        const char* script;
        double start1, end1;  // element 1 afterwards
    };
    const Case cases[] = {
        {"press #7\npress #7\npress bestätigen\n", 11, 21},
        {"press #7\npress bestätigen\n", 21, 11},
        {"press #5\npress bestätigen\n", 11, 11},
        {"press #6\npress bestätigen\n", 21, 21},
        {"press #7\npress abbrechen\n", 11, 21},
    };
    // The section is refilled at the top of each case, so no case sees the values the one before
    // it left.
    for (const Case& c : cases) {
        SectionFields& s = current_section(ed);
        fill_steel(s);
        s.steel_shape = 10;
        s.haunched = 1;
        run(c.script, choose_steel_section);
        EXPECT_DOUBLE_EQ(s.steel_dims[1].start, c.start1) << c.script;
        EXPECT_DOUBLE_EQ(s.steel_dims[1].end, c.end1) << c.script;
        EXPECT_DOUBLE_EQ(s.steel_dims[0].start, 10) << "element 0 is no element of the sheet";
        EXPECT_DOUBLE_EQ(s.steel_dims[0].end, 20);
    }
}

// Stored shapes 0 and 11 both lie outside the table, which shape 10 shows to reach at least 10;
// both open at list index 0 and are stored back as shape 1 on confirm.
TEST_F(SteelSheet, AStoredShapeOutsideTheTableOpensAsShapeOne) {
    for (int stored : {0, 11}) {
        current_section(ed).steel_shape = stored;
        run("press bestätigen\n", choose_steel_section);
        EXPECT_EQ(current_section(ed).steel_shape, 1) << stored;
    }
    EXPECT_FALSE(containing("symbollist #3 $shape index 0 active").empty());
}

// With the section not haunched the end field is inactive, so the scripted set fails and the
// failure handler throws; the sheets that stay defined after the throw are undefined before the
// next run.
TEST_F(SteelSheet, AConstantSectionKeepsItsEndValuesWhichCannotBeEntered) {
    SectionFields& s = current_section(ed);
    fill_steel(s);
    s.steel_shape = 1;
    EXPECT_THROW(run("set $h_end 5\n", choose_steel_section), std::runtime_error);
    while (platform::vemowin::Prop_Sheet_Depth_() > 0) platform::vemowin::Undefine_Prop_Sheet_();
    // The end value is still 21 from fill_steel: a constant section keeps it rather than copying
    // the new start over it.
    run("set $h_start 50\ntoggle $interaction\npress bestätigen\n", choose_steel_section);
    EXPECT_DOUBLE_EQ(s.steel_dims[1].start, 50);
    EXPECT_DOUBLE_EQ(s.steel_dims[1].end, 21);
    EXPECT_EQ(s.section_opt3, 0);
    // The end field only becomes active once the haunch is toggled in the same sheet, and then the
    // entered 5 is stored.
    run("toggle $haunched\nset $h_end 5\npress bestätigen\n", choose_steel_section);
    EXPECT_EQ(s.haunched, 1);
    EXPECT_DOUBLE_EQ(s.steel_dims[1].end, 5);
}

// Timber -------------------------------------------------------------------------------------

using TimberSheet = SectionSession;

// Shape 4 takes a diameter: an entered 30 is stored as the radius 15 in element 13, and the next
// opening shows 30.0 again, in "%5.1f" with its leading blank.
TEST_F(TimberSheet, ARoundSectionKeepsTheRadiusAndShowsTheDiameter) {
    current_section(ed).typed_shape = 4;
    run("set $d_start 30\npress bestätigen\n", choose_timber_section);
    EXPECT_DOUBLE_EQ(current_section(ed).shape_dims[13].start, 15);
    run("press abbrechen\n", choose_timber_section);
    EXPECT_EQ(containing("float $d_start \"%5.1f\" =  30.0 active").size(), 1u) << "shown again at the next opening";
}

// With no shape chosen, confirm is inactive, so pressing it throws. Every float field is also
// inactive, even though element 6 holds values.
TEST_F(TimberSheet, WithoutAShapeNothingIsLaidOutAndConfirmWaitsForOne) {
    SectionFields& s = current_section(ed);
    s.typed_shape = 0;
    s.shape_dims[6] = {60, 60};
    EXPECT_THROW(run("press bestätigen\n", choose_timber_section), std::runtime_error);
    EXPECT_FALSE(containing("button #2 \"bestätigen\" inactive").empty());
    for (const std::string& line : containing("  float "))
        EXPECT_TRUE(line.ends_with(" inactive")) << "no layout, no field: " << line;
    while (platform::vemowin::Prop_Sheet_Depth_() > 0) platform::vemowin::Undefine_Prop_Sheet_();
    // After shape 1 is picked in the same sheet, the entered width lands in element 1, while
    // element 6, which belongs to another shape, keeps its 60.
    run("press $shape_1\nset $b_start 12\npress bestätigen\n", choose_timber_section);
    EXPECT_EQ(s.typed_shape, 1);
    EXPECT_DOUBLE_EQ(s.shape_dims[1].start, 12);
    EXPECT_DOUBLE_EQ(s.shape_dims[6].start, 60) << "the other shapes' dimensions stay";
}

// Concrete -----------------------------------------------------------------------------------

using ConcreteSheet = SectionSession;

// The end column is inactive until the haunch switch is on, so the first set throws. After the
// toggle, the upper layer's end unit button turns only rebar_absolute[0].end to 1, and its start
// stays 0; the end value of the upper edge distance field lands in rebar_dist1_end.
TEST_F(ConcreteSheet, TheEndColumnOpensWithTheHaunchSwitch) {
    EXPECT_THROW(run("set $b_end 5\n", choose_concrete_section), std::runtime_error);
    while (platform::vemowin::Prop_Sheet_Depth_() > 0) platform::vemowin::Undefine_Prop_Sheet_();
    run("toggle $haunched\nset $b_end 5\nset $oben_end 1.5\ntoggle $oben_unit_end\nset $hso_end 4\npress bestätigen\n",
        choose_concrete_section);
    const SectionFields& s = current_section(ed);
    EXPECT_EQ(s.haunched, 1);
    EXPECT_DOUBLE_EQ(s.shape_dims[1].end, 5);
    EXPECT_DOUBLE_EQ(s.rebar[0].end, 1.5);
    EXPECT_DOUBLE_EQ(s.rebar_absolute[0].end, 1);
    EXPECT_DOUBLE_EQ(s.rebar_absolute[0].start, 0);
    EXPECT_DOUBLE_EQ(s.rebar_dist1_end, 4);
}

// The haunch switch and the reinforcement's unit buttons say what they are set to: a beam that
// is not haunched reads "nicht gevoutet", an amount in per cent " % ", an area "cm²".
TEST_F(ConcreteSheet, TheSwitchesReadTheStateTheyAreIn) {
    // Shape 1 is chosen so that the reinforcement's unit buttons are laid out.
    SectionFields& s = current_section(ed);
    s.typed_shape = 1;
    s.rebar_absolute[0] = {1, 0};  // the upper layer's start an area, its end a ratio
    run("toggle $unten_unit_start\ntoggle $haunched\npress abbrechen\n", choose_concrete_section);
    // These labels are from the first listing, before either toggle: each switch shows the state
    // it was opened with.
    const std::vector<std::string> opened = {"$haunched \"nicht gevoutet\" = 0", "$oben_unit_start \"cm²\" = 1",
                                             "$oben_unit_end \" % \" = 0", "$unten_unit_start \" % \" = 0"};
    for (const std::string& line : opened) EXPECT_FALSE(containing(line).empty()) << line;
    // After the toggles the sheet is listed again with the other labels.
    for (const char* line : {"$haunched \"   gevoutet   \" = 1", "$unten_unit_start \"cm²\" = 1"})
        EXPECT_FALSE(containing(line).empty()) << line;
    EXPECT_TRUE(containing("\"   gevoutet   \" = 0").empty()) << "never the one label for both states";
}

// Button #5 copies start to end for every element. That includes element 6 and the third rebar
// layer, which shape 1 does not lay out.
TEST_F(ConcreteSheet, CopyingStartToEndTakesTheHiddenShapesAlong) {
    SectionFields& s = current_section(ed);
    s.typed_shape = 1;
    s.haunched = 1;
    s.shape_dims[6] = {40, 0};  // double T, not shown
    s.rebar[2] = {3.5, 0};
    s.rebar_absolute[2] = {1, 0};
    run("press #5\npress bestätigen\n", choose_concrete_section);
    EXPECT_DOUBLE_EQ(s.shape_dims[6].end, 40);
    EXPECT_DOUBLE_EQ(s.rebar[2].end, 3.5);
    EXPECT_DOUBLE_EQ(s.rebar_absolute[2].end, 1);
}

// Picking shape 4 lays out the ring field, but cancel discards both the new shape and the value
// entered in that field.
TEST_F(ConcreteSheet, ChangingTheShapeThenCancellingKeepsTheOldShape) {
    current_section(ed).typed_shape = 2;
    run("press $shape_4\nset $ra_start 20\npress abbrechen\n", choose_concrete_section);
    EXPECT_EQ(current_section(ed).typed_shape, 2);
    EXPECT_DOUBLE_EQ(current_section(ed).shape_dims[13].start, 0);
}

// A section loaded from a default Beam opens as a rectangle, with width and height 0 and both edge
// distances 5; side takes "%5.2f". Each line must occur exactly once, in the one listing before
// cancel.
TEST_F(ConcreteSheet, ANewBeamShowsTheRectangleWithZerosAndEdgeDistancesFive) {
    load_section_from_beam(current_section(ed), Beam{});
    run("press abbrechen\n", choose_concrete_section);
    for (const char* line : {"float $b_start \"%5.1f\" =   0.0 active", "float $h_start \"%5.1f\" =   0.0 active",
                             "float $hso_start \"%5.1f\" =   5.0 active", "float $hsu_start \"%5.1f\" =   5.0 active",
                             "float $seite_start \"%5.2f\" =  0.00 active"})
        EXPECT_EQ(containing(line).size(), 1u) << line;
    EXPECT_TRUE(containing("$ra_start").empty()) << "the ring's fields are not laid out";
}

// General section ----------------------------------------------------------------------------

using GeneralSheet = SectionSession;

// For each case, told says whether the message about section moduli being positive appears. A
// negative top or bottom modulus is stored as its absolute value and is told. The preset end value
// -30 of the constant section comes out as 30 without a message, as case 3 shows, while an entered
// -7 after the haunch toggle is told. Both section heights of 12 come out 0 on every confirm.
TEST_F(GeneralSheet, SectionModuliAreStoredPositiveAndANegativeCountingOneIsTold) {
    struct Case {
        const char* script;
        bool told;
        double wo_start, wo_end, wu_start;
    };
    const Case cases[] = {
        {"set $Wo_start -120\npress bestätigen\n", true, 120, 30, 0},
        {"set $Wu_start -1\npress bestätigen\n", true, 0, 30, 1},
        {"set $A_start 5\npress bestätigen\n", false, 0, 30, 0},
        {"toggle $haunched\nset $Wo_end -7\npress bestätigen\n", true, 0, 7, 0},
    };
    for (const Case& c : cases) {
        SectionFields& s = current_section(ed);
        // Each case starts from default fields plus the preset values below; the transcript is
        // removed at the end of each case, so every check sees only its own sheet.
        s = SectionFields{};
        s.w_top_end = -30;  // a constant section's end value counts for nothing
        s.section_height_start = s.section_height_end = 12;
        run(c.script, edit_general_section);
        EXPECT_EQ(!containing("message \"Bei Q7-TIKO sind\" | \"Widerstandsmomente\" | \"immer positiv!\"").empty(),
                  c.told)
            << c.script;
        EXPECT_DOUBLE_EQ(s.w_top_start, c.wo_start) << c.script;
        EXPECT_DOUBLE_EQ(s.w_top_end, c.wo_end) << c.script;
        EXPECT_DOUBLE_EQ(s.w_bottom_start, c.wu_start) << c.script;
        EXPECT_DOUBLE_EQ(s.section_height_start, 0) << c.script;
        EXPECT_DOUBLE_EQ(s.section_height_end, 0) << c.script;
        std::filesystem::remove(dir / "transcript.txt");
    }
}

// The general and the timber sheet share the concrete sheet's haunch switch.
TEST_F(GeneralSheet, TheHaunchSwitchReadsItsState) {
    run("toggle $haunched\npress abbrechen\n", edit_general_section);
    EXPECT_FALSE(containing("$haunched \"nicht gevoutet\" = 0").empty());
    EXPECT_FALSE(containing("$haunched \"   gevoutet   \" = 1").empty());
    std::filesystem::remove(dir / "transcript.txt");
    current_section(ed).haunched = 1;
    run("press abbrechen\n", choose_timber_section);
    EXPECT_FALSE(containing("$haunched \"   gevoutet   \" = 1").empty());
}

// Section values -------------------------------------------------------------------------------

using ValuesSheet = SectionSession;

// Builds an imported section whose text is the header followed by the given value lines;
// text_length counts one more than the text, for a terminator.
ImportedSection* section_with(Editor& ed, const std::string& values) {
    ImportedSection* s = new_imported_section(ed);
    s->type_flags = 2;
    s->text = "OBJECT 2 0 0\nVALUES\n" + values;
    s->text_length = static_cast<int>(s->text.size()) + 1;
    return s;
}

// shown lists the lines that must occur in the transcript, and not_shown the lines that must not.
// shown_value renders a number with "%12f" inside a label line, the way the sheet prints it.
TEST_F(ValuesSheet, ShowsTheValuesOfEachKindWithTheirSource) {
    struct Case {
        const char* what;
        int material, kind, haunched;
        std::string values;  // of the imported section
        std::vector<std::string> shown;
        std::vector<std::string> not_shown;
    };
    // The typed fields are shared by all cases: steel shape 9 with two elements, and timber shape
    // 1 at 50 by 30, both constant from start to end.
    SectionFields typed;
    typed.steel_shape = 9;
    typed.steel_dims[1] = {10, 10}, typed.steel_dims[2] = {1, 1};
    typed.typed_shape = 1;
    typed.shape_dims[0] = {50, 50}, typed.shape_dims[1] = {30, 30};
    const auto shown_value = [](double v) { return "label \"" + format_text("%12f", v) + "\""; };
    // The same imported text ".A__ 7.0" shows its source and the 7 for timber but neither for
    // steel. The imported ".W1- -3.0" is shown as 3. The haunched typed case must not show the
    // constant label.
    const Case cases[] = {
        {"rolled profile", steel, rolled_profile, 0, "", {"label \"aus Profildatei\"", "label \"konstant\""}, {}},
        {"imported without area",
         timber,
         imported,
         0,
         ".IMM 5.0\n",
         {"label \"Werte nicht ermittelbar\""},
         {"Warnung"}},
        {"imported of another type", steel, imported, 0, ".A__ 7.0\n", {}, {"aus Q7-SEKA", shown_value(7)}},
        {"imported",
         timber,
         imported,
         0,
         ".A__ 7.0\n.W1- -3.0\n",
         {"label \"aus Q7-SEKA\"", shown_value(7), shown_value(3)},
         {}},
        {"typed steel",
         steel,
         typed_thin_walled,
         0,
         "",
         {"label \"berechnet\"", shown_value(10), shown_value(1000.0 / 12)},
         {}},
        {"typed timber, haunched",
         timber,
         typed_thick_walled,
         1,
         "",
         {shown_value(1500), shown_value(312500)},
         {"konstant"}},
    };
    for (const Case& c : cases) {
        SectionFields& s = current_section(ed);
        s = typed;
        s.haunched = c.haunched;
        // The profile name is blanked, then "IPE200" is written over its first six characters,
        // leaving the rest blank.
        s.profile_name = Beam::blank_name();
        std::string("IPE200").copy(s.profile_name.data(), 6);
        // Clearing the imported sections before each case leaves only the one section_with builds;
        // a case with no value lines gets no imported section at all.
        ed.model.imported_sections.clear();
        s.imported_section = c.values.empty() ? nullptr : section_with(ed, c.values);
        run("press Ende\n", [&] { edit_section_values(ed, c.material, c.kind); });
        for (const std::string& line : c.shown) EXPECT_FALSE(containing(line).empty()) << c.what << ": " << line;
        for (const std::string& line : c.not_shown) EXPECT_TRUE(containing(line).empty()) << c.what << ": " << line;
        std::filesystem::remove(dir / "transcript.txt");
    }
}

TEST_F(ValuesSheet, AnUnsymmetricImportedSectionIsWarnedAbout) {
    // Of these four cases, only the angles whose magnitude is above 0.01 warn: 0.02 and -0.011 do,
    // while 0.01 and a text without the .ALF line do not.
    for (const auto& [angle, warned] : {std::pair{"0.02", true}, {"-0.011", true}, {"0.01", false}, {"", false}}) {
        ed.model.imported_sections.clear();
        current_section(ed).imported_section =
            section_with(ed, ".A__ 1.0\n" + (std::string(angle).empty() ? "" : ".ALF " + std::string(angle) + "\n"));
        run("press Ende\n", [&] { edit_section_values(ed, timber, imported); });
        EXPECT_EQ(!containing("message \"Warnung:\" | \"Der Querschnitt ist unsymmetrisch!\"").empty(), warned)
            << angle;
        std::filesystem::remove(dir / "transcript.txt");
    }
}

}  // namespace
