/*
 * Carries out the geometric edits of one beam and keeps its loads, hinges, eccentricities and
 * haunched section values in step with them. Reversing swaps the ends and mirrors every beam load
 * picture on the beam about its length. Dividing goes through plan_division, which turns the
 * division sheet's request into piece lengths, then divide_beam_into, which cuts again and again:
 * each cut makes a node and a copied beam that takes over the rest and receives its share of
 * section values, hinges and loads. Moving, resizing and discarding touch only the nodes or
 * records the beam refers to.
 */
#include "editor/model/beam_operations.h"
#include "editor/model/editor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "editor/model/load_pictures.h"

namespace editor::model {

namespace {

// Cases 1 and 2 move an end hinge to the other end and need no distance. Cases 4 and 5 swap and,
// like 6, have their inner hinge measured again from the new start: distance 2 on a 5 m beam
// becomes 3. Any other case stays as it is.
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
    // Only the first character of the effect is looked at.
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
            // Seen from the other end, a trapezoid at a with extent l on a beam of length L starts
            // at L - a - l: a = 1, l = 2, L = 5 gives 2. Its two ordinates change places.
            v[0] = length - v[0] - v[2];
            std::swap(v[1], v[3]);
            if (wind) v[1] = -v[1], v[3] = -v[3];
            return;
        case point_load:
            if (wind) v[1] = -v[1];
            // A point load moves to the mirrored position; a point moment keeps its value and only
            // its position changes.
            v[0] = length - v[0];
            return;
        case point_moment: v[0] = length - v[0]; return;
        case temperature_load: std::swap(v[0], v[1]); return;
        default: return;
    }
}

bool is_beam_load(const LoadPicture& p) { return is_beam_kind(p.kind); }

// Pointers into the beam, in the order of for_each_section_pair, so index i names the same field
// on two beams and split_beam_values can walk both in step.
std::vector<std::pair<double*, double*>> section_pairs(Beam& b) {
    std::vector<std::pair<double*, double*>> out;
    for_each_section_pair(b, [&](double& s, double& e) { out.emplace_back(&s, &e); });
    return out;
}

// The hinge situations of the two pieces of a cut at d: (case, distance) each.
struct HingeSplit {
    int first_case;
    double first_distance;
    int second_case;
    double second_distance;
};
// a is the hinge distance from the start, d the cut. End hinges stay on their piece and the cut
// gets none; an inner hinge goes to the piece it falls in, measured from that piece's start: case
// 4 with a = 3, d = 2 gives case 1 on the first piece and case 6 at 1 on the second.
HingeSplit split_hinges(int hinge_case, double a, double d) {
    switch (hinge_case) {
        case 1: return {1, a, 0, a};
        case 2: return {0, a, 2, a};
        case 3: return {1, a, 2, a};
        case 4: return d > a ? HingeSplit{4, a, 0, a} : HingeSplit{1, 0, 6, a - d};
        case 5: return d > a ? HingeSplit{6, a, 2, a} : HingeSplit{0, 0, 5, a - d};
        case 6: return d >= a ? HingeSplit{6, a, 0, 0} : HingeSplit{0, 0, 6, a - d};
        default: return {hinge_case, a, hinge_case, a};
    }
}

// The second piece is a copy of the first as it was before the cut.
void split_beam_values(Beam& first, Beam& second, double d, double length) {
    // A zero length returns before anything is shared out, since the interpolation divides by it.
    if (length == 0) return;
    if (first.haunched) {
        const auto a = section_pairs(first), b = section_pairs(second);
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Linear interpolation at the cut: start 10, end 20, d = 2 on a 5 m beam gives 14,
            // which becomes the first piece's end and the second's start.
            const double cut = *a[i].first + (*a[i].second - *a[i].first) * d / length;
            *a[i].second = cut;
            *b[i].first = cut;
        }
    }
    const HingeSplit h = split_hinges(first.hinge_case, first.hinge_distance, d);
    first.hinge_case = h.first_case, first.hinge_distance = h.first_distance;
    second.hinge_case = h.second_case, second.hinge_distance = h.second_distance;
    // Each piece keeps its outer eccentricity, capped at 90 % of its own length, and gets none at
    // the cut.
    first.ecc_start = std::min(first.ecc_start, 0.9 * d);
    second.ecc_end = std::min(second.ecc_end, 0.9 * (length - d));
    first.ecc_end = 0;
    second.ecc_start = 0;
}

// Appends a load picture on the given beam with the same effect and load case; the caller sets the
// values it needs.
LoadPicture& new_piece_load(Editor& editor, const LoadPicture& from, int kind, int beam_number) {
    LoadPicture* p = new_load_picture(editor);
    p->kind = kind;
    p->object = beam_number;
    p->effect = from.effect;
    p->load_case = from.load_case;
    return *p;
}

void split_load(Editor& editor, LoadPicture& p, int second_number, double d, double length) {
    // lambda is the first piece's share of the length. A rising triangle keeps its kind on the
    // first piece with ordinate lambda*q and gets a trapezoid from lambda*q to q over the rest; a
    // falling one becomes a trapezoid from q to mu*q on the first piece and a falling triangle of
    // mu*q on the second.
    const double lambda = d / length, mu = 1 - lambda;
    auto& v = p.values;
    switch (p.kind) {
        case triangle_rising: {
            const double q = v[0];
            v[0] = lambda * q;
            new_piece_load(editor, p, trapezoid_load, second_number).values = {0, lambda * q, length - d, q};
            return;
        }
        case triangle_falling: {
            const double q = v[0];
            p.kind = trapezoid_load;
            v = {0, q, d, mu * q};
            new_piece_load(editor, p, triangle_falling, second_number).values[0] = mu * q;
            return;
        }
        case uniform_load: new_piece_load(editor, p, uniform_load, second_number).values[0] = v[0]; return;
        case trapezoid_load: {
            const double a = v[0], l = v[2], ql = v[1], qr = v[3];
            // A trapezoid wholly before the cut stays; one wholly after moves to the second piece
            // with its start less d; one across the cut is split at qc: a = 1, l = 4, ql = 2, qr =
            // 6, d = 3 gives qc = 4.
            if (a + l <= d) return;
            if (a >= d) {
                p.object = second_number;
                v[0] = a - d;
                return;
            }
            const double qc = ql + (qr - ql) * (d - a) / l;
            v = {a, ql, d - a, qc};
            new_piece_load(editor, p, trapezoid_load, second_number).values = {0, qc, a + l - d, qr};
            return;
        }
        case point_load:
        case point_moment:
            // A point load or moment exactly at the cut goes to the second piece, at its start.
            if (v[0] < d) return;
            p.object = second_number;
            v[0] -= d;
            return;
        case inclination:
        case pre_curvature:
        // These kinds are copied with their single value to the second piece; the first keeps its
        // own.
        case self_weight: new_piece_load(editor, p, p.kind, second_number).values[0] = v[0]; return;
        case temperature_load: new_piece_load(editor, p, temperature_load, second_number).values = v; return;
        default: return;
    }
}

void split_loads(Editor& editor, int first_number, int second_number, double d, double length) {
    // The records of the second piece are appended at the tail and carry its number: the walk
    // stops before them.
    LoadPicture* last = editor.load_model.load_pictures.tail();
    for (LoadPicture* p = editor.load_model.load_pictures.head(); p; p = p == last ? nullptr : p->next)
        if (is_beam_load(*p) && p->object == first_number) split_load(editor, *p, second_number, d, length);
}

// One cut of `current` at d along the unit vector (ux, uz); the new remainder.
Beam* cut_beam(Editor& editor, Beam& current, double d, double ux, double uz) {
    // The length is taken before end_node is moved, since split_beam_values and split_loads need
    // the whole beam. The number is taken before new_beam, and copy_beam runs before the
    // renumbering, so the copy keeps the old end node but gets its own number and the cut as
    // start.
    const double length = beam_length(&current);
    Node* cut = new_node(editor);
    cut->number = lowest_free_node_number(editor);
    cut->x = current.start_node->x + d * ux;
    cut->z = current.start_node->z + d * uz;
    const int number = lowest_free_beam_number(editor);
    Beam* rest = new_beam(editor);
    copy_beam(rest, current);
    rest->number = number;
    rest->start_node = cut;
    rest->start_node_number = cut->number;
    // The copy belongs to the same group, which therefore gains a member.
    if (rest->group) ++rest->group->member_count;
    split_beam_values(current, *rest, d, length);
    if (length != 0) split_loads(editor, current.number, rest->number, d, length);
    // Only now does the current beam end at the cut; the rest still runs on to the old end node.
    current.end_node = cut;
    current.end_node_number = cut->number;
    return rest;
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

void reverse_beam(Editor& editor, Beam& b) {
    const double length = beam_length(&b);
    std::swap(b.start_node, b.end_node);
    std::swap(b.start_node_number, b.end_node_number);
    if (b.haunched) for_each_section_pair(b, [](double& s, double& e) { std::swap(s, e); });
    reverse_hinges(b, length);
    std::swap(b.ecc_start, b.ecc_end);
    for (LoadPicture& p : editor.load_model.load_pictures)
        if (is_beam_load(p) && p.object == b.number) reverse_load(p, length);
}

// Counts up from 1 with one search per number, so the first gap wins: beams 1, 2 and 4 give 3.
int lowest_free_beam_number(Editor& editor) {
    int n = 1;
    while (find_beam_by_number(editor, n)) ++n;
    return n;
}

DivisionPlan plan_division(const DivisionRequest& r, double length) {
    DivisionPlan plan;
    if (r.regular) {
        if (r.intermediate_nodes < 1) return {DivisionError::nothing_to_do, {}};
        // n intermediate nodes give n cuts of L/(n + 1): 3 nodes on 8 m give three pieces of 2 m,
        // and the remaining 2 m stay on the last beam.
        plan.pieces.assign(static_cast<std::size_t>(r.intermediate_nodes), length / (r.intermediate_nodes + 1));
        return plan;
    }
    std::vector<double> rows = r.rows;
    if (rows.empty()) return {DivisionError::nothing_to_do, {}};
    // A last row of zero or less is dropped only when others exist, so a single row is always
    // tested.
    if (rows.size() > 1 && rows.back() <= 0) rows.pop_back();
    double sum = 0;
    for (double d : rows) {
        if (d <= 0) return {DivisionError::distance_not_positive, {}};
        sum += d;
        // The running sum must stay below the length, so the last piece keeps a positive
        // remainder.
        if (sum >= length) return {DivisionError::sum_too_large, {}};
    }
    if (!r.from_end) {
        plan.pieces = rows;
        return plan;
    }
    // From the end node: the remainder first, then the rows backwards.
    std::vector<double> from_start = rows;
    // Rows 1 and 2 from the end of a 10 m beam give {1, 2, 7}, reversed {7, 2, 1}, cut to {7, 2}:
    // nodes at 7 m and 9 m, which lie 3 m and 1 m from the end.
    from_start.push_back(length - sum);
    std::reverse(from_start.begin(), from_start.end());
    from_start.resize(rows.size());
    plan.pieces = from_start;
    return plan;
}

void divide_beam_into(Editor& editor, Beam& beam, const std::vector<double>& pieces) {
    const double length = beam_length(&beam);
    if (length == 0 || !beam.start_node || !beam.end_node) return;
    // The direction is taken once from the whole beam, so every cut lies on the original line
    // while current moves on.
    const double ux = (beam.end_node->x - beam.start_node->x) / length;
    const double uz = (beam.end_node->z - beam.start_node->z) / length;
    Beam* current = &beam;
    for (double d : pieces) current = cut_beam(editor, *current, d, ux, uz);
}

void move_beam_by(Beam& beam, double dx, double dz) {
    Node* s = beam.start_node;
    Node* e = beam.end_node;
    if (s) s->x += dx, s->z += dz;
    // A beam whose two ends are one node moves that node only once.
    if (e && e != s) e->x += dx, e->z += dz;
}

void set_beam_length(Beam& beam, double l, int fixed_point) {
    Node* s = beam.start_node;
    Node* e = beam.end_node;
    const double length = beam_length(&beam);
    // Without both nodes or with zero length there is no direction, and nothing changes.
    if (!s || !e || length == 0) return;
    const double ux = (e->x - s->x) / length, uz = (e->z - s->z) / length;
    if (fixed_point == fixed_start) {
        e->x = s->x + l * ux, e->z = s->z + l * uz;
    } else if (fixed_point == fixed_end) {
        s->x = e->x - l * ux, s->z = e->z - l * uz;
    } else {
        // fixed_middle, and any value other than fixed_start or fixed_end, keeps the midpoint.
        const double mx = (s->x + e->x) / 2, mz = (s->z + e->z) / 2;
        s->x = mx - l / 2 * ux, s->z = mz - l / 2 * uz;
        e->x = mx + l / 2 * ux, e->z = mz + l / 2 * uz;
    }
}

void discard_beam(Editor& editor, Beam* beam, bool with_load_pictures) {
    // Selection and pick item are cleared before the record goes; the group loses a member but is
    // not deleted here even at zero.
    remove_selection_entry(editor, beam->selection);
    beam->selection = nullptr;
    remove_pick_item(beam->pick_item);
    beam->pick_item = nullptr;
    if (with_load_pictures) delete_beam_load_pictures(editor, beam->number);
    if (beam->group) --beam->group->member_count;
    delete_beam_record(editor, beam);
}

}  // namespace editor::model
