#pragma once
// Pictures the user-interface layer draws: Windows bitmaps (uncompressed, 8 or 24 bits per
// pixel) and our RPC pictures, which are indexed PNG files whose first colours are replaced
// by the colour set the caller passes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/screen.h"

namespace platform::screen {

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;            // rows from the top
    std::vector<std::uint8_t> indices;  // palette index per pixel (indexed pictures only)
};

// The file of a picture the programs open by name: the name itself (from the working folder,
// any case), else the same name in the picture folder, where the build installs the programs'
// own pictures; nullopt when neither exists.
std::optional<std::string> find_picture(const std::string& name);
// The picture folder: `pictures` beside the running program unless set otherwise (a test that
// draws in its own process sets the build's folder).
void set_picture_folder(const std::string& folder);
std::string picture_folder();

// nullopt for a missing, short or unsupported file.
std::optional<Picture> read_bmp(const std::string& path);
std::optional<Picture> read_indexed_png(const std::string& path);

// Draws the picture with its top left at (x, y); pixels of the transparent colour are left out.
void draw_picture(int x, int y, const Picture& picture, std::optional<Rgb> transparent = std::nullopt);
// The part of the picture from column `from_x`, row `from_y` of the given size, its top left at (x, y).
void draw_picture_part(int x, int y, const Picture& picture, int from_x, int from_y, int width, int height,
                       std::optional<Rgb> transparent = std::nullopt);
// A frame with the name inside, drawn where a picture file is missing. Each name is also
// reported once a screen on the standard error ("missing picture: NAME"), as a missing
// picture means an incomplete installation.
void draw_missing_picture(int x, int y, int width, int height, const std::string& name);
// How often draw_missing_picture was reached on the bound screen.
int missing_picture_count();

}  // namespace platform::screen
