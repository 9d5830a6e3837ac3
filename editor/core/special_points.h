#pragma once
// Special design-check points: nodes and points on beams where the design checks print
// detailed results. The numbers are not checked against the model.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/core/model_text.h"

namespace editor::core {

class Editor;

struct SpecialPoints {
    std::vector<std::int32_t> nodes;
    std::vector<std::int32_t> point_beams;
    std::vector<double> point_positions;  // s [m] along the beam
};

// The store as the sheet's two tables give it: numbers cut to whole numbers toward zero.
void store_special_points(Editor& editor, const std::vector<double>& node_numbers,
                          const std::vector<double>& beam_numbers, const std::vector<double>& positions);

// The sheet "Sondernachweispunkte"; OK replaces the store by its two tables.
void edit_special_points(Editor& editor);

// The chapter SPECIALPOINTS of the calculation input (always written).
std::string write_special_points(Editor& editor);
std::string write_special_points_saved(Editor& editor);
// Empties the store, then reads the section when the file has it.
void read_special_points(Editor& editor, ModelText& text);

}  // namespace editor::core
