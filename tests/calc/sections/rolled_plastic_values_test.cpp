// The plastic values of real rolled profiles, taken from the fixture profile table: what comes
// from the table equals the profile standards' values, what is computed agrees with the closed
// form of its model in 4-byte reals, and the plate model that omits the root radii falls short
// of the standards' plastic moduli by just the share of the fillets.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "calc/sections/plastic_profile_values.h"
#include "calc/sections/point_section_record.h"
#include "calc/sections/profile_search.h"
#include "calc/sections/steel_sections.h"
#include "tests/calc/sections/section_test_support.h"
#include "tests/support/scratch_dir.h"
#include "tests/tools/rolled_profiles.h"

namespace {

using namespace calc::sections;
using V = SectionValue;

using sectiontest::pi;
// Relative tolerance of a value computed in 4-byte reals against its closed form in 8 bytes.
constexpr double float_tolerance = 1e-5;

std::unique_ptr<ProfileTable> fixture_table() {
    ProfileTableError error = ProfileTableError::none;
    auto table = ProfileTable::open((testsupport::fixtures_dir() / "radede" / "DATA" / "RADEDE").string(), error);
    EXPECT_TRUE(table) << "fixture profile table";
    return table;
}

// A profile as the standards give it (cm units): dimensions, area, the elastic and plastic
// moduli about the bending axis of either position (plastic 0 where the table gives none),
// the root radius and the standards' torsion constant.
struct Published {
    double h = 0, b = 0, s = 0, t = 0, r = 0;
    double area = 0;
    double inertia_major = 0, inertia_minor = 0;
    double w_major = 0, wpl_major = 0;  // "+": bending about the major axis
    double w_minor = 0, wpl_minor = 0;  // "-": about the minor axis, first fibre
    double torsion = 0;
};

std::optional<Published> published(const std::string& name) {
    for (const auto& p : testtools::i_profiles) {
        if (name != p.name) continue;
        return Published{p.h / 10, p.b / 10, p.tw / 10, p.tf / 10, p.r / 10, p.area, p.iy,
                         p.iz,     p.wy,     p.wply,    p.wz,      p.wplz,   p.it};
    }
    for (const auto& p : testtools::channel_profiles) {
        if (name != p.name) continue;
        // The first fibre about the minor axis is the back of the web, at e.
        return Published{p.h / 10, p.b / 10, p.s / 10, p.t / 10,   p.t / 10, p.area, p.iy,
                         p.iz,     p.wy,     p.wply,   p.iz / p.e, p.wplz,   p.it};
    }
    for (const auto& p : testtools::angle_profiles) {
        if (name != p.name) continue;
        // Principal axes at 45 degrees; no plastic moduli in the table.
        const double h = p.h / 10, t = p.t / 10;
        return Published{h,
                         h,
                         t,
                         t,
                         p.r1 / 10,
                         p.area,
                         p.iu,
                         p.iv,
                         p.iu / (h / std::sqrt(2.0)),
                         0,
                         p.iv / (std::sqrt(2.0) * p.e),
                         0,
                         (2 * h - t) * t * t * t / 3};
    }
    for (const auto& p : testtools::tube_profiles) {
        if (name != p.name) continue;
        // Circular hollow sections in closed form, as the standards compute them.
        const double d = p.d / 10, t = p.t / 10, di = d - 2 * t;
        const double inertia = pi / 64 * (std::pow(d, 4) - std::pow(di, 4));
        const double w = 2 * inertia / d, wpl = (d * d * d - di * di * di) / 6;
        return Published{d, d, t, t, 0, pi / 4 * (d * d - di * di), inertia, inertia, w, wpl, w, wpl, 2 * inertia};
    }
    return std::nullopt;
}

float table_entry(const std::array<float, 50>& q, std::size_t i) { return q[i - 1]; }

void expect_relative(double actual, double expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

struct Case {
    const char* name;
    char sign;
    std::int32_t family;
};

constexpr Case cases[] = {
    {"IPE200", '+', 1},    {"IPE200", '-', 4},    {"IPE300", '+', 1},     {"IPE300", '-', 4},
    {"HEA200", '+', 1},    {"HEA200", '-', 4},    {"HEB200", '+', 1},     {"HEB200", '-', 4},
    {"UPN200", '+', 0},    {"UPN200", '-', 2},    {"L100X10", '+', 0},    {"L100X10", '-', 0},
    {"RO139.7X8", '+', 5}, {"RO139.7X8", '-', 5}, {"RO219.1X10", '+', 5}, {"RO219.1X10", '-', 5},
};

std::array<float, 50> plastic_vector(ProfileSource& table, const Case& c, std::int32_t& family) {
    std::string name16 = c.name;
    name16.resize(15, ' ');
    name16 += c.sign;
    std::array<float, 50> q{};
    q.fill(-1.0f);
    family = -1;
    EXPECT_TRUE(plastic_profile_values(table, c.sign, name16, q, family)) << c.name;
    return q;
}

TEST(RolledPlasticValues, ValuesTakenFromTheTableAreThePublishedOnes) {
    auto table = fixture_table();
    ASSERT_TRUE(table);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.sign);
        const std::optional<Published> p = published(c.name);
        ASSERT_TRUE(p);
        std::int32_t family = 0;
        const auto q = plastic_vector(*table, c, family);
        EXPECT_EQ(family, c.family);

        // The dimensions and the area, converted to m and m^2 in 4-byte reals.
        EXPECT_EQ(table_entry(q, 21), static_cast<float>(p->h) * 0.01f);
        EXPECT_EQ(table_entry(q, 22), static_cast<float>(p->b) * 0.01f);
        EXPECT_EQ(table_entry(q, 23), static_cast<float>(p->s) * 0.01f);
        EXPECT_EQ(table_entry(q, 24), static_cast<float>(p->t) * 0.01f);
        EXPECT_EQ(table_entry(q, 35), static_cast<float>(p->area) * 1.0e-4f);

        // Where the table gives a plastic modulus below 1.25 W, the limit moduli are that
        // modulus exactly (cm^3).
        const double w = c.sign == '+' ? p->w_major : p->w_minor;
        const double wpl = c.sign == '+' ? p->wpl_major : p->wpl_minor;
        if (wpl != 0 && wpl < 1.25 * w) {
            EXPECT_EQ(table_entry(q, 18), static_cast<float>(wpl));
            EXPECT_EQ(table_entry(q, 19), static_cast<float>(wpl));
        }
        switch (c.family) {
            case 1:  // the block carries the table's area and plastic modulus
                EXPECT_EQ(table_entry(q, 1), static_cast<float>(p->area) * 1.0e-4f);
                EXPECT_EQ(table_entry(q, 4), static_cast<float>(p->wpl_major) * 1.0e-6f);
                EXPECT_EQ(table_entry(q, 36), static_cast<float>(p->wpl_major) * 1.0e-6f);
                break;
            case 4:  // the plastic modulus about the minor axis is limited by 1.25 W there
                EXPECT_GT(p->wpl_minor, 1.25 * p->w_minor);
                break;
            default: break;
        }
        // Nothing outside the documented entries.
        for (std::size_t i = 1; i <= 50; ++i) {
            if ((i >= 1 && i <= 4) || i == 18 || i == 19 || (i >= 21 && i <= 24) || (i >= 34 && i <= 36)) continue;
            EXPECT_EQ(table_entry(q, i), 0.0f) << "table_entry " << i;
        }
    }
}

TEST(RolledPlasticValues, ComputedValuesFollowTheirClosedForms) {
    auto table = fixture_table();
    ASSERT_TRUE(table);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.sign);
        const Published p = *published(c.name);
        std::int32_t family = 0;
        const auto q = plastic_vector(*table, c, family);
        const double h = p.h, b = p.b, s = p.s, t = p.t, a = p.area;
        const double w = c.sign == '+' ? p.w_major : p.w_minor;
        const double wpl = c.sign == '+' ? p.wpl_major : p.wpl_minor;

        // Limit moduli (cm^3): the smaller of 1.25 W and the plastic modulus, none given
        // meaning no limit.
        const double limit = std::min(1.25 * w, wpl != 0 ? wpl : 1e8);
        expect_relative(table_entry(q, 18), limit, float_tolerance, "L1");
        expect_relative(table_entry(q, 19), limit, float_tolerance, "L2");

        // Shear factor: the area over the web between the flange centre lines, or the
        // constants of the turned I and the tube.
        const double kappa = c.family == 4 ? 1.2 : c.family == 5 ? 1.9 : a / ((h - t) * s);
        expect_relative(table_entry(q, 34), kappa, float_tolerance, "kappa");

        std::array<double, 4> block{};
        double limited = limit * 1e-6;
        switch (c.family) {
            case 1: block = {a * 1e-4, (h - t) * 0.01, s * 0.01, wpl * 1e-6}; break;
            case 4: block = {b * t * 1e-4, (a - 2 * b * t) * 1e-4, b * 0.01, std::min(1.25 * w, wpl) * 1e-6}; break;
            case 2: {  // the turned channel: web and flange areas, lever arm of the flanges
                const double web = (h - t) * s * 1e-4;
                block = {0, web, a * 1e-4 - web, (b - s / 2) * 0.01};
                break;
            }
            case 5: {
                // The thin tube's plastic modulus on the centre line, (D - s)^2 s.
                const double thin = (h - s) * (h - s) * s;
                block = {(h - s) * 0.01, s * 0.01, 0, std::min(1.25 * w, thin) * 1e-6};
                limited = block[3];
                // It lies below the exact modulus by the s^3 / 3 that the thin wall omits.
                expect_relative(thin + s * s * s / 3, wpl, 1e-9, "thin tube");
                break;
            }
            default: break;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            if (block[i] == 0) {
                EXPECT_EQ(table_entry(q, 1 + i), 0.0f) << "P" << i + 1;
            } else {
                expect_relative(table_entry(q, 1 + i), block[i], float_tolerance, "P" + std::to_string(i + 1));
            }
        }
        expect_relative(table_entry(q, 36), limited, float_tolerance, "limited modulus");
    }
}

TEST(RolledPlasticValues, AnalysisMembersTakeTheValuesOfTheConversion) {
    // The analysis reads the profile by name from the table file and writes the same rules'
    // values into the member's section and plastic blocks, in 8-byte words.
    auto table = fixture_table();
    ASSERT_TRUE(table);
    const std::string path = (testsupport::fixtures_dir() / "radede" / "DATA" / "RADEDE").string();
    const auto image = read_profile_table_or_stop(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.sign);
        const Published p = *published(c.name);
        std::int32_t family = 0;
        const auto q = plastic_vector(*table, c, family);
        for (const std::int32_t mode : {1, 2}) {
            const ProfileRead read = read_profile_values(*image, c.sign, c.name, mode, 0, 1);
            ASSERT_NE(read.number, 0);
            EXPECT_EQ(read.number < 0, c.sign == '-');
            std::array<double, 40> section{};
            std::array<double, 4> plastic{};
            const PlasticValues v = plastic_values(read.record, c.sign, read.name[0]);
            EXPECT_EQ(fill_member_plastic_values(v, c.sign, mode, section, plastic), c.family);
            const auto word = [&](std::size_t w) { return section[w - 1]; };
            const std::size_t limits = mode == 1 ? 18 : 20;
            if (c.family == 5) {  // the tube: 1.3 times its elastic moduli
                expect_relative(word(limits), 1.3 * p.w_major, float_tolerance, "limit 1");
                expect_relative(word(limits + 1), 1.3 * p.w_major, float_tolerance, "limit 2");
            } else {
                EXPECT_EQ(word(limits), table_entry(q, 18));
                EXPECT_EQ(word(limits + 1), table_entry(q, 19));
            }
            EXPECT_EQ(word(mode == 1 ? 20 : 18), 0.0);  // the other end's words stay
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(word(22 + i), table_entry(q, 21 + i));
                EXPECT_EQ(plastic[i], table_entry(q, 1 + i)) << "P" << i + 1;
            }
            const double depth = (c.sign == '+' ? p.h : p.b) * 0.01;
            expect_relative(word(29), depth, float_tolerance, "depth in the bending plane");
            EXPECT_EQ(word(30), word(29));
            EXPECT_EQ(word(34), table_entry(q, 34));
        }
    }
}

// The share of the four root fillets (radius r, each (1 - pi/4) r^2, centroid 0.2234 r from
// both faces it fills) in the plastic modulus of a rolled I about its major and minor axis.
double fillets_major(const Published& p) {
    return (4 - pi) * p.r * p.r * (p.h / 2 - p.t - (10 - 3 * pi) / (3 * (4 - pi)) * p.r);
}
double fillets_minor(const Published& p) {
    return (4 - pi) * p.r * p.r * (p.s / 2 + (10 - 3 * pi) / (3 * (4 - pi)) * p.r);
}

TEST(RolledPlasticValues, PlateModelOfARolledIOmitsOnlyTheRootFillets) {
    // A typed I of a rolled profile's dimensions is the plate model of the profile: its
    // interaction values are the plates' area and plastic modulus in closed form, and they fall
    // short of the published values by the fillets' share (the published values rounded to
    // four figures).
    auto table = fixture_table();
    ASSERT_TRUE(table);
    for (const std::string name : {"IPE200", "IPE300", "HEA200", "HEB200"}) {
        SCOPED_TRACE(name);
        const Published p = *published(name);
        char line[128];
        std::snprintf(line, sizeof line, "%g %g %g %g /\n1 /\n", p.h, p.b, p.t, p.s);
        sectiontest::TextRecords text(line);
        const SteelSection typed = querst(*table, text.records(), 1, 0, 1);
        BeamSection beam;
        beam.material = Material::steel;
        beam.type = 1;
        beam.values = typed.values;
        const PointDimensions dims = querd2(beam, 0.0f);
        const InteractionValues a = interaction_geometry(beam, {}, dims);

        const double h = p.h, b = p.b, s = p.s, t = p.t, hw = h - 2 * t;
        const double plates_area = 2 * b * t + hw * s;
        const double plates_wpl = b * t * (h - t) + s * hw * hw / 4;
        expect_relative(a.values[0], plates_area * 1e-4, float_tolerance, "plate area");
        expect_relative(a.values[3], plates_wpl * 1e-6, float_tolerance, "plate plastic modulus");
        expect_relative(plates_area + (4 - pi) * p.r * p.r, p.area, 0.001, "area with fillets");
        expect_relative(plates_wpl + fillets_major(p), p.wpl_major, 0.001, "Wpl,y with fillets");
        const double plates_wpl_minor = t * b * b / 2 + hw * s * s / 4;
        expect_relative(plates_wpl_minor + fillets_minor(p), p.wpl_minor, 0.001, "Wpl,z with fillets");

        // The plastic block of the rolled profile rebuilds its published modulus from area,
        // flange distance and web: flanges (A - (h - t) s) / 2 at h - t apart and the web's
        // s (h - t)^2 / 4. That puts the fillets at the flanges' lever arm, a little above
        // their own, so the rebuilt modulus lies up to 0.6 % above the published one.
        std::int32_t family = 0;
        const auto q = plastic_vector(*table, {name.c_str(), '+', 1}, family);
        const double area = table_entry(q, 1) * 1e4, arm = table_entry(q, 2) * 100, web = table_entry(q, 3) * 100;
        const double rebuilt = (area - arm * web) / 2 * arm + web * arm * arm / 4;
        EXPECT_GE(rebuilt, table_entry(q, 4) * 1e6);
        expect_relative(rebuilt, table_entry(q, 4) * 1e6, 0.006, "rebuilt from the block");
    }
}

TEST(RolledPlasticValues, ConversionAndPointRecordCarryTheSameTableValues) {
    // The section vector of the conversion and the point record of the section extract read
    // one record: area, moments of inertia and a given torsion constant equal the published
    // values; the record's plastic words equal those of the plastic vector.
    auto table = fixture_table();
    ASSERT_TRUE(table);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.sign);
        const Published p = *published(c.name);
        sectiontest::TextRecords text(std::string(c.sign == '+' ? "1" : "0") + " '" + c.name + "' /\n");
        const SteelSection s = querst(*table, text.records(), 0, 0, 1);
        ASSERT_GT(s.profile_number, 0);
        EXPECT_EQ(s.values[V::a], static_cast<float>(p.area) * 1e-4f);
        const double major = c.sign == '+' ? p.inertia_major : p.inertia_minor;
        const double minor = c.sign == '+' ? p.inertia_minor : p.inertia_major;
        expect_relative(s.values[V::im], major * 1e-8, float_tolerance, "im");
        expect_relative(s.values[V::in], minor * 1e-8, float_tolerance, "in");
        expect_relative(s.values[V::it], p.torsion * 1e-8, float_tolerance, "it");

        BeamSection beam;
        beam.material = Material::steel;
        beam.type = 0;
        beam.profile_number = s.profile_number;
        beam.name = s.name;
        beam.values = s.values;
        BeamEndValues ends;
        ends.w_top_start = static_cast<float>(c.sign == '+' ? p.w_major : p.w_minor);
        PointSectionRecord record;
        PlasticProfileLookup lookup(*table);
        setzef(&lookup, beam, ends, {}, 0.5f, 0.0f, 0, record);
        std::int32_t family = 0;
        const auto q = plastic_vector(*table, c, family);
        EXPECT_EQ(record.integer(4), s.profile_number);
        EXPECT_EQ(record.integer(7), c.family);
        for (std::int32_t word = 10; word <= 59; ++word) {
            if (word == 14 || word == 15) continue;
            EXPECT_EQ(record.real(word), table_entry(q, static_cast<std::size_t>(word - 9))) << "word " << word;
        }
        EXPECT_EQ(record.real(14), 240000.0f);
        EXPECT_EQ(record.real(15), ends.w_top_start);
        EXPECT_EQ(record.text(96, 1), std::string(1, c.sign));
    }
}

}  // namespace
