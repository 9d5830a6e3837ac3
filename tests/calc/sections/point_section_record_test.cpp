#include "calc/sections/point_section_record.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/calc/sections/memory_profile_table.h"

namespace {

using namespace calc::sections;

BeamSection beam(Material material, std::int32_t type, std::vector<float> values, std::int32_t haunch = 0) {
    BeamSection b;
    b.beam_number = 5;
    b.material = material;
    b.type = type;
    b.haunch = haunch;
    b.name = section_name("Querschnitt-Name-X");
    for (std::size_t i = 0; i < values.size(); ++i) b.values[i] = values[i];
    return b;
}

PointSectionRecord filled(const BeamSection& b, const BeamEndValues& ends, std::vector<float> options, float xsi,
                          float length = 0.0f, ProfileSource* table = nullptr, std::int32_t shape_class = 1) {
    PointSectionRecord r;
    for (std::int32_t w = 1; w <= 100; ++w) r.set_integer(w, -7);  // cleared first
    std::optional<PlasticProfileLookup> lookup;
    if (table) lookup.emplace(*table);
    setzef(lookup ? &*lookup : nullptr, b, ends, options, xsi, length, shape_class, r);
    return r;
}

TEST(PointSectionRecord, SteelIShapeGivesItsInteractionValuesAndDimensions) {
    // Dimensions 30, 15, 0.71 and 1.07 cm, stored in m at both ends.
    const BeamSection b = beam(Material::steel, 1, {0.30f, 0.15f, 0.0071f, 0.0107f, 0.30f, 0.15f, 0.0071f, 0.0107f});
    BeamEndValues ends;
    ends.w_top_start = 557.0f;
    const PointSectionRecord r = filled(b, ends, {1.1f, 2.1f, 3.1f, 4.1f}, 0.5f);
    EXPECT_EQ(r.integer(1), 2);
    EXPECT_EQ(r.integer(6), 1);
    EXPECT_EQ(r.integer(7), 1);
    EXPECT_EQ(r.integer(8), 0);
    EXPECT_NEAR(r.real(10), 0.0051881f, 1e-7);
    EXPECT_NEAR(r.real(11), 0.2893f, 1e-6);
    EXPECT_NEAR(r.real(12), 0.0071f, 1e-7);
    EXPECT_NEAR(r.real(13), 0.00060210f, 1e-8);
    EXPECT_EQ(r.real(14), 240000.0f);
    EXPECT_EQ(r.real(15), 557.0f);
    EXPECT_EQ(r.real(16), 0.0f);
    // Design properties in words 26 .. 29, then the dimensions from word 30 on share no word.
    EXPECT_EQ(r.real(26), 1.1f);
    EXPECT_EQ(r.real(29), 4.1f);
    EXPECT_NEAR(r.real(30), 30.0f, 1e-4);
    EXPECT_NEAR(r.real(31), 15.0f, 1e-4);
    EXPECT_NEAR(r.real(32), 0.71f, 1e-5);
    EXPECT_NEAR(r.real(33), 1.07f, 1e-5);
    EXPECT_EQ(r.integer(34), 0);
    EXPECT_EQ(r.text(96, 20), "    Querschnitt-Nam ");
}

TEST(PointSectionRecord, SteelShapeTypesOrderTheirDimensions) {
    struct Case {
        std::int32_t type;
        std::vector<float> stored;  // start block, then end block
        std::vector<float> dims;    // cm
    };
    const Case cases[] = {
        {14, {0.30f, 0.15f, 0.0071f, 0.0107f, 0.30f, 0.15f, 0.0071f, 0.0107f}, {30.0f, 15.0f, 1.07f, 0.71f}},
        {7, {0.2f, 0.2f, 0.01f, 0.01f, 0.2f, 0.2f, 0.01f, 0.01f}, {20.0f, 19.0f, 1.0f, 1.0f}},
        {11, {0.2f, 0.01f, 0.2f, 0.01f}, {20.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const PointSectionRecord r = filled(beam(Material::steel, c.type, c.stored), {}, {}, 0.0f);
        for (std::size_t i = 0; i < c.dims.size(); ++i)
            EXPECT_NEAR(r.real(30 + static_cast<std::int32_t>(i)), c.dims[i], 1e-4) << i;
    }
    // The steel yield strength of the first grade index 4.
    BeamSection high = beam(Material::steel, 11, {0.2f, 0.01f, 0.2f, 0.01f});
    high.grade1 = 4;
    EXPECT_EQ(filled(high, {}, {}, 0.0f).real(14), 360000.0f);
}

TEST(PointSectionRecord, RolledProfileTakesThePlasticValuesAndItsSign) {
    sectiontest::MemoryProfileTable table;
    table.add("IPE200",
              {{1, 20.0f}, {2, 10.0f}, {3, 0.56f}, {4, 0.85f}, {5, 28.5f}, {15, 194.0f}, {17, 221.0f}, {18, 221.0f}});
    BeamSection b = beam(Material::steel, 0, {28.5f});
    b.profile_number = 40;
    b.name = section_name("IPE200         +");
    b.grade1 = 4;
    BeamEndValues ends;
    ends.w_top_start = 194.0f;
    ends.area_start = 28.5f;
    const PointSectionRecord r = filled(b, ends, {1.1f, 0.1f, 0.1f, 0.1f}, 0.3f, 0.0f, &table, 9);
    EXPECT_EQ(r.integer(4), 40);
    EXPECT_EQ(r.integer(7), 1);  // the plastic family, not the class handed in
    EXPECT_FLOAT_EQ(r.real(10), 28.5e-4f);
    EXPECT_EQ(r.real(14), 360000.0f);
    EXPECT_EQ(r.real(15), 194.0f);
    EXPECT_FLOAT_EQ(r.real(44), 28.5e-4f);  // the plastic vector's entries 35 and 36
    EXPECT_FLOAT_EQ(r.real(45), 221.0e-6f);
    // Entries 21 to 24 of the plastic vector (h, b, s, t in m) fall on words 30 to 33; the
    // steel design properties on words 26 to 29 cover its limit moduli.
    EXPECT_FLOAT_EQ(r.real(30), 0.2f);
    EXPECT_FLOAT_EQ(r.real(33), 0.0085f);
    EXPECT_EQ(r.real(27), 0.1f);
    EXPECT_EQ(r.text(96, 20), "+   IPE200          ");
}

TEST(PointSectionRecord, GeneralSectionsGiveAreaInertiaAndModuliInMetres) {
    BeamEndValues ends{20000.0f, 100.0f, 1000.0f, 800.0f, 40000.0f, 200.0f, 2000.0f, 1600.0f};
    const PointSectionRecord plain = filled(beam(Material::steel, -1, {}), ends, {}, 0.5f);
    EXPECT_FLOAT_EQ(plain.real(30), 100.0f * 1e-4f);
    EXPECT_FLOAT_EQ(plain.real(31), 20000.0f * 1e-8f);
    EXPECT_FLOAT_EQ(plain.real(32), 1000.0f * 1e-6f);
    EXPECT_FLOAT_EQ(plain.real(33), 800.0f * 1e-6f);
    for (std::int32_t w = 10; w <= 25; ++w) EXPECT_EQ(plain.real(w), 0.0f) << w;
    const PointSectionRecord haunched = filled(beam(Material::concrete, 99, {}, 1), ends, {}, 0.25f);
    EXPECT_FLOAT_EQ(haunched.real(30), 125.0f * 1e-4f);
    EXPECT_FLOAT_EQ(haunched.real(31), 25000.0f * 1e-8f);
    EXPECT_FLOAT_EQ(haunched.real(32), 1250.0f * 1e-6f);
    EXPECT_FLOAT_EQ(haunched.real(33), 1000.0f * 1e-6f);
}

TEST(PointSectionRecord, ConcreteKeepsItsSixteenDesignPropertiesOverTheDimensions) {
    // Rectangle: height, width, then five reinforcement values, at both ends.
    const BeamSection b =
        beam(Material::concrete, 1,
             {0.5f, 0.3f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.5f, 0.3f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f});
    std::vector<float> options(16);
    for (std::size_t i = 0; i < 16; ++i) options[i] = static_cast<float>(i) + 0.1f;
    const PointSectionRecord r = filled(b, {}, options, 0.0f);
    for (std::int32_t w = 26; w <= 41; ++w) EXPECT_EQ(r.real(w), options[static_cast<std::size_t>(w - 26)]) << w;
    EXPECT_NEAR(r.real(10), 30.0f, 1e-4);  // the width first (scaled), then the height
    EXPECT_NEAR(r.real(11), 50.0f, 1e-4);
    EXPECT_NEAR(r.real(16), 0.03f, 1e-7);  // the reinforcement values, unscaled, from word 16
    EXPECT_NEAR(r.real(19), 0.06f, 1e-7);
    EXPECT_EQ(r.real(20), 0.0f);  // four reinforcement values reach the dimensions
    EXPECT_EQ(r.real(60), 0.0f);  // no haunch: no gradients
}

TEST(PointSectionRecord, HaunchedConcreteRectangleHasItsCentroidGradients) {
    // Height 0.40 m at the start, 0.60 m at the end of 5 m; covers 4 and 5 cm at both ends.
    const BeamSection b = beam(Material::concrete, 1,
                               {0.4f, 0.3f, 1.0f, 4.0f, 1.0f, 5.0f, 0.0f, 0.6f, 0.3f, 1.0f, 4.0f, 1.0f, 5.0f, 0.0f}, 1);
    const PointSectionRecord r = filled(b, {}, std::vector<float>(16, 0.1f), 0.5f, 5.0f);
    EXPECT_NEAR(r.real(62), 0.02f, 1e-6);
    EXPECT_NEAR(r.real(63), 0.02f, 1e-6);
    EXPECT_NEAR(r.real(64), 0.25f, 1e-6);
    EXPECT_NEAR(r.real(60), 0.02f, 1e-6);  // equal covers: the reinforcement follows the centroid
    EXPECT_NEAR(r.real(61), 0.02f, 1e-6);
    // Without length there are no gradients.
    EXPECT_EQ(filled(b, {}, {}, 0.5f, 0.0f).real(62), 0.0f);
}

TEST(PointSectionRecord, TimberRoundSectionKeepsOnlyItsFirstHalfValue) {
    const PointSectionRecord r = filled(beam(Material::timber, 4, {0.2f, 0.2f, 0.2f, 0.2f}), {}, {1.1f, 2.1f}, 0.0f);
    EXPECT_NEAR(r.real(10), 10.0f, 1e-4);
    EXPECT_EQ(r.real(11), 0.0f);
    EXPECT_EQ(r.real(26), 1.1f);
    EXPECT_EQ(r.real(27), 2.1f);
    EXPECT_EQ(r.real(28), 0.0f);
}

}  // namespace
