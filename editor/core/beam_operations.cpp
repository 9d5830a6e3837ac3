/*
 * Reverses a beam's direction and finds the lowest free beam number. `reverse_beam` measures the
 * length once, swaps the nodes and their numbers, and exchanges the section's start and end pairs
 * only on a haunched beam. It then mirrors the hinge and load positions about that length, so a
 * position p becomes length − p. Each load picture on the beam is turned by `reverse_load`.
 */
#include "editor/core/beam_operations.h"

#include <utility>

#include "editor/core/load_pictures.h"
#include "editor/core/system_drawing.h"

namespace editor::core {

namespace {

// Cases 1 and 2 trade places with no distance to mirror. Cases 4 and 5 trade places and case 6
// keeps its number, and these three mirror the distance: on a 6 m beam a distance of 2 becomes 4.
// Any other case is left unchanged.
void reverse_hinges(Beam& b, double length) {
    switch (b.hinge_case) {
        case 1: b.hinge_case = 2; return;
        case 2: b.hinge_case = 1; return;
        case 4: b.hinge_case = 5; break;
        case 5: b.hinge_case = 4; break;
        case 6: break;
        default: return;
    }
    b.hinge_distance = length - b.hinge_distance;
}

// A wind load turns its sign with the beam; self weight and snow act along z whichever way the
// beam runs.
void reverse_load(LoadPicture& p, double length) {
    const bool wind = p.effect[0] == 'W';
    auto& v = p.values;
    switch (p.kind) {
        case triangle_rising:
        case triangle_falling:
            p.kind = p.kind == triangle_rising ? triangle_falling : triangle_rising;
            if (wind) v[0] = -v[0];
            return;
        case uniform_load:
            if (wind) v[0] = -v[0];
            return;
        case trapezoid_load:
            // v[0] is the start offset and v[2] the extent of the trapezoid. On a 10 m beam, start
            // 2 with extent 3 gives a new start of 10 − 2 − 3 = 5.
            v[0] = length - v[0] - v[2];
            std::swap(v[1], v[3]);
            if (wind) v[1] = -v[1], v[3] = -v[3];
            return;
        case point_load:
            if (wind) v[1] = -v[1];
            v[0] = length - v[0];
            return;
        case point_moment: v[0] = length - v[0]; return;
        case temperature_load: std::swap(v[0], v[1]); return;
        default: return;
    }
}

}  // namespace

void for_each_section_pair(Beam& b, const std::function<void(double&, double&)>& f) {
    f(b.area_start, b.area_end);
    f(b.inertia_start, b.inertia_end);
    f(b.w_top_start, b.w_top_end);
    f(b.w_bottom_start, b.w_bottom_end);
    f(b.aux_value1, b.aux_value2);
    f(b.profile_height, b.section_aux[0]);
    f(b.profile_width, b.section_aux[1]);
    f(b.section_height_start, b.section_height_end);
    for (EndPair& p : b.shape_dims) f(p.start, p.end);
    for (EndPair& p : b.rebar) f(p.start, p.end);
    f(b.rebar_dist1_start, b.rebar_dist1_end);
    f(b.rebar_dist2_start, b.rebar_dist2_end);
    for (EndPair& p : b.steel_dims) f(p.start, p.end);
    f(b.section_vals_c[0], b.section_vals_c[1]);
}

void reverse_beam(Beam& b) {
    // The length is taken once and shared by the hinge and load mirroring.
    const double length = beam_length(&b);
    std::swap(b.start_node, b.end_node);
    std::swap(b.start_node_number, b.end_node_number);
    if (b.haunched) for_each_section_pair(b, [](double& s, double& e) { std::swap(s, e); });
    reverse_hinges(b, length);
    std::swap(b.ecc_start, b.ecc_end);
    // This filter relies on the enum order: it takes only the kinds from triangle_rising through
    // temperature_load whose object is this beam's number.
    for (LoadPicture& p : load_pictures())
        if (p.kind >= triangle_rising && p.kind <= temperature_load && p.object == b.number) reverse_load(p, length);
}

// Counts up from 1 until a number is free. With beams 1, 2 and 4 the result is 3, and an empty
// model gives 1.
int lowest_free_beam_number() {
    int n = 1;
    while (find_beam_by_number(n)) ++n;
    return n;
}

}  // namespace editor::core
