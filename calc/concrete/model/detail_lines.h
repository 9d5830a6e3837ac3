#pragma once
// The detail lines of the concrete checks at a detail point: per governing combination the
// design forces and the outcome of the design, and after a crack or fatigue check its summary.
// Lines go only to the current detail file that the caption routines of the design checks set.

#include <cstdint>

#include "calc/concrete/model/check_rows.h"
#include "calc/concrete/model/korven_state.h"

namespace calc::concrete::model {

struct DetailForces {
    double N = 0, Q = 0, M = 0;  // kN, kNm
    double z_axis = 0;           // depth of the member axis, cm
};

// How the sides of the section are named: a ring (or circle) by its outer and inner bars.
struct DetailSides {
    bool ring = false;
    bool inner_layer = false;  // a ring with a hole
};

// The lines of one row of the ultimate-state design.
void print_design_detail(const KorvenState& state, const ResultRow& row, RowValues out, const DetailForces& forces,
                         DetailSides sides);

// The force line of one row of a serviceability run.
void print_service_detail(const DetailForces& forces);

// The summary of a successful serviceability run; `base_raised` when the run started above the
// point's base reinforcement.
void print_service_summary(std::int32_t point, const KorvenState& state, DetailSides sides, bool base_raised);

}  // namespace calc::concrete::model
