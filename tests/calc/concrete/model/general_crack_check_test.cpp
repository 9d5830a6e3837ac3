/*
 * Compares the crack-width check and its minimum reinforcement on the general section with the
 * same quantities on the strip section. crack_run performs a full design through korven_design
 * with the global general-section switch on or off, and sets the switch back to off afterwards.
 * Minimum builds a rectangle state and calls minimum_crack_reinforcement directly. Its results are
 * checked against table values, against korven_service_check given an equal request, and for a
 * circle, where only the outer layer receives reinforcement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/concrete/model/design_entry.h"
#include "calc/concrete/model/general_crack_check.h"
#include "calc/concrete/model/service_check.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

// A serviceability run of the crack check on a 30 × 60 rectangle with 14.71 cm² at the bottom
// under M = 100 kNm, on the strip section or on the general section.
KorvenState crack_run(bool general, std::int32_t modus, double limit) {
    KorvenState s = rectangle(60, 30);
    s.Ab = 0.18;
    s.rows = {ForceRow{1.0, 0.0, 100.0}};
    s.row_count = 1;
    s.results.resize(1);
    s.run_kind = 4;
    s.riss = 1;
    s.modus = modus;
    s.k0 = kNoRestraint;
    // Row 1 of the environment table, which crack_table_row maps to table row 1.
    s.zeile = 1;
    s.kzt = 1.0;
    s.wcal = 0.4;
    s.maxmue = 9.0;
    // Only the bottom layer gets a limit. Its meaning, bar diameter or steel strain, follows
    // modus.
    s.grenzstab = {limit, 0.0};
    s.AS0_1 = 14.71;
    korven_globals().korven_general_section = general ? 1 : 0;
    EXPECT_EQ(korven_design(s), 0) << general;
    // Switched off again so that no later test runs on the general section by accident.
    korven_globals().korven_general_section = 0;
    return s;
}

TEST(GeneralCrackCheck, AgreesWithTheStripSection) {
    struct Case {
        std::int32_t modus;
        double limit;
    };
    const Case cases[] = {{kBarDiameterMode, 20.0}, {kSteelStrainMode, 2.0}, {kSteelStrainMode, 0.5}};
    for (const Case& c : cases) {
        const KorvenState strip = crack_run(false, c.modus, c.limit);
        const KorvenState general = crack_run(true, c.modus, c.limit);
        EXPECT_NEAR(general.sigma_max[0], strip.sigma_max[0], 0.01 * strip.sigma_max[0]) << c.modus << " " << c.limit;
        EXPECT_NEAR(general.lim_ds[0], strip.lim_ds[0], 0.01 * strip.lim_ds[0] + 1e-9) << c.modus;
        // The tolerance is taken of the given 14.71 cm² plus the added area, so that a small added
        // area does not make the check too strict.
        EXPECT_NEAR(general.dASR[0], strip.dASR[0], 0.01 * (14.71 + strip.dASR[0])) << c.modus << " " << c.limit;
        if (c.modus == kBarDiameterMode) {
            // These are the stress and limiting diameter that the crack summary golden case of the
            // detail-line tests prints.
            EXPECT_NEAR(general.sigma_max[0], 141.8, 1.5);
            EXPECT_NEAR(general.lim_ds[0], 33.6, 0.34);
        }
    }
}

// The minimum reinforcement of the general check on the section values of the design state.
struct Minimum {
    KorvenState s;
    LayerValues min_As{};

    Minimum(double h, std::int32_t modus, std::int32_t concrete = 1, std::int32_t steel = 2)
        : s(make_state(kRectangle, {h, 0, 0, 30, 0, 0}, {5, 5}, concrete, steel)) {
        // Ab is in m²: for h = 60 cm it is 30 · 60 · 0.0001 = 0.18.
        s.Ab = 30 * h * 0.0001;
        s.centroid_depth = h / 2;
        s.modus = modus;
        s.k0 = kBendingRestraint;
        s.zeile = 1;
        s.kzt = 1.0;
        s.wcal = 0.25;
        s.grenzstab = {12.0, 12.0};
    }
    void run() { minimum_crack_reinforcement(s, 2, 30, s.Q_a[kHeight], 0, min_As); }
};

TEST(GeneralCrackCheck, MinimumReinforcementByTable) {
    const double fct = 0.25 * std::pow(35.0, 2.0 / 3.0);
    struct Case {
        const char* what;
        std::int32_t concrete, steel;
    };
    // B15 is raised to 35; the stress of 315 MN/m² stays also where 0.8 fy (176) is smaller.
    const Case cases[] = {{"B25, BSt 500 S", 1, 2}, {"B15", 0, 2}, {"BSt 220/340", 1, 0}};
    for (const Case& c : cases) {
        Minimum m(60, kBarDiameterMode, c.concrete, c.steel);
        // kzt is cleared before the run, and the check is expected to set it back to 1.
        m.s.kzt = 0.0;
        m.run();
        EXPECT_EQ(m.s.kzt, 1.0) << c.what;
        // The table ratio 0.4·fct/315 ≈ 0.0033968 times the 900 cm² tension zone of half the 30 ×
        // 60 section gives about 3.06 cm², the same area the crack summary golden case shows.
        EXPECT_NEAR(m.min_As[0], 0.4 * fct / 315 * 900, 1e-9) << c.what;
        EXPECT_NEAR(m.min_As[1], 0.4 * fct / 315 * 900, 1e-9) << c.what;
    }
}

TEST(GeneralCrackCheck, MinimumReinforcementAgreesWithTheStripSection) {
    for (std::int32_t modus : {kBarDiameterMode, kCrackWidthHeft400, kCrackWidthNoakowski}) {
        Minimum m(90, modus);
        m.run();
        // The request repeats every input of the Minimum state, so any difference in the results
        // comes from the check itself.
        ServiceCheckRequest q;
        q.section_type = kRectangle;
        q.b = 30;
        q.h = 90;
        q.a_top = q.a_bottom = 5;
        q.material = &m.s.material;
        q.modus = modus;
        q.k0 = kBendingRestraint;
        q.zeile = 1;
        q.kzt = 1.0;
        q.wcal = 0.25;
        q.check_value = {12.0, 12.0};
        korven_service_check(0, q);
        EXPECT_GT(m.min_As[0], 0.0) << modus;
        EXPECT_NEAR(m.min_As[0], q.as_min[0], 1e-9) << modus;
        EXPECT_NEAR(m.min_As[1], q.as_min[1], 1e-9) << modus;
    }
}

TEST(GeneralCrackCheck, CircleGetsMinimumReinforcementOutsideOnly) {
    KorvenState s = circle(30, 0);
    // 0.09π m² is a full circle with a radius of 0.3 m.
    s.Ab = 0.09 * std::acos(-1.0);
    s.centroid_depth = 30;
    s.modus = kBarDiameterMode;
    s.k0 = kBendingRestraint;
    s.kzt = 1.0;
    s.grenzstab = {12.0, 12.0};
    LayerValues min_As{};
    // A square of side √π · 30 has the circle's area of π · 30², and this side is used as the
    // height.
    const double h = std::sqrt(std::acos(-1.0)) * 30;
    minimum_crack_reinforcement(s, 2, h, h, 0, min_As);
    EXPECT_GT(min_As[0], 0.0);
    EXPECT_EQ(min_As[1], 0.0);
}

}  // namespace
