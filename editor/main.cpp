#include <string>

#include "editor/core/entry.h"
#include "editor/loads/load_model.h"
#include "editor/model/entry.h"
#include "editor/sections/sections.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"
#ifdef PLANEFRAME_WITH_SDL
#include "platform/sdl/entry.h"
#endif

namespace {

namespace kvx = platform::kvx;
namespace vw = platform::vemowin;

// Where the chosen back end is missing, the graphics mode fails with the reason.
#ifndef PLANEFRAME_WITH_SDL
bool no_window_in_this_build(int, int, std::string* reason) {
    *reason = "this editor is built without its window back end (SDL2 and Dear ImGui were missing)";
    return false;
}
#endif
bool unknown_backend(int, int, std::string* reason) {
    *reason = "PLANEFRAME_UI names no back end (headless or sdl)";
    return false;
}

void choose_user_interface() {
    switch (vw::chosen_backend()) {
        case vw::Choice::headless: return;
        case vw::Choice::window:
#ifdef PLANEFRAME_WITH_SDL
            platform::sdl::install();
#else
            kvx::set_graphics_window({no_window_in_this_build, nullptr});
#endif
            return;
        case vw::Choice::unknown: kvx::set_graphics_window({unknown_backend, nullptr}); return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The editor's window: its session of the user-interface layer, and of the window back end
    // where it is built, bound from here to the program's end.
    vw::Session session;
    vw::SessionBinding bound(session);
#ifdef PLANEFRAME_WITH_SDL
    platform::sdl::Session window;
    platform::sdl::SessionBinding window_bound(window);
#endif
    choose_user_interface();
    editor::model::Editor editor;
    editor::loads::install_load_model_sheets(editor);
    editor::loads::install_upper_sheets(editor);
    editor::sections::install_section_sheets(editor);
    return editor::core::editor_main(editor, argc, argv);
}
