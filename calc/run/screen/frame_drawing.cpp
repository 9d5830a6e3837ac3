// Drawing of the frame picture and the load symbols of the status screen. World points are
// (x, z') with z' = -z of the model; the world scale of the graphics layer maps them into the
// window.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"
#include "calc/run/screen/frame_drawing.h"
#include "calc/run/screen/graphics.h"

namespace calc::run::screen {

using namespace calc::run::base;
using namespace calc::run::model;

namespace {

using kernel::word;
namespace inda_word = kernel::inda_word;
namespace indn_word = kernel::indn_word;
namespace indb_word = kernel::indb_word;
namespace indg_word = kernel::indg_word;

// A point of a symbol in its own units: u along the symbol's direction, v across it.
struct Point {
    float u, v;
};

// A zigzag from u 0 to 0.8, then a cross stroke at u 0.8 from v +0.25 to -0.25.
constexpr Point kSpring[11] = {{0, 0},    {0.1f, 0.25f},  {0.2f, 0}, {0.3f, -0.25f}, {0.4f, 0},     {0.5f, 0.25f},
                               {0.6f, 0}, {0.7f, -0.25f}, {0.8f, 0}, {0.8f, 0.25f},  {0.8f, -0.25f}};
// A bent spring (arc around u 0.4) from u 0 to 0.8, ending in the same cross stroke.
constexpr Point kRotationSpring[11] = {{0, 0},       {0.2f, 0},     {0.26f, 0.1f}, {0.3f, 0.17f},
                                       {0.4f, 0.2f}, {0.5f, 0.17f}, {0.57f, 0.1f}, {0.6f, 0},
                                       {0.8f, 0},    {0.8f, 0.25f}, {0.8f, -0.25f}};
// An extra cross stroke at u 1, drawn for negative support values.
constexpr Point kBar[2] = {{1.0f, 0.25f}, {1.0f, -0.25f}};

// Point lists of the load symbol types 1 to 10, indexed by type. Any other type falls back to type
// 1. Type 6 has 15 points, and draw_symbol_outlines relies on that count.
const std::vector<Point>& symbol_shape(int t) {
    static const std::vector<Point> shapes[11] = {
        {},
        {{-1, 0}, {1, 0}, {1, 0.5f}, {-1, 0.5f}, {-1, 0}},
        {{-1, 0}, {-0.5f, 0.375f}, {0, 0.5f}, {0.5f, 0.375f}, {1, 0}},
        {{-1, 0}, {1, 0}, {1, 0.5f}, {-1, 0}},
        {{-1, 0}, {1, 0}, {-1, 0.5f}, {-1, 0}},
        {{-1, 0}, {0, 0}, {0.1f, 0.25f}, {-0.1f, 0.25f}, {0, 0}, {0, 1.0f}, {0, 0}, {1, 0}},
        {{-1, 0},
         {0, 0},
         {-0.073f, 0.177f},
         {-0.25f, 0.25f},
         {-0.25f, 0.35f},
         {-0.35f, 0.25f},
         {-0.25f, 0.15f},
         {-0.25f, 0.25f},
         {-0.073f, 0.177f},
         {0, 0},
         {-0.073f, -0.177f},
         {-0.25f, -0.25f},
         {-0.073f, -0.177f},
         {0, 0},
         {0, 0}},
        {{-1, 0}, {0, 0}, {0, 0.25f}, {0.25f, 0.25f}, {0.25f, -0.25f}, {0, -0.25f}, {0, 0}, {1, 0}},
        {{1, -0.5f}, {-1, 0.5f}},
        {{-1, 0}, {1, 0}, {1, 0}, {1, 0.5f}, {1, 0.5f}, {1, 0}},
        {{-1, 0}},
    };
    return shapes[t >= 1 && t <= 10 ? t : 1];
}

// An arrow of 8 points, with its tip at the origin and its shaft running along v to 0.5.
constexpr Point kForceArrow[8] = {{0, 0}, {0, 0}, {0.1f, 0.25f}, {-0.1f, 0.25f}, {0, 0}, {0, 0.5f}, {0, 0}, {0, 0}};

// The screens draw the model of the pass as it stands, during the pass and after it.
std::int32_t picture_nodes(const kernel::Pass& model) { return std::min(model.ks.nkn, FramePicture::capacity); }
// Capped at the capacity of the frame picture, so that its arrays are never indexed past their
// end.
std::int32_t picture_members(const kernel::Pass& model) { return std::min(model.ks.nstab, FramePicture::capacity); }

// Read-only access to KOOR and FEST by node position and word 1 to 3.
double koor(kernel::Pass& model, std::int32_t p, int w) { return model.wa.real(model.ks.arrays.KOOR + 3 * p + w - 1); }
double fest(kernel::Pass& model, std::int32_t p, int w) { return model.wa.real(model.ks.arrays.FEST + 3 * p + w - 1); }

// Word k (1-based) of a shape, or the word past its end: `spare`, a sink for what the symbol
// formulas write there, zeroed at each use, so that it carries nothing from one use to the next.
float& word_of(std::vector<float>& v, std::size_t k, float& spare) {
    // spare is cleared on every call, so nothing written past the end of v by one symbol formula
    // is read by the next.
    spare = 0.0f;
    return k >= 1 && k <= v.size() ? v[k - 1] : spare;
}

}  // namespace

// With code <= 0, only computes the bounds of the picture's node coordinates into the picture and
// the world scale, and draws nothing. Otherwise draws window n: the member bands, then the member
// lines, then the supports and joint marks when the records exist, then flushes.
void draw_system_picture(kernel::Pass& model, std::int32_t code, std::int32_t n) {
    FramePicture& pic = frame_picture();
    if (code <= 0) {
        float xmin = 1.0e10f, zmin = 1.0e10f, xmax = -1.0e10f, zmax = -1.0e10f;
        for (std::int32_t i = 0; i < picture_nodes(model); ++i) {
            const float x = pic.node_x[static_cast<std::size_t>(i)], z = pic.node_z[static_cast<std::size_t>(i)];
            if (x < xmin) xmin = x;
            if (z < zmin) zmin = z;
            if (x > xmax) xmax = x;
            if (z > zmax) zmax = z;
        }
        pic.XMIN = xmin;
        pic.ZMIN = zmin;
        pic.XMAX = xmax;
        pic.ZMAX = zmax;
        pic.DX = xmax - xmin;
        pic.DZ = zmax - zmin;
        WorldScale& w = world_scale();
        w.xmin = xmin;
        w.zmin = zmin;
        w.xmax = xmax;
        w.zmax = zmax;
        return;
    }
    // The world scale of window n must be set before any world_to_pixel call below.
    set_world_scale(n);
    const auto member_in_picture = [&](std::int32_t m, std::size_t& s, std::size_t& e) {
        const std::int32_t ps = pic.member_start[static_cast<std::size_t>(m - 1)];
        const std::int32_t pe = pic.member_end[static_cast<std::size_t>(m - 1)];
        // Member ends are 1-based indices into the picture's node arrays. A member with an end
        // outside 1 to capacity is skipped.
        if (ps < 1 || pe < 1 || ps > FramePicture::capacity || pe > FramePicture::capacity) return false;
        s = static_cast<std::size_t>(ps - 1);
        e = static_cast<std::size_t>(pe - 1);
        return true;
    };
    // The design-check screen draws after the work array of the pass has been released: the
    // member records are gone then, and the bands keep the plain colour.
    const bool records_present = !model.wa.empty();
    for (std::int32_t m = 1; m <= picture_members(model); ++m) {
        // Colour 5 is plain, 11 marks a foundation modulus above 0 and 13 a buckling option above
        // 0. Buckling wins because it is tested second.
        int colour = 5;
        if (records_present) {
            const kernel::MemberRecord& r = model.member_record(m);
            if (word(r.INDB, indb_word::foundation_modulus) > 0.0) colour = 11;
            if (word(r.indn, indn_word::buckling_option) > 0) colour = 13;
        }
        std::size_t s = 0, e = 0;
        if (!member_in_picture(m, s, e)) continue;
        draw_member_band(n, colour, {pic.node_x[s], pic.node_x[e]}, {pic.node_z[s], pic.node_z[e]},
                         pic.height_start[static_cast<std::size_t>(m - 1)],
                         pic.height_end[static_cast<std::size_t>(m - 1)]);
    }
    // The member lines are drawn in a second loop so that no later band covers an earlier member's
    // line.
    for (std::int32_t m = 1; m <= picture_members(model); ++m) {
        std::size_t s = 0, e = 0;
        if (!member_in_picture(m, s, e)) continue;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        world_to_pixel(pic.node_x[s], pic.node_z[s], x1, y1);
        world_to_pixel(pic.node_x[e], pic.node_z[e], x2, y2);
        XLINE(n, 0, x1, y1, x2, y2);
    }
    if (records_present) {
        draw_supports(model, n, 11, pic.DX, pic.DZ);
        draw_joint_marks(model, n, 1, 2);
    }
    XFLUSH();
}

// Draws the member as a quadrilateral offset half the height on each side of its axis,
// perpendicular to it. Example: a horizontal member with dx 4, dz 0 and hs 0.4 gets corners at z -
// 0.2 and z + 0.2 at its start. A zero-length member draws nothing.
void draw_member_band(int n, int colour, std::array<float, 2> x, std::array<float, 2> z, float hs, float he) {
    const float dx = x[1] - x[0], dz = z[1] - z[0];
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length == 0.0f) return;
    const float as = 0.5f * hs, ae = 0.5f * he;
    const float px[5] = {x[0] + as * dz / length, x[1] + ae * dz / length, x[1] - ae * dz / length,
                         x[0] - as * dz / length, 0};
    const float pz[5] = {z[0] - as * dx / length, z[1] - ae * dx / length, z[1] + ae * dx / length,
                         z[0] + as * dx / length, 0};
    int ix[5], iy[5];
    for (int i = 0; i < 4; ++i) world_to_pixel(px[i], pz[i], ix[i], iy[i]);
    start_polygon(ix[0], iy[0]);
    for (int i = 1; i < 4; ++i) XDFPLY(ix[i], iy[i]);
    // Repeating the first corner closes the polygon.
    XDFPLY(ix[0], iy[0]);
    XFIPLY(n, colour);
    XDRPLY(n, colour);
}

void draw_supports(kernel::Pass& model, int n, int colour, float dx, float dz) {
    // Example: dx 10, dz 5 and HMAX 0.2 give max(0.4, 0.2, 0.15) = 0.4.
    const float size = std::max({dx / 25.0f, dz / 25.0f, 0.75f * frame_picture().HMAX});
    const std::int32_t nodes = model.ks.nkn;
    // The node positions of KOOR and FEST run 0 .. N-1 after the model build's renumbering.
    for (std::int32_t p = 0; p < nodes; ++p) {
        // A node whose three support words are all within 1e-5 of zero is skipped; otherwise each
        // word that is not exactly 0 gets its own symbol.
        if (std::fabs(fest(model, p, 1)) <= 1.0e-5 && std::fabs(fest(model, p, 2)) <= 1.0e-5 &&
            std::fabs(fest(model, p, 3)) <= 1.0e-5)
            continue;
        const float x = static_cast<float>(koor(model, p, 1)), z = -static_cast<float>(koor(model, p, 2));
        for (int i = 1; i <= 3; ++i) {
            const double v = fest(model, p, i);
            if (v == 0.0) continue;
            // The rotation word (2) gets the bent spring and words 1 and 3 the straight one. A
            // negative value negates t, which adds the bar. Word 1 points at 180 degrees, word 2
            // at 0 and word 3 at 90.
            int t = i == 2 ? 2 : 1;
            if (v < 0.0) t = -t;
            const float angle = i == 1 ? 180.0f : i == 2 ? 0.0f : 90.0f;
            draw_support_symbol(n, colour, t, size, x, z, angle);
        }
    }
}

void draw_support_symbol(int n, int colour, int t, float size, float x, float z, float angle_degrees) {
    // Dividing by 57.3 turns degrees into radians (about 180 / pi).
    const float a = angle_degrees / 57.3f;
    const float c = size * std::cos(a), s = size * std::sin(a);
    const Point* shape = std::abs(t) == 2 ? kRotationSpring : kSpring;
    float xs[11], zs[11];
    for (int i = 0; i < 11; ++i) {
        // The shape is rotated by a. Example: at 90 degrees c is 0 and s is size, so the spring
        // runs from the node in -z' for a length of 0.8 size.
        xs[i] = x + c * shape[i].u + s * shape[i].v;
        zs[i] = z - s * shape[i].u + c * shape[i].v;
    }
    draw_polyline(n, colour, xs, zs);
    if (t < 0) {
        float bx[2], bz[2];
        for (int i = 0; i < 2; ++i) {
            bx[i] = x + c * kBar[i].u + s * kBar[i].v;
            bz[i] = z - s * kBar[i].u + c * kBar[i].v;
        }
        draw_polyline(n, colour, bx, bz);
    }
}

// Connects consecutive points. With fewer than two points, nothing is drawn.
void draw_polyline(int n, int colour, std::span<const float> x, std::span<const float> z) {
    const std::size_t count = std::min(x.size(), z.size());
    int px = 0, py = 0;
    for (std::size_t i = 0; i < count; ++i) {
        int qx = 0, qy = 0;
        world_to_pixel(x[i], z[i], qx, qy);
        if (i > 0) XLINE(n, colour, px, py, qx, qy);
        px = qx;
        py = qy;
    }
}

// The polygon is filled only when fill > 0; its outline is always drawn.
void draw_polygon(int n, int colour, int fill, std::span<const float> x, std::span<const float> z) {
    const std::size_t count = std::min(x.size(), z.size());
    if (count == 0) return;
    int px = 0, py = 0;
    world_to_pixel(x[0], z[0], px, py);
    start_polygon(px, py);
    for (std::size_t i = 0; i < count; ++i) {
        world_to_pixel(x[i], z[i], px, py);
        XDFPLY(px, py);
    }
    if (fill > 0) XFIPLY(n, colour);
    XDRPLY(n, colour);
}

// Runs the passes q to r for each member: a first pass with q <= 1 marks the joints given by the
// joint code in colour 1, and every other pass marks the plastic hinges in colour 6. For modes
// other than steel (kmodein ±1 or ±21), only the first pass runs.
void draw_joint_marks(kernel::Pass& model, int n, int q, int r) {
    // Two end nodes of every member: a table of the node list, not a search of it per end.
    kernel::rebuild_node_table(model);
    const std::int32_t mode = std::abs(model.ks.kmodein);
    const bool steel = mode == 1 || mode == 21;
    for (std::int32_t k = 1; k <= model.ks.nstab; ++k) {
        const kernel::MemberRecord& rec = model.member_record(k);
        const auto end_point = [&](std::int32_t node, std::array<float, 2>& point) {
            const std::int32_t p = node_position(model, node, model.ks.nkn);
            if (p < 0) return false;
            point = {static_cast<float>(koor(model, p, 1)), -static_cast<float>(koor(model, p, 2))};
            return true;
        };
        std::array<float, 2> s{}, e{};
        if (!end_point(word(rec.INDA, inda_word::start_node), s) || !end_point(word(rec.INDA, inda_word::end_node), e))
            continue;
        const float rho = static_cast<float>(word(rec.INDG, indg_word::hinge_position));
        // Adding 1.0001 before truncation turns a stored 2.0 into code 3 and keeps a near value
        // such as 1.9999 at 3 as well.
        const int plastic_code = static_cast<int>(word(rec.INDG, indg_word::plastic_hinge_code) + 1.0001);
        for (int pass = q; pass <= r; ++pass) {
            if (pass == q && q <= 1)
                draw_member_joints(n, 1, word(rec.INDA, inda_word::joint_code) + 1, s, e, rho);
            else
                draw_member_joints(n, 6, plastic_code, s, e, rho);
            if (!steel) break;
        }
    }
}

// Code 1 draws nothing; 3 marks the point rho; 4 rho and the end; 5 the start; 6 both ends; 7 the
// start and rho; any other code the end only. End marks sit d = HMAX / 8 in from the ends along
// the axis; HMAX 0.8 puts them 0.1 in.
void draw_member_joints(int n, int colour, int code, std::array<float, 2> s, std::array<float, 2> e, float rho) {
    const float dx = e[0] - s[0], dz = e[1] - s[1];
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length == 0.0f) return;  // no direction for the marks
    const float d = frame_picture().HMAX / 8.0f;
    const float ux = dx / length, uz = dz / length;
    const auto mark_a = [&] { draw_joint_mark(s[0] + d * ux, s[1] + d * uz, n, colour); };
    const auto mark_b = [&] { draw_joint_mark(e[0] - d * ux, e[1] - d * uz, n, colour); };
    const auto mark_m = [&] {
        // rho is a fraction of the member length measured from the start; rho 0 or below draws no
        // mark.
        if (rho > 0.0f) draw_joint_mark(s[0] + rho * dx, s[1] + rho * dz, n, colour);
    };
    switch (code) {
        case 1: break;
        case 3: mark_m(); break;
        case 4:
            mark_m();
            mark_b();
            break;
        case 5: mark_a(); break;
        case 6:
            mark_a();
            mark_b();
            break;
        case 7:
            mark_a();
            mark_m();
            break;
        default: mark_b(); break;
    }
}

void draw_joint_mark(float x, float z, int n, int colour) {
    int px = 0, py = 0;
    world_to_pixel(x, z, px, py);
    // The second symbol is drawn over the first at the same pixel.
    XSYMB(n, 9, 6, px, py);
    XSYMB(n, colour, 3, px, py);
}

// Builds the shape of the symbol's load type in local coordinates (X along the member from its
// centre, Z across it) and scales it by the load values r. It places the shape on a baseline
// beyond the current lowest or highest, so that stacked symbols do not overlap, then rotates it by
// sym.cos and sym.sin into world coordinates and draws it. lowest and highest grow with every
// symbol whose baseline is not 0.
void draw_symbol_by_type(const LineLoadSymbol& sym, float& lowest, float& highest) {
    float spare = 0.0f;
    const auto at = [&spare](std::vector<float>& v, std::size_t k) -> float& { return word_of(v, k, spare); };
    const int t = static_cast<int>(sym.type);
    const FramePicture& pic = frame_picture();
    const float L = sym.length;
    // With hx = L / 2, the shape's u range of -1 to 1 spans the whole member; types 5 and 6 keep
    // their own units.
    const float hx = (t == 5 || t == 6) ? 1.0f : 0.5f * L;
    const float maximum = t >= 1 && t <= 10 ? pic.load_maxima[static_cast<std::size_t>(t - 1)] : 0.0f;
    // A type without a load maximum keeps its unscaled height.
    float vz = maximum != 0.0f ? 3.0f * pic.HMAX / maximum : 3.0f * pic.HMAX;
    if (t == 2) vz = 10.0f;
    if (t == 8) vz = -0.2f * L;
    const float g = pic.HMAX;
    const auto& r = sym.r;
    float b = 0.0f;
    switch (t) {
        // The baseline lies a gap of HMAX beyond the stack, on the side chosen by the sign of the
        // load. Types 6 to 8 sit on the axis.
        case 2: b = r[1] > 0.0f ? lowest - g : highest + g; break;
        case 5: b = r[1] < 0.0f ? lowest - g : highest + g; break;
        case 9: b = r[1] + r[3] < 0.0f ? lowest - g : highest + g; break;
        case 6:
        case 7:
        case 8: b = 0.0f; break;
        default: b = r[0] >= 0.0f ? highest + g : lowest - g; break;
    }
    const std::vector<Point>& shape = symbol_shape(t);
    std::vector<float> X(shape.size()), Z(shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i) {
        X[i] = hx * shape[i].u;
        Z[i] = vz * shape[i].v;
    }
    bool fill = true;
    int outline = 8;
    // A reference of 0 is taken as 1.
    const float reference = sym.reference != 0.0f ? sym.reference : 1.0f;
    switch (t) {
        case 2:
            // Type 2 scales points 2 to 4 by r[1] and is drawn as an outline only.
            for (std::size_t k : {2, 3, 4}) at(Z, k) *= r[1];
            outline = 3;
            fill = false;
            break;
        case 3:
        case 4: at(Z, 3) *= r[0]; break;
        case 5:
        case 6: {
            const float a = L * r[0] / reference;
            const std::size_t last = X.size();
            // Shifts the inner points to the distance a = L·r[0]/reference from the start, while
            // the first and last points stay at the member ends. Example: L 6, r[0] 2 and
            // reference 4 give a = 3, a shift of 0, so the symbol sits at the centre.
            for (std::size_t k = 2; k < last; ++k) at(X, k) += a - 0.5f * L;
            at(X, 1) = -0.5f * L;
            at(X, last) = 0.5f * L;
            if (t == 5) {
                for (std::size_t k : {3, 4, 6}) at(Z, k) *= r[1];
            } else {
                fill = false;
            }
            break;
        }
        case 7:
            at(X, 4) = 0.25f * r[0];
            at(X, 5) = 0.25f * r[1];
            fill = false;
            break;
        case 8:
            at(Z, 1) *= 100.0f * r[0];
            at(Z, 2) *= 100.0f * r[0];
            outline = 3;
            fill = false;
            break;
        case 9: {
            const float a1 = L * r[0] / reference, a3 = L * r[2] / reference;
            // Type 9 puts points 3 and 4 at a1 + a3 from the start (X[0] is -L/2) and points 5 and
            // 6 at a1, with heights r[3] and r[1].
            at(X, 3) = at(X, 4) = X[0] + a1 + a3;
            at(X, 5) = at(X, 6) = X[0] + a1;
            at(Z, 4) *= r[3];
            at(Z, 5) *= r[1];
            break;
        }
        default:
            at(Z, 3) *= r[0];
            at(Z, 4) *= r[0];
            break;
    }
    std::vector<float> wx(X.size()), wz(X.size());
    for (std::size_t i = 0; i < X.size(); ++i) {
        const float zl = b + Z[i];
        // Symbols on the axis (baseline 0) leave lowest and highest unchanged.
        if (b != 0.0f) {
            lowest = std::min(lowest, zl);
            highest = std::max(highest, zl);
        }
        // Rotation by the member direction, with the symbol's origin moved to (x0, z0).
        wx[i] = sym.x0 + X[i] * sym.cos - zl * sym.sin;
        wz[i] = sym.z0 + X[i] * sym.sin + zl * sym.cos;
    }
    // The fill in colour 7 comes first so that the outline stays visible on top of it.
    if (fill) draw_polygon(2, 7, 1, wx, wz);
    draw_polygon(2, outline, 0, wx, wz);
}

// Draws node loads at (x0, z0): r1 and r3 as arrows along x and z, and r2 as the moment shape of
// type 6. Each is drawn only when its value is not 0. The sign of a value picks the arrow's
// direction; the size is 2.5 HMAX.
void draw_symbol_outlines(float x0, float z0, float r1, float r2, float r3) {
    const float size = 2.5f * frame_picture().HMAX;
    const auto draw = [](std::span<const float> x, std::span<const float> z) {
        draw_polygon(2, 7, 1, x, z);
        draw_polygon(2, 8, 0, x, z);
    };
    float x[15], z[15];
    if (r1 != 0.0f) {
        const float sigma = r1 > 0.0f ? 1.0f : -1.0f;
        for (int i = 0; i < 8; ++i) {
            // The tip sits on the node and the shaft lies on the side opposite the sign, so r1 > 0
            // points toward +x.
            x[i] = x0 - sigma * size * kForceArrow[i].v;
            z[i] = z0 + sigma * size * kForceArrow[i].u;
        }
        draw(std::span(x, 8), std::span(z, 8));
    }
    if (r3 != 0.0f) {
        const float sigma = r3 > 0.0f ? 1.0f : -1.0f;
        for (int i = 0; i < 8; ++i) {
            x[i] = x0 + sigma * size * kForceArrow[i].u;
            z[i] = z0 + sigma * size * kForceArrow[i].v;
        }
        draw(std::span(x, 8), std::span(z, 8));
    }
    if (r2 != 0.0f) {
        const float m = r2 > 0.0f ? size : -size;
        const std::vector<Point>& moment = symbol_shape(6);
        for (std::size_t i = 0; i < 15; ++i) {
            // Point 0 of the moment shape is (-1, 0); the origin replaces it here, and every point
            // is shifted by 0.25 along u.
            const Point p = i == 0 ? Point{0, 0} : moment[i];
            x[i] = x0 + m * (p.u + 0.25f);
            z[i] = z0 + m * p.v;
        }
        draw(std::span(x, 15), std::span(z, 15));
    }
}

}  // namespace calc::run::screen
