// The exchange with the stand-in of the cross-section program, the merging and dropping of
// imported sections and their pictures in the chooser's info area.

#include "editor/sections/seka_exchange.h"
#include "editor/model/entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/entry.h"
#include "platform/screen/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/sections/section_session.h"

namespace {

using namespace editor::model;
using namespace editor::sections;
using sectionstest::section_fixtures;
using sectionstest::SectionSession;

std::string fixture_text(const char* name) { return testsupport::read_text(section_fixtures() / name); }

// Creates a new imported section in the editor and fills it by hand. memcpy copies exactly
// kImportedNameLength bytes whatever the literal's length, so every name passed must hold at least
// that many bytes; the literals used here are 24 characters padded with spaces.
ImportedSection* section_of(Editor& ed, const std::string& text, int flags,
                            const char* name = "a section of 24 letters ") {
    ImportedSection* s = new_imported_section(ed);
    s->type_flags = flags;
    s->text = text;
    // The length counts one byte more than the text, and the exchange test checks the same
    // relation on the section it gets back.
    s->text_length = static_cast<int>(text.size()) + 1;
    std::memcpy(s->name.data(), name, kImportedNameLength);
    return s;
}

using SekaExchange = SectionSession;

// With no program installed, each call only reports the installation error. A given section comes
// back unchanged and a null one stays null, so the message appears exactly twice.
TEST_F(SekaExchange, AMissingProgramIsToldAndTheSectionStays) {
    ImportedSection* s = section_of(ed, "OBJECT 2 0 0\n", 2);
    EXPECT_EQ(exchange_with_seka(ed, 2, s), s);
    EXPECT_EQ(s->text, "OBJECT 2 0 0\n");
    EXPECT_EQ(exchange_with_seka(ed, 2, nullptr), nullptr);
    // The second segment is 21 bytes of 0xDF converted from code page 850 to UTF-8, so it matches
    // the transcript's UTF-8 text.
    const std::string told = std::string("message \"INSTALLATIONSFEHLER ?\" | \"") +
                             common::to_utf8(std::string(21, '\xDF'), common::CodePage::cp850) +
                             "\" | \"Das Programm Q7-SEKA\" | \"ist nicht verfügbar.\"";
    EXPECT_EQ(containing(told).size(), 2u);
}

TEST_F(SekaExchange, TheProgramGetsTheSectionAndItsResultIsTaken) {
    install_program("seka.sh", "Q7-SEKA/Q.EXE");
    setenv("SEKA_RESULT", (section_fixtures() / "thin_walled.txt").c_str(), 1);
    const std::string handed = fixture_text("thick_walled.txt");
    ImportedSection* s = section_of(ed, handed, 2);
    ASSERT_EQ(exchange_with_seka(ed, 2, s), s);
    const std::string program = (dir / "EXEC" / "Q7-SEKA" / "Q.EXE").string();
    // Arguments in order are the program path, the exchange type, the exchange file's name and
    // "Q7-TIKO".
    EXPECT_EQ(recorded_arguments(), (std::vector<std::string>{program, "2", "TESTXPRT.TMP", "Q7-TIKO"}));
    EXPECT_EQ(testsupport::read_text(dir / "standin.log.handed"), handed);
    // Type flags, name and text are all replaced from the result file, and the length is
    // recomputed with the extra byte.
    EXPECT_EQ(s->type_flags, 1);
    EXPECT_EQ(std::string(s->name.data()), "Kastenprofil 200x100    ");
    EXPECT_EQ(s->text, fixture_text("thin_walled.txt"));
    EXPECT_EQ(s->text_length, static_cast<int>(s->text.size()) + 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "TESTXPRT.TMP")) << "the exchange file stays";
    // A waiting notice is shown while the program runs and is removed afterwards.
    EXPECT_TRUE(transcript_has("notice [symbol 4] \"    Warte auf\" | \"    Q7-SEKA\" | \" \""));
    EXPECT_TRUE(transcript_has("notice removed"));
}

TEST_F(SekaExchange, ASectionOfAnotherTypeIsNotHandedOverAndNoResultKeepsIt) {
    install_program("seka.sh", "Q7-SEKA/Q.EXE");
    testsupport::write_text(dir / "TESTXPRT.TMP", "an old exchange\n");
    ImportedSection* s = section_of(ed, fixture_text("thin_walled.txt"), 1);
    EXPECT_EQ(exchange_with_seka(ed, 2, s), s);
    EXPECT_FALSE(std::filesystem::exists(dir / "standin.log.handed")) << "the old exchange file was deleted";
    EXPECT_EQ(s->type_flags, 1) << "without a result the section stays";
    // With no result and no section given, no new section is created: the list still holds only
    // the one from above.
    EXPECT_EQ(exchange_with_seka(ed, 2, nullptr), nullptr);
    EXPECT_EQ(count_imported_sections(ed), 1);
}

// Each damaged result is taken into a fresh section, which is then emptied: flags 0, length 0, no
// text and a name starting with a null byte.
TEST_F(SekaExchange, ADamagedResultEmptiesTheSection) {
    install_program("seka.sh", "Q7-SEKA/Q.EXE");
    const std::string thick = fixture_text("thick_walled.txt");
    const std::string name = common::cp850("«Rechteck 30x50          »");
    std::string short_name = thick, long_name = thick, no_object = thick;
    // The name between the guillemets is made one character shorter, and in the next line one
    // longer, than in the fixture.
    short_name.replace(short_name.find(name), name.size(), common::cp850("«Rechteck 30x50         »"));
    long_name.replace(long_name.find(name), name.size(), common::cp850("«Rechteck 30x50           »"));
    // The first six bytes, the keyword the result starts with, become "OBJEKT".
    no_object.replace(0, 6, "OBJEKT");
    for (const std::string& result : {short_name, long_name, no_object}) {
        testsupport::write_text(dir / "result.txt", result);
        setenv("SEKA_RESULT", (dir / "result.txt").c_str(), 1);
        ImportedSection* s = exchange_with_seka(ed, 2, nullptr);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->type_flags, 0);
        EXPECT_EQ(s->text_length, 0);
        EXPECT_TRUE(s->text.empty());
        EXPECT_EQ(s->name[0], '\0');
    }
}

// Only an angle whose size exceeds 0.01 draws the note. -0.02 is noted, while 0.005 and exactly
// 0.01 are not.
TEST_F(SekaExchange, ThePrincipalAxesAngleBeyondAHundredthIsNoted) {
    install_program("seka.sh", "Q7-SEKA/Q.EXE");
    for (const auto& [angle, noted] : {std::pair{"0.005", false}, {"-0.02", true}, {"0.01", false}}) {
        std::string result = fixture_text("thin_walled.txt");
        // Ten characters is exactly the length of ".ALF 0.005", so only the number is swapped.
        result.replace(result.find(".ALF 0.005"), 10, std::string(".ALF ") + angle);
        testsupport::write_text(dir / "result.txt", result);
        setenv("SEKA_RESULT", (dir / "result.txt").c_str(), 1);
        exchange_with_seka(ed, 1, nullptr);
        const auto notes = containing("message \"Hinweis:\"");
        EXPECT_EQ(notes.size(), noted ? 1u : 0u) << angle;
        if (noted) {
            EXPECT_TRUE(
                notes[0].ends_with("\"y-z-Koordinatensystems durchführt\" | \"(gebundenes Koordinatensystem)!\""))
                << notes[0];
        }
        // Removing the transcript makes the next iteration count only its own messages.
        std::filesystem::remove(dir / "transcript.txt");
    }
}

// Only a byte-for-byte equal text merges. The copy that differs in its second-to-last byte comes
// back as itself.
TEST_F(SekaExchange, EqualSectionsMergeAndOneDifferingByteKeepsThemApart) {
    const std::string text = fixture_text("thick_walled.txt");
    ImportedSection* first = section_of(ed, text, 2);
    first->use_count = 3;
    std::string changed = text;
    changed[changed.size() - 2] = '2';
    ImportedSection* differing = section_of(ed, changed, 2);
    EXPECT_EQ(merge_equal_section(ed, differing), differing);
    ImportedSection* equal = section_of(ed, text, 2);
    equal->use_count = 2;
    // The equal section is folded into the first: use counts add (3 + 2 = 5) and the duplicate
    // leaves the list, leaving two sections.
    EXPECT_EQ(merge_equal_section(ed, equal), first);
    EXPECT_EQ(first->use_count, 5);
    EXPECT_EQ(count_imported_sections(ed), 2);
    EXPECT_EQ(merge_equal_section(ed, nullptr), nullptr);
}

// The section with use count 0 is freed. Each remaining one is printed after a leading newline as
// its name followed by its use count.
TEST_F(SekaExchange, UnusedSectionsAreFreedAndTheOthersListed) {
    section_of(ed, "a", 2, "first section           ")->use_count = 0;
    section_of(ed, "b", 2, "second section          ")->use_count = 2;
    testing::internal::CaptureStdout();
    drop_unused_sections(ed);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nsecond section           2\n");
    EXPECT_EQ(count_imported_sections(ed), 1);
}

// The pictures in the info area, as the chooser shows them.
using SekaPictures = SectionSession;

// Each material's imported section is chosen through the chooser's script and then redrawn, and
// the fill colour must cover more than 100 pixels.
TEST_F(SekaPictures, BothSectionTypesAreDrawnIntoTheChoosersInfoArea) {
    install_program("seka.sh", "Q7-SEKA/Q.EXE");
    // Palette entries of the picture colours, so that the nearest colours are these.
    platform::vemowin::pxSCR_(40, 200, 0, 0);
    // Entries 40 to 43 get the picture colours, so Nearest_Color_Index_ resolves the expected
    // fills to them.
    platform::vemowin::pxSCR_(41, 128, 192, 192);
    platform::vemowin::pxSCR_(42, 64, 96, 128);
    platform::vemowin::pxSCR_(43, 255, 251, 240);
    struct Case {
        int material;
        const char* result;
        std::array<int, 3> fill;
    };
    const Case cases[] = {
        {timber, "thick_walled.txt", {200, 0, 0}},
        {steel, "thin_walled.txt", {128, 192, 192}},
    };
    for (const Case& c : cases) {
        setenv("SEKA_RESULT", (section_fixtures() / c.result).c_str(), 1);
        Beam* b = new_beam(1);
        b->material = c.material;
        b->section_kind = imported;
        ed.sheet_beam = b;
        const std::string png = (dir / (std::string(c.result) + ".png")).string();
        testing::internal::CaptureStdout();
        // Presses button #3, saves a PNG of the screen, then confirms. The chooser works on
        // ed.sheet_beam, set just above.
        run("press #3\npng " + png + "\npress OK\n", editor::sections::choose_cross_section);
        // Discards the chooser's printed output so it cannot mix with later captures.
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(std::filesystem::exists(png));
        // The picture as the chooser draws it, into an area of the screen of its own.
        draw_section_picture(b->imported_section, 10, 10, 210, 210, 10, type_mask_of_material(c.material));
        const platform::screen::Rgb fill =
            platform::screen::palette(platform::vemowin::Nearest_Color_Index_(c.fill[0], c.fill[1], c.fill[2]));
        int pixels = 0;
        for (int y = 10; y <= 210; ++y)
            for (int x = 10; x <= 210; ++x) pixels += platform::screen::pixel(x, y) == fill;
        EXPECT_GT(pixels, 100) << c.result;
        ASSERT_NE(b->imported_section, nullptr);
        // After the chooser the beam holds its imported section once.
        EXPECT_EQ(b->imported_section->use_count, 1);
        ed.model.beams.clear();
        // Emptying both lists lets the next case start without the previous beam and section.
        ed.model.imported_sections.clear();
    }
}

}  // namespace
