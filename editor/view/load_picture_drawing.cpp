/*
 * Draws the load pictures of one load case on their beams and nodes. The scale is chosen so that
 * the largest load takes a share of the view. When asked, each picture also records a pick item
 * and up to hit_shapes.size() hit shapes. draw_load_pictures_of computes the scale first, finds
 * each picture's beam or node by number, and dispatches on its kind; redraw_load_picture redraws a
 * single picture with the scale already set. The per-editor state is the scale and a highlight
 * flag, and set_load_colour checks the highlight before the selection. A picture's hit data is
 * reset only on a registering draw, so plain redraws keep the shapes from the last registering
 * one.
 */
#include "editor/view/load_picture_drawing.h"

#include "editor/model/entry.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "editor/view/palette.h"
#include "editor/view/picking.h"
#include "editor/view/symbol_masks.h"
#include "editor/view/system_drawing.h"
#include "editor/view/view.h"
#include "platform/vemowin/entry.h"

namespace editor::view {

using namespace model;

namespace vw = platform::vemowin;

namespace {

// The largest load is drawn at one seventh of the view's model diagonal, unless that is capped by
// half the mean beam length.
constexpr double kScaleShareOfDiagonal = 1.0 / 7;
constexpr double kPointLoadFactor = 3;  // point and node loads are drawn three times longer
// The pixel minimums are turned into model lengths through pixels_to_model, so they hold at any
// zoom.
constexpr int kMinimumArrowPixels = 13;
constexpr int kMinimumOrdinatePixels = 9;
// Spacing between the arrows of a distributed load; an arrow head is drawn only on strokes longer
// than this.
constexpr int kArrowStepPixels = 8;
constexpr int kBaseLinePixels = 2;

// Model length drawn per unit of load; 0 when the case has no scalable load.
struct Scale {
    double value = 0;
};
Scale& scale_state(Editor& editor);

struct Px {
    double x, y;
};
Px operator+(Px a, Px b) { return {a.x + b.x, a.y + b.y}; }
Px operator-(Px a, Px b) { return {a.x - b.x, a.y - b.y}; }
Px operator*(double k, Px a) { return {k * a.x, k * a.y}; }

int rounded(double v) { return static_cast<int>(v + 0.5); }

// Maps a model point (x, z) to screen pixels through world_to_screen.
Px screen_of(Editor& editor, double x, double z) {
    int sx = 0, sy = 0;
    world_to_screen(editor, x, z, &sx, &sy);
    return {double(sx), double(sy)};
}

// A beam as the load routines see it: its ends on the model, direction, length and normal
// n = (-uz, ux).
struct Frame2 {
    Editor& editor;
    double x0, z0, x1, z1, ux, uz, length;
    Px at(double t, double nx = 0, double nz = 0) const {
        return screen_of(editor, x0 + ux * t + nx, z0 + uz * t + nz);
    }
};

Frame2 frame_of(Editor& editor, const Beam& b) {
    // For a zero-length beam ux and uz stay 0, so at() always returns the start node.
    Frame2 f{editor, b.start_node->x, b.start_node->z, b.end_node->x, b.end_node->z, 0, 0, beam_length(&b)};
    if (f.length > 0) {
        f.ux = (f.x1 - f.x0) / f.length;
        f.uz = (f.z1 - f.z0) / f.length;
    }
    return f;
}

// These kinds are drawn in dark teal instead of blue.
bool imperfection_kind(int kind) {
    return kind == inclination || kind == pre_curvature || kind == temperature_load || kind == support_settlement;
}

// Highlight wins over selection (red), and selection wins over the kind's colour.
void set_load_colour(Editor& editor, const LoadPicture& p) {
    if (highlight_load_picture(editor))
        vw::pxFgc_(highlight_colour(editor));
    else if (p.selection)
        vw::pxFgc_(palette::red);
    else
        vw::pxFgc_(imperfection_kind(p.kind) ? palette::dark_teal : palette::blue);
}

// What a registering drawing fills in: one pick item (two for a node load with a moment) and
// the hit shapes.
struct Registration {
    Editor& editor;
    LoadPicture& picture;
    bool active;
    int shapes = 0;
    // Shapes beyond the capacity of hit_shapes are dropped; hit_count always equals the number of
    // shapes stored.
    void shape(int mode, Px a, Px b) {
        if (!active || shapes >= static_cast<int>(picture.hit_shapes.size())) return;
        picture.hit_shapes[static_cast<std::size_t>(shapes++)] = {mode, rounded(a.x), rounded(a.y), rounded(b.x),
                                                                  rounded(b.y)};
        picture.hit_count = shapes;
    }
    // The corners are normalised to min/max, so callers may pass points in any order.
    void item(double x1, double y1, double x2, double y2) {
        if (!active) return;
        PickItem* item =
            insert_pick_item(editor, load_picture_pick_kind(editor), &picture, rounded(std::min(x1, x2)),
                             rounded(std::min(y1, y2)), rounded(std::max(x1, x2)), rounded(std::max(y1, y2)));
        // A second item of the same picture keeps the first as its other one.
        if (picture.pick_item) picture.second_pick_item = picture.pick_item;
        picture.pick_item = item;
    }
    // Builds the bounding box of the points, grown by `margin` on all sides. For example, tip
    // (100,50), tail (100,80) and margin 4 give (96,46)-(104,84).
    void box_of(std::initializer_list<Px> points, double margin) {
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
        for (Px p : points) {
            x1 = std::min(x1, p.x), y1 = std::min(y1, p.y), x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
        }
        item(x1 - margin, y1 - margin, x2 + margin, y2 + margin);
    }
};

// Only a registering draw clears the old shapes and pick items; otherwise the Registration does
// nothing.
Registration begin(Editor& editor, LoadPicture& p, int register_objects) {
    if (register_objects) {
        p.hit_count = 0;
        p.pick_item = nullptr;
        p.second_pick_item = nullptr;
    }
    return Registration{editor, p, register_objects != 0};
}

void draw_line(Px a, Px b) { vw::pxLine_(rounded(a.x), rounded(a.y), rounded(b.x), rounded(b.y)); }

// Nine copies offset by one pixel around the line, giving a stroke about three pixels wide.
void draw_thick_line(Px a, Px b) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) draw_line(a + Px{double(dx), double(dy)}, b + Px{double(dx), double(dy)});
}

// The direction in which ordinates of an effect are drawn: up on the screen for 'G' and 'S',
// against the beam normal for 'W'; nullopt for any other letter.
bool ordinate_direction(const LoadPicture& p, const Frame2& f, double* dx, double* dz) {
    const char e = p.effect[0];
    if (e == 'G' || e == 'S') {
        *dx = 0, *dz = -1;
        return true;
    }
    if (e == 'W') {
        *dx = f.uz, *dz = -f.ux;
        return true;
    }
    return false;
}

// Snow acts per horizontal projection; it does not reach a vertical beam.
bool projected_factor(const LoadPicture& p, const Frame2& f, double* factor) {
    *factor = 1;
    if (p.effect[0] != 'S') return true;
    const double dx = f.x1 - f.x0;
    if (dx == 0) return false;
    *factor = dx / f.length;
    return true;
}

// A model point on the screen is s pixels away along (dx, dz) from the point at t.
Px off_axis(const Frame2& f, double t, double dx, double dz, double metres) {
    // The shift is in model units: the point at distance t along the beam, moved by `metres` along
    // (dx, dz).
    return f.at(t, dx * metres, dz * metres);
}

// Two strokes run from the tip, 5 pixels back along the shaft and 2 pixels to either side.
void draw_arrow_head(Px tip, Px tail) {
    const double len = std::hypot(tail.x - tip.x, tail.y - tip.y);
    if (len <= kArrowStepPixels) return;
    const Px u = (1 / len) * (tail - tip), n{u.y, -u.x};
    draw_line(tip, tip + 5 * u + 2 * n);
    draw_line(tip, tip + 5 * u - 2 * n);
}

// a and e are positions along the beam, and qa and qe are the ordinates at those positions.
void draw_distributed_load(Editor& editor, const Beam& beam, double a, double qa, double e, double qe, LoadPicture& p,
                           int reg) {
    const Frame2 f = frame_of(editor, beam);
    double dx = 0, dz = 0, factor = 1;
    if (!ordinate_direction(p, f, &dx, &dz) || !projected_factor(p, f, &factor)) return;
    const double L = f.length;
    // Nothing is drawn when the load starts past the beam's end, has an empty or reversed range,
    // or is zero at both ends.
    if (a > L || e <= a || (qa == 0 && qe == 0)) return;
    // The ordinate is linear between (a, qa) and (e, qe). When clipped to the beam, a = -1, e = 3,
    // qa = 0, qe = 4 and L = 2 give ca = 0, ce = 2, qca = 1 and qce = 3.
    auto q_at = [&](double t) { return qa + (qe - qa) * (t - a) / (e - a); };
    const double ca = std::max(a, 0.0), ce = std::min(e, L);
    const double qca = q_at(ca), qce = q_at(ce);
    double ha = load_scale(editor) * qca * factor, he = load_scale(editor) * qce * factor;
    // s is -1 only when both scaled ordinates are zero or negative. It decides the side of the
    // 2-pixel base line offset and the edges' inside.
    const double s = ha <= 0 && he <= 0 ? -1 : 1;
    const double pixel = pixels_to_model(editor, 1), least = kMinimumOrdinatePixels * pixel;
    auto lengthen = [least](double h) { return h < 0 ? -least : least; };
    // Only the longer end, or both ends when they are equal, is raised to the 9-pixel minimum, so
    // a small load stays visible while its slope keeps its direction.
    if (std::fabs(ha) > std::fabs(he) && std::fabs(ha) < least)
        ha = lengthen(ha);
    else if (std::fabs(he) > std::fabs(ha) && std::fabs(he) < least)
        he = lengthen(he);
    else if (std::fabs(ha) == std::fabs(he) && std::fabs(ha) < least)
        ha = lengthen(ha), he = lengthen(he);
    const double base = kBaseLinePixels * s * pixel;
    const Px b0 = off_axis(f, ca, dx, dz, base), b1 = off_axis(f, ce, dx, dz, base);
    const Px o0 = off_axis(f, ca, dx, dz, base + ha), o1 = off_axis(f, ce, dx, dz, base + he);
    set_load_colour(editor, p);
    draw_line(b0, b1);
    draw_line(o0, o1);
    // k intervals of 8 pixels give k + 1 arrows. A load shorter than 8 pixels on screen gets no
    // arrows, only its two lines.
    const int k = static_cast<int>((ce - ca) / (kArrowStepPixels * pixel));
    for (int i = 0; k > 0 && i <= k; ++i) {
        const double w = double(i) / k;
        // Arrow ends are rounded to whole pixels before drawing.
        const Px from = {double(rounded(b0.x + w * (b1.x - b0.x))), double(rounded(b0.y + w * (b1.y - b0.y)))};
        const Px to = {double(rounded(o0.x + w * (o1.x - o0.x))), double(rounded(o0.y + w * (o1.y - o0.y)))};
        draw_line(from, to);
        draw_arrow_head(from, to);
    }
    Registration r = begin(editor, p, reg);
    // The inside lies on one side of every edge; a beam drawn from right to left turns the
    // edges of vertical loads round.
    int mode = static_cast<int>(-s);
    // mode = -s is 1 or -1, matching the edge modes that hit_test_segment checks.
    if ((p.effect[0] == 'G' || p.effect[0] == 'S') && f.x1 < f.x0) mode = -mode;
    r.shape(mode, b0, b1);
    // An end with a zero ordinate has no closing edge, because there the base and ordinate lines
    // meet.
    if (qce != 0) r.shape(mode, b1, o1);
    r.shape(mode, o1, o0);
    if (qca != 0) r.shape(mode, o0, b0);
    r.box_of({b0, b1, o0, o1}, 0);
}

void draw_point_load(Editor& editor, const Beam& beam, double a, double P, LoadPicture& p, int reg) {
    const Frame2 f = frame_of(editor, beam);
    double dx = 0, dz = 0, factor = 1;
    if (!ordinate_direction(p, f, &dx, &dz) || !projected_factor(p, f, &factor)) return;
    if (a < 0 || a > f.length) return;
    const double pixel = pixels_to_model(editor, 1);
    // Point loads are three times longer than distributed ordinates at the same scale. Below 13
    // pixels the length is raised to 13 pixels, keeping its sign.
    double len = kPointLoadFactor * load_scale(editor) * P * factor;
    if (std::fabs(len) < kMinimumArrowPixels * pixel) len = (len < 0 ? -1 : 1) * kMinimumArrowPixels * pixel;
    // The tip lies on the beam and the tail lies off the axis, so the arrow points at the beam.
    const Px tip = f.at(a), tail = off_axis(f, a, dx, dz, len);
    set_load_colour(editor, p);
    draw_arrow(rounded(tip.x), rounded(tip.y), rounded(tail.x), rounded(tail.y));
    Registration r = begin(editor, p, reg);
    r.shape(0, tip, tail);
    r.box_of({tip, tail}, 4);
}

// 24 x 21, three bytes a row: a curved arrow turning clockwise, and its mirror image.
constexpr unsigned char kMoment[63] = {0x00, 0xFE, 0x00, 0x03, 0x01, 0x80, 0x0C, 0x00, 0x60, 0x10, 0x00, 0x10, 0x20,
                                       0x00, 0x08, 0x40, 0x00, 0x04, 0x40, 0x00, 0x04, 0x80, 0x00, 0x02, 0x80, 0x00,
                                       0x02, 0x80, 0x00, 0x02, 0x80, 0x00, 0x02, 0x80, 0x00, 0x02, 0x40, 0x00, 0x04,
                                       0x40, 0x00, 0x1F, 0x20, 0x00, 0x0E, 0x10, 0x00, 0x04, 0x0C, 0x00, 0x00, 0x03,
                                       0x00, 0x00, 0x00, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr unsigned char kMomentNegative[63] = {
    0x00, 0xFE, 0x00, 0x03, 0x01, 0x80, 0x0C, 0x00, 0x60, 0x10, 0x00, 0x10, 0x20, 0x00, 0x08, 0x40,
    0x00, 0x04, 0x40, 0x00, 0x04, 0x80, 0x00, 0x02, 0x80, 0x00, 0x02, 0x80, 0x00, 0x02, 0x80, 0x00,
    0x02, 0x80, 0x00, 0x02, 0x40, 0x00, 0x04, 0xF8, 0x00, 0x04, 0x70, 0x00, 0x08, 0x20, 0x00, 0x10,
    0x00, 0x00, 0x60, 0x00, 0x01, 0x80, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// Each mask covers 24 x 21 pixels. The negative one is shifted 3 pixels to the right.
void draw_moment_mask(Px at, double m) {
    const int x = rounded(at.x), y = rounded(at.y);
    if (m > 0)
        vw::pxMask_(x - 14, y - 11, x + 9, y + 9, kMoment, 0);
    else
        vw::pxMask_(x - 11, y - 11, x + 12, y + 9, kMomentNegative, 0);
}

void draw_point_moment(Editor& editor, const Beam& beam, double a, double m, LoadPicture& p, int reg) {
    const Frame2 f = frame_of(editor, beam);
    // A zero moment or a position off the beam draws nothing.
    if (m == 0 || a < 0 || a > f.length) return;
    const Px at = f.at(a);
    set_load_colour(editor, p);
    draw_moment_mask(at, m);
    Registration r = begin(editor, p, reg);
    r.box_of({at}, 7);
}

double sign_of(double v) { return v < 0 ? -1 : 1; }

// The line runs through the beam's middle. Its ends are moved across the beam by 10% of the
// length, in opposite directions, and the sign of the value sets the tilt. For example, L = 5
// gives ends 0.5 off the axis.
void draw_inclination(Editor& editor, const Beam& beam, double value, LoadPicture& p, int reg) {
    const Frame2 f = frame_of(editor, beam);
    if (value == 0 || f.length <= 0) return;
    const double k = 0.1 * f.length * sign_of(value);
    const Px a = f.at(0, -f.uz * k, f.ux * k), b = f.at(f.length, f.uz * k, -f.ux * k);
    set_load_colour(editor, p);
    draw_thick_line(a, b);
    Registration r = begin(editor, p, reg);
    r.shape(0, a, b);
    r.box_of({a, b}, 0);
}

// The curve is the parabola 4·rise·xi·(1 - xi), whose peak at mid-beam is rise = L/8 in the
// direction of w0's sign. It is drawn as 10 chords but registered as 4.
void draw_precurvature(Editor& editor, const Beam& beam, double w0, LoadPicture& p, int reg) {
    const Frame2 f = frame_of(editor, beam);
    if (f.length <= 0) return;
    const double rise = 0.125 * f.length * sign_of(w0);
    auto at = [&](double xi) {
        const double o = 4 * rise * xi * (1 - xi);
        return f.at(xi * f.length, -f.uz * o, f.ux * o);
    };
    set_load_colour(editor, p);
    for (int i = 0; i < 10; ++i) draw_thick_line(at(0.1 * i), at(0.1 * (i + 1)));
    Registration r = begin(editor, p, reg);
    for (int i = 0; i < 4; ++i) r.shape(0, at(0.25 * i), at(0.25 * (i + 1)));
    r.box_of({at(0), at(0.5), at(1)}, 0);
}

// A small weight (a trapezoid with a handle), 8 x 9 pixels.
constexpr unsigned char kWeight[9] = {0x1C, 0x14, 0x1C, 0x3E, 0x3E, 0x7F, 0x7F, 0xFF, 0xFF};
// The temperature marker, 15 x 15: a thermometer.
constexpr unsigned char kThermometer[30] = {0x03, 0x80, 0x04, 0x40, 0x04, 0x40, 0x04, 0x40, 0x05, 0x40,
                                            0x05, 0x40, 0x05, 0x40, 0x05, 0x40, 0x0D, 0x60, 0x1B, 0xB0,
                                            0x17, 0xD0, 0x17, 0xD0, 0x1B, 0xB0, 0x0C, 0x60, 0x07, 0xC0};

// Markers along the beam's screen line: one at the middle and (screen length / spacing) more
// on each side, shifted by `offset` pixels along the unit vector (ox, oy).
template <class Draw>
void markers_along(Px a, Px b, double spacing, Px offset, Draw draw) {
    // The count on each side is len / (2·spacing). For example, len = 100 and spacing = 22 give
    // more = 2, so markers sit at the middle, ±22 and ±44.
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0) return;
    const Px u = (1 / len) * (b - a), middle = 0.5 * (a + b) + offset;
    const int more = static_cast<int>(len / (spacing * 2));
    for (int i = -more; i <= more; ++i) draw(middle + (i * spacing) * u);
}

// Zero or negative self weights are not drawn. The weights sit 9 pixels off the beam, and two hit
// strokes lie 3 pixels either side of their row.
void draw_self_weight_load(Editor& editor, const Beam& beam, double value, LoadPicture& p, int reg) {
    const Frame2 f = frame_of(editor, beam);
    if (value <= 0 || f.length <= 0) return;
    const Px a = f.at(0), b = f.at(f.length);
    // Towards increasing screen rows; along n itself for a vertical beam.
    Px n{-f.uz, f.ux};
    if (f.x1 != f.x0 && n.y < 0) n = -1 * n;
    const Px offset = 9 * n;
    set_load_colour(editor, p);
    markers_along(a, b, 22, offset, [](Px c) {
        vw::pxMask_(rounded(c.x) - 4, rounded(c.y) - 4, rounded(c.x) + 3, rounded(c.y) + 4, kWeight, 0);
    });
    Registration r = begin(editor, p, reg);
    r.shape(0, a + offset + 3 * n, b + offset + 3 * n);
    r.shape(0, a + offset - 3 * n, b + offset - 3 * n);
    r.box_of({a + offset, b + offset}, 5);
}

void draw_temperature_load(Editor& editor, const Beam& beam, double difference, LoadPicture& p, int reg) {
    const Frame2 f = frame_of(editor, beam);
    if (f.length <= 0) return;
    const Px a = f.at(0), b = f.at(f.length), n{-f.uz, f.ux};
    // The thermometers go 11 pixels to one side of the beam for a positive difference, to the
    // other side for a negative one, and onto the beam for zero.
    const double side = difference > 0 ? -11 : difference < 0 ? 11 : 0;
    const Px offset = side * n;
    set_load_colour(editor, p);
    markers_along(a, b, 16, offset, [](Px c) {
        vw::pxMask_(rounded(c.x) - 7, rounded(c.y) - 7, rounded(c.x) + 7, rounded(c.y) + 7, kThermometer, 0);
    });
    Registration r = begin(editor, p, reg);
    if (difference != 0) {
        r.shape(0, a + offset, b + offset);
        r.box_of({a + offset, b + offset}, 7);
    } else {
        // With no offset, the markers sit on the beam, and two strokes either side of it make up
        // the hit area.
        r.shape(0, a + 3 * n, b + 3 * n);
        r.shape(0, a - 3 * n, b - 3 * n);
        r.box_of({a, b}, 5);
    }
}

// The tail is at the node minus k·(px, pz), so the arrow ends at the node in the load's direction.
// k is raised so the arrow is at least 13 pixels long. A moment adds three crossing strokes and a
// second box; the second call to item moves the first pick item to second_pick_item.
void draw_node_load(Editor& editor, const Node& node, double px, double pz, double my, LoadPicture& p, int reg) {
    const Px at{double(node.screen_x), double(node.screen_y)};
    set_load_colour(editor, p);
    Registration r = begin(editor, p, reg);
    const double len = std::hypot(px, pz);
    if (len > 0) {
        const double pixel = pixels_to_model(editor, 1);
        double k = kPointLoadFactor * load_scale(editor);
        if (k * len < kMinimumArrowPixels * pixel) k = kMinimumArrowPixels * pixel / len;
        const Px tail = screen_of(editor, node.x - k * px, node.z - k * pz);
        draw_arrow(rounded(at.x), rounded(at.y), rounded(tail.x), rounded(tail.y));
        r.shape(0, at, tail);
        r.box_of({at, tail}, 4);
    }
    if (my != 0) {
        draw_moment_mask(at, my);
        r.shape(0, at + Px{5, 9}, at + Px{-5, -9});
        r.shape(0, at + Px{5, -9}, at + Px{-5, 9});
        r.shape(0, at + Px{10, 0}, at + Px{-10, 0});
        r.box_of({at}, 7);
    }
}

constexpr unsigned char kDot[7] = {0x38, 0x7C, 0xFE, 0xFE, 0xFE, 0x7C, 0x38};
constexpr unsigned char kDotCore[7] = {0x00, 0x00, 0x38, 0x38, 0x38, 0x00, 0x00};

void draw_support_settlement(Editor& editor, const Node& node, double vx, double vz, double phi, LoadPicture& p,
                             int reg) {
    // A settlement component counts only where the node is supported in that direction; with none
    // left, nothing is drawn.
    const double sx = node.support_x != 0 ? vx : 0, sz = node.support_z != 0 ? vz : 0;
    const double sr = node.support_rot != 0 ? phi : 0;
    if (sx == 0 && sz == 0 && sr == 0) return;
    const double len = std::hypot(sx, sz);
    Px at{double(node.screen_x), double(node.screen_y)};
    // The marker is moved 14 pixels in the direction of the displacement.
    if (len > 0) at = at + (14 / len) * Px{sx, sz};
    // The cross is turned by 0.4 radians, one way or the other depending on the rotation's sign.
    const double turn = sr > 0 ? -0.4 : sr < 0 ? 0.4 : 0;
    const Px d1{10 * std::cos(turn), 10 * std::sin(turn)}, d2{-d1.y, d1.x};
    set_load_colour(editor, p);
    draw_line(at - d1, at + d1);
    draw_line(at - d2, at + d2);
    const int x = rounded(at.x), y = rounded(at.y);
    // The dot is drawn in the load colour and its core in black; the foreground stays black
    // afterwards.
    vw::pxMask_(x - 3, y - 3, x + 3, y + 3, kDot, 0);
    vw::pxFgc_(palette::black);
    vw::pxMask_(x - 3, y - 3, x + 3, y + 3, kDotCore, 0);
    Registration r = begin(editor, p, reg);
    r.box_of({at}, 3);
}

bool shown(Editor& editor, const LoadPicture& p) {
    // Kinds outside 1..kLoadKindCount are never shown; the kind is used as a direct index into
    // show_load_kind.
    return p.kind >= 1 && p.kind <= kLoadKindCount && editor.display.show_load_kind[static_cast<std::size_t>(p.kind)];
}

double mean_beam_length(Editor& editor) {
    double sum = 0;
    for (const Beam& b : editor.model.beams) sum += beam_length(&b);
    // 0 when there are no beams.
    return editor.model.beams.empty() ? 0 : sum / editor.model.beams.count();
}

}  // namespace

int& highlight_load_picture(Editor& editor);

double load_scale(Editor& editor) { return scale_state(editor).value; }

// q is the largest magnitude among the case's shown loads, with point loads counted three times
// and node loads by their resultant. The scale is share / q, where share is capped by half the
// mean beam length. For example, a diagonal of 14 gives share 2; a mean beam of 3 caps it to 1.5;
// q = 5 gives 0.3.
void compute_load_scales(Editor& editor, int load_case) {
    double q = 0;
    for (const LoadPicture& p : editor.load_model.load_pictures) {
        if (p.load_case != load_case || !shown(editor, p)) continue;
        const auto& v = p.values;
        switch (p.kind) {
            case triangle_rising:
            case triangle_falling:
            case uniform_load: q = std::max(q, std::fabs(v[0])); break;
            case trapezoid_load: q = std::max({q, std::fabs(v[1]), std::fabs(v[3])}); break;
            case point_load: q = std::max(q, kPointLoadFactor * std::fabs(v[1])); break;
            case node_load: q = std::max(q, kPointLoadFactor * std::hypot(v[0], v[1])); break;
            default: break;
        }
    }
    if (q <= 0) {
        scale_state(editor).value = 0;
        return;
    }
    const Extents& e = editor.view.extents;
    const double share = std::hypot(e.x_max - e.x_min, e.z_max - e.z_min) * kScaleShareOfDiagonal;
    const double half_mean = mean_beam_length(editor) / 2;
    scale_state(editor).value = (!editor.model.beams.empty() && share > half_mean ? half_mean : share) / q;
}

void draw_arrow(int tip_x, int tip_y, int tail_x, int tail_y) {
    // A zero-length arrow draws nothing; below 8 pixels the shaft is lengthened to 8.
    double len = std::hypot(double(tail_x - tip_x), double(tail_y - tip_y));
    if (len == 0) return;
    const Px tip{double(tip_x), double(tip_y)};
    const Px u = (1 / len) * Px{double(tail_x - tip_x), double(tail_y - tip_y)}, n{u.y, -u.x};
    len = std::max(len, 8.0);
    const Px tail = tip + len * u, neck = tip + 7 * u;
    // A seven-corner outline: the tip, barbs 7 pixels back and 5 pixels to either side, and a
    // shaft 4 pixels wide reaching to the tail.
    const Px corners[] = {tip, neck + 5 * n, neck + 2 * n, tail + 2 * n, tail - 2 * n, neck - 2 * n, neck - 5 * n};
    int xs[7], ys[7];
    for (int i = 0; i < 7; ++i) xs[i] = rounded(corners[i].x), ys[i] = rounded(corners[i].y);
    vw::pxFill_(7, xs, ys, 0);
    // The arrow is filled in the current colour and outlined in white, and the caller's foreground
    // colour is restored afterwards.
    const int colour = vw::pxQFgc_();
    vw::pxFgc_(palette::white);
    for (int i = 0; i < 7; ++i) vw::pxLine_(xs[i], ys[i], xs[(i + 1) % 7], ys[(i + 1) % 7]);
    vw::pxFgc_(colour);
}

namespace {

// The drawing of one load picture on its beam or node, found already.
void draw_on(Editor& editor, LoadPicture& p, int reg, const Beam* beam, const Node* node) {
    const auto& v = p.values;
    if (p.kind == node_load || p.kind == support_settlement) {
        if (!node) return;
        if (p.kind == node_load)
            draw_node_load(editor, *node, v[0], v[1], v[2], p, reg);
        else
            draw_support_settlement(editor, *node, v[0], v[1], v[2], p, reg);
        return;
    }
    // Beam kinds need the beam and both of its end nodes.
    if (!beam || !beam->start_node || !beam->end_node) return;
    const double L = beam_length(beam);
    switch (p.kind) {
        case triangle_rising: draw_distributed_load(editor, *beam, 0, 0, L, v[0], p, reg); return;
        case triangle_falling: draw_distributed_load(editor, *beam, 0, v[0], L, 0, p, reg); return;
        case uniform_load: draw_distributed_load(editor, *beam, 0, v[0], L, v[0], p, reg); return;
        case trapezoid_load:
            // v[2] is the load's length; a negative length runs the load to the beam's end.
            draw_distributed_load(editor, *beam, v[0], v[1], v[2] < 0 ? L : v[0] + v[2], v[3], p, reg);
            return;
        case point_load: draw_point_load(editor, *beam, v[0], v[1], p, reg); return;
        case point_moment: draw_point_moment(editor, *beam, v[0], v[1], p, reg); return;
        case inclination: draw_inclination(editor, *beam, v[0], p, reg); return;
        case pre_curvature: draw_precurvature(editor, *beam, v[0], p, reg); return;
        case self_weight: draw_self_weight_load(editor, *beam, v[0], p, reg); return;
        case temperature_load:
            // Drawn only when v[2] and v[3] are positive and v[0] or v[1] is nonzero; the marker
            // side follows v[0] - v[1].
            if (v[2] > 0 && v[3] > 0 && (v[0] != 0 || v[1] != 0))
                draw_temperature_load(editor, *beam, v[0] - v[1], p, reg);
            return;
        default: return;
    }
}

bool on_node(const LoadPicture& p) { return p.kind == node_load || p.kind == support_settlement; }

// Beams and nodes by number for a whole drawing; the first of a number wins, as in the lists.
struct Objects {
    Editor& editor;
    std::unordered_map<int, const Beam*> beams;
    std::unordered_map<int, const Node*> nodes;
    explicit Objects(Editor& e) : editor(e) {
        // emplace leaves an existing entry in place, so the first beam or node with a number
        // stays.
        for (const Beam& b : editor.model.beams) beams.emplace(b.number, &b);
        for (const Node& n : editor.model.nodes) nodes.emplace(n.number, &n);
    }
    void draw(LoadPicture& p, int reg) const {
        if (on_node(p)) {
            const auto it = nodes.find(p.object);
            draw_on(editor, p, reg, nullptr, it == nodes.end() ? nullptr : it->second);
        } else {
            const auto it = beams.find(p.object);
            draw_on(editor, p, reg, it == beams.end() ? nullptr : it->second, nullptr);
        }
    }
};

}  // namespace

// Looks the object up for this single picture instead of building the Objects maps.
void redraw_load_picture(Editor& editor, LoadPicture& p, int reg) {
    if (on_node(p))
        draw_on(editor, p, reg, nullptr, find_node_by_number(editor, p.object));
    else
        draw_on(editor, p, reg, find_beam_by_number(editor, p.object), nullptr);
}

void draw_load_pictures_of(Editor& editor, int load_case, int register_objects) {
    compute_load_scales(editor, load_case);
    // Clears draw_mark on every beam before any picture is drawn.
    for (Beam& b : editor.model.beams) b.draw_mark = 0;
    const Objects objects(editor);
    for (LoadPicture& p : editor.load_model.load_pictures)
        if (p.load_case == load_case && shown(editor, p)) objects.draw(p, register_objects);
}

// Draws point and node loads again without registering, so they appear over whatever was drawn
// after them.
void draw_point_loads_on_top(Editor& editor, int load_case) {
    const Objects objects(editor);
    for (LoadPicture& p : editor.load_model.load_pictures)
        if (p.load_case == load_case && shown(editor, p) && (p.kind == point_load || p.kind == node_load))
            objects.draw(p, 0);
}

// The order here sets their slots after the system and section masks in fill_help_pictures.
std::vector<SymbolMask> load_symbol_masks() {
    return {{24, 21, kMoment}, {24, 21, kMomentNegative}, {8, 9, kWeight}, {15, 15, kThermometer},
            {7, 7, kDot},      {7, 7, kDotCore}};
}

// The load pictures' drawing of an editor: the load scale and whether a picture is highlighted.
struct LoadPictureDrawingParts {
    // Per-editor state, reached through editor.load_picture_drawing.get().
    Scale scale;
    int highlight = 0;
};

namespace {

Scale& scale_state(Editor& editor) { return editor.load_picture_drawing.get().scale; }

}  // namespace

// Nonzero while a picture is drawn in the highlight colour.
int& highlight_load_picture(Editor& editor) { return editor.load_picture_drawing.get().highlight; }

}  // namespace editor::view
