// Every control a person can reach from the main window does something: the main sheet's
// buttons, the sheets and pop-ups they open, and the entries of the right button's menu are
// each clicked once, in a run of their own, on the portal frame of tests/fixtures/sdl/portal
// with beam 2 selected. A click counts when the transcript shows anything after it besides the
// edit's end and its going on in the same sheet (a new sheet, a message, a question, a status
// text, a redrawn listing); a check box or radio button without a code of its own shows the
// click in its box, and counts when the click was taken. A greyed control is left out, and so
// is the radio button already chosen, which a click leaves as it is. In the window's run of the tests (window_ui.*)
// every click goes through the window back end at the control's place and must leave the transcript of the headless
// run.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/editor/core/editor_run.h"
#include "tests/support/golden.h"

namespace controlsweep {

using editortest::EditorRun;
using editortest::run_editor;

// The portal selected at beam 2 (from node 2 at x 0 to node 3 at x 6, both at z -4).
const std::string kSelectBeam = "click 3m -4m\n";
constexpr const char* kMainRect = "sheet \"\" 0 0 1023 767";

std::string portal_model() {
    std::ifstream in(testsupport::golden_file("sdl/portal/rahmXXTK.EIN"), std::ios::binary);
    std::stringstream model;
    model << in.rdbuf();
    return model.str();
}

EditorRun run_script(const std::string& script) {
    static const std::string model = portal_model();
    return run_editor({"rahm"}, script, {}, {{"rahmXXTK.EIN", model}});
}

// A run that only looks at a menu's entries, which a script names by a path that is refused
// after the menu was listed: headless only (the window refuses such a path before).
EditorRun probe_menu(const std::string& script) {
    static const std::string model = portal_model();
    return run_editor({"rahm"}, script, {{"PLANEFRAME_UI", ""}}, {{"rahmXXTK.EIN", model}});
}

// A control of the innermost sheet and the verb that clicks it.
struct Control {
    std::string verb;
    std::string line;    // its listing line
    bool coded = false;  // it ends the edit with a code; else its own box shows the click
};

struct Listing {
    std::string head;  // the sheet's line
    std::vector<Control> controls;
};

// The last sheet listed in the run from line `from` on, with its active controls.
Listing last_listing(const EditorRun& run, int from) {
    Listing l;
    int start = -1;
    for (int i = from; i < static_cast<int>(run.transcript.size()); ++i)
        if (run.transcript[static_cast<std::size_t>(i)].rfind("sheet ", 0) == 0) start = i;
    if (start < 0) return l;
    l.head = run.transcript[static_cast<std::size_t>(start)];
    int number = 0;
    for (std::size_t i = static_cast<std::size_t>(start) + 1; i < run.transcript.size(); ++i) {
        const std::string& line = run.transcript[i];
        if (line.rfind("    ", 0) == 0) continue;  // a table's row
        if (line.rfind("  ", 0) != 0) break;
        ++number;
        const bool active = line.ends_with(" active") && !line.ends_with(" chosen active");
        const std::string ref = "@" + std::to_string(number);
        const std::size_t word = line.find(' ', 2);
        const bool coded = word != std::string::npos && line.compare(word + 1, 1, "#") == 0;
        if (active && (line.rfind("  button ", 0) == 0 || line.rfind("  alternative ", 0) == 0))
            l.controls.push_back({"press " + ref, line, coded});
        if (active && line.rfind("  logical ", 0) == 0) l.controls.push_back({"toggle " + ref, line, coded});
    }
    return l;
}

// The lines after the verb's own line; the index of that line through `at`.
std::vector<std::string> lines_after(const EditorRun& run, const std::string& verb, int* at) {
    *at = -1;
    for (int i = static_cast<int>(run.transcript.size()) - 1; i >= 0 && *at < 0; --i)
        if (run.transcript[static_cast<std::size_t>(i)] == "> " + verb) *at = i;
    if (*at < 0) return {};
    return {run.transcript.begin() + *at + 1, run.transcript.end()};
}

// A failure of the run other than its script's end: the click was refused (in the window:
// the control was not shown or did not answer).
bool refused(const std::vector<std::string>& after) {
    for (const std::string& line : after)
        if (line.rfind("FAIL", 0) == 0 && line.find("the script ended while") == std::string::npos) return true;
    return false;
}

bool shows_something(const std::vector<std::string>& after) {
    for (const std::string& line : after) {
        const bool quiet = line.rfind("edit ended with code", 0) == 0 || line.rfind("edit \"", 0) == 0 ||
                           line.rfind("window size", 0) == 0 || line.rfind("FAIL", 0) == 0;
        if (!quiet) return true;
    }
    return false;
}

struct Sweep {
    std::vector<std::string> did_nothing;
    int clicked = 0;

    // Clicks each control of the sheet that `path` leads to; one level deeper for the sheets
    // that a click opens.
    void sheet(const std::string& path, const Listing& listing, int depth) {
        for (const Control& c : listing.controls) {
            const EditorRun run = run_script(path + c.verb + "\n");
            ++clicked;
            int at = -1;
            const std::vector<std::string> after = lines_after(run, c.verb, &at);
            if (at < 0 || refused(after) || (c.coded && !shows_something(after))) {
                did_nothing.push_back(listing.head + " |" + c.line);
                continue;
            }
            const Listing opened = last_listing(run, at + 1);
            const bool new_sheet =
                !opened.head.empty() && opened.head.rfind(kMainRect, 0) != 0 && opened.head != listing.head;
            if (depth < 2 && new_sheet && run.transcript.back().find("Edit_Prop_Sheet_ waits") != std::string::npos)
                sheet(path + c.verb + "\n", opened, depth + 1);
        }
    }

    // The entries of the right button's menu and of its submenus.
    void menu(const std::string& path) {
        const EditorRun run = probe_menu(path + "rclick 400 400\nmenu \"-/-\"\n");
        const int at = run.find("menu width");
        ASSERT_GE(at, 0) << "no menu";
        for (const std::string& entry : entries(run.transcript[static_cast<std::size_t>(at)])) {
            if (!entry.ends_with(">")) {
                press_entry(path, entry);
                continue;
            }
            const std::string label = entry.substr(0, entry.size() - 1);
            const EditorRun sub = probe_menu(path + "rclick 400 400\nmenu \"" + label + "/-\"\n");
            const int sub_at = sub.find("menu width", sub.find("menu width") + 1);
            if (sub_at < 0) continue;
            for (const std::string& e : entries(sub.transcript[static_cast<std::size_t>(sub_at)]))
                if (!e.ends_with(">")) press_entry(path, label + "/" + e);
        }
    }

    void press_entry(const std::string& path, const std::string& entry) {
        const std::string verb = "menu " + entry;
        const EditorRun run = run_script(path + "rclick 400 400\n" + verb + "\n");
        ++clicked;
        int at = -1;
        const std::vector<std::string> after = lines_after(run, verb, &at);
        // The menu's own line of the choice says nothing of what followed.
        std::vector<std::string> rest;
        for (const std::string& line : after)
            if (line.rfind("menu chose", 0) != 0) rest.push_back(line);
        if (at < 0 || refused(rest) || !shows_something(rest)) did_nothing.push_back("menu " + entry);
    }

    // The enabled entries of a menu's line: "menu width 13: "A" "B"(off) "C">".
    static std::vector<std::string> entries(const std::string& line) {
        std::vector<std::string> out;
        for (std::size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open)) {
            const std::size_t close = line.find('"', open + 1);
            if (close == std::string::npos) break;
            std::string label = line.substr(open + 1, close - open - 1);
            const bool off = line.compare(close + 1, 5, "(off)") == 0;
            const bool sub = close + 1 < line.size() && line[close + 1] == '>';
            if (!off) out.push_back(label + (sub ? ">" : ""));
            open = close + 1;
        }
        return out;
    }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(ControlSweep, EveryActiveControlReachableFromTheMainWindowDoesSomething) {
    const EditorRun start = run_script(kSelectBeam);
    const Listing main = last_listing(start, 0);
    ASSERT_EQ(main.head.rfind(kMainRect, 0), 0u) << main.head;
    ASSERT_FALSE(main.controls.empty());
    Sweep sweep;
    sweep.sheet(kSelectBeam, main, 1);
    sweep.menu(kSelectBeam);
    EXPECT_GT(sweep.clicked, 100);
    EXPECT_EQ(joined(sweep.did_nothing), "");
}

}  // namespace controlsweep
