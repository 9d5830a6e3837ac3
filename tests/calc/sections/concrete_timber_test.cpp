// Concrete and timber sections: what the readers store from the input lines and what the
// position routines give along a haunched beam.

#include <gtest/gtest.h>

#include <cmath>

#include "calc/sections/concrete_sections.h"
#include "calc/sections/standard_shapes.h"
#include "calc/sections/timber_sections.h"
#include "tests/calc/sections/section_test_support.h"

namespace {

using namespace calc::sections;

// Compares the first nine values with a tolerance of 1e-6 times the expected magnitude, so an
// expected zero must match exactly; the messages count values from 1.
void expect_same_values(const SectionValues& got, const SectionValues& expected) {
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(got[i], expected[i], 1e-6f * std::fabs(expected[i])) << "value " << i + 1;
}

// Checks the listed leading entries to an absolute 1e-6, then requires every later entry up to
// v.size() to be exactly zero, so a reader that leaves stale data behind the stored blocks fails
// here.
void expect_values(const SectionVector& v, std::initializer_list<float> expected) {
    std::size_t i = 0;
    for (float e : expected) {
        EXPECT_NEAR(v[i], e, 1e-6f) << "entry " << i + 1;
        ++i;
    }
    for (; i < v.size(); ++i) EXPECT_EQ(v[i], 0.0f) << "entry " << i + 1;
}

// Dimensions are read in cm and stored in m (60 becomes 0.6), and the stored order need not follow
// the input order. Without the haunch flag the start block is stored a second time as the end
// block, and the expected names are padded to 16 characters.
TEST(ConcreteSection, StoredGeometryAndReinforcementPerShape) {
    struct Case {
        std::int32_t type;
        std::string lines;
        std::initializer_list<float> stored;
        const char* name;
    };
    const Case cases[] = {
        {2,
         "  100. 60. 30. 20. /\n  3.1 4 5.2 6 /\n",
         {1.0f, 0.2f, 0.3f, 0.4f, 3.1f, 4, 5.2f, 6, 1.0f, 0.2f, 0.3f, 0.4f, 3.1f, 4, 5.2f, 6},
         "Plattenbalke    "},
        {3,
         "40 10 20 50 30 12/ \n 1 2 3 4 /\n",
         {0.10f, 0.40f, 0.50f, 0.20f, 0.12f, 0.30f, 1, 2, 3, 4, 0.10f, 0.40f, 0.50f, 0.20f, 0.12f, 0.30f, 1, 2, 3, 4},
         "Doppel-T        "},
        {1, " 60 30 /\n 1 2  3 4  5 /\n", {0.6f, 0.3f, 1, 2, 3, 4, 5, 0.6f, 0.3f, 1, 2, 3, 4, 5}, "Rechteck        "},
        {4, " 40 30 /\n 1 2  3 4 /\n", {0.4f, 0.3f, 1, 2, 3, 4, 0.4f, 0.3f, 1, 2, 3, 4}, "Kreis(ring)     "},
    };
    for (const Case& c : cases) {
        // The trailing NEXT line must stay unread; consuming it would make lines_read exceed 2.
        sectiontest::TextRecords text(c.lines + "NEXT /\n");
        SectionVector v{};
        SectionName name = section_name("");
        querbe(text.records(), c.type, 0, v, name);
        expect_values(v, c.stored);
        EXPECT_EQ(std::string(name.begin(), name.end()), c.name);
        EXPECT_EQ(text.lines_read(), 2) << "one geometry and one reinforcement line";
    }
}

// With the haunch flag set, querbe reads the start geometry and reinforcement, then the end ones,
// so the rectangle's 7-entry block appears at index 0 and again at index 7.
TEST(ConcreteSection, HaunchedBeamReadsTwoGeometryAndTwoReinforcementLines) {
    sectiontest::TextRecords text("60 30 /\n100 30/ \n1 2 3 4 5 /\n6 7 8 9 10 /\nNEXT /\n");
    SectionVector v{};
    SectionName name = section_name("x");
    querbe(text.records(), 1, 1, v, name);
    EXPECT_EQ(text.lines_read(), 4);
    expect_values(v, {0.6f, 0.3f, 1, 2, 3, 4, 5, 1.0f, 0.3f, 6, 7, 8, 9, 10});

    // The position runs from 0 to 1, and the geometry is interpolated linearly: width at 0.5 is
    // 0.6 + 0.5 * (1.0 - 0.6) = 0.8. Only a last argument of 1 produces section values; 0 leaves
    // values empty.
    const auto start = quintb(v, 1, 0.0f, 0);
    const auto end = quintb(v, 1, 1.0f, 0);
    const auto mid = quintb(v, 1, 0.5f, 1);
    EXPECT_FLOAT_EQ(start->dims[0], 0.6f);
    EXPECT_FLOAT_EQ(end->dims[0], 1.0f);
    EXPECT_FLOAT_EQ(end->dims[6], 10.0f);
    EXPECT_FLOAT_EQ(mid->dims[0], 0.8f);
    EXPECT_FALSE(start->values);
    ASSERT_TRUE(mid->values);
    // The reference passes the interpolated geometry, zero-padded to six entries, to quer1.
    const float g[6] = {0.8f, 0.3f};
    expect_same_values(*mid->values, quer1(1, g));
    // count equals the rectangle's block length of 7.
    EXPECT_EQ(mid->count, 7);
}

// Type 1 has a 7-entry block, so the two blocks fill indices 0..13, and indices 14..19 (values
// 15..20) land in dims[7..12]. Type 3's two 10-entry blocks fill all 20 entries, so nothing
// follows them. Type 5 yields no result at all.
TEST(ConcreteSection, ValuesAfterTheBlocksAreCopiedOnlyAsFarAsTheVectorHolds) {
    SectionVector v{};
    for (std::size_t i = 0; i < 20; ++i) v[i] = static_cast<float>(i + 1);
    const auto rect = quintb(v, 1, 0.0f, 0);  // n = 7: entries 15..20 follow the blocks
    for (std::size_t i = 7; i < 13; ++i) EXPECT_EQ(rect->dims[i], v[i + 7]);
    for (std::size_t i = 13; i < 20; ++i) EXPECT_EQ(rect->dims[i], 0.0f);
    const auto double_t = quintb(v, 3, 0.0f, 0);  // n = 10: nothing follows
    for (std::size_t i = 10; i < 20; ++i) EXPECT_EQ(double_t->dims[i], 0.0f);
    EXPECT_FALSE(quintb(v, 5, 0.5f, 1));
}

// An unknown type consumes no line and leaves both the vector and the name unchanged.
TEST(ConcreteSection, UnknownTypeReadsNothingAndKeepsVectorAndName) {
    sectiontest::TextRecords text("1 2 /\n");
    SectionVector v{};
    v[0] = 5;
    SectionName name = section_name("kept");
    querbe(text.records(), 7, 0, v, name);
    EXPECT_EQ(v[0], 5.0f);
    EXPECT_EQ(trimmed(name), "kept");
    EXPECT_EQ(text.lines_read(), 0);
}

// The reader clears the whole vector first, as the 9.0 fill shows, and stores no reinforcement,
// only geometry. Round timber keeps a zero after the diameter.
TEST(TimberSection, StoredValuesPerShape) {
    struct Case {
        std::int32_t type;
        std::string lines;
        std::initializer_list<float> stored;
        const char* name;
    };
    const Case cases[] = {
        {4, "24 /\n", {0.24f, 0, 0.24f, 0}, "Rundholz"},
        {2, "100 60 30 20 /\n", {1.0f, 0.4f, 0.3f, 0.2f, 1.0f, 0.4f, 0.3f, 0.2f}, "Plattenbalke"},
        {3,
         "40 10 20 50 30 12 /\n",
         {0.10f, 0.40f, 0.50f, 0.20f, 0.12f, 0.30f, 0.10f, 0.40f, 0.50f, 0.20f, 0.12f, 0.30f},
         "Doppel T"},
        {1, "60 30 /\n", {0.6f, 0.3f, 0.6f, 0.3f}, "Rechteck"},
    };
    for (const Case& c : cases) {
        sectiontest::TextRecords text(c.lines);
        SectionVector v;
        v.fill(9.0f);  // the reader clears it
        SectionName name{};
        querho(text.records(), c.type, 0, v, name);
        expect_values(v, c.stored);
        EXPECT_EQ(trimmed(name), c.name);
    }
}

// The concrete T-beam is given zero reinforcement, so its nine values can be compared with the
// timber ones to an absolute 1e-6. A last argument of 2 gives no values, and an unknown type gives
// no result.
TEST(TimberSection, TBeamValuesEqualTheConcreteTBeamOfTheSameDimensions) {
    sectiontest::TextRecords timber_lines("100 60 30 20 /\n");
    SectionVector timber{};
    SectionName name{};
    querho(timber_lines.records(), 2, 0, timber, name);
    sectiontest::TextRecords concrete_lines("100 60 30 20 /\n0 0 0 0 /\n");
    SectionVector concrete{};
    querbe(concrete_lines.records(), 2, 0, concrete, name);

    const auto t = quinth(timber, 2, 0.3f, 1);
    const auto c = quintb(concrete, 2, 0.3f, 1);
    ASSERT_TRUE(t->values);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR((*t->values)[i], (*c->values)[i], 1e-6f) << i;
    EXPECT_FLOAT_EQ(t->dims[1], 0.4f);  // keeps its web height second
    EXPECT_FALSE(quinth(timber, 2, 0.3f, 2)->values);
    EXPECT_FALSE(quinth(timber, 7, 0.3f, 1));
}

// With the haunch flag set, the diameter goes from 24 to 30 cm, so it is 0.27 m at mid-span, and
// the count is the 2-entry block length.
TEST(TimberSection, RoundTimberGivesTheSolidCircle) {
    sectiontest::TextRecords text("24 /\n30 /\n");
    SectionVector v{};
    SectionName name{};
    querho(text.records(), 4, 1, v, name);
    const auto at = quinth(v, 4, 0.5f, 1);
    const float g[6] = {0.27f, 0.0f};
    expect_same_values(*at->values, quer1(4, g));
    EXPECT_EQ(at->count, 2);
}

}  // namespace
