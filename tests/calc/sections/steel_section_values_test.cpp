// Rolled profiles of the fixture table and typed steel shapes converted into the section values
// of their beams.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/sections/profile_search.h"
#include "calc/sections/steel_sections.h"
#include "tests/calc/sections/section_test_support.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::sections;
using V = SectionValue;

using sectiontest::pi;

// Opens the profile table of the test fixtures.
std::unique_ptr<ProfileTable> values_table() {
    ProfileTableError error = ProfileTableError::none;
    return ProfileTable::open((testsupport::fixtures_dir() / "radede" / "DATA" / "RADEDE").string(), error);
}

SteelSection read_steel(std::int32_t type, const std::string& lines) {
    auto table = values_table();
    sectiontest::TextRecords text(lines);
    // Reads without a haunch, so only the start values are filled.
    return querst(*table, text.records(), type, 0, 7);
}

ProfileRecord table_record(const std::string& name) {
    auto table = values_table();
    std::string padded = name;
    // search_profile is given the name padded with blanks to 15 characters, and each name used
    // here must be found.
    padded.resize(15, ' ');
    const ProfileFound found = search_profile(padded, *table);
    EXPECT_GT(found.number, 0) << name;
    return found.record;
}

SectionValues typed_values(std::int32_t type, const std::string& line) {
    const SteelSection s = read_steel(type, line);
    // The section values at the beam start, xsi 0.
    return *quints(s.values, type, 0.0f, 1, 7)->values;
}

// Torsion constant of the open centre-line models: sum L t^3 / 3 (cm in, m^4 out).
double model_torsion(const std::string& name, const ProfileRecord& r) {
    const double h = r.slot(slot_depth) * 0.01, b = r.slot(slot_width) * 0.01;
    const double s = r.slot(slot_web) * 0.01, t = r.slot(slot_flange) * 0.01;
    switch (name[0]) {
        case 'I':
        case 'H': return (2 * b * t * t * t + (h - t) * s * s * s) / 3;
        case 'U': return (2 * (b - s / 2) * t * t * t + (h - t) * s * s * s) / 3;
        case 'L': return ((h - t / 2) * s * s * s + (b - s / 2) * t * t * t) / 3;
    }
    // Any other first letter fails the test.
    ADD_FAILURE() << name;
    return 0;
}

TEST(RolledProfileConversion, TableValuesAreTakenAsTheTableGivesThem) {
    for (const std::string name : {"IPE200", "IPE300", "HEA200", "HEB200", "UPN200", "L100X10", "RO219.1X10"}) {
        const ProfileRecord r = table_record(name);
        const SteelSection s = read_steel(0, "1 '" + name + "' /\n");
        const SectionVector& q = s.values;
        EXPECT_GT(s.profile_number, 0) << name;
        EXPECT_EQ(s.sign, '+');
        // Exact equality means that the conversion is the same float product: cm² by 1e-4, cm⁴ by
        // 1e-8, cm by 0.01, and tan α to degrees by 57.2958.
        EXPECT_EQ(q[V::a], r.slot(slot_area) * 1e-4f) << name;
        EXPECT_EQ(q[V::im], r.slot(slot_inertia_m) * 1e-8f) << name;
        EXPECT_EQ(q[V::in], r.slot(slot_inertia_n) * 1e-8f) << name;
        EXPECT_EQ(q[V::hm], r.slot(slot_width) * 0.01f) << name;
        EXPECT_EQ(q[V::hn], r.slot(slot_depth) * 0.01f) << name;
        EXPECT_EQ(q[V::alp], std::atan(r.slot(slot_tan_alpha)) * 57.2958f) << name;
        // Entries 17 and 18 hold the flange and web thickness in metres.
        EXPECT_EQ(q[17], r.slot(slot_flange) * 0.01f) << name;
        EXPECT_EQ(q[18], r.slot(slot_web) * 0.01f) << name;
        // A positive table torsion constant is taken as given; otherwise the centre-line model
        // supplies it.
        if (r.slot(slot_torsion) > 0.0f) {
            EXPECT_EQ(q[V::it], r.slot(slot_torsion) * 1e-8f) << name;
        } else {
            const double expected = model_torsion(name, r);
            EXPECT_NEAR(q[V::it], expected, 1e-5 * expected) << name;
        }
        // km and kn from the model: finite and at least 1 (the area over the shear area).
        EXPECT_GE(q[V::km], 1.0f) << name;
        EXPECT_GE(q[V::kn], 1.0f) << name;
        EXPECT_TRUE(std::isfinite(q[V::km]) && std::isfinite(q[V::kn])) << name;
        // All other entries stay zero.
        for (std::size_t i : {9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 19u}) EXPECT_EQ(q[i], 0.0f) << name << " " << i;
    }
}

TEST(RolledProfileConversion, TurnedProfileBendsAboutItsMinorAxis) {
    for (const std::string name : {"IPE200", "HEB200"}) {
        const ProfileRecord r = table_record(name);
        const SteelSection normal = read_steel(0, "1 '" + name + "' /\n");
        const SteelSection turned = read_steel(0, "0 '" + name + "' /\n");
        EXPECT_EQ(turned.sign, '-');
        // A first field of 0 swaps the two inertias, the two heights and km with kn; the area and
        // torsion constant stay the same.
        EXPECT_EQ(turned.values[V::im], r.slot(slot_inertia_n) * 1e-8f) << name;
        EXPECT_EQ(turned.values[V::in], r.slot(slot_inertia_m) * 1e-8f) << name;
        EXPECT_EQ(turned.values[V::hm], r.slot(slot_depth) * 0.01f) << name;
        EXPECT_EQ(turned.values[V::hn], r.slot(slot_width) * 0.01f) << name;
        EXPECT_EQ(turned.values[V::a], normal.values[V::a]);
        EXPECT_EQ(turned.values[V::it], normal.values[V::it]);
        // The shear in the plane of bending now runs along the width.
        EXPECT_NEAR(turned.values[V::km], normal.values[V::kn], 1e-4f * normal.values[V::kn]) << name;
        EXPECT_NEAR(turned.values[V::kn], normal.values[V::km], 1e-4f * normal.values[V::km]) << name;
    }
}

TEST(TypedSteelShape, IValuesLieOnTheBeamAxesLikeARolledProfile) {
    // IPE 200 dimensions as a typed I (ha ba ta sa in cm): the centre-line model in closed form.
    const double h = 0.2, b = 0.1, t = 0.0085, s = 0.0056, d = h - t;
    // d = h − t is the distance between the flange centre lines. The strong-axis value includes
    // the flanges' own b t³/12.
    const double area = 2 * b * t + d * s;
    const double strong = s * d * d * d / 12 + 2 * b * t * (d / 2) * (d / 2) + 2 * b * t * t * t / 12;
    const double weak = 2 * t * b * b * b / 12 + d * s * s * s / 12;
    const double torsion = (2 * b * t * t * t + d * s * s * s) / 3;
    const SectionValues v = typed_values(1, "20 10 0.85 0.56 /\n1 /\n");
    EXPECT_NEAR(v[V::a], area, 1e-5 * area);
    EXPECT_NEAR(v[V::im], strong, 1e-5 * strong);
    EXPECT_NEAR(v[V::in], weak, 1e-5 * weak);
    EXPECT_NEAR(v[V::it], torsion, 1e-5 * torsion);
    EXPECT_NEAR(v[V::hm], b, 1e-6);
    // hn is the centre-line height d, 0.1915, not the overall 0.2.
    EXPECT_NEAR(v[V::hn], d, 1e-6);
    EXPECT_EQ(v[V::alp], 0.0f);

    // The same model gives the rolled IPE 200 its shear correction values.
    const SteelSection rolled = read_steel(0, "1 'IPE200' /\n");
    EXPECT_FLOAT_EQ(v[V::km], rolled.values[V::km]);
    EXPECT_FLOAT_EQ(v[V::kn], rolled.values[V::kn]);

    // The turned I ("I--", its values in the order read) bends about the axis along its depth.
    const SectionValues turned = typed_values(14, "20 10 0.56 0.85 /\n");
    EXPECT_NEAR(turned[V::im], weak, 1e-5 * weak);
    EXPECT_NEAR(turned[V::in], strong, 1e-5 * strong);
    EXPECT_NEAR(turned[V::hm], d, 1e-6);
    EXPECT_NEAR(turned[V::hn], b, 1e-6);
    EXPECT_FLOAT_EQ(turned[V::km], v[V::kn]);
    EXPECT_FLOAT_EQ(turned[V::kn], v[V::km]);
}

TEST(TypedSteelShape, EveryThinWalledShapeConvertsWithPositiveValues) {
    struct Case {
        std::int32_t type;
        const char* line;
    };
    const Case cases[] = {
        {1, "30 15 1.07 0.71 /\n1 /\n"}, {2, "30 20 1.2 1.0 /\n"},          {7, "21.91 1 /\n"},
        {8, "1 1.2 30 2 40 /\n"},        {9, "12 1.5 4 2 40 1.5 2 40 /\n"}, {10, "1 40 4 5 50 1.5 2 /\n"},
        {13, "40 1.5 2 1 20 30 /\n"},    {14, "30 15 1.07 0.71 /\n"},
    };
    for (const Case& c : cases) {
        const SectionValues v = typed_values(c.type, c.line);
        // Each listed value must be positive and finite for every typed shape.
        for (std::size_t i : {V::a, V::im, V::in, V::it, V::hm, V::hn, V::km, V::kn}) {
            EXPECT_GT(v[i], 0.0f) << c.type << " value " << i + 1;
            EXPECT_TRUE(std::isfinite(v[i])) << c.type << " value " << i + 1;
        }
    }
    // The tube as a typed shape and as a rolled profile of the same diameter and wall.
    const SectionValues tube = typed_values(7, "21.91 1 /\n");
    const SteelSection rolled = read_steel(0, "1 'RO219.1X10' /\n");
    // Both bending inertias of the tube are equal.
    EXPECT_FLOAT_EQ(tube[V::im], tube[V::in]);
    // The centre-line radius is (0.2191 − 0.01)/2. The cell is a regular 16-gon with area
    // 16·½r²sin(π/8) = 8r²sin(π/8) and perimeter 16·2r·sin(π/16).
    const double radius = (0.2191 - 0.01) / 2, cell = 8 * radius * radius * std::sin(pi / 8);
    const double perimeter = 32 * radius * std::sin(pi / 16);  // the cell's flow and the walls' own share
    // Bredt's 4A²t/U with t = 0.01, plus U t³/3 with t³ = 1e-6.
    const double bredt = 4 * cell * cell * 0.01 / perimeter + perimeter * 1e-6 / 3;
    EXPECT_NEAR(tube[V::it], bredt, 1e-5 * bredt);
    EXPECT_FLOAT_EQ(tube[V::km], rolled.values[V::km]);
}

}  // namespace
