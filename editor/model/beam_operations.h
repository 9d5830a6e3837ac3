#pragma once
// Operations on one beam: reversing its direction with everything that hangs on it, dividing
// it into pieces, moving it, giving it a new length, and taking it out of the model; the pairs
// of start and end values of its section that reversing and dividing treat alike.

#include <functional>
#include <vector>

#include "editor/model/model_store.h"

namespace editor::model {

class Editor;

// Calls `f` with every pair of a start value and an end value of the beam's section (only
// meaningful on a haunched beam; callers check `haunched`).
void for_each_section_pair(Beam& beam, const std::function<void(double& start, double& end)>& f);

// Exchanges the beam's ends: nodes, haunched section values, hinges, eccentricities, and the
// positions and ordinates of its beam load pictures.
void reverse_beam(Editor& editor, Beam& beam);

// The smallest positive number no beam has.
int lowest_free_beam_number(Editor& editor);

// What the division sheet asks for.
struct DivisionRequest {
    bool regular = true;
    int intermediate_nodes = 1;  // regular: the pieces are L / (n + 1) long
    bool from_end = false;       // irregular: the rows are measured from the end node
    std::vector<double> rows;    // irregular: the distances of the table
};
enum class DivisionError { none, nothing_to_do, distance_not_positive, sum_too_large };
struct DivisionPlan {
    DivisionError error = DivisionError::none;
    std::vector<double> pieces;  // lengths from the start node, all but the last piece
};
DivisionPlan plan_division(const DivisionRequest& request, double length);
// Cuts the beam after each piece length in turn; the pieces after the first are new beams
// and new nodes with the lowest free numbers, in the beam's group. Sections, hinges,
// eccentricities and beam load pictures are shared out between the pieces.
void divide_beam_into(Editor& editor, Beam& beam, const std::vector<double>& pieces);

// Both end nodes move (and with them every beam at them).
void move_beam_by(Beam& beam, double dx, double dz);
// The fixed point of a new length.
enum FixedPoint { fixed_start = 1, fixed_middle = 2, fixed_end = 3 };
void set_beam_length(Beam& beam, double length, int fixed_point);

// Takes the beam out of the model: selection, pick item, group membership, and with the
// flag its beam load pictures.
void discard_beam(Editor& editor, Beam* beam, bool with_load_pictures = false);

}  // namespace editor::model
