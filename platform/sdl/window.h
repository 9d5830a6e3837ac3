#pragma once
// The window of the back end: one SDL window with a renderer of the software screen's size,
// the software screen shown as one texture under Dear ImGui's windows, and the frame loop's
// two halves around the code that lays out the ImGui windows.

#include <string>
#include <vector>

#include "platform/screen/entry.h"

struct SDL_Window;
struct SDL_Texture;
union SDL_Event;

namespace platform::sdl {

// Input of one frame given in place of the mouse and keyboard (a script's verbs, tests):
// the mouse at (x, y) with its buttons, typed characters (UTF-8) and one key (an ImGuiKey_).
struct InjectedInput {
    bool mouse = false;
    float x = 0, y = 0;
    bool left = false, right = false;
    std::string characters;
    int key = -1;
};

// Opens the window; false and the reason when SDL or the window fails, or when SDL fell
// back to its offscreen or dummy driver without SDL_VIDEODRIVER asking for it (no display).
bool open_window(int width, int height, std::string* reason);
void close_window();
bool window_is_open();
SDL_Window* sdl_window();
// The name of the video driver SDL runs on.
std::string video_driver();

// Waits at most `milliseconds` for the next event; false when none came.
bool wait_event(SDL_Event* event, int milliseconds);

// Gives one of the window's events to ImGui and keeps the mouse as the events taken so far
// leave it: the frames show the mouse of the events, not where the pointer is by now, so a
// press and a release that arrive together still show as two states. True when the event
// pressed or released a mouse button or pressed a key: its frame must be laid out before the
// next event is taken.
bool take_event(const SDL_Event& event);
// The longest pause between the two presses of a double click.
void set_double_click_time(double seconds);
// Whether the left button's press that holds it down was the second one of a double click.
bool double_click_held();

// A new frame: ImGui's own input from SDL, then the injected input over it.
void begin_frame(const InjectedInput* injected);
// Shows the software screen, ImGui's windows over it, and presents the frame.
void end_frame();
// The software screen's texture as of the last frame (for areas that show a part of it).
SDL_Texture* screen_texture();
// A texture of the screen's size of its own for each slot, filled with `pixels` (a picture
// made from the screen's, rows from the top); kept until the window closes.
SDL_Texture* picture_texture(std::size_t slot, const std::vector<platform::screen::Rgb>& pixels);
// What the frame shows under ImGui's windows: a texture of the screen's size; nullptr, the
// software screen itself. Set anew for each frame.
void set_frame_ground(SDL_Texture* ground);

// The last frame as drawn, RGB rows from the top; false when there is no window.
bool read_frame(std::vector<platform::screen::Rgb>* pixels, int* width, int* height);

}  // namespace platform::sdl
