/*
 * Draws the structural system on the drawing area. Beams are axis lines with a dashed fibre and
 * optional foundation springs, hinges, numbers or section icons; nodes are layered dot masks with
 * supports and numbers; section height bands lie beneath. Symbols are unit shapes that draw_symbol
 * scales and turns. redraw_system sets the order of a full repaint: node screen positions and
 * picks first, then bands, load pictures, beams, nodes and point loads. draw_beam and draw_node
 * also work alone, pushing the drawing-area viewport themselves, and the editor's colour fields
 * cache palette lookups.
 */
#include "editor/view/system_drawing.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/model/entry.h"
#include "editor/view/eigenmode_panel.h"
#include "editor/view/load_picture_drawing.h"
#include "editor/view/palette.h"
#include "editor/view/picking.h"
#include "editor/view/symbol_masks.h"
#include "editor/view/view.h"
#include "platform/vemowin/entry.h"

namespace editor::view {

using namespace model;

namespace vw = platform::vemowin;

namespace {

constexpr double kDashPixels = 5;   // dash and gap of the underside fibre
constexpr double kFibreOffset = 5;  // pixels between the axis and the fibre
constexpr double kFoundationSize = 15;
constexpr double kSupportSize = 20, kSpringSize = 25;
constexpr int kNodePickRadius = 7;
constexpr int kNumberFont = 2, kNodeNumberFont = 0;
constexpr double kHalfHeightPerCm = 0.005;  // section height [cm] to half a height [m]

// A symbol point in unit coordinates, scaled by the size s and turned by the direction (a, b) in
// draw_symbol.
struct Point {
    double u, v;
};

// A spring down to a ground line with five hatch strokes; segment i runs to point i + 1 when
// pen[i] is set.
constexpr Point kSpring[] = {{0, 0},       {0, 0.2},     {0.25, 0.26}, {-0.25, 0.38}, {0.25, 0.5}, {-0.25, 0.62},
                             {0.25, 0.74}, {0, 0.8},     {0, 1.0},     {-0.35, 1.0},  {0.35, 1.0}, {-0.35, 1.0},
                             {-0.1, 1.25}, {-0.25, 1.0}, {0, 1.25},    {-0.15, 1.0},  {0.1, 1.25}, {-0.05, 1.0},
                             {0.2, 1.25},  {0.05, 1.0},  {0.3, 1.25},  {0.15, 1.0},   {0.4, 1.25}};
// One pen flag per segment, 22 for the 23 points; a 0 moves without drawing.
constexpr int kSpringPen[] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
// The first three points form a triangle, and the last two a base line below it.
constexpr Point kFixedSupport[] = {{0, 0}, {0.3, 0.7}, {-0.3, 0.7}, {0.3, 0.9}, {-0.3, 0.9}};

// One-bit masks, a byte per row of up to eight pixels, high bit first.
constexpr unsigned char kDotRing[7] = {0x38, 0x44, 0x82, 0x82, 0x82, 0x44, 0x38};
constexpr unsigned char kDotInside[7] = {0x00, 0x38, 0x7C, 0x7C, 0x7C, 0x38, 0x00};
constexpr unsigned char kDotShade[7] = {0x00, 0x00, 0x0C, 0x1C, 0x3C, 0x38, 0x00};
constexpr unsigned char kDotLight[7] = {0x00, 0x30, 0x40, 0x40, 0x00, 0x00, 0x00};
constexpr unsigned char kDotCentre[7] = {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00};
// 11 x 11: two bytes a row.
constexpr unsigned char kHingeFill[22] = {0x00, 0x00, 0x0E, 0x00, 0x3F, 0x80, 0x3F, 0x80, 0x7F, 0xC0, 0x7F,
                                          0xC0, 0x7F, 0xC0, 0x3F, 0x80, 0x3F, 0x80, 0x0E, 0x00, 0x00, 0x00};
constexpr unsigned char kHingeRing[22] = {0x1F, 0x00, 0x60, 0xC0, 0x40, 0x40, 0x80, 0x20, 0x80, 0x20, 0x80,
                                          0x20, 0x80, 0x20, 0x80, 0x20, 0x40, 0x40, 0x60, 0xC0, 0x1F, 0x00};
// 24 x 8: hatching of a clamped end.
constexpr unsigned char kClamp[24] = {0xFF, 0xFF, 0xFF, 0x92, 0x49, 0x24, 0x49, 0x24, 0x92, 0x24, 0x92, 0x49,
                                      0x92, 0x49, 0x24, 0x49, 0x24, 0x92, 0x24, 0x92, 0x49, 0x92, 0x49, 0x24};

// Looks up the palette index once; the editor's colour field is negative until then and keeps the
// index afterwards.
int nearest(int& cached, int red, int green, int blue) {
    if (cached < 0) cached = vw::Nearest_Color_Index_(red, green, blue);
    return cached;
}

int steel_colour(Editor& editor) { return nearest(editor.colours.steel, 128, 192, 192); }
int other_colour(Editor& editor) { return nearest(editor.colours.other, 192, 128, 192); }

struct ScreenPoint {
    int x, y;
};

ScreenPoint on_screen(Editor& editor, double x, double z) {
    ScreenPoint p{};
    world_to_screen(editor, x, z, &p.x, &p.y);
    return p;
}

// Turns (u, v) by the direction (a, b) and scales by s: u runs along (a, b) and v along (-b, a).
// Example: with a 0, b 1 and s 20, the point (0, 1) lands 20 pixels left of (x, y).
ScreenPoint symbol_point(const Point& p, int x, int y, double s, double a, double b) {
    return {x + static_cast<int>(s * (a * p.u - b * p.v)), y + static_cast<int>(s * (b * p.u + a * p.v))};
}

void line(ScreenPoint a, ScreenPoint b) { vw::pxLine_(a.x, a.y, b.x, b.y); }

// The mask covers w by h pixels, so the right and bottom bounds are inclusive.
void mask_at(int x, int y, int w, int h, const unsigned char* rows) {
    vw::pxMask_(x, y, x + w - 1, y + h - 1, rows, 0);
}

// The geometry of a beam on the model: its end nodes, direction and length.
struct BeamAxis {
    double x0, z0, x1, z1;
    double ux, uz, length;
};

// A beam whose nodes coincide keeps a zero direction; callers test length before relying on it.
BeamAxis axis_of(const Beam& b) {
    BeamAxis a{b.start_node->x, b.start_node->z, b.end_node->x, b.end_node->z, 0, 0, 0};
    a.length = std::hypot(a.x1 - a.x0, a.z1 - a.z0);
    if (a.length > 0) {
        a.ux = (a.x1 - a.x0) / a.length;
        a.uz = (a.z1 - a.z0) / a.length;
    }
    return a;
}

// A model point along the axis at distance t from the start node, shifted by o pixels along
// the side of the dashed fibre.
ScreenPoint along(Editor& editor, const BeamAxis& a, double t, double o = 0) {
    // o pixels become model units through pixels_to_model(editor, 1); the offset runs along (-uz,
    // ux), the side that draw_symbol's v axis points to.
    const double m = pixels_to_model(editor, 1) * o;
    return on_screen(editor, a.x0 + a.ux * t - a.uz * m, a.z0 + a.uz * t + a.ux * m);
}

void draw_fibre(Editor& editor, const BeamAxis& a) {
    // Dashes and gaps are each 5 pixels long in model units, so t advances by two dashes; the last
    // dash is cut at the beam end.
    const double dash = pixels_to_model(editor, static_cast<int>(kDashPixels));
    for (double t = 0; t < a.length; t += 2 * dash)
        line(along(editor, a, t, kFibreOffset), along(editor, a, std::min(t + dash, a.length), kFibreOffset));
}

void draw_foundation(Editor& editor, const BeamAxis& a) {
    // Springs about two dashes apart, at least three, from the start node to the end node
    // inclusive, each turned by the beam direction. Example: a beam 100 dashes long gives n 50 and
    // 51 springs.
    int n = static_cast<int>(a.length / 2 / pixels_to_model(editor, static_cast<int>(kDashPixels)));
    n = std::max(n, 2);
    for (int i = 0; i <= n; ++i) {
        const ScreenPoint p = along(editor, a, i * a.length / n);
        draw_symbol(Symbol::spring, p.x, p.y, kFoundationSize, a.ux, a.uz);
    }
}

// Nine copies shifted by up to one pixel each way give a line three pixels thick.
void draw_thick_axis(ScreenPoint a, ScreenPoint b) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) vw::pxLine_(a.x + dx, a.y + dy, b.x + dx, b.y + dy);
}

// The white fill goes first, so lines beneath do not show through the ring.
void draw_hinge(ScreenPoint p, bool selected) {
    vw::pxFgc_(palette::white);
    mask_at(p.x - 5, p.y - 5, 11, 11, kHingeFill);
    vw::pxFgc_(selected ? palette::red : palette::black);
    mask_at(p.x - 5, p.y - 5, 11, 11, kHingeRing);
}

// hinge_case 1, 3 and 4 put a hinge 5 pixels inside the start eccentricity; 2, 3 and 5 put one 5
// pixels inside the end eccentricity. Cases 4, 5 and 6 put one at hinge_distance past the start
// eccentricity.
void draw_hinges(Editor& editor, const Beam& b, const BeamAxis& a) {
    const bool selected = b.selection != nullptr;
    const int h = b.hinge_case;
    const double end = a.length - b.ecc_end;
    if (h == 1 || h == 3 || h == 4) draw_hinge(along(editor, a, b.ecc_start + pixels_to_model(editor, 5)), selected);
    if (h == 2 || h == 3 || h == 5) draw_hinge(along(editor, a, end - pixels_to_model(editor, 5)), selected);
    if (h == 4 || h == 5 || h == 6) draw_hinge(along(editor, a, b.ecc_start + b.hinge_distance), selected);
}

// A grey-framed box in the background colour, sized to the digits and centred on the point, with
// the number in black.
void draw_beam_number(const Beam& b, ScreenPoint p) {
    vw::Push_RFont_(kNumberFont);
    const std::string text = std::to_string(b.number);
    const int w = static_cast<int>(text.size()) * (vw::_RFONT_WIDTH + vw::_RFONT_SPACE), h = vw::_RFONT_HEIGHT;
    const int left = p.x - (w / 2 + 2), right = left + w + 4, top = p.y - (h - 2), bottom = top + h + 4;
    vw::pxFgc_(palette::grey);
    vw::pxRect_(left, top, right, bottom);
    vw::pxFgc_(palette::background);
    vw::pxRect_(left + 1, top + 1, right - 1, bottom - 1);
    vw::pxFgc_(palette::black);
    vw::pxText_(left + 3, top + h + 1, text.c_str(), static_cast<int>(text.size()));
    vw::Pop_RFont_();
}

// A negative support value draws a fixed support and a positive one a spring, with direction (1,
// 0) for support_z and (0, 1) for support_x. The clamp hatching above the node is drawn when
// support_rot is negative.
void draw_node_supports(const Node& n) {
    const int x = n.screen_x, y = n.screen_y;
    if (n.support_z < 0) draw_symbol(Symbol::fixed_support, x, y, kSupportSize, 1, 0);
    if (n.support_x < 0) draw_symbol(Symbol::fixed_support, x, y, kSupportSize, 0, 1);
    struct Spring {
        bool shown;
        Symbol symbol;
        double a, b;
    } const springs[] = {{n.support_z > 0, Symbol::spring, 1, 0},
                         {n.support_x > 0, Symbol::spring, 0, 1},
                         {n.support_rot != 0, Symbol::rotation_spring, 1, 0}};
    for (const Spring& s : springs) {
        if (!s.shown) continue;
        // A white halo first, so the symbol stands out from lines beneath it.
        vw::pxFgc_(palette::white);
        for (int dx : {-1, 1})
            for (int dy : {-1, 1}) draw_symbol(s.symbol, x + dx, y + dy, kSpringSize, s.a, s.b);
        vw::pxFgc_(palette::black);
        draw_symbol(s.symbol, x, y, kSpringSize, s.a, s.b);
    }
    if (n.support_rot < 0) {
        vw::pxFgc_(palette::black);
        mask_at(x - static_cast<int>(kSpringSize) - 2, y - static_cast<int>(1.35 * kSpringSize) - 1, 24, 8, kClamp);
    }
}

// Five masks are painted over one another in the order ring, inside, shade, light and centre, each
// in its own colour. Highlighted mode takes precedence over selection for the first three.
void draw_node_dot(Editor& editor, const Node& n, int mode) {
    const bool selected = n.selection != nullptr;
    int colours[5];
    if (mode == kDrawHighlighted) {
        colours[0] = palette::black;
        colours[1] = colours[2] = highlight_colour(editor);
    } else if (selected) {
        colours[0] = palette::white;
        colours[1] = colours[2] = palette::red;
    } else {
        colours[0] = palette::black;
        colours[1] = vw::_MENUE_CI;
        colours[2] = vw::_BUTTON_CI;
    }
    colours[3] = selected ? palette::white : vw::_MENUE_SUN_CI;
    colours[4] = palette::white;
    const unsigned char* masks[5] = {kDotRing, kDotInside, kDotShade, kDotLight, kDotCentre};
    for (int i = 0; i < 5; ++i) {
        vw::pxFgc_(colours[i]);
        mask_at(n.screen_x - 3, n.screen_y - 3, 7, 7, masks[i]);
    }
}

// Placed up and to the right of the node.
void draw_node_number(const Node& n) {
    vw::Push_RFont_(kNodeNumberFont);
    const std::string text = std::to_string(n.number);
    const int w = static_cast<int>(text.size()) * (vw::_RFONT_WIDTH + vw::_RFONT_SPACE);
    const int left = n.screen_x + 5, right = left + w + 3, top = n.screen_y - 18, bottom = n.screen_y - 4;
    // A box with its corners cut off.
    vw::pxFgc_(palette::background);
    vw::pxRect_(left + 1, top + 1, right - 1, bottom - 1);
    vw::pxFgc_(palette::black);
    vw::pxLine_(left + 1, top, right - 1, top);
    vw::pxLine_(left + 1, bottom, right - 1, bottom);
    vw::pxLine_(left, top + 1, left, bottom - 1);
    vw::pxLine_(right, top + 1, right, bottom - 1);
    vw::pxText_(left + 2, bottom - 2, text.c_str(), static_cast<int>(text.size()));
    vw::Pop_RFont_();
}

// Fill of the height band by material; the steel and other colours are looked up once per editor.
int band_colour(Editor& editor, const Beam& b) {
    switch (b.material) {
        case timber: return palette::light_brown;
        case steel: return steel_colour(editor);
        case concrete: return palette::light_grey;
        default: return other_colour(editor);
    }
}

}  // namespace

// The sizes match the tables: 7 rows of one byte, 11 rows of two bytes and 8 rows of three bytes.
std::vector<SymbolMask> system_symbol_masks() {
    return {{7, 7, kDotRing},   {7, 7, kDotInside},   {7, 7, kDotShade},    {7, 7, kDotLight},
            {7, 7, kDotCentre}, {11, 11, kHingeFill}, {11, 11, kHingeRing}, {24, 8, kClamp}};
}

int highlight_colour(Editor& editor) { return nearest(editor.colours.highlight, 0, 255, 255); }

// Draws in the current colour, except the fixed support, which fills its triangle white and leaves
// the colour set to black.
void draw_symbol(Symbol symbol, int x, int y, double s, double a, double b) {
    auto at = [&](const Point& p) { return symbol_point(p, x, y, s, a, b); };
    switch (symbol) {
        case Symbol::spring:
            for (std::size_t i = 0; i + 1 < std::size(kSpring); ++i)
                if (kSpringPen[i]) line(at(kSpring[i]), at(kSpring[i + 1]));
            return;
        case Symbol::fixed_support: {
            const ScreenPoint p0 = at(kFixedSupport[0]), p1 = at(kFixedSupport[1]), p2 = at(kFixedSupport[2]);
            const int xs[] = {p0.x, p1.x, p2.x}, ys[] = {p0.y, p1.y, p2.y};
            vw::pxFgc_(palette::white);
            vw::pxFill_(3, xs, ys, 0);
            vw::pxFgc_(palette::black);
            line(p0, p1);
            line(p1, p2);
            line(p2, p0);
            const ScreenPoint q0 = at(kFixedSupport[3]), q1 = at(kFixedSupport[4]);
            // Four copies of the base line shifted by 0 or 1 pixel give a stroke two pixels thick.
            for (int dx = 0; dx <= 1; ++dx)
                for (int dy = 0; dy <= 1; ++dy) vw::pxLine_(q0.x + dx, q0.y + dy, q1.x + dx, q1.y + dy);
            return;
        }
        case Symbol::rotation_spring: {
            // Points on the diagonal towards the upper left: a stroke, a coil, a stroke.
            ScreenPoint p[5];
            // Five points a quarter unit apart along the diagonal; the arc is centred on the
            // middle one with a radius of 0.3 s.
            for (int k = 0; k < 5; ++k) p[k] = at({-0.25 * k, -0.25 * k});
            line(p[0], p[1]);
            vw::pxArc_(p[2].x, p[2].y, static_cast<int>(0.3 * s), -45, 315);
            line(p[3], p[4]);
            return;
        }
    }
}

// A square reaching 7 pixels each way from the node's stored screen position, which
// world_to_screen must have set first.
void enter_node_pick(Editor& editor, Node* node) {
    node->pick_item = insert_pick_item(editor, node_pick_kind(editor), node, node->screen_x - kNodePickRadius,
                                       node->screen_y - kNodePickRadius, node->screen_x + kNodePickRadius,
                                       node->screen_y + kNodePickRadius);
}

void enter_beam_pick(Editor& editor, Beam* beam) {
    // A beam missing an end node gets no pick item.
    if (!beam->start_node || !beam->end_node) return;
    const Node& a = *beam->start_node;
    const Node& b = *beam->end_node;
    beam->pick_item = insert_pick_item(editor, beam_pick_kind(editor), beam, std::min(a.screen_x, b.screen_x),
                                       std::min(a.screen_y, b.screen_y), std::max(a.screen_x, b.screen_x),
                                       std::max(a.screen_y, b.screen_y));
}

namespace {

// A beam drawn alone redraws its end nodes over its own lines; the full repaint leaves that
// out, because it draws every node after all beams anyway (and the end nodes of a node shared
// by four beams would be drawn five times).
enum class EndNodes { redrawn, left_to_caller };

// Unless mode is kDrawKeepColour, the current colour is saved and restored afterwards; in that
// mode the beam's last colour stays set. A beam number takes precedence over its section icon.
void draw_beam_lines(Editor& editor, Beam* beam, int mode, EndNodes end_nodes) {
    if (!beam->start_node || !beam->end_node) return;
    push_viewport(editor, kDrawingArea);
    const int kept = mode == kDrawKeepColour ? -1 : vw::pxQFgc_();
    const bool selected = beam->selection != nullptr;
    const int thin = mode == kDrawHighlighted ? highlight_colour(editor) : selected ? palette::red : palette::grey;
    const BeamAxis a = axis_of(*beam);
    const DisplayProps& d = editor.display;
    vw::pxFgc_(thin);
    line(on_screen(editor, a.x0, a.z0), on_screen(editor, a.x1, a.z1));
    // Everything past the thin line needs a direction, which a zero-length beam lacks.
    if (a.length > 0) {
        draw_fibre(editor, a);
        if (d.show_supports_and_hinges && beam->bedding_modulus > 0) {
            // Foundation springs use the shadow colour unless the beam is selected.
            vw::pxFgc_(selected ? thin : vw::_MENUE_SHAD_CI);
            draw_foundation(editor, a);
        }
        vw::pxFgc_(mode == kDrawHighlighted ? highlight_colour(editor) : selected ? palette::red : palette::black);
        if (d.beams_selectable)
            draw_thick_axis(along(editor, a, beam->ecc_start), along(editor, a, a.length - beam->ecc_end));
        if (beam->hinge_case > 0 && d.show_supports_and_hinges) draw_hinges(editor, *beam, a);
        const ScreenPoint middle = along(editor, a, a.length / 2);
        if (d.show_beam_numbers)
            draw_beam_number(*beam, middle);
        else if (d.show_section_types)
            draw_section_type_icon(*beam, middle.x, middle.y);
        if (end_nodes == EndNodes::redrawn) {
            draw_node(editor, beam->start_node, kDrawNormal);
            draw_node(editor, beam->end_node, kDrawNormal);
        }
    }
    if (kept >= 0) vw::pxFgc_(kept);
    pop_viewport(editor);
}

}  // namespace

void draw_beam(Editor& editor, Beam* beam, int mode) { draw_beam_lines(editor, beam, mode, EndNodes::redrawn); }

void draw_node(Editor& editor, Node* node, int mode) {
    push_viewport(editor, kDrawingArea);
    const int kept = mode == kDrawKeepColour ? -1 : vw::pxQFgc_();
    if (editor.display.show_supports_and_hinges) draw_node_supports(*node);
    draw_node_dot(editor, *node, mode);
    if (editor.display.show_node_numbers) draw_node_number(*node);
    if (kept >= 0) vw::pxFgc_(kept);
    pop_viewport(editor);
}

// A beam that is not haunched uses its start height at both ends. Nothing is drawn when both
// heights are 0 or less or the beam has no length. Example: a start height of 40 cm puts the
// corners 0.2 m to each side of the axis.
void draw_section_height_band(Editor& editor, const Beam& beam) {
    if (!beam.start_node || !beam.end_node) return;
    const double start = beam.section_height_start;
    const double end = beam.haunched ? beam.section_height_end : start;
    if (start <= 0 && end <= 0) return;
    const BeamAxis a = axis_of(beam);
    if (a.length <= 0) return;
    const double h0 = kHalfHeightPerCm * start, h1 = kHalfHeightPerCm * end;
    const double t0 = beam.ecc_start, t1 = a.length - beam.ecc_end;
    auto corner = [&](double t, double h) {
        return on_screen(editor, a.x0 + a.ux * t - a.uz * h, a.z0 + a.uz * t + a.ux * h);
    };
    // Corners in order around the band, so the fill and outline form one quadrilateral.
    const ScreenPoint p[4] = {corner(t0, -h0), corner(t1, -h1), corner(t1, h1), corner(t0, h0)};
    const int xs[] = {p[0].x, p[1].x, p[2].x, p[3].x}, ys[] = {p[0].y, p[1].y, p[2].y, p[3].y};
    push_viewport(editor, kDrawingArea);
    vw::pxFgc_(band_colour(editor, beam));
    vw::pxFill_(4, xs, ys, 0);
    vw::pxFgc_(palette::grey);
    for (int i = 0; i < 4; ++i) line(p[i], p[(i + 1) % 4]);
    pop_viewport(editor);
}

// Draws nothing when the eigenmode panel takes the case. With register_objects set, node screen
// positions are recomputed and picks entered before any beam, because beam picks read those
// positions; otherwise the stored positions are used. Bands go first so everything else covers
// them.
void redraw_system(Editor& editor, int register_objects) {
    // Example: imperfection mode 1 and load case 3 give kImperfectionBase + 3.
    const int drawn_case = kImperfectionBase * editor.frame.imperfection_mode + editor.frame.current_load_case_number;
    if (show_eigenmode_panel_for(editor, drawn_case)) return;
    if (register_objects)
        for (Node& n : editor.model.nodes) {
            world_to_screen(editor, n.x, n.z, &n.screen_x, &n.screen_y);
            enter_node_pick(editor, &n);
        }
    const DisplayProps& d = editor.display;
    if (d.show_section_heights)
        for (const Beam& b : editor.model.beams) draw_section_height_band(editor, b);
    if (d.show_load_pictures) draw_load_pictures_of(editor, drawn_case, register_objects);
    for (Beam& b : editor.model.beams) {
        if (register_objects) enter_beam_pick(editor, &b);
        draw_beam_lines(editor, &b, kDrawNormal, EndNodes::left_to_caller);
    }
    for (Node& n : editor.model.nodes) draw_node(editor, &n, kDrawNormal);
    if (d.show_load_pictures) draw_point_loads_on_top(editor, drawn_case);
}

}  // namespace editor::view
