#pragma once
// The window back end of the user-interface layer (PLANEFRAME_UI=sdl): the sheets in an SDL
// window drawn with Dear ImGui, over the software screen. With a script named by
// PLANEFRAME_UI_SCRIPT its verbs reach the sheets as mouse and keyboard input at the
// controls as ImGui laid them out, so a script runs through the same controls a user works.

namespace platform::sdl {

// Installs the back end: the window opens with the graphics mode.
void install();

}  // namespace platform::sdl
