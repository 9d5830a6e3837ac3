// The patch program run as a user runs it: from its medium, with a registry store and the
// answers to its boxes, against a small installation in a scratch folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "patch/entry.h"
#include "platform/win32/entry.h"
#include "tests/patch/installation_fixture.h"
#include "tests/support/scratch_dir.h"

#ifdef PLANEFRAME_PATCH_EXE

namespace {

namespace fs = std::filesystem;
using patchtest::Installation;
using patchtest::snapshot;
using testsupport::read_text;
using testsupport::write_text;

// Section header of the registry store; the constructor and the `store` helper both begin the file
// with it, so cases only vary the value lines below it.
const char* const kRegistryKey = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\vemo-GmbH]\n";

// The `\\n` pairs are a backslash and an n, not newlines: run() splits stderr on real newlines, so
// each expected box must stay on one line.
const std::string kQuestion =
    "Falls dies nicht bereits geschehen ist,\\nschließen Sie das KVX-Fenster und\\nalle evtl. geöffneten "
    "KVX-Anwendungen.\\n\\nAchten Sie im Falle einer Netzwerkinstallation\\ndarauf, das KVX an keiner "
    "Workstation aktiv ist.\\n\\nDer Patch zum Programm\\n";

// Builds a box line in the form run() collects from stderr. For example, box("fertig", "x") gives
// "[MessageBox] fertig | x | OK -> OK". Buttons and answer default to a plain OK box.
std::string box(const std::string& title, const std::string& text, const std::string& buttons = "OK",
                const std::string& answer = "OK") {
    return "[MessageBox] " + title + " | " + text + " | " + buttons + " -> " + answer;
}

// The confirmation box naming `program`; its answer is "OK" when the run goes on, and "Cancel" or
// "Cancel (no answer given)" in the refusal cases.
std::string question(const std::string& program, const std::string& answer = "OK") {
    return box("vemo - Patch Installation", kQuestion + program + " wird jetzt installiert.", "OK Cancel", answer);
}

// Every error box shares this title and a single OK button; only the text differs.
std::string refusal(const std::string& text) { return box("Installationsfehler", text); }

const std::string kDone = box("fertig", "Installation des Patches\\nerfolgreich durchgeführt.");
// The one box every copy failure ends in, whatever stopped the copy: a read-only target, a link, a
// missing tree or a file-size limit.
const std::string kCopyFailed = refusal("eine oder mehrere Dateien können nicht kopiert werden");

// A medium with the patch program, its PROG.ID "TIKO:3/2", options.def and a VEMO-WIN tree
// that replaces TIKO.EXE and README and adds a file and a folder; the installation of TIKO
// 3/2-5a on desktop 4.1; a registry store that names it.
struct Scene {
    // Every path below is built from `dir`, so it must stay the first member: members are
    // initialised in declaration order.
    testsupport::ScratchDir dir;
    fs::path medium = dir / "medium";
    fs::path payload = medium / "VEMO-WIN";
    fs::path temp = dir / "tmp";
    // Working folder of the run, apart from the medium, so the program cannot rely on its current
    // folder to find PROG.ID or options.def.
    fs::path elsewhere = dir / "elsewhere";
    fs::path registry = dir / "registry.txt";
    // The value written into the registry store expands to this folder through PF_PATCH_TEST_ROOT,
    // which run() sets to `dir`.
    Installation inst{dir / "kvx"};
    // Passed as PATCH_MSGBOX_ANSWERS: "ok" goes on, "cancel" declines, and the empty string makes
    // the confirmation end as "Cancel (no answer given)".
    std::string answers = "ok";
    // The prefix stands before `env`, so a limit set here applies to the whole command, the patch
    // program included.
    std::string shell_prefix;  // shell commands before the run, e.g. a file-size limit

    struct Result {
        int exit_code = -1;
        // Only the stderr lines that begin with "[MessageBox] ", in the order they were printed.
        std::vector<std::string> boxes;
        std::string out;
    };

    Scene() {
        fs::create_directories(payload / "EXEC" / "TIKO" / "BILDER");
        fs::create_directories(temp);
        fs::create_directories(elsewhere);
        // PLANEFRAME_PATCH_EXE is the path of the built program; the whole file compiles only when
        // it is defined.
        fs::copy_file(PLANEFRAME_PATCH_EXE, medium / "patch");
        // Names version 3/2 without a build, which matches the installed 3/2-5a; the refusal cases
        // change this line to reach other checks.
        patchtest::write_id(medium / "PROG.ID", {"TIKO:3/2"});
        // HOME is the program folder under EXEC, and VNEW is the build stamped after success; the
        // success test reads 5b back as build 502.
        write_text(medium / "options.def", "HOME=TIKO\nVNEW=5b\n");
        write_text(payload / "README", "new readme");
        // TIKO.EXE and README replace existing files, while NEU.DAT and BILDER/B1.RPC are new. A
        // rollback must therefore restore the first two and delete the others.
        write_text(payload / "EXEC" / "TIKO" / "TIKO.EXE", "new program, longer");
        write_text(payload / "EXEC" / "TIKO" / "NEU.DAT", "new data");
        write_text(payload / "EXEC" / "TIKO" / "BILDER" / "B1.RPC", "picture");
        write_text(inst.kvx / "README", "old readme");
        // The folder through an environment reference, as an expandable value.
        write_text(registry, std::string(kRegistryKey) + "ZAZEVOR=REG_EXPAND_SZ:%PF_PATCH_TEST_ROOT%/kvx\n");
    }

    // Runs the program in a shell from `elsewhere`. `env -u` drops any inherited
    // PATCH_MSGBOX_ANSWERS_FILE, so only `answers` decides the boxes. stdout and stderr go to
    // files that are read back afterwards.
    Result run() const {
        const fs::path out = dir / "stdout.txt";
        const fs::path err = dir / "stderr.txt";
        const std::string command = shell_prefix + "env -u PATCH_MSGBOX_ANSWERS_FILE PF_PATCH_TEST_ROOT='" +
                                    dir.path().string() + "' PATCH_REGISTRY_FILE='" + registry.string() +
                                    "' PATCH_MSGBOX_ANSWERS='" + answers + "' TMPDIR='" + temp.string() + "' '" +
                                    (medium / "patch").string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
        Result result;
        result.exit_code = testsupport::run_command(command, elsewhere);
        result.out = read_text(out);
        const std::string shown = read_text(err);
        // Splits stderr on '\n'. A last line without a newline is still examined: `end` is npos,
        // substr takes the rest, and the loop stops.
        std::size_t pos = 0;
        while (pos < shown.size()) {
            const std::size_t end = shown.find('\n', pos);
            const std::string line = shown.substr(pos, end - pos);
            if (line.starts_with("[MessageBox] ")) result.boxes.push_back(line);
            if (end == std::string::npos) break;
            pos = end + 1;
        }
        return result;
    }

    // Everything of the installation and the medium, to compare before and after a run.
    std::pair<std::map<std::string, patchtest::EntryState>, std::map<std::string, patchtest::EntryState>> state()
        const {
        // The first part is the installation and the second is the medium; the tests compare the
        // pair with == to show that a run changed nothing.
        return {snapshot(inst.kvx), snapshot(medium)};
    }

    // Nothing under TMPDIR and no roll-back folder in the installation.
    bool no_backup_left() const {
        // symlink_status, so a dangling link left at .patch-rollback still counts as left behind.
        return fs::is_empty(temp) && !fs::exists(fs::symlink_status(inst.kvx / ".patch-rollback"));
    }
};

struct RefusalCase {
    const char* what;
    // Changes a fresh Scene before it is snapshotted, so everything it does is part of the state
    // the run must leave untouched.
    std::function<void(Scene&)> prepare;
    std::vector<std::string> boxes;
};

// Each case gets its own Scene. A refusal still exits with 0, shows exactly the listed boxes, and
// leaves the installation, the medium and TMPDIR as they were.
TEST(PatchProgram, EveryRefusalShowsItsMessageExitsZeroAndChangesNothing) {
    // Overwrites all of options.def, so a case that still needs HOME must repeat it, as "newer
    // desktop required" does.
    auto options = [](const char* text) { return [text](Scene& s) { write_text(s.medium / "options.def", text); }; };
    auto store = [](std::string values) {
        return [values](Scene& s) { write_text(s.registry, std::string(kRegistryKey) + values); };
    };
    const std::vector<RefusalCase> cases = {
        {"no registry store",
         [](Scene& s) { fs::remove(s.registry); },
         {refusal("kein Zugriff auf vemo-Registrierung")}},
        {"no key, and a medium that would be refused as well",
         [](Scene& s) {
             // A header for another key and no PROG.ID on the medium: the expected box is the
             // registry one, so the registry check must run before the medium check.
             write_text(s.registry, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\other]\nZAZEVOR=REG_SZ:/\n");
             fs::remove(s.medium / "PROG.ID");
         },
         {refusal("kein Zugriff auf vemo-Registrierung")}},
        {"no value", store("OTHER=REG_SZ:/\n"), {refusal("ZAZEVOR ist nicht registriert")}},
        {"value of another type", store("ZAZEVOR=REG_DWORD:1\n"), {refusal("ZAZEVOR ist nicht registriert")}},
        {"empty value", store("ZAZEVOR=REG_SZ:\n"), {refusal("ZAZEVOR ist nicht registriert")}},
        {"expanded value of 200 characters",
         store("ZAZEVOR=REG_EXPAND_SZ:/" + std::string(199, 'x') + "\n"),
         {refusal("ZAZEVOR ist nicht registriert")}},
        {"desktop version missing",
         [](Scene& s) {
             // Without VKVX and with the desktop PROG.ID removed, the desktop version cannot be
             // found.
             write_text(s.medium / "options.def", "NKVX=4.2\n");
             fs::remove(s.inst.kvx / "EXEC" / "PROG.ID");
         },
         {refusal("Die aktuelle KVX-Version ist nicht ermittelbar.\\n")}},
        {"desktop too old for a desktop patch",
         options("VKVX=4.2\nNKVX=4.5\n"),
         {refusal("Die aktuelle KVX-Installation ist für diesen Patch zu alt.\\n")}},
        {"desktop too new for a desktop patch",
         options("vkvx = 3.0\nnkvx = 4.0\n"),
         {refusal("Die aktuelle KVX-Installation ist für diesen Patch zu neu.\\n")}},
        {"medium without PROG.ID",
         [](Scene& s) { fs::remove(s.medium / "PROG.ID"); },
         {refusal("Patch-Diskette ist unvollständig")}},
        {"medium PROG.ID without version",
         [](Scene& s) { patchtest::write_id(s.medium / "PROG.ID", {"TIKO 3/2"}); },
         {refusal("Patch-Diskette ist unvollständig")}},
        {"HOME outside EXEC", options("HOME=../TIKO\n"), {refusal("Patch-Diskette ist unvollständig")}},
        {"file added to the program folder",
         [](Scene& s) { write_text(s.inst.program() / "X.DAT", "x"); },
         {refusal("Die aktuelle Programminstallation befindet sich in einem korrupten Zustand!\\nBitte installieren "
                  "Sie das Programm zunächst von der CD.")}},
        {"file of the program folder changed",
         [](Scene& s) { write_text(s.inst.program() / "TIKO.EXE", "changed, and longer"); },
         {refusal("Die aktuelle Programminstallation befindet sich in einem korrupten Zustand!\\nBitte installieren "
                  "Sie das Programm zunächst von der CD.")}},
        {"patch for another version",
         [](Scene& s) { patchtest::write_id(s.medium / "PROG.ID", {"TIKO:3/3"}); },
         {refusal("Der Patch 3/3\\npasst nicht zur aktuell installierten\\nVersion 3/2!")}},
        {"newer desktop required",
         options("HOME=TIKO\nVKVX=4.10\n"),
         {refusal("Die Patch-Installation des Programms TIKO\\nsetzt KVX-Version 4.10 voraus!\\n\\nBitte "
                  "installieren Sie zunächst den aktuellen KVX-Patch.\\n")}},
        {"minimum 1a against build 0",
         [](Scene& s) {
             // Re-stamping with "TIKO:3/2" leaves build 0, which is below the minimum 1a.
             write_text(s.medium / "options.def", "VMIN=1a\n");
             s.inst.stamp("TIKO:3/2");
         },
         {refusal("Die aktuell installierte Version ist für den Patch zu alt!\\nBitte besorgen Sie sich die "
                  "Installations-CD von vemo")}},
        {"maximum 5 against build 5a",
         options("VMAX=5\n"),
         {refusal("Die aktuell installierte Version ist für den Patch zu neu!")}},
        {"Cancel in the confirmation", [](Scene& s) { s.answers = "cancel"; }, {question("TIKO", "Cancel")}},
        {"no answer to the confirmation",
         [](Scene& s) { s.answers = ""; },
         {question("TIKO", "Cancel (no answer given)")}},
    };
    // SCOPED_TRACE tags each failure with the case name, since all cases share one test.
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        c.prepare(scene);
        const auto before = scene.state();
        const auto result = scene.run();
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.boxes, c.boxes);
        EXPECT_TRUE(scene.state() == before);
        EXPECT_TRUE(scene.no_backup_left());
    }
}

// True when a line is the update line of a stamp written between two readings of the clock,
// followed by `rest`.
bool stamped_between(const std::string& line, const platform::win32::LocalTime& before,
                     const platform::win32::LocalTime& after, const std::string& rest) {
    // The clock may move on between the two readings, so either formatted line is accepted. With
    // before at 9.59 and after at 10.00, a stamp of either minute passes.
    return line == patch::update_line(before) + rest || line == patch::update_line(after) + rest;
}

// Ignores one trailing newline. For example, with "a\nb\n" end is 3, rfind from 2 finds 1, begin
// is 2, and the result is "b".
std::string last_line(const std::string& text) {
    const std::size_t end = text.size() - (text.ends_with("\n") ? 1 : 0);
    const std::size_t found = text.rfind('\n', end - 1);
    const std::size_t begin = found == std::string::npos ? 0 : found + 1;
    return text.substr(begin, end - begin);
}

TEST(PatchProgram, ProgramPatchCopiesTheTreeAndStampsTheNewBuild) {
    Scene scene;
    const auto before = platform::win32::local_time_now();
    const auto result = scene.run();
    const auto after = platform::win32::local_time_now();
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.boxes, (std::vector<std::string>{question("TIKO"), kDone}));

    const fs::path program = scene.inst.program();
    EXPECT_EQ(read_text(scene.inst.kvx / "README"), "new readme");
    EXPECT_EQ(read_text(program / "TIKO.EXE"), "new program, longer");
    EXPECT_EQ(read_text(program / "NEU.DAT"), "new data");
    EXPECT_EQ(read_text(program / "BILDER" / "B1.RPC"), "picture");
    // TIKO.HLP is not in the payload, so the copy must leave it as the installation had it.
    EXPECT_EQ(read_text(program / "TIKO.HLP"), "old help text");

    const std::string version = read_text(program / "VERSION");
    // The existing installation line is kept, and the update line is appended after it.
    ASSERT_TRUE(version.starts_with("installiert am Mo 2.3.2026 ( 9.05 Uhr)\naktualisiert am "));
    const std::string line = last_line(version);
    EXPECT_TRUE(stamped_between(line, before, after, " nach <5b>")) << line;
    EXPECT_TRUE(version.ends_with(" nach <5b>\n"));

    const auto texts = patchtest::read_id(program / "PROG.ID");
    // PROG.ID holds three lines: the program name, the id with the new build, and the size sum.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "vemo Tragwerk 3.2");
    EXPECT_EQ(texts[1], "TIKO:3/2-5b");
    // The sum is taken over the folder after the copy, so it must count the new and replaced
    // files.
    EXPECT_EQ(texts[2], std::to_string(*patch::size_sum(program)));
    const auto installed = patch::check_installed_program(scene.inst.kvx, "TIKO");
    ASSERT_TRUE(installed.has_value());
    EXPECT_EQ(installed->version.build, 502);
    EXPECT_TRUE(scene.no_backup_left());
}

TEST(PatchProgram, MediumWithoutOptionsIsAProgramPatchWithoutLimits) {
    Scene scene;
    fs::remove(scene.medium / "options.def");
    // With no options.def, there is no VNEW and no version limit. The id keeps "tiko:3/2"
    // unchanged, and the update line ends without a build.
    scene.inst.stamp("tiko:3/2");  // build 0, a name in another case
    const auto before = platform::win32::local_time_now();
    const auto result = scene.run();
    const auto after = platform::win32::local_time_now();
    EXPECT_EQ(result.boxes, (std::vector<std::string>{question("TIKO"), kDone}));
    const std::string version = read_text(scene.inst.program() / "VERSION");
    EXPECT_TRUE(version.ends_with(" Uhr)\n")) << version;
    EXPECT_TRUE(stamped_between(last_line(version), before, after, "")) << version;
    const auto texts = patchtest::read_id(scene.inst.program() / "PROG.ID");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "tiko:3/2");
    EXPECT_EQ(texts[2], std::to_string(*patch::size_sum(scene.inst.program())));
}

TEST(PatchProgram, DesktopPatchStampsTheNewDesktopVersion) {
    Scene scene;
    write_text(scene.medium / "options.def", "VKVX=4.0\nNKVX=4.2\n");
    // A desktop patch is chosen by VKVX/NKVX alone, so the missing PROG.ID would otherwise be a
    // refusal.
    fs::remove(scene.medium / "PROG.ID");  // a desktop patch needs none
    // A folder given with Windows separators, taken as it is.
    write_text(scene.registry, std::string(kRegistryKey) + "ZAZEVOR=REG_SZ:" + scene.dir.path().string() + "\\kvx\n");
    const auto before = platform::win32::local_time_now();
    const auto result = scene.run();
    const auto after = platform::win32::local_time_now();
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.boxes, (std::vector<std::string>{question("KVX"), kDone}));
    EXPECT_EQ(read_text(scene.inst.program() / "TIKO.EXE"), "new program, longer");
    // The desktop PROG.ID ends up holding only the new version.
    EXPECT_EQ(patchtest::read_id(scene.inst.kvx / "EXEC" / "PROG.ID"), std::vector<std::string>{"4.2"});
    const std::string version = read_text(scene.inst.kvx / "DATA" / "VERSION");
    ASSERT_TRUE(version.starts_with("KVX - Version: 4.2\naktualisiert am ")) << version;
    EXPECT_TRUE(stamped_between(last_line(version), before, after, "")) << version;
    // Two newlines mean the file is the version line plus one update line; no earlier line
    // survives.
    EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 2);
}

TEST(PatchProgram, FailedCopyRestoresTheOldFilesAndRemovesTheNewOnes) {
    const std::vector<std::pair<const char*, std::function<void(Scene&)>>> cases = {
        // README and NEU.DAT are copied before TIKO.EXE stops the copy; the permission bits
        // stop it also when the tests run as root.
        {"read-only target", [](Scene& s) { patchtest::make_read_only(s.inst.program() / "TIKO.EXE"); }},
        {"link on the medium",
         [](Scene& s) { fs::create_symlink("/etc/hostname", s.payload / "EXEC" / "TIKO" / "ZZ.DAT"); }},
        {"folder link on the medium", [](Scene& s) { fs::create_directory_symlink("/etc", s.payload / "ETC"); }},
        {"medium without VEMO-WIN", [](Scene& s) { fs::remove_all(s.payload); }},
    };
    // Each case leaves the installation and the medium as they were, with the copy box after the
    // question.
    for (const auto& [what, prepare] : cases) {
        SCOPED_TRACE(what);
        Scene scene;
        prepare(scene);
        const auto before = scene.state();
        const auto result = scene.run();
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.boxes, (std::vector<std::string>{question("TIKO"), kCopyFailed}));
        EXPECT_TRUE(scene.state() == before);
        EXPECT_TRUE(scene.no_backup_left());
    }
}

TEST(PatchProgram, StampThatCannotBeWrittenIsAnInstallationErrorAndUndoesTheCopy) {
    const std::vector<std::pair<const char*, std::string>> cases = {{"VERSION read-only", "VERSION"},
                                                                    {"PROG.ID read-only", "PROG.ID"}};
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        Scene scene;
        // The files are made read-only before the snapshot, so the test checks that the copy was
        // undone and the read-only files were left as they were.
        patchtest::make_read_only(scene.inst.program() / file);
        const auto before = scene.state();
        const auto result = scene.run();
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.boxes,
                  (std::vector<std::string>{question("TIKO"),
                                            refusal("Die neue Version kann nicht in der Installation vermerkt "
                                                    "werden.\\nDer Patch wurde nicht installiert.")}));
        if (file == "PROG.ID") {
            // Only the PROG.ID case prints to stdout; the VERSION case leaves stdout empty.
            EXPECT_EQ(result.out, "Can't open File " + (scene.inst.program() / "PROG.ID").string() + "\n");
        }
        EXPECT_TRUE(scene.state() == before);
        EXPECT_TRUE(scene.no_backup_left());
    }
}

const std::string kStampFailed =
    refusal("Die neue Version kann nicht in der Installation vermerkt werden.\\nDer Patch wurde nicht installiert.");

TEST(PatchProgram, StampsAreNotWrittenThroughLinks) {
    struct Case {
        const char* what;
        const char* program;
        std::function<void(Scene&, const fs::path& outside)> prepare;
    };
    const std::vector<Case> cases = {
        {"program folder linked out of the installation", "TIKO",
         [](Scene& s, const fs::path& outside) {
             // With EXEC gone from the payload, nothing is copied through the link, so the failure
             // comes from the stamp alone.
             fs::remove_all(s.payload / "EXEC");  // the copy itself does not reach the folder
             fs::rename(s.inst.program(), outside / "TIKO");
             fs::create_directory_symlink(outside / "TIKO", s.inst.program());
         }},
        {"DATA linked out of the installation", "KVX",
         [](Scene& s, const fs::path& outside) {
             write_text(s.medium / "options.def", "VKVX=4.0\nNKVX=4.2\n");
             fs::remove(s.medium / "PROG.ID");
             fs::remove_all(s.payload / "EXEC");
             fs::rename(s.inst.kvx / "DATA", outside / "DATA");
             fs::create_directory_symlink(outside / "DATA", s.inst.kvx / "DATA");
         }},
        {"program PROG.ID a link", "TIKO",
         [](Scene& s, const fs::path& outside) {
             fs::rename(s.inst.program() / "PROG.ID", outside / "PROG.ID");
             fs::create_symlink(outside / "PROG.ID", s.inst.program() / "PROG.ID");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        const fs::path outside = scene.dir / "outside";
        fs::create_directories(outside);
        c.prepare(scene, outside);
        const auto before = scene.state();
        // Files reached through a link must not change either; the scene snapshot alone would not
        // show writes outside it.
        const auto outside_before = snapshot(outside);
        const auto result = scene.run();
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.boxes, (std::vector<std::string>{question(c.program), kStampFailed}));
        EXPECT_TRUE(snapshot(outside) == outside_before);
        EXPECT_TRUE(scene.state() == before);  // a link stays a link
        EXPECT_TRUE(scene.no_backup_left());
    }
}

// TIKO.EXE of the medium is larger than the file-size limit of the run: its copy fails after
// README and NEU.DAT have been copied. The run says so as for any other file it cannot copy,
// puts the installation back as it was and ends normally.
TEST(PatchProgram, AFileSizeLimitDuringTheCopyIsReportedAndUndone) {
    // prlimit and the shell's ulimit are two ways to set a file-size limit. The 1 MiB TIKO.EXE is
    // larger than either limit.
    for (const char* limit : {"prlimit --fsize=65536 ", "ulimit -f 64; "}) {
        SCOPED_TRACE(limit);
        Scene scene;
        write_text(scene.payload / "EXEC" / "TIKO" / "TIKO.EXE", std::string(1 << 20, 'x'));
        const auto before = scene.state();
        scene.shell_prefix = limit;
        const auto limited = scene.run();
        EXPECT_EQ(limited.exit_code, 0);
        EXPECT_EQ(limited.boxes, (std::vector<std::string>{question("TIKO"), kCopyFailed}));
        EXPECT_TRUE(scene.state() == before);
        EXPECT_TRUE(scene.no_backup_left());

        // A second run without the limit succeeds, showing that the failed run left nothing behind
        // that blocks the next one.
        scene.shell_prefix.clear();
        EXPECT_EQ(scene.run().boxes, (std::vector<std::string>{question("TIKO"), kDone}));
        EXPECT_EQ(testsupport::read_bytes(scene.inst.program() / "TIKO.EXE").size(), std::size_t{1} << 20);
        EXPECT_TRUE(scene.no_backup_left());
    }
}

// What a run killed during the copy leaves: README replaced and its old content kept, NEU.DAT
// new, and the journal of both with the line it was writing when it died.
TEST(PatchProgram, ARunKilledDuringTheCopyIsUndoneByTheNextRunBeforeItsChecks) {
    Scene scene;
    const auto before = scene.state();
    // Builds by hand the leftovers of a killed run, after the snapshot, so the next run must bring
    // the installation back to that snapshot.
    const fs::path rollback = scene.inst.kvx / patch::kRollbackFolder;
    fs::create_directories(rollback);
    // The saved copy of the old README, under the number its journal line names.
    fs::copy_file(scene.inst.kvx / "README", rollback / "0");
    write_text(scene.inst.kvx / "README", "new readme");
    write_text(scene.inst.program() / "NEU.DAT", "new data");
    // The last journal line has no newline and is cut short, like a write that was interrupted.
    // The earlier lines must still be undone: NEU.DAT removed and README restored.
    write_text(rollback / "JOURNAL", "kept 0 README\nnew EXEC/TIKO/NEU.DAT\nkept 1 EXEC/TI");

    scene.answers = "cancel";
    const auto next = scene.run();
    // The checks find the installation whole again: the run gets as far as its question.
    EXPECT_EQ(next.boxes, (std::vector<std::string>{question("TIKO", "Cancel")}));
    EXPECT_TRUE(scene.state() == before);
    EXPECT_TRUE(scene.no_backup_left());

    scene.answers = "ok";
    // After the undo, a normal run goes through and replaces README again.
    EXPECT_EQ(scene.run().boxes, (std::vector<std::string>{question("TIKO"), kDone}));
    EXPECT_EQ(read_text(scene.inst.kvx / "README"), "new readme");
    EXPECT_TRUE(scene.no_backup_left());
}

}  // namespace

#endif  // PLANEFRAME_PATCH_EXE
