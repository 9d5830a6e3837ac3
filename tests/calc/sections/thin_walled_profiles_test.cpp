// Thin-walled models of real rolled profiles against the closed forms of the same centre-line
// model (to 1e-5: the section values are computed in 4-byte reals) and against the public
// profile tables, where the difference is what the model leaves out: the root radii between
// web and flanges and the overlap of the plates at their junctions.
//
// Dimensions are the public nominal values in mm (EN 10365); table values in cm units.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "calc/sections/thin_walled_model.h"
#include "calc/sections/thin_walled_values.h"

namespace {

using calc::sections::ThinWalledModel;
using calc::sections::ThinWalledStatus;

constexpr double kClosedForm = 1e-5;

// The nine values of a profile in its normal position ("+"), dimensions passed in metres as
// the model conversion does.
struct Evaluated {
    ThinWalledModel model;
    std::array<float, 9> q{};
};

Evaluated evaluate(const char* name, double h, double b, double s, double t, char kind = '+') {
    Evaluated e;
    const std::vector<float> dims{float(h), float(b), float(s), float(t)};
    calc::sections::thin_walled_profile_model(e.model, kind, name, dims);
    EXPECT_EQ(calc::sections::thin_walled_section_values(e.model, kind, e.q, 0), ThinWalledStatus::ok);
    return e;
}

void expect_relative(double actual, double expected, double tolerance, const char* what, const char* profile) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << profile << ": " << what;
}

// Integral of the squared unit shear stress of a wall pair carrying the flow of a web:
// a web of half height d and thickness s that receives the flow q0 (times I) at its start.
double web_integral(double q0, double d, double s) {
    return (2.0 * q0 * q0 * d + 4.0 / 3.0 * q0 * s * std::pow(d, 3) + 4.0 / 15.0 * s * s * std::pow(d, 5)) / s;
}

struct IProfile {
    const char* name;
    double h, b, s, t, r;               // mm
    double area, i_strong, i_weak, it;  // table: cm2, cm4
};

const IProfile kIProfiles[] = {
    {"IPE 200", 200, 100, 5.6, 8.5, 12, 28.48, 1943, 142.4, 6.98},
    {"IPE 300", 300, 150, 7.1, 10.7, 15, 53.81, 8356, 603.8, 20.12},
    {"HEA 200", 190, 200, 6.5, 10.0, 18, 53.83, 3692, 1336, 20.98},
    {"HEB 200", 200, 200, 9.0, 15.0, 18, 78.08, 5696, 2003, 59.28},
};

// The I model: flanges on their centre lines, half flanges as walls, the web between the
// flange centre lines (depth h - t).
TEST(RolledProfiles, IModelsMatchTheirCentreLineClosedForms) {
    for (const IProfile& p : kIProfiles) {
        const double h = p.h / 1000, b = p.b / 1000, s = p.s / 1000, t = p.t / 1000;
        const Evaluated e = evaluate(p.name, h, b, s, t);
        const double web = h - t, d = web / 2.0;
        const double area = 2.0 * b * t + web * s;
        const double i_weak = 2.0 * t * b * b * b / 12.0 + web * s * s * s / 12.0;
        const double i_strong = 2.0 * b * t * d * d + 2.0 * b * t * t * t / 12.0 + s * web * web * web / 12.0;
        const double it = (2.0 * b * t * t * t + web * s * s * s) / 3.0;
        // Direction 1 (shear across the flanges): the flanges alone; direction 2 (along the
        // web): half flanges from their tips, then the web.
        const double j1 = t * std::pow(b, 5) / 60.0 / (i_weak * i_weak);
        const double j2 = (t * d * d * b * b * b / 6.0 + web_integral(b * t * d, d, s)) / (i_strong * i_strong);

        expect_relative(e.q[0], area, kClosedForm, "A", p.name);
        expect_relative(e.q[1], i_weak, kClosedForm, "I1 (about the depth axis xi)", p.name);
        expect_relative(e.q[2], i_strong, kClosedForm, "I2 (about eta)", p.name);
        expect_relative(e.q[3], it, kClosedForm, "It = sum L t^3 / 3", p.name);
        expect_relative(e.q[4], web, kClosedForm, "extent along xi", p.name);
        expect_relative(e.q[5], b, kClosedForm, "extent along eta", p.name);
        EXPECT_EQ(e.q[6], 0.0f) << p.name;
        expect_relative(e.q[7], area * j2, kClosedForm, "km", p.name);
        expect_relative(e.q[8], area * j1, kClosedForm, "kn", p.name);
        // Elastic moduli of the centre-line model at its outer points.
        expect_relative(e.q[2] / (e.q[4] / 2.0f), i_strong / d, kClosedForm, "W about eta", p.name);
        expect_relative(e.q[1] / (e.q[5] / 2.0f), i_weak / (b / 2.0), kClosedForm, "W about xi", p.name);
    }
}

TEST(RolledProfiles, IModelsDifferFromTheTablesByTheRootRadiiAndThePlateOverlap) {
    for (const IProfile& p : kIProfiles) {
        // In cm, the unit of the tables (the model works in any unit).
        const double h = p.h / 10, b = p.b / 10, s = p.s / 10, t = p.t / 10, r = p.r / 10;
        const Evaluated e = evaluate(p.name, h, b, s, t);
        // Each of the four root radii fills the corner of area (1 - pi/4) r^2, whose centroid
        // lies 0.2234 r from both plate faces.
        const double fillet = (1.0 - M_PI / 4.0) * r * r;
        const double offset = (10.0 - 3.0 * M_PI) / (3.0 * (4.0 - M_PI)) * r;
        // The model's web runs into both flanges up to their centre lines: t s too much area.
        const double area = e.q[0] - t * s + 4.0 * fillet;
        const double z = h / 2.0 - t - offset;
        const double i_strong =
            e.q[2] - s * (std::pow(h - t, 3) - std::pow(h - 2.0 * t, 3)) / 12.0 + 4.0 * fillet * z * z;
        const double y = s / 2.0 + offset;
        const double i_weak = e.q[1] - t * s * s * s / 12.0 + 4.0 * fillet * y * y;
        // Torsion: the web between the flanges only, the junctions with their inscribed
        // circles (diameter D, factor a of the rolled junction), the free flange ends.
        const double big_d = (std::pow(t + r, 2) + s * (r + s / 4.0)) / (2.0 * r + t);
        const double a =
            -0.042 + 0.2204 * s / t + 0.1355 * r / t - 0.0865 * r * s / (t * t) - 0.0725 * (s / t) * (s / t);
        const double it = e.q[3] - t * s * s * s / 3.0 + 2.0 * a * std::pow(big_d, 4) - 0.42 * std::pow(t, 4);

        expect_relative(area, p.area, 0.002, "A", p.name);
        expect_relative(i_strong, p.i_strong, 0.003, "I strong", p.name);
        expect_relative(i_weak, p.i_weak, 0.003, "I weak", p.name);
        // The junction factor is itself a fit to within about 2 %.
        expect_relative(it, p.it, 0.02, "It", p.name);
        // Without the corrections the model is still close: the radii are small.
        expect_relative(e.q[0], p.area, 0.05, "A of the model", p.name);
        expect_relative(e.q[2], p.i_strong, 0.05, "I strong of the model", p.name);
    }
}

TEST(RolledProfiles, TurnedProfileSwapsTheAxesAndTheShearValues) {
    const Evaluated normal = evaluate("IPE", 0.2, 0.1, 0.0056, 0.0085, '+');
    const Evaluated turned = evaluate("IPE", 0.2, 0.1, 0.0056, 0.0085, '-');
    EXPECT_NEAR(turned.q[6], -90.0f, 1e-4f);
    expect_relative(turned.q[1], normal.q[2], 1e-5, "I1", "IPE turned");
    expect_relative(turned.q[2], normal.q[1], 1e-5, "I2", "IPE turned");
    expect_relative(turned.q[4], normal.q[5], 1e-5, "extent along xi", "IPE turned");
    expect_relative(turned.q[7], normal.q[8], 1e-4, "km", "IPE turned");
    expect_relative(turned.q[8], normal.q[7], 1e-4, "kn", "IPE turned");
    EXPECT_EQ(turned.q[3], normal.q[3]);
}

TEST(RolledProfiles, ChannelMatchesItsClosedFormsAndTheTable) {
    // UPN 200: h 200, b 75, web 8.5, mean flange thickness 11.5 (mm); A 32.2 cm2,
    // I_y 1910 cm4.
    const double h = 0.2, b = 0.075, s = 0.0085, t = 0.0115;
    const Evaluated e = evaluate("UPN", h, b, s, t);
    const double bf = b - s / 2.0, web = h - t;
    const double area = 2.0 * bf * t + web * s;
    const double ys = bf * bf * t / area;  // centroid from the web's centre line
    const double i_weak = 2.0 * (t * bf * bf * bf / 12.0 + bf * t * std::pow(bf / 2.0 - ys, 2)) +
                          web * s * s * s / 12.0 + web * s * ys * ys;
    const double i_strong = 2.0 * (bf * t * t * t / 12.0 + bf * t * web * web / 4.0) + s * web * web * web / 12.0;
    const double it = (2.0 * bf * t * t * t + web * s * s * s) / 3.0;
    // Shear along the web: both flanges from their tips, then the web.
    const double d = web / 2.0;
    const double j2 = (2.0 * t * d * d * bf * bf * bf / 3.0 + web_integral(t * d * bf, d, s)) / (i_strong * i_strong);
    // Shear along the flanges: top flange from its tip, the web, the bottom flange back to
    // its tip (equal to the top one by symmetry).
    const double eta0 = bf - ys;
    const double q1 = t * bf * (bf / 2.0 - ys);
    const double flange =
        t * (eta0 * eta0 * std::pow(bf, 3) / 3.0 - eta0 * std::pow(bf, 4) / 4.0 + std::pow(bf, 5) / 20.0);
    const double web_part = (q1 * q1 * web - q1 * s * ys * web * web + s * s * ys * ys * std::pow(web, 3) / 3.0) / s;
    const double j1 = (2.0 * flange + web_part) / (i_weak * i_weak);

    expect_relative(e.q[0], area, kClosedForm, "A", "UPN 200");
    expect_relative(e.model.ys, ys, kClosedForm, "centroid", "UPN 200");
    expect_relative(e.q[1], i_weak, kClosedForm, "I1", "UPN 200");
    expect_relative(e.q[2], i_strong, kClosedForm, "I2", "UPN 200");
    expect_relative(e.q[3], it, kClosedForm, "It", "UPN 200");
    expect_relative(e.q[4], web, kClosedForm, "extent along xi", "UPN 200");
    expect_relative(e.q[5], bf, kClosedForm, "extent along eta", "UPN 200");
    EXPECT_EQ(e.q[6], 0.0f);
    expect_relative(e.q[7], area * j2, kClosedForm, "km", "UPN 200");
    expect_relative(e.q[8], area * j1, kClosedForm, "kn", "UPN 200");

    // Against the table (cm): the radii and the slope of the flanges are left out. Area and
    // strong axis stay within 1 %.
    expect_relative(e.q[0] * 1e4, 32.2, 0.01, "A vs table", "UPN 200");
    expect_relative(e.q[2] * 1e8, 1910, 0.01, "I strong vs table", "UPN 200");
}

TEST(RolledProfiles, EqualAngleHasItsPrincipalAxesAt45Degrees) {
    // L 100x10: legs 100 mm, thickness 10 mm; table: A 19.2 cm2, I_y = I_z 177 cm4,
    // I_u 280 cm4, I_v 73.0 cm4.
    const double h = 0.1, b = 0.1, s = 0.01, t = 0.01;
    const Evaluated e = evaluate("L", h, b, s, t);
    const double la = h - t / 2.0, lb = b - s / 2.0;  // legs from the corner's centre point
    const double aa = s * la, ab = t * lb, area = aa + ab;
    const double xs = aa * la / 2.0 / area, ys = ab * lb / 2.0 / area;
    const double ix = s * s * s * la / 12.0 + aa * ys * ys + t * lb * lb * lb / 12.0 + ab * std::pow(lb / 2.0 - ys, 2);
    const double iy = s * la * la * la / 12.0 + aa * std::pow(la / 2.0 - xs, 2) + t * t * t * lb / 12.0 + ab * xs * xs;
    const double ixy = -(la / 2.0 - xs) * ys * aa - xs * (lb / 2.0 - ys) * ab;
    const double radius = std::hypot((ix - iy) / 2.0, ixy);
    const double i_major = (ix + iy) / 2.0 + radius, i_minor = (ix + iy) / 2.0 - radius;
    // xi at 45 degrees: along the bisector of the legs.
    const double c = std::sqrt(0.5);
    const double xi_corner = (-xs - ys) * c, xi_tip = (la - xs - ys) * c;
    const double eta_tip = (ys + la - xs) * c;

    expect_relative(e.q[0], area, kClosedForm, "A", "L 100x10");
    EXPECT_NEAR(e.q[6], 45.0f, 1e-4f);
    expect_relative(e.q[1], i_major, kClosedForm, "I1 (the larger)", "L 100x10");
    expect_relative(e.q[2], i_minor, kClosedForm, "I2", "L 100x10");
    expect_relative(e.q[3], (la * s * s * s + lb * t * t * t) / 3.0, kClosedForm, "It", "L 100x10");
    expect_relative(e.q[4], xi_tip - xi_corner, kClosedForm, "extent along xi", "L 100x10");
    expect_relative(e.q[5], 2.0 * eta_tip, kClosedForm, "extent along eta", "L 100x10");

    // Table (cm): the root radius adds and the toe radii take away a little near the
    // corner and the tips.
    expect_relative(e.q[0] * 1e4, 19.2, 0.015, "A vs table", "L 100x10");
    expect_relative(e.model.ix * 1e8, 177, 0.02, "I_y vs table", "L 100x10");
    expect_relative(e.q[1] * 1e8, 280, 0.03, "I_u vs table", "L 100x10");
    expect_relative(e.q[2] * 1e8, 73.0, 0.03, "I_v vs table", "L 100x10");
}

TEST(RolledProfiles, CircularTubeIsASixteenGonWithItsBredtTorsionConstant) {
    // CHS 114.3 x 6.3: table A 21.4 cm2, I 313 cm4, I_t 626 cm4.
    const double d = 0.1143, s = 0.0063;
    const Evaluated e = evaluate("RO", d, 0.0, s, 0.0);
    const double r = (d - s) / 2.0;
    const double side = 2.0 * r * std::sin(M_PI / 16.0);
    const double apothem = r * std::cos(M_PI / 16.0);
    const double area = 16.0 * side * s;
    // Every regular polygon has equal moments about all centroidal axes: half the polar one.
    const double inertia = 8.0 * side * s * (side * side / 12.0 + s * s / 12.0 + apothem * apothem);
    const double omega = 8.0 * r * r * std::sin(M_PI / 8.0);
    const double it = 16.0 * side * s * s * s / 3.0 + 4.0 * omega * omega / (16.0 * side / s);

    expect_relative(e.q[0], area, kClosedForm, "A", "CHS");
    expect_relative(e.q[1], inertia, kClosedForm, "I1", "CHS");
    expect_relative(e.q[2], inertia, kClosedForm, "I2", "CHS");
    expect_relative(e.q[3], it, kClosedForm, "It", "CHS");
    expect_relative(e.q[4], 2.0 * r, kClosedForm, "extent along xi", "CHS");
    expect_relative(e.q[5], 2.0 * r, kClosedForm, "extent along eta", "CHS");
    // The shear correction of a thin ring is 2; the polygon comes close.
    EXPECT_NEAR(e.q[7], 2.0f, 0.03f);
    EXPECT_NEAR(e.q[8], 2.0f, 0.03f);
    EXPECT_NEAR(e.q[7], e.q[8], 1e-3f);

    // Against the table (cm) the inscribed polygon falls short of the circle: its perimeter
    // by sin(pi/16)/(pi/16), its moment by the polygon's factor, its enclosed area by
    // 8 sin(pi/8) / pi and so the torsion constant by that squared over the perimeter's.
    const double sn = std::sin(M_PI / 16.0), cs = std::cos(M_PI / 16.0);
    const double perimeter = sn / (M_PI / 16.0);
    const double moment = 16.0 / M_PI * sn * (cs * cs + sn * sn / 3.0);
    const double enclosed = 8.0 * std::sin(M_PI / 8.0) / M_PI;
    expect_relative(e.q[0] * 1e4, 21.4 * perimeter, 0.005, "A vs table", "CHS");
    expect_relative(e.q[1] * 1e8, 313 * moment, 0.005, "I vs table", "CHS");
    expect_relative(e.q[3] * 1e8, 626 * enclosed * enclosed / perimeter, 0.005, "It vs table", "CHS");
}

}  // namespace

namespace {

TEST(RolledProfiles, TeeHangsItsWebFromTheFlangeCentreLine) {
    // A T of h 100, b 100, web 11, flange 11 mm (T 100).
    const double h = 0.1, b = 0.1, s = 0.011, t = 0.011;
    const Evaluated e = evaluate("T", h, b, s, t);
    const double xf = h - t / 2.0;  // flange centre line; the web reaches it from x = 0
    const double area = b * t + xf * s;
    const double xs = (b * t * xf + xf * s * xf / 2.0) / area;
    const double i_strong = b * t * t * t / 12.0 + b * t * std::pow(xf - xs, 2) + s * std::pow(xf, 3) / 12.0 +
                            s * xf * std::pow(xf / 2.0 - xs, 2);
    const double i_weak = t * b * b * b / 12.0 + xf * s * s * s / 12.0;
    expect_relative(e.q[0], area, kClosedForm, "A", "T 100");
    expect_relative(e.model.xs, xs, kClosedForm, "centroid", "T 100");
    expect_relative(e.q[1], i_weak, kClosedForm, "I1", "T 100");
    expect_relative(e.q[2], i_strong, kClosedForm, "I2", "T 100");
    expect_relative(e.q[3], (b * t * t * t + xf * s * s * s) / 3.0, kClosedForm, "It", "T 100");
    expect_relative(e.q[4], xf, kClosedForm, "extent along xi", "T 100");
    expect_relative(e.q[5], b, kClosedForm, "extent along eta", "T 100");
    EXPECT_GT(e.q[7], 0.0f);
    EXPECT_GT(e.q[8], 0.0f);
}

TEST(RolledProfiles, ZeeHasInclinedPrincipalAxes) {
    // Z 160: h 160, b 140 (two flanges of 70), web 8.5, flange 11 mm.
    const double h = 0.16, b = 0.14, s = 0.0085, t = 0.011;
    const Evaluated e = evaluate("Z", h, b, s, t);
    const double web = h - t, half = b / 2.0;
    const double area = 2.0 * half * t + web * s;
    const double ix =
        2.0 * (t * std::pow(half, 3) / 12.0 + half * t * std::pow(half / 2.0, 2)) + web * s * s * s / 12.0;
    const double iy = 2.0 * (half * t * t * t / 12.0 + half * t * web * web / 4.0) + s * std::pow(web, 3) / 12.0;
    const double ixy = -half * t * web * half / 2.0;  // top flange at -y, bottom flange at +y
    const double two_alpha = std::atan2(2.0 * ixy, iy - ix) + 3.1415925;
    const double mean = (ix + iy) / 2.0, radius = std::hypot((ix - iy) / 2.0, ixy);
    expect_relative(e.q[0], area, kClosedForm, "A", "Z 160");
    EXPECT_NEAR(e.model.ixy, ixy, kClosedForm * std::fabs(ixy));
    EXPECT_NEAR(e.q[6], two_alpha / 0.0349066, 1e-3);
    // A negative product turns 2 alpha by pi: xi is then the axis of the larger moment.
    expect_relative(e.q[1], mean + radius, kClosedForm, "I1", "Z 160");
    expect_relative(e.q[2], mean - radius, kClosedForm, "I2", "Z 160");
    expect_relative(e.q[3], (2.0 * half * t * t * t + web * s * s * s) / 3.0, kClosedForm, "It", "Z 160");
}

}  // namespace
