// End-to-end runs of the calc program in a scratch folder: identifier, modes and passes,
// run status files byte for byte, fatal stops and signals.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/programs/limited_folder.h"
#include "tests/support/input/calculation_input.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;
using testsupport::ScratchDir;
using testsupport::write_text;

const std::string kStat1 = "STAT 1\nHIST Berechnung durchgef\x81hrt\n";
const std::string kStat3 = "STAT 3\nHIST Berechnung abgebrochen\n";

using calcinput::Chapter;

// The smallest model: one timber beam on two nodes, with self weight as load case 1, so that the
// load case has its loads and its name slot, and one load collective, so that the iterative
// passes have a combination to compute.
calcinput::CalculationInput small_model(int mode = 0) {
    calcinput::CalculationInput in;
    // The load case belongs to an action, as the design checks require.
    in.chapters = {Chapter::program_id, Chapter::globals,    Chapter::nodes,         Chapter::beams,
                   Chapter::actions,    Chapter::load_cases, Chapter::load_pictures, Chapter::checks};
    in.mode = mode;
    constexpr double fixed = calcinput::kFixed;
    in.nodes = {{1, 0.0, 0.0, {fixed, fixed, fixed}}, {2, 4.0, 0.0, {0.0, fixed, 0.0}}};
    calcinput::Beam beam;
    beam.number = 1, beam.start = 1, beam.end = 2;
    beam.e = 10000.0, beam.inertia = 20.0 * 20.0 * 20.0 * 10.0 / 12.0, beam.area = 200.0, beam.modulus = 666.666667;
    beam.material = 1, beam.section_type = 1, beam.grade1 = 2, beam.grade2 = 0;  // a timber rectangle
    beam.section_lines = "        20.000000 10.000000 /\n";
    in.beams = {beam};
    in.actions = {{1, 0, 0, 6, "G"}};
    in.load_cases = {{1, 0, 1, 0, "G"}};
    in.loads = {{calcinput::LoadBlock::self_weight, 1, 1, {1.0}}};
    in.checks = " 1 1 0 1 1 'N' /\n     1.0 /\n     0 /\n     1 0 1 'LK' /\n         1 1.0 1.0 /\n     1 /\n 0 /\n";
    return in;
}

// The smallest calculation input that gives a mode.
std::string input_with_mode(int mode) { return calcinput::calculation_input_text(small_model(mode)); }

struct Outcome {
    int exit_code = -1;
    std::string out, err;
};

struct Component {
    ScratchDir dir;
    Outcome run(const std::string& arguments, const std::string& environment = "") {
        // The conversion opens the profile table below RAZIZIV on every run.
        const std::string command = "RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() + "' " +
                                    environment + " '" PLANEFRAME_CALC_EXE "' " + arguments + " > out.txt 2> err.txt";
        Outcome r;
        r.exit_code = testsupport::run_command(command, dir.path());
        r.out = read_text(dir / "out.txt");
        r.err = read_text(dir / "err.txt");
        fs::remove(dir / "out.txt");
        fs::remove(dir / "err.txt");
        return r;
    }
    // Runs calc as a child with a file-size limit of `bytes`. calc ignores SIGXFSZ itself, so
    // that every write past the limit fails as it does on a full disk. Returns the exit code,
    // or 128 + the signal that ended the child.
    int run_with_file_size_limit(const std::string& id, rlim_t bytes) {
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(dir.path().c_str()) != 0) _exit(126);
            setenv("RAZIZIV", (testsupport::fixtures_dir() / "radede").c_str(), 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &limit);
            execl(PLANEFRAME_CALC_EXE, "calc", id.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Every file of the folder with its content.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::directory_iterator(dir.path()))
            all[e.path().filename().string()] = read_text(e.path());
        return all;
    }
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename().string());
        return names;
    }
    bool has(const std::string& name) const { return fs::exists(dir / name); }
    std::string text(const std::string& name) const { return read_text(dir / name); }
    std::vector<std::string> trace() const {
        std::istringstream in(text("trace.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST(CalcProgram, ExampleComponentRunsCleanly) {
    Component c;
    fs::copy(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORT.EIN", c.dir / "PORT.EIN");
    calcinput::write_user_sections(c.dir.path(), "PORT");
    const Outcome r = c.run("PORT");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "SIGHND(PORT)\n");
    EXPECT_EQ(c.text("PORT.RTI"), kStat1);
    EXPECT_FALSE(c.has("PORT.ERF"));
    EXPECT_TRUE(c.has("PORTxx.dru"));
}

TEST(CalcProgram, EveryModeRunsItsPassesInOrder) {
    using Lines = std::vector<std::string>;
    // The first conversion of a run writes the system files (syspvw, bemdat); a second does not.
    const Lines linear1{"pass 1", "allocate_work_array", "convert_model kind 0 count 0",  "syspvw",
                        "bemdat", "run_linear_analysis", "design_check_step 1 Nachweise", "design_checks_entry MODE 1"};
    auto iterative = [](int code) {
        return Lines{"pass 1",
                     "allocate_work_array",
                     "convert_model kind 1 count 0",
                     "syspvw",
                     "bemdat",
                     "run_iterative_analysis",
                     "design_check_step " + std::to_string(code) + " Nachweise",
                     "design_checks_entry MODE " + std::to_string(code)};
    };
    auto both = [](int code) {
        return Lines{"pass 1",
                     "allocate_work_array",
                     "convert_model kind 2 count 0",
                     "syspvw",
                     "bemdat",
                     "run_linear_analysis",
                     "status_window 999",
                     "run_iterative_analysis",
                     "design_check_step " + std::to_string(code) + " Nachweise",
                     "design_checks_entry MODE " + std::to_string(code)};
    };
    Lines two_passes = linear1;
    for (const char* line :
         {"status_window 999", "pass 2", "allocate_work_array", "convert_model kind 1 count 1",
          "run_iterative_analysis", "design_check_step 8 Nachweise (Zustand II)", "design_checks_entry MODE 8"})
        two_passes.push_back(line);
    struct Case {
        int mode;
        Lines passes;
    };
    const Case cases[] = {{0, linear1}, {20, iterative(2)}, {21, iterative(4)}, {22, iterative(8)},
                          {2, both(3)}, {-20, both(3)},     {-21, both(5)},     {-22, two_passes}};
    for (const Case& k : cases) {
        Component c;
        write_text(c.dir / "MODE.EIN", input_with_mode(k.mode));
        calcinput::write_user_sections(c.dir.path(), "MODE");
        const Outcome r = c.run("MODE", "PLANEFRAME_RUN_TRACE=trace.txt");
        EXPECT_EQ(r.exit_code, 0) << k.mode << r.err;
        Lines expected{"mode " + std::to_string(k.mode)};
        expected.insert(expected.end(), k.passes.begin(), k.passes.end());
        expected.push_back("run_status -99");
        EXPECT_EQ(c.trace(), expected) << "mode " << k.mode;
        EXPECT_EQ(c.text("MODE.RTI"), kStat1) << k.mode;
    }
}

// A mode outside the table computes nothing: the run is refused, its listing not created, and
// the status of an earlier run is taken away, so that nobody reads it as this run's.
TEST(CalcProgram, OtherModesAreRefusedAndLeaveNoEarlierStatus) {
    for (int mode : {1, 7, -1}) {
        SCOPED_TRACE(mode);
        Component c;
        write_text(c.dir / "MODE.EIN", input_with_mode(mode));
        write_text(c.dir / "MODE.RTI", kStat1);
        write_text(c.dir / "MODElast.xtr", "results of an earlier run");
        const Outcome r = c.run("MODE");
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, "calc: MODE.EIN: die Berechnungsart " + std::to_string(mode) +
                             " gibt es nicht (0, 2, 20, 21, 22, -20, -21 oder -22)\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(c.files(), (std::set<std::string>{"MODE.EIN", "MODE.LCK", "MODElast.xtr"}));
        EXPECT_EQ(c.text("MODElast.xtr"), "results of an earlier run");
    }
}

TEST(CalcProgram, FilesAreNamedByTheFirstFourCharacters) {
    Component c;
    // Written in another case and with CR LF line ends, as another system would leave it.
    calcinput::CalculationInput in = small_model();
    in.chapters = {Chapter::globals, Chapter::nodes, Chapter::beams};
    std::string model = calcinput::calculation_input_text(in);
    for (std::size_t p = 0; (p = model.find('\n', p)) != std::string::npos; p += 2) model.insert(p, "\r");
    write_text(c.dir / "port.ein", model);
    calcinput::write_user_sections(c.dir.path(), "port");
    const Outcome r = c.run("PORTAL1");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(c.files(),
              (std::set<std::string>{"port.ein", "portQUER.EIN", "PORTxx.dru", "PORT.RTI", "PORT0009.tmp",
                                     "PORTyytk.ein", "PORTsyst.pvw", "PORTsyst.xtr", "PORTbem.xtr", "PORTlast.xtr",
                                     "PORTlkom.xtr", "PORTklst.xtr", "PORTklkm.xtr", "PORT.LCK"}));
}

// The conversion opens the profile table on every run, also for a model without steel: an
// installation without DATA/RADEDE stops the run with 9930 naming the path it tried.
TEST(CalcProgram, AModelWithoutSteelStillNeedsTheProfileTableOfTheInstallation) {
    Component c;
    write_text(c.dir / "PORT.EIN", calcinput::calculation_input_text(small_model()));
    calcinput::write_user_sections(c.dir.path(), "PORT");
    const Outcome r = c.run("PORT", "RAZIZIV=/nowhere");
    EXPECT_NE(r.exit_code, 0);
    EXPECT_EQ(c.text("PORT.ERF").rfind("#NO9930 /nowhere\\DATA\\RADEDE ", 0), 0u) << c.text("PORT.ERF");
    EXPECT_EQ(c.text("PORT.RTI").rfind("STAT 3", 0), 0u);
}

TEST(CalcProgram, UnusableIdentifierStopsBeforeAnyFileIsTouched) {
    for (const char* args : {"", "ABC", "'a/bc'", "'AB C'", "'..\\x'"}) {
        Component c;
        const Outcome r = c.run(args);
        EXPECT_EQ(r.exit_code, 2) << args;
        EXPECT_EQ(r.err.rfind("usage: calc Bauteilkennung", 0), 0u) << args;
        EXPECT_TRUE(c.files().empty()) << args;
    }
}

// A run that ends before its protocol opens leaves the status of a failed run in place of the
// earlier run's success.
TEST(CalcProgram, UnreadableInputEndsWithAMessageAndAFailedStatus) {
    struct Case {
        const char* content;
        const char* message;
    };
    const Case cases[] = {{nullptr, "fehlt"},
                          {"\nNODES\n 0 /\n", "kein Kapitel GLOBALS"},
                          {"\nGLOBALS\n abc /\n", "keine Berechnungsart"},
                          {"\nGLOBALS\n", "keine Berechnungsart"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        Component c;
        if (k.content) write_text(c.dir / "BADS.EIN", k.content);
        calcinput::write_user_sections(c.dir.path(), "BADS");
        write_text(c.dir / "BADS.RTI", kStat1);
        const Outcome r = c.run("BADS");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
        EXPECT_EQ(c.text("BADS.RTI"), kStat3);
        EXPECT_FALSE(c.has("BADS.ERF"));
    }
}

TEST(CalcProgram, ListingThatCannotBeCreatedLeavesAFailedStatus) {
    Component c;
    write_text(c.dir / "LIST.EIN", input_with_mode(0));
    calcinput::write_user_sections(c.dir.path(), "LIST");
    write_text(c.dir / "LIST.RTI", kStat1);
    fs::create_directory(c.dir / "LISTxx.dru");  // no file can be created under that name
    const Outcome r = c.run("LIST");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("LISTxx.dru"), std::string::npos) << r.err;
    EXPECT_EQ(c.text("LIST.RTI"), kStat3);
}

TEST(CalcProgram, FailedWorkArrayAllocationStopsBeforeTheProtocolOpens) {
    Component c;
    write_text(c.dir / "MEMO.EIN", input_with_mode(0));
    const Outcome r = c.run("MEMO", "PLANEFRAME_FAIL_WORK_BLOCK=1");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "SIGHND(MEMO)\nAbbruch wegen FEHLER 9901 .\n\n");
    EXPECT_EQ(r.err, "#NO 9901        -1 q7-TIKO\n");
    EXPECT_EQ(c.files(), (std::set<std::string>{"MEMO.EIN", "MEMOxx.dru", "MEMO.RTI", "MEMO.LCK"}));
    EXPECT_EQ(c.text("MEMO.RTI"), kStat3);  // the status of a failed run, from the start
}

TEST(CalcProgram, MemoryLimitThatIsNoSizeIsWarnedAboutAndLimitsNothing) {
    for (const char* value : {"1e3", "64x"}) {
        SCOPED_TRACE(value);
        Component c;
        write_text(c.dir / "MEMO.EIN", input_with_mode(0));
        calcinput::write_user_sections(c.dir.path(), "MEMO");
        const Outcome r = c.run("MEMO", std::string("VEMOMEM=") + value);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.err, std::string("calc: VEMOMEM=\"") + value +
                             "\" ist keine positive ganze Zahl von Megabyte; der Speicher wird nicht begrenzt\n");
        EXPECT_EQ(c.text("MEMO.RTI"), kStat1);
    }
}

TEST(CalcProgram, SmallMemoryBudgetStillRuns) {
    Component c;
    write_text(c.dir / "MEMO.EIN", input_with_mode(0));
    calcinput::write_user_sections(c.dir.path(), "MEMO");
    const Outcome r = c.run("MEMO", "VEMOMEM=1");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(c.text("MEMO.RTI"), kStat1);
}

TEST(CalcProgram, SignalsStopTheRunWithTheirCode) {
    struct Case {
        const char* signal;
        const char* handler_line;
        const char* record;
        int code;
    };
    const Case cases[] = {
        {"ABRT", "Signal_Handler 0x6 0\n", "#NO    -1\n", -1},
        {"INT", "Signal_Handler 0x2 0\n", "#NO    -3\n", -3},
        // Termination and hang-up requests are interrupt requests: the run ends at the next
        // drawing call with a status, not killed with empty files.
        {"TERM", "Signal_Handler 0x2 0\n", "#NO    -3\n", -3},
        {"HUP", "Signal_Handler 0x2 0\n", "#NO    -3\n", -3},
        {"FPE", "Signal_Handler 0x8 0x83\n", "#NO    -6\n", -6},
    };
    for (const Case& k : cases) {
        Component c;
        write_text(c.dir / "SIGS.EIN", input_with_mode(0));
        calcinput::write_user_sections(c.dir.path(), "SIGS");
        const Outcome r =
            c.run("SIGS", std::string("PLANEFRAME_RUN_TRACE=trace.txt PLANEFRAME_TEST_SIGNAL=") + k.signal);
        EXPECT_EQ(r.exit_code, 1) << k.signal;
        EXPECT_EQ(r.out, std::string("SIGHND(SIGS)\n") + k.handler_line + "Abbruch wegen FEHLER " +
                             std::to_string(k.code) + " .\n\n");
        EXPECT_EQ(c.text("SIGS.ERF"), k.record) << k.signal;
        EXPECT_EQ(c.text("SIGS.RTI"), kStat3) << k.signal;
        if (std::string(k.signal) != "ABRT" && std::string(k.signal) != "FPE") {
            // Counted first; the stop came at the drawing call after it.
            const auto t = c.trace();
            EXPECT_EQ(t.back(), "interrupt requests 1");
        }
    }
}

// The analysis screen of the run names the load case in work by its number and name and draws
// its loads: the self weight of the beam as a filled trapezoid.
TEST(CalcProgram, StatusScreenNamesTheLoadCaseInWorkAndDrawsItsLoads) {
    Component c;
    write_text(c.dir / "SHOW.EIN", input_with_mode(0));
    calcinput::write_user_sections(c.dir.path(), "SHOW");
    const Outcome r = c.run("SHOW", "PLANEFRAME_DRAW_TRACE=draw.txt");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::istringstream in(c.text("draw.txt"));
    std::vector<std::string> calls;
    for (std::string line; std::getline(in, line);) calls.push_back(line);
    // The status text of the analysis screen: window 2 at (190, 70), the text at (5, 15), 40
    // characters; the caption "LF", the number in 4 columns, ": ", the name in 20, two blanks.
    const std::string caption = "LF   1: G" + std::string(19 + 2, ' ');
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "pxText_ 195 85 \"" + caption + std::string(10, ' ') + "\""), 1);
    std::size_t trapezoids = 0;
    for (std::size_t i = 1; i < calls.size(); ++i)
        trapezoids += calls[i - 1] == "pxFgc_ 7" && calls[i].rfind("pxFill_ 7 ", 0) == 0;
    EXPECT_EQ(trapezoids, 1u);
}

// A disk that fills up during the run: the first file written is the small status of a failed
// run, which only the normal end replaces; a status that cannot be written at all is taken
// away rather than left as an earlier run's success.
TEST(CalcProgram, FullDiskLeavesAFailedStatusNeverAnEmptyOneOrAnEarlierSuccess) {
    struct Case {
        rlim_t bytes;
        bool status;
    };
    const Case cases[] = {{0, false}, {16, false}, {1024, true}, {4096, true}, {12288, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bytes);
        Component c;
        fs::copy(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORT.EIN", c.dir / "PORT.EIN");
        calcinput::write_user_sections(c.dir.path(), "PORT");
        write_text(c.dir / "PORT.RTI", kStat1);
        EXPECT_EQ(c.run_with_file_size_limit("PORT", k.bytes), 1);
        EXPECT_EQ(c.has("PORT.RTI"), k.status);
        if (k.status) {
            EXPECT_EQ(c.text("PORT.RTI"), kStat3);
        }
    }
    Component c;  // the example needs less than 16 KB a file
    fs::copy(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORT.EIN", c.dir / "PORT.EIN");
    calcinput::write_user_sections(c.dir.path(), "PORT");
    EXPECT_EQ(c.run_with_file_size_limit("PORT", 16384), 0);
    EXPECT_EQ(c.text("PORT.RTI"), kStat1);
}

// A disk that fills up or a file-size limit, wherever in the run it strikes, on a component with
// design checks and detail points (its detail list and check results run to 42 KB, its
// temporary detail store further): the run ends with STAT 1 only when every file it writes is
// the same as that of a run without a limit; otherwise it fails (STAT 3, or no status when not
// even that fits), never leaving the earlier run's STAT 1 or a temporary file. The limits are
// file-size limits of the process (the limit kills nothing: calc ignores SIGXFSZ itself, so the
// child here leaves it as it is) and, where this machine lets the test mount one, small tmpfs.
using programtest::LimitedFolder;

int run_checked_component(const fs::path& folder, const std::string& prlimit_bytes) {
    const std::string limit = prlimit_bytes.empty() ? "" : "prlimit --fsize=" + prlimit_bytes + " ";
    const std::string command = "RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() + "' " + limit +
                                "'" PLANEFRAME_CALC_EXE "' CONC > /dev/null 2>&1";
    return testsupport::run_command(command, folder);
}

std::map<std::string, std::string> folder_contents(const fs::path& folder) {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::directory_iterator(folder)) all[e.path().filename().string()] = read_text(e.path());
    return all;
}

TEST(CalcProgram, AFullDiskNeverEndsInSuccessWithAnOutputCutShort) {
    const fs::path component = testsupport::fixtures_dir() / "checks/concrete_detail";
    ScratchDir scratch;
    const auto place_input = [&](const fs::path& folder) {
        for (const char* name : {"CONC.EIN", "CONCQUER.EIN"}) fs::copy_file(component / name, folder / name);
    };
    LimitedFolder free_folder(scratch / "free", "");
    place_input(free_folder.path);
    ASSERT_EQ(run_checked_component(free_folder.path, ""), 0);
    const auto complete = folder_contents(free_folder.path);
    ASSERT_GT(complete.at("CONCNWLB.OLI").size(), 40000u);
    struct Limit {
        std::string tmpfs_kilobytes, file_size_bytes;
    };
    const Limit limits[] = {{"", "0"},     {"", "1"}, {"", "100"}, {"", "10240"},
                            {"", "65536"}, {"4", ""}, {"16", ""},  {"64", ""}};
    int index = 0;
    bool any_tmpfs = false;
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.tmpfs_kilobytes.empty() ? "file size " + l.file_size_bytes : "tmpfs " + l.tmpfs_kilobytes + "k");
        LimitedFolder folder(scratch / ("limited" + std::to_string(index++)), l.tmpfs_kilobytes);
        if (!l.tmpfs_kilobytes.empty() && !folder.mounted) continue;  // no mounting here
        any_tmpfs = any_tmpfs || folder.mounted;
        place_input(folder.path);
        write_text(folder.path / "CONC.RTI", kStat1);  // an earlier run's success
        const int exit_code = run_checked_component(folder.path, l.file_size_bytes);
        auto files = folder_contents(folder.path);
        files.erase("CONC.LCK");
        for (const auto& [name, bytes] : files) {
            EXPECT_EQ(name.find(".RTI."), std::string::npos) << name;
            EXPECT_EQ(name.find(".TMP"), std::string::npos) << name;
        }
        if (exit_code == 0) {
            auto expected = complete;
            expected.erase("CONC.LCK");
            EXPECT_TRUE(files == expected) << "a run that succeeds writes every file whole";
            EXPECT_EQ(files["CONC.RTI"], kStat1);
        } else {
            EXPECT_EQ(exit_code, 1);
            if (files.count("CONC.RTI")) {
                EXPECT_EQ(files["CONC.RTI"], kStat3);
            }
        }
    }
    if (!any_tmpfs) std::printf("note: no tmpfs could be mounted; the file-size limits cover the full disk\n");
}

// A termination request in the first moments of a run, before its first status is written, is
// counted as any later one: the run goes on to write its status and then stops with it, not
// killed halfway through writing the status with a temporary left beside it.
TEST(CalcProgram, ARequestBeforeTheFirstStatusStopsTheRunWithItsStatus) {
    for (const char* signal : {"TERM@start", "INT@start", "HUP@start"}) {
        SCOPED_TRACE(signal);
        Component c;
        write_text(c.dir / "EARL.EIN", input_with_mode(0));
        calcinput::write_user_sections(c.dir.path(), "EARL");
        write_text(c.dir / "EARL.RTI", kStat1);  // an earlier run's success
        const Outcome r = c.run("EARL", std::string("PLANEFRAME_TEST_SIGNAL=") + signal);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(c.text("EARL.RTI"), kStat3);
        EXPECT_EQ(c.text("EARL.ERF"), "#NO    -3\n");
        for (const std::string& name : c.files()) EXPECT_EQ(name.find(".RTI."), std::string::npos) << name;
    }
}

// A run killed while it replaced a status (its own <id>.RTI or the design checks' <id>nw.rti)
// leaves the temporary it wrote; the next run of the component takes such leftovers away, and
// nothing else of the folder.
TEST(CalcProgram, ARunRemovesTheTemporariesOfAKilledRun) {
    Component c;
    for (const auto& entry : fs::directory_iterator(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/columns"))
        fs::copy(entry.path(), c.dir / entry.path().filename());
    const std::vector<std::string> leftovers = {"COLS.RTI.a1B2c3", "cols.rti.ZZZZZZ", "COLSnw.rti.Q1w2E3"};
    const std::vector<std::string> others = {"COLS.RTI.keep", "COLS.RTI.abc1234", "OTHR.RTI.a1B2c3", "COLS.RTI.ab-cde"};
    for (const std::string& name : leftovers) write_text(c.dir / name, "STAT 3\n");
    for (const std::string& name : others) write_text(c.dir / name, "not ours\n");
    // The steel check reads the profile table below DATA.
    const Outcome r = c.run("COLS", "DATA='" + (testsupport::fixtures_dir() / "radede" / "DATA").string() + "'");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(c.text("COLS.RTI"), kStat1);
    for (const std::string& name : leftovers) EXPECT_FALSE(c.has(name)) << name;
    for (const std::string& name : others) EXPECT_EQ(c.text(name), "not ours\n") << name;
}

// A disk that fills up while the run writes its results: whatever the room, the run leaves the
// status it wrote last ("STAT 3" from its start, "STAT 1" at a whole end), never none, and the
// design checks' status nw.rti is written as the run's is, so it is never left empty.
TEST(CalcProgram, AFullDiskKeepsTheLastStatusWrittenAndNeverAnEmptyOne) {
    const fs::path component = testsupport::fixtures_dir() / "checks/concrete_detail";
    ScratchDir scratch;
    int index = 0;
    bool any = false;
    for (const char* kilobytes : {"16", "24", "32", "48", "64", "96", "128", "160", "192", "224"}) {
        SCOPED_TRACE(std::string("tmpfs ") + kilobytes + "k");
        programtest::LimitedFolder folder(scratch / ("full" + std::to_string(index++)), kilobytes);
        if (!folder.mounted) continue;
        any = true;
        for (const char* name : {"CONC.EIN", "CONCQUER.EIN"}) fs::copy_file(component / name, folder.path / name);
        write_text(folder.path / "CONC.RTI", kStat1);  // an earlier run's success
        const std::string command = "RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() + "' '" +
                                    PLANEFRAME_CALC_EXE "' CONC > /dev/null 2>&1";
        const int exit_code = testsupport::run_command(command, folder.path);
        ASSERT_TRUE(fs::exists(folder.path / "CONC.RTI"));
        EXPECT_EQ(read_text(folder.path / "CONC.RTI"), exit_code == 0 ? kStat1 : kStat3);
        if (fs::exists(folder.path / "CONCnw.rti")) {
            const std::string status = read_text(folder.path / "CONCnw.rti");
            EXPECT_TRUE(status == "STAT 2\n" || status == "STAT 3\n" || status == "STAT 2\nSTAT 3\n") << status;
        }
        for (const auto& e : fs::directory_iterator(folder.path))
            EXPECT_EQ(e.path().filename().string().find(".rti."), std::string::npos) << e.path();
    }
    if (!any) GTEST_SKIP() << "no tmpfs can be mounted here";
}

// A termination request that comes after the last drawing call of the run (during or after the
// design checks) still stops it with STAT 3, and a stop keeps the listing as far as it was
// written: here the model tables of the analysis, the same as a complete run writes.
TEST(CalcProgram, ALateRequestOrAbortStopsTheRunAndKeepsTheListing) {
    Component full;
    write_text(full.dir / "LATE.EIN", input_with_mode(0));
    calcinput::write_user_sections(full.dir.path(), "LATE");
    ASSERT_EQ(full.run("LATE").exit_code, 0);
    const std::string listing = full.text("LATExx.dru");
    ASSERT_FALSE(listing.empty());
    struct Case {
        const char* signal;
        const char* record;
    };
    const Case cases[] = {{"TERM@checks", "#NO    -3\n"},
                          {"HUP@end", "#NO    -3\n"},
                          {"INT@end", "#NO    -3\n"},
                          {"TERM@end", "#NO    -3\n"},
                          {"ABRT@checks", "#NO    -1\n"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.signal);
        Component c;
        write_text(c.dir / "LATE.EIN", input_with_mode(0));
        calcinput::write_user_sections(c.dir.path(), "LATE");
        write_text(c.dir / "LATE.RTI", kStat1);
        const Outcome r = c.run("LATE", std::string("PLANEFRAME_TEST_SIGNAL=") + k.signal);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(c.text("LATE.RTI"), kStat3);
        EXPECT_EQ(c.text("LATE.ERF"), k.record);
        EXPECT_EQ(c.text("LATExx.dru"), listing);
    }
}

// The groups fixture names a member that does not exist: its design checks end the process
// (by their own stop, not the run's fatal stop) after the analysis wrote its listing. The
// listing of the nodes and supports must still be whole: the run, not the process, owns it.
TEST(CalcProgram, ARunThatTheDesignChecksStopKeepsItsListing) {
    Component c;
    fs::copy(testsupport::fixtures_dir() / "conversion/groups/GRUP.EIN", c.dir / "GRUP.EIN");
    const Outcome r = c.run("GRUP");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(c.text("GRUP.RTI"), kStat3);
    const std::string listing = c.text("GRUPxx.dru");
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 14) << listing;
    EXPECT_EQ(listing.rfind("     1    0.00     0.00\n", 0), 0u) << listing;
}

// Holds the lock file of a component as a running calc does, until the object goes.
struct RunningCalc {
    int fd = -1;
    explicit RunningCalc(const fs::path& lock_file) {
        fd = open(lock_file.c_str(), O_RDWR | O_CREAT, 0644);
        EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    ~RunningCalc() { close(fd); }
};

TEST(CalcProgram, SecondRunOfAComponentIsRefusedAndChangesNothing) {
    Component c;
    fs::copy(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORT.EIN", c.dir / "PORT.EIN");
    calcinput::write_user_sections(c.dir.path(), "PORT");
    ASSERT_EQ(c.run("PORT").exit_code, 0);
    const auto before = c.contents();
    {
        RunningCalc first(c.dir / "PORT.LCK");
        const Outcome r = c.run("PORT");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, "calc: das Bauteil PORT wird schon berechnet\n");
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(c.contents() == before);
        // Another component of the folder is not held up.
        write_text(c.dir / "OTHR.EIN", input_with_mode(0));
        calcinput::write_user_sections(c.dir.path(), "OTHR");
        EXPECT_EQ(c.run("OTHR").exit_code, 0);
        EXPECT_EQ(c.text("OTHR.RTI"), kStat1);
    }
    // A run that has ended, however, leaves the component free.
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open((c.dir / "PORT.LCK").c_str(), O_RDWR);
        flock(fd, LOCK_EX);
        raise(SIGKILL);
    }
    waitpid(child, nullptr, 0);
    EXPECT_EQ(c.run("PORT").exit_code, 0);
    EXPECT_EQ(c.text("PORT.RTI"), kStat1);
}

}  // namespace
