/*
 * Tests `plastic_limit_moment` and its reporting wrapper `plastic_interaction`. Each table row
 * passes a normal force, moment and shear with a previous limit of 7.0, then checks the limit
 * moment `mgr`, the failure record (text, value, limit), the hinge flag and the ratio. The
 * sections use round values, so every expected number can be worked by hand from `fy`. In the rows
 * shown, a failing call returns `mgr` equal to the moment it was given. The last test opens a
 * protocol in a scratch directory and checks the written record and the warning count.
 */
#include "calc/memberdesign/plastic_interaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "calc/run/base/entry.h"
#include "tests/support/scratch_dir.h"

namespace calc::memberdesign {
namespace {

// Yield strength in kN/m2 shared by every section here, so each expected force and moment scales
// with it.
constexpr double fy = 240000.0 / 1.1;  // kN/m2

// A rolled I section of round values: A = 0.01 m2, h = 0.3 m, s = 0.01 m, Wpl = 1e-3 m3.
PlasticSection rolled(bool din18800) { return {1, {0.01, 0.3, 0.01, 1e-3, fy}, 0.0, din18800}; }
// Npl = A·fy, Qpl = h·s·fy/√3 (the web area h·s at the shear yield stress) and Mpl = Wpl·fy; kind
// 1 rows give n and q as shares of these.
const double kNpl = 0.01 * fy, kQpl = 0.3 * 0.01 * fy / std::numbers::sqrt3, kMpl = 1e-3 * fy;

// One call and its expected outcome; `value` and `limit` are only compared when `failure` is not
// null.
struct Case {
    const char* what;
    PlasticSection section;
    double n, q;          // shares of Npl and Qpl (kind 1), or N and Q in kN
    double m;             // kNm
    double mgr;           // expected, with the sign of M
    const char* failure;  // the failure text, or nullptr
    double value = 0.0, limit = 0.0;
};

TEST(PlasticInteraction, LimitMomentsFollowTheFormulasOfTheSectionKind) {
    // Half of Mpl: no passing kind 1 row fails on the moment, and failing rows expect this moment
    // back unchanged as `mgr`.
    const double M = 0.5 * kMpl;
    // Worked example: n 0.2 and q 0.2 with DIN 18800 give Mpl·(1 − 0.2)/0.9 = 0.889 Mpl. For n 0.8
    // and q 0.9 the formula gives (1 − 0.297 − 0.712)/0.8 = −0.01125, which is reported as the
    // failure value against the limit 0.
    const Case cases[] = {
        {"$188, n 0.1 and q 0.33: the full plastic moment", rolled(true), 0.1, 0.33, M, kMpl, nullptr},
        {"$188, n 0.2 and q 0.2: (1 - n) / 0.9", rolled(true), 0.2, 0.2, M, kMpl * 0.8 / 0.9, nullptr},
        {"$188, n 0.05 and q 0.5: (1 - 0.37 q) / 0.88", rolled(true), 0.05, 0.5, M, kMpl * (1 - 0.185) / 0.88, nullptr},
        {"$188, n 0.3 and q 0.5: (1 - 0.33 q - 0.89 n) / 0.8", rolled(true), 0.3, 0.5, M,
         kMpl * (1 - 0.165 - 0.267) / 0.8, nullptr},
        {"$188, q 0.9 is admissible", rolled(true), 0.0, 0.9, M, kMpl * (1 - 0.333) / 0.88, nullptr},
        {"$188, q 0.91 fails", rolled(true), 0.0, 0.91, M, M, "Q/QPL= ", 0.91, 0.9},
        {"$188, n 1.01 fails before the shear", rolled(true), 1.01, 0.95, M, M, "N/NPL= ", 1.01, 1.0},
        {"$188, n 1 leaves no limit moment", rolled(true), 1.0, 0.0, M, M, "MGR<=0 ", 0.0, 0.0},
        {"$188, q 0.9 and n 0.8 give a negative limit", rolled(true), 0.8, 0.9, M, M, "MGR<=0 ",
         (1 - 0.297 - 0.712) / 0.8, 0.0},
        {"without $188, n 0.2 and q 0.2: 1.1 (1 - n)", rolled(false), 0.2, 0.2, M, 1.1 * 0.8 * kMpl, nullptr},
        {"without $188, n 0.05 and q 0.5: 1.15 - 0.45 q", rolled(false), 0.05, 0.5, M, (1.15 - 0.225) * kMpl, nullptr},
        {"without $188, n 0.3 and q 0.5: 1.25 - 0.45 q - 1.11 n", rolled(false), 0.3, 0.5, -M,
         -(1.25 - 0.225 - 0.333) * kMpl, nullptr},
        {"without $188, n 1/11 and q 1/3: the full plastic moment", rolled(false), 1.0 / 11, 1.0 / 3, M, kMpl, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The normal force goes in as −n·Npl, so compression is negative; the prior limit 7.0 is
        // replaced in every kind 1 row.
        const PlasticInteraction r = plastic_limit_moment(c.section, -c.n * kNpl, c.m, c.q * kQpl, 7.0);
        // The tolerance is relative to Mpl because some expected limits are a fraction of it.
        EXPECT_NEAR(r.mgr, c.mgr, 1e-9 * kMpl);
        // ASSERT ends the row on a mismatch, so the dereferences of `failure` below only run when
        // a record exists.
        ASSERT_EQ(r.failure.has_value(), c.failure != nullptr);
        if (!c.failure) continue;
        EXPECT_EQ(r.failure->text, c.failure);
        EXPECT_NEAR(r.failure->value, c.value, 1e-9);
        // Exact comparison: limits are the fixed bounds 0.9, 1.0 or 0.0 in the rows above.
        EXPECT_EQ(r.failure->limit, c.limit);
        // A failed interaction marks no hinge and clears the ratio.
        EXPECT_FALSE(r.hinge);
        EXPECT_EQ(r.ratio, 0.0);
    }
}

// Covers section kinds 2 to 6 with raw forces in kN, including shear of exactly Qpl, where the
// part carrying it has no bending strength left.
TEST(PlasticInteraction, OtherSectionKindsTable) {
    // Two flanges of 0.004 and 0.002 m2 and a web of 0.003 m2, 0.4 m apart.
    const PlasticSection flanges{2, {0.004, 0.002, 0.003, 0.4, fy}, 0.0, false};
    // Area shares of the two flanges and the web: a1 = 0.444, a2 = 0.222, aw = 0.333 of Ar = 0.009
    // m2.
    const double ar = 0.009, npl = ar * fy, a1 = 0.004 / ar, a2 = 0.002 / ar, aw = 0.003 / ar;
    // Bounds of the middle range of n: b1 = 2·0.444 − 1 and b2 = 1 − 2·0.222.
    const double b1 = 2 * a1 - 1, b2 = 1 - 2 * a2;  // -0.111, 0.556
    // Compression n = -0.5 lies below b1 for M > 0; with M < 0 the flanges change places.
    const double n = -0.5;
    // Below b1 the limit is (1 + n)·(a2 + aw/2)·h·Npl = 0.5·0.389·0.4·Npl.
    const double positive = (1 + n) * (a2 + aw / 2) * 0.4 * npl;
    // For M < 0 the roles of a1 and a2 swap, which moves n = −0.5 into the middle range, where the
    // quadratic form below applies.
    const double b1s = 2 * a2 - 1;  // exchanged: -0.556 < n < 0.111
    const double fs = (a2 + aw / 2) * (1 - n), b2s = 1 - 2 * a1;
    const double negative = (fs - (b2s - n) * (b2s - n) / (4 * aw)) * 0.4 * npl;
    // These guards make sure n really lies in the ranges whose formulas the expected values use.
    ASSERT_LT(n, b1);
    ASSERT_GT(n, b1s);
    (void)b2;
    // A doubly symmetric section without shear: A = 0.01, Aw = 0.004, h = 0.3 (delta = 0.4).
    const PlasticSection doubly{3, {0.01, 0.004, 0.3, 0.0, fy}, 0.0, false};
    // Mp of the doubly symmetric section: (2 − δ)·h·A·fy/4 with δ = Aw/A = 0.4.
    const double mp3 = (2 - 0.4) * 0.3 * 0.01 * fy / 4;
    // Outer plates of 0.004 m2 each and 0.002 m2 between them, 0.5 m wide, capped by Wel.
    const PlasticSection plates{4, {0.004, 0.002, 0.5, 0.0, fy}, 500.0, false};
    // For the plates δ = 0.002/0.01 = 0.2. Wel is given in cm3, hence the factor 1e-6 in the
    // 1.25·Wel·fy cap.
    const double mp4 = (1 - 0.2) * 0.5 * 0.01 * fy / 4, cap = 1.25 * 500.0 * fy * 1e-6;
    // A tube d = 0.2 m, t = 0.01 m, Wel = 300 cm3.
    const PlasticSection tube{5, {0.2, 0.01, 0.0, 0.0, fy}, 300.0, false};
    // Tube Mp as d·Npl/π, with the ring area π·d·t.
    const double mp5 = 0.2 * (std::numbers::pi * 0.2 * 0.01 * fy) / std::numbers::pi;
    const double tube_cap = 1.25 * 300.0 * fy * 1e-6;
    // In the failing rows the expected `mgr` equals the input moment. The kind 6 row expects the
    // prior limit 7.0 to pass through.
    const Case cases[] = {
        {"two flanges, M > 0, compression below b1", flanges, n * npl, 0.0, 10.0, positive, nullptr},
        {"two flanges, M < 0: the flanges change places", flanges, n * npl, 0.0, -10.0, -negative, nullptr},
        {"two flanges, |n| above 1", flanges, -1.2 * npl, 0.0, 10.0, 10.0, "N0/NPLQ", 1.2, 1.0},
        {"doubly symmetric, n below delta", doubly, 0.2 * 0.01 * fy, 0.0, 10.0, (1 - 0.04 / (1 - 0.36)) * mp3, nullptr},
        {"doubly symmetric, n above delta", doubly, 0.6 * 0.01 * fy, 0.0, 10.0, 0.4 / 0.8 * mp3, nullptr},
        {"outer plates: stocky, capped at 1.25 Wel fy", plates, 0.0, 0.0, 10.0, cap, nullptr},
        {"outer plates: n above delta", plates, 0.9 * 0.01 * fy, 0.0, 10.0, mp4 * (1 - 0.875 * 0.875), nullptr},
        {"tube: capped at 1.25 Wel fy", tube, 0.0, 0.0, 10.0, std::min(mp5, tube_cap), nullptr},
        {"tube: |M| above Mp fails without normal force", tube, 0.0, 0.0, 1.1 * mp5, 1.1 * mp5, "M/MPL= ", 1.1, 1.0},
        {"tube: shear above Qpl", tube, 0.0, 1.1 * 2 * 0.2 * 0.01 * fy / std::numbers::sqrt3, 10.0, 10.0,
         "Q/QPL= ", 1.1, 1.0},
        {"kind 6 leaves the limit moment as it was", PlasticSection{6, {}, 0.0, false}, 0.0, 0.0, 10.0, 7.0, nullptr},
        // Shear of exactly Qpl is admissible; the part that carries it has no strength left.
        {"doubly symmetric, the web all shear: the flanges' Mp", doubly, 0.0, 0.004 * fy / std::numbers::sqrt3, 10.0,
         2 * 0.3 * 0.006 * fy / 4, nullptr},
        {"outer plates all shear: no limit moment", plates, 0.0, 2 * 0.004 * fy / std::numbers::sqrt3, 10.0, 10.0,
         "MGR<=0 ", 0.0, 0.0},
        {"outer plates all shear, compression above the rest", plates, -1.5 * 0.002 * fy,
         2 * 0.004 * fy / std::numbers::sqrt3, 10.0, 10.0, "MGR<=0 ", 0.0, 0.0},
        {"tube all shear: no limit moment", tube, -10.0, 2 * 0.2 * 0.01 * fy / std::numbers::sqrt3, 10.0, 10.0,
         "MGR<=0 ", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forces are passed unscaled here; the 7.0 is what kind 6 returns.
        const PlasticInteraction r = plastic_limit_moment(c.section, c.n, c.m, c.q, 7.0);
        // Relative tolerance, since the expected limits range from a few kNm to hundreds.
        EXPECT_NEAR(r.mgr, c.mgr, 1e-9 * std::abs(c.mgr));
        ASSERT_EQ(r.failure.has_value(), c.failure != nullptr);
        if (c.failure) {
            EXPECT_EQ(r.failure->text, c.failure);
            EXPECT_NEAR(r.failure->value, c.value, 1e-9);
            EXPECT_EQ(r.failure->limit, c.limit);
        }
    }
    // Both are stocky enough for the cap to govern.
    EXPECT_LT(cap, mp4);
    // Confirms that the capped rows really test the cap rather than Mp.
    EXPECT_LT(tube_cap, mp5);
}

// In these rows the ratio is the larger of |M|/Mpl and the shear share Q/Qpl. A hinge is marked
// once the ratio reaches 1, whatever the sign of M.
TEST(PlasticInteraction, RatioMarksAHingeFromOne) {
    const PlasticSection s = rolled(true);
    struct Row {
        double m, n, q, ratio;
        bool hinge;
    };
    const Row rows[] = {
        {0.99 * kMpl, 0.0, 0.0, 0.99, false},
        {kMpl, 0.0, 0.0, 1.0, true},
        {-1.2 * kMpl, 0.0, 0.0, 1.2, true},
        {0.1 * kMpl, 0.0, 0.3, 0.3, false},  // the shear share dominates the ratio
    };
    for (const Row& r : rows) {
        // A prior limit of 0.0; only the ratio and the hinge flag are checked.
        const PlasticInteraction p = plastic_limit_moment(s, r.n * kNpl, r.m, r.q * kQpl, 0.0);
        EXPECT_NEAR(p.ratio, r.ratio, 1e-12) << r.m;
        EXPECT_EQ(p.hinge, r.hinge) << r.m;
    }
}

// The wrapper writes its outputs through reference arguments and reports a failure to the
// protocol.
TEST(PlasticInteraction, FailureWritesItsRecordAndCountsAWarning) {
    testsupport::ScratchDir dir{true};
    // The run identifier names the protocol file, so the record lands in TEST.ERF inside the
    // scratch directory.
    run::base::ScopedStopHandler stop;
    run::base::set_run_identifier("TEST");
    run::base::run_status(run::base::kOpenProtocol);
    // Non-default start values let the test see that a failure resets the ratio to 0 and the hinge
    // to 0.
    double mgr = 0.0, ratio = 5.0;
    std::int32_t hinge = 1, error = 0;
    // 12 appears in the record between the value and the limit, as the expected text shows.
    plastic_interaction(rolled(true), 0.0, 30.0, 0.91 * kQpl, mgr, hinge, 12, error, ratio);
    EXPECT_EQ(error, kInteractionWithoutSolution);
    EXPECT_EQ(hinge, 0);
    EXPECT_EQ(ratio, 0.0);
    // On failure the limit moment comes back as the 30 kNm moment that was passed in.
    EXPECT_EQ(mgr, 30.0);
    EXPECT_EQ(run::base::warning_count(), 1);
    // I5 A7 G13.4 I6 1X A7 G13.4
    EXPECT_NE(testsupport::read_text(dir / "TEST.ERF").find("#NO-9940Q/QPL=    0.9100        12 Q/QPL=    0.9000    "),
              std::string::npos)
        << testsupport::read_text(dir / "TEST.ERF");
}

}  // namespace
}  // namespace calc::memberdesign
