// The rolled-profile sheet with the profile table tests/fixtures/radede (written by
// tests/tools/make_radede), its list of recent names and the profile manager's stand-in.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/editor/fresh_editor.h"
#include "tests/editor/sections/section_session.h"

namespace {

using namespace editor::model;
using namespace editor::sections;
using sectionstest::SectionSession;

// Builds the 17-byte name field: 16 blanks and a terminator, with the text laid over the front;
// text longer than 16 characters is cut at 16.
std::array<char, 17> name_of(const std::string& text) {
    std::array<char, 17> name{};
    name.fill(' ');
    name[16] = '\0';
    text.copy(name.data(), std::min<std::size_t>(text.size(), 16));
    return name;
}

// Pads to the 16-character field; it expects at most 16 characters.
std::string padded16(const std::string& s) { return s + std::string(16 - s.size(), ' '); }

using ProfileLookup = SectionSession;

// The lookup returns the family character, fills height, width and the rotation flag, and rewrites
// the name in the record's spelling. Leading blanks, blanks within the name and lower case are all
// matched. A mere prefix such as IPE20, or a longer name such as IPE2000, returns 0 with all
// values 0. A blank name is not compared after the lookup.
TEST_F(ProfileLookup, TakesOnlyTheWholeNameAndGivesTheRecordsSpelling) {
    struct Case {
        const char* typed;
        int family;
        const char* stored;
        float height, width;
        int rotated;
    };
    const Case cases[] = {
        {" ipe200", 'D', "IPE200", 20, 10, 0}, {"hea200  ", 'D', "HEA200", 19, 20, 0},
        {"L50X5", 'L', "L50X5", 5, 5, 1},      {"IPE20", 0, "IPE20", 0, 0, 0},  // a mere prefix of IPE200 and IPE220
        {"IPE2000", 0, "IPE2000", 0, 0, 0},    {"        ", 0, "", 0, 0, 0},
        {"HEB 200", 'D', "HEB200", 20, 20, 0}, {" h e b200", 'D', "HEB200", 20, 20, 0},  // blanks a person types
    };
    for (const Case& c : cases) {
        std::array<char, 17> name = name_of(c.typed);
        float height = 0, width = 0;
        int rotated = 0;
        EXPECT_EQ(lookup_profile(ed, name, &height, &width, &rotated), c.family) << c.typed;
        if (*c.stored) {
            EXPECT_EQ(std::string(name.data()), padded16(c.stored)) << c.typed;
        }
        EXPECT_FLOAT_EQ(height, c.height) << c.typed;
        EXPECT_FLOAT_EQ(width, c.width) << c.typed;
        EXPECT_EQ(rotated, c.rotated) << c.typed;
    }
}

using ProfileSheet = SectionSession;

TEST_F(ProfileSheet, ConfirmStoresTheFoundProfileWithItsHeightForTheAxis) {
    struct Case {
        const char* script;
        const char* name;
        int found;
        double height, section_height;
    };
    // OK stores the found profile's height of 20 as the section height, unless the z-axis button
    // is pressed; then the width of 10 is taken. Every confirm also turns the haunch off, although
    // each case starts haunched.
    const Case cases[] = {
        {"set $profile \" ipe200\"\npress OK\n", "IPE200", 'D', 20, 20},
        {"set $profile ipe200\npress z-Achse\npress OK\n", "IPE200", 'D', 20, 10},
        {"set $profile \"heb 200\"\npress OK\n", "HEB200", 'D', 20, 20},
    };
    for (const Case& c : cases) {
        current_section(ed) = SectionFields{};
        current_section(ed).haunched = 1;
        run(c.script, edit_steel_profile);
        const SectionFields& s = current_section(ed);
        EXPECT_EQ(std::string(s.profile_name.data()), padded16(c.name)) << c.script;
        EXPECT_EQ(s.profile_found, c.found) << c.script;
        EXPECT_DOUBLE_EQ(s.profile_height, c.height) << c.script;
        EXPECT_DOUBLE_EQ(s.section_height_start, c.section_height) << c.script;
        EXPECT_EQ(s.haunched, 0) << c.script;
    }
    // After cancel, profile_found keeps the 0 of the default fields, even though IPE200 was found
    // in the sheet.
    current_section(ed) = SectionFields{};
    run("set $profile ipe200\npress abbrechen\n", edit_steel_profile);
    EXPECT_EQ(current_section(ed).profile_found, 0) << "cancel changes nothing";
}

// Entering 21 different found names keeps the 20 newest, with HEA140 first, and drops IPE80.
// Entering IPE600 again leaves it at index 3, behind the three HEA names, and the unfound
// "nothing" adds no line, so the size stays 20.
TEST_F(ProfileSheet, TheRecentListKeepsTwentyDifferentNamesTheNewestFirst) {
    const char* names[] = {"IPE80",  "IPE100", "IPE120", "IPE140", "IPE160", "IPE180", "IPE200",
                           "IPE220", "IPE240", "IPE270", "IPE300", "IPE330", "IPE360", "IPE400",
                           "IPE450", "IPE500", "IPE550", "IPE600", "HEA100", "HEA120", "HEA140"};
    std::string script;
    for (const char* n : names) script += std::string("set $profile ") + n + "\n";
    script += "set $profile IPE600\nset $profile nothing\npress abbrechen\n";
    run(script, edit_steel_profile);
    const std::vector<std::string>& recent = recent_profiles(ed);
    ASSERT_EQ(recent.size(), 20u);
    EXPECT_EQ(recent.front(), padded16("HEA140"));
    EXPECT_EQ(recent[3], padded16("IPE600")) << "a name already listed keeps its line";
    EXPECT_EQ(recent.back(), padded16("IPE100")) << "the oldest name dropped out";
    // A picked line becomes the text.
    run("press #3\nchoose $recent 3\npress OK\n", edit_steel_profile);
    EXPECT_EQ(std::string(current_section(ed).profile_name.data()), padded16("IPE600"));
}

// The empty recent list is filled in beam order with the profile names of steel rolled-profile
// beams whose profile was found; XYZ, with found 0, stays out.
TEST_F(ProfileSheet, AnEmptyListIsFilledFromTheSteelBeamsWithFoundProfiles) {
    for (const auto& [number, name, found] : {std::tuple{1, "HEB300", 'D'}, {2, "UPN100", 'U'}, {3, "XYZ", 0}}) {
        Beam* b = new_beam(number);
        b->material = steel;
        b->section_kind = rolled_profile;
        b->profile_found = found;
        std::string(padded16(name)).copy(b->profile_name.data(), 16);
    }
    run("press abbrechen\n", edit_steel_profile);
    EXPECT_EQ(recent_profiles(ed), (std::vector<std::string>{padded16("HEB300"), padded16("UPN100")}));
}

TEST_F(ProfileSheet, ARotatedProfileGivesTheHintAfterTheSheetClosesAlsoAfterCancel) {
    // l50x5 looks up as rotated and ipe200 as not; with l60x6 entered last, exactly one hint must
    // appear, whether the sheet ends with OK or with cancel.
    for (const char* end : {"press OK\n", "press abbrechen\n"}) {
        run(std::string("set $profile l50x5\nset $profile ipe200\nset $profile l60x6\n") + end, edit_steel_profile);
        const auto hints = containing("message \"Hinweis:\" | \"Das Hauptträgheitsachsensystem stimmt nicht\"");
        ASSERT_EQ(hints.size(), 1u) << end;
        EXPECT_TRUE(hints[0].ends_with("\"(gebundenes Koordinatensystem)\"")) << hints[0];
        // The hint comes after the sheet is gone.
        const auto all = transcript();
        // The line before the last one must be the end of the edit, so the hint is the last line,
        // written after the sheet has closed.
        EXPECT_NE(all[all.size() - 2].find("edit ended with code"), std::string::npos);
        std::filesystem::remove(dir / "transcript.txt");
    }
    // Here ipe200 is the last found profile, so the earlier rotated l50x5 gives no hint.
    run("set $profile l50x5\nset $profile ipe200\npress abbrechen\n", edit_steel_profile);
    EXPECT_TRUE(containing("Hinweis:").empty()) << "the last found profile decides";
}

// A name the table does not hold is never stored with the values 0, which the calculation
// would stop at: the sheet says so, with the name, and waits for another one or the cancel.
TEST_F(ProfileSheet, ANameTheTableDoesNotHoldIsRefusedInTheSheetWithTheName) {
    current_section(ed) = SectionFields{};
    // The unfound ipe20 is refused twice, when it is entered and again at OK, and the empty name
    // is refused the same two ways. The sheet stays open until HEB 200 is accepted and stored as
    // HEB200.
    run("set $profile ipe20\npress OK\nset $profile \"\"\npress OK\nset $profile \"HEB 200\"\npress OK\n",
        edit_steel_profile);
    EXPECT_EQ(containing("message \"Das Profil \"IPE20\"\" | \"steht nicht in der Profildatei.\"").size(), 2u)
        << "at the entry and at OK";
    EXPECT_EQ(containing("message \"Bitte eine Profilbezeichnung\" | \"eingeben.\"").size(), 2u);
    EXPECT_EQ(std::string(current_section(ed).profile_name.data()), padded16("HEB200"));
    EXPECT_EQ(current_section(ed).profile_found, 'D');

    current_section(ed) = SectionFields{};
    // Cancelling after a refused OK keeps the default fields, the haunch included.
    run("set $profile ipe20\npress OK\npress abbrechen\n", edit_steel_profile);
    EXPECT_EQ(current_section(ed).profile_found, 0);
    EXPECT_EQ(current_section(ed).haunched, SectionFields{}.haunched) << "nothing was confirmed";
}

TEST_F(ProfileSheet, AMissingTableIsToldAtEveryLookup) {
    // Pointing the data folder at a path that does not exist makes every lookup fail: the two
    // entries and the OK each tell it, 3 times in all.
    ed.frame.data_dir = (dir / "nothing").string();
    run("set $profile ipe200\nset $profile hea200\npress OK\npress abbrechen\n", edit_steel_profile);
    EXPECT_EQ(containing("message \"Die vemo-Profildatei kann\" | \"nicht eröffnet werden !?!\"").size(), 3u);
    EXPECT_EQ(current_section(ed).profile_found, 0);
    EXPECT_DOUBLE_EQ(current_section(ed).profile_height, 0);
}

TEST_F(ProfileSheet, TheProfileManagerNamesTheProfileThroughItsAnswerFile) {
    install_program("ruzarud.sh", "RUZARUD");
    setenv("RUZARUD_ANSWER", "hea200 Walzprofil", 1);
    run("press \"  suchen  \"\npress OK\n", edit_steel_profile);
    const std::string program = (dir / "EXEC" / "RUZARUD").string();
    EXPECT_EQ(recorded_arguments(), (std::vector<std::string>{program, "TRANSFER"}));
    EXPECT_EQ(std::string(current_section(ed).profile_name.data()), padded16("HEA200"));
    EXPECT_EQ(current_section(ed).profile_found, 'D');
    EXPECT_FALSE(std::filesystem::exists(dir / "TEMP" / "RADEDE")) << "the answer file is deleted";
    const auto all = transcript();
    const auto at = std::find(all.begin(), all.end(), "graphics state saved");
    ASSERT_NE(at, all.end());
    EXPECT_EQ(at[1], "spawn \"" + program + "\" \"TRANSFER\"");
    EXPECT_EQ(at[2], "graphics state restored");
    EXPECT_EQ(at[3], "screen saver interval reset");
    EXPECT_EQ(recent_profiles(ed).front(), padded16("HEA200"));
}

// With no program in EXEC, an answer file already under TEMP is ignored and the entered IPE200
// stays. With the program installed but no answer set, the entered IPE220 stays.
TEST_F(ProfileSheet, WithoutAnAnswerOrAProgramTheSheetStaysAsItWas) {
    // An answer file left behind by an earlier run is not taken when the program is missing.
    testsupport::write_text(dir / "TEMP" / "RADEDE", "HEB300\n");
    run("set $profile ipe200\npress \"  suchen  \"\npress OK\n", edit_steel_profile);
    EXPECT_EQ(std::string(current_section(ed).profile_name.data()), padded16("IPE200"));
    install_program("ruzarud.sh", "RUZARUD");
    std::filesystem::remove(dir / "TEMP" / "RADEDE");
    run("set $profile ipe220\npress \"  suchen  \"\npress OK\n", edit_steel_profile);
    EXPECT_EQ(std::string(current_section(ed).profile_name.data()), padded16("IPE220"));
}

}  // namespace
