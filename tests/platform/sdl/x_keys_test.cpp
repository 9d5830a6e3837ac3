// Lists, tables and keys in a real X window as a person uses them (the session of
// tests/platform/sdl/x_session.h: each action waits for its evidence, then for quiet): a click
// or Tab into a table cell or a field selects its text so that typing replaces it, Tab walks a
// table's cells row by row and Enter takes a cell, a list that shows one line drops down and
// shows its chosen entry, Escape is a sheet's "abbrechen", and the section-type buttons follow
// a change of the material. What counts is what the editor saved and what it listed; the
// screenshots taken on the way were looked at when the test was written.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/sdl/x_session.h"

namespace {

using namespace sdltest::xwin;
namespace fs = std::filesystem;

// At 1024 x 768: the main window's save button and the tree-view popup with its system table,
// whose "bestätigen" lies at the sheet's foot.
constexpr const char* kSave = "mousemove 18 25 click 1 mousemove 960 740";
constexpr const char* kSaved = "aktualisiere KVX-Symbol";
constexpr const char* kSystemPopup = "mousemove 950 61 click 1";
constexpr const char* kSystemTable = "mousemove 64 100 click 1 mousemove 960 740";
constexpr const char* kSystemTableListed = "button #2 \"bestätigen\"";
constexpr const char* kSystemTableConfirm = "mousemove 670 591 click 1 mousemove 960 740";

// A component of tests/fixtures/editor in the editor's window.
class KeysInXWindow : public EditorInXWindowSession {
protected:
    KeysInXWindow(const std::string& id, const char* fixture)
        : EditorInXWindowSession(id, std::string(fixture) == "portal") {
        if (!*fixture || std::string(fixture) == "portal") return;
        for (const auto& f : fs::directory_iterator(testsupport::fixtures_dir() / "editor" / fixture))
            if (f.path().extension() != ".py") fs::copy_file(f.path(), portal_.folder() / f.path().filename());
    }
    void act(const std::vector<Action>& actions) {
        screen_ = screen_dump();
        // Each action's evidence is looked for in what came after the action before it.
        for (const Action& a : actions) {
            run(a, seen_);
            seen_ = transcript().size();
        }
    }
    std::string saved_model() const {
        const fs::path file = portal_.folder() / (id_ + "XXTK.EIN");
        return fs::exists(file) ? testsupport::read_text(file) : "";
    }
    // The last line of the shown-lists report for the list `item` of the sheet `title`.
    std::string shown_list(const std::string& title, int item) const {
        std::istringstream in(testsupport::read_text(portal_ / "shown.txt"));
        const std::string head = title + " @" + std::to_string(item) + " ";
        std::string last;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(head, 0) == 0) last = line.substr(head.size());
        return last;
    }
    void look(const char* name) {
        take_quiet_screen();
        if (const char* dir = std::getenv("PLANEFRAME_TEST_SHOTS"))
            testsupport::write_text(fs::path(dir) / (std::string(name) + ".png"), screen_png());
    }
};

class RichModelInXWindow : public KeysInXWindow {
protected:
    RichModelInXWindow() : KeysInXWindow("rich", "rich_model") {}
};

class PortalInXWindow : public KeysInXWindow {
protected:
    PortalInXWindow() : KeysInXWindow("rahm", "portal") {}
};

class NewComponentInXWindow : public KeysInXWindow {
protected:
    NewComponentInXWindow() : KeysInXWindow("tabs", "") {}
};

// The system table of the rich model: rows 25 pixels apart from node 1 at y = 229 and beam 1
// at y = 433; the node columns [-], X, Z, Cfx at x = 283, 370, 440, 518, the beam columns
// [-], Anf., Ende at x = 283, 352, 418.
constexpr int kNodeRow1 = 229, kBeamRow1 = 433, kRowStep = 25;
std::string at(int x, int y) { return "mousemove " + std::to_string(x) + " " + std::to_string(y); }

// A click into a cell types over its value; a row typed by Tab between its cells and Enter at
// the end keeps each value in its own cell.
TEST_F(RichModelInXWindow, AClickIntoACellSelectsItsValueAndTabWalksTheRow) {
    act({line("windowfocus %WINDOW", kMainSheetListed), picture(kSystemPopup), line(kSystemTable, kSystemTableListed)});
    act({picture(at(370, kNodeRow1 + kRowStep) + " click 1"), picture("type 5"),
         line("key Return", "> cell @4 1 1 5")});
    act({picture(at(370, kNodeRow1) + " click 1"), picture("type 0,5"), line("key Tab", "> cell @4 0 1 0,5"),
         picture("type 0,25"), line("key Tab", "> cell @4 0 2 0,25"), picture("type 7"),
         line("key Return", "> cell @4 0 3 7")});
    // Shift+Tab goes back a cell: from node 3's Z to its X.
    act({picture(at(440, kNodeRow1 + 2 * kRowStep) + " click 1"), picture("key shift+Tab"), picture("type 6,5"),
         line("key Return", "> cell @4 2 1 6,5")});
    look("system_table_typed");
    act({line(kSystemTableConfirm, kMainSheetListed), line(kSave, kSaved)});
    const std::string model = saved_model();
    EXPECT_NE(model.find("\n 1 0.500000 0.250000 7.000000 "), std::string::npos) << model.substr(0, 400);
    EXPECT_NE(model.find("\n 2 5.000000 0.000000 "), std::string::npos) << model.substr(0, 400);
    EXPECT_NE(model.find("\n 3 6.500000 0.000000 "), std::string::npos) << model.substr(0, 400);
}

// A new component's nodes and beams typed into the system table row by row: Insert with the
// mouse over a table adds a row, Tab walks its cells, Enter takes the last one.
TEST_F(NewComponentInXWindow, RowsOfNodesAndBeamsTypedByTabAreTheModelSaved) {
    // The system table needs a node: node 1 at the origin from "NEUER KNOTEN".
    act({line("windowfocus %WINDOW", kConfirmListed),
         line("mousemove 693 576 click 1 mousemove 960 740", kMainSheetListed),
         line("mousemove 978 133 click 1", "creabuts.bmp 14"),
         line("mousemove 77 128 click 1 mousemove 960 740", "button #1 \"OK\""),
         line("mousemove 551 444 click 1 mousemove 960 740", kMainSheetListed), picture(kSystemPopup),
         line(kSystemTable, kSystemTableListed)});
    const char* nodes[][3] = {{"1", "0", "0"}, {"2", "3", "0"}, {"3", "6", "0"}};
    for (int r = 1; r < 3; ++r) {
        const std::string row = std::to_string(r);
        act({line(at(470, 300) + " key Insert", "> addrow @4"), picture(at(283, kNodeRow1 + r * kRowStep) + " click 1"),
             picture(std::string("type ") + nodes[r][0]), line("key Tab", ("> cell @4 " + row + " 0").c_str()),
             picture(std::string("type ") + nodes[r][1]), line("key Tab", ("> cell @4 " + row + " 1").c_str()),
             picture(std::string("type ") + nodes[r][2]), line("key Return", ("> cell @4 " + row + " 2").c_str())});
    }
    const char* beams[][3] = {{"1", "1", "2"}, {"2", "2", "3"}};
    for (int r = 0; r < 2; ++r) {
        const std::string row = std::to_string(r);
        act({line(at(470, 500) + " key Insert", "> addrow @"), picture(at(283, kBeamRow1 + r * kRowStep) + " click 1"),
             picture(std::string("type ") + beams[r][0]), line("key Tab", (" " + row + " 0 " + beams[r][0]).c_str()),
             picture(std::string("type ") + beams[r][1]), line("key Tab", (" " + row + " 1 " + beams[r][1]).c_str()),
             picture(std::string("type ") + beams[r][2]),
             line("key Return", (" " + row + " 2 " + beams[r][2]).c_str())});
    }
    look("system_table_rows_typed");
    act({line(kSystemTableConfirm, kMainSheetListed), line(kSave, kSaved)});
    const std::string model = saved_model();
    EXPECT_NE(model.find("\n 1 0 1 2 "), std::string::npos) << model.substr(0, 600);
    EXPECT_NE(model.find("\n 2 0 2 3 "), std::string::npos) << model.substr(0, 600);
}

// The design checks' sheet and its check-type list, which drops down: entry E lies at
// y = 274 + 19 E when it is open.
constexpr const char* kDesignChecks = "mousemove 978 97 click 1 mousemove 960 740";
constexpr const char* kDesignChecksListed = "label \"NACHWEISTYP\"";
constexpr const char* kCheckTypeList = "mousemove 560 248 click 1";
std::string check_type_entry(int e) { return at(500, 274 + 19 * e) + " click 1 mousemove 960 740"; }

// "Stahl: Spannungsnachweis" is picked with two clicks: one drops the list down, one chooses.
TEST_F(PortalInXWindow, ACheckTypeIsPickedFromTheDroppedDownListWithTwoClicks) {
    act({line("windowfocus %WINDOW", kMainSheetListed), line(kDesignChecks, kDesignChecksListed),
         picture(kCheckTypeList)});
    look("check_types_dropped_down");
    act({line(check_type_entry(6), "> choose @3 6"), picture(kCheckTypeList),
         line(check_type_entry(5), "> choose @3 5")});
    EXPECT_NE(shown_list("Nachweise", 3), "") << "the window reports no list";
    EXPECT_EQ(shown_list("Nachweise", 3).rfind("shows \"Stahl: Spannungsnachweis", 0), 0u)
        << shown_list("Nachweise", 3);
}

// After the generation by DIN 18800 the combination editor's rule list shows "DIN 18800".
TEST_F(RichModelInXWindow, TheCombinationEditorShowsTheRuleOfTheGeneration) {
    act({line("windowfocus %WINDOW", kMainSheetListed), line(kDesignChecks, kDesignChecksListed),
         picture(kCheckTypeList), line(check_type_entry(5), "> choose @3 5"),
         line("mousemove 391 405 click 1 mousemove 960 740", "> press"),
         line("mousemove 527 432 click 1 mousemove 960 740", "button #3 \"starten\""),
         line("mousemove 626 477 click 1 mousemove 960 740", "Eine Extremierung erzeugt"), line("key Return", "edit"),
         line("mousemove 615 432 click 1 mousemove 960 740", "$rule")});
    look("combination_editor");
    const std::string report = testsupport::read_text(portal_ / "shown.txt");
    EXPECT_NE(report.find("Extremierungen @14 shows \"DIN 18800\" chosen \"DIN 18800\""), std::string::npos) << report;
}

// Escape is the sheet's "abbrechen": the system table (a typed cell given up with it), the
// display properties and the print options each end and the main window goes on.
TEST_F(PortalInXWindow, EscapeCancelsTheSheet) {
    act({line("windowfocus %WINDOW", kMainSheetListed), picture(kSystemPopup), line(kSystemTable, kSystemTableListed),
         picture(at(370, kNodeRow1) + " click 1"), picture("type 9"), line("key Escape", kEditResumed)});
    act({line("mousemove 922 133 click 1 mousemove 960 740", "abbrechen"), line("key Escape", kEditResumed)});
    act({line("mousemove 1006 97 click 1 mousemove 960 740", "abbrechen"), line("key Escape", kEditResumed)});
    act({line(kSave, kSaved)});
    EXPECT_EQ(saved_model().find("\n 1 9.000000"), std::string::npos) << "the cancelled cell was kept";
}

// A text typed into a number field after a refusal replaces the field's value: the click into
// the field selects it, as before the refusal.
TEST_F(PortalInXWindow, TypingAfterARefusalReplacesTheValue) {
    const char* x_field = "mousemove 507 366 click 1";
    act({line("windowfocus %WINDOW", kMainSheetListed), line("mousemove 978 133 click 1", "creabuts.bmp 14"),
         line("mousemove 77 128 click 1 mousemove 960 740", "button #1 \"OK\""), picture(x_field),
         line("type abc", "Keine Zahl: \"a\""), picture("key Return"), picture(x_field),
         line("type abc", "Keine Zahl: \"a\""), picture("key Return"), picture(x_field), picture("type 2,5"),
         line("key Tab", "> set @8 2,5")});
    look("field_after_refusal");
}

// The section-type buttons show the kind the material change leaves: timber after IPE the
// thick-walled "T", steel after the "T" IPE again. A chosen button has a black frame.
TEST_F(PortalInXWindow, TheSectionTypeButtonsFollowAMaterialChange) {
    act({line("windowfocus %WINDOW", kMainSheetListed),
         line("mousemove 450 160 click 1 mousemove 960 740", kMainSheetListed),
         line("mousemove 1006 61 click 1 mousemove 960 740", "$emod_other"),
         line("mousemove 549 215 click 1 mousemove 960 740", "> press @13"),
         line("mousemove 549 265 click 1 mousemove 960 740", "> press @14"),
         line("mousemove 504 215 click 1 mousemove 960 740", "> press @11")});
    look("timber_after_ipe");
    // The kind buttons general, IPE, thin- and thick-walled from x = 485 in steps of 45, from
    // y = 246: a pixel inside the frame's left edge.
    const auto framed = [&](int kind) {
        sdltest::Image image;
        std::string reason;
        EXPECT_TRUE(read_xwd(screen_, &image, &reason)) << reason;
        const std::size_t at = (256u * static_cast<std::size_t>(image.width) + 486u + 45u * kind) * 3u;
        return at + 2 < image.rgb.size() && image.rgb[at] == 0 && image.rgb[at + 1] == 0 && image.rgb[at + 2] == 0;
    };
    EXPECT_TRUE(framed(3));
    EXPECT_FALSE(framed(1));
    act({line("mousemove 549 215 click 1 mousemove 960 740", "> press @13")});
    take_quiet_screen();
    EXPECT_TRUE(framed(1));
    EXPECT_FALSE(framed(3));
}

// The list of design checks under "GLOBALE SYSTEMANGABEN" is longer than its area: the wheel
// over it scrolls it, as its slider does.
TEST_F(PortalInXWindow, TheGlobalSettingsListOfChecksScrolls) {
    act({line("windowfocus %WINDOW", kMainSheetListed),
         line("mousemove 922 61 click 1 mousemove 960 740", "GLOBALE SYSTEMANGABEN"),
         line("mousemove 500 450 click 5", "> scroll @21 30"), line("click 5 click 5 click 5", "> scroll @21 30")});
    look("global_settings_scrolled");
}

}  // namespace
