/*
 * Provides the desktop-side calls of the KVX interface for programs running on a POSIX system,
 * keeping all of their data in the State of the Desktop that common::Binding returns as bound.
 * Names of the current object come from environment variables, converted to code page 850 and
 * stored so that the returned pointers outlive the call, and fall back to the identifier given by
 * set_current_object. Close and resize requests are passed to callbacks the program registers, and
 * graphics mode opens and closes through the optional GraphicsWindow functions. Each visible event
 * is written to the transcript, and child programs are started with posix_spawn.
 */
#include "platform/kvx/desktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "common/entry.h"
#include "platform/kvx/transcript.h"
#include "platform/screen/entry.h"

extern char** environ;

namespace platform::kvx {

struct Desktop::State {
    std::string object;
    std::string title;
    bool connected = false;
    bool graphics = false;
    CloseFunction close = nullptr;
    SizeFunction size = nullptr;
    WindowLimits limits;
    GraphicsWindow window;
    // The names taken from the environment, converted, where the pointers handed out point.
    std::map<std::string, std::string> kept;
};

Desktop::Desktop() : state_(std::make_unique<State>()) {}
Desktop::~Desktop() = default;

namespace {

// Every function here reaches the shared state through this accessor, so they all work on the one
// bound Desktop.
Desktop::State& desktop() { return common::Binding<Desktop>::bound().state(); }

const char* from_environment(const char* variable) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset, so callers fall through to their defaults.
    return value && *value ? value : nullptr;
}

// A name given in the environment (UTF-8) as the code page 850 text the programs keep.
const char* name_from_environment(const char* variable) {
    const char* value = from_environment(variable);
    if (!value) return nullptr;
    // The converted text is stored in kept under the variable's name, which owns the string the
    // returned pointer refers to.
    return (desktop().kept[variable] = common::cp850(value)).c_str();
}

// An empty identifier yields nullptr, which ends the fallback chains below.
const char* object_name() { return desktop().object.empty() ? nullptr : desktop().object.c_str(); }

}  // namespace

void set_current_object(std::string_view identifier) { desktop().object = std::string(identifier); }

const char* CurOb_Basicname_() {
    const char* given = name_from_environment("PLANEFRAME_CUROB_BASICNAME");
    // Falls back from the environment name to the identifier given by set_current_object, and to
    // nullptr if neither is set.
    return given ? given : object_name();
}
const char* CurOb_Filername_() {
    const char* given = name_from_environment("PLANEFRAME_CUROB_FILERNAME");
    // Without its own variable, the filer name falls back to the full basic-name chain.
    return given ? given : CurOb_Basicname_();
}
const char* CurOb_Suffixname_() { return name_from_environment("PLANEFRAME_CUROB_SUFFIXNAME"); }
const char* CurOb_Programname_() { return name_from_environment("PLANEFRAME_CUROB_PROGRAMNAME"); }
// Paths are returned as the environment gives them, without code page conversion.
const char* CurOb_Programpath_() { return from_environment("PLANEFRAME_CUROB_PROGRAMPATH"); }
const char* CurOb_Privat_Datapath_() {
    const char* given = from_environment("PLANEFRAME_CUROB_DATAPATH");
    // Without a data path the current directory is used.
    return given ? given : ".";
}

void KVXSetFrameTitle_(const char* title) {
    desktop().title = title ? title : "";
    transcript("window title \"" + desktop().title + "\"");
}
const std::string& frame_title() { return desktop().title; }

void KVXSetStdioFctPtr_(StdioFunction, StdioFunction) {}

// The argument is ignored and success is always reported.
int Init_Server_Application_(int) {
    desktop().connected = true;
    return 1;
}

void Exit_Server_Application_() { desktop().connected = false; }
bool server_connected() { return desktop().connected; }
void initDOSCritErr_(int) {}

int GetKVXColor_(int theme_code) {
    // The theme slots of the palette that the graphics start-up fills.
    switch (theme_code) {
        case -6: return 11;   // background: menu colour
        case -4: return 10;   // button face
        case -3: return 14;   // dark edge
        case -2: return 13;   // light edge
        case -1: return 11;   // bar background
        case -15: return 12;  // shadow
        // Theme codes not listed map to palette slot 0.
        default: return 0;
    }
}

std::int64_t Available_Extended_Memory_() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream in(line);
        std::string key;
        long long kb = 0;
        // Reads lines such as "MemAvailable: 2048 kB" and converts kB to bytes, so 2048 gives
        // 2097152; a missing file or key gives 0.
        if (in >> key >> kb && key == "MemAvailable:") return static_cast<std::int64_t>(kb) * 1024;
    }
    return 0;
}

void KVXSetCloseFct_(CloseFunction function) { desktop().close = std::move(function); }
void KVXSetSizeFct_(SizeFunction function) { desktop().size = std::move(function); }

void request_close() {
    transcript("desktop close request");
    // With no close callback, closing is allowed; any answer other than kCloseAllowed cancels it.
    const int answer = desktop().close ? desktop().close() : kCloseAllowed;
    if (answer != kCloseAllowed) return;
    transcript("desktop closes the program");
    // Flushes every stdio stream so that buffered output is written before exit ends the process.
    std::fflush(nullptr);
    std::exit(0);
}

void request_resize(int width, int height) {
    transcript("desktop resize " + std::to_string(width) + " " + std::to_string(height));
    // The screen size is updated before the callback runs, so the callback sees the new size.
    platform::screen::set_size(width, height);
    if (desktop().size) desktop().size(width, height);
}

void KVXSetMinMaxSize_(int min_width, int min_height, int max_width, int max_height) {
    desktop().limits = {min_width, min_height, max_width, max_height};
    transcript("window size " + std::to_string(min_width) + "x" + std::to_string(min_height) + " .. " +
               std::to_string(max_width) + "x" + std::to_string(max_height));
}

int Init_Grafik_Mode_() {
    // This variable forces start-up to fail, so the error path can be run on purpose; 1 means
    // failure and 0 success.
    if (const char* reason = from_environment("PLANEFRAME_GRAPHICS_FAIL")) {
        std::fprintf(stderr, "Grafikmodus nicht verfügbar: %s\n", reason);
        return 1;
    }
    int width = platform::screen::kDefaultWidth, height = platform::screen::kDefaultHeight;
    if (const char* size = from_environment("PLANEFRAME_SCREEN_SIZE")) {
        int w = 0, h = 0;
        // Accepts "WIDTHxHEIGHT" such as "1024x768"; malformed or non-positive values keep the
        // defaults.
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) width = w, height = h;
    }
    std::string reason;
    // Without an open callback no window is opened and start-up goes on as if it had succeeded.
    if (desktop().window.open && !desktop().window.open(width, height, &reason)) {
        std::fprintf(stderr, "Grafikmodus nicht verfügbar: %s\n", reason.c_str());
        return 1;
    }
    platform::screen::set_size(width, height);
    desktop().graphics = true;
    transcript("graphics mode " + std::to_string(width) + "x" + std::to_string(height));
    return 0;
}

void Exit_Grafik_Mode_() {
    if (desktop().graphics) transcript("graphics mode ended");
    // The window's close callback runs only if graphics mode was on, so a second call does nothing
    // but clear the flag.
    if (desktop().graphics && desktop().window.close) desktop().window.close();
    desktop().graphics = false;
}

WindowLimits window_limits() { return desktop().limits; }
void set_graphics_window(GraphicsWindow window) { desktop().window = window; }
bool graphics_mode_on() { return desktop().graphics; }

int KVXSpawnv_(int mode, const char* program, const char* const* arguments) {
    std::string line = "spawn";
    std::vector<char*> argv;
    for (const char* const* a = arguments; a && *a; ++a) {
        line += " \"" + std::string(*a) + "\"";
        // posix_spawn takes non-const pointers, hence the cast; the vector ends with the nullptr
        // the call requires.
        argv.push_back(const_cast<char*>(*a));
    }
    argv.push_back(nullptr);
    transcript(line);
    // Only an absolute path to an existing regular file is started: nothing is searched
    // along PATH and no shell sees the arguments.
    std::error_code ec;
    if (!program || !std::filesystem::path(program).is_absolute() || !std::filesystem::is_regular_file(program, ec)) {
        transcript(std::string("spawn refused: ") + (program ? program : ""));
        return -1;
    }
    // Flushing first keeps the parent's buffered output from showing up after the child's.
    std::fflush(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    // A non-zero mode returns 0 at once without waiting; mode 0 waits and returns the exit status,
    // or -1 if the wait fails or the child did not exit normally.
    if (mode != 0) return 0;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform::kvx
