#pragma once
// Our stand-in of the desktop services that calc and editor call: the current object's
// names, the window title, the hand-over of standard input and output, the connection to
// the graphics server, the theme colours and the available-memory query.
//
// There is no desktop here: the services keep what they are told, draw nothing and never
// block. The current object is the component the program was started for; the program
// names it with set_current_object.
//
// What the services keep belongs to one desktop session (a Desktop), made by whoever opens
// the window or runs the program and bound by it (a DesktopBinding) for the session's life;
// the calls act on the desktop bound and fail with std::logic_error when none is. The memory
// query and the start of a program keep nothing and need none.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/entry.h"

namespace platform::kvx {

// One desktop session: the current object, the window title, the connection and graphics
// mode, the window's close and size functions and limits, the window back end.
class Desktop {
public:
    static constexpr const char* kBoundName = "the desktop";
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    struct State;
    State& state() { return *state_; }

private:
    std::unique_ptr<State> state_;
};

// Binds a desktop to the calls for the binding's lifetime; one at a time.
using DesktopBinding = common::Binding<Desktop>;

// The component the program works on (its identifier); empty: no current object.
void set_current_object(std::string_view identifier);

// The current object's basic, file and suffix name, or nullptr when there is none. Each can
// be given by an environment variable of ours (PLANEFRAME_CUROB_BASICNAME, ..._FILERNAME,
// ..._SUFFIXNAME, ..._PROGRAMNAME, ..._PROGRAMPATH, ..._DATAPATH), which wins over the object.
const char* CurOb_Basicname_();
const char* CurOb_Filername_();
const char* CurOb_Suffixname_();
const char* CurOb_Programname_();
const char* CurOb_Programpath_();
// The private data folder of the current object's program ("." when not given).
const char* CurOb_Privat_Datapath_();

// The desktop window's title (kept; see frame_title).
void KVXSetFrameTitle_(const char* title);
const std::string& frame_title();

// Standard input and output of the program go to the desktop. Here they stay where they
// are; the functions are kept only to be called.
using StdioFunction = int (*)(int);
void KVXSetStdioFctPtr_(StdioFunction input, StdioFunction output);

// Connection to the desktop's graphics; debug 1 when VIRIVAZ is set. Returns 1.
int Init_Server_Application_(int debug);
void Exit_Server_Application_();
bool server_connected();
// The desktop's handler for device errors (nothing to install here).
void initDOSCritErr_(int connection);

// Palette index of a theme colour: -6 background, -4 button face, -3 dark edge, -2 light
// edge, -1 bar background, -15 shadow.
int GetKVXColor_(int theme_code);

// The window of the program and the desktop's requests to it. The close function returns
// 0x8000 to allow the close; the size function is told the new size.
using CloseFunction = std::function<int()>;
using SizeFunction = std::function<int(int width, int height)>;
void KVXSetCloseFct_(CloseFunction function);
void KVXSetSizeFct_(SizeFunction function);
inline constexpr int kCloseAllowed = 0x8000;
// The desktop asks to close the window: the close function decides; allowed, the program
// ends with exit code 0 (the desktop's close of the process).
void request_close();
// The desktop's window got a new size: kept as the screen size, then told to the program.
void request_resize(int width, int height);
void KVXSetMinMaxSize_(int min_width, int min_height, int max_width, int max_height);
// The limits last set by KVXSetMinMaxSize_ (all 0 before).
struct WindowLimits {
    int min_width = 0, min_height = 0, max_width = 0, max_height = 0;
};
WindowLimits window_limits();

// Starts the graphics mode on a screen of PLANEFRAME_SCREEN_SIZE ("WxH", default 1024x768);
// 0 on success, non-zero when PLANEFRAME_GRAPHICS_FAIL names a reason (written to standard
// error).
int Init_Grafik_Mode_();
void Exit_Grafik_Mode_();
// A window back end opens its window at the start of the graphics mode (false and the
// reason when it cannot) and closes it at its end.
struct GraphicsWindow {
    bool (*open)(int width, int height, std::string* reason) = nullptr;
    void (*close)() = nullptr;
};
void set_graphics_window(GraphicsWindow window);
bool graphics_mode_on();

// Starts a program by an absolute path with an argument vector (no shell) and, with mode 0,
// waits for its end; returns its exit code, -1 when it cannot be started.
int KVXSpawnv_(int mode, const char* program, const char* const* arguments);

// Free memory in bytes (the machine's available memory); 0 or less: not known.
std::int64_t Available_Extended_Memory_();

}  // namespace platform::kvx
