/*
 * Builds the benchmark frame into the editor that bind_bench_editor returns. Nodes are made row by
 * row from the foot, 31 per row over 25 rows, for 775 in all. Each storey then gets its 31 columns
 * and then its 30 girders, for 1,464 beams, numbered in that order. Every beam carries one uniform
 * and one point load picture.
 */
#include "bench/editor_frame.h"

#include <vector>

#include "editor/model/entry.h"

namespace benchframe {

namespace {

using namespace editor::model;

// The beam is returned, but the add lambda below ignores it; every beam gets the same section
// height and steel.
Beam* add_beam(int number, Node* a, Node* b) {
    Beam* r = new_beam(benchframe::bind_bench_editor());
    r->number = number;
    r->start_node = a;
    r->end_node = b;
    r->start_node_number = a->number;
    r->end_node_number = b->number;
    r->section_height_start = 30;
    r->material = steel;
    return r;
}

// Makes two load pictures on the beam, both in the same load case, with their values set as shown.
void add_loads(int beam, int load_case) {
    LoadPicture* q = new_load_picture(benchframe::bind_bench_editor());
    q->kind = uniform_load;
    q->object = beam;
    q->load_case = load_case;
    q->values[0] = 10;
    LoadPicture* p = new_load_picture(benchframe::bind_bench_editor());
    p->kind = point_load;
    p->object = beam;
    p->load_case = load_case;
    p->values = {1.0, 25, 0, 0};
}

}  // namespace

void build_editor_frame(int load_cases) {
    std::vector<Node*> grid;
    int number = 0;
    for (int s = 0; s <= kStoreys; ++s)
        for (int b = 0; b <= kBays; ++b) {
            Node* n = new_node(benchframe::bind_bench_editor());
            n->number = ++number;
            n->x = b * kBay;
            n->z = -s * kStorey;
            // Only the foot row (s == 0) gets supports, with all three freedoms marked -1.
            if (s == 0) n->support_x = n->support_z = n->support_rot = -1;
            grid.push_back(n);
        }
    // Row-major index into grid: at(1, 0) is grid[31], the first node of the second row, node
    // number 32.
    auto at = [&](int s, int b) { return grid[static_cast<std::size_t>(s * (kBays + 1) + b)]; };
    int beam = 0;
    auto add = [&](Node* a, Node* b) {
        ++beam;
        add_beam(beam, a, b);
        // load_cases must be positive. With 10 load cases, beam 1 goes to case 2 and beam 10 to
        // case 1.
        add_loads(beam, beam % load_cases + 1);
    };
    for (int s = 1; s <= kStoreys; ++s) {
        for (int b = 0; b <= kBays; ++b) add(at(s - 1, b), at(s, b));
        for (int b = 0; b < kBays; ++b) add(at(s, b), at(s, b + 1));
    }
}

// A function-local static, so it is built on the first call and every caller shares the same
// model.
Editor& bind_bench_editor() {
    static Editor editor;
    return editor;
}

}  // namespace benchframe
