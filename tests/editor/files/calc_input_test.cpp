// The calculation input and the section input as the editor writes them.

#include "editor/files/calc_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"

namespace {

using namespace editor::model;
using namespace editor::files;

// SetUp puts default GlobalSettings back before each test, so a mode_index set by one case or test
// is not seen by the next. Nodes, beams and imported sections are not reset here; the tests clear
// those lists themselves.
struct CalcInput : ::testing::Test {
    void SetUp() override { editortest::test_editor().settings = GlobalSettings{}; }
    // The lines of the one beam's record after its first line.
    static std::string beam_text(const Beam&) {
        // calc_input_head writes the whole input. The marker is the beams chapter heading with a
        // count of 1, so the text is found only while exactly one beam exists. Otherwise the
        // result is empty.
        const std::string all = calc_input_head(editortest::test_editor());
        const std::size_t at = all.find("\nBEAMS\n1 /\n");
        // The marker is 11 characters long, so the returned text starts at the beam's first record
        // line.
        return at == std::string::npos ? "" : all.substr(at + 11);
    }
};

TEST_F(CalcInput, EmptyModelWritesItsHeadAndEmptyNodeAndBeamChapters) {
    // With no nodes and no beams, each chapter writes only its count line "0 /". The GLOBALS line
    // comes from the default settings restored in SetUp.
    EXPECT_EQ(calc_input_head(editortest::test_editor()),
              "\nPROG-ID\n Q7-TIKO\n V1.0\n\nGLOBALS\n 0 10 0.000100 0.010000 /\n\nNODES\n0 /\n\nBEAMS\n0 /\n");
}

// Node 2 is created before node 1 but is written after it, so the chapter is ordered by number and
// not by creation. The -1 supports of node 1 appear as its fourth and fifth values.
TEST_F(CalcInput, NodesAreWrittenByAscendingNumber) {
    Node* a = new_node(editortest::test_editor());
    a->number = 2;
    a->x = 5;
    Node* b = new_node(editortest::test_editor());
    b->number = 1;
    b->support_x = b->support_z = -1;
    const std::string text = calc_input_head(editortest::test_editor());
    EXPECT_NE(text.find("\nNODES\n2 /\n    1 0.000000 0.000000  -1.000000 -1.000000 0.000000 /\n"
                        "    2 5.000000 0.000000  0.000000 0.000000 0.000000 /\n"),
              std::string::npos);
}

TEST_F(CalcInput, HingeCasesGiveTheirCodes) {
    // Each pair is an input and its expected code. Both 9 and -1 give 7, the shown result for
    // values outside 0 to 6.
    const int cases[][2] = {{0, 0}, {2, 1}, {6, 2}, {5, 3}, {1, 4}, {3, 5}, {4, 6}, {9, 7}, {-1, 7}};
    for (const auto& c : cases) EXPECT_EQ(hinge_code(c[0]), c[1]) << c[0];
}

// make fills in the fresh beam and mode goes into settings.mode_index. Each expected string starts
// at the record's second line, so the beam number line is not compared.
TEST_F(CalcInput, BeamRecordsFollowMaterialSectionAndMode) {
    struct Case {
        const char* name;
        void (*make)(Beam&);
        int mode;
        const char* expected;  // the record after its first line
    };
    const Case cases[] = {
        {"no material", [](Beam&) {}, 0,
         "    0 0.000000  0 0  0 /\n    0 0.000000   0.000000 0.000000 0.000000 0.000000   0.000000 0.000000 "
         "0.000000 0.000000 /\n    -1 -1 -1 -1 /\n"},
        {"utilisation in mode index 3",
         [](Beam& b) {
             // In mode index 3 the utilisation appears as "1 80.000000" on the first line. The
             // material other shows as 4 in place of the -1 that the case with no material writes.
             b.compression_failure = 1;
             b.utilisation = 80;
             b.material = other;
         },
         3,
         "    0 0.000000  1 80.000000  0 /\n    0 0.000000   0.000000 0.000000 0.000000 0.000000   0.000000 "
         "0.000000 0.000000 0.000000 /\n    4 -1 -1 -1 /\n"},
        {"no utilisation in mode index 2, tension springs with a foundation",
         [](Beam& b) {
             // In mode index 2 the same compression failure writes "0 0" for the utilisation. The
             // tension springs with a bedding modulus set the last value of the first line to 1.
             b.compression_failure = 1;
             b.tension_spring_failure = 1;
             b.bedding_modulus = 5000;
             b.material = other;
         },
         2,
         "    0 0.000000  0 0  1 /\n    0 0.000000   0.000000 0.000000 0.000000 0.000000   0.000000 0.000000 "
         "0.000000 0.000000 /\n    4 -1 -1 -1 /\n"},
        {"haunched concrete rectangle with a ratio and an area",
         [](Beam& b) {
             // The start geometry line takes the start of both shape_dims (30, 50) and the end
             // line takes both ends (30, 60). The area 1500 appears in both the start and the end
             // group of the second line.
             b.material = concrete;
             b.section_kind = typed_thick_walled;
             b.typed_shape = 1;
             b.concrete_grade = 2;
             b.rebar_grade = 1;
             b.haunched = 1;
             b.area_start = b.area_end = 1500;
             b.shape_dims[0] = {30, 30};
             b.shape_dims[1] = {50, 60};
             b.rebar[0] = {1.5, 1.5};
             b.rebar[1] = {3, 3};
             b.rebar_absolute[1] = {1, 1};
         },
         0,
         "    0 0.000000  0 0  0 /\n    1 0.000000   0.000000 1500.000000 0.000000 0.000000   0.000000 1500.000000 "
         "0.000000 0.000000 /\n    3 1 1 0 /\n        30.000000 50.000000 /\n        30.000000 60.000000/ \n"
         "        -22.500000 5.000000  -3.000000 5.000000  -0.000000 /\n"
         "        -22.500000 5.000000  -3.000000 5.000000  -0.000000 /\n"},
        {"rolled steel profile",
         [](Beam& b) {
             // The name is 16 characters with its trailing spaces, and it is written quoted
             // exactly so, behind a count of 1.
             b.material = steel;
             b.section_kind = rolled_profile;
             b.steel_grade = 1;
             std::memcpy(b.profile_name.data(), "IPE 200         ", 16);
         },
         0,
         "    0 0.000000  0 0  0 /\n    0 0.000000   0.000000 0.000000 0.000000 0.000000   0.000000 0.000000 "
         "0.000000 0.000000 /\n    2 0 0 -1 /\n        1 'IPE 200         ' / \n"},
        {"typed steel shape 1 with its interaction switch",
         [](Beam& b) {
             // The geometry line reads 20 1 2 10, so shape 1 writes steel_dims 1, 6, 7 and 2 in
             // that order. A line "1 /" follows it.
             b.material = steel;
             b.section_kind = typed_thin_walled;
             b.steel_shape = 1;
             b.steel_grade = 2;
             b.steel_dims[1].start = 20;
             b.steel_dims[2].start = 10;
             b.steel_dims[6].start = 1;
             b.steel_dims[7].start = 2;
         },
         0,
         "    0 0.000000  0 0  0 /\n    0 0.000000   0.000000 0.000000 0.000000 0.000000   0.000000 0.000000 "
         "0.000000 0.000000 /\n    2 1 1 -1 /\n        20.000000 1.000000 2.000000 10.000000 /\n        1 /\n"},
        {"typed steel kind without a shape",
         [](Beam& b) {
             // With steel_shape left unset, the section line "2 0 0 -1" is written and no geometry
             // line follows.
             b.material = steel;
             b.section_kind = typed_thin_walled;
             b.steel_grade = 1;
         },
         0,
         "    0 0.000000  0 0  0 /\n    0 0.000000   0.000000 0.000000 0.000000 0.000000   0.000000 0.000000 "
         "0.000000 0.000000 /\n    2 0 0 -1 /\n"},
        {"imported section of the wrong kind",
         [](Beam& b) {
             // A section with type_flags 1 on a timber beam writes 99 as its kind and "0 /" where
             // a section reference would go. Timber grade 14 is written as 13 and moisture class 3
             // as 2.
             ImportedSection* s = editortest::test_editor().model.imported_sections.append();
             s->type_flags = 1;
             b.material = timber;
             b.timber_grade = 14;
             b.moisture_class = 3;
             b.section_kind = imported;
             b.imported_section = s;
         },
         0,
         "    0 0.000000  0 0  0 /\n    0 0.000000   0.000000 0.000000 0.000000 0.000000   0.000000 0.000000 "
         "0.000000 0.000000 /\n    1 99 13 2 /\n        0 /\n"},
        {"imported thin-walled steel section",
         [](Beam& b) {
             // The first append only takes position 1, so the beam's section is the second in the
             // list and is referred to as '#Q000002'.
             editortest::test_editor().model.imported_sections.append();
             ImportedSection* s = editortest::test_editor().model.imported_sections.append();
             s->type_flags = 1;
             b.material = steel;
             b.steel_grade = 1;
             b.section_kind = imported;
             b.imported_section = s;
         },
         0,
         "    0 0.000000  0 0  0 /\n    0 0.000000   0.000000 0.000000 0.000000 0.000000   0.000000 0.000000 "
         "0.000000 0.000000 /\n    2 99 0 -1 /\n        1 /\n        '#Q000002' /\n"},
    };
    // Each case adds a beam numbered 1. The beam list is cleared at the end of each case, so
    // beam_text finds a count of 1 again. The imported list is cleared too, so section numbering
    // starts from 1 in every case.
    for (const Case& c : cases) {
        Beam* b = new_beam(editortest::test_editor());
        b->number = 1;
        c.make(*b);
        editortest::test_editor().settings.mode_index = c.mode;
        const std::string text = beam_text(*b);
        const std::size_t first_end = text.find('\n');
        EXPECT_EQ(text.substr(first_end + 1), c.expected) << c.name;
        editortest::test_editor().model.beams.clear();
        editortest::test_editor().model.imported_sections.clear();
    }
}

// Because steel_dims[j] holds j + 1 at the start, each start entry names a dimension index plus
// one. For shape 2, "2 7 8 3" means dims 1, 6, 7 and 2, and the end line repeats them as 100 + j.
TEST_F(CalcInput, EverySteelShapeWritesItsPairsAtBothEndsOfAHaunchedBeam) {
    // Pair j holds j + 1 at the start and 100 + j at the end.
    const struct {
        int shape;
        const char* start;
        const char* end;
    } cases[] = {
        {2, "2 7 8 3", "101 106 107 102"},
        {3, "2 7 9 8 10 3", "101 106 108 107 109 102"},
        {4, "2 7 9 3 8 10 13 14", "101 106 108 102 107 109 112 113"},
        {5, "2 7 3 8 10 13 15", "101 106 102 107 109 112 114"},
        {6, "8 3 7 2 13", "107 102 106 101 112"},
        {7, "2 7 8 3", "101 106 107 102"},
        {8, "22 -1", "220 -1"},
        {9, "2 3", "101 102"},
        {10, "11", "110"},
    };
    // Builds one expected geometry line: seven spaces, then each number with std::to_string's six
    // decimals after one space, then " /\n". For example, "2 3" becomes eight spaces, "2.000000
    // 3.000000 /", and a newline.
    auto reals = [](const char* numbers) {
        std::string line = "       ";
        std::istringstream in(numbers);
        for (double v; in >> v;) line += " " + std::to_string(v);
        return line + " /\n";
    };
    for (const auto& c : cases) {
        Beam* b = new_beam(editortest::test_editor());
        b->number = 1;
        b->material = steel;
        b->steel_grade = 1;
        b->section_kind = typed_thin_walled;
        b->steel_shape = c.shape;
        b->haunched = 1;
        for (std::size_t j = 0; j < b->steel_dims.size(); ++j)
            b->steel_dims[j] = {static_cast<double>(j + 1), static_cast<double>(100 + j)};
        const std::string text = beam_text(*b);
        // The section line of a steel beam starts with "    2 ". Everything after its "/\n" is the
        // start geometry line followed by the end line.
        const std::string geometry = text.substr(text.find("/\n", text.find("    2 ")) + 2);
        EXPECT_EQ(geometry, reals(c.start) + reals(c.end)) << "shape " << c.shape;
        editortest::test_editor().model.beams.clear();
    }
}

TEST_F(CalcInput, SectionInputWritesCompleteBlocksAndMarksMissingOnes) {
    // text_length counts the terminating null as well, since it is strlen + 1.
    auto add = [](int flags, const char* name, const char* text) {
        ImportedSection* s = editortest::test_editor().model.imported_sections.append();
        s->type_flags = flags;
        std::strncpy(s->name.data(), name, kImportedNameLength);
        s->text = text;
        s->text_length = static_cast<std::int32_t>(std::strlen(text) + 1);
    };
    // Each section becomes a block made of "#Q" with its 1-based list position in six digits, its
    // flags and its quoted name. An apostrophe in the name is written as a backquote. Flags 1
    // write nodes with two coordinates and then lines. Flags 2 write the outline of points with
    // three coordinates. A part that is missing from the text, such as the lines of "ohne Linien"
    // or all of "ohne Polygone", ends its block with " -1".
    add(1, "Blech's Winkel", "OBJECT 1 0 0\nNODES 3\n1 0 0\n2 10 0\nLINES 1\n1 1 2 0.5\n");
    add(2, "Vollquerschnitt", "POLYS 0\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n");
    add(2, "ohne Polygone", "VALUES\n");
    add(1, "ohne Linien", "NODES 1\n1 2 3\n");
    const std::string text = section_input_text(editortest::test_editor());
    EXPECT_EQ(text,
              "\n#Q000001\n 1 /\n 'Blech`s Winkel' /\n 2 /\n 1 0.000000 0.000000 /\n 2 10.000000 0.000000 /\n"
              " 1 /\n 1 1 2 0.500000 /\n"
              "\n#Q000002\n 2 /\n 'Vollquerschnitt' /\n 0 /\n 3 /\n 1 0.000000 0.000000 0.000000 /\n"
              " 2 1.000000 0.000000 0.000000 /\n 3 0.000000 1.000000 0.000000 /\n"
              "\n#Q000003\n 2 /\n 'ohne Polygone' /\n -1\n"
              "\n#Q000004\n 1 /\n 'ohne Linien' /\n 1 /\n 1 2.000000 3.000000 /\n -1\n");
}

// A thick-walled text that ends early: the counts name what was written, so the reader of
// the section input never takes the next "#Q" block for points.
TEST_F(CalcInput, ThickWalledTextThatEndsEarlyCountsWhatWasWritten) {
    const struct {
        const char* text;
        const char* blocks;
        const char* why;
    } cases[] = {
        {"POLYS 1\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n",
         " 0 /\n 3 /\n 1 0.000000 0.000000 0.000000 /\n 2 1.000000 0.000000 0.000000 /\n"
         " 3 0.000000 1.000000 0.000000 /\n",
         "a hole announced but missing: the outline alone"},
        {"POLYS 0\n3\n1 0 0 0\n", " 0 /\n 1 /\n 1 0.000000 0.000000 0.000000 /\n", "an outline cut short"},
        {"POLYS 1\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n2\n4 0.2 0.2 0\n",
         " 1 /\n 3 /\n 1 0.000000 0.000000 0.000000 /\n 2 1.000000 0.000000 0.000000 /\n"
         " 3 0.000000 1.000000 0.000000 /\n 1 /\n 4 0.200000 0.200000 0.000000 /\n",
         "a hole cut short"},
        {"POLYS 2\n", " -1\n", "no polygon at all: no block"},
    };
    // The list is cleared after each case, so the one section is always #Q000001. For "POLYS 0"
    // with an outline of 3 announced but one point present, the block counts 1 point.
    for (const auto& c : cases) {
        ImportedSection* s = editortest::test_editor().model.imported_sections.append();
        s->type_flags = 2;
        std::strncpy(s->name.data(), "P", kImportedNameLength);
        s->text = c.text;
        s->text_length = static_cast<std::int32_t>(std::strlen(c.text) + 1);
        EXPECT_EQ(section_input_text(editortest::test_editor()), std::string("\n#Q000001\n 2 /\n 'P' /\n") + c.blocks)
            << c.why;
        editortest::test_editor().model.imported_sections.clear();
    }
}

}  // namespace
