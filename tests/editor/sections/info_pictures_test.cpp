// The info pictures of the section chooser, read from the trace of drawing calls.

#include "editor/sections/info_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/entry.h"
#include "editor/sections/working_copy.h"
#include "editor/view/entry.h"
#include "tests/editor/editor_draw_trace.h"

namespace {

using namespace editor::view;
using namespace editor::sections;

// The texts drawn character by character, joined where the characters follow each other on
// one line; and the pictures drawn.
struct DrawnInfo {
    // Texts are CP850 while they are being joined and are converted to UTF-8 only at the end.
    std::vector<std::string> texts;  // UTF-8
    std::vector<std::string> pictures;
    // This list runs parallel to texts: one colour per joined text, taken from the last pxFgc_
    // before its first character.
    std::vector<int> text_colours;
};

// Each trace line is read in turn. pxFgc_ sets the current colour, Draw_RPC_File_ records a
// picture, and pxText_ adds one character. A character at the same y and 6 to the right of the
// previous one joins the last text; otherwise it starts a new one. For example, characters at
// (100,50), (106,50) and (112,50) form one text, and one at (100,60) begins the next.
DrawnInfo drawn(const editortest::EditorDrawTrace& trace) {
    DrawnInfo d;
    // Starting at -100 keeps the first character from ever being joined to an earlier one.
    int last_x = -100, last_y = -100, colour = 0;
    for (const std::string& line : trace.calls()) {
        int x = 0, y = 0, c = 0;
        if (std::sscanf(line.c_str(), "pxFgc_ %d", &c) == 1) colour = c;
        char file[64] = {};
        if (std::sscanf(line.c_str(), "Draw_RPC_File_ %63s", file) == 1) d.pictures.push_back(file);
        if (std::sscanf(line.c_str(), "pxText_ %d %d", &x, &y) != 2) continue;
        const std::size_t open = line.find('"');
        // The character is taken from after the first quote up to, but not including, the line's
        // last character, the closing quote.
        const std::string ch = line.substr(open + 1, line.size() - open - 2);
        if (y == last_y && x == last_x + 6 && !d.texts.empty())
            d.texts.back() += ch;
        else {
            d.texts.push_back(ch);
            d.text_colours.push_back(colour);
        }
        last_x = x, last_y = y;
    }
    for (std::string& t : d.texts) t = common::to_utf8(t, common::CodePage::cp850);
    return d;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The info area set here is the rectangle that the test for a shape outside the table expects to
// be filled.
struct InfoPictures : ::testing::Test {
    editor::model::Editor ed;
    void SetUp() override { set_section_info_area(ed, 400, 200, 650, 360); }
};

// Each case fills a fresh SectionFields, draws one info type, and expects its picture and every
// listed text. Haunched values are shown as start then end: the tube's steel_dims[10] {10, 12}
// gives "ra=  10.00 cm" and "/  12.00 cm". The haunched round timber's shape_dims[13] {15, 10} is
// shown doubled, as d 30.0 / 20.0.
TEST_F(InfoPictures, EachTypeShowsItsPictureTitleAndRows) {
    struct Case {
        const char* what;
        int type;
        void (*set)(SectionFields&);
        const char* picture;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"typed steel, haunched",
         steel_info,
         [](SectionFields& s) {
             s.steel_shape = 8, s.haunched = 1;
             s.steel_dims[10] = {10, 12}, s.steel_dims[11] = {8, 9};
         },
         "TIKOQS_R.RPC",
         {"Kreisrohr", "(gevoutet)", "Werte am Stabanfang / Stabende", "ra=  10.00 cm", "/  12.00 cm",
          "ri=   8.00 cm"}},
        {"typed steel with the simplified interaction",
         steel_info,
         [](SectionFields& s) {
             s.steel_shape = 1, s.steel_dims[1] = {30, 30};
         },
         "PROFIL_D.RPC",
         {"Doppelsym. I-Querschnitt", "h =  30.00 cm", "vereinfachte Interaktionsbedingung"}},
        {"timber T-beam, constant",
         timber_info,
         [](SectionFields& s) {
             s.typed_shape = 2, s.shape_dims[2] = {60, 60}, s.section_vals_c = {4.5, 0};
         },
         "TIKOQH_P.RPC",
         {"Plattenbalken (ungevoutet)", "h   =   60.0 cm", "C   =    4.5 kN/m"}},
        {"timber round, haunched",
         timber_info,
         [](SectionFields& s) {
             s.typed_shape = 4, s.haunched = 1, s.shape_dims[13] = {15, 10};
         },
         "TIKOQH_K.RPC",
         {"gevouteter Rundholz-Querschnitt", "d   =   30.0 cm", "/   20.0 cm"}},
        {"concrete ring",
         concrete_info,
         [](SectionFields& s) {
             s.typed_shape = 4, s.shape_dims[13] = {25, 25}, s.shape_dims[12] = {15, 15};
             s.rebar[0] = {12.5, 0}, s.rebar_absolute[0] = {1, 0};
         },
         "TIKOQB_K.RPC",
         {"Kreis(ring) (ungevoutet)", "ra  =   25.0 cm", "ri  =   15.0 cm", "hsa =    5.0 cm", "Asa =   12.5 cm²",
          "µi  =    0.0 %"}},
        {"general section, haunched",
         general_info,
         [](SectionFields& s) { s.haunched = 1, s.area_start = 10, s.area_end = 20, s.section_opt2 = 0; },
         "TIKOQ_AL.RPC",
         {"allgemeiner, gevouteter Querschnitt", "A   =   10.0 cm2", "/   20.0 cm2",
          "Die Interpolation der Zwischenwerte", "erfolgt reziprok proportional."}},
        {"general section, constant",
         general_info,
         [](SectionFields& s) { s.inertia_start = 77; },
         "TIKOQ_AL.RPC",
         {"allgem., ungevouteter Querschnitt", "I   =   77.0 cm4"}},
        {"profile of family I",
         profile_info,
         [](SectionFields& s) {
             s.profile_found = 'I';
             std::string("IPE200").copy(s.profile_name.data(), 6);
         },
         "PROFIL_I.RPC",
         {"Stahlbauprofil:", "IPE200", "Biegung um die y-Achse"}},
        {"profile of family K, about z",
         profile_info,
         [](SectionFields& s) { s.profile_found = 'K', s.bending_axis = 0; },
         "PROFIL_K.RPC",
         {"Stahlbauprofil:"}},
    };
    for (const Case& c : cases) {
        // Resetting the working copy keeps one case's fields from showing up in the next.
        current_section(ed) = SectionFields{};
        c.set(current_section(ed));
        editortest::EditorDrawTrace trace;
        draw_section_info(ed, c.type, 0, 0);
        const DrawnInfo d = drawn(trace);
        EXPECT_TRUE(has(d.pictures, c.picture)) << c.what;
        for (const std::string& t : c.texts)
            EXPECT_TRUE(has(d.texts, t)) << c.what << ": " << t << " in " << testing::PrintToString(d.texts);
        // For family K, a bending_axis of 0 still doesn't draw the z-axis line.
        if (c.type == profile_info && current_section(ed).profile_found == 'K') {
            EXPECT_FALSE(has(d.texts, "Biegung um die z-Achse")) << c.what;
        }
    }
}

TEST_F(InfoPictures, AProfileNotFoundShowsTheUnknownPictureAndARedMark) {
    std::string("XYZ").copy(current_section(ed).profile_name.data(), 3);
    editortest::EditorDrawTrace trace;
    draw_section_info(ed, profile_info, 0, 0);
    const DrawnInfo d = drawn(trace);
    EXPECT_TRUE(has(d.pictures, "TIKOQUNK.RPC"));
    const auto mark = std::find(d.texts.begin(), d.texts.end(), "???");
    ASSERT_NE(mark, d.texts.end());
    EXPECT_EQ(d.text_colours[static_cast<std::size_t>(mark - d.texts.begin())], palette::red);
}

// The same 30 by 50 rectangle with 2.0 top reinforcement is drawn in three modes. Mode 0 shows
// areas (Aso) when the flag is absolute and percentages (µo) when it is not. Modes 3 and 6 show
// the dimensions without any reinforcement line.
TEST_F(InfoPictures, AConcreteRectangleShowsItsReinforcementUnlessTheModeDesignsNone) {
    struct Case {
        int mode;
        int absolute;
        std::vector<std::string> shown, not_shown;
    };
    const Case cases[] = {
        {0, 1, {"b   =   30.0 cm", "hso =    5.0 cm", "Aso =    2.0 cm²", "Ass =    0.0 cm²"}, {"µo  =    2.0 %"}},
        {0, 0, {"µo  =    2.0 %", "µs  =    0.0 %"}, {"Aso =    2.0 cm²"}},
        {3, 1, {"b   =   30.0 cm", "h   =   50.0 cm"}, {"hso =    5.0 cm", "Aso =    2.0 cm²"}},
        {6, 0, {"h   =   50.0 cm"}, {"hsu =    5.0 cm", "µo  =    2.0 %"}},
    };
    for (const Case& c : cases) {
        ed.settings.mode_index = c.mode;
        SectionFields& s = current_section(ed);
        s = SectionFields{};
        // shape_dims[1] is the width b (30) and shape_dims[0] the height h (50), as the expected
        // texts show.
        s.typed_shape = 1, s.shape_dims[1] = {30, 30}, s.shape_dims[0] = {50, 50};
        s.rebar[0] = {2, 2};
        s.rebar_absolute[0] = {c.absolute, 0};
        s.rebar_absolute[2] = {c.absolute, 0};
        editortest::EditorDrawTrace trace;
        draw_section_info(ed, concrete_info, 0, 0);
        const DrawnInfo d = drawn(trace);
        EXPECT_TRUE(has(d.pictures, "TIKOQB_R.RPC"));
        EXPECT_TRUE(has(d.texts, "Rechteckquerschnitt (ungevoutet)"));
        for (const std::string& t : c.shown) EXPECT_TRUE(has(d.texts, t)) << c.mode << ": " << t;
        for (const std::string& t : c.not_shown) EXPECT_FALSE(has(d.texts, t)) << c.mode << ": " << t;
    }
}

// Steel shape 0 draws no picture and no text; only the info area set by the fixture is filled.
TEST_F(InfoPictures, AShapeOutsideTheTableLeavesTheFilledAreaAlone) {
    current_section(ed).steel_shape = 0;
    editortest::EditorDrawTrace trace;
    draw_section_info(ed, steel_info, 0, 0);
    const DrawnInfo d = drawn(trace);
    EXPECT_TRUE(d.pictures.empty());
    EXPECT_TRUE(d.texts.empty());
    EXPECT_TRUE(trace.has("pxRect_ 400 200 650 360"));
}

}  // namespace
