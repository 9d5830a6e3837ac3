// The frame of bench/frame_input.h as an input deck of the peer finite-element program of the
// run benchmark (its two-node linear beam elements, type U1), so that both programs solve the
// same model: the same nodes, beams and divisions, sections and supports, and per load case the
// same loads, the member loads as their consistent end forces and moments.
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

}  // namespace bench
