// The editor's view of a large frame: a full repaint with the rebuild of the pick index, and
// one point pick, on the software screen.

#include <benchmark/benchmark.h>

#include "bench/ui_session.h"

#include "bench/editor_frame.h"
#include "editor/core/display_props.h"
#include "editor/core/entry.h"
#include "editor/core/load_picture_drawing.h"
#include "editor/core/load_pictures.h"
#include "editor/core/model_store.h"
#include "editor/core/picking.h"
#include "editor/core/rulers.h"
#include "editor/core/view.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"

namespace {

using namespace editor::core;

// Runs once per program, with the order as shown. Screen size, pick handlers, drawing area, rulers
// and viewport stack are set first. Then the frame is built with a single load case, so beam % 1 +
// 1 puts every load in case 1. Last come the extents and the fit.
void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    Editor& editor = benchframe::bind_bench_editor();
    platform::screen::set_size(1024, 768);
    platform::vemowin::_NPIXEL_X = 1024;
    platform::vemowin::_NPIXEL_Y = 768;
    register_node_pick(editor);
    register_beam_pick(editor);
    register_load_picture_clicks(editor);
    set_drawing_area(benchframe::bind_bench_editor(), 21, 61, 882, 725);
    set_ruler_geometry(benchframe::bind_bench_editor(), 17, 21, 61, 882, 725);
    init_viewport_stack(benchframe::bind_bench_editor());
    benchframe::build_editor_frame(1);
    compute_model_extents(benchframe::bind_bench_editor());
    fit_view_to_model(benchframe::bind_bench_editor());
}

void BM_RedrawWithPickIndex(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        // Each iteration rebuilds the pick index and then repaints, so the timing covers both.
        rebuild_pick_index(benchframe::bind_bench_editor());
        redraw_view(benchframe::bind_bench_editor());
    }
    state.counters["beams"] = benchframe::bind_bench_editor().model.beams.count();
}
BENCHMARK(BM_RedrawWithPickIndex)->Unit(benchmark::kMillisecond);

void BM_PointPick(benchmark::State& state) {
    set_up();
    // Builds the index and draws once before the timing, so the timed picks run on a drawn view.
    rebuild_pick_index(benchframe::bind_bench_editor());
    redraw_view(benchframe::bind_bench_editor());
    // A point on no object, so every kind walks its path to the leaf.
    int x = 0, y = 0;
    // The world point is x = 6.0 × 10.5 = 63.0 and z = -3.5 × 12.5 = -43.75. That is halfway
    // between the columns of bays 10 and 11 and between storeys 12 and 13, away from every node
    // and beam line.
    world_to_screen(benchframe::bind_bench_editor(), benchframe::kBay * 10.5, -benchframe::kStorey * 12.5, &x, &y);
    // Turns node selection on before the timed picks.
    benchframe::bind_bench_editor().display.nodes_selectable = 1;
    for (auto _ : state) pick_at(benchframe::bind_bench_editor(), x, y);
}
BENCHMARK(BM_PointPick)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs the registered benchmarks through bench::run_benchmarks_in_session.
int main(int argc, char** argv) { return bench::run_benchmarks_in_session(argc, argv); }
