/*
 * Writes the system and load pictures of the print list as text drawing commands into ListText, in
 * model coordinates. compute_print_scale has to run first: it fills editor.print_scale, and every
 * symbol size here is a multiple of its symbol size s. print_system_picture writes either the
 * picture of nodes, supports, hinges and beam undersides or the picture of beam thicknesses and
 * numbers. print_load_case_picture finds the load case, writes its title, bounds, beams and nodes,
 * then hands each load picture of that case to a beam or node drawer by its kind. Beam drawers
 * work on an Axis built from the two end nodes and skip beams that have none.
 */
#include "editor/print/print_list_pictures.h"

#include <algorithm>
#include <cmath>

#include "editor/model/entry.h"
#include "editor/view/entry.h"

namespace editor::print {

using namespace model;
using namespace view;

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;

// The nominal picture: 17 units wide at most, 23 high when the height limits it.
constexpr double kShortestBeamUnits = 1.7, kPictureLimit = 17, kTallPicture = 23;
constexpr double kAreaFactor = 13960 * 0.125;
constexpr int kSmallestPictureSize = 80000;
constexpr double kDefaultSymbolSize = 0.1;
constexpr int kDefaultPictureSize = 500000;

// Label styles of the print system.
constexpr int kNodeLabelStyle = 65761, kBeamLabelStyle = 210;

struct Point {
    double x = 0, z = 0;
};
Point operator+(Point a, Point b) { return {a.x + b.x, a.z + b.z}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.z - b.z}; }
Point operator*(double f, Point a) { return {f * a.x, f * a.z}; }
double length_of(Point a) { return std::hypot(a.x, a.z); }

Point position(const Node& n) { return {n.x, n.z}; }

// A beam with both end nodes and a length: its axis, unit vector e from start to end and the
// normal n = (dz, -dx) / L.
struct Axis {
    Point start, end, e, n;
    double length = 0;
    Point at(double a) const { return start + a * e; }
    Point middle() const { return 0.5 * (start + end); }
};
// Fails for a missing end node and for a length that is zero, negative or NaN, since !(length > 0)
// catches NaN too. The length comes from beam_length rather than from the node distance, and e is
// the node difference divided by it.
bool axis_of(const Beam& b, Axis* axis) {
    if (!b.start_node || !b.end_node) return false;
    axis->start = position(*b.start_node);
    axis->end = position(*b.end_node);
    axis->length = beam_length(&b);
    if (!(axis->length > 0)) return false;
    const Point d = axis->end - axis->start;
    axis->e = (1 / axis->length) * d;
    axis->n = {axis->e.z, -axis->e.x};
    return true;
}

double s(Editor& editor) { return editor.print_scale.symbol_size; }

void line(ListText& out, Point a, Point b, const char* format = "1 %f %f %f %f\n") {
    out.put(format, a.x, a.z, b.x, b.z);
}
void node_symbol(ListText& out, const Node& n, double size) { out.put("35 %f %f %f 0 N0\n", n.x, n.z, size); }
void node_label(Editor& editor, ListText& out, const Node& n) {
    const double x = n.x + s(editor), z = n.z - s(editor);
    out.put("9 %f %f %f %f %d «%d»\n", x, z, x, z, kNodeLabelStyle, n.number);
}
void beam_label(ListText& out, const Beam& b) {
    if (!b.start_node || !b.end_node) return;
    const Point m = 0.5 * (position(*b.start_node) + position(*b.end_node));
    out.put("9 %f %f %f %f %d «%d»\n", m.x, m.z, m.x, m.z, kBeamLabelStyle, b.number);
}
void beam_axes(Editor& editor, ListText& out) {
    for (const Beam& b : editor.model.beams)
        if (b.start_node && b.end_node) line(out, position(*b.start_node), position(*b.end_node));
}
void picture_end(ListText& out) { out.put("\n0\n\n"); }
void label_settings(ListText& out) { out.put("4 1\n7 2\n20 0\n21 1\n23 1 15\n"); }

// The four corners of a strip around the segment a-b, half widths ha at a and hb at b.
struct Strip {
    Point corners[4];
};
// A zero-length segment gets a zero normal, so all four corners fall back onto a and b.
Strip strip(Point a, Point b, double ha, double hb) {
    const double l = length_of(b - a);
    const Point n = l > 0 ? Point{(b.z - a.z) / l, -(b.x - a.x) / l} : Point{};
    return {{a + ha * n, b + hb * n, b - hb * n, a - ha * n}};
}
void strip_in_one_line(ListText& out, const Strip& st) {
    out.put("18 4 %f %f %f %f %f %f %f %f\n", st.corners[0].x, st.corners[0].z, st.corners[1].x, st.corners[1].z,
            st.corners[2].x, st.corners[2].z, st.corners[3].x, st.corners[3].z);
}

// ---- the scale

double shortest_beam_length(Editor& editor) {
    // The first beam seeds the minimum, so zero or negative lengths can become the result. With no
    // beams the result is 0.
    double shortest = 0;
    bool first = true;
    for (const Beam& b : editor.model.beams) {
        const double l = beam_length(&b);
        if (first || l < shortest) shortest = l;
        first = false;
    }
    return shortest;
}

// Imperfections are numbered from kImperfectionBase up and are left out. With no load pictures the
// result is 0.
int highest_load_case_with_pictures(Editor& editor) {
    int highest = 0;
    for (const LoadPicture& p : editor.load_model.load_pictures)
        if (p.load_case < kImperfectionBase) highest = std::max(highest, p.load_case);
    return highest;
}

// ---- system picture 1

void system_picture_head(Editor& editor, ListText& out, const char* title, int size, double margin) {
    const Extents& e = editor.view.extents;
    out.put("#SHOWGRAFIC\n1 0 0\n");
    out.put("%s", title);
    out.put("0 0 0\n%d\n", size);
    // Each bound is widened by the margin. z_max is written before z_min.
    out.put("%f %f %f %f\n", e.x_min - margin, e.x_max + margin, e.z_max + margin, e.z_min - margin);
}

void dashed(ListText& out) { out.put("38 2 0.1 0.1 0.05\n"); }

// Without a positive bedding modulus, a line is drawn parallel to the axis, shifted 0.8 s to the
// side opposite the normal n. With bedding, n + 1 spring symbols, spaced about 2 s apart, are
// drawn along the axis at the beam's angle. The dashed style is then restored because
// system_picture_1 draws every underside line in one dashed run.
void underside_or_bedding(Editor& editor, ListText& out, const Beam& b, const Axis& a) {
    if (!(b.bedding_modulus > 0)) {
        const Point offset{-0.8 * s(editor) * a.e.z, 0.8 * s(editor) * a.e.x};
        line(out, a.start + offset, a.end + offset);
        return;
    }
    out.put("38 0 0\n");
    // Example: length 5 with s 0.1 gives n = 25, so 26 springs, one every 0.2. A beam shorter than
    // 2 s still gets n = 1, with one spring at each end.
    const int n = std::max(1, static_cast<int>(a.length / (2 * s(editor))));
    const double angle = std::atan2(a.end.z - a.start.z, a.end.x - a.start.x) * kDegreesPerRadian;
    for (int i = 0; i <= n; ++i) {
        const Point p = a.start + (static_cast<double>(i) / n) * (a.end - a.start);
        out.put("35 %f %f %f %f S-Feder\n", p.x, p.z, 2 * s(editor), angle);
    }
    dashed(out);
}

// Hinge cases: 1, 3, 4 at the start; 2, 3, 5 at the end; 4, 5, 6 inside at hinge_distance.
bool hinge_at_start(int c) { return c == 1 || c == 3 || c == 4; }
bool hinge_at_end(int c) { return c == 2 || c == 3 || c == 5; }
bool hinge_inside(int c) { return c == 4 || c == 5 || c == 6; }

void hinges(Editor& editor, ListText& out, const Beam& b, const Axis& a) {
    // Hinge positions are measured from the ends shortened by the eccentricities. reduced is the
    // length left between them.
    const Point from = a.at(b.ecc_start), to = a.at(a.length - b.ecc_end);
    const double reduced = a.length - b.ecc_start - b.ecc_end;
    const double gap = 1.1 * s(editor);
    auto hinge = [&](double along) {
        const Point p = from + along * a.e;
        out.put("34 %f %f Gelenk\n", p.x, p.z);
    };
    if (hinge_at_start(b.hinge_case)) hinge(gap);
    if (hinge_at_end(b.hinge_case)) {
        const Point p = to - gap * a.e;
        out.put("34 %f %f Gelenk\n", p.x, p.z);
    }
    // The inner hinge is clamped to keep a gap from both ends. Example: L 5, no eccentricity, s
    // 0.1 gives gap 0.11. Distance 0 becomes 0.11 and distance 6 becomes 4.89. If reduced is under
    // 2 gap, the upper limit wins.
    if (hinge_inside(b.hinge_case)) hinge(std::min(std::max(b.hinge_distance, gap), reduced - gap));
}

void supports(Editor& editor, ListText& out, const Node& n) {
    const double size = 4 * s(editor);
    // The angle in degrees, written like every other number of the symbol line.
    auto support = [&](double value, const char* fixed, const char* sprung, double angle) {
        // A negative value writes the fixed symbol and a positive one the sprung symbol. Zero
        // writes nothing, so free directions get no symbol.
        if (value < 0) out.put("35 %f %f %f %f %s\n", n.x, n.z, size, angle, fixed);
        if (value > 0) out.put("35 %f %f %f %f %s\n", n.x, n.z, size, angle, sprung);
    };
    support(n.support_x, "P-Fest", "P-Feder", 90);
    support(n.support_z, "P-Fest", "P-Feder", 0);
    support(n.support_rot, "M-Fest", "M-Feder", 0);
}

// The picture size is 1.2 times the scale's size, and the bounds get a margin of 3 s.
void system_picture_1(Editor& editor, ListText& out) {
    system_picture_head(editor, out, " Knotennummern, Lagerangaben, Gelenke und Staborientierungen\n",
                        static_cast<int>(editor.print_scale.picture_size * 1.2), 3 * s(editor));
    out.put("4 5\n");
    beam_axes(editor, out);
    // The dashed style covers all underside lines. The solid style set afterwards is used for the
    // hinges.
    dashed(out);
    Axis a;
    for (const Beam& b : editor.model.beams)
        if (axis_of(b, &a)) underside_or_bedding(editor, out, b, a);
    out.put("38 0 0\n");
    for (const Beam& b : editor.model.beams)
        if (axis_of(b, &a)) hinges(editor, out, b, a);
    out.put("7 2\n4 1\n20 0\n21 1\n23 1 15\n");
    for (const Node& n : editor.model.nodes) {
        supports(editor, out, n);
        node_symbol(out, n, 1.2 * s(editor));
        node_label(editor, out, n);
    }
    picture_end(out);
}

// ---- system picture 2

// Section heights are in cm; the strip's half width in m is 0.005 x the height.
void thickness_band(ListText& out, const Beam& b, const Axis& a) {
    // An unhaunched beam uses its start height at both ends. Example: 30 cm gives a half width of
    // 0.15 m, so the band is 0.30 m wide.
    const double hs = b.section_height_start, he = b.haunched ? b.section_height_end : b.section_height_start;
    const Strip st = strip(a.at(b.ecc_start), a.at(a.length - b.ecc_end), 0.005 * hs, 0.005 * he);
    out.put("18 4 ");
    for (int i = 0; i < 4; ++i) out.put(i < 3 ? " %f %f" : " %f %f\n", st.corners[i].x, st.corners[i].z);
}

void system_picture_2(Editor& editor, ListText& out) {
    system_picture_head(editor, out, " Stabnummern und -dicken\n", editor.print_scale.picture_size, 0);
    out.put("4 1\n20 11\n21 0\n");
    Axis a;
    for (const Beam& b : editor.model.beams)
        if (axis_of(b, &a) && (b.section_height_start > 0 || b.section_height_end > 0)) thickness_band(out, b, a);
    out.put("4 3\n");
    beam_axes(editor, out);
    out.put("20 0\n21 1\n");
    for (const Node& n : editor.model.nodes) node_symbol(out, n, 1.3 * s(editor));
    label_settings(out);
    for (const Beam& b : editor.model.beams) beam_label(out, b);
    picture_end(out);
}

// ---- the load picture

void load_case_title(Editor& editor, ListText& out, const LoadCase& c) {
    out.put(" 1 1 0\n");
    out.put(" Lastfall %d: %s\n", c.number, c.name.data());
    if (c.group > 0)
        out.put(" Überlagerungstyp: alternativ in Gruppe %c, ", 'A' + c.group - 1);
    else
        out.put(" Überlagerungstyp: additiv, ");
    if (c.action)
        out.put(" Teil der Einwirkung %d: %s\n", action_index(editor, c.action) + 1, c.action->name.data());
    else
        out.put(" Einwirkungszuordnung: ???\n");
}

void imperfection_title(ListText& out, const LoadCase& c) {
    out.put("1 1 0\n");
    // The shown number is counted from kImperfectionBase, so the first imperfection after the base
    // shows as 1.
    out.put(" Imperfektion %d: %s\n", c.number - kImperfectionBase, c.name.data());
    out.put(" Typ: benutzerdefiniert\n");
}

// The size number grows with the margin of 8 s around the extents. Extents without width or
// height have no such ratio: the picture keeps the plain size number then.
int load_picture_size(Editor& editor) {
    const Extents& e = editor.view.extents;
    const double w = std::fabs(e.x_max - e.x_min), h = std::fabs(e.z_max - e.z_min);
    const int p = editor.print_scale.picture_size;
    // Example: w 10, h 4, s 0.1, size 100000 gives 100000 x 11.6 x 5.6 / 40 = 162400. Times 0.7,
    // that is 113680.
    const int grown = w > 0 && h > 0 ? static_cast<int>(p * (w + 16 * s(editor)) * (h + 16 * s(editor)) / (w * h)) : p;
    return static_cast<int>(grown * 0.7);
}

void beam_strips(Editor& editor, ListText& out) {
    Axis a;
    for (const Beam& b : editor.model.beams) {
        if (!axis_of(b, &a)) continue;
        const double w = 0.2 * s(editor);
        // The band has a half width of 0.2 s. Its start corners are set in by w along the axis, so
        // neighbouring bands do not overlap at a shared start node.
        const Point corners[4] = {a.start + w * a.e + w * a.n, a.end + w * a.n, a.end - w * a.n,
                                  a.start + w * a.e - w * a.n};
        out.put("18 4\n");
        for (const Point& p : corners) out.put("  %f %f\n", p.x, p.z);
    }
}

// Only these effect letters are drawn. Any other letter makes the distributed and point load
// drawers return at once.
bool effect_drawn(char effect) { return effect == 'G' || effect == 'S' || effect == 'W'; }

// Arrow from the tip t to the tail q, at least 2 s long.
void write_arrow_polygon(Editor& editor, ListText& out, Point t, Point q) {
    const double l = length_of(q - t);
    if (l == 0) return;
    // u points from the tip to the tail and v is across it. The head is 4 w wide on each side at 6
    // w from the tip, and the shaft has half width w up to m.
    const Point u = (1 / l) * (q - t), v{u.z, -u.x};
    const double w = 0.3 * s(editor), m = std::max(l, 2 * s(editor));
    const Point points[7] = {t,
                             t + 6 * w * u + 4 * w * v,
                             t + 6 * w * u + w * v,
                             t + m * u + w * v,
                             t + m * u - w * v,
                             t + 6 * w * u - w * v,
                             t + 6 * w * u - 4 * w * v};
    out.put("30\n20 10\n21 1\n18 7\n");
    for (const Point& p : points) out.put("  %f %f\n", p.x, p.z);
    out.put("31\n");
}

// The larger ordinate is drawn at least 1.5 s high.
void raise_small_ordinates(Editor& editor, double* ha, double* hb) {
    const double least = 1.5 * s(editor);
    // With equal magnitudes, both ordinates are raised together and keep their signs. Otherwise
    // only the larger one is raised. Example: s 0.1 gives least 0.15, so ha 0.05 and hb 0.1 become
    // 0.05 and 0.15.
    if (std::fabs(*ha) == std::fabs(*hb)) {
        if (std::fabs(*ha) < least) *ha = std::copysign(least, *ha), *hb = std::copysign(least, *hb);
        return;
    }
    double* larger = std::fabs(*ha) > std::fabs(*hb) ? ha : hb;
    if (std::fabs(*larger) < least) *larger = std::copysign(least, *larger);
}

struct Distributed {
    double a, qa, b, qb;
};

void write_distributed_load_symbol(Editor& editor, ListText& out, Beam& beam, const Axis& ax, char effect,
                                   Distributed load, double k) {
    const double dx = ax.end.x - ax.start.x, l = ax.length;
    // 'S' loads are projected by dx / L, so a vertical beam (dx 0) has nothing to draw.
    if (!effect_drawn(effect) || (effect == 'S' && dx == 0)) return;
    // Drops loads that start past the beam, have no positive extent, or are zero at both ends.
    if (load.a > l || load.b <= load.a || (load.qa == 0 && load.qb == 0)) return;
    const Distributed given = load;
    auto ordinate = [&](double x) { return given.qa + (given.qb - given.qa) * (x - given.a) / (given.b - given.a); };
    // Loads running past either end are cut to the beam, with the ordinate interpolated from the
    // uncut load. Example: a -1, b 3, qa 0, qb 4 gives a 0 with qa 1.
    if (load.a < 0) load.qa = ordinate(0), load.a = 0;
    if (load.b > l) load.qb = ordinate(l), load.b = l;
    double ha = k * load.qa, hb = k * load.qb;
    if (effect == 'S') ha *= dx / l, hb *= dx / l;
    // sigma is -1 only when neither ordinate is positive. The stack offset and arrowheads then
    // flip to the other side.
    const double sigma = ha <= 0 && hb <= 0 ? -1 : 1;
    raise_small_ordinates(editor, &ha, &hb);
    // u moves the base line away from the axis by 0.5 s per load already drawn on this beam
    // (draw_mark), so loads on one beam stack instead of overlapping.
    const double u = 0.5 * s(editor) * sigma * (beam.draw_mark + 2);
    // 'W' loads are drawn along the beam normal. The others are drawn in global z, with the ticks
    // leaning along global x.
    const Point d = effect == 'W' ? ax.n : Point{0, -1};
    const Point f = effect == 'W' ? ax.e : Point{1, 0};
    const Point base_a = ax.at(load.a) + u * d, base_b = ax.at(load.b) + u * d;
    const Point top_a = ax.at(load.a) + (u + ha) * d, top_b = ax.at(load.b) + (u + hb) * d;
    line(out, base_a, base_b);
    line(out, top_a, top_b);
    // A hatch line is drawn every 1.5 s or so. A load shorter than 1.5 s gives c = 0 and only its
    // base and top lines.
    const int c = static_cast<int>((load.b - load.a) / (1.5 * s(editor)));
    for (int i = 0; c > 0 && i <= c; ++i) {
        const double t = static_cast<double>(i) / c;
        const Point base = base_a + t * (base_b - base_a), top = top_a + t * (top_b - top_a);
        line(out, base, top);
        const Point span = top - base;
        // Arrowheads are drawn only where the squared length of the hatch line exceeds 0.5 s.
        if (span.x * span.x + span.z * span.z > 0.5 * s(editor)) {
            line(out, base, base + 0.75 * s(editor) * sigma * (d + 0.4 * f), " 1 %f %f %f %f\n");
            line(out, base, base + 0.75 * s(editor) * sigma * (d - 0.4 * f), " 1 %f %f %f %f\n");
        }
    }
    // Raised after each drawn load, and reset to 0 per picture in load_symbols.
    ++beam.draw_mark;
}

Distributed distributed_of(const LoadPicture& p, double l) {
    const auto& v = p.values;
    switch (p.kind) {
        case triangle_rising: return {0, 0, l, v[0]};
        case triangle_falling: return {0, v[0], l, 0};
        case uniform_load: return {0, v[0], l, v[0]};
        // Trapezoid values are start, start ordinate, loaded length and end ordinate. A negative
        // length runs to the beam end. Example: {1, 2, 3, 4} gives a 1, b 4.
        default: return {v[0], v[1], v[2] < 0 ? l : v[0] + v[2], v[3]};
    }
}

void write_point_load_symbol(Editor& editor, ListText& out, const Axis& ax, char effect, const LoadPicture& p,
                             double k) {
    const double dx = ax.end.x - ax.start.x, a = p.values[0];
    if (!effect_drawn(effect) || (effect == 'S' && dx == 0) || a < 0 || a > ax.length) return;
    double load = p.values[1];
    if (effect == 'S') load *= dx / ax.length;
    // The arrow is 3 k times the load, and at least 1.5 s long, keeping its sign. The sign decides
    // on which side of the tip the tail lies.
    double f = 3 * k * load;
    if (std::fabs(f) < 1.5 * s(editor)) f = std::copysign(1.5 * s(editor), f);
    const Point tip = ax.at(a);
    write_arrow_polygon(editor, out, tip, effect == 'W' ? tip + f * ax.n : tip - Point{0, f});
}

void moment_symbol(ListText& out, Point p, double m) {
    if (m > 0) out.put("34 %f %f MomPf+\n", p.x, p.z);
    if (m < 0) out.put("34 %f %f MomPf-\n", p.x, p.z);
}

void write_point_moment_symbol(ListText& out, const Axis& ax, const LoadPicture& p) {
    const double a = p.values[0];
    if (p.values[1] != 0 && a >= 0 && a <= ax.length) moment_symbol(out, ax.at(a), p.values[1]);
}

void imperfection_group_start(ListText& out) { out.put("30\n20 11\n21 0\n22 0\n"); }

void write_sway_symbol(Editor& editor, ListText& out, const Axis& ax, const LoadPicture& p) {
    if (p.values[0] == 0) return;
    const double sigma = p.values[0] > 0 ? 1 : -1;
    imperfection_group_start(out);
    // The ends are pushed to opposite sides by 0.1 L along the normal, so the band shows the lean.
    // Its direction follows the sign of the first value.
    const Point tilt = 0.1 * sigma * ax.length * ax.n;
    strip_in_one_line(out, strip(ax.start - tilt, ax.end + tilt, 0.2 * s(editor), 0.2 * s(editor)));
    out.put("31\n");
}

// The bow rises L / 8 at mid-span whatever w0 is: the picture shows the shape, the table the size.
void write_bow_symbol(Editor& editor, ListText& out, const Axis& ax, const LoadPicture& p) {
    if (p.values[0] == 0) return;
    const double sigma = p.values[0] > 0 ? 1 : -1, l = ax.length;
    auto curve = [&](double t) { return ax.start + t * l * ax.e - 0.5 * sigma * l * t * (1 - t) * ax.n; };
    imperfection_group_start(out);
    for (int i = 1; i <= 10; ++i) {
        const Point a = curve((i - 1) / 10.0), b = curve(i / 10.0);
        // Stops at the first segment of zero length.
        if (length_of(b - a) == 0) break;
        strip_in_one_line(out, strip(a, b, 0.2 * s(editor), 0.2 * s(editor)));
    }
    out.put("31\n");
}

void symbol_row(Editor& editor, ListText& out, const Axis& ax, Point p, const char* format) {
    out.put(format, p.x, p.z);
    // One symbol goes at p, then pairs at ±3 s steps up to n. Example: L 6, s 0.1 gives n 10, so
    // 21 symbols between p - 3 and p + 3.
    const int n = static_cast<int>(ax.length / (6 * s(editor)));
    for (int i = 1; i <= n; ++i) {
        const Point step = 3 * i * s(editor) * ax.e;
        out.put(format, (p + step).x, (p + step).z);
        out.put(format, (p - step).x, (p - step).z);
    }
}

void write_self_weight_symbol(Editor& editor, ListText& out, const Axis& ax, const LoadPicture& p) {
    if (p.values[0] > 0) symbol_row(editor, out, ax, ax.middle(), "34 %f %f Eg\n");
}

bool temperature_drawn(const LoadPicture& p) {
    const auto& v = p.values;
    // Needs both v[2] and v[3] positive and at least one of the first two values non-zero.
    return v[2] > 0 && v[3] > 0 && !(v[0] == 0 && v[1] == 0);
}

void write_temperature_symbol(Editor& editor, ListText& out, const Axis& ax, const LoadPicture& p) {
    const double difference = p.values[0] - p.values[1];
    // The row is shifted 2 s along the normal toward the side given by the sign of v[0] - v[1]. It
    // stays on the axis when they are equal.
    const double side = difference > 0 ? 2 : difference < 0 ? -2 : 0;
    symbol_row(editor, out, ax, ax.middle() + side * s(editor) * ax.n, "34 %f %f Tmp\n");
}

void write_node_load_symbol(Editor& editor, ListText& out, const Node& n, const LoadPicture& p, double k) {
    const Point at = position(n);
    // The arrow tip sits on the node, and the tail lies opposite the force components scaled by 3
    // k.
    write_arrow_polygon(editor, out, at, at - 3 * k * Point{p.values[0], p.values[1]});
    moment_symbol(out, at, p.values[2]);
}

// Only the displacements of supported directions count.
void write_support_displacement_symbol(Editor& editor, ListText& out, const Node& n, const LoadPicture& p) {
    // A component counts only where the node has a non-zero support value in that direction.
    const double vx = n.support_x != 0 ? p.values[0] : 0, vz = n.support_z != 0 ? p.values[1] : 0;
    const double phi = n.support_rot != 0 ? p.values[2] : 0;
    if (vx == 0 && vz == 0 && phi == 0) return;
    Point at = position(n);
    const double l = std::hypot(vx, vz);
    // The mark is moved 4 s from the node in the direction of the displacement.
    if (l > 0) at = at + (4 * s(editor) / l) * Point{vx, vz};
    // The cross is turned by 0.4 rad for a rotation, against the sign of phi, and drawn upright
    // without one.
    const double r = phi > 0 ? 0.4 : phi < 0 ? -0.4 : 0;
    const Point along{std::cos(-r), std::sin(-r)}, across{-along.z, along.x};
    const double reach = 2.5 * s(editor);
    line(out, at - reach * along, at + reach * along);
    line(out, at - reach * across, at + reach * across);
    out.put("35 %f %f %f 0 N0\n", at.x, at.z, 1.3 * s(editor));
}

void beam_picture(Editor& editor, ListText& out, Beam& beam, const LoadPicture& p, double k) {
    Axis ax;
    if (!axis_of(beam, &ax)) return;
    // Temperature loads that fail temperature_drawn give neither a symbol nor a beam label.
    if (p.kind == temperature_load && !temperature_drawn(p)) return;
    const char effect = p.effect[0];
    switch (p.kind) {
        case triangle_rising:
        case triangle_falling:
        case uniform_load:
        case trapezoid_load:
            write_distributed_load_symbol(editor, out, beam, ax, effect, distributed_of(p, ax.length), k);
            break;
        case point_load: write_point_load_symbol(editor, out, ax, effect, p, k); break;
        case point_moment: write_point_moment_symbol(out, ax, p); break;
        case inclination: write_sway_symbol(editor, out, ax, p); break;
        case pre_curvature: write_bow_symbol(editor, out, ax, p); break;
        case self_weight: write_self_weight_symbol(editor, out, ax, p); break;
        // Temperature and any other beam kind not named above come here.
        default: write_temperature_symbol(editor, out, ax, p); break;
    }
    beam_label(out, beam);
}

void node_picture(Editor& editor, ListText& out, const Node& n, const LoadPicture& p, double k) {
    if (p.kind == node_load)
        write_node_load_symbol(editor, out, n, p, k);
    else
        write_support_displacement_symbol(editor, out, n, p);
    node_label(editor, out, n);
}

void load_symbols(Editor& editor, ListText& out, int number) {
    // k is read from load_scale after compute_load_scales has run for this load-case number.
    compute_load_scales(editor, number);
    const double k = load_scale(editor);
    for (Beam& b : editor.model.beams) b.draw_mark = 0;
    for (const LoadPicture& p : editor.load_model.load_pictures) {
        // Kinds outside 1 to kLoadKindCount are skipped. Kinds from node_load up belong to nodes
        // and all lower kinds to beams, so this depends on the order of the kind values.
        if (p.load_case != number || p.kind < 1 || p.kind > kLoadKindCount) continue;
        if (p.kind >= node_load) {
            if (const Node* n = find_node_by_number(editor, p.object)) node_picture(editor, out, *n, p, k);
        } else if (Beam* b = find_beam_by_number(editor, p.object)) {
            beam_picture(editor, out, *b, p, k);
        }
    }
}

}  // namespace

void compute_print_scale(Editor& editor) {
    PrintScale& ps = editor.print_scale;
    const double shortest = shortest_beam_length(editor);
    // With no beams or a non-positive shortest length, the defaults are set. The function then
    // returns without touching last_load_case.
    if (editor.model.beams.empty() || !(shortest > 0)) {
        ps.symbol_size = kDefaultSymbolSize;
        ps.picture_size = kDefaultPictureSize;
        return;
    }
    const Extents& e = editor.view.extents;
    // The shortest beam is drawn kShortestBeamUnits long, and the width is then limited to
    // kPictureLimit. Example: shortest 2, width 30 gives scale 0.85 and pw 25.5, so pw 17 and
    // scale 17 / 30.
    double scale = kShortestBeamUnits / shortest;
    const double w = e.x_max - e.x_min, h = e.z_max - e.z_min;
    double pw = scale * w, ph = 0;
    if (pw > kPictureLimit) pw = kPictureLimit, scale = kPictureLimit / w;
    // The height is tested against 17 but set to 23.
    if (scale * h > kPictureLimit) {
        scale = kTallPicture / h, ph = kTallPicture, pw = w * scale;
    } else {
        ph = scale * h;
    }
    // Example: pw 8.5, ph 3.4 gives 8.5 x 3.4 x 1745, which is 50430 after truncation. That is
    // under the floor and becomes 80000.
    ps.picture_size = static_cast<int>(pw * ph * kAreaFactor);
    if (ps.picture_size < kSmallestPictureSize) {
        // A whole-number quotient: an area of 50000 keeps its scale, one of 20000 doubles it.
        scale *= std::sqrt(static_cast<double>(kSmallestPictureSize / std::max(ps.picture_size, 1)));
        ps.picture_size = kSmallestPictureSize;
    }
    // s is 0.1 model units at this scale. Example: scale 0.85 gives s of about 0.118.
    ps.symbol_size = 0.1 / scale;
    ps.last_load_case = highest_load_case_with_pictures(editor);
    // The graphics size factor is applied after the floor, so a factor below 1 can take the size
    // under 80000.
    ps.picture_size = static_cast<int>(ps.picture_size * editor.print_options.graphics_size_factor);
}

void print_system_picture(Editor& editor, ListText& out, int number) {
    if (!editor.print_options.print_with_graphics) return;
    if (number == 1)
        system_picture_1(editor, out);
    else
        system_picture_2(editor, out);
}

void print_load_case_picture(Editor& editor, ListText& out, int load_case_number) {
    if (!editor.print_options.print_with_graphics) return;
    const LoadCase* c =
        editor.load_model.load_cases.find_first([&](const LoadCase& r) { return r.number == load_case_number; });
    // A number with no load case writes nothing.
    if (!c) return;
    const Extents& e = editor.view.extents;
    out.put("#SHOWGRAFIC\n");
    if (load_case_number < kImperfectionBase)
        load_case_title(editor, out, *c);
    else
        imperfection_title(out, *c);
    out.put("0 0 0\n%d\n", load_picture_size(editor));
    // The 8 s margin is the one load_picture_size allows for when it grows the size.
    out.put("%f %f %f %f\n", e.x_min - 8 * s(editor), e.x_max + 8 * s(editor), e.z_max + 8 * s(editor),
            e.z_min - 8 * s(editor));
    out.put("4 1\n20 11\n21 1\n");
    beam_strips(editor, out);
    out.put("4 1\n20 0\n21 1\n");
    for (const Node& n : editor.model.nodes) node_symbol(out, n, 0.9 * s(editor));
    label_settings(out);
    // Load symbols are written last, after label_settings, so their labels use those settings.
    load_symbols(editor, out, load_case_number);
    picture_end(out);
}

}  // namespace editor::print
