#pragma once
// What one screen holds (inside the room: the screen's and the pictures' calls).

#include <set>
#include <string>
#include <vector>

#include "platform/screen/screen.h"

namespace platform::screen {

struct Screen::State {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::vector<Rgb> pixels = std::vector<Rgb>(static_cast<std::size_t>(kDefaultWidth) * kDefaultHeight);
    Rgb palette[256] = {};
    int vx1 = 0, vy1 = 0, vx2 = kDefaultWidth - 1, vy2 = kDefaultHeight - 1;
    int colour = 0;
    bool exclusive_or = false;
    int font = 0;
    std::vector<ScreenCopy> saved;
    int flushes = 0;
    // The pictures found missing while drawing on this screen: each name is reported once.
    int missing_pictures = 0;
    std::set<std::string> missing_reported;
};

}  // namespace platform::screen
