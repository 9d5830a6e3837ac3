// The editor's files as calc reads them: a saved model is loaded and saved by the editor under
// a script, and calc computes what the editor wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/calc/extracts/extract_bytes.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_bytes;
using testsupport::read_text;

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Saves the saved model `fixture` as component `id` with the editor, then runs calc on it.
struct EditedAndCalculated {
    // Declared before `component`, whose initializer builds on `dir`; members are constructed in
    // declaration order, so moving this line below `component` would use an unbuilt `dir`.
    testsupport::ScratchDir dir;
    fs::path component;
    // Both stay -1 until the constructor has run the program.
    int editor_exit = -1, calc_exit = -1;

    // `files`: the fixtures of the component folder, the saved model first; the editor finds the
    // installation's profile table.
    EditedAndCalculated(const std::string& id, const std::vector<std::string>& files) : component(dir / "component") {
        fs::create_directories(component);
        // `exec` and `temp` sit beside the component folder and are handed to the editor as EXEC
        // and TEMP.
        for (const char* folder : {"exec", "temp"}) fs::create_directories(dir / folder);
        for (const std::string& file : files)
            testsupport::write_text(component / fs::path(file).filename(), read_text(testsupport::golden_file(file)));
        // The headless editor works through these lines in order; the editor saves the model as
        // component `id` in the component folder, and calc then reads that save.
        testsupport::write_text(dir / "script.txt", "press #20\nquit\nanswer yes\n");
        // `env -i` clears the environment, so the editor sees only the variables listed here.
        const std::string editor =
            "env -i DATA=" + quoted((testsupport::fixtures_dir() / "radede" / "DATA").string()) +
            " EXEC=" + quoted((dir / "exec").string()) + " TEMP=" + quoted((dir / "temp").string()) +
            " PLANEFRAME_UI=headless PLANEFRAME_UI_SCRIPT=" + quoted((dir / "script.txt").string()) + " " +
            quoted(PLANEFRAME_EDITOR_EXE) + " " + id + " > editor.out 2>&1";
        editor_exit = testsupport::run_command(editor, component);
        // calc opens the installation's profile table on every run.
        const std::string calc = "VEMOMEM=16 RAZIZIV=" + quoted((testsupport::fixtures_dir() / "radede").string()) +
                                 " " + quoted(PLANEFRAME_CALC_EXE) + " " + id + " > calc.out 2>&1";
        // calc runs even when the editor failed; the tests look at both exit codes, and `report()`
        // shows both outputs.
        calc_exit = testsupport::run_command(calc, component);
    }
    std::string report() const { return read_text(component / "editor.out") + read_text(component / "calc.out"); }
};

TEST(EditorCalcRoundTrip, SimplySupportedBeamGivesTheClosedFormsOfItsUniformLoad) {
    const EditedAndCalculated run("trag", {"editor/simple_beam/tragXXTK.EIN"});
    ASSERT_EQ(run.editor_exit, 0) << run.report();
    ASSERT_EQ(run.calc_exit, 0) << run.report();
    EXPECT_EQ(read_text(run.component / "trag.RTI").rfind("STAT 1", 0), 0u) << read_text(run.component / "trag.RTI");

    // With q = 5 and L = 5 each support reaction is q L / 2 = 12.5 and the largest moment is q L^2
    // / 8 = 15.625.
    const double q = 5.0, L = 5.0;
    const extract_fixture::ResultExtractFile points(read_bytes(run.component / "traglast.xtr"));
    const extract_fixture::ResultExtractFile node_values(read_bytes(run.component / "tragklst.xtr"));
    const auto lists = extract_fixture::read_system_lists(read_bytes(run.component / "tragsyst.xtr"));
    // A negative block means the extract holds no block for 1, which the two asserts below rule
    // out before any value is read.
    const int points_block = points.block_of(1), nodes_block = node_values.block_of(1);
    ASSERT_GE(points_block, 0);
    ASSERT_GE(nodes_block, 0);
    constexpr int kReactionZ = 4, kMoment = 5;
    // The absolute value is compared, so the check holds whatever sign the extract gives a
    // reaction.
    for (std::size_t n = 0; n < lists.nodes.size(); ++n)
        EXPECT_NEAR(std::abs(node_values.value(nodes_block, static_cast<int>(n), kReactionZ)), q * L / 2, 1e-6)
            << "reaction q L / 2 at node " << lists.nodes[n];
    // The peak is taken over every point of the beam, so the test does not depend on which point
    // lies at midspan.
    double largest = 0;
    for (std::size_t r = 0; r < lists.points.size(); ++r)
        largest = std::max(largest, std::abs(points.value(points_block, static_cast<int>(r), kMoment)));
    EXPECT_NEAR(largest, q * L * L / 8, 1e-6) << "largest moment q L^2 / 8";
}

TEST(EditorCalcRoundTrip, RichModelAsTheEditorWritesItIsCalculated) {
    const EditedAndCalculated run("rich", {"editor/rich_model/richXXTK.EIN", "editor/rich_model/rich.DKS"});
    ASSERT_EQ(run.editor_exit, 0) << run.report();
    // EXPECT rather than ASSERT, so a failed calc still reports the status in rich.RTI.
    EXPECT_EQ(run.calc_exit, 0) << run.report();
    EXPECT_EQ(read_text(run.component / "rich.RTI").rfind("STAT 1", 0), 0u) << read_text(run.component / "rich.RTI");
}

}  // namespace
