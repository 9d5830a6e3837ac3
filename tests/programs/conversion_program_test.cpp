// calc converts a component's model as the desktop starts it: the example component, and the
// models it refuses with their messages.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/entry.h"
#include "tests/support/input/calculation_input.h"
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
    EXPECT_EQ(chapter_keys(kernel), "ALLG XLFM KOOR FEST SMAT SYST VOUT ABSC KNOT LFBZ $188 ");
}

using calcinput::Chapter;

// A model of two nodes and one steel beam with the given section lines (type, then lines).
// The section values of group (c) are those of the section (I in cm4, A in cm2, W in cm3), as the
// editor writes them.
std::string steel_model(int type, const std::string& lines, double end = 5.0,
                        std::array<double, 3> values = {1000.0, 20.0, 100.0}) {
    calcinput::CalculationInput in;
    in.chapters = {Chapter::globals, Chapter::nodes, Chapter::beams, Chapter::design_options};
    constexpr double fixed = calcinput::kFixed;
    in.nodes = {{1, 0.0, 0.0, {fixed, fixed, fixed}}, {2, end, 0.0, {0.0, fixed, 0.0}}};
    calcinput::Beam beam;
    beam.number = 1, beam.start = 1, beam.end = 2;
    beam.e = 210000.0, beam.inertia = values[0], beam.area = values[1], beam.modulus = values[2];
    beam.material = 2, beam.section_type = type, beam.grade1 = 0, beam.grade2 = -1;
    beam.section_lines = lines;
    beam.design_options = " 1 0 0 0";
    in.beams = {beam};
    return calcinput::calculation_input_text(in);
}

// A model of only the chapters GLOBALS and one empty chapter of nodes or beams.
std::string model_without(Chapter missing) {
    calcinput::CalculationInput in;
    in.chapters = {Chapter::globals, missing == Chapter::nodes ? Chapter::beams : Chapter::nodes};
    return calcinput::calculation_input_text(in);
}

TEST(ConversionProgram, RolledProfilesAndTypedSteelShapesConvert) {
    const std::string models[] = {
        steel_model(0, "        1 'IPE200' / \n", 5.0, {1943.0, 28.5, 194.0}),
        steel_model(0, "        0 'HEB200' / \n", 5.0, {5696.0, 78.1, 570.0}),
        steel_model(1, "        20.000000 10.000000 0.560000 0.850000 /\n        0 /\n", 5.0,
                    {1845.590227, 27.248, 184.559023}),
        steel_model(8, "        21.910000 1.000000 /\n", 5.0, {3598.438962, 65.690702, 328.474574}),
    };
    for (const std::string& model : models) {
        SCOPED_TRACE(model);
        ScratchDir dir;
        write_text(dir / "TEST.EIN", model);
        calcinput::write_user_sections(dir.path(), "TEST");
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
        {"a model without NODES", model_without(Chapter::nodes), "#NO 1102", "Kapitel NODES fehlt"},
        {"a model without BEAMS", model_without(Chapter::beams), "#NO 1102", "Kapitel BEAMS fehlt"},
        {"a beam of length 0", steel_model(9, "        20.000000 1.000000 /\n", 0.0), "#NO 1103", "Stab 1 hat die L"},
        // Counts whose tables (60 and 35 words a beam) would overflow 32 bits are refused at
        // the limit of the beam division before they size anything.
        {"a BEAMS count that wraps its table to 48 words",
         "\nGLOBALS\n 0 10 0.000100 0.010000 /\n\nNODES\n0 /\n\nBEAMS\n858993460 /\n", "#NO 1100", "      1500"},
        {"a BEAMS count whose table overflows",
         "\nGLOBALS\n 0 10 0.000100 0.010000 /\n\nNODES\n0 /\n\nBEAMS\n35791395 /\n", "#NO 1100", "      1500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        write_text(dir / "TEST.EIN", c.model);
        calcinput::write_user_sections(dir.path(), "TEST");
        EXPECT_NE(run_calc(dir.path(), "TEST"), 0);
        ASSERT_TRUE(fs::exists(dir / "TEST.ERF")) << read_text(dir / "calc.out");
        const std::string messages = read_text(dir / "TEST.ERF");
        EXPECT_NE(messages.find(c.record), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.text), std::string::npos) << messages;
        EXPECT_NE(read_text(dir / "TEST.RTI").find("STAT 3"), std::string::npos);
    }
}

// The imperfection fixture with its text pieces replaced in order.
std::string imperfection_model(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::string model = read_text(fixtures_dir() / "conversion" / "imperfections" / "IMPF.EIN");
    for (const auto& [from, to] : changes) {
        const std::size_t p = model.find(from);
        EXPECT_NE(p, std::string::npos) << from;
        if (p != std::string::npos) model.replace(p, from.size(), to);
    }
    return model;
}

// A #NACHWEISE chapter of one check with `n` load collectives of one row each.
std::string checks_with_collectives(int n) {
    std::string text = "#NACHWEISE\n 1 1 0 " + std::to_string(n) + " 1 'Viele' /\n     1.0 /\n     0 /\n";
    for (int c = 1; c <= n; ++c) text += "     " + std::to_string(c) + " 0 1 'LK' /\n         1 1.0 1.0 /\n";
    return text + "     1 /\n 0 /\n";
}

// Eigenmode imperfections numbered from 1, each with one load case.
std::string eigenmode_imperfections(int n) {
    std::string text = "IMPERFEKTIONEN\n " + std::to_string(n) + " /\n";
    for (int i = 1; i <= n; ++i) text += "  " + std::to_string(i) + " 1 'E' /\n1 1 0.0 0.0 /\n1 /\n1 1.0 /\n";
    return text;
}

TEST(ConversionProgram, ClashingResultNumbersAreRefusedWithTheNumberAndTheLimit) {
    struct Case {
        const char* what;
        std::string model;
        const char* record;
    } cases[] = {
        {"a load-picture load case of 99", imperfection_model({{" 3 3 5.000000", " 99 3 5.000000"}}),
         "#NO 1120        99        98"},
        {"a load-picture load case of 99 in mode 0",
         imperfection_model({{" 3 3 5.000000", " 99 3 5.000000"}, {"GLOBALS\n 20 ", "GLOBALS\n 0 "}}),
         "#NO 1120        99        98"},
        {"a load case of 120 in LOADCASES", imperfection_model({{"  3 0 1 0 'Nutzlast'", "  120 0 1 0 'Nutzlast'"}}),
         "#NO 1120       120        98"},
        {"a manual imperfection whose load case reaches 99 (97 + 2)",
         imperfection_model({{" 3 3 5.000000", " 97 3 5.000000"}}), "#NO 1120        99        98"},
        {"99 combinations", imperfection_model({{"#NACHWEISE", checks_with_collectives(99) + "\nREST"}}),
         "#NO 1120        99        98"},
        {"an eigenmode imperfection without load cases",
         imperfection_model({{"2 /\n1 1.350000 /\n2 1.500000 /\n", "0 /\n"}}), "#NO 1121         1"},
        {"100 eigenmode imperfections",
         imperfection_model({{"IMPERFEKTIONEN", eigenmode_imperfections(100) + "\nREST"}}),
         "#NO 1122       100        99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        write_text(dir / "IMPF.EIN", c.model);
        calcinput::write_user_sections(dir.path(), "IMPF");
        EXPECT_NE(run_calc(dir.path(), "IMPF"), 0);
        ASSERT_TRUE(fs::exists(dir / "IMPF.ERF")) << read_text(dir / "calc.out");
        const std::string messages = read_text(dir / "IMPF.ERF");
        EXPECT_NE(messages.find(c.record), std::string::npos) << messages;
        EXPECT_NE(read_text(dir / "IMPF.RTI").find("STAT 3"), std::string::npos);
        // The model never reaches the analysis: no pass set-up (its scratch file), no result picture.
        EXPECT_FALSE(fs::exists(dir / "IMPF0009.tmp"));
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_NE(entry.path().filename().string().rfind("IMPFL", 0), 0u) << entry.path().filename();
    }
    // 98 combinations fit. The iterative pass then runs them: the beams get section values and
    // both reference combinations compress the column (its top loaded in load case 1).
    const std::string no_section =
        "    0 210000.000000   0.000000 0.000000 0.000000 0.000000   0.000000 0.000000 0.000000 0.000000 /";
    const std::string section =
        "    0 210000.000000   8360.000000 53.800000 557.000000 557.000000   8360.000000 53.800000 557.000000 "
        "557.000000 /";
    ScratchDir dir;
    write_text(dir / "IMPF.EIN",
               imperfection_model({{"#NACHWEISE", checks_with_collectives(98) + "\nREST"},
                                   {no_section, section},
                                   {no_section, section},
                                   {" 1 / Knotenlasten\n", " 2 / Knotenlasten\n 1 3 0.000000 100.000000 0.000000 /\n"},
                                   {"1 /\n3 1.000000 /\n", "1 /\n1 1.000000 /\n"}}));
    calcinput::write_user_sections(dir.path(), "IMPF");
    EXPECT_EQ(run_calc(dir.path(), "IMPF"), 0) << read_text(dir / "IMPF.ERF");
}

TEST(ConversionProgram, IterativeModeWithOnlyManualImperfectionsHasNothingToIterate) {
    // Mode 20, imperfection 2 by hand only, no load collective.
    ScratchDir dir;
    std::string model =
        imperfection_model({{"IMPERFEKTIONEN\n 3 /", "IMPERFEKTIONEN\n 1 /"},
                            {"  1 1 'Knickfigur 1' /\n1 1 0.010000 0.500000 /\n2 /\n1 1.350000 /\n2 1.500000 /\n", ""},
                            {"  3 1 'Knickfigur 2' /\n1 2 0.020000 0.000000 /\n1 /\n3 1.000000 /\n", ""}});
    model = model.substr(0, model.find("#NACHWEISE")) + "#NACHWEISE\n 0 /\n";
    write_text(dir / "IMPF.EIN", model);
    calcinput::write_user_sections(dir.path(), "IMPF");
    EXPECT_EQ(run_calc(dir.path(), "IMPF"), 0) << read_text(dir / "calc.out");
    EXPECT_EQ(read_text(dir / "IMPF.RTI").rfind("STAT 2", 0), 0u) << read_text(dir / "IMPF.RTI");
    EXPECT_NE(read_text(dir / "IMPF.ERF").find("weder Imperfektionen noch"), std::string::npos);
    const std::string kernel = read_text(dir / "IMPFyytk.ein");
    EXPECT_EQ(chapter_keys(kernel), "ALLG XLFM KOOR FEST SMAT SYST VOUT ABSC KNOT LFBZ $188 ")
        << "the kernel input is complete all the same";
}

// The calculation input of a shipped example with one edit, as a damaged save or a hand edit
// leaves it: a count one off, a record line lost or doubled. Each is refused with the number of
// its message, naming the chapter and the line; none runs on with a model short of a member,
// a load case or a load.
TEST(ConversionProgram, AChapterWhoseRecordsDoNotEndWhereItsCountSaysIsRefused) {
    struct Case {
        const char* what;
        const char* example;  // folder below examples/, and the component
        const char* id;
        const char* from;  // a unique piece of the file
        const char* to;
        const char* message;  // the start of the "#NO" record and a piece of the text
        const char* text;
    };
    const Case cases[] = {
        {"BEAMS count 3 -> 2", "portal", "PORT", "\nBEAMS\n3 /\n", "\nBEAMS\n2 /\n", "#NO 1112",
         "Kapitel BEAMS, Zeile 28: die Zeile ist ein Datensatz mehr"},
        {"LOADCASES count 2 -> 1", "columns", "COLS", "\nLOADCASES\n 2 /\n", "\nLOADCASES\n 1 /\n", "#NO 1112",
         "Kapitel LOADCASES, Zeile 42: die Zeile ist ein Datensatz mehr"},
        {"self-weight block 3 -> 2", "portal", "PORT", " 3 / Eigengewicht", " 2 / Eigengewicht", "#NO 1112",
         "Kapitel LOADPICTURES, Zeile 59: der Datensatz hat mehr Werte"},
        {"design options of the steel beam read as timber", "portal", "PORT", "\n 2 2 /\n 1 0 0 0\n",
         "\n 2 1 /\n 1 0 0 0\n", "#NO 1112", "Kapitel #BEAMBEM_PROPS, Zeile 70: der Datensatz hat mehr Werte"},
        {"NODES count line doubled", "portal", "PORT", "\nNODES\n4 /\n", "\nNODES\n4 /\n4 /\n", "#NO 1112",
         "Kapitel NODES, Zeile 15: die Zeile ist ein Datensatz mehr"},
        {"NODES count 4 -> 5", "portal", "PORT", "\nNODES\n4 /\n", "\nNODES\n5 /\n", "#NO 1112",
         "Kapitel NODES, Zeile 15: das Kapitel endet vor den Datensätzen"},
        {"material line of beam 1 lost", "portal", "PORT", "    1 1 2 0 /\n        32.000000 16.000000 /\n2 2 3",
         "        32.000000 16.000000 /\n2 2 3", "#NO 1113", "Kapitel BEAMS, Zeile 21: Stab 1: Werkstoff 32 unbekannt"},
        {"load block head doubled", "portal", "PORT", " 1 / Gleichstreckenlast\n",
         " 1 / Gleichstreckenlast\n 1 / Gleichstreckenlast\n", "#NO 1112",
         "Kapitel LOADPICTURES, Zeile 55: der Datensatz hat mehr Werte"},
        {"direction letter outside G, S, W", "portal", "PORT", " 2 2 'S' 5.000000 /", " 2 2 'X' 5.000000 /", "#NO 1113",
         "Kapitel LOADPICTURES, Zeile 54: Lastrichtung 'X' unbekannt"},
        {"a hinge line short of its slash and a value", "portal", "PORT", "    0 0.000000  0 0  0 /\n    0 210000",
         "    0 0.000000  0 0\n    0 210000", "#NO 1112",
         "Kapitel BEAMS, Zeile 24: der Datensatz hat weniger Werte, als er haben muss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const fs::path example = fs::path(PLANEFRAME_SOURCE_DIR) / "examples" / c.example;
        for (const auto& entry : fs::directory_iterator(example)) fs::copy(entry.path(), dir / entry.path().filename());
        const std::string ein = std::string(c.id) + ".EIN";
        std::string text = read_text(dir / ein);
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(text.find(c.from, at + 1), std::string::npos) << "the piece is unique";
        text.replace(at, std::string(c.from).size(), c.to);
        write_text(dir / ein, text);
        EXPECT_EQ(run_calc(dir.path(), c.id), 1) << read_text(dir / "calc.out");
        EXPECT_EQ(read_text(dir / (std::string(c.id) + ".RTI")).substr(0, 6), "STAT 3");
        const std::string messages =
            common::to_utf8(read_text(dir / (std::string(c.id) + ".ERF")), common::CodePage::cp850);
        EXPECT_EQ(messages.rfind(c.message, 0), 0u) << messages;
        EXPECT_NE(messages.find(c.text), std::string::npos) << messages;
    }
}

// What the editor writes and every hand-made input of the tests keeps its chapters whole: no
// fixture or example trips the check of the chapters' records and codes.
TEST(ConversionProgram, NoFixtureOrExampleTripsTheChapterCheck) {
    std::vector<fs::path> inputs;
    for (const fs::path& base : {fixtures_dir(), fs::path(PLANEFRAME_SOURCE_DIR) / "examples"}) {
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            const std::string name = entry.path().filename().string();
            if (name.size() == 8 && (name.ends_with(".EIN") || name.ends_with(".ein"))) inputs.push_back(entry.path());
        }
    }
    ASSERT_GT(inputs.size(), 15u);
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        ScratchDir dir;
        for (const auto& entry : fs::directory_iterator(input.parent_path()))
            if (entry.is_regular_file()) fs::copy(entry.path(), dir / entry.path().filename());
        const std::string id = input.filename().string().substr(0, 4);
        run_calc(dir.path(), id);
        const fs::path erf = dir / (id + ".ERF");
        const std::string messages = fs::exists(erf) ? read_text(erf) : std::string();
        for (const char* refused : {"#NO 1108", "#NO 1112", "#NO 1113"})
            EXPECT_EQ(messages.find(refused), std::string::npos) << messages;
    }
}

}  // namespace

#endif
