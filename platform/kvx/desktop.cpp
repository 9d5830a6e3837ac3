#include "platform/kvx/desktop.h"

#include <fstream>
#include <sstream>

namespace platform::kvx {

namespace {

struct Desktop {
    std::string object;
    std::string title;
    bool connected = false;
};

Desktop& desktop() {
    static Desktop d;
    return d;
}

}  // namespace

void set_current_object(std::string_view identifier) { desktop().object = std::string(identifier); }

const char* CurOb_Basicname_() { return desktop().object.empty() ? nullptr : desktop().object.c_str(); }
const char* CurOb_Filername_() { return CurOb_Basicname_(); }
const char* CurOb_Suffixname_() { return nullptr; }

void KVXSetFrameTitle_(const char* title) { desktop().title = title ? title : ""; }
const std::string& frame_title() { return desktop().title; }

void KVXSetStdioFctPtr_(StdioFunction, StdioFunction) {}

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
        case -6: return 11;  // background: menu colour
        case -4: return 10;  // button face
        case -3: return 14;  // dark edge
        case -2: return 13;  // light edge
        case -1: return 11;  // bar background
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
        if (in >> key >> kb && key == "MemAvailable:") return static_cast<std::int64_t>(kb) * 1024;
    }
    return 0;
}

}  // namespace platform::kvx
