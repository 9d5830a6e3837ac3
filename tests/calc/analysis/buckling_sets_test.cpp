/*
 * Tests the helpers for imperfection sets: the chapter keys and load case of a set number, the
 * choice of a mode's largest translation, the amplitude from eccentricities and creep, and the
 * scale that brings a mode to that amplitude.
 */
#include "calc/analysis/buckling_sets.h"

#include <gtest/gtest.h>

#include <vector>

namespace calc::analysis {
namespace {

TEST(ImperfectionSets, ChapterKeysCarryTheSetNumberAsTwoDigits) {
    EXPECT_EQ(imperfection_keys(1).reference, "$K01");
    EXPECT_EQ(imperfection_keys(1).mode, "EU01");
    EXPECT_EQ(imperfection_keys(12).reference, "$K12");
    EXPECT_EQ(imperfection_keys(12).mode, "EU12");
    // Set 3 maps to load case 103.
    EXPECT_EQ(imperfection_load_case(3), 103);
}

// With 2 nodes of u, phi, w, only u and w count. In the first case they are 0.1, -0.2, 0.0 and
// 0.15, so the result is 0.2 and negative.
TEST(ImperfectionSets, LargestTranslationTakesTheFirstOfEqualMagnitudesXBeforeZ) {
    struct Case {
        const char* what;
        std::vector<double> mode;  // u, phi, w per node
        double magnitude;
        bool negative;
    };
    const Case cases[] = {
        {"rotations do not count", {0.1, 5.0, -0.2, 0.0, -7.0, 0.15}, 0.2, true},
        {"x displacement of a node before its z displacement", {-0.3, 0.0, 0.3, 0.0, 0.0, 0.0}, 0.3, true},
        {"an earlier node before a later one", {0.0, 0.0, 0.3, -0.3, 0.0, 0.0}, 0.3, false},
        {"no translation", {0.0, 1.0, 0.0, 0.0, 2.0, 0.0}, 0.0, false},
    };
    for (const Case& c : cases) {
        const LargestTranslation t = largest_translation(c.mode, 2);
        EXPECT_EQ(t.magnitude, c.magnitude) << c.what;
        EXPECT_EQ(t.negative, c.negative) << c.what;
    }
}

TEST(ImperfectionSets, AmplitudeCombinesEccentricitiesWithTheCreepOfTheReferenceLoad) {
    // Pinned column of 4 m, EI = 21000 kNm2, 1000 kN, buckling factor 12.9605, e = 0.01 m, creep 0
    // taken as 2.5: ev = sqrt(9.87 EI / (lambda 1000)) / 300, kaus = (ev + 0 + e)(e^(2 / 11.9605) - 1).
    const Amplitude a = imperfection_amplitude({12.9605f, 0.0f, 0.01f, -1000.0f, 0.0f, 21000.0f, 0.7f});
    EXPECT_TRUE(a.governed);
    EXPECT_TRUE(a.finite);
    EXPECT_EQ(a.phit, 2.5f);
    // sqrt(9.87 * 21000 / (12.9605 * 1000)) = sqrt(15.99) ≈ 3.999, and dividing by 300 gives ≈
    // 0.01333.
    EXPECT_NEAR(a.ev, 13.330e-3, 1e-4 * 13.330e-3);
    EXPECT_EQ(a.ed, 0.0f);
    // 2 / 11.9605 ≈ 0.1672 and e^0.1672 - 1 ≈ 0.1820. Times (0.01333 + 0.01) this gives ≈
    // 0.004246. The tolerance is relative, 1e-4.
    EXPECT_NEAR(a.kaus, 4.2464e-3, 1e-4 * 4.2464e-3);

    // The first-order eccentricity |M / N| adds to the sum.
    const Amplitude with_moment = imperfection_amplitude({12.9605f, 2.5f, 0.01f, -1000.0f, 5.0f, 21000.0f, 0.7f});
    // |5.0 / -1000.0| = 0.005.
    EXPECT_NEAR(with_moment.ed, 0.005, 1e-9);
    // ev is unchanged, so only the eccentricity sum grows, from ev + 0.01 to ev + 0.015.
    EXPECT_NEAR(with_moment.kaus, a.kaus * (a.ev + 0.015) / (a.ev + 0.01), 1e-7);
}

TEST(ImperfectionSets, AmplitudeWithoutGoverningPointIsTheModesOwnScale) {
    const Amplitude a = imperfection_amplitude({5.0f, 2.5f, 0.01f, 0.0f, 3.0f, 21000.0f, 0.25f});
    EXPECT_FALSE(a.governed);
    // The last field, 0.25, comes back unchanged as kaus.
    EXPECT_EQ(a.kaus, 0.25f);
}

TEST(ImperfectionSets, AmplitudeNearABucklingFactorOfOneIsNotFinite) {
    struct Case {
        float lamb;
        bool finite;
        bool negative;
    };
    // 1.0 divides by zero, 1.0001 overflows the 4-byte real; below 1 the exponent is negative.
    const Case cases[] = {{1.0f, false, false}, {1.0001f, false, false}, {1.05f, true, false}, {0.5f, true, true}};
    for (const Case& c : cases) {
        const Amplitude a = imperfection_amplitude({c.lamb, 2.5f, 0.01f, -1000.0f, 0.0f, 21000.0f, 0.5f});
        EXPECT_EQ(a.finite, c.finite) << c.lamb;
        // At 1.05 the exponent is 2 / 0.05 = 40, and e^40 ≈ 2.4e17 still fits a float. At 0.5 it
        // is -4, so e^-4 - 1 < 0.
        if (c.finite) {
            EXPECT_EQ(a.kaus < 0.0f, c.negative) << c.lamb;
        }
    }
}

TEST(ImperfectionSets, ModeIsScaledSoThatItsLargestTranslationIsTheAmplitude) {
    // 0.004 / 0.5 = 0.008; a negative largest translation flips the sign.
    EXPECT_DOUBLE_EQ(mode_scale(0.004f, {0.5, false}).factor, 0.004f / 0.5);
    EXPECT_DOUBLE_EQ(mode_scale(0.004f, {0.5, true}).factor, -0.004f / 0.5);
    // A largest translation as small as 0.9e-5 counts as none and leaves the mode unscaled.
    const ModeScale none = mode_scale(0.004f, {0.9e-5, true});
    EXPECT_TRUE(none.without_translation);
    EXPECT_EQ(none.factor, 1.0);
    EXPECT_EQ(chord_inclination(0.002, 0.002, 2.0), 0.0);
    // Here (0.0 - 0.004) / 2.0 = -0.002.
    EXPECT_DOUBLE_EQ(chord_inclination(0.0, 0.004, 2.0), -0.002);
}

}  // namespace
}  // namespace calc::analysis
