/*
 * Tests how a rolled profile's table record becomes the 50-entry plastic vector and the family
 * number that plastic_profile_values gives. Each test builds a small in-memory table of six
 * profiles, pads a name to 15 characters and appends the sign as the 16th character, then reads
 * the vector back through the 1-based helper entry. Further tests check that
 * fill_member_plastic_values copies the values into the analysis arrays, and that
 * PlasticProfileLookup, which keeps its last answer, gives the same vector and family as a fresh
 * search at each call.
 */
#include "calc/sections/plastic_profile_values.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "calc/sections/profile_search.h"
#include "tests/calc/sections/memory_profile_table.h"

namespace {

using namespace calc::sections;

// IPE 200 (cm units): h 20, b 10, s 0.56, t 0.85, A 28.5; W 194 / 194 about the major axis with
// plastic moduli 221 / 221; W 28.5 / 28.5 about the minor axis with plastic moduli 44.6 / 44.6.
sectiontest::MemoryProfileTable table() {
    sectiontest::MemoryProfileTable t;
    // The slots follow the comment above: 1 to 5 hold h, b, s, t and A; 15/16 hold the elastic
    // moduli and 17/18 the plastic moduli about the major axis; 20/21 and 22/23 hold the same pair
    // about the minor axis.
    t.add("IPE200", {{1, 20.0f},
                     {2, 10.0f},
                     {3, 0.56f},
                     {4, 0.85f},
                     {5, 28.5f},
                     {15, 194.0f},
                     {16, 194.0f},
                     {17, 221.0f},
                     {18, 221.0f},
                     {20, 28.5f},
                     {21, 28.5f},
                     {22, 44.6f},
                     {23, 44.6f}});
    // IPE300 leaves slots 17 and 18 at zero, so its limits must come from 1.25 times the elastic
    // modulus.
    t.add("IPE300", {{1, 30.0f}, {2, 15.0f}, {3, 0.71f}, {4, 1.07f}, {5, 53.8f}, {15, 557.0f}, {16, 557.0f}});
    t.add("T100", {{1, 10.0f}, {2, 10.0f}, {3, 1.1f}, {4, 1.1f}, {5, 20.9f}, {15, 24.6f}, {17, 42.0f}});
    t.add("UPN200",
          {{1, 20.0f}, {2, 7.5f}, {3, 0.85f}, {4, 1.15f}, {5, 32.2f}, {15, 191.0f}, {20, 27.0f}, {22, 51.8f}});
    t.add("RO219.1X8", {{1, 21.91f}, {2, 21.91f}, {3, 0.8f}, {4, 0.8f}, {5, 53.1f}, {15, 271.0f}, {16, 271.0f}});
    // The name holds a blank. The family test still expects it to be found, as family 3 with kappa
    // 2.3.
    t.add("M 10", {{1, 10.0f}, {2, 5.0f}, {3, 0.5f}, {4, 0.8f}, {5, 12.0f}, {15, 30.0f}, {17, 35.0f}});
    return t;
}

// Each call builds a fresh table, so no search state carries over from another test. "IPE200"
// becomes "IPE200", nine blanks and '+', 16 characters in all.
std::array<float, 50> vector_of(const std::string& name, char sign, std::int32_t& family, bool& found) {
    auto t = table();
    std::array<float, 50> q{};
    q.fill(99.0f);  // cleared on entry
    std::string padded = name;
    padded.resize(15, ' ');
    padded += sign;
    found = plastic_profile_values(t, sign, padded, q, family);
    return q;
}

// Indexes from 1 so that the expectations read like the vector's entry numbers: entry(q, 18) is
// q[17].
float entry(const std::array<float, 50>& q, std::size_t i) { return q[i - 1]; }

TEST(PlasticProfileValues, RolledIProfileInNormalPositionIsFamilyOneWithItsBlock) {
    std::int32_t family = -1;
    bool found = false;
    const auto q = vector_of("IPE200", '+', family, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(family, 1);
    // L1 = min(1.25 * 194, 221) = 221, L2 likewise.
    EXPECT_FLOAT_EQ(entry(q, 18), 221.0f);
    EXPECT_FLOAT_EQ(entry(q, 19), 221.0f);
    // Entries 1 to 4 form the plastic block in metres: A 28.5 cm² gives 28.5e-4 m², h − t gives
    // 19.15 cm = 0.1915 m, s gives 0.0056 m, and W_pl 221 cm³ gives 221e-6 m³.
    EXPECT_FLOAT_EQ(entry(q, 1), 28.5e-4f);
    EXPECT_FLOAT_EQ(entry(q, 2), (20.0f - 0.85f) * 0.01f);
    EXPECT_FLOAT_EQ(entry(q, 3), 0.0056f);
    EXPECT_FLOAT_EQ(entry(q, 4), 221.0e-6f);
    // Entries 21 to 24 repeat h, b, s and t in metres.
    EXPECT_FLOAT_EQ(entry(q, 21), 0.2f);
    EXPECT_FLOAT_EQ(entry(q, 22), 0.1f);
    EXPECT_FLOAT_EQ(entry(q, 23), 0.0056f);
    EXPECT_FLOAT_EQ(entry(q, 24), 0.0085f);
    // Entry 34 is worked in cm: 28.5 / (19.15 · 0.56) = 28.5 / 10.724 ≈ 2.658.
    EXPECT_FLOAT_EQ(entry(q, 34), 28.5f / ((20.0f - 0.85f) * 0.56f));
    EXPECT_FLOAT_EQ(entry(q, 35), 28.5e-4f);
    EXPECT_FLOAT_EQ(entry(q, 36), 221.0e-6f);
    // The 99 prefill shows that these entries are written as zero, not merely skipped.
    for (const std::size_t i : {5u, 17u, 20u, 25u, 33u, 37u, 50u}) EXPECT_EQ(entry(q, i), 0.0f) << i;
}

TEST(PlasticProfileValues, MissingPlasticModuliLimitByTheElasticModulus) {
    std::int32_t family = 0;
    bool found = false;
    const auto q = vector_of("IPE300", '+', family, found);
    ASSERT_TRUE(found);
    // 1.25 · 557 = 696.25.
    EXPECT_FLOAT_EQ(entry(q, 18), 1.25f * 557.0f);
    EXPECT_FLOAT_EQ(entry(q, 19), 1.25f * 557.0f);
    // Entry 4 takes slot 17 as it stands, not the limited value.
    EXPECT_FLOAT_EQ(entry(q, 4), 0.0f);  // slot 17 is 0
}

TEST(PlasticProfileValues, FamiliesFollowTheFirstLetterAndTheSign) {
    struct Case {
        const char* name;
        char sign;
        std::int32_t family;
        float kappa;  // 0: the formula
        std::array<float, 4> block;
    };
    const Case cases[] = {
        // Turned I: minor axis, kappa 1.2, P4 = min(1.25 * [20], [22]).
        {"IPE200", '-', 4, 1.2f, {10.0f * 0.85f * 1e-4f, (28.5f - 2 * 10.0f * 0.85f) * 1e-4f, 0.1f, 35.625e-6f}},
        // Turned T: no plastic family, kappa from the formula.
        {"T100", '-', 0, 0.0f, {}},
        {"T100", '+', 2, 0.0f, {10.0f * 1.1f * 1e-4f, 0.0f, (20.9f - 11.0f) * 1e-4f, (10.0f - 0.55f) * 0.01f}},
        // U in normal position: none; turned: family 2 with P1 = 0.
        {"UPN200", '+', 0, 0.0f, {}},
        {"UPN200",
         '-',
         2,
         0.0f,
         {0.0f, (20.0f - 1.15f) * 0.85f * 1e-4f, 32.2e-4f - (20.0f - 1.15f) * 0.85f * 1e-4f, (7.5f - 0.425f) * 0.01f}},
        {"M 10", '+', 3, 2.3f, {12.0e-4f, (12.0f - 8.0f) * 1e-4f, (10.0f - 0.8f) * 0.01f, 0.0f}},
        // Tube: P4 = min(1.25 W, (D - s)^2 s) = min(338.75, 357.0) cm^3.
        {"RO219.1X8", '+', 5, 1.9f, {(21.91f - 0.8f) * 0.01f, 0.008f, 0.0f, 338.75e-6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.sign);
        std::int32_t family = -1;
        bool found = false;
        const auto q = vector_of(c.name, c.sign, family, found);
        ASSERT_TRUE(found);
        EXPECT_EQ(family, c.family);
        // The tolerance is absolute and the block is in metres, so 1e-7 is tight for areas of
        // order 1e-4.
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(entry(q, 1 + i), c.block[i], 1e-7) << i;
        if (c.kappa != 0.0f) {
            EXPECT_EQ(entry(q, 34), c.kappa);
        } else {
            // h, s and t go back to cm, and entry 35 goes from m² back to cm² (×1e4), so that
            // kappa is checked against A / ((h − t) s) in the table's units.
            const float h = entry(q, 21) * 100, s = entry(q, 23) * 100, t = entry(q, 24) * 100;
            EXPECT_NEAR(entry(q, 34), entry(q, 35) * 1e4f / ((h - t) * s), 1e-4);
        }
        // For tubes, entry 36 repeats the limited plastic modulus of entry 4.
        if (c.family == 5) {
            EXPECT_EQ(entry(q, 36), entry(q, 4));
        }
    }
}

TEST(PlasticProfileValues, AProfileNotInTheTableGivesZerosAndKeepsTheFamily) {
    std::int32_t family = 7;
    bool found = true;
    // On a miss the prefill of 99 is cleared to zeros and found is false. The family keeps its
    // incoming 7.
    const auto q = vector_of("HEB999", '+', family, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(family, 7);
    for (const float v : q) EXPECT_EQ(v, 0.0f);
}

TEST(PlasticProfileValues, TheAnalysisTargetTakesModeDepthAndTheTubeLimits) {
    auto t = table();
    const ProfileFound ipe = search_profile("IPE200", t);
    ASSERT_GT(ipe.number, 0);
    std::array<double, 40> section{};
    std::array<double, 4> plastic{};
    const PlasticValues turned = plastic_values(ipe.record, '-', 'I');
    EXPECT_EQ(fill_member_plastic_values(turned, '-', 2, section, plastic), 4);
    EXPECT_EQ(section[19], static_cast<double>(turned.limit1));  // word 20: the end
    EXPECT_EQ(section[17], 0.0);
    // For a turned section the depth in the bending plane is the flange width, 10 cm = 0.1 m.
    EXPECT_FLOAT_EQ(static_cast<float>(section[28]), 0.1f);  // depth in the bending plane: b
    EXPECT_EQ(section[29], section[28]);
    EXPECT_EQ(section[33], static_cast<double>(1.2f));  // 1.2000000476...
    EXPECT_EQ(plastic[0], static_cast<double>(turned.block[0]));

    const ProfileFound tube = search_profile("RO219.1X8", t);
    std::array<double, 40> tube_section{};
    const PlasticValues v = plastic_values(tube.record, '+', 'R');
    fill_member_plastic_values(v, '+', 1, tube_section, plastic);
    // For the tube, words 18 and 19 hold 1.3 · 271 = 352.3.
    EXPECT_FLOAT_EQ(static_cast<float>(tube_section[17]), 1.3f * 271.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(tube_section[18]), 1.3f * 271.0f);
    EXPECT_EQ(tube_section[33], static_cast<double>(1.9f));
}

// The lookup that keeps its last answer gives, over a run of names with repeats, changes of
// sign and names the table lacks, what each point's own search gives, family included.
TEST(PlasticProfileValues, LookupKeepingTheLastAnswerGivesEachSearchsValues) {
    auto t = table();
    PlasticProfileLookup lookup(t);
    const struct {
        const char* name;
        char sign;
    } asked[] = {{"IPE200", '+'}, {"IPE200", '+'}, {"IPE200", '-'}, {"XYZ", '+'},    {"XYZ", '+'},
                 {"T100", '+'},   {"IPE200", '-'}, {"UPN200", '-'}, {"UPN200", '-'}, {"RO219.1X8", '+'}};
    // Both paths start from the same family of −5 and the same prefill of 7. An entry or family
    // that one path writes and the other leaves would then show as a difference.
    std::int32_t family_lookup = -5, family_search = -5;
    for (const auto& a : asked) {
        std::string padded = a.name;
        padded.resize(15, ' ');
        padded += a.sign;
        std::array<float, 50> by_lookup{}, by_search{};
        by_lookup.fill(7.0f);
        by_search.fill(7.0f);
        const bool found_lookup = lookup.values(a.sign, padded, by_lookup, family_lookup);
        const bool found_search = plastic_profile_values(t, a.sign, padded, by_search, family_search);
        EXPECT_EQ(found_lookup, found_search) << a.name << a.sign;
        EXPECT_EQ(family_lookup, family_search) << a.name << a.sign;
        EXPECT_EQ(by_lookup, by_search) << a.name << a.sign;
    }
}

}  // namespace
