#pragma once
// What the drawing of the system shows and which objects the user can pick.

#include <array>

namespace editor::model {

struct DisplayProps {
    // Kept in the saved model.
    int show_node_numbers = 1;
    int show_beam_numbers = 1;
    int show_supports_and_hinges = 1;
    int show_section_heights = 1;
    int show_section_types = 0;  // drawn where beam numbers are, so never on together with them
    int show_load_pictures = 1;
    // For this run only.
    std::array<int, 13> show_load_kind = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // kinds 1..12
    int nodes_selectable = 1;
    int beams_selectable = 1;
    int load_pictures_selectable = 1;
};

}  // namespace editor::model
