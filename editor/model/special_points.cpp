/*
 * Replaces the editor's special design-check points with those of the sheet's tables, cutting each
 * number toward zero, so 12.9 gives 12 and -3.7 gives -3.
 */
#include "editor/model/special_points.h"

#include <cmath>

#include "editor/model/editor.h"

namespace editor::model {

namespace {

std::int32_t whole_number(double value) { return static_cast<std::int32_t>(std::trunc(value)); }

}  // namespace

void store_special_points(Editor& editor, const std::vector<double>& node_numbers,
                          const std::vector<double>& beam_numbers, const std::vector<double>& positions) {
    SpecialPoints& s = editor.special_points;
    s = SpecialPoints{};
    for (double n : node_numbers) s.nodes.push_back(whole_number(n));
    // Beam numbers and positions are taken in pairs; the extra values of the longer list are
    // dropped.
    for (std::size_t i = 0; i < beam_numbers.size() && i < positions.size(); ++i) {
        s.point_beams.push_back(whole_number(beam_numbers[i]));
        s.point_positions.push_back(positions[i]);
    }
}

}  // namespace editor::model
