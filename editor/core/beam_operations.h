#pragma once
// Operations on one beam: reversing its direction with everything that hangs on it, and the
// pairs of start and end values of its section that reversing and dividing treat alike.

#include <functional>

#include "editor/core/model_store.h"

namespace editor::core {

// Calls `f` with every pair of a start value and an end value of the beam's section (only
// meaningful on a haunched beam; callers check `haunched`).
void for_each_section_pair(Beam& beam, const std::function<void(double& start, double& end)>& f);

// Exchanges the beam's ends: nodes, haunched section values, hinges, eccentricities, and the
// positions and ordinates of its beam load pictures.
void reverse_beam(Beam& beam);

// The smallest positive number no beam has.
int lowest_free_beam_number();

}  // namespace editor::core
