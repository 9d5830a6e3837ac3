// calc converts a component's model as the desktop starts it: the example component, and the
// models it refuses with their messages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"

#ifdef PLANEFRAME_CALC_EXE

namespace {

namespace fs = std::filesystem;
using testsupport::fixtures_dir;
using testsupport::read_text;
using testsupport::run_command;
using testsupport::ScratchDir;
using testsupport::write_text;

// A budget of 16 MB keeps the work array's size probe short (the models are small).
int run_calc(const fs::path& dir, const std::string& id) {
    const std::string command = "VEMOMEM=16 RAZIZIV='" + (fixtures_dir() / "radede").string() + "' '" +
                                PLANEFRAME_CALC_EXE + "' " + id + " > calc.out 2>&1";
    return run_command(command, dir);
}

// The chapters of a kernel input, in file order.
std::string chapter_keys(const std::string& text) {
    std::string keys;
    std::size_t p = 0;
    while ((p = text.find("\n\n\n", p)) != std::string::npos) {
        p += 3;
        keys += text.substr(p, text.find('\n', p) - p) + " ";
    }
    return keys;
}

TEST(ConversionProgram, ExampleComponentConvertsWithoutError) {
    ScratchDir dir;
    for (const auto& entry : fs::directory_iterator(fs::path(PLANEFRAME_SOURCE_DIR) / "examples" / "portal")) {
        fs::copy(entry.path(), dir.path() / entry.path().filename());
    }
    EXPECT_EQ(run_calc(dir.path(), "PORT"), 0) << read_text(dir / "calc.out");
    EXPECT_NE(read_text(dir / "PORT.RTI").find("STAT 1"), std::string::npos) << read_text(dir / "PORT.RTI");
    const std::string kernel = read_text(dir / "PORTyytk.ein");
    EXPECT_EQ(kernel.rfind(" eingabe fuer modus 0 /\n", 0), 0u);
    EXPECT_EQ(chapter_keys(kernel), "ALLG XLFM KOOR FEST SMAT SYST VOUT KNOT $188 ");
}

// A model of two nodes and one steel beam with the given section lines (type, then lines).
std::string steel_model(int type, const std::string& lines, const std::string& end = "5.000000") {
    return "\nGLOBALS\n 0 10 0.000100 0.010000 /\n"
           "\nNODES\n2 /\n    1 0.000000 0.000000  -1.000000 -1.000000 -1.000000 /\n"
           "    2 " + end + " 0.000000  0.000000 -1.000000 0.000000 /\n"
           "\nBEAMS\n1 /\n1 1 2  0.000000 0.000000 0.000000 0.000000 /\n    0 0.000000  0 0  0 /\n"
           "    0 210000.000000   0.000000 0.000000 0.000000 0.000000   0.000000 0.000000 0.000000 0.000000 /\n"
           "    2 " + std::to_string(type) + " 0 -1 /\n" + lines +
           "\n#BEAMBEM_PROPS\n 1 2 /\n 1 0 0 0\n";
}

TEST(ConversionProgram, RolledProfilesAndTypedSteelShapesConvert) {
    const std::string models[] = {
        steel_model(0, "        1 'IPE200' / \n"),
        steel_model(0, "        0 'HEB200' / \n"),
        steel_model(1, "        20.000000 10.000000 0.560000 0.850000 /\n        0 /\n"),
        steel_model(8, "        21.910000 1.000000 /\n"),
    };
    for (const std::string& model : models) {
        SCOPED_TRACE(model);
        ScratchDir dir;
        write_text(dir / "TEST.EIN", model);
        EXPECT_EQ(run_calc(dir.path(), "TEST"), 0) << read_text(dir / "calc.out");
        EXPECT_NE(read_text(dir / "TEST.RTI").find("STAT 1"), std::string::npos) << read_text(dir / "TEST.RTI");
        EXPECT_FALSE(fs::exists(dir / "TEST.ERF"));
    }
}

TEST(ConversionProgram, RefusedModelsEndWithTheirMessage) {
    struct Case {
        const char* what;
        std::string model;
        const char* record;  // the message record in <id>.ERF
        const char* text;    // a piece of its text
    } cases[] = {
        {"a model without NODES", "\nGLOBALS\n 0 10 0.000100 0.010000 /\n\nBEAMS\n0 /\n", "#NO 1102",
         "Kapitel NODES fehlt"},
        {"a model without BEAMS", "\nGLOBALS\n 0 10 0.000100 0.010000 /\n\nNODES\n0 /\n", "#NO 1102", "Kapitel BEAMS fehlt"},
        {"a beam of length 0", steel_model(9, "        20.000000 1.000000 /\n", "0.000000"), "#NO 1103",
         "Stab 1 hat die L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        write_text(dir / "TEST.EIN", c.model);
        EXPECT_NE(run_calc(dir.path(), "TEST"), 0);
        ASSERT_TRUE(fs::exists(dir / "TEST.ERF")) << read_text(dir / "calc.out");
        const std::string messages = read_text(dir / "TEST.ERF");
        EXPECT_NE(messages.find(c.record), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.text), std::string::npos) << messages;
        EXPECT_NE(read_text(dir / "TEST.RTI").find("STAT 3"), std::string::npos);
    }
}

}  // namespace

#endif
