// The print pages of imported sections in the system print list: which sections get one, and
// the whole page of a thin-walled section with its axes, a line of no length and the plastic
// modulus.

#include <cstdio>

#include "common/entry.h"
#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/print/print_list_parts.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::print;

// SetUp places node 1 at (0, 0) and node 2 at (5, 0). Every used section gets a beam of its own
// between them, numbered 1, 2, ... by beams_, which is never reset within a test.
struct ImportedSectionPages : editortest::ViewScene {
    // A section of the given type, used by a beam of its own unless `used` is false.
    ImportedSection* section(int type_flags, const char* name, const std::string& text, bool used = true) {
        ImportedSection* s = new_imported_section(editortest::test_editor());
        s->type_flags = type_flags;
        // %-24s pads the name to 24 characters, and snprintf truncates it to the array's size
        // minus the terminator.
        std::snprintf(s->name.data(), s->name.size(), "%-24s", name);
        s->text = text;
        // The length counts the terminating null, hence the + 1.
        s->text_length = static_cast<int>(text.size()) + 1;
        if (used) {
            Beam* b = beam(++beams_, first_, second_);
            // Material other with section kind imported is what ties the beam to the section for
            // printing.
            b->material = other, b->section_kind = imported, b->imported_section = s;
        }
        return s;
    }
    // The pages are written in code page 850 and converted to UTF-8 so the expectations can be
    // written as plain text.
    static std::string pages() {
        ListText out;
        print_imported_sections(editortest::test_editor(), out);
        return common::to_utf8(out.text(), common::CodePage::cp850);
    }
    void SetUp() override {
        // The base setup runs before the nodes are added.
        ViewScene::SetUp();
        first_ = node(1, 0, 0);
        second_ = node(2, 5, 0);
    }
    Node* first_ = nullptr;
    Node* second_ = nullptr;
    int beams_ = 0;
};

// Three nodes at (0, 0), (7, 0) and (7, 2) in the section's own units, printed in the tables as 0,
// 70 and 20 mm.
const std::string kAngleNodes = "NODES 3\n1 0 0\n2 7 0\n3 7 2\n";

// A page needs a beam that uses the section, and a thin-walled one lines whose nodes exist.
TEST_F(ImportedSectionPages, SectionsWithoutABeamOrWithIncompleteGeometryGetNoPage) {
    struct Case {
        const char* what;
        int type_flags;
        std::string text;
        bool used;
    };
    // Each case lacks one thing a page needs: a beam using the section, any LINES block, an
    // existing end node (4 of 3), or the node lines its count promises.
    const Case cases[] = {
        {"no beam uses it", 1, "VALUES\n.A__ 2\n" + kAngleNodes + "LINES 1\n1 1 2 1.0\n", false},
        {"no lines", 1, "VALUES\n.A__ 2\n" + kAngleNodes, true},
        {"a line to a node that does not exist", 1, kAngleNodes + "LINES 2\n1 1 2 1.0\n2 2 4 1.0\n", true},
        {"fewer node lines than counted", 1, "NODES 4\n1 0 0\n2 7 0\nLINES 1\n1 1 2 1.0\n", true},
    };
    for (const Case& c : cases) {
        // One section per case, added to the list emptied by the previous pass.
        section(c.type_flags, "Blech", c.text, c.used);
        EXPECT_EQ(pages(), "") << c.what;
        // Frees the section at position 1 until the lookup returns null, so the next case starts
        // without sections.
        while (ImportedSection* s = imported_section_at(editortest::test_editor(), 1))
            free_imported_section(editortest::test_editor(), s);
        // Beams are cleared too, so no beam of a finished case still points to a freed section.
        editortest::test_editor().model.beams.clear();
    }
}

// Type 2 prints only the values list, with two decimals. The modulus given as -33.25 is printed as
// 33.25, and no picture or node or line tables are written.
TEST_F(ImportedSectionPages, AThickWalledPageListsTheValuesItsTextHoldsWithTheModuliAsMagnitudes) {
    section(2, "Vollprofil", "OBJECT 2 0 0\nVALUES\n.A__ 120.5\n.W1- -33.25\n");
    EXPECT_EQ(pages(),
              "#SHOWTABLE\n1 0 1\n Sonderquerschnitt: Vollprofil              \n"
              " importiert aus dem Programm ╬H╬_Q7-SEKA╬r,  Typ: dickwandig (ohne Abbildung)\n"
              " 1 0 -1 -1 0\n Kennwerte\n"
              "     Querschnittsfläche         A   =       120.50 cm╬/2╬r\n"
              "     Widerstandsmoment (oben)   W-  =        33.25 cm╬/3╬r\n"
              "#END_OF_TEXT\n");
}

// The angle's box: 7 + 1 by 2 + 1 cm and a margin of 1 cm, 9 x 4, so the picture is 7 wide and
// 7 x 4 / 9 high and the label unit 10 x 9 / 7 mm. The centroid (35, 5) mm lies 15 mm above the
// window's lower side: both axes are 7.5 mm long.
TEST_F(ImportedSectionPages, AThinWalledPageDrawsItsLinesNodesAndAxesAndListsItsTables) {
    section(1, "Blech",
            "OBJECT 1 0 0\nVALUES\n.A__ 9.7\n.IMM 12.5\n.W1+ 4.25\n.W1- -9.1\n.WPY 6.5\n.EY_ 3.5\n.EZ_ 0.5\n" +
                kAngleNodes + "LINES 3\n1 1 2 1.0\n2 2 3 0.6\n3 3 3 0.4\n");
    const std::string expected =
        "#SETFLAGS\n 4295\n\n#SETYPOS\n768 1\n#SHOWGRAFIC\n1 0 1\n Sonderquerschnitt: Blech                   \n"
        " importiert aus dem Programm ╬H╬_Q7-SEKA╬r,  Typ: dünnwandig\n0 0 0\n37240\n"
        "80.000000 -10.000000 30.000000 -10.000000\n20 11\n"
        // line 3 has no length: no strip, no outline
        "18 4\n0.00 -5.00  70.00 -5.00  70.00 5.00  0.00 5.00\n"
        "18 4\n73.00 0.00  73.00 20.00  67.00 20.00  67.00 0.00\n"
        " 7 3\n 20 0\n 21 1\n 23 1 0\n"
        " 6 0.01\n 1 0.000000 -5.000000 70.000000 -5.000000\n 1 70.000000 -5.000000 70.000000 5.000000\n"
        " 1 70.000000 5.000000 0.000000 5.000000\n 1 0.000000 5.000000 0.000000 -5.000000\n"
        " 6 0.03\n 1 0.000000 0.000000 70.000000 0.000000\n 4 1\n"
        " 9 35.000000 0.000000 35.000000 0.000000 210 «1 »\n"
        " 6 0.01\n 1 73.000000 0.000000 73.000000 20.000000\n 1 73.000000 20.000000 67.000000 20.000000\n"
        " 1 67.000000 20.000000 67.000000 0.000000\n 1 67.000000 0.000000 73.000000 0.000000\n"
        " 6 0.03\n 1 70.000000 0.000000 70.000000 20.000000\n 4 1\n"
        " 9 70.000000 10.000000 70.000000 10.000000 210 «2 »\n"
        " 7 2\n"
        " 34 0.000000 0.000000 Global_Node_Mask\n 9 -2.571429 -1.285714 -2.571429 -1.285714 210 « 1  »\n"
        " 34 70.000000 0.000000 Global_Node_Mask\n 9 67.428571 -1.285714 67.428571 -1.285714 210 « 2  »\n"
        " 34 70.000000 20.000000 Global_Node_Mask\n 9 67.428571 18.714286 67.428571 18.714286 210 « 3  »\n"
        " 6 0.04\n 1 35.000000 5.000000 42.500000 5.000000\n 6 0.01\n 20 10\n"
        "18 3 46.357143 5.000000 42.500000 3.714286 42.500000 6.285714\n"
        " 7 5\n 23 0 0\n 9 43.271429 5.000000 43.271429 5.000000 210 «m»\n"
        " 6 0.04\n 1 35.000000 5.000000 35.000000 12.500000\n 6 0.01\n 20 10\n"
        "18 3 35.000000 16.357143 36.285714 12.500000 33.714286 12.500000\n"
        " 7 5\n 23 0 0\n 9 35.000000 13.271429 35.000000 13.271429 210 «n»\n"
        " 34 35.000000 5.000000 Global_Node_Mask\n 9 31.142857 3.714286 31.142857 3.714286 210 «S»\n"
        "-1\n\n#SETMARGINS\n257 8.500000 0\n#SETYPOS\n1024 1\n#SETYPOS\n256 1.0\n"
        "#SHOWTABLE\n 0 1 0\n ╬H╬_Punktkoordinaten╬r\n 1 1 -1 -1 1\n 5.4\n   Nr.      y       z\n"
        "    -      mm      mm\n ╬b   1╬r      0.0     0.0\n ╬b   2╬r     70.0     0.0\n ╬b   3╬r     70.0    20.0\n"
        "#END_OF_TEXT\n"
        "#SHOWTABLE\n 0 1 0\n ╬H╬_Linienelemente╬r\n 1 1 -1 -1 1\n 5.4\n   Nr.  PktA PktE Dicke\n"
        "    -     -    -    mm\n ╬b   1╬r     1    2   10.0\n ╬b   2╬r     2    3    6.0\n ╬b   3╬r     3    3    "
        "4.0\n"
        "#END_OF_TEXT\n"
        "#SHOWTABLE\n 0 1 0\n ╬H╬_Kennwerte╬r\n 0 0 -1 -1 0\n"
        "     Querschnittsfläche         A   =         9.70 cm╬/2╬r\n"
        "     Trägheitsmoment            I╬\\m╬r  =        12.50 cm╬/4╬r\n"
        "     Widerstandsmoment (unten)  W+  =         4.25 cm╬/3╬r\n"
        "     Widerstandsmoment (oben)   W-  =         9.10 cm╬/3╬r\n"
        "     plast. Widerstandsmoment   W╬\\pl╬r =         6.50 cm╬/3╬r\n"
        "#END_OF_TEXT\n#SETMARGINS\n257 0 0\n#SETYPOS\n4 0\n";
    EXPECT_EQ(pages(), expected);
}

}  // namespace
