// Every sheet and pop-up the main window reaches, opened in turn in one run of the editor in its
// window (offscreen, under a script, through the window back end) on a frame with nodes, beams,
// sections of every kind, loads and a design check (tests/fixtures/editor/print_list). The
// window's frames are held against what the program drew:
//   - every text the program drew inside the sheet while it opened (the draw trace's pxText_
//     calls, as far as the screen still shows them) shows in the window's frame at its place;
//   - after the sheet closed, the drawing area shows the pixels it showed before it opened.
// A visit's check of its own runs on the pictures of its visit (Visit::check).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/sdl/frame_picture.h"
#include "tests/platform/sdl/portal_component.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using sdltest::Image;

struct Box {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    bool empty() const { return x2 < x1 || y2 < y1; }
    Box cut(const Box& o) const {
        return {std::max(x1, o.x1), std::max(y1, o.y1), std::min(x2, o.x2), std::min(y2, o.y2)};
    }
};

// A text of the draw trace: where and what, with the viewport it was drawn in.
struct DrawnText {
    int x = 0, y = 0;
    std::string text;
    Box viewport;
};

// What one visit of a sheet left: the window's frames before it opened, while open and after it
// closed, the software screen while open, the innermost sheet's place then, and the texts drawn
// while it opened.
struct VisitPictures {
    std::string name;
    Image before, open, after, screen_open;
    Box sheet;
    std::string sheet_line;
    std::vector<std::string> listing;  // the innermost sheet's lines of the transcript, its own first
    std::vector<DrawnText> texts;
};

// One sheet of the sweep: the script lines that open it and those that close it again (before
// them, the lines that prepare the main window, such as the load case a sheet ends in); a
// check of its own on its pictures (empty: none).
struct Visit {
    const char* name;
    std::string open, close;
    std::string prepare;
    std::function<void(const VisitPictures&)> check;
};

// The fixture's model as component "list": beam 1 selected (from node 2 at x 0 to node 3 at
// x 3, both at z 3), so that the buttons of a selection are active.
const char* kSelect = "click 1.5m 3m\n";

// A click on the drawing far from the frame: ends a pop-up that a click outside it ends.
const char* kOutside = "click 600 600\n";

// The sheets of a load case and of an imperfection end with it shown.
const char* kLoadCaseOne = "choose $selector_mode_choice 0\nchoose $selector_index 0\n";
// (The choice of the imperfections opens the imperfection's sheet.)
const char* kImperfectionOne = "choose $selector_mode_choice 1\npress OK\n";

// The window's frame while the sheet is open (or after it closed) against its golden picture.
std::function<void(const VisitPictures&)> golden_frame(Image VisitPictures::*frame, const char* golden) {
    return [frame, golden](const VisitPictures& p) {
        testsupport::expect_golden(std::string("sdl/sheet_sweep/") + golden + ".png", sdltest::encode_png(p.*frame),
                                   sdltest::expect_within_tolerance);
    };
}

// The goldens were looked at when they were written: the tree view with every object of the
// fixture (Bauteil, System, Stäbe with "lose Gruppe" (Stab 1, 2), "Kette" (Stab 3 to 5), Stab 6
// to 8, Knoten 1 to 9, Einwirkungen with LF 1 to 3 under their actions, the imperfections
// Schiefstellung and Eigenform, Nachweise with their collectives); the section chooser with its
// headline "Es ist 1 Stab ausgewählt.", "MATERIAL:", "QUER- SCHNITTS- TYP:", "typisierter
// Stahlbetonquerschnitt" and "STAHLBETON:" beside its lists; the main window as the editor
// started, with "4 Lastbilder" in its right column and the load case's name "Eigenlast" in the
// status line; the main window after the saved model was loaded again (in the imperfections,
// as the sweep left it) with "2 Lastbilder" and the frame drawn whole.
const std::vector<Visit>& visits() {
    static const std::vector<Visit> all = {
        {"global_settings", "press #1\n", "close\n", "", {}},
        {"system_popup", "press #2\n", kOutside, "", {}},
        {"tree_view", "press #2\npress #1\n", "close\n", "", golden_frame(&VisitPictures::open, "tree_view")},
        // The tables' ends build the main window anew, without a selection.
        {"system_table", "press #2\npress #2\n", std::string("press abbrechen\n") + kSelect, "", {}},
        {"hinges", "press #3\n", "press abbrechen\n", "", {}},
        {"section_chooser", "press #4\n", "press abbrechen\n", "",
         golden_frame(&VisitPictures::open, "section_chooser")},
        {"design_options", "press #5\n", "press abbrechen\n", "", {}},
        {"load_picture_table", "press #7\n", std::string("press abbrechen\n") + kSelect, "", {}},
        {"design_checks", "press #8\n", "press bestätigen\n", "", {}},
        {"print_options", "press #9\n", "press abbrechen\n", "", {}},
        {"display", "press #10\n", "press abbrechen\n", "", {}},
        {"exit_sheet", "press #11\n", "press abbrechen\n", "", {}},
        {"creation_popup", "press #12\n", kOutside, "", {}},
        {"edit_popup", "press #13\n", kOutside, "", {}},
        {"data_check", "press #22\n", "press Ende\n", "", {}},
        {"data_check_log", "press #22\npress Protokoll\n", "press Ende\npress Ende\n", "", {}},
        {"new_group", "press #27\n", "press abbrechen\n", "", {}},
        {"groups", "press #28\n", "press OK\n", "", {}},
        {"warning", "press #33\n", "press OK\npress abbrechen\n", "", {}},
        {"actions", "press #33\npress OK\n", "press abbrechen\n", "", {}},
        {"load_case", "press #34\npress OK\n", "press OK\n", kLoadCaseOne, {}},
        {"imperfection", "press #35\n", "press OK\n", kImperfectionOne, {}},
        {"load_case_search", "press #38\n", "choose $load_case_names 0\n", "", {}},
        {"reload_question", "press #21\n", "answer no\n", "", {}},
        // The main window made anew for the model loaded again.
        {"reload", "press #21\n", "answer yes\n", "", golden_frame(&VisitPictures::after, "main_window_reloaded")},
    };
    return all;
}

Image read_png(const fs::path& file) {
    Image image;
    EXPECT_TRUE(fs::exists(file)) << file;
    if (fs::exists(file)) {
        EXPECT_TRUE(sdltest::decode_png(testsupport::read_text(file), &image)) << file;
    }
    return image;
}

const unsigned char* at(const Image& i, int x, int y) {
    return &i.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(i.width) + static_cast<std::size_t>(x)) * 3];
}

int distance(const unsigned char* a, const unsigned char* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// Whether `b` has the colour of `a`'s pixel at its place or one pixel beside it.
bool shown_nearby(const Image& a, const Image& b, int x, int y, int levels = 0) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int u = x + dx, v = y + dy;
            if (u >= 0 && v >= 0 && u < b.width && v < b.height && distance(at(a, x, y), at(b, u, v)) <= levels)
                return true;
        }
    return false;
}

// The words of a trace line: "pxText_ X Y "TEXT"".
bool drawn_text(const std::string& line, DrawnText* t) {
    if (line.rfind("pxText_ ", 0) != 0) return false;
    std::istringstream in(line.substr(8));
    in >> t->x >> t->y;
    const std::size_t open = line.find('"'), close = line.rfind('"');
    if (open == std::string::npos || close <= open) return false;
    t->text = line.substr(open + 1, close - open - 1);
    return true;
}

// The trace between the pictures `from` and `to`: the texts drawn, each with its viewport.
std::vector<DrawnText> texts_between(const std::vector<std::string>& trace, const std::string& from,
                                     const std::string& to) {
    std::vector<DrawnText> texts;
    Box viewport{0, 0, 1023, 767};
    bool inside = false;
    for (const std::string& line : trace) {
        if (line == "png " + from) inside = true;
        if (line == "png " + to) break;
        if (line.rfind("pxView_ ", 0) == 0) {
            std::istringstream in(line.substr(8));
            in >> viewport.x1 >> viewport.y1 >> viewport.x2 >> viewport.y2;
        }
        DrawnText t;
        if (inside && drawn_text(line, &t)) {
            t.viewport = viewport;
            texts.push_back(t);
        }
    }
    return texts;
}

// The innermost sheet listed before the picture `name` was taken: its listing and its place.
Box sheet_before(const std::vector<std::string>& transcript, const std::string& name,
                 std::vector<std::string>* listing) {
    Box b;
    bool listed = false;  // within the lines of the last sheet listed
    for (const std::string& l : transcript) {
        if (l == "> png " + name) break;
        if (l.rfind("sheet \"", 0) != 0) {
            listed = listed && l.rfind("  ", 0) == 0;
            if (listed) listing->push_back(l);
            continue;
        }
        listed = true;
        const std::size_t close = l.find('"', 7);
        std::istringstream in(l.substr(close + 1));
        in >> b.x1 >> b.y1 >> b.x2 >> b.y2;
        *listing = {l};
    }
    return b;
}

std::vector<std::string> lines_of(const fs::path& file) {
    std::istringstream in(fs::exists(file) ? testsupport::read_text(file) : "");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The run: the fixture's model, the visits in turn, each between its three pictures.
struct SweepRun {
    Image start;  // the main window as the editor started
    std::vector<VisitPictures> pictures;
    std::string errors;
    int exit_code = -1;
    std::vector<std::string> shown_lists;  // what the window's lists showed (PLANEFRAME_UI_SHOWN_LISTS)
};

SweepRun run_sweep(const std::vector<Visit>& all) {
    sdltest::PortalComponent component(testsupport::golden_file("editor/print_list/listXXTK.EIN"), "list");
    const fs::path frames = component / "frames";
    fs::create_directories(frames);
    std::string script = std::string("png start.png\n") + kSelect;
    for (const Visit& v : all) {
        const std::string n = v.name;
        script += v.prepare + "png " + n + "_before.png\n" + v.open + "png " + n + "_open.png\n" + v.close + "png " +
                  n + "_after.png\n";
    }
    script += "press #11\npress #3\nanswer yes\n";
    testsupport::write_text(component / "script.txt", script);
    const fs::path trace = component / "trace.txt", transcript = component / "transcript.txt";
    const fs::path shown = component / "shown_lists.txt";
    SweepRun run;
    run.exit_code = component.run_editor(
        component / "script.txt", frames, component / "errors.txt", true,
        {"PLANEFRAME_DRAW_TRACE=" + trace.string(), "PLANEFRAME_UI_TRANSCRIPT=" + transcript.string(),
         "PLANEFRAME_UI_SHOWN_LISTS=" + shown.string()});
    run.errors = testsupport::read_text(component / "errors.txt");
    run.shown_lists = lines_of(shown);
    if (run.exit_code != 0) return run;
    run.start = read_png(frames / "start.png");
    const std::vector<std::string> trace_lines = lines_of(trace), transcript_lines = lines_of(transcript);
    for (const Visit& v : all) {
        const std::string n = v.name;
        VisitPictures p;
        p.name = n;
        p.before = read_png(frames / (n + "_before.png"));
        p.open = read_png(frames / (n + "_open.png"));
        p.after = read_png(frames / (n + "_after.png"));
        p.screen_open = read_png(component.folder() / (n + "_open.png"));
        p.sheet = sheet_before(transcript_lines, n + "_open.png", &p.listing);
        if (!p.listing.empty()) p.sheet_line = p.listing.front();
        p.texts = texts_between(trace_lines, n + "_before.png", n + "_open.png");
        run.pictures.push_back(std::move(p));
    }
    return run;
}

constexpr int kInk = 48;  // levels a text's pixel stands off its ground

// A text's ink on the screen: the pixels of its box that stand off the box's commonest colour.
std::vector<std::pair<int, int>> ink_of(const Image& screen, const Box& box) {
    std::map<std::vector<unsigned char>, int> count;
    for (int y = box.y1; y <= box.y2; ++y)
        for (int x = box.x1; x <= box.x2; ++x) ++count[{at(screen, x, y), at(screen, x, y) + 3}];
    const auto ground =
        std::max_element(count.begin(), count.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::pair<int, int>> ink;
    if (ground == count.end()) return ink;
    for (int y = box.y1; y <= box.y2; ++y)
        for (int x = box.x1; x <= box.x2; ++x)
            if (distance(at(screen, x, y), ground->first.data()) > kInk) ink.emplace_back(x, y);
    return ink;
}

// The texts of the sheet whose ink on the screen does not show in the window's frame; the
// frame shows a pixel of ink when it has its colour there or one pixel beside.
std::vector<std::string> texts_missing(const VisitPictures& p) {
    std::vector<std::string> missing;
    if (p.open.width != p.screen_open.width || p.open.height != p.screen_open.height || p.open.rgb.empty())
        return {"no pictures"};
    const Box screen{0, 0, p.open.width - 1, p.open.height - 1};
    for (const DrawnText& t : p.texts) {
        const int width = std::max<int>(6, static_cast<int>(t.text.size()) * 6);
        const Box box = Box{t.x, t.y - 10, t.x + width, t.y + 2}.cut(p.sheet).cut(t.viewport).cut(screen);
        if (t.x < p.sheet.x1 || t.x > p.sheet.x2 || t.y < p.sheet.y1 || t.y > p.sheet.y2 || box.empty()) continue;
        const auto ink = ink_of(p.screen_open, box);
        if (ink.size() < 3) continue;  // drawn over since, the screen no longer shows it
        std::size_t shown = 0;
        for (auto [x, y] : ink) shown += shown_nearby(p.screen_open, p.open, x, y, kInk);
        if (shown * 2 < ink.size())
            missing.push_back("\"" + t.text + "\" at " + std::to_string(t.x) + " " + std::to_string(t.y));
    }
    return missing;
}

// The main window's drawing area at 1024 x 768, inside its rulers (editor/core/main_window.cpp).
constexpr Box kDrawingArea{21, 61, 882, 725};

// The pixels of the box that differ, and the box around them. A pixel differs when the other
// picture has its colour neither there nor one pixel beside: where two lines meet, the one
// drawn last by a repaint in another order is no difference.
struct Change {
    int pixels = 0;
    Box around{10000, 10000, -1, -1};
};

Change pixels_changed(const Image& a, const Image& b, const Box& box) {
    Change c;
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) return {-1, {}};
    for (int y = box.y1; y <= box.y2; ++y)
        for (int x = box.x1; x <= box.x2; ++x)
            if (!shown_nearby(a, b, x, y) || !shown_nearby(b, a, x, y)) {
                ++c.pixels;
                c.around = {std::min(c.around.x1, x), std::min(c.around.y1, y), std::max(c.around.x2, x),
                            std::max(c.around.y2, y)};
            }
    return c;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
}

// The sweep runs once for the tests that look at it.
const SweepRun& sweep() {
    static const SweepRun run = run_sweep(visits());
    return run;
}

TEST(SheetSweep, EverySheetShowsTheTextsTheProgramDrewAndGivesBackTheDrawingWhenItCloses) {
    const SweepRun& run = sweep();
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    testsupport::expect_golden("sdl/sheet_sweep/main_window_at_start.png", sdltest::encode_png(run.start),
                               sdltest::expect_within_tolerance);
    for (std::size_t i = 0; i < run.pictures.size(); ++i) {
        const VisitPictures& p = run.pictures[i];
        SCOPED_TRACE(p.name + " (" + p.sheet_line + ")");
        EXPECT_FALSE(p.texts.empty() && p.name == "data_check_log") << "the log drew no text";
        EXPECT_EQ(joined(texts_missing(p)), "") << "texts drawn in the sheet that the window does not show";
        const Change c = pixels_changed(p.before, p.after, kDrawingArea);
        EXPECT_EQ(c.pixels, 0) << "the drawing area changed within " << c.around.x1 << " " << c.around.y1 << " "
                               << c.around.x2 << " " << c.around.y2;
        if (visits()[i].check) visits()[i].check(p);
    }
}

// Every string list the sweep passes shows, closed, the entry its value chooses: a list that
// drops down shows it in its box, a list in a box of several lines has it in view. The window
// reports each change of what the lists of the sheet a person works on show, as
//   TITLE @N shows "ENTRY" chosen "ENTRY".
TEST(SheetSweep, EveryListShowsTheEntryItsValueChooses) {
    const SweepRun& run = sweep();
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    std::set<std::string> sheets;
    for (const std::string& line : run.shown_lists) {
        const std::size_t shows = line.find(" shows \""), chosen = line.rfind("\" chosen \"");
        ASSERT_TRUE(shows != std::string::npos && chosen != std::string::npos && chosen > shows) << line;
        const std::string seen = line.substr(shows + 8, chosen - shows - 8);
        const std::string value = line.substr(chosen + 10, line.size() - chosen - 11);
        EXPECT_EQ(seen, value) << line;
        sheets.insert(line.substr(0, line.rfind(" @", shows)));
    }
    // The main window's load-case selector and the lists of the design checks, the load case,
    // the imperfection and the section chooser.
    EXPECT_EQ(sheets, (std::set<std::string>{"", "IMPERFEKTIONEN", "LASTFALLEIGENSCHAFTEN", "Nachweise",
                                             "QUERSCHNITTSANGABEN"}))
        << joined(run.shown_lists);
}

}  // namespace
