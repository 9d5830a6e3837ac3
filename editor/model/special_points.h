#pragma once
// Special design-check points: nodes and points on beams where the design checks print
// detailed results. The numbers are not checked against the model.

#include <cstdint>
#include <vector>

namespace editor::model {

class Editor;

struct SpecialPoints {
    std::vector<std::int32_t> nodes;
    std::vector<std::int32_t> point_beams;
    std::vector<double> point_positions;  // s [m] along the beam
};

// The store as the sheet's two tables give it: numbers cut to whole numbers toward zero.
void store_special_points(Editor& editor, const std::vector<double>& node_numbers,
                          const std::vector<double>& beam_numbers, const std::vector<double>& positions);

}  // namespace editor::model
