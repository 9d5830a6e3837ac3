#pragma once
// A script's verb as input to ImGui: the frames of mouse and keyboard input that work the
// control the verb names, where the last frame laid it out. Verbs without such input (the
// mouse verbs, the table edits, png, expect, and any verb the layer will refuse) go to the
// layer as they stand.

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/window.h"
#include "platform/vemowin/entry.h"

namespace platform::sdl {

// One frame of input: the mouse over the control of `box` (empty: where it is), the left
// button, typed characters and one key.
struct Step {
    std::string box;
    bool left = false;
    std::string characters;
    int key = -1;
};

// What a script's verb becomes.
struct Plan {
    std::vector<Step> steps;
    enum class Event { none, quit, resize } event = Event::none;  // an event of the window instead
    int width = 0, height = 0;
};

// nullopt: the verb goes to the layer as it stands.
std::optional<Plan> plan_for(const platform::vemowin::Verb& verb, const platform::vemowin::WaitState& wait);

}  // namespace platform::sdl
