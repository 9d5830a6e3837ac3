#pragma once
// How many objects of each kind are selected.

namespace editor::core {

struct SelectionCounts {
    int nodes = 0;
    int beams = 0;
    int load_pictures = 0;
    int total() const { return nodes + beams + load_pictures; }
};

}  // namespace editor::core
