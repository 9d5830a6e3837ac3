#pragma once
// The door of calc/solver: the linear solver of the frame analysis in three small units with
// plain inputs, each testable alone: the skyline storage and its addressing (column heights to
// diagonal positions, assembly of packed member matrices, supports), the L.D.L^T factorisation
// and the solutions with a factorised matrix (skyline.h, which also holds the small vector and
// matrix kernels the assembly shares), and the node renumbering that keeps the profile small
// (renumbering.h: the node adjacency in, the numbering out). The factorisation reports nothing
// itself: `factor_skyline` returns what it found, and its callers in the analysis write the
// messages; the renumbering stops the run on a node number outside the model.
// The other rooms include this header, not the ones it names.

#include "calc/solver/renumbering.h"  // the node adjacency and the profile-reducing numbering
#include "calc/solver/skyline.h"      // skyline storage, factorisation, solutions, vector kernels
