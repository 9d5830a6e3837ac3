#pragma once
// The editor's model of the generated frame of the calculation benchmark: 24 storeys x 30
// bays, 775 nodes, 1,464 steel beams, fixed at the foot, and the load pictures of each beam.

namespace editor::model {
class Editor;
}

namespace benchframe {

inline constexpr int kStoreys = 24, kBays = 30;
inline constexpr double kStorey = 3.5, kBay = 6.0;

// The editor the benchmarks of a program work on, bound from its first use to the program's end.
editor::model::Editor& bind_bench_editor();

// Builds the frame into the editor's model; every beam gets a uniform and a point load, in
// load case (beam number mod load_cases) + 1.
void build_editor_frame(int load_cases);

}  // namespace benchframe
