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

// The main window's buttons at 1024 x 768: save, the tree-view popup and its system table,
// the design checks, the print options, the display, the section chooser.
constexpr const char* kSave = "mousemove 18 25 click 1 mousemove 960 740";
constexpr const char* kSaved = "aktualisiere KVX-Symbol";
constexpr const char* kSystemPopup = "mousemove 950 61 click 1";
constexpr const char* kSystemTable = "mousemove 64 100 click 1 mousemove 960 740";
constexpr const char* kSystemTableListed = "button #2 \"bestätigen\"";
constexpr const char* kSystemTableConfirm = "mousemove 670 591 click 1 mousemove 960 740";

// A component of tests/fixtures/editor in the editor's window.
class KeysInXWindow : public EditorInXWindowSession {
protected:
    KeysInXWindow(const std::string& id, const char* fixture) : EditorInXWindowSession(id, std::string(fixture) == "portal") {
        if (!*fixture || std::string(fixture) == "portal") return;
        for (const auto& f : fs::directory_iterator(testsupport::fixtures_dir() / "editor" / fixture))
            if (f.path().extension() != ".py") fs::copy_file(f.path(), portal_.folder() / f.path().filename());
    }
    void act(const std::vector<Action>& actions) {
        screen_ = screen_dump();
        for (const Action& a : actions) run(a, seen_);
        seen_ = transcript().size();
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

}  // namespace
