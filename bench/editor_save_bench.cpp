// The editor's save of the generated frame (1,464 beams) with ten load cases and 3,000 load
// pictures: the whole save with the system print list, and the print list alone, in a scratch
// folder.

#include <benchmark/benchmark.h>

#include "bench/ui_session.h"

#include <cstdlib>
#include <filesystem>

#include "bench/editor_frame.h"
#include "editor/core/entry.h"
#include "editor/core/frame.h"
#include "editor/core/load_cases.h"
#include "editor/core/load_pictures.h"
#include "editor/core/model_store.h"
#include "editor/core/print_list.h"
#include "editor/core/save.h"
#include "editor/core/view.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"

namespace {

using namespace editor::core;

constexpr int kLoadCases = 10;
constexpr int kLoadPictures = 3000;

// Node numbers start at 1 and each row holds kBays + 1 = 31 nodes, so i = 0 lands on node 32, the
// first node above the foot. Load cases cycle through 1 to 10.
void add_node_loads(int count) {
    for (int i = 0; i < count; ++i) {
        LoadPicture* p = new_load_picture(benchframe::bind_bench_editor());
        p->kind = node_load;
        p->object = benchframe::kBays + 2 + i;  // nodes above the foot
        p->load_case = i % kLoadCases + 1;
        p->values = {5, -10, 0, 0};
    }
}

// Runs once per program: the static flag makes both benchmarks share one built model. The scratch
// folder is made the current directory, so the relative model path "benchXXTK.EIN" resolves inside
// it.
void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    benchframe::bind_bench_editor();
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "planeframe_save_bench";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    platform::screen::set_size(1024, 768);
    platform::vemowin::_NPIXEL_X = 1024;
    platform::vemowin::_NPIXEL_Y = 768;
    benchframe::bind_bench_editor().frame.model_path = "benchXXTK.EIN";
    benchframe::build_editor_frame(kLoadCases);
    // The frame brings two load pictures per beam, 2,928 in all, so 72 node loads top the total up
    // to 3,000.
    add_node_loads(kLoadPictures - benchframe::bind_bench_editor().load_model.load_pictures.count());
    // Makes sure each of the ten load cases used by the pictures exists in the load model.
    for (int c = 1; c <= kLoadCases; ++c) find_or_create_load_case(benchframe::bind_bench_editor(), c);
    // The save ends with a repaint of the main sheet's drawing area.
    set_drawing_area(benchframe::bind_bench_editor(), 21, 61, 882, 725);
    // The viewport stack, the model extents and the view fit are set up in that order.
    init_viewport_stack(benchframe::bind_bench_editor());
    compute_model_extents(benchframe::bind_bench_editor());
    fit_view_to_model(benchframe::bind_bench_editor());
}

void BM_SaveWithPrintList(benchmark::State& state) {
    set_up();
    // Each iteration saves the same model again. The counters read its size after the timed runs.
    for (auto _ : state) save_component(benchframe::bind_bench_editor());
    state.counters["beams"] = benchframe::bind_bench_editor().model.beams.count();
    state.counters["load_pictures"] = benchframe::bind_bench_editor().load_model.load_pictures.count();
}
BENCHMARK(BM_SaveWithPrintList)->Unit(benchmark::kMillisecond);

void BM_PrintListText(benchmark::State& state) {
    set_up();
    std::size_t bytes = 0;
    // Each iteration builds the whole print list text; only its size is kept for the counter.
    for (auto _ : state) bytes = system_print_list_text(benchframe::bind_bench_editor()).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PrintListText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_benchmarks_in_session(argc, argv); }
