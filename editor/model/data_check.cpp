/*
 * Runs the editor's data check: a fixed table of passes over nodes, beams, load pictures, sections
 * and the other parts, each adding warnings (W:) or messages (M:) to a DataCheckLog. Some passes
 * hand results on through node fields: end_nodes leaves each node's count of beam ends in
 * work_mark for the hinge pass, and connectivity later reuses work_mark and draw_mark for its
 * flood fill, so the table's order matters. The log converts text to code page 850, counts steps,
 * warnings and messages, and calls optional callbacks for every pass and finding.
 */
#include "editor/model/data_check.h"
#include "editor/model/design_checks.h"
#include "editor/model/editor.h"

#include <cmath>
#include <vector>

#include "common/entry.h"
#include "editor/model/global_settings.h"
#include "editor/model/load_cases.h"
#include "editor/model/load_pictures.h"
#include "editor/model/model_store.h"
#include "editor/model/text_format.h"

namespace editor::model {

namespace {

// Two nodes closer than this are only reported as a message, not a warning.
constexpr double kCoincidentDistance = 0.05;  // [m]
constexpr double kShortBeam = 0.05;           // [m]
constexpr double kNearBeamLength = 0.01;      // [m], shorter beams are not tested for nodes near them
constexpr double kNearDistance = 0.2;         // [m]
// Slack past the beam end before a trapezoid counts as overlapping the beam.
constexpr double kOverlapTolerance = 0.01;    // [m]

bool has_both_nodes(const Beam& b) { return b.start_node && b.end_node; }
// Dereferences both nodes; every caller tests has_both_nodes first.
double length_of(const Beam& b) {
    return std::sqrt((b.end_node->x - b.start_node->x) * (b.end_node->x - b.start_node->x) +
                     (b.end_node->z - b.start_node->z) * (b.end_node->z - b.start_node->z));
}
int mode(Editor& editor) { return editor.settings.mode_index; }
bool in(int m, std::initializer_list<int> set) {
    for (int v : set)
        if (v == m) return true;
    return false;
}

// ---- passes 1 to 4: numbers, coincident nodes, supports

void node_numbers(Editor& editor, DataCheckLog& log) {
    // Non-positive numbers are warnings; the pair loop below compares each pair once, so a number
    // held by three nodes gives three warnings.
    for (const Node& n : editor.model.nodes)
        if (n.number <= 0) log.warning(format_text("W:Knotennummer %d nicht erlaubt\n", n.number));
    for (const Node* a = editor.model.nodes.head(); a; a = a->next)
        for (const Node* b = a->next; b; b = b->next)
            if (a->number == b->number)
                log.warning(format_text("W:doppelte Knotennummer %d nicht erlaubt\n", a->number));
}

void coincident_nodes(Editor& editor, DataCheckLog& log) {
    for (const Node* a = editor.model.nodes.head(); a; a = a->next)
        for (const Node* b = a->next; b; b = b->next) {
            // Every pair within 5 cm is reported with its distance, exactly equal positions
            // included.
            const double d = std::hypot(b->x - a->x, b->z - a->z);
            if (d < kCoincidentDistance)
                log.message(format_text("M:Die Knoten %d und %d liegen\n", a->number, b->number) +
                            format_text("  %f m voneinander entfernt.\n", d));
        }
}

void supports(Editor& editor, DataCheckLog& log) {
    // One node with a support in a direction is enough to silence that direction's message.
    if (!editor.model.nodes.find_first([](const Node& n) { return n.support_x != 0; }))
        log.message("M:Das System hat keine Knotenlagerung in X-Richtung\n");
    if (!editor.model.nodes.find_first([](const Node& n) { return n.support_z != 0; }))
        log.message("M:Das System hat keine Knotenlagerung in Z-Richtung\n");
}

void beam_numbers(Editor& editor, DataCheckLog& log) {
    for (const Beam& b : editor.model.beams)
        if (b.number <= 0) log.warning(format_text("W:unzulässige Stabnummer: %d\n", b.number));
    for (const Beam* a = editor.model.beams.head(); a; a = a->next)
        for (const Beam* b = a->next; b; b = b->next)
            if (a->number == b->number) log.warning(format_text("W:doppelte Stabnummer %d nicht erlaubt\n", a->number));
}

// ---- pass 5: end nodes; the count of beam ends per node stays in work_mark for pass 7

void end_nodes(Editor& editor, DataCheckLog& log) {
    for (Node& n : editor.model.nodes) n.work_mark = 0;
    // A beam whose end number names no node gets a warning and adds no count; a beam with both
    // ends on one node counts that node twice.
    for (const Beam& b : editor.model.beams) {
        if (!b.start_node)
            log.warning(format_text("W:Stab %d: Bezug auf nicht existierenden Anfangsknoten %d\n", b.number,
                                    b.start_node_number));
        else
            ++b.start_node->work_mark;
        if (!b.end_node)
            log.warning(
                format_text("W:Stab %d: Bezug auf nicht existierenden Endknoten %d\n", b.number, b.end_node_number));
        else
            ++b.end_node->work_mark;
        if (b.start_node == b.end_node) log.warning(format_text("W:Stab %d: Anfangsknoten = Endknoten\n", b.number));
    }
    // A node no beam reaches is only a message.
    for (const Node& n : editor.model.nodes)
        if (n.work_mark == 0) log.message(format_text("M:Knoten %d ohne Stabverknüpfung\n", n.number));
}

// ---- pass 6: lengths and eccentricities

void lengths(Editor& editor, DataCheckLog& log) {
    for (const Beam& b : editor.model.beams) {
        if (!has_both_nodes(b)) continue;
        const double l = length_of(b);
        // Zero length is a warning, up to 5 cm a message.
        if (l == 0)
            log.warning(format_text("W:Stablänge von Stab %d = 0.00 m\n", b.number));
        else if (l <= kShortBeam)
            log.message(format_text("M:Stablänge von Stab %d = %f m\n", b.number, l));
        // Only one negative eccentricity is named: the end value is tested only when the start
        // value is not negative.
        if (b.ecc_start < 0)
            log.warning(format_text("W:Stab %d: Ausmitte am Stabanfang ist negativ\n", b.number));
        else if (b.ecc_end < 0)
            log.warning(format_text("W:Stab %d: Ausmitte am Stabende ist negativ\n", b.number));
        // Runs whatever the length, so on a zero-length beam any sum of 0 or more warns.
        if (b.ecc_start + b.ecc_end >= l)
            log.warning(format_text("W:Stab %d: Summe der Ausmitten ist größer als die Stablänge\n", b.number));
    }
}

// ---- pass 7: hinges

bool hinge_at_start(int c) { return c == 1 || c == 3 || c == 4; }
bool hinge_at_end(int c) { return c == 2 || c == 3 || c == 5; }
// Together these and releases read the cases as 1 start, 2 end, 3 both ends, 4 start and inner, 5
// end and inner, 6 inner only.
bool hinge_inside(int c) { return c >= 4 && c <= 6; }

void free_end_test(DataCheckLog& log, const Beam& b, const Node& n, double dx, double dz) {
    // Only a node reached by this beam alone (work_mark 1 from end_nodes) is tested: a beam with
    // no x extent and neither x nor rotational support there warns, likewise for z.
    if (n.work_mark != 1) return;
    if (dx == 0 && n.support_x == 0 && n.support_rot == 0)
        log.warning(format_text("W:Stab %d ist kinematisch verschieblich\n", b.number));
    if (dz == 0 && n.support_z == 0 && n.support_rot == 0)
        log.warning(format_text("W:Stab %d ist kinematisch verschieblich\n", b.number));
}

void hinges(Editor& editor, DataCheckLog& log) {
    for (const Beam& b : editor.model.beams) {
        const int c = b.hinge_case;
        if (!has_both_nodes(b) || c == 0) continue;
        const double dx = b.end_node->x - b.start_node->x, dz = b.end_node->z - b.start_node->z;
        if (b.bedding_modulus > 0)
            log.warning(format_text("W:Stab %d: Elastisch gebettete Stäbe dürfen keine Gelenke enthalten\n", b.number));
        // Cases 1 and 3 to 6 test the end node, cases 2 to 6 the start node.
        if (c == 1 || (c >= 3 && c <= 6)) free_end_test(log, b, *b.end_node, dx, dz);
        if (c >= 2 && c <= 6) free_end_test(log, b, *b.start_node, dx, dz);
        // An end hinge at a node only this beam reaches and that has no rotational support is
        // reported as a message.
        if (hinge_at_start(c) && b.start_node->work_mark == 1 && b.start_node->support_rot == 0)
            log.message(format_text("M:unsinnige Gelenkangabe in Stab %d\n", b.number));
        if (hinge_at_end(c) && b.end_node->work_mark == 1 && b.end_node->support_rot == 0)
            log.message(format_text("M:unsinnige Gelenkangabe in Stab %d\n", b.number));
        // The inner hinge must lie strictly between the ends.
        if (hinge_inside(c) && (b.hinge_distance <= 0 || b.hinge_distance >= length_of(b)))
            log.warning(format_text("W:Stab %d: internes Gelenk außerhalb der Stabgrenzen\n", b.number));
    }
}

// ---- pass 8: counting criterion

int releases(int hinge_case) {
    // The released end conditions a hinge case adds; unknown cases add none.
    if (hinge_case == 0) return 0;
    if (hinge_case == 1 || hinge_case == 2 || hinge_case == 6) return 1;
    if (hinge_case >= 3 && hinge_case <= 5) return 2;
    return 0;
}

void counting_criterion(Editor& editor, DataCheckLog& log) {
    int conditions = 0, released = 0;
    for (const Node& n : editor.model.nodes)
        conditions += (n.support_x != 0) + (n.support_z != 0) + (n.support_rot != 0);
    for (const Beam& b : editor.model.beams) released += releases(b.hinge_case);
    // 3 per beam plus support conditions, less 3 per node and the releases: below zero is reported
    // as movable. One beam on two nodes with x and z at one and z at the other gives 3 + 3 - 6 - 0
    // = 0, which passes.
    if (3 * editor.model.beams.count() + conditions - 3 * editor.model.nodes.count() - released < 0)
        log.message("M:Das System ist nach dem Abzählkriterium verschieblich\n");
}

// ---- pass 9: connectivity (labels in work_mark, pending nodes -label, beams not yet taken
// draw_mark 1)

void flood_from(Editor& editor, Node& start, int label) {
    // Each step takes every untaken beam at the current node, marks its far node -label as
    // pending, then goes on with the first pending node, turning it to label; the loop ends when
    // no pending node is left.
    start.work_mark = label;
    for (Node* n = &start; n;) {
        for (Beam& b : editor.model.beams) {
            if (b.draw_mark != 1) continue;
            // other stays null where the far end has no node; the test below skips beams not at n
            // before they are taken.
            Node* other = b.start_node == n ? b.end_node : b.end_node == n ? b.start_node : nullptr;
            if (b.start_node != n && b.end_node != n) continue;
            b.draw_mark = 0;
            if (other && other->work_mark == 0) other->work_mark = -label;
        }
        n = editor.model.nodes.find_first([&](const Node& x) { return x.work_mark == -label; });
        if (n) n->work_mark = label;
    }
}

void connectivity(Editor& editor, DataCheckLog& log) {
    for (Node& n : editor.model.nodes) n.work_mark = 0;
    for (Beam& b : editor.model.beams) b.draw_mark = 1;
    int labels = 0;
    // Each node still at 0 starts a new part, so a node with no beams is a part of its own.
    while (Node* n = editor.model.nodes.find_first([](const Node& x) { return x.work_mark == 0; }))
        flood_from(editor, *n, ++labels);
    if (labels >= 2) log.warning(format_text("W:Das System zerfällt in %d unabhängige Teile\n", labels));
}

// ---- pass 10: a node near a beam it is not connected to

void nodes_near_beams(Editor& editor, DataCheckLog& log) {
    for (const Beam& b : editor.model.beams) {
        if (!has_both_nodes(b)) continue;
        const double l = length_of(b);
        // Written with `!`, so a NaN length is skipped as well.
        if (!(l > kNearBeamLength)) continue;
        const double dx = b.end_node->x - b.start_node->x, dz = b.end_node->z - b.start_node->z;
        for (const Node& n : editor.model.nodes) {
            if (&n == b.start_node || &n == b.end_node) continue;
            const double px = n.x - b.start_node->x, pz = n.z - b.start_node->z;
            // d is the distance from the beam's line (cross product over l), t the position of the
            // foot along it (dot product over l). A node at (2, 0.1) beside a beam from (0, 0) to
            // (4, 0) gives d = 0.1, t = 2 and is reported as 10.0 cm.
            const double d = std::fabs(dx * pz - dz * px) / l, t = (px * dx + pz * dz) / l;
            if (d < kNearDistance && t > 0 && t < l)
                log.message(
                    format_text("M:Der Knoten %d liegt %3.1f cm entfernt vom Stab %d,\n", n.number, d * 100, b.number) +
                    "M:... ohne mit ihm verknüpft zu sein.\n");
        }
    }
}

// ---- pass 11: load pictures

const char* kind_name(int kind) {
    static const char* const kNames[] = {
        "Dreieckslast (rechts)", "Dreieckslast (links)", "Gleichstreckenlast",  "Trapezlast",
        "Stab-Einzellast",       "Stab-Einzelmoment",    "Stab-Schiefstellung", "Stab-Vorverformung",
        "Eigengewichtslast",     "Temperaturlast",       "Knotenlast",          "Stützensenkung"};
    // Indexed by kind - 1; kinds outside 1 to kLoadKindCount get an empty name.
    return kind >= 1 && kind <= kLoadKindCount ? kNames[kind - 1] : "";
}

void node_picture(Editor& editor, DataCheckLog& log, const LoadPicture& p, const char* name) {
    if (!find_node_by_number(editor, p.object)) {
        log.warning(format_text("W:%s bezieht sich auf einen undefinierten Knoten %d\n", name, p.object));
        return;
    }
    // A node picture whose three values are all zero is a warning.
    if (p.values[0] == 0 && p.values[1] == 0 && p.values[2] == 0)
        log.warning(format_text("W:%s mit Null-Ordinaten auf Knoten %d\n", name, p.object));
}

// a is the start, length the extent, l the beam length. Zero extent warns, a load wholly outside
// warns, and one reaching past either end by more than the tolerance is a message: a = 4, extent 2
// on a 5 m beam gives 6 > 5.01.
void trapezoid(DataCheckLog& log, const LoadPicture& p, const char* name, double l) {
    const double a = p.values[0], length = p.values[2];
    if (p.values[1] == 0 && p.values[3] == 0)
        log.message(format_text("M:%s mit Null-Ordinaten auf Stab %d\n", name, p.object));
    if (length == 0) {
        log.warning(format_text("W:Stab %d: %slänge ist Null\n", p.object, name));
    } else if ((length > 0 && a + length < 0) || a > l) {
        log.warning(format_text("W:Stab %d: %s außerhalb des Stabbereiches\n", p.object, name));
    } else if (a < 0 || (length > 0 && a + length > l + kOverlapTolerance)) {
        log.message(format_text("M:Stab %d: %s überlappt Stabbereich\n", p.object, name));
    }
}

void beam_picture(Editor& editor, DataCheckLog& log, const LoadPicture& p, const char* name) {
    const Beam* b = find_beam_by_number(editor, p.object);
    if (!b) {
        log.warning(format_text("W:%s bezieht sich auf einen undefinierten Stab %d\n", name, p.object));
        return;
    }
    const char effect = p.effect[0];
    // The direction letter is tested only for kinds up to point_load; G, W and S are accepted.
    if (p.kind <= point_load && effect != 'G' && effect != 'W' && effect != 'S')
        log.warning(format_text("W:%s auf Stab %d: undefinierte Lastrichtung\n", name, p.object));
    // Without both nodes there is no length, and all further checks of this picture are skipped.
    if (!has_both_nodes(*b)) return;
    const double l = length_of(*b);
    const auto& v = p.values;
    switch (p.kind) {
        case triangle_rising:
        case triangle_falling:
        case uniform_load:
            if (v[0] == 0) log.message(format_text("M:%s mit Null-Ordinate auf Stab %d\n", name, p.object));
            break;
        case trapezoid_load: trapezoid(log, p, name, l); break;
        case point_load:
        case point_moment:
            if (v[0] < 0 || v[0] > l)
                log.warning(format_text("W:Stab %d: %s außerhalb des Stabbereiches\n", p.object, name));
            if (v[1] == 0) log.warning(format_text("W:%s mit Null-Ordinate auf Stab %d\n", name, p.object));
            break;
        case inclination:
        case pre_curvature:
        case self_weight:
            if (v[0] == 0) log.warning(format_text("W:%s mit Null-Ordinate auf Stab %d\n", name, p.object));
            break;
        // Any other beam kind needs a nonzero value among the first two and positive third and
        // fourth values.
        default:
            if (v[0] == 0 && v[1] == 0)
                log.warning(format_text("W:%s mit Null-Ordinaten auf Stab %d\n", name, p.object));
            if (v[2] <= 0) log.warning(format_text("W:%s auf Stab %d: Querschnittshöhe <= 0\n", name, p.object));
            if (v[3] <= 0) log.warning(format_text("W:%s auf Stab %d: Ausdehnungskoeffizient <= 0\n", name, p.object));
            break;
    }
}

void load_pictures_pass(Editor& editor, DataCheckLog& log) {
    for (const LoadPicture& p : editor.load_model.load_pictures) {
        // Kinds outside the named range are passed over silently; kinds from node_load on are node
        // pictures.
        if (p.kind < 1 || p.kind > kLoadKindCount) continue;
        if (p.kind >= node_load)
            node_picture(editor, log, p, kind_name(p.kind));
        else
            beam_picture(editor, log, p, kind_name(p.kind));
    }
}

// ---- passes 12 to 16: sections by material

struct EndValue {
    double start, end;
};
// end 0 selects the start value, any other the end value.
double at(const EndPair& p, int end) { return end ? p.end : p.start; }

// The values typed in: at most one of the four findings.
void values_test(DataCheckLog& log, const Beam& b) {
    // The tests are chained, so only the first failing one is reported; end values count only on a
    // haunched beam.
    if (b.area_start <= 0 || b.inertia_start <= 0)
        log.warning(format_text("W:Stab %d: unzulässige Querschnittswerte\n", b.number));
    else if (b.w_top_start <= 0 || b.w_bottom_start <= 0)
        log.warning(format_text("W:Stab %d: unzulässige Widerstandsmomente\n", b.number));
    else if (b.haunched && (b.area_end <= 0 || b.inertia_end <= 0))
        log.warning(format_text("W:Stab %d: unzulässige Querschnittswerte am Stabende\n", b.number));
    else if (b.haunched && (b.w_top_end <= 0 || b.w_bottom_end <= 0))
        log.warning(format_text("W:Stab %d: unzulässige Widerstandsmomente am Stabende\n", b.number));
}

bool any_not_positive(const Beam& b, std::initializer_list<std::size_t> elements, int end) {
    for (std::size_t k : elements)
        if (at(b.shape_dims[k], end) <= 0) return true;
    return false;
}

void rectangle_test(DataCheckLog& log, const Beam& b) {
    if (any_not_positive(b, {0, 1}, 0) || (b.haunched && any_not_positive(b, {0, 1}, 1)))
        log.warning(format_text("W:Stab %d: unzulässige Querschnittswerte (Rechteck)\n", b.number));
}

// Both flanged shapes: all dimensions positive, then the flanges thinner than the height.
template <class Thin>
void flanged_test(DataCheckLog& log, const Beam& b, std::initializer_list<std::size_t> elements, const char* bad,
                  const char* too_thick, Thin too_thin) {
    // Tests end 0 and, on a haunched beam, end 1; the first finding ends the test.
    for (int end = 0; end <= (b.haunched ? 1 : 0); ++end) {
        if (any_not_positive(b, elements, end)) {
            log.warning(format_text(bad, b.number));
            return;
        }
        if (too_thin(end)) {
            log.warning(format_text(too_thick, b.number));
            return;
        }
    }
}

void typed_thick_tests(DataCheckLog& log, const Beam& b) {
    auto d = [&](std::size_t k, int end) { return at(b.shape_dims[k], end); };
    switch (b.typed_shape) {
        case 1: rectangle_test(log, b); break;
        case 2:
            flanged_test(log, b, {2, 3, 4, 5}, "W:Stab %d: unzulässige Querschnittswerte (Plattenbalken)\n",
                         "W:Stab %d: Querschnittswerte Plattenbalken: ho >= h \n",
                         [&](int end) { return d(2, end) <= d(3, end); });
            break;
        case 3:
            flanged_test(log, b, {6, 7, 8, 9, 10, 11}, "W:Stab %d: unzulässige Querschnittswerte (Doppel-T)\n",
                         "W:Stab %d: Querschnittswerte Doppel-T: h <= to+tu\n",
                         [&](int end) { return d(7, end) + d(8, end) >= d(6, end); });
            break;
        default: break;
    }
}

void timber_beam(Editor& editor, DataCheckLog& log, const Beam& b) {
    // Modes 2, 4, 5, 7 and 8 reject timber outright and skip every other timber test.
    if (in(mode(editor), {2, 4, 5, 7, 8})) {
        log.warning(format_text("W:Stab %d: Holz ist im gewählten Rechenmodus unzulässig\n", b.number));
        return;
    }
    if (b.section_kind == rolled_profile || b.section_kind == typed_thin_walled)
        log.warning(format_text("W:Stab %d: Stahlbauprofil aus Holz ist unzulässig\n", b.number));
    if (b.section_kind == general_values) values_test(log, b);
    if (b.section_kind != typed_thick_walled) return;
    // Typed shape 4 is checked by element 13 alone, the end value only on a haunched beam; the
    // other shapes go through the shared thick-walled tests.
    if (b.typed_shape != 4) {
        typed_thick_tests(log, b);
    } else if (b.shape_dims[13].start <= 0) {
        log.warning(format_text("W:Stab %d: Rundholzdurchmesser <= 0.0\n", b.number));
    } else if (b.haunched && b.shape_dims[13].end <= 0) {
        log.warning(format_text("W:Stab %d: Rundholzdurchmesser am Stabende <= 0.0\n", b.number));
    }
}

void ring_test(DataCheckLog& log, const Beam& b) {
    const EndPair ri = b.shape_dims[12], ra = b.shape_dims[13];
    if (ra.start <= 0) log.warning(format_text("W:Stab %d: Kreis(Ring)-Querschnitt-Durchmesser <= 0.0\n", b.number));
    // An inner value not below the outer one stops the test before any end values.
    if (ri.start >= ra.start) {
        log.warning(format_text("W:Stab %d: Kreis(Ring)-Querschnitt: ri > ra\n", b.number));
        return;
    }
    if (!b.haunched) return;
    if (ra.end <= 0)
        log.warning(format_text("W:Stab %d: Kreis(Ring)-Querschnitt-Durchmesser am Stabende <= 0.0\n", b.number));
    if (ri.end >= ra.end) log.warning(format_text("W:Stab %d: Kreis(Ring)-Querschnitt: ri > ra\n", b.number));
}

void concrete_beam(Editor& editor, DataCheckLog& log, const Beam& b) {
    const int m = mode(editor);
    // Modes 1, 4 and 7 reject concrete outright.
    if (in(m, {1, 4, 7})) {
        log.warning(format_text("W:Stab %d: Beton ist im gewählten Rechenmodus unzulässig\n", b.number));
        return;
    }
    if (b.section_kind == rolled_profile || b.section_kind == typed_thin_walled)
        log.warning(format_text("W:Stab %d: Stahlbauprofil aus Beton ist unzulässig\n", b.number));
    if (b.section_kind == general_values) {
        // Modes 5 and 8 forbid general values for concrete; otherwise only area and inertia are
        // tested, not the moduli.
        if (in(m, {5, 8}))
            log.warning(format_text("W:Stab %d: allgem. Querschnitt im gewählten Rechenmodus unzulässig\n", b.number));
        else if (b.area_start <= 0 || b.inertia_start <= 0)
            log.warning(format_text("W:Stab %d: unzulässige Querschnittswerte\n", b.number));
        else if (b.haunched && (b.area_end <= 0 || b.inertia_end <= 0))
            log.warning(format_text("W:Stab %d: unzulässige Querschnittswerte am Stabende\n", b.number));
    }
    if (b.section_kind != typed_thick_walled) return;
    if (b.typed_shape == 4)
        ring_test(log, b);
    else
        typed_thick_tests(log, b);
}

// One dimension of a steel shape: the start value, then (only when it passes) the end value.
struct SteelTest {
    std::size_t element;
    const char* start_text;
    const char* end_text;
};

// A failing start value is the only finding for that dimension; the end value is tested only after
// it passes.
bool steel_test(DataCheckLog& log, const Beam& b, const SteelTest& t, bool (*bad)(const Beam&, std::size_t, int)) {
    if (bad(b, t.element, 0)) {
        log.warning(format_text(t.start_text, b.number));
        return false;
    }
    if (b.haunched && bad(b, t.element, 1)) log.warning(format_text(t.end_text, b.number));
    return true;
}

bool not_positive(const Beam& b, std::size_t k, int end) { return at(b.steel_dims[k], end) <= 0; }
bool bad_inner_diameter(const Beam& b, std::size_t k, int end) {
    // Must be positive and at most the value in element 10; equal values pass.
    return at(b.steel_dims[k], end) <= 0 || at(b.steel_dims[k], end) > at(b.steel_dims[10], end);
}

void steel_shape_tests(DataCheckLog& log, const Beam& b) {
    const int shape = b.steel_shape;
    // Only shapes 1 to 10 are known; 1 to 7 share four tests, with 3 to 5 adding element 9, 8 has
    // two tests of its own, 9 two and 10 one.
    if (shape < 1 || shape > 10) {
        log.warning(format_text("W:Stab %d: undefinierter Querschnittstyp\n", b.number));
        return;
    }
    std::vector<SteelTest> tests;
    if (shape <= 7) {
        tests = {
            {1, "W:Stab %d: unzulässige Querschnittshöhe\n", "W:Stab %d:unzulässige Querschnittshöhe am Stabende\n"},
            {7, "W:Stab %d: unzulässige Querschnittsbreite\n",
             "W:Stab %d:unzulässige Querschnittsbreite am Stabende\n"},
            {8, "W:Stab %d: unzulässige Flanschdicke\n", "W:Stab %d:unzulässige Flanschdicke am Stabende\n"},
            {2, "W:Stab %d: unzulässige Stegdicke\n", "W:Stab %d:unzulässige Stegdicke am Stabende\n"}};
        if (shape >= 3 && shape <= 5)
            tests.push_back({9, "W:Stab %d: unzulässige Flanschdicke (unten)\n",
                             "W:Stab %d: unzulässige Flanschdicke am Stabende (unten)\n"});
    } else if (shape == 8) {
        // The two tube tests run one after the other, so element 11 is tested even when element 10
        // failed.
        steel_test(
            log, b,
            {10, "W:Stab %d: unzulässiger Rohrdurchmesser\n", "W:Stab %d:unzulässiger Rohrdurchmesser am Stabende\n"},
            not_positive);
        steel_test(log, b,
                   {11, "W:Stab %d: unzulässiger Rohrinnendurchmesser\n",
                    "W:Stab %d:unzulässiger Rohrinnendurchmesser am Stabende\n"},
                   bad_inner_diameter);
        return;
    } else if (shape == 9) {
        tests = {
            {1, "W:Stab %d: unzulässige Querschnittshöhe\n", "W:Stab %d:unzulässige Querschnittshöhe am Stabende\n"},
            {2, "W:Stab %d: unzulässige Querschnittsbreite\n",
             "W:Stab %d: unzulässige Querschnittsbreite am Stabende\n"}};
    } else {
        tests = {{10, "W:Stab %d: unzulässiger Rundstahldurchmesser\n",
                  "W:Stab %d: unzulässiger Rundstahldurchmesser am Stabende\n"}};
    }
    for (const SteelTest& t : tests) steel_test(log, b, t, not_positive);
}

void steel_beam(Editor& editor, DataCheckLog& log, const Beam& b) {
    const int m = mode(editor);
    // Modes 2, 5 and 8 reject steel outright.
    if (in(m, {2, 5, 8})) {
        log.warning(format_text("W:Stab %d: Stahl ist im gewählten Rechenmodus unzulässig\n", b.number));
        return;
    }
    switch (b.section_kind) {
        case typed_thick_walled:
            log.warning(format_text("W:Stab %d: dickwandiger Querschnitt aus Stahl ist unzulässig\n", b.number));
            break;
        case general_values:
            if (in(m, {4, 7}))
                log.warning(
                    format_text("W:Stab %d: allgem. Querschnitt im gewählten Rechenmodus unzulässig\n", b.number));
            else
                values_test(log, b);
            break;
        case rolled_profile:
            // A zero profile_found is reported as an unknown profile.
            if (!b.profile_found) log.warning(format_text("W:Stab %d: unbekanntes Profil\n", b.number));
            break;
        case typed_thin_walled: steel_shape_tests(log, b); break;
        default: break;
    }
}

void other_beam(Editor& editor, DataCheckLog& log, const Beam& b) {
    const int m = mode(editor);
    // Modes 4 and 7 demand steel and 2, 5 and 8 concrete, so other materials fail there before any
    // section test.
    if (in(m, {4, 7})) {
        log.warning(format_text("W:Stab %d: im gewählten Rechenmodus muß der Stab aus Stahl sein\n", b.number));
        return;
    }
    if (in(m, {2, 5, 8})) {
        log.warning(format_text("W:Stab %d: im gewählten Rechenmodus muß der Stab aus Beton sein\n", b.number));
        return;
    }
    if (b.section_kind != general_values) {
        log.warning(
            format_text("W:Stab %d: unbekannte Materialien können nur als allg. Querschn. def. sein\n", b.number));
        return;
    }
    if (b.emod_other <= 0) log.warning(format_text("W:Stab %d: E-Modul <=0.0\n", b.number));
    if (b.area_start <= 0 || b.inertia_start <= 0)
        log.warning(format_text("W:Stab %d: unzulässige Querschnittswerte\n", b.number));
}

// One instance per material, so each material is its own pass in the table.
template <Material M>
void material_pass(Editor& editor, DataCheckLog& log, void (*test)(Editor&, DataCheckLog&, const Beam&)) {
    for (const Beam& b : editor.model.beams)
        if (b.material == M) test(editor, log, b);
}

void material_defined(Editor& editor, DataCheckLog& log) {
    // Beams with a material outside timber to other are skipped by every material pass and
    // reported only here.
    for (const Beam& b : editor.model.beams)
        if (b.material < timber || b.material > other)
            log.warning(format_text("W:Stab %d: Materialangaben sind nicht definiert.\n", b.number));
}

void lines_of_other_parts(DataCheckLog& log, const std::vector<std::string>& lines) {
    // The lines are added byte for byte without conversion, each counting as one message.
    for (const std::string& line : lines) log.message_bytes(line);
}

void bedding_and_mode(Editor& editor, DataCheckLog& log) {
    // Only modes 0 and 2 allow bedding.
    if (mode(editor) == 0 || mode(editor) == 2) return;
    for (const Beam& b : editor.model.beams)
        if (b.bedding_modulus > 0)
            log.message(
                format_text("M:Stab %d: elastische Bettung ist im gegebenen Rechenmodus nicht erlaubt\n", b.number));
}

}  // namespace

// on_count receives 1 for a pass, 2 for a warning and 3 for a message; either callback may be
// empty.
void DataCheckLog::begin_pass() {
    ++steps;
    if (on_count) on_count(1);
}
void DataCheckLog::end_pass() {
    if (on_pass_end) on_pass_end();
}
// The text is converted to code page 850 before it is appended.
void DataCheckLog::warning(std::string_view utf8_lines) {
    ++warnings;
    text += common::cp850(utf8_lines);
    if (on_count) on_count(2);
}
void DataCheckLog::message(std::string_view utf8_lines) { message_bytes(common::cp850(utf8_lines)); }
void DataCheckLog::message_bytes(std::string_view lines) {
    ++messages;
    text += lines;
    if (on_count) on_count(3);
}

void run_data_check_passes(Editor& editor, DataCheckLog& log) {
    using Pass = void (*)(Editor&, DataCheckLog&);
    // The order is that of the passes: end_nodes must come before hinges, which read its work_mark
    // counts, and connectivity after both, since it overwrites work_mark.
    static const Pass kPasses[kDataCheckPasses] = {
        node_numbers,
        coincident_nodes,
        supports,
        beam_numbers,
        end_nodes,
        lengths,
        hinges,
        counting_criterion,
        connectivity,
        nodes_near_beams,
        load_pictures_pass,
        [](Editor& e, DataCheckLog& l) { material_pass<timber>(e, l, timber_beam); },
        [](Editor& e, DataCheckLog& l) { material_pass<concrete>(e, l, concrete_beam); },
        [](Editor& e, DataCheckLog& l) { material_pass<steel>(e, l, steel_beam); },
        material_defined,
        [](Editor& e, DataCheckLog& l) { material_pass<other>(e, l, other_beam); },
        [](Editor& e, DataCheckLog& l) { lines_of_other_parts(l, check_loads(e)); },
        bedding_and_mode,
        [](Editor& e, DataCheckLog& l) { lines_of_other_parts(l, check_design_checks(e)); },
    };
    // Every pass is framed by begin_pass and end_pass, so the step count and the callbacks follow
    // each one.
    for (Pass pass : kPasses) {
        log.begin_pass();
        pass(editor, log);
        log.end_pass();
    }
}

}  // namespace editor::model
