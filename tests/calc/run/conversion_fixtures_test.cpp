// Small models, one per feature, converted into the kernel input they must produce.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/run/base/row_max_table.h"
#include "calc/run/base/run_status.h"
#include "calc/run/base/work_array.h"
#include "calc/run/conversion/convert_model.h"
#include "tests/calc/run/kernel_input_compare.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace calc::run;
using testsupport::fixtures_dir;
using testsupport::read_text;
using testsupport::ScratchDir;

struct Fixture {
    const char* folder;
    const char* id;
    std::int32_t analysis_kind;
    std::int32_t success;
};

// Numbers of the kernel input within the rounding of its reals, everything else exactly.
void kernel_input_compare(const std::string& written, const std::string& golden) {
    kernelinput::expect_same_kernel_input(written, golden);
}

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.folder << "/" << f.id << ".EIN"; }

// Runs the conversion of a pass of `kind` on `<id>.EIN` in the current folder.
std::int32_t convert(const std::string& id, AnalysisKind kind) {
    set_run_identifier(id);
    std::int32_t count = 0;
    std::int32_t success = -1;
    KernelInput kernel_input;
    calc::sections::RunProfileTable profiles;
    convert_model(0, kind, count, success, kernel_input, profiles);
    EXPECT_EQ(count, 1) << "the first conversion of a run writes the extracts";
    return success;
}

class ConversionFixture : public ::testing::TestWithParam<Fixture> {
protected:
    void SetUp() override { setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1); }
};

TEST_P(ConversionFixture, WritesTheKernelInputOfItsModel) {
    const Fixture& f = GetParam();
    const fs::path source = fixtures_dir() / "conversion" / f.folder;
    const std::string id = f.id;
    ScratchDir dir(true);
    fs::copy_file(source / (id + ".EIN"), dir / (id + ".EIN"));
    LocalWorkArray work(200000);
    ScopedStopHandler stop;
    std::int32_t success = -1;
    try {
        success = convert(id, static_cast<AnalysisKind>(f.analysis_kind));
    } catch (const FatalStop& e) {
        FAIL() << "conversion stopped with " << e.number;
    }
    EXPECT_EQ(success, f.success);
    testsupport::expect_golden(std::string("conversion/") + f.folder + "/" + id + "YYTK.EIN",
                               read_text(dir / (id + "yytk.ein")), kernel_input_compare);
}

INSTANTIATE_TEST_SUITE_P(
    Features, ConversionFixture,
    ::testing::Values(Fixture{"steel_plate", "BLEC", 0, 1}, Fixture{"steel_round_bar", "VOLL", 0, 1},
                      Fixture{"timber_rectangle", "HREC", 0, 1}, Fixture{"timber_tbeam", "HTBM", 0, 1},
                      // mode 22: five points per beam, the design flag on; an iterative pass
                      // without imperfections and combinations reports nothing to iterate
                      Fixture{"concrete_rectangle", "BREC", 1, 0}, Fixture{"general_section", "GENS", 0, 1},
                      Fixture{"imported_section", "IMPO", 0, 1}, Fixture{"haunch", "VOUT", 0, 1},
                      Fixture{"bedded", "BETT", 0, 1}, Fixture{"hinges", "GELE", 0, 1},
                      Fixture{"end_zones", "ZONE", 1, 0}, Fixture{"groups", "GRUP", 0, 1},
                      // every load kind, the load cases and two collectives, one of them of actions
                      Fixture{"loads", "LOAD", 2, 1},
                      // eigenmode and manual imperfections, special points, imperfection rows
                      Fixture{"imperfections", "IMPF", 1, 1}),
    [](const ::testing::TestParamInfo<Fixture>& info) { return std::string(info.param.folder); });

// The readers find every chapter wherever it stands, and a slash may be glued to its value.
TEST(ConversionInput, ChaptersInAnotherOrderAndGluedSlashesGiveTheSameKernelInput) {
    setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1);
    const fs::path source = fixtures_dir() / "conversion" / "groups";
    std::string text = read_text(source / "GRUP.EIN");
    // Move GROUPS (and what follows it) to the front and glue the slashes of the counts.
    const std::size_t groups = text.find("\r\nGROUPS");
    ASSERT_NE(groups, std::string::npos);
    const std::size_t special = text.find("\r\nSPECIALPOINTS");
    text = text.substr(groups, special - groups) + text.substr(0, groups) + text.substr(special);
    for (std::size_t p = 0; (p = text.find(" /\r\n", p)) != std::string::npos;) text.erase(p, 1);
    ScratchDir dir(true);
    testsupport::write_text(dir / "GRUP.EIN", text);
    LocalWorkArray work(200000);
    ScopedStopHandler stop;
    EXPECT_EQ(convert("GRUP", AnalysisKind::linear), 1);
    testsupport::expect_golden("conversion/groups/GRUPYYTK.EIN", read_text(dir / "GRUPyytk.ein"), kernel_input_compare);
    EXPECT_EQ(warning_count(), 2) << "the unknown beam 99 and beam 3 in a second group";
}

// Every table of the conversion is placed through the bound check of the work array.
TEST(ConversionInput, AModelThatDoesNotFitTheWorkArrayStopsWith9996) {
    setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1);
    ScratchDir dir(true);
    fs::copy_file(fixtures_dir() / "conversion" / "hinges" / "GELE.EIN", dir / "GELE.EIN");
    // 7 beams need 7 * (60 + 35 + 20) words for their records alone; 200 items hold 400 words.
    for (const std::int32_t items : {200, 450}) {
        LocalWorkArray work(items);
        ScopedStopHandler stop;
        try {
            convert("GELE", AnalysisKind::linear);
            ADD_FAILURE() << items << " items: no stop";
        } catch (const FatalStop& e) {
            EXPECT_EQ(e.number, 9996) << items << " items";
        }
    }
}

// The conversion opens its input and creates the kernel input itself: either failing stops
// the run with its message naming the file, and STAT 3.
TEST(ConversionInput, InputThatCannotBeReadOrKernelInputThatCannotBeCreatedStopsTheRun) {
    setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1);
    struct Case {
        const char* what;
        bool input;              // GELE.EIN is there
        bool folder_for_kernel;  // a folder (not empty) stands at GELEYYTK.EIN
        std::int32_t number;
        const char* text;
    };
    const Case cases[] = {
        {"no calculation input", false, false, 1106, "Die Berechnungseingabe GELE.ein kann nicht gelesen werden."},
        {"a folder at the kernel input", true, true, 1107, "Die Kerneingabe "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir(true);
        if (c.input) fs::copy_file(fixtures_dir() / "conversion" / "hinges" / "GELE.EIN", dir / "GELE.EIN");
        if (c.folder_for_kernel) {
            fs::create_directory(dir / "GELEYYTK.EIN");
            testsupport::write_text(dir / "GELEYYTK.EIN" / "x", "x");
        }
        LocalWorkArray work(400000);
        ScopedStopHandler stop;
        set_run_identifier("GELE");
        run_status(kOpenProtocol);
        std::int32_t count = 0, success = -1;
        KernelInput kernel_input;
        calc::sections::RunProfileTable profiles;
        EXPECT_EQ(
            fatal_stop_number([&] { convert_model(0, AnalysisKind::linear, count, success, kernel_input, profiles); }),
            c.number);
        const std::string messages = read_text(dir / "GELE.ERF");
        EXPECT_EQ(messages.rfind("#NO " + std::to_string(c.number), 0), 0u) << messages;
        EXPECT_NE(messages.find(c.text), std::string::npos) << messages;
        EXPECT_EQ(read_text(dir / "GELE.RTI").rfind("STAT 3", 0), 0u);
    }
}

// The row-maximum table names the beam and the start of every member in member order.
TEST(ConversionInput, RowMaximumTableDescribesTheMembersInMemberOrder) {
    setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1);
    ScratchDir dir(true);
    fs::copy_file(fixtures_dir() / "conversion" / "end_zones" / "ZONE.EIN", dir / "ZONE.EIN");
    fs::copy_file(fixtures_dir() / "conversion" / "groups" / "GRUP.EIN", dir / "GRUP.EIN");
    LocalWorkArray work(200000);
    ScopedStopHandler stop;
    struct Row {
        float beam, length, start;
    };
    const auto expect_rows = [](const std::vector<Row>& rows) {
        for (std::size_t k = 0; k < rows.size(); ++k) {
            float values[3] = {};
            ASSERT_EQ(calc::analysis::rowmax_get_row(static_cast<std::int32_t>(k), values, 3), 1);
            EXPECT_FLOAT_EQ(values[0], rows[k].beam) << "row " << k;
            EXPECT_FLOAT_EQ(values[1], rows[k].length) << "row " << k;
            EXPECT_FLOAT_EQ(values[2], rows[k].start) << "row " << k;
        }
    };
    convert("GRUP", AnalysisKind::linear);
    expect_rows({{3.1f, 2.0f, 0.0f}, {1.1f, 2.0f, 0.0f}, {4.1f, 2.0f, 0.0f}, {2.1f, 2.0f, 0.0f}});
    convert("ZONE", AnalysisKind::iterative);
    expect_rows({{1.1f, 5.0f, 0.0f}, {1.1f, 5.0f, 0.1f}, {1.1f, 5.0f, 0.8f}});
}

}  // namespace
