#pragma once
// A walk through every sheet the main window's buttons, menus and popups open on the portal
// frame of tests/fixtures/sdl/portal, under one script: the tests that look at each sheet
// (its pictures, its lists) share it.

#include <filesystem>
#include <string>
#include <vector>

namespace sdltest {

// A sheet of the walk: the verbs that open it, look at it and leave it, with its golden
// picture ("" for none), taken while it is open.
struct WalkStep {
    const char* sheet;
    const char* opens;
    const char* golden;
    const char* leaves;
};

extern const std::vector<WalkStep> kWalk;

// The walk as a script that ends the editor; with `frames` not empty it takes the golden
// pictures into that folder.
std::string walk_script(const std::filesystem::path& frames);

}  // namespace sdltest
