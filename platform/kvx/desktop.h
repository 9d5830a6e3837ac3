#pragma once
// Our stand-in of the desktop services that calc and editor call: the current object's
// names, the window title, the hand-over of standard input and output, the connection to
// the graphics server, the theme colours and the available-memory query.
//
// There is no desktop here: the services keep what they are told, draw nothing and never
// block. The current object is the component the program was started for; the program
// names it with set_current_object.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::kvx {

// The component the program works on (its identifier); empty: no current object.
void set_current_object(std::string_view identifier);

// The current object's basic, file and suffix name, or nullptr when there is none.
const char* CurOb_Basicname_();
const char* CurOb_Filername_();
const char* CurOb_Suffixname_();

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
// edge, -1 bar background.
int GetKVXColor_(int theme_code);

// Free memory in bytes (the machine's available memory); 0 or less: not known.
std::int64_t Available_Extended_Memory_();

}  // namespace platform::kvx
