#pragma once
// The one-bit symbol masks of the drawing (node dots, hinges, clamps, section-type icons and
// load markers), as the help viewer's table of pictures takes them.

#include <span>
#include <vector>

namespace editor::view {

// Rows of (width + 7) / 8 bytes, high bit first.
struct SymbolMask {
    int width = 0;
    int height = 0;
    std::span<const unsigned char> rows;
};

// Those of the system's drawing, of the section-type icons and of the load pictures.
std::vector<SymbolMask> system_symbol_masks();
std::vector<SymbolMask> section_icon_masks();
std::vector<SymbolMask> load_symbol_masks();

// The help-picture slots the masks take, in order: 1-5, 7-9 and 11-74. The library keeps
// slot 10 for its own picture; slot 6 holds none.
std::vector<int> help_picture_slots();
// Stores the masks into the library's help-picture table; slots left over hold none.
void fill_help_pictures();

}  // namespace editor::view
