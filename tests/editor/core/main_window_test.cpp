/*
 * Calls the main window's logic directly in the test process instead of starting the program. It
 * covers which main buttons are active for a selection, the selection status text, the
 * right-button menus, action dispatch, the global settings sheet with its mode table, and the
 * panel picture. Tests that open sheets load a script into the vemowin layer and use the
 * Transcript guard, which points PLANEFRAME_UI_TRANSCRIPT at a scratch file for the test's
 * lifetime. The interface then writes the same transcript lines that the program tests read.
 */
#include "editor/core/main_window.h"
#include "editor/core/main_menus.h"
#include "editor/files/entry.h"
#include "editor/sheets/entry.h"
#include "editor/view/entry.h"
#include "tests/editor/fresh_editor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/editor/editor_draw_trace.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace editor::model;
using namespace editor::files;
using namespace editor::view;
using namespace editor::sheets;
using namespace editor::core;
using platform::vemowin::MenuEntry;

// Menu labels are held in cp850, so the UTF-8 label is converted before comparing. A missing label
// throws, which fails the test with the label named.
const MenuEntry& entry(const std::vector<MenuEntry>& menu, const char* utf8_label) {
    const std::string label = common::cp850(utf8_label);
    for (const auto& e : menu)
        if (e.label == label) return e;
    throw std::runtime_error(std::string("no menu entry ") + utf8_label);
}

TEST(MainButtons, ActivityFollowsTheSelectionAndTheModel) {
    const struct {
        SelectionCounts selected;
        int nodes, beams;
        std::vector<int> active, inactive;
    } cases[] = {
        {{0, 0, 0}, 0, 0, {2}, {3, 4, 5, 7, 8, 9, 10, 13, 23, 24, 25, 26, 27}},
        {{0, 1, 0}, 2, 1, {2, 3, 4, 5, 7, 8, 9, 10, 13, 24, 26, 27}, {23, 25}},
        {{2, 0, 0}, 2, 0, {23, 13, 26}, {3, 24, 25, 7, 8, 9, 10}},
        {{0, 0, 1}, 1, 1, {25, 13, 26, 7}, {23, 24, 3}},
    };
    // states.at throws for a code missing from the map, so every listed code must be present.
    for (const auto& c : cases) {
        const auto states = main_button_states(c.selected, c.nodes, c.beams);
        for (int code : c.active) EXPECT_TRUE(states.at(code)) << code;
        for (int code : c.inactive) EXPECT_FALSE(states.at(code)) << code;
    }
}

TEST(MainButtons, SelectionTextNamesSingleObjectsAndCountsTheOthers) {
    // The three counts are nodes, beams and load pictures. A single node or beam is named by the
    // number passed, here node 5 and beam 3, while larger counts are spelled out.
    EXPECT_EQ(selection_text({1, 1, 0}, 5, 3), common::cp850("Knoten \x01"
                                                             "5\x02 und Stab \x01"
                                                             "3\x02 ausgewählt"));
    EXPECT_EQ(selection_text({2, 3, 1}, 0, 0), common::cp850("2 Knoten und 3 Stäbe und  ein Lastbild ausgewählt"));
    EXPECT_EQ(selection_text({0, 0, 4}, 0, 0), common::cp850("4 Lastbilder ausgewählt"));
    // An empty selection gives an empty status text.
    EXPECT_EQ(selection_text({0, 0, 0}, 0, 0), "");
}

TEST(RightButtonMenu, EntriesAreEnabledBySelectionAndMode) {
    // build_main_menus refills the same MainMenus each time, and submenu pointers point into its
    // own members. Comparing addresses therefore shows which submenu Eigenschaften or abwählen
    // leads to.
    MainMenus m;
    build_main_menus(editortest::test_editor(), m, {0, 0, 0}, 0, 0);
    EXPECT_FALSE(entry(m.main, "abwählen").enabled);
    EXPECT_EQ(entry(m.main, "erzeuge Stab").submenu, nullptr);
    EXPECT_EQ(entry(m.main, "Eigenschaften").submenu, &m.global);

    build_main_menus(editortest::test_editor(), m, {0, 1, 0}, 3, 0);
    EXPECT_TRUE(entry(m.main, "abwählen").enabled);
    EXPECT_EQ(entry(m.main, "abwählen").submenu, nullptr);
    EXPECT_TRUE(entry(m.main, "löschen").enabled);
    EXPECT_EQ(entry(m.main, "Eigenschaften").submenu, &m.beam);
    EXPECT_TRUE(entry(m.beam, "individuelle").enabled);
    EXPECT_FALSE(entry(m.beam, "Bemessungsangaben").enabled);
    EXPECT_TRUE(entry(m.beam, "Spannungsnachweise (Stahl)").enabled);
    EXPECT_TRUE(entry(m.beam_loads, "Gleichstreckenlasten").enabled);
    EXPECT_FALSE(entry(m.beam_loads, "Schiefstellungen").enabled);

    // With nodes and beams both selected, abwählen leads to the deselect menu and Eigenschaften to
    // the general properties menu.
    build_main_menus(editortest::test_editor(), m, {2, 2, 0}, 5, 1);
    EXPECT_EQ(entry(m.main, "abwählen").submenu, &m.deselect);
    EXPECT_TRUE(entry(m.deselect, "alle Stäbe").enabled);
    EXPECT_TRUE(entry(m.deselect, "alle Knoten").enabled);
    EXPECT_FALSE(entry(m.deselect, "alle Lastbilder").enabled);
    EXPECT_EQ(entry(m.main, "Eigenschaften").submenu, &m.properties);
    EXPECT_FALSE(entry(m.properties, "Lastbilder").enabled);
    EXPECT_FALSE(entry(m.beam, "individuelle").enabled);
    EXPECT_TRUE(entry(m.beam, "Bemessungsangaben").enabled);
    EXPECT_FALSE(entry(m.beam, "Spannungsnachweise (Stahl)").enabled);
    EXPECT_FALSE(entry(m.node, "geometrische").enabled);
    EXPECT_TRUE(entry(m.beam_loads, "Vorverformungen").enabled);
    EXPECT_FALSE(entry(m.beam_loads, "Eigengewicht").enabled);
    EXPECT_FALSE(entry(m.node_loads, "Knotenlasten").enabled);

    build_main_menus(editortest::test_editor(), m, {1, 0, 0}, 0, 0);
    EXPECT_EQ(entry(m.main, "Eigenschaften").submenu, &m.node);
    EXPECT_TRUE(entry(m.node, "geometrische").enabled);
    build_main_menus(editortest::test_editor(), m, {0, 0, 3}, 0, 0);
    EXPECT_EQ(entry(m.main, "Eigenschaften").submenu, &m.load_picture);
}

// The member dir is built before the constructor body runs, so its path exists when the variable
// is set. The destructor unsets the variable before dir is destroyed. text gives an empty string
// when nothing was written.
struct Transcript {
    testsupport::ScratchDir dir;
    Transcript() { setenv("PLANEFRAME_UI_TRANSCRIPT", (dir / "t.txt").c_str(), 1); }
    ~Transcript() { unsetenv("PLANEFRAME_UI_TRANSCRIPT"); }
    std::string text() const {
        const auto file = dir / "t.txt";
        return std::filesystem::exists(file) ? testsupport::read_text(file) : std::string();
    }
};

TEST(ActionLoop, CodesWithoutActionDoNothingAndTheOthersReachTheirEntry) {
    Editor editor;
    Transcript t;
    // Codes with no action leave no transcript line.
    for (int code : {0, 6, 19, 29, 30, 31, 32, 40, 99}) dispatch_action(editor, code);
    EXPECT_EQ(t.text(), "");
    for (int code : {3, 4, 5, 39}) dispatch_action(editor, code);
    // 3 edits the hinges of the selected beams, 4 opens the section chooser and 5 the
    // design-options popup through the entries of the section and load-model libraries (not
    // registered here), and 39 stores the eigenmode panel; none exists here.
    EXPECT_EQ(t.text(), "");
    int chooser_opened = 0;
    // Once the chooser hook is set, code 4 calls it with the same editor it was dispatched on.
    editor.sheets_above.sections.choose_cross_section = [&](Editor& opened_on) {
        EXPECT_EQ(&opened_on, &editor);
        ++chooser_opened;
    };
    dispatch_action(editor, 4);
    EXPECT_EQ(chooser_opened, 1);
    dispatch_action(editor, 17);
    // Code 21 asks its question first: the program tests of the reload answer it.
    EXPECT_NE(t.text().find("help \"GLOBAL_HELP\"\n"), std::string::npos);
}

TEST(GlobalSettings, ToleranceIsEditedInMillimetresAndKeptInMetres) {
    Editor editor;
    Transcript t;
    GlobalSettings& g = editor.settings;
    g = GlobalSettings{};
    // Default settings give mode code 0, 10 iterations and tolerances in metres, 0.0001 and 0.01.
    EXPECT_EQ(globals_chapter(editor), "\nGLOBALS\n 0 10 0.000100 0.010000 /\n");
    g.mode_index = 0;
    // The script must be loaded before the sheet opens so that edit_global_settings takes its
    // steps. Mode index 6 has code -20, the tolerance of 0.25 mm is kept as 0.00025 m, and 12.4
    // iterations become 12, which gives the chapter checked below.
    platform::vemowin::load_script("press $mode_6\nset $deformation_tolerance 0.25\nset $max_iterations 12.4\nclose\n");
    edit_global_settings(editor);
    EXPECT_EQ(g.mode_index, 6);
    EXPECT_DOUBLE_EQ(g.deformation_tolerance, 0.00025);
    EXPECT_EQ(globals_chapter(editor), "\nGLOBALS\n -20 12 0.000250 0.010000 /\n");
    // When the sheet opened in mode 0, the tolerance field showed the default 0.0001 m as 0.10000
    // mm and was inactive.
    EXPECT_NE(t.text().find("float $deformation_tolerance \"%7.5f\" = 0.10000 inactive"), std::string::npos);
    // The settings are reset to their defaults at the end.
    g = GlobalSettings{};
}

TEST(GlobalSettings, ModeIndexGivesItsCodePictureAndFieldActivity) {
    const int codes[] = {0, 0, 2, 20, 21, 22, -20, -21, -22};
    for (int i = 0; i < kModeCount; ++i) EXPECT_EQ(mode_code(i), codes[i]) << i;
    // Indexes outside the table, 9 and -1, give code 0.
    EXPECT_EQ(mode_code(9), 0);
    EXPECT_EQ(mode_code(-1), 0);
    EXPECT_STREQ(mode_picture(1), "");
    EXPECT_STREQ(mode_picture(7), "TIKOM-21.RPC");
    const struct {
        int mode;
        bool tolerances, iterations;
    } fields[] = {{0, false, false}, {2, false, true}, {3, true, true}, {8, true, true}};
    for (const auto& f : fields) {
        const GlobalFieldActivity a = global_field_activity(f.mode);
        EXPECT_EQ(a.deformation_tolerance, f.tolerances) << f.mode;
        EXPECT_EQ(a.equilibrium_tolerance, f.tolerances) << f.mode;
        EXPECT_EQ(a.max_iterations, f.iterations) << f.mode;
    }
}

TEST(PicturePanel, ImportPictureTakesTheLibraryColoursAndOthersTheLoadColours) {
    namespace vw = platform::vemowin;
    // The expected clearing rectangle and picture origin are those of a 1024x768 screen, so the
    // screen globals are set first.
    vw::_NPIXEL_X = 1024;
    vw::_NPIXEL_Y = 768;
    const struct {
        const char* picture;
        int second_colour, sixth_colour;
    } cases[] = {{"IMPORT.RPC", 6, -1}, {"TIKOCLN1.RPC", 4, vw::_MENUE_CI}};
    for (const auto& c : cases) {
        editortest::EditorDrawTrace trace;
        draw_panel_picture(editortest::test_editor(), c.picture);
        // The panel is cleared in the background colour below the column's buttons.
        EXPECT_TRUE(trace.has("pxRect_ 933 193 1019 286")) << c.picture;
        EXPECT_TRUE(trace.has("Set_RPC_Color_ 1 " + std::to_string(c.second_colour))) << c.picture;
        if (c.sixth_colour >= 0) {
            EXPECT_TRUE(trace.has("Set_RPC_Color_ 5 " + std::to_string(c.sixth_colour)));
        }
        EXPECT_TRUE(trace.has(std::string("Draw_RPC_File_ ") + c.picture + " 933 193")) << c.picture;
    }
}

}  // namespace
