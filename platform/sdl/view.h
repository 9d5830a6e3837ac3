#pragma once
// The sheets of the user-interface layer laid out as Dear ImGui windows, once per frame, each
// on the software screen's pixels of its place (README, Layout, platform/sdl):
// the innermost sheet takes the user's input, the ones below stay drawn and inert, and what
// the waiting call shows (a menu, a question, a list's choice, a message) lies over them.
// What the user does comes back as one verb of the script language, which the layer runs.
//
// Every control's place as ImGui laid it out is kept under a key, so a script's verb can be
// given to ImGui as mouse and keyboard input at the control:
//   "item N" (the innermost sheet's N-th item), "entry N E" (entry E of list N),
//   "tab N T" (tab T of register N), "close" (the sheet's close box), "menu A/B" (a menu
//   entry by its path), "answer yes", "answer no", "message ok".

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vemowin/entry.h"

namespace platform::sdl {

struct Box {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float centre_x() const { return (x1 + x2) / 2; }
    float centre_y() const { return (y1 + y2) / 2; }
};

// What lies over the sheets besides the wait's own window.
struct Overlay {
    const std::vector<std::string>* message = nullptr;  // a message awaiting its acknowledgement
    std::vector<std::string> notice;                    // a notice shown without waiting
};

// The back end's own verb for the acknowledgement of a message (never reaches the layer).
inline constexpr const char* kAcknowledge = "acknowledge";

// Lays out one frame; the user's action in it, if any.
std::optional<platform::vemowin::Verb> lay_out(const platform::vemowin::WaitState& wait, const Overlay& overlay);

// The place of a control in the last frame laid out; nullptr when it was not there.
const Box* box_of(const std::string& key);
// The entry each string list of the innermost sheet showed as chosen in the last frame, by
// item number ("" where the chosen entry was not in view).
const std::map<int, std::string>& shown_entries();
// Whether a string list drops down (else it is a list in its box).
bool drops_down(const platform::vemowin::Item& it);
// The user's move of the innermost sheet since it was defined.
void innermost_displacement(int* dx, int* dy);
// A new wait begins: its menu or list opens afresh.
void start_wait();

// A verb as the layer takes it: the words in code page 850, its text as a script line.
platform::vemowin::Verb make_verb(const std::string& name, const std::vector<std::string>& cp850_args);

}  // namespace platform::sdl
