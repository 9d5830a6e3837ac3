#pragma once
// Results of the elements after a solution: end displacements, chord, end forces in member and
// global axes, support reactions, foundation pressures and the values at the result points
// (stb40); the normal force along the elements (stb42); the eccentricity scan of the buckling
// load pass; and the member records of divided members built from their elements.

#include <cstdint>

#include "calc/kernel/entry.h"

namespace calc::analysis {

// LAST holds the displacement solution on entry and the reactions (or out-of-balance loads of
// the next iteration step) on return; res0 gets the displacements added.
void stb40(kernel::Pass& pass, const kernel::PassVectors& v);

// Normal force at the result points and the force of the next geometric stiffness.
void stb42(kernel::Pass& pass);

// The result point with the largest eccentricity of the normal force (relative eccentricity at
// most 2): nminb, mminb, eiminb of the kernel state.
void eccentricity_scan(kernel::Pass& pass);

// The own record of every divided member from its element records.
void member_results(kernel::Pass& pass);

}  // namespace calc::analysis
