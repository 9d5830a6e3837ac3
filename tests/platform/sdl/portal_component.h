#pragma once
// The portal frame of tests/fixtures/sdl/portal as a component the editor program runs on:
// a scratch folder with the component folder holding the saved model, the program folders
// the editor needs, and the environment that names them; or, without the saved model, the
// same folders for a new component.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace sdltest {

class PortalComponent {
public:
    explicit PortalComponent(bool with_portal = true);
    // Another component: the saved model `model` (a fixture file) as component `id`.
    PortalComponent(const std::filesystem::path& model, std::string id);

    // The folder to run `editor rahm` in.
    std::filesystem::path folder() const { return dir_ / "component"; }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
    // DATA, EXEC, TEMP and the current object's data path, as NAME=VALUE.
    std::vector<std::string> environment() const;
    // Runs the editor on the component under the script, offscreen in the window back end (its pictures
    // written into `frames`) or headless, its standard error into `errors`; the exit code.
    // `more` adds variables of the environment (NAME=VALUE).
    int run_editor(const std::filesystem::path& script, const std::filesystem::path& frames,
                   const std::filesystem::path& errors, bool in_window = true,
                   const std::vector<std::string>& more = {}) const;

private:
    void make_folders();
    testsupport::ScratchDir dir_;
    std::string id_ = "rahm";
};

}  // namespace sdltest
