// The frame of bench/frame_input.h as an input deck of the peer finite-element program of the
// run benchmark, so that both programs solve the same model: the same nodes, beams and
// divisions, sections and supports, and the same loads, the member loads as their consistent
// node forces (and moments). The static deck takes the peer's two-node linear beam elements
// (type U1); its buckle step does not accept them, so that the buckle deck takes three-node
// quadratic beams (B32R), which the peer expands into solids.
#pragma once

#include <string>
#include <vector>

#include "bench/frame_input.h"

namespace bench {

// The whole deck: one static step per load case, each printing the displacements of every
// node. The frame lies in the x-z plane (z up); the out-of-plane freedoms are held.
std::string ccx_deck_text(const FrameInput& frame);

// The horizontal displacement (m) of the top left node per load case, read from the printed
// results (<job>.dat) of the deck; empty when the file holds fewer steps than load cases.
std::vector<double> ccx_top_displacements(const std::string& dat_text, const FrameInput& frame);

// The deck of one buckle step under the reference combination of the imperfection sets
// (imperfection_reference_combination), the lowest `factors` buckling factors asked. Every beam
// is divided into `elements_per_beam` quadratic beam elements of a solid rectangle with the
// profile's A and I, of a material with E, no lateral contraction and a shear modulus of 100 E
// (calc's beams have no shear deformation).
std::string ccx_buckle_deck_text(const FrameInput& frame, int elements_per_beam, int factors);

// The buckling factors of the printed results (<job>.dat), lowest first; empty when there are
// none.
std::vector<double> ccx_buckling_factors(const std::string& dat_text);

}  // namespace bench
