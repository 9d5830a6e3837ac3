// The editor's view of a large frame: a full repaint with the rebuild of the pick index, and
// one point pick, on the software screen.

#include <benchmark/benchmark.h>

#include "editor/core/display_props.h"
#include "editor/core/load_picture_drawing.h"
#include "editor/core/load_pictures.h"
#include "editor/core/model_store.h"
#include "editor/core/picking.h"
#include "editor/core/rulers.h"
#include "editor/core/view.h"
#include "platform/screen/screen.h"
#include "platform/vemowin/vemowin.h"

namespace {

using namespace editor::core;

constexpr int kStoreys = 24, kBays = 30;
constexpr double kStorey = 3.5, kBay = 6.0;

Beam* add_beam(int number, Node* a, Node* b) {
    Beam* r = new_beam();
    r->number = number;
    r->start_node = a;
    r->end_node = b;
    r->start_node_number = a->number;
    r->end_node_number = b->number;
    r->section_height_start = 30;
    r->material = steel;
    return r;
}

void add_loads(int beam) {
    LoadPicture* q = new_load_picture();
    q->kind = uniform_load;
    q->object = beam;
    q->load_case = 1;
    q->values[0] = 10;
    LoadPicture* p = new_load_picture();
    p->kind = point_load;
    p->object = beam;
    p->load_case = 1;
    p->values = {1.0, 25, 0, 0};
}

// 24 storeys x 30 bays: 775 nodes, 1,464 beams, one uniform and one point load on each.
void build_frame() {
    std::vector<Node*> grid;
    int number = 0;
    for (int s = 0; s <= kStoreys; ++s)
        for (int b = 0; b <= kBays; ++b) {
            Node* n = new_node();
            n->number = ++number;
            n->x = b * kBay;
            n->z = -s * kStorey;
            if (s == 0) n->support_x = n->support_z = n->support_rot = -1;
            grid.push_back(n);
        }
    auto at = [&](int s, int b) { return grid[static_cast<std::size_t>(s * (kBays + 1) + b)]; };
    int beam = 0;
    for (int s = 1; s <= kStoreys; ++s) {
        for (int b = 0; b <= kBays; ++b) add_loads((add_beam(++beam, at(s - 1, b), at(s, b)))->number);
        for (int b = 0; b < kBays; ++b) add_loads((add_beam(++beam, at(s, b), at(s, b + 1)))->number);
    }
}

void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::screen::set_size(1024, 768);
    platform::vemowin::_NPIXEL_X = 1024;
    platform::vemowin::_NPIXEL_Y = 768;
    register_node_pick();
    register_beam_pick();
    register_load_picture_pick(load_picture_clicked);
    set_drawing_area(21, 61, 882, 725);
    set_ruler_geometry(17, 21, 61, 882, 725);
    init_viewport_stack();
    build_frame();
    compute_model_extents();
    fit_view_to_model();
}

void BM_RedrawWithPickIndex(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        rebuild_pick_index();
        redraw_view();
    }
    state.counters["beams"] = beams().count();
}
BENCHMARK(BM_RedrawWithPickIndex)->Unit(benchmark::kMillisecond);

void BM_PointPick(benchmark::State& state) {
    set_up();
    rebuild_pick_index();
    redraw_view();
    // A point on no object, so every kind walks its path to the leaf.
    int x = 0, y = 0;
    world_to_screen(kBay * 10.5, -kStorey * 12.5, &x, &y);
    display_props().nodes_selectable = 1;
    for (auto _ : state) pick_at(x, y);
}
BENCHMARK(BM_PointPick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
