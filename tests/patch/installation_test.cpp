/*
 * Checks how a KVX installation is judged sound. size_sum adds up the sizes of the files directly
 * inside a folder and leaves out PROG.ID in any case, dot-files and subfolders.
 * check_installed_program reads the program folder's PROG.ID and the desktop's EXEC/PROG.ID, and
 * gives the program's texts and versions only when they parse and the stored size still equals
 * size_sum. Each test builds a freshly stamped tree with the Installation fixture in a scratch
 * folder, alters it, and then asks the check again.
 */
#include "patch/installation.h"

#include <gtest/gtest.h>

#include "tests/patch/installation_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using patchtest::Installation;
using testsupport::write_text;

// prog.id is written in lower case and is still left out, so the PROG.ID exclusion ignores case. A
// folder that does not exist gives an empty optional, not zero.
TEST(SizeSum, CountsTheFolderOwnFilesButNotProgIdHiddenFilesOrSubfolders) {
    testsupport::ScratchDir dir;
    write_text(dir / "A.EXE", "12345");
    write_text(dir / "b.dat", "123");
    write_text(dir / "prog.id", "not counted");
    write_text(dir / ".hidden", "not counted");
    fs::create_directory(dir / "SUB");
    write_text(dir / "SUB" / "C.DAT", "not counted");
    // Only the five bytes of A.EXE and the three of b.dat count: 5 + 3 = 8.
    EXPECT_EQ(patch::size_sum(dir.path()), 8);
    EXPECT_FALSE(patch::size_sum(dir / "MISSING").has_value());
}

TEST(InstalledProgram, SoundInstallationGivesItsVersionsAndTexts) {
    testsupport::ScratchDir dir;
    Installation inst(dir / "kvx", "4.1", "TIKO:3/2-5a");
    const auto program = patch::check_installed_program(inst.kvx, "tiko");  // HOME in any case
    ASSERT_TRUE(program.has_value());
    EXPECT_EQ(program->identification, "vemo Tragwerk 3.2");
    EXPECT_EQ(program->ident, "TIKO:3/2-5a");
    EXPECT_EQ(program->version.version, 3);
    EXPECT_EQ(program->version.subversion, 2);
    // Build "5a" gives 5·100 plus 1 for the letter a, which is 501.
    EXPECT_EQ(program->version.build, 501);
    // The desktop text "4.1" gives 4·1000 + 1 = 4001, and read_kvx_version reads the same value on
    // its own.
    EXPECT_EQ(program->kvx, 4001);
    EXPECT_EQ(patch::read_kvx_version(inst.kvx), 4001);
}

// Each case starts from a freshly stamped installation and makes one change. corrupt says whether
// the check must then return nothing.
TEST(InstalledProgram, ChangesAfterTheLastStampMakeItCorrupt) {
    struct Case {
        const char* what;
        void (*change)(const Installation&);
        bool corrupt;
    };
    const Case cases[] = {
        {"a file added", [](const Installation& i) { write_text(i.program() / "NEU.DAT", "x"); }, true},
        {"a file grown", [](const Installation& i) { write_text(i.program() / "TIKO.HLP", "old help text!"); }, true},
        {"a file removed", [](const Installation& i) { fs::remove(i.program() / "TIKO.HLP"); }, true},
        {"PROG.ID's own size",
         [](const Installation& i) {
             // The third text is recomputed from the current folder, so only PROG.ID grows. The
             // check must still pass because PROG.ID's own size is never counted.
             patchtest::write_id(i.program() / "PROG.ID", {"vemo Tragwerk 3.2 mit langem Text", "TIKO:3/2-5a",
                                                           std::to_string(*patch::size_sum(i.program()))});
         },
         false},
        {"a hidden file", [](const Installation& i) { write_text(i.program() / ".lock", "x"); }, false},
        {"a subfolder's file",
         [](const Installation& i) {
             // Files in a subfolder are outside size_sum, so adding one leaves the stamp valid.
             fs::create_directory(i.program() / "BILDER");
             write_text(i.program() / "BILDER" / "B.RPC", "x");
         },
         false},
        {"two texts only",
         [](const Installation& i) {
             // A PROG.ID with only two texts has no size stamp to compare against.
             patchtest::write_id(i.program() / "PROG.ID", {"vemo", "TIKO:3/2-5a"});
         },
         true},
        {"text 2 of another program", [](const Installation& i) { i.stamp("TIK:3/2-5a"); }, true},
        {"text 2 without version", [](const Installation& i) { i.stamp("TIKO:3"); }, true},
        {"text 3 not a number",
         [](const Installation& i) {
             patchtest::write_id(i.program() / "PROG.ID", {"vemo", "TIKO:3/2-5a", "viel"});
         },
         true},
        {"desktop version unreadable",
         [](const Installation& i) {
             // The desktop PROG.ID is given two texts, and this alone makes the program check
             // fail.
             patchtest::write_id(i.kvx / "EXEC" / "PROG.ID", {"4.1", "4.2"});
         },
         true},
        {"PROG.ID scrambled", [](const Installation& i) { write_text(i.program() / "PROG.ID", "0123456789abcdef"); },
         true},
    };
    // A new scratch folder per case keeps one case's change out of the next.
    for (const Case& c : cases) {
        testsupport::ScratchDir dir;
        Installation inst(dir / "kvx");
        c.change(inst);
        EXPECT_EQ(!patch::check_installed_program(inst.kvx, "TIKO").has_value(), c.corrupt) << c.what;
    }
}

// HOME must name a single plain folder. A path that climbs with "..", a name holding a backslash,
// and an empty name are all refused.
TEST(InstalledProgram, HomeMustNameOneFolderBelowExec) {
    testsupport::ScratchDir dir;
    Installation inst(dir / "kvx");
    EXPECT_FALSE(patch::check_installed_program(inst.kvx, "../EXEC/TIKO").has_value());
    EXPECT_FALSE(patch::check_installed_program(inst.kvx, "").has_value());
    EXPECT_FALSE(patch::is_plain_folder_name(".."));
    EXPECT_FALSE(patch::is_plain_folder_name("A\\B"));
    EXPECT_TRUE(patch::is_plain_folder_name("TIKO"));
}

}  // namespace
