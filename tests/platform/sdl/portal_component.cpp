/*
 * Builds the scratch layout the editor runs in and starts the editor as a child process through a
 * shell command. Both constructors call make_folders first, because the model is copied into the
 * component folder that it creates. run_editor starts from an empty environment (env -i), so only
 * the variables of environment(), `more`, the back end, the script and the frame folder reach the
 * editor, which runs in folder().
 */
#include "tests/platform/sdl/portal_component.h"

#include <cstdlib>
#include <utility>

#include "tests/support/golden.h"

namespace sdltest {

namespace fs = std::filesystem;

void PortalComponent::make_folders() {
    // exec, temp and curob sit beside the component folder; the relative ../curob in environment()
    // reaches curob from folder(), where the editor runs.
    for (const fs::path& p : {folder(), dir_ / "exec", dir_ / "temp", dir_ / "curob"}) fs::create_directories(p);
    fs::copy_file(fs::path(PLANEFRAME_SOURCE_DIR) / "editor" / "data" / "nachweis.def",
                  dir_ / "curob" / "nachweis.def");
}

PortalComponent::PortalComponent(bool with_portal) {
    make_folders();
    // Named for the default id "rahm", giving rahmXXTK.EIN, the same form as id_ + "XXTK.EIN" in
    // the second constructor.
    if (with_portal) fs::copy_file(testsupport::golden_file("sdl/portal/rahmXXTK.EIN"), folder() / "rahmXXTK.EIN");
}

PortalComponent::PortalComponent(const fs::path& model, std::string id) : id_(std::move(id)) {
    make_folders();
    fs::copy_file(model, folder() / (id_ + "XXTK.EIN"));
}

std::vector<std::string> PortalComponent::environment() const {
    return {"DATA=" + (testsupport::fixtures_dir() / "radede" / "DATA").string(), "EXEC=" + (dir_ / "exec").string(),
            "TEMP=" + (dir_ / "temp").string(),
            "PLANEFRAME_CUROB_DATAPATH=../curob"};  // relative: the transcript names it
}

namespace {

// Keeps spaces in paths and values from splitting the word for the shell.
std::string in_single_quotes(const std::string& word) { return "'" + word + "'"; }

}  // namespace

int PortalComponent::run_editor(const fs::path& script, const fs::path& frames, const fs::path& errors, bool in_window,
                                const std::vector<std::string>& more) const {
    std::string command = "env -i";
    for (const std::string& v : environment()) command += " " + in_single_quotes(v);
    for (const std::string& v : more) command += " " + in_single_quotes(v);
    const std::vector<std::string> ui = in_window
                                            ? std::vector<std::string>{"PLANEFRAME_UI=sdl", "SDL_VIDEODRIVER=offscreen"}
                                            : std::vector<std::string>{"PLANEFRAME_UI=headless"};
    for (const std::string& v : ui) command += " " + in_single_quotes(v);
    command += " " + in_single_quotes("PLANEFRAME_UI_SCRIPT=" + script.string());
    command += " " + in_single_quotes("PLANEFRAME_UI_FRAME_DIR=" + frames.string());
    // PLANEFRAME_TEST_EDITOR names another editor program to hold against the same script (an
    // older build).
    const char* other = std::getenv("PLANEFRAME_TEST_EDITOR");
    // An unset or empty PLANEFRAME_TEST_EDITOR falls back to the built editor.
    const std::string program = other && *other ? other : PLANEFRAME_EDITOR_EXE;
    // Standard output is dropped, and the id follows the program as its argument, for example
    // 'editor' rahm > /dev/null 2> 'errors.txt'.
    command += " " + in_single_quotes(program) + " " + id_ + " > /dev/null 2> " + in_single_quotes(errors.string());
    return testsupport::run_command(command, folder());
}

}  // namespace sdltest
