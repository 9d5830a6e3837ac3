// The rolled profiles of the fixture tables against the geometry of their outlines: area,
// moments of inertia, centroid, elastic and plastic moduli computed from the polygon of each
// profile (root and toe radii as arcs, the 8 % flange slope of the channels) must agree with
// the values typed in from the profile standards.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/calc/sections/section_test_support.h"
#include "tests/tools/radede_fixture.h"
#include "tests/tools/rolled_profiles.h"

namespace {

using sectiontest::pi;

struct Point {
    double y, z;
};

// A closed outline, counter-clockwise, in mm.
class Outline {
public:
    void to(double y, double z) { points_.push_back({y, z}); }
    // Arc about (cy, cz) from angle a0 to a1 (degrees), the end point included.
    void arc(double cy, double cz, double radius, double a0, double a1) {
        const int steps = 90;
        for (int i = 1; i <= steps; ++i) {
            const double a = (a0 + (a1 - a0) * i / steps) * pi / 180;
            to(cy + radius * std::cos(a), cz + radius * std::sin(a));
        }
    }
    const std::vector<Point>& points() const { return points_; }

private:
    std::vector<Point> points_;
};

struct Moments {
    double area = 0, sy = 0, sz = 0;   // A, integral of z, integral of y
    double izz = 0, iyy = 0, iyz = 0;  // integrals of z^2, y^2, y z
};

Moments moments(const std::vector<Point>& p) {
    Moments m;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        const double c = a.y * b.z - b.y * a.z;
        m.area += c / 2;
        m.sz += (a.y + b.y) * c / 6;
        m.sy += (a.z + b.z) * c / 6;
        m.iyy += (a.y * a.y + a.y * b.y + b.y * b.y) * c / 12;
        m.izz += (a.z * a.z + a.z * b.z + b.z * b.z) * c / 12;
        m.iyz += (a.y * b.z + 2 * a.y * a.z + 2 * b.y * b.z + b.y * a.z) * c / 24;
    }
    return m;
}

// The part of the outline with z >= c (or z <= c).
std::vector<Point> clip(const std::vector<Point>& p, double c, bool above) {
    std::vector<Point> out;
    auto inside = [&](const Point& q) { return above ? q.z >= c : q.z <= c; };
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            const double f = (c - a.z) / (b.z - a.z);
            out.push_back({a.y + f * (b.y - a.y), c});
        }
    }
    return out;
}

// Plastic modulus about the horizontal axis that halves the area.
double plastic_modulus(const std::vector<Point>& p) {
    const double total = moments(p).area;
    double lo = 1e9, hi = -1e9;
    for (const Point& q : p) {
        lo = std::min(lo, q.z);
        hi = std::max(hi, q.z);
    }
    for (int i = 0; i < 100; ++i) {
        const double c = (lo + hi) / 2;
        if (moments(clip(p, c, true)).area > total / 2)
            lo = c;
        else
            hi = c;
    }
    const double c = (lo + hi) / 2;
    const Moments up = moments(clip(p, c, true));
    const Moments down = moments(clip(p, c, false));
    return (up.sy - c * up.area) - (down.sy - c * down.area);
}

std::vector<Point> turned(const std::vector<Point>& p) {
    std::vector<Point> out;
    for (const Point& q : p) out.push_back({-q.z, q.y});
    return out;
}

Outline i_outline(const testtools::IProfile& s) {
    const double h = s.h, b = s.b, w = s.tw / 2, t = s.tf, r = s.r;
    Outline o;
    o.to(-b / 2, 0);
    o.to(b / 2, 0);
    o.to(b / 2, t);
    o.to(w + r, t);
    o.arc(w + r, t + r, r, 270, 180);
    o.to(w, h - t - r);
    o.arc(w + r, h - t - r, r, 180, 90);
    o.to(b / 2, h - t);
    o.to(b / 2, h);
    o.to(-b / 2, h);
    o.to(-b / 2, h - t);
    o.to(-w - r, h - t);
    o.arc(-w - r, h - t - r, r, 90, 0);
    o.to(-w, t + r);
    o.arc(-w - r, t + r, r, 0, -90);
    o.to(-b / 2, t);
    return o;
}

// Channel: web back at y = 0, flanges towards +y; inner flange faces sloped by 8 %, the
// thickness t at half the flange width; root radius t, toe radius t / 2.
Outline channel_outline(const testtools::ChannelProfile& s) {
    const double h = s.h, b = s.b, web = s.s, t = s.t, r1 = t, r2 = t / 2;
    const double ym = b / 2;
    auto face = [&](double y) { return t + 0.08 * (ym - y); };  // inner face height above the bottom
    Outline o;
    o.to(0, 0);
    o.to(b, 0);
    o.to(b, face(b) - r2);
    o.arc(b - r2, face(b) - r2, r2, 0, 90);
    o.to(web + r1, face(web));
    o.arc(web + r1, face(web) + r1, r1, 270, 180);
    o.to(web, h - face(web) - r1);
    o.arc(web + r1, h - face(web) - r1, r1, 180, 90);
    o.to(b - r2, h - face(b));
    o.arc(b - r2, h - face(b) + r2, r2, 270, 360);
    o.to(b, h);
    o.to(0, h);
    return o;
}

// Angle: heel at the origin, legs along +y and +z.
Outline angle_outline(const testtools::AngleProfile& s) {
    const double h = s.h, t = s.t, r1 = s.r1, r2 = s.r2;
    Outline o;
    o.to(0, 0);
    o.to(h, 0);
    o.to(h, t - r2);
    o.arc(h - r2, t - r2, r2, 0, 90);
    o.to(t + r1, t);
    o.arc(t + r1, t + r1, r1, 270, 180);
    o.to(t, h - r2);
    o.arc(t - r2, h - r2, r2, 0, 90);
    o.to(0, h);
    return o;
}

void expect_near_percent(double table, double computed, double percent, const char* what, const char* name) {
    EXPECT_NEAR(table, computed, std::fabs(computed) * percent / 100) << name << " " << what;
}

// Torsion constant of a rolled I with root radii (the formula the profile tables use).
double i_torsion(const testtools::IProfile& s) {
    const double b = s.b, h = s.h, tw = s.tw, tf = s.tf, r = s.r;
    const double alpha =
        -0.042 + 0.2204 * tw / tf + 0.1355 * r / tf - 0.0865 * r * tw / (tf * tf) - 0.0725 * tw * tw / (tf * tf);
    const double d = ((tf + r) * (tf + r) + tw * (r + tw / 4)) / (2 * r + tf);
    return 2.0 / 3 * (b - 0.63 * tf) * tf * tf * tf + (h - 2 * tf) * tw * tw * tw / 3 + 2 * alpha * std::pow(d, 4);
}

TEST(RolledProfileData, IAndHProfilesAgreeWithTheirOutlines) {
    for (const auto& s : testtools::i_profiles) {
        const auto outline = i_outline(s).points();
        const Moments m = moments(outline);
        const double zs = m.sy / m.area;
        const double iy = m.izz - m.area * zs * zs;
        const double iz = m.iyy;
        expect_near_percent(s.area, m.area / 100, 0.5, "A", s.name);
        expect_near_percent(s.iy, iy / 1e4, 0.5, "Iy", s.name);
        expect_near_percent(s.iz, iz / 1e4, 0.5, "Iz", s.name);
        expect_near_percent(s.wy, iy / 1e4 / (s.h / 20), 0.5, "Wy", s.name);
        expect_near_percent(s.wz, iz / 1e4 / (s.b / 20), 0.5, "Wz", s.name);
        expect_near_percent(s.wply, plastic_modulus(outline) / 1e3, 0.5, "Wpl,y", s.name);
        expect_near_percent(s.wplz, plastic_modulus(turned(outline)) / 1e3, 0.5, "Wpl,z", s.name);
        expect_near_percent(s.it, i_torsion(s) / 1e4, 5.0, "It", s.name);
    }
}

TEST(RolledProfileData, ChannelsAgreeWithTheirOutlines) {
    for (const auto& s : testtools::channel_profiles) {
        // The outline rounds the sloped faces at the radii as if square: it lies about 1 %
        // above the tables in area and inertia.
        const auto outline = channel_outline(s).points();
        const Moments m = moments(outline);
        const double e = m.sz / m.area;
        const double iy = m.izz - m.area * (s.h / 2) * (s.h / 2);
        const double iz = m.iyy - m.area * e * e;
        expect_near_percent(s.area, m.area / 100, 2.0, "A", s.name);
        expect_near_percent(s.iy, iy / 1e4, 2.0, "Iy", s.name);
        expect_near_percent(s.wy, iy / 1e4 / (s.h / 20), 2.0, "Wy", s.name);
        expect_near_percent(s.iz, iz / 1e4, 3.0, "Iz", s.name);
        expect_near_percent(s.e, e / 10, 3.0, "e", s.name);
        expect_near_percent(s.wz, iz / 1e4 / ((s.b - e) / 10), 3.0, "Wz", s.name);
        expect_near_percent(s.wply, plastic_modulus(outline) / 1e3, 2.0, "Wpl,y", s.name);
        expect_near_percent(s.wplz, plastic_modulus(turned(outline)) / 1e3, 3.0, "Wpl,z", s.name);
        // Open thin-walled section: the plates' b t^3 / 3 within what the fillets add.
        const double thin = (2 * s.b * std::pow(s.t, 3) + (s.h - 2 * s.t) * std::pow(s.s, 3)) / 3 / 1e4;
        expect_near_percent(s.it, thin, 20.0, "It", s.name);
    }
}

TEST(RolledProfileData, AnglesAgreeWithTheirOutlines) {
    for (const auto& s : testtools::angle_profiles) {
        const auto outline = angle_outline(s).points();
        const Moments m = moments(outline);
        const double e = m.sz / m.area;
        const double iy = m.izz - m.area * e * e;
        const double iyz = m.iyz - m.area * e * e;
        expect_near_percent(s.area, m.area / 100, 1.0, "A", s.name);
        expect_near_percent(s.e, e / 10, 1.0, "e", s.name);
        expect_near_percent(s.iy, iy / 1e4, 1.0, "Iy", s.name);
        expect_near_percent(s.wy, iy / 1e4 / ((s.h - e) / 10), 1.0, "Wy", s.name);
        expect_near_percent(s.iu, (iy + std::fabs(iyz)) / 1e4, 1.0, "Iu", s.name);
        expect_near_percent(s.iv, (iy - std::fabs(iyz)) / 1e4, 1.5, "Iv", s.name);
    }
}

TEST(RolledProfileData, FixtureRecordsCarryTheTableValuesInTheirSlots) {
    const auto records = testtools::profile_table_records();
    ASSERT_EQ(records.size(), std::size(testtools::i_profiles) + std::size(testtools::channel_profiles) +
                                  std::size(testtools::angle_profiles) + std::size(testtools::tube_profiles));
    for (const auto& r : records) {
        const std::string name(r.name.begin(), r.name.end());
        if (name.rfind("HEB200 ", 0) == 0) {
            EXPECT_FLOAT_EQ(r.slot(1), 20.0f);
            EXPECT_FLOAT_EQ(r.slot(5), 78.08f);
            EXPECT_FLOAT_EQ(r.slot(14), 5696.0f);
            EXPECT_FLOAT_EQ(r.slot(19), 2003.0f);
            EXPECT_FLOAT_EQ(r.slot(24), 59.28f);
            EXPECT_EQ(r.family(), 'D');
        }
        if (name.rfind("RO168.3X8 ", 0) == 0) {
            // 168.3 x 8: A 40.3 cm^2, I 1297 cm^4, W 154 cm^3, Wpl 206 cm^3 in the tables.
            EXPECT_NEAR(r.slot(5), 40.3, 0.05);
            EXPECT_NEAR(r.slot(14), 1297, 1);
            EXPECT_NEAR(r.slot(15), 154, 0.5);
            EXPECT_NEAR(r.slot(17), 206, 0.5);
            EXPECT_EQ(r.family(), 'R');
        }
        if (name.rfind("L100X10 ", 0) == 0) {
            EXPECT_FLOAT_EQ(r.slot(9), 1.0f);  // principal axes at 45 degrees
            EXPECT_EQ(r.family(), 'L');
        }
    }
}

}  // namespace
