#pragma once
// Every picture file the editor and calc open, with the drawing of each picture in it.

#include <functional>
#include <string>
#include <vector>

#include "pictures/canvas.h"

namespace pictures {

// One picture of a button strip: it lies at index * width in the strip (the user-interface
// layer cuts picture n of a button n button widths from the left).
struct Cell {
    int index = 0, width = 0, height = 0;
    std::function<void(Canvas&, int, int)> draw;  // in the cell's own pixels, with its size
};

enum class Format { bmp, rpc };

struct PictureFile {
    std::string name;
    Format format = Format::bmp;
    Rgb background;                 // the transparent colour of a strip, the paper of a picture
    std::vector<Cell> cells;        // a single picture is one cell at index 0
    std::vector<Rgb> palette = {};  // RPC: the colours in palette order
};

std::vector<PictureFile> catalogue();
// The picture file drawn: the cells side by side over the background.
Canvas render(const PictureFile& file);

}  // namespace pictures
