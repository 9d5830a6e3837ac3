#pragma once
// The frames of the benchmarks (bench/frame_models.h) in the two numberings the solver tests
// take: the incoming one, floor by floor along the bays, and reverse Cuthill-McKee.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "bench/frame_models.h"

namespace calc::analysis::testing {

struct NumberedFrame {
    std::string name;  // "3x2 incoming", "3x2 rcm"
    bench::FrameModel model;
    std::vector<std::int32_t> numbering;
};

// Per grid in order, the incoming numbering first.
inline std::vector<NumberedFrame> numbered_frames(std::initializer_list<bench::FrameGrid> grids) {
    std::vector<NumberedFrame> frames;
    for (const bench::FrameGrid grid : grids) {
        const bench::FrameModel model = bench::make_frame(grid);
        std::vector<std::int32_t> incoming(static_cast<std::size_t>(grid.nodes()));
        for (std::size_t i = 0; i < incoming.size(); ++i) incoming[i] = static_cast<std::int32_t>(i);
        const std::string size = std::to_string(grid.bays) + "x" + std::to_string(grid.storeys);
        frames.push_back({size + " incoming", model, incoming});
        frames.push_back({size + " rcm", model, bench::reverse_cuthill_mckee(model)});
    }
    return frames;
}

}  // namespace calc::analysis::testing
