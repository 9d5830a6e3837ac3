/*
 * Draws the results of a frame into PNG pictures through the platform screen. `diagrams` turns one
 * column of a picture's beam-point rows into a diagram per beam: the axis points and tips set off
 * along the beam's local z. `labels` then picks the values worth writing. `deformed_shape` and
 * `deformation_factor` give the exaggerated deflected line. `write_picture` draws four panels
 * (deformation, M, N, Q) and `write_values_picture` draws one panel of per-point values. Colour
 * and font are screen state, so each drawing step sets them before it draws, and `start_canvas`
 * must run before any panel.
 */
#include "tests/tools/result_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "common/entry.h"
#include "platform/screen/entry.h"

namespace result_picture {

namespace {

namespace scr = platform::screen;
using postview::Beam;
using postview::ResultPicture;
using postview::SystemView;

// The member's axis and its dashed fibre: local x from the first point to the last, local z
// the axis turned a quarter (x right and z down: (1, 0) gives (0, 1)).
struct Axes {
    // Defaults for a beam without points or of zero length: x to the right, z downward.
    Place ex{1, 0}, ez{0, 1};
};
// The axes come from the first and the last point only, so every interval of the beam shares them.
// For ex (0, 1), a member running down, ez = (-1, 0).
Axes axes_of(const Beam& b) {
    Axes a;
    if (b.points.empty()) return a;
    const double dx = b.points.back().x - b.points.front().x, dz = b.points.back().z - b.points.front().z;
    const double length = std::hypot(dx, dz);
    // Avoids dividing by zero; the beam falls back to the default axes.
    if (length <= 0) return a;
    a.ex = {dx / length, dz / length};
    a.ez = {-a.ex.z, a.ex.x};
    return a;
}

// Maps the diagram kind to its column in a beam-point row. The return after the switch covers a
// value outside the enumerators.
int value_index(Diagram d) {
    switch (d) {
        case Diagram::moment: return postview::row::moment;
        case Diagram::normal_force: return postview::row::normal_force;
        case Diagram::shear_force: return postview::row::shear_force;
    }
    return postview::row::moment;
}

// Point ids count from 1, so id 1 is row 0. `at` throws std::out_of_range when the picture has no
// row for the id; an id of 0 wraps to a huge index and also throws.
const std::array<double, 7>& row_of(const ResultPicture& picture, const postview::Point& p) {
    return picture.points.at(static_cast<std::size_t>(p.id - 1));
}

// The frame's size: the larger side of the nodes' box, 1 for a frame of one place.
double frame_size(const SystemView& system) {
    // No nodes: size 1, so the scales derived from it stay finite.
    if (system.nodes.empty()) return 1;
    double x0 = system.nodes[0].x, x1 = x0, z0 = system.nodes[0].z, z1 = z0;
    for (const postview::Node& n : system.nodes) {
        x0 = std::min(x0, n.x), x1 = std::max(x1, n.x), z0 = std::min(z0, n.z), z1 = std::max(z1, n.z);
    }
    // Nodes spanning x 0..8 and z 0..3 give 8.
    const double size = std::max(x1 - x0, z1 - z0);
    return size > 0 ? size : 1;
}

// ---- drawing

enum Colour { white, black, grey, blue, dark_red, light_red, dark_green, light_green, dark_orange, light_orange };

// Palette index i is set to row i, so the rows must stay in the order of the Colour enumerators.
void set_palette() {
    const int rgb[][3] = {{255, 255, 255}, {0, 0, 0},    {150, 150, 150}, {20, 60, 200}, {190, 20, 20},
                          {250, 200, 200}, {0, 120, 40}, {190, 235, 200}, {200, 110, 0}, {250, 220, 170}};
    for (int i = 0; i < static_cast<int>(std::size(rgb)); ++i) scr::set_palette(i, rgb[i][0], rgb[i][1], rgb[i][2]);
}

// World to pixels in one panel: one scale for x and z, the box of what is drawn centred.
class Panel {
public:
    // Takes the bounding box of the places to be drawn; with none, the box sits at the origin.
    Panel(int x1, int y1, int x2, int y2, const std::vector<Place>& drawn) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
        double a = drawn.empty() ? 0 : drawn[0].x, b = a, c = drawn.empty() ? 0 : drawn[0].z, d = c;
        for (const Place& p : drawn)
            a = std::min(a, p.x), b = std::max(b, p.x), c = std::min(c, p.z), d = std::max(d, p.z);
        // A side of zero extent is floored to 1e-9. A single horizontal member (h 0) then gets a
        // huge ratio for z, and the min below picks the x ratio.
        const double w = std::max(b - a, 1e-9), h = std::max(d - c, 1e-9);
        // One scale for both axes, the smaller of the two fits. Quadrant {0, 40, 599, 489} leaves
        // 509 by 335 px; a frame 10 by 4 gives min(50.9, 83.75) = 50.9 px per unit.
        scale_ = std::min((x2 - x1 - 2 * kMargin) / w, (y2 - y1 - 2 * kMargin - kTitle) / h);
        cx_ = (a + b) / 2, cz_ = (c + d) / 2;
    }
    // The box centre maps to the panel centre; x grows to the right.
    int x(const Place& p) const { return static_cast<int>(std::lround((x1_ + x2_) / 2.0 + (p.x - cx_) * scale_)); }
    // z grows downward like the screen y; the centre is pushed down by half the title strip.
    int y(const Place& p) const {
        return static_cast<int>(std::lround((y1_ + kTitle + y2_) / 2.0 + (p.z - cz_) * scale_));
    }
    void line(const Place& a, const Place& b) const { scr::line(x(a), y(a), x(b), y(b)); }
    // Three strokes offset by one pixel right and down give a line about two pixels thick.
    void thick_line(const Place& a, const Place& b) const {
        scr::line(x(a), y(a), x(b), y(b));
        scr::line(x(a) + 1, y(a), x(b) + 1, y(b));
        scr::line(x(a), y(a) + 1, x(b), y(b) + 1);
    }
    // The title arrives in UTF-8 and is converted to code page 850 for the screen font.
    void title(const std::string& utf8) const {
        scr::set_colour(black);
        scr::set_font(1);
        scr::text(x1_ + 10, y1_ + 20, common::cp850(utf8));
    }
    void border() const {
        scr::set_colour(grey);
        scr::line(x1_, y1_, x2_, y1_), scr::line(x2_, y1_, x2_, y2_), scr::line(x2_, y2_, x1_, y2_),
            scr::line(x1_, y2_, x1_, y1_);
    }

private:
    static constexpr int kMargin = 45, kTitle = 24;
    int x1_, y1_, x2_, y2_;
    double scale_ = 1, cx_ = 0, cz_ = 0;
};

// A hinge: a small open circle on the member.
void draw_hinge(int x, int y) {
    // Twelve vertices 30 degrees apart. They are filled white to blank out the member line under
    // the hinge, then outlined in black, whatever colour the frame had.
    constexpr int kRadius = 4;
    std::vector<int> xs, ys;
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159265358979 / 6;
        xs.push_back(x + static_cast<int>(std::lround(kRadius * std::cos(a))));
        ys.push_back(y + static_cast<int>(std::lround(kRadius * std::sin(a))));
    }
    scr::set_colour(white);
    scr::fill_polygon(xs, ys);
    scr::set_colour(black);
    scr::arc(x, y, kRadius, 0, 360);
}

// The hinges of the beams: those at an end a little inside the member, so that they stay apart
// from the joint; an inner one at its place.
void draw_hinges(const Panel& panel, const SystemView& system) {
    // Beams without points or without hinges are skipped.
    for (const Beam& b : system.beams) {
        if (b.points.empty() || b.hinges == 0) continue;
        const Place a{b.points.front().x, b.points.front().z}, e{b.points.back().x, b.points.back().z};
        // The member's length on screen, used to place the end hinges a fixed number of pixels in.
        const double pixels = std::hypot(panel.x(e) - panel.x(a), panel.y(e) - panel.y(a));
        // The inset is 8 px as a fraction of the length, capped at 0.45 so both end hinges stay on
        // their own halves. For 100 px it is 0.08; for 10 px it is 0.8, capped to 0.45.
        const double inset = pixels > 0 ? std::min(0.45, 8.0 / pixels) : 0.0;
        const auto at = [&](double t) {
            const Place p{a.x + (e.x - a.x) * t, a.z + (e.z - a.z) * t};
            draw_hinge(panel.x(p), panel.y(p));
        };
        if ((b.hinges & 4) != 0) at(inset);
        // The inner hinge sits at its position as a fraction of the length, clamped to 0..1. It is
        // skipped at zero length to avoid the division.
        if ((b.hinges & 2) != 0 && b.length > 0) at(std::clamp(b.hinge_position / b.length, 0.0, 1.0));
        if ((b.hinges & 1) != 0) at(1 - inset);
    }
}

// Each beam is drawn as one straight line from its first to its last point, and its hinges are
// drawn on top.
void draw_frame(const Panel& panel, const SystemView& system, Colour colour) {
    scr::set_colour(colour);
    for (const Beam& b : system.beams)
        if (!b.points.empty())
            panel.thick_line({b.points.front().x, b.points.front().z}, {b.points.back().x, b.points.back().z});
    draw_hinges(panel, system);
}

// A spring of four zigzags from (x1, y1) to (x2, y2).
void spring(int x1, int y1, int x2, int y2) {
    // Eight zigzag corners at t = (k − 0.5) / 8 along the line, alternating 5 px to each side. Odd
    // k goes to the +normal side. A last stroke reaches the end point.
    constexpr int kTurns = 4, kWidth = 5;
    const double dx = x2 - x1, dy = y2 - y1, length = std::hypot(dx, dy);
    if (length <= 0) return;
    const double nx = -dy / length * kWidth, ny = dx / length * kWidth;
    int px = x1, py = y1;
    for (int k = 1; k <= 2 * kTurns; ++k) {
        const double t = (k - 0.5) / (2 * kTurns), side = k % 2 == 0 ? -1 : 1;
        const int qx = static_cast<int>(std::lround(x1 + dx * t + side * nx));
        const int qy = static_cast<int>(std::lround(y1 + dy * t + side * ny));
        scr::line(px, py, qx, qy);
        px = qx, py = qy;
    }
    scr::line(px, py, x2, y2);
}

// Ground under (or beside) a support: a line with hatching away from the frame.
void ground_below(int x, int y) {
    // A 24 px base line with five hatch strokes slanting down and to the left.
    scr::line(x - 12, y, x + 12, y);
    for (int k = -12; k <= 12; k += 6) scr::line(x + k, y + 1, x + k - 5, y + 7);
}
// The same ground turned upright, its hatching pointing left, away from a node to its right.
void ground_left(int x, int y) {
    scr::line(x, y - 12, x, y + 12);
    for (int k = -12; k <= 12; k += 6) scr::line(x - 1, y + k, x - 7, y + k + 5);
}

// Supports as what they hold, each direction fixed (a negative value), a spring (a positive
// one) or free: a clamp (all three fixed) as a bar with hatching; a fixed vertical support as a
// triangle, a roller when nothing holds it horizontally (a second base line); a vertical spring
// as a zigzag down to the ground; a horizontal spring or a horizontal support alone beside the
// node; a held rotation as a small square, a rotational spring as a coil around the node.
void draw_supports(const Panel& panel, const SystemView& system) {
    // The order matters. A full clamp ends the node's drawing; otherwise the vertical symbol comes
    // first, then the horizontal one, then the rotation.
    scr::set_colour(black);
    for (const postview::Node& n : system.nodes) {
        const auto fixed = [&](int i) { return n.supports[static_cast<std::size_t>(i)] < 0; };
        const auto elastic = [&](int i) { return n.supports[static_cast<std::size_t>(i)] > 0; };
        const int x = panel.x({n.x, n.z}), y = panel.y({n.x, n.z});
        // All three fixed: a filled bar with hatching, and `continue` skips every other symbol.
        if (fixed(0) && fixed(1) && fixed(2)) {
            scr::fill_rect(x - 14, y, x + 14, y + 2);
            for (int k = -12; k <= 12; k += 6) scr::line(x + k, y + 3, x + k - 5, y + 9);
            continue;
        }
        // A triangle with its apex at the node and an 18 px base 14 px below it.
        if (fixed(1)) {
            scr::line(x, y, x - 9, y + 14), scr::line(x, y, x + 9, y + 14), scr::line(x - 9, y + 14, x + 9, y + 14);
            int base = y + 14;
            if (!fixed(0)) {
                base += 4;
                scr::line(x - 12, y + 16, x + 12, y + 16);
            }
            ground_below(x, base);
        } else if (elastic(1)) {
            spring(x, y, x, y + 22);
            ground_below(x, y + 22);
        }
        if (elastic(0)) {
            spring(x, y, x - 24, y);
            ground_left(x - 24, y);
        } else if (fixed(0) && !fixed(1)) {
            scr::line(x, y, x - 14, y - 9), scr::line(x, y, x - 14, y + 9), scr::line(x - 14, y - 9, x - 14, y + 9);
            ground_left(x - 14, y);
        }
        // A held rotation without a full clamp: a 7 px filled square on the node.
        if (fixed(2)) scr::fill_rect(x - 3, y - 3, x + 3, y + 3);
        if (elastic(2)) {
            // A coil: three half turns of growing radius, its end tied to the ground.
            scr::arc(x, y, 4, 0, 360), scr::arc(x, y, 7, 90, 360), scr::arc(x, y, 10, 180, 360);
            scr::line(x + 10, y, x + 16, y + 8);
            ground_below(x + 16, y + 8);
        }
    }
}

// Each interval fills the quadrilateral axis i, axis i+1, tip i+1, tip i. The fill comes first so
// the outline drawn after it stays visible. The outline joins the tips and closes the diagram at
// both ends of the beam.
void draw_diagram(const Panel& panel, const std::vector<BeamDiagram>& ds, Colour line, Colour fill) {
    for (const BeamDiagram& d : ds) {
        for (std::size_t i = 0; i + 1 < d.axis.size(); ++i) {
            const Place q[4] = {d.axis[i], d.axis[i + 1], d.tips[i + 1], d.tips[i]};
            std::vector<int> xs, ys;
            for (const Place& p : q) xs.push_back(panel.x(p)), ys.push_back(panel.y(p));
            scr::set_colour(fill);
            scr::fill_polygon(xs, ys);
        }
        scr::set_colour(line);
        for (std::size_t i = 0; i + 1 < d.tips.size(); ++i) panel.line(d.tips[i], d.tips[i + 1]);
        if (!d.tips.empty()) {
            panel.line(d.axis.front(), d.tips.front());
            panel.line(d.axis.back(), d.tips.back());
        }
    }
}

// The boxes of the labels written in a panel: a label that would cover one of them moves on,
// away from its tip, until it covers none (two beams ending at one joint with the same value).
class LabelPlaces {
public:
    // The width is guessed as 6 px per byte. align −1 ends the text at x, 0 centres it, 1 starts
    // it at x. The label steps kHeight px in direction `away` (+1 down, −1 up) at most 8 times;
    // after that it is written even when it still covers a box.
    void write(int x, int y, const std::string& text, int align, int away) {
        const int width = static_cast<int>(text.size()) * 6;
        int left = align < 0 ? x - width : align == 0 ? x - width / 2 : x;
        for (int k = 0; k < 8 && covers(left, y, width); ++k) y += away * kHeight;
        // The box spans from just above the text's top to one pixel below its baseline y.
        boxes_.push_back({left, y - kHeight + 2, left + width, y + 1});
        scr::text(left, y, text);
    }

private:
    static constexpr int kHeight = 11;
    struct Box {
        int x1, y1, x2, y2;
    };
    // Rectangle overlap test with exclusive right and bottom edges.
    bool covers(int left, int y, int width) const {
        for (const Box& b : boxes_)
            if (left < b.x2 && b.x1 < left + width && y - kHeight + 2 < b.y2 && b.y1 < y + 1) return true;
        return false;
    }
    std::vector<Box> boxes_;
};

// Labels are chosen per beam (`labels({d})`), so the threshold for small values is taken from that
// beam alone, not from the whole frame.
void draw_labels(const Panel& panel, const std::vector<BeamDiagram>& ds, Colour colour, const char* format = "%.2f") {
    scr::set_colour(colour);
    scr::set_font(0);
    LabelPlaces places;
    for (const BeamDiagram& d : ds) {
        for (const Label& l : labels({d})) {
            // The label sits beyond its tip, away from the axis.
            std::size_t k = 0;
            // Finds the tip the label sits on; the last matching tip wins, and index 0 is used
            // when none matches.
            for (std::size_t i = 0; i < d.tips.size(); ++i)
                if (std::hypot(d.tips[i].x - l.at.x, d.tips[i].z - l.at.z) < 1e-12) k = i;
            // The direction from the axis to the tip decides placement. A mostly horizontal offset
            // puts the text beside the tip and lets it step downward on collision. Otherwise the
            // text goes above or below the tip and steps further away.
            const double ox = d.tips[k].x - d.axis[k].x, oz = d.tips[k].z - d.axis[k].z;
            const int x = panel.x(l.at), y = panel.y(l.at);
            char text[32];
            std::snprintf(text, sizeof text, format, l.value);
            if (std::fabs(ox) > std::fabs(oz))
                places.write(ox < 0 ? x - 4 : x + 4, y + 4, text, ox < 0 ? -1 : 1, 1);
            else
                places.write(x, oz < 0 ? y - 5 : y + 13, text, 0, oz < 0 ? -1 : 1);
        }
    }
}

// A white screen of the picture's size with the heading (code page 850) at its top.
void start_canvas(int width, int height, const std::string& heading) {
    // Size and palette must be set before the white fill and the heading use the colours. The
    // heading is written as given, without conversion.
    scr::set_size(width, height);
    set_palette();
    scr::set_viewport(0, 0, width - 1, height - 1);
    scr::set_colour(white);
    scr::fill_rect(0, 0, width - 1, height - 1);
    scr::set_colour(black);
    scr::set_font(1);
    scr::text(12, 26, heading);
}

// Only the nodes. Panels add the tips or deformed points themselves so that those stay in view
// too.
std::vector<Place> all_places(const SystemView& system) {
    std::vector<Place> out;
    for (const postview::Node& n : system.nodes) out.push_back({n.x, n.z});
    return out;
}

}  // namespace

namespace {

// The diagram of a value per beam-point row (`value(point)`), scaled so that the largest is
// `largest` long.
template <typename Value>
std::vector<BeamDiagram> diagrams_of(const SystemView& system, Value value, double largest) {
    // The largest magnitude over all beams gives one scale for the whole frame.
    double top = 0;
    for (const Beam& b : system.beams)
        for (const postview::Point& p : b.points) top = std::max(top, std::fabs(value(p)));
    // All values zero: scale 0, so every tip lies on its axis. With largest 1.8 and top 45 the
    // scale is 0.04, and a value of 45 reaches 1.8 from the axis.
    const double scale = top > 0 ? largest / top : 0;
    std::vector<BeamDiagram> out;
    for (const Beam& b : system.beams) {
        const Axes a = axes_of(b);
        BeamDiagram d;
        d.beam = b.number;
        for (const postview::Point& p : b.points) {
            const double v = value(p);
            d.axis.push_back({p.x, p.z});
            // A positive value lies on the +ez side of the beam, a negative one on the other side.
            d.tips.push_back({p.x + v * scale * a.ez.x, p.z + v * scale * a.ez.z});
            d.values.push_back(v);
        }
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace

// `largest` is the world length of the longest tip offset.
std::vector<BeamDiagram> diagrams(const SystemView& system, const ResultPicture& picture, Diagram which,
                                  double largest) {
    const int v = value_index(which);
    return diagrams_of(
        system, [&](const postview::Point& p) { return row_of(picture, p)[v]; }, largest);
}

std::vector<Label> labels(const std::vector<BeamDiagram>& ds) {
    double top = 0;
    for (const BeamDiagram& d : ds)
        for (double v : d.values) top = std::max(top, std::fabs(v));
    // Values no larger than a thousandth of the largest magnitude count as zero and get no label.
    const double small = top * 1e-3;
    std::vector<Label> out;
    const auto add = [&](const BeamDiagram& d, std::size_t i) {
        if (std::fabs(d.values[i]) > small) out.push_back({d.tips[i], d.values[i]});
    };
    for (const BeamDiagram& d : ds) {
        if (d.values.empty()) continue;
        const auto [lo, hi] = std::minmax_element(d.values.begin(), d.values.end());
        if (*hi - *lo <= small) {
            // Constant along the beam: once, at the point nearest the middle.
            add(d, d.values.size() / 2 - (d.values.size() % 2 == 0 && d.values.size() > 1 ? 1 : 0));
            continue;
        }
        add(d, 0);
        // Inner extremes: a value above (or below) its neighbours, equal values of the two
        // rows of one point taken as one.
        std::vector<std::size_t> kept;
        // A row is dropped only when both its value and its place repeat the last kept row. This
        // happens at an interval boundary where two rows describe one point.
        for (std::size_t i = 0; i < d.values.size(); ++i)
            if (kept.empty() || std::fabs(d.values[i] - d.values[kept.back()]) > small ||
                std::hypot(d.axis[i].x - d.axis[kept.back()].x, d.axis[i].z - d.axis[kept.back()].z) > 1e-9)
                kept.push_back(i);
        // Only strict extremes, beyond `small` from both kept neighbours, are labelled. The first
        // and last rows are added separately.
        for (std::size_t k = 1; k + 1 < kept.size(); ++k) {
            const double p = d.values[kept[k - 1]], c = d.values[kept[k]], n = d.values[kept[k + 1]];
            if ((c > p + small && c > n + small) || (c < p - small && c < n - small)) add(d, kept[k]);
        }
        add(d, d.values.size() - 1);
    }
    return out;
}

// Displacements in mm are scaled by 1/1000 and the factor, then laid along the beam's local x (u)
// and z (w).
std::vector<std::vector<Place>> deformed_shape(const SystemView& system, const ResultPicture& picture, double factor) {
    std::vector<std::vector<Place>> out;
    for (const Beam& b : system.beams) {
        const Axes a = axes_of(b);
        std::vector<Place> line;
        for (const postview::Point& p : b.points) {
            const auto& r = row_of(picture, p);
            const double u = r[postview::row::u] / 1000 * factor, w = r[postview::row::w] / 1000 * factor;
            line.push_back({p.x + u * a.ex.x + w * a.ez.x, p.z + u * a.ex.z + w * a.ez.z});
        }
        out.push_back(std::move(line));
    }
    return out;
}

// Sizes the largest displacement to about a twelfth of the frame, rounded down to 1, 2 or 5 times
// a power of ten. Frame 12 with 5 mm gives wanted 200, decade 100, and returns 2 × 100 = 200.
double deformation_factor(const SystemView& system, const ResultPicture& picture) {
    double top = 0;
    for (const Beam& b : system.beams)
        for (const postview::Point& p : b.points) {
            const auto& r = row_of(picture, p);
            top = std::max(top, std::hypot(r[postview::row::u], r[postview::row::w]));
        }
    // No displacement at all: factor 1.
    if (top <= 0) return 1;
    const double wanted = frame_size(system) / 12 * 1000 / top;
    const double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    for (double step : {5.0, 2.0, 1.0})
        if (step * decade <= wanted) return step * decade;
    return decade;
}

bool write_picture(const SystemView& system, const ResultPicture& picture, const std::string& heading,
                   const std::string& png) {
    // A 40 px heading strip, with the rest split into four quadrants; half_y is 40 + 470 = 510.
    constexpr int kWidth = 1200, kHeight = 980, kHead = 40;
    start_canvas(kWidth, kHeight, heading);

    // The longest force-diagram offset is 18% of the frame size.
    const double largest = frame_size(system) * 0.18;
    const int half_x = kWidth / 2, half_y = kHead + (kHeight - kHead) / 2;
    const int boxes[4][4] = {{0, kHead, half_x - 1, half_y - 1},
                             {half_x, kHead, kWidth - 1, half_y - 1},
                             {0, half_y, half_x - 1, kHeight - 1},
                             {half_x, half_y, kWidth - 1, kHeight - 1}};

    // The system and its deformed shape.
    const double factor = deformation_factor(system, picture);
    const auto shape = deformed_shape(system, picture, factor);
    // The largest displacement in mm over every row of the picture, for the title.
    double top = 0;
    for (const auto& r : picture.points) top = std::max(top, std::hypot(r[postview::row::u], r[postview::row::w]));
    {
        // The deformed points join the nodes in the panel's box so the whole deflected line fits.
        std::vector<Place> drawn = all_places(system);
        for (const auto& line : shape) drawn.insert(drawn.end(), line.begin(), line.end());
        const Panel panel(boxes[0][0], boxes[0][1], boxes[0][2], boxes[0][3], drawn);
        panel.border();
        char title[120];
        std::snprintf(title, sizeof title, "Verformung, %g-fach überhöht (max. %.2f mm)", factor, top);
        panel.title(title);
        // The undeformed frame is drawn grey under the blue deformed lines, and the supports are
        // drawn last, on top.
        draw_frame(panel, system, grey);
        scr::set_colour(blue);
        for (const auto& line : shape)
            for (std::size_t i = 0; i + 1 < line.size(); ++i) panel.thick_line(line[i], line[i + 1]);
        draw_supports(panel, system);
    }
    struct Kind {
        Diagram which;
        const char* title;
        Colour line, fill;
    };
    const Kind kinds[] = {{Diagram::moment, "Biegemoment M [kNm]", dark_red, light_red},
                          {Diagram::normal_force, "Normalkraft N [kN]", dark_green, light_green},
                          {Diagram::shear_force, "Querkraft Q [kN]", dark_orange, light_orange}};
    // Kind k goes into quadrant k + 1: M top right, N bottom left, Q bottom right.
    for (int k = 0; k < 3; ++k) {
        const auto ds = diagrams(system, picture, kinds[k].which, largest);
        std::vector<Place> drawn = all_places(system);
        for (const BeamDiagram& d : ds) drawn.insert(drawn.end(), d.tips.begin(), d.tips.end());
        const Panel panel(boxes[k + 1][0], boxes[k + 1][1], boxes[k + 1][2], boxes[k + 1][3], drawn);
        panel.border();
        panel.title(kinds[k].title);
        draw_diagram(panel, ds, kinds[k].line, kinds[k].fill);
        // The frame and supports go over the filled diagram, and the labels go last so nothing
        // covers them.
        draw_frame(panel, system, black);
        draw_supports(panel, system);
        draw_labels(panel, ds, kinds[k].line);
    }
    return scr::write_png(png);
}

}  // namespace result_picture

namespace result_picture {

bool write_values_picture(const SystemView& system, const std::vector<double>& values, const std::string& heading,
                          const std::string& png) {
    // One value per beam point is required; a count that does not match draws nothing and returns
    // false.
    if (values.size() != system.point_count()) return false;
    constexpr int kWidth = 1200, kHeight = 760, kHead = 40;
    start_canvas(kWidth, kHeight, heading);
    const auto value = [&](const postview::Point& p) { return values.at(static_cast<std::size_t>(p.id - 1)); };
    // The longest offset here is 10% of the frame size.
    const auto ds = diagrams_of(system, value, frame_size(system) * 0.1);
    std::vector<Place> drawn = all_places(system);
    for (const BeamDiagram& d : ds) drawn.insert(drawn.end(), d.tips.begin(), d.tips.end());
    const Panel panel(0, kHead, kWidth - 1, kHeight - 1, drawn);
    panel.border();
    panel.title("Ausnutzung U längs der Stäbe: grün bis 1, rot darüber");
    // A beam whose utilisation passes 1 is drawn red.
    std::vector<BeamDiagram> within, beyond;
    // A beam goes to the red group when any of its values exceeds 1.0; exactly 1 stays green.
    for (const BeamDiagram& d : ds)
        (std::any_of(d.values.begin(), d.values.end(), [](double v) { return v > 1.0; }) ? beyond : within)
            .push_back(d);
    draw_diagram(panel, within, dark_green, light_green);
    draw_diagram(panel, beyond, dark_red, light_red);
    draw_frame(panel, system, black);
    draw_supports(panel, system);
    // Labels are taken from all diagrams together, in black, with three decimals.
    draw_labels(panel, ds, black, "%.3f");
    return scr::write_png(png);
}

}  // namespace result_picture
