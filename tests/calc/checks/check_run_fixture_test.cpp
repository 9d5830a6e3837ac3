// Whole design-check runs on the files of a real first-order run: each broken input ends the
// process with its fatal message in the message files and exit code 1; a sound one runs all its
// blocks and leaves no message file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "calc/checks/check_session.h"
#include "calc/checks/entry.h"
#include "calc/checks/messages.h"
#include "calc/checks/postview_files.h"
#include "calc/checks/progress_sheet.h"
#include "calc/checks/run_files.h"
#include "calc/extracts/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/calc/checks/check_fixture.h"
#include "tests/calc/checks/extract_writer.h"
#include "tests/support/input/calculation_input.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;
using testsupport::ScratchDir;
using testsupport::write_bytes;
using testsupport::write_text;

constexpr const char* kId = "CHKS";

// A cantilever of two beams with one action, load case 1 loaded and load case 2 without load
// (whose result block the extracts of `real_run` lack), and one check with a load collective.
calcinput::CalculationInput cantilever(const std::string& checks) {
    calcinput::CalculationInput in;
    in.mode = 0;
    constexpr double fixed = calcinput::kFixed;
    in.nodes = {{1, 0.0, 0.0, {fixed, fixed, fixed}}, {2, 2.0, 0.0, {}}, {3, 4.0, 0.0, {}}};
    calcinput::Beam b1, b2;
    b1.number = 1, b1.start = 1, b1.end = 2;
    b2.number = 2, b2.start = 2, b2.end = 3;
    in.beams = {b1, b2};
    in.actions = {{1, 0, 0, 6, "Eigengewicht"}};
    in.load_cases = {{1, 0, 1, 0, "G"}, {2, 0, 1, 0, "leer"}};
    in.loads = {{calcinput::LoadBlock::node, 1, 3, {0.0, 10.0, 0.0}}};
    in.checks = checks;
    return in;
}

constexpr const char* kOneCheck =
    " 1\n 999 0 1 1 'LK' /\n 1.0 /\n 0 /\n 1 0 2 'K' /\n 1 1.35 1.0 /\n 2 1.5 1.0 /\n 2 /\n 0 /\n";

// The files of a mode-0 run of the model, made once per test program by the calc program. The
// run computes the model without load case 2 (a listed case without loads has its zero block);
// its calculation input is then replaced by the whole model, so that the design checks meet a
// load case without a result block.
const fs::path& real_run() {
    static ScratchDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        calcinput::CalculationInput computed =
            cantilever(" 1\n 999 0 1 1 'LK' /\n 1.0 /\n 0 /\n 1 0 1 'K' /\n 1 1.35 1.0 /\n 2 /\n 0 /\n");
        computed.load_cases.pop_back();
        write_text(dir / (std::string(kId) + ".EIN"), calcinput::calculation_input_text(computed));
        calcinput::write_user_sections(dir.path(), kId);
        const std::string command = "RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                    "' '" PLANEFRAME_CALC_EXE "' " + kId + " > out.txt 2>&1";
        EXPECT_EQ(testsupport::run_command(command, dir.path()), 0) << read_text(dir / "out.txt");
        write_text(dir / (std::string(kId) + ".EIN"), calcinput::calculation_input_text(cantilever(kOneCheck)));
    }
    return dir.path();
}

// A copy of the real run's inputs of the design checks in a fresh folder that the test enters.
struct RunFolder {
    ScratchDir dir{true};
    // A calculation of its own: fresh message files, postview numbers from 0.
    calc::checks::CheckSession session;
    RunFolder() {
        for (const char* name :
             {".EIN", "QUER.EIN", "syst.xtr", "bem.xtr", "last.xtr", "lkom.xtr", "klst.xtr", "klkm.xtr"}) {
            fs::copy_file(real_run() / (std::string(kId) + name), dir / (std::string(kId) + name));
        }
    }
    fs::path operator/(const std::string& name) const { return dir / (std::string(kId) + name); }
};

// The warning of the load case that the load model names and the extract lacks.
constexpr const char* kMissingLoadCase = "\n#NO -6996  Lastfall 2: keine Ergebnisse im Lastfallauszug\n";

void run_checks(RunFolder& f) { calc::checks::design_checks_entry(f.session, kId, 1); }

TEST(CheckRunFixture, TheRealRunLeftExtractsWithoutTheBlockOfItsEmptyLoadCase) {
    const auto last = testsupport::read_bytes(real_run() / (std::string(kId) + "last.xtr"));
    ASSERT_GE(last.size(), 24u);
    EXPECT_EQ(last[0], 1);  // one entry: load case 2 was not computed
    EXPECT_FALSE(fs::exists(real_run() / (std::string(kId) + "nw.erf")));
    EXPECT_FALSE(fs::exists(real_run() / (std::string(kId) + "nw.rti")));
}

// Without checks no message file is written; the check of load cases 1 and 2 meets the
// extract without load case 2 and warns once that it is left out.
TEST(CheckRunFixture, ASoundRunOpensAndClosesTheProgressSheetAndWarnsOfTheMissingLoadCaseOnly) {
    for (const char* checks : {kOneCheck, " 0 /\n"}) {
        SCOPED_TRACE(checks);
        RunFolder f;
        write_text(f / ".EIN", calcinput::calculation_input_text(cantilever(checks)));
        const int depth = platform::vemowin::Prop_Sheet_Depth_();
        run_checks(f);
        EXPECT_EQ(platform::vemowin::Prop_Sheet_Depth_(), depth);
        EXPECT_FALSE(f.session.progress.open);
        EXPECT_TRUE(f.session.progress.centred);
        if (checks == kOneCheck) {
            EXPECT_EQ(read_text(f / "nw.erf"), kMissingLoadCase);
            EXPECT_EQ(read_text(f / "nw.rti"), "STAT 2\n");
        } else {
            EXPECT_FALSE(fs::exists(f / "nw.erf"));
            EXPECT_FALSE(fs::exists(f / "nw.rti"));
        }
    }
}

// The same extracts in an iterative pass (list code 2, as mode 20 runs the checks): the pass
// computed no load cases, so none is missing and no message file is written.
TEST(CheckRunFixture, AnIterativePassDoesNotWarnOfLoadCasesItNeverComputed) {
    RunFolder f;
    write_text(f / ".EIN", calcinput::calculation_input_text(cantilever(kOneCheck)));
    calc::checks::design_checks_entry(f.session, kId, 2);
    EXPECT_FALSE(fs::exists(f / "nw.erf"));
    EXPECT_FALSE(fs::exists(f / "nw.rti"));
}

void set_word(const fs::path& file, std::size_t word, std::uint32_t value) {
    auto bytes = testsupport::read_bytes(file);
    for (int i = 0; i < 4; ++i) bytes.at(4 * word + i) = static_cast<unsigned char>(value >> (8 * i));
    write_bytes(file, bytes);
}

TEST(CheckRunFixture, EveryBrokenInputEndsTheRunWithItsFatalMessage) {
    struct Case {
        const char* what;
        std::function<void(const RunFolder&)> damage;
        const char* text;
        const char* box = nullptr;  // the message box shown before the fatal message
    };
    const std::vector<Case> cases = {
        {"no system extract", [](const RunFolder& f) { fs::remove(f / "syst.xtr"); },
         "Fehler beim Lesen der Nachweisinformationen !!!"},
        {"a cut system extract",
         [](const RunFolder& f) { fs::resize_file(f / "syst.xtr", fs::file_size(f / "syst.xtr") - 30); },
         "Fehler beim Lesen der Nachweisinformationen !!!"},
        {"no calculation input", [](const RunFolder& f) { fs::remove(f / ".EIN"); },
         "Fehler beim Lesen der Nachweisinformationen !!!"},
        {"a check that cannot be read",
         [](const RunFolder& f) {
             write_text(f / ".EIN", calcinput::calculation_input_text(cantilever(" 1\n 999 0 1 0 'LK' /\n")));
         },
         "Fehler beim Lesen der Nachweisinformationen !!!", "Lesefehler: Nachweis 1: Nachweisparameter."},
        {"a steel check with gamma_M 0",
         [](const RunFolder& f) {
             write_text(f / ".EIN",
                        calcinput::calculation_input_text(cantilever(" 1\n 11 0 0 0 'Stahl' /\n 0.0 /\n 0 /\n 0 /\n")));
         },
         "Fehler beim Lesen der Nachweisinformationen !!!", "Lesefehler: Nachweis 1: Nachweisparameter."},
        {"no section records", [](const RunFolder& f) { fs::remove(f / "bem.xtr"); },
         "Fehler beim Lesen der Nachweisparameter !!!"},
        {"no user sections", [](const RunFolder& f) { fs::remove(f / "QUER.EIN"); },
         "Fehler beim Lesen der Querschnittsdatei !!!"},
        {"items x values beyond the row length", [](const RunFolder& f) { set_word(f / "lkom.xtr", 4, 1); },
         "Fehler beim Lesen der Lastfallergebnisse !!!"},
        {"a block that cannot be read",
         [](const RunFolder& f) { fs::resize_file(f / "last.xtr", fs::file_size(f / "last.xtr") - 8); },
         "Fehler beim Lesen der Lastfallergebnisse !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFolder f;
        c.damage(f);
        setenv("PLANEFRAME_MESSAGE_BOXES", (f / "boxes").c_str(), 1);
        EXPECT_EXIT(run_checks(f), ::testing::ExitedWithCode(1), "");
        unsetenv("PLANEFRAME_MESSAGE_BOXES");
        EXPECT_EQ(read_text(f / "nw.erf"), std::string("\n#TX\n") + c.text + "\n");
        EXPECT_EQ(read_text(f / "nw.rti"), "STAT 3\n");
        const std::string boxes = fs::exists(f / "boxes") ? read_text(f / "boxes") : "";
        EXPECT_EQ(boxes, c.box ? std::string(c.box) + platform::vemowin::kBoxSeparator : "");
    }
}

TEST(CheckRunFixture, AnEarlierProcesssMessageFilesAreRemovedByTheCleanUp) {
    RunFolder f;
    write_text(f / "nw.erf", "\n#TX\nalt\n");
    write_text(f / "NW.RTI", "STAT 3\n");
    calc::checks::remove_stale_check_files(f.session, kId);
    run_checks(f);
    EXPECT_EQ(read_text(f / "nw.erf"), kMissingLoadCase);  // the new run's own warning only
    EXPECT_FALSE(fs::exists(f / "NW.RTI"));
}

}  // namespace

namespace {

std::int32_t point_count(const RunFolder& f) {
    const auto bytes = testsupport::read_bytes(f / "syst.xtr");
    return static_cast<std::int32_t>(bytes.at(4) | bytes.at(5) << 8 | bytes.at(6) << 16 | bytes.at(7) << 24);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
    return n;
}

TEST(CheckRunFixture, ACollectiveTheAnalysisComputedIsTakenFromItsExtractWithItsIterationSection) {
    RunFolder f;
    write_bytes(f / "lkom.xtr", check_fixture::result_extract({1}, point_count(f), 11));
    write_text(f / "lkex.xtr", "#{0000000000\nLKEX 1\n#}0000000000\n#{0000000001\nanderes\n#}0000000001\n");
    run_checks(f);
    const std::string n = read_text(f / "N000.PVW");
    // Item 0 of entry 0 holds 0, 1, 2, ... (the extract's values, not a superposition).
    EXPECT_NE(n.find(" 1 0\n 0.00000e+00 1.00000e+00 2.00000e+00 3.00000e+00 4.00000e+00 5.00000e+00 6.00000e+00 "
                     "7.00000e+00\n"),
              std::string::npos)
        << n;
    EXPECT_EQ(occurrences(n, "LKEX 1\n"), 1u);
    EXPECT_EQ(occurrences(n, "anderes"), 0u);
    // The nodes' combinations are superposed from the load cases, and load case 2 is missing.
    EXPECT_EQ(read_text(f / "nw.erf"), kMissingLoadCase);
}

TEST(CheckRunFixture, ACollectiveWithoutForcesIsNeitherWrittenNorMergedAndTheRunEndsWithAWarning) {
    RunFolder f;
    // Load case 2 has no result block.
    write_text(f / ".EIN", calcinput::calculation_input_text(
                               cantilever(" 1\n 999 0 1 0 'LK' /\n 1.0 /\n 0 /\n 1 0 1 'K' /\n 2 1.5 1.0 /\n 0 /\n")));
    setenv("PLANEFRAME_MESSAGE_BOXES", (f / "boxes").c_str(), 1);
    run_checks(f);
    unsetenv("PLANEFRAME_MESSAGE_BOXES");
    EXPECT_EQ(read_text(f / "N000.PVW"),
              "POSTVIEW 200\n\xAE"
              "1\xAF\n\xAEK\xAF\n\xAE \xAF\n");
    EXPECT_EQ(read_text(f / "nw.rti"), "STAT 2\n");
    EXPECT_NE(read_text(f / "nw.erf").find("\n#TX\nFehler beim Berechnen der Nachweisergebnisse !!!\n"),
              std::string::npos);
    EXPECT_NE(read_text(f / "boxes").find("Fehler beim Berechnen der Nachweisergebnisse !!!"), std::string::npos);
}

// A component computed by a calc process of its own (mode 0, its design checks included) in
// a folder of its own: the cantilever with its end load `load` and one load collective of load
// case 1.
struct Component {
    ScratchDir dir;
    std::string id;
    Component(std::string identifier, double load) : id(std::move(identifier)) {
        calcinput::CalculationInput in =
            cantilever(" 1\n 999 0 1 1 'LK' /\n 1.0 /\n 0 /\n 1 0 1 'K' /\n 1 1.35 1.0 /\n 2 /\n 0 /\n");
        in.load_cases.pop_back();
        in.loads = {{calcinput::LoadBlock::node, 1, 3, {0.0, load, 0.0}}};
        write_text(dir / (id + ".EIN"), calcinput::calculation_input_text(in));
        calcinput::write_user_sections(dir.path(), id);
        const std::string command = "RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() + "' '" +
                                    PLANEFRAME_CALC_EXE + "' " + id + " > out.txt 2>&1";
        EXPECT_EQ(testsupport::run_command(command, dir.path()), 0) << read_text(dir / "out.txt");
    }
    fs::path operator/(const std::string& name) const { return dir / (id + name); }
    // The numbered postview files in the folder.
    std::vector<std::string> numbered_files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name.size() == id.size() + 8 && name.ends_with(".PVW") && name.find("BEMS") == std::string::npos)
                names.push_back(name.substr(id.size()));
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The design checks of `c` as one run of `session`, in the component's folder.
void run_checks_of(const Component& c, calc::checks::CheckSession& session, std::int32_t list_code) {
    const fs::path previous = fs::current_path();
    fs::current_path(c.dir.path());
    calc::checks::design_checks_entry(session, c.id, list_code);
    fs::current_path(previous);
}

// A component with detail points, copied from `source` (its calculation input and user
// sections) and computed by a calc process of its own (mode 0: one run of the checks, list
// code 1) with the example's profile tables.
struct DetailComponent {
    ScratchDir dir;
    std::string id;
    DetailComponent(const fs::path& source, std::string identifier) : id(std::move(identifier)) {
        for (const char* name : {".EIN", "QUER.EIN"}) fs::copy_file(source / (id + name), dir / (id + name));
        const std::string command = "RAZIZIV='" + data() + "' DATA='" + data() + "/DATA' '" + PLANEFRAME_CALC_EXE +
                                    "' " + id + " > out.txt 2>&1";
        EXPECT_EQ(testsupport::run_command(command, dir.path()), 0) << read_text(dir / "out.txt");
    }
    static std::string data() { return (testsupport::fixtures_dir() / "radede").string(); }
    // Every file the design checks write: the numbered postview files, BEMS.PVW, the detail list
    // and the message files, by name without the identifier.
    std::map<std::string, std::string> check_files() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (!name.starts_with(id)) continue;
            const std::string rest = name.substr(id.size());
            if (rest.ends_with(".PVW") || rest == "NWLB.OLI" || rest == "nw.erf" || rest == "nw.rti")
                files[rest] = read_text(e.path());
        }
        return files;
    }
    void remove_check_files() const {
        for (const auto& [name, bytes] : check_files()) fs::remove(dir / (id + name));
    }
};

TEST(CheckRunFixture, TwoComponentsCheckedInOneProcessEachWriteTheFilesOfARunOfTheirOwn) {
    // Steel and timber members (the columns example) and reinforced-concrete beams, each with
    // detail points: what each calc process wrote alone is what a run of each in this process
    // writes, byte for byte, one run after the other.
    const DetailComponent first(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/columns", "COLS");
    const DetailComponent second(testsupport::fixtures_dir() / "checks/concrete_detail", "CONC");
    const auto first_alone = first.check_files(), second_alone = second.check_files();
    for (const auto* alone : {&first_alone, &second_alone}) {
        ASSERT_TRUE(alone->contains("NWLB.OLI"));
        ASSERT_TRUE(alone->contains("N000.PVW"));
    }
    first.remove_check_files();
    second.remove_check_files();
    setenv("RAZIZIV", DetailComponent::data().c_str(), 1);
    setenv("DATA", (DetailComponent::data() + "/DATA").c_str(), 1);
    for (const DetailComponent* c : {&first, &second}) {
        calc::checks::CheckSession session(c->id);
        const fs::path previous = fs::current_path();
        fs::current_path(c->dir.path());
        calc::checks::remove_stale_check_files(session, c->id);
        calc::checks::design_checks_entry(session, c->id, 1);
        fs::current_path(previous);
    }
    unsetenv("RAZIZIV");
    unsetenv("DATA");
    EXPECT_EQ(first.check_files(), first_alone);
    EXPECT_EQ(second.check_files(), second_alone);
}

TEST(CheckRunFixture, TheSecondRunOfACalculationNumbersItsFilesOnFromTheFirst) {
    const Component c("SAME", 10.0);
    const std::string first_n = read_text(c / "N000.PVW");
    calc::checks::CheckSession session;
    run_checks_of(c, session, 1);
    run_checks_of(c, session, 8);
    // The first run's files stay as they were; the second run's follow them.
    EXPECT_EQ(read_text(c / "N000.PVW"), first_n);
    EXPECT_EQ(c.numbered_files(),
              (std::vector<std::string>{"A000.PVW", "A001.PVW", "N000.PVW", "N001.PVW", "T000.PVW", "T001.PVW"}));
}

}  // namespace

TEST(CheckRunFixture, ARunTakesTheExtractsAndTheInputTheCalculationKeptAndWritesTheSameFiles) {
    // The files a calc process left are the images its writers keep (pinned byte for byte by
    // the extract writers' tests); with the images and the input's text in the session and the
    // files gone, a run must write what the process wrote.
    const Component c("KEPT", 10.0);
    const std::vector<std::string> one_run = {"A000.PVW", "N000.PVW", "T000.PVW"};
    const std::string first_n = read_text(c / "N000.PVW"), first_a = read_text(c / "A000.PVW");
    calc::extracts::ResultImages images;
    for (const char* name : {"syst.xtr", "bem.xtr", "last.xtr", "lkom.xtr", "klst.xtr", "klkm.xtr"}) {
        const std::string bytes = read_text(c / name);
        images.replace(c.id + name, std::as_bytes(std::span(bytes)));
    }
    calc::checks::CheckSession session(c.id);
    session.result_images = &images;
    const fs::path previous = fs::current_path();
    fs::current_path(c.dir.path());
    ASSERT_TRUE(calc::checks::has_design_checks(session));
    fs::current_path(previous);
    for (const char* name : {".EIN", "syst.xtr", "bem.xtr", "last.xtr", "lkom.xtr", "klst.xtr", "klkm.xtr", "A000.PVW",
                             "N000.PVW", "T000.PVW"})
        fs::remove(c / name);
    run_checks_of(c, session, 1);
    EXPECT_EQ(c.numbered_files(), one_run);
    EXPECT_EQ(read_text(c / "N000.PVW"), first_n);
    EXPECT_EQ(read_text(c / "A000.PVW"), first_a);
    EXPECT_FALSE(fs::exists(c / "nw.erf"));
}
