#include "calc/sections/shear_flow.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/run/base/entry.h"
#include "calc/sections/thin_walled_values.h"
#include "tests/support/scratch_dir.h"

namespace {

using calc::sections::CellMatrix;
using calc::sections::parint;
using calc::sections::thin_walled_section_values;
using calc::sections::ThinWalledModel;
using calc::sections::ThinWalledStatus;

struct ParintCase {
    const char* what;
    float a, b, c;
    float expected;  // in units of L * t
    bool counts_area;
};

TEST(Parint, IntegratesTheSquaredParabolaAndCountsStressedWalls) {
    const ParintCase cases[] = {
        {"constant 1", 1.0f, 1.0f, 1.0f, 1.0f, true},
        {"x^2 through 0, 1/4, 1", 0.0f, 0.25f, 1.0f, 0.2f, true},
        {"linear 0 .. 1: 1/3", 0.0f, 0.5f, 1.0f, 1.0f / 3.0f, true},
        {"all three below 0.01", 0.009f, 0.009f, 0.009f, 0.0f, false},
        {"negative values below 0.01", -0.009f, 0.0f, 0.009f, 0.0f, false},
        {"one value at 0.01 counts", 0.01f, 0.0f, 0.0f, 2.0f * 0.0001f / 15.0f, true},
        {"sign does not matter", -2.0f, -2.0f, -2.0f, 4.0f, true},
    };
    const float length = 0.3f, t = 0.02f;
    for (const ParintCase& c : cases) {
        float acc = 1.0f;
        const float v = parint(c.a, c.b, c.c, length, t, acc);
        EXPECT_NEAR(v, c.expected * length * t, 1e-6f * length * t) << c.what;
        EXPECT_FLOAT_EQ(acc, c.counts_area ? 1.0f + length * t : 1.0f) << c.what;
    }
}

TEST(CellSystem, GaussJordanSolvesInPlaceAndRefusesASmallPivot) {
    CellMatrix m{};
    m[0] = {4.0f, -1.0f, 0.0f, 2.0f};
    m[1] = {-1.0f, 3.0f, -1.0f, 3.0f};
    m[2] = {0.0f, -1.0f, 2.0f, 1.0f};
    ASSERT_TRUE(calc::sections::solve_cell_system(3, m));
    // Solution of [4 -1 0; -1 3 -1; 0 -1 2] q = [2 3 1].
    EXPECT_NEAR(m[0][3], 17.0f / 18.0f, 1e-6f);
    EXPECT_NEAR(m[1][3], 16.0f / 9.0f, 1e-6f);
    EXPECT_NEAR(m[2][3], 25.0f / 18.0f, 1e-6f);

    struct PivotCase {
        float first;
        bool solved;
    };
    for (const PivotCase c :
         {PivotCase{0.0f, false}, PivotCase{1e-10f, false}, PivotCase{-1e-10f, false}, PivotCase{1e-9f, true}}) {
        CellMatrix s{};
        s[0] = {c.first, 1.0f};
        EXPECT_EQ(calc::sections::solve_cell_system(1, s), c.solved) << c.first;
    }
}

// A closed box of the model builder: webs of thickness s, flanges of thickness t, centre-line
// widths 2c = b - s and heights H = h - t.
struct BoxDims {
    float h = 0.3f, b = 0.2f, s = 0.01f, t = 0.016f;
    std::vector<float> dims() const { return {h, b, s, t}; }
    double width() const { return b - s; }
    double height() const { return h - t; }
};

TEST(ClosedCell, BoxTorsionConstantAddsTheBredtShare) {
    const BoxDims d;
    ThinWalledModel m;
    calc::sections::thin_walled_profile_model(m, '+', "MSH", d.dims());
    std::array<float, 9> q{};
    ASSERT_EQ(thin_walled_section_values(m, '+', q, 0), ThinWalledStatus::ok);
    const double omega = d.width() * d.height();
    const double sum_l_over_t = 2.0 * d.width() / d.t + 2.0 * d.height() / d.s;
    const double open = (2.0 * d.width() * std::pow(d.t, 3) + 2.0 * d.height() * std::pow(d.s, 3)) / 3.0;
    const double closed = 4.0 * omega * omega / sum_l_over_t;
    EXPECT_NEAR(q[3], open + closed, 1e-5 * (open + closed));
    EXPECT_NEAR(m.it_open, open, 1e-5 * open);
    EXPECT_NEAR(std::fabs(m.cell(1).area2), 2.0 * omega, 1e-6 * omega);

    // The same cell with every orientation reversed: the same torsion constant.
    ThinWalledModel flipped = m;
    for (int w = 1; w <= 4; ++w) {
        auto& wall = flipped.wall(w);
        const std::vector<std::int16_t> up(wall.upstream().begin(), wall.upstream().end());
        calc::sections::add_wall(flipped, w, wall.start, wall.end, wall.t, 1, 0, -1, 0, up);
    }
    std::array<float, 9> qf{};
    ASSERT_EQ(thin_walled_section_values(flipped, '+', qf, 0), ThinWalledStatus::ok);
    EXPECT_NEAR(qf[3], q[3], 1e-6f * q[3]);
    EXPECT_LT(flipped.cell(1).area2 * m.cell(1).area2, 0.0f);
}

// Two cells side by side sharing the middle web (wall 7), with unequal outer webs so that
// the two cell flows differ.
TEST(ClosedCell, TwoCellsCoupleThroughTheirSharedWall) {
    const float H = 0.4f, w = 0.15f, tf = 0.012f, t_left = 0.008f, t_right = 0.014f, t_mid = 0.01f;
    ThinWalledModel m;
    const std::vector<float> x{0, 0, 0, H, H, H};
    const std::vector<float> y{-w, 0, w, -w, 0, w};
    calc::sections::init_thin_walled_model(m, 7, 6, 2, x, y);
    using calc::sections::add_wall;
    add_wall(m, 1, 1, 2, tf, 1, 0, +1, 0, {});
    add_wall(m, 2, 2, 3, tf, 2, 0, +1, 0, {});
    add_wall(m, 3, 3, 6, t_right, 2, 0, +1, 0, std::vector<std::int16_t>{2});
    add_wall(m, 4, 6, 5, tf, 2, 0, +1, 0, std::vector<std::int16_t>{2, 3});
    add_wall(m, 5, 5, 4, tf, 1, 0, +1, 0, {});
    add_wall(m, 6, 4, 1, t_left, 1, 0, +1, 0, std::vector<std::int16_t>{5});
    add_wall(m, 7, 5, 2, t_mid, 1, 2, -1, +1, std::vector<std::int16_t>{2, 3, 4});
    EXPECT_EQ(m.wall(7).ncells, 2);

    std::array<float, 9> q{};
    ASSERT_EQ(thin_walled_section_values(m, ' ', q, 0), ThinWalledStatus::ok);
    const double omega = double(H) * w;
    const double shared = H / t_mid;
    const double s1 = 2.0 * w / tf + H / t_left + shared;
    const double s2 = 2.0 * w / tf + H / t_right + shared;
    const double det = s1 * s2 - shared * shared;
    const double q1 = 2.0 * omega * (s2 + shared) / det;
    const double q2 = 2.0 * omega * (s1 + shared) / det;
    double open = 0.0;
    for (int k = 1; k <= 7; ++k) open += m.wall(k).length * std::pow(m.wall(k).t, 3) / 3.0;
    const double expected = open + 2.0 * omega * (q1 + q2);
    EXPECT_NEAR(q[3], expected, 1e-5 * expected);
}

// Integral of the squared unit shear stress over a doubly symmetric box for a shear force
// along its "parallel" walls: parallel walls of length lq and thickness tq at +-lp/2 from
// the shear line, perpendicular walls of length lp and thickness tp at +-lq/2 from the
// bending axis. By symmetry the flow is zero in the middle of the perpendicular walls.
double box_shear_integral(double lp, double tp, double lq, double tq, double inertia) {
    const double perpendicular = tp * std::pow(lq / 2.0, 2) * 2.0 * std::pow(lp / 2.0, 3) / 3.0;
    const double q0 = tp * (lq / 2.0) * (lp / 2.0);
    const double d = lq / 2.0;
    const double parallel =
        (2.0 * q0 * q0 * d + 4.0 / 3.0 * q0 * tq * std::pow(d, 3) + 4.0 / 15.0 * tq * tq * std::pow(d, 5)) / tq;
    return 2.0 * (perpendicular + parallel) / (inertia * inertia);
}

TEST(ClosedCell, CellFlowMakesTheBoxShearStressesSymmetric) {
    const BoxDims d;
    ThinWalledModel m;
    calc::sections::thin_walled_profile_model(m, '+', "MSH", d.dims());
    std::array<float, 9> q{};
    ASSERT_EQ(thin_walled_section_values(m, '+', q, 0), ThinWalledStatus::ok);
    const double bw = d.width(), hh = d.height();
    const double area = 2.0 * bw * d.t + 2.0 * hh * d.s;
    // Direction 2: shear along the depth (xi = x), carried by the webs.
    const double i_strong =
        2.0 * (bw * std::pow(d.t, 3) / 12.0 + bw * d.t * hh * hh / 4.0) + 2.0 * d.s * std::pow(hh, 3) / 12.0;
    const double i_weak =
        2.0 * (hh * std::pow(d.s, 3) / 12.0 + hh * d.s * bw * bw / 4.0) + 2.0 * d.t * std::pow(bw, 3) / 12.0;
    EXPECT_NEAR(m.i2, i_strong, 1e-5 * i_strong);
    EXPECT_NEAR(m.i1, i_weak, 1e-5 * i_weak);
    const double km = area * box_shear_integral(bw, d.t, hh, d.s, i_strong);
    const double kn = area * box_shear_integral(hh, d.s, bw, d.t, i_weak);
    EXPECT_NEAR(q[7], km, 1e-4 * km);
    EXPECT_NEAR(q[8], kn, 1e-4 * kn);
    // The cut of the open section lies at a corner (P1); the cell flow brings the stress at
    // the middle of the bottom flange back to zero.
    EXPECT_NEAR(m.wall(1).tau[1][1], 0.0f, 1e-3f * std::fabs(m.wall(2).tau[1][1]));
}

TEST(OpenSection, WallsWithoutUpstreamStartWithoutFlowAndTinyStressesGiveNoShearValues) {
    ThinWalledModel m;
    const std::vector<float> dims{0.2f, 0.1f, 0.0056f, 0.0085f};
    calc::sections::thin_walled_profile_model(m, '+', "IPE", dims);
    std::array<float, 9> q{};
    ASSERT_EQ(thin_walled_section_values(m, '+', q, 0), ThinWalledStatus::ok);
    for (int w : {1, 2, 4, 5}) {
        EXPECT_EQ(m.wall(w).tau[0][0], 0.0f) << w;
        EXPECT_EQ(m.wall(w).tau[1][0], 0.0f) << w;
    }
    EXPECT_EQ(m.ncell, 0);
    EXPECT_NEAR(m.it, m.it_open, 0.0f);

    // The same shape a thousand times larger: all unit stresses stay below 0.01.
    const std::vector<float> large{200.0f, 100.0f, 5.6f, 8.5f};
    calc::sections::thin_walled_profile_model(m, '+', "IPE", large);
    ASSERT_EQ(thin_walled_section_values(m, '+', q, 0), ThinWalledStatus::ok);
    EXPECT_EQ(q[7], 0.0f);
    EXPECT_EQ(q[8], 0.0f);
    EXPECT_GT(q[0], 0.0f);
}

// The run's message file, with the stop handler that lets a fatal stop be caught.
struct MessageRun {
    testsupport::ScratchDir dir{true};
    calc::run::base::ScopedStopHandler stop;
    MessageRun() {
        calc::run::base::set_run_identifier("STEE");
        calc::run::base::run_status(calc::run::base::kOpenProtocol);
    }
    std::string messages() const { return testsupport::read_text(dir / "STEE.ERF"); }
};

TEST(ThinWalledValues, SingularCellSystemStopsTheRunWith4070BeforeWritingValues) {
    MessageRun run;
    // A raised-bottom box whose cell walls all have zero length (webs at y = 0, bottom plate
    // at the height of the top plate), while the web ends and plate overhangs keep an area.
    const std::vector<float> dims{0.0f, 0.01f, 0.25f, 0.375f, 0.5f, 0.25f, 0.02f, 0.5f};
    std::array<float, 9> q;
    q.fill(7.0f);
    try {
        calc::sections::h0011('+', "Q24", dims, q, 0);
        FAIL() << "no stop";
    } catch (const calc::run::base::FatalStop& stop) {
        EXPECT_EQ(stop.number, 4070);
    }
    for (float v : q) {
        EXPECT_EQ(v, 7.0f);
    }
    EXPECT_EQ(run.messages(), "#NO 4070\n");
    EXPECT_EQ(testsupport::read_text(run.dir / "STEE.RTI").substr(0, 7), "STAT 3\n");
}

TEST(ThinWalledValues, NameWithoutShapeKeepsTheValuesAndWarnsWithTheName) {
    MessageRun run;
    const std::vector<float> dims{0.1f, 0.01f, 0.01f, 0.01f};
    // An earlier section leaves its model behind; the unknown name must not reuse it.
    std::array<float, 9> q{};
    calc::sections::h0011('+', "IPE", dims, q, 0);
    ASSERT_GT(calc::sections::thin_walled_model().nw, 0);
    std::array<float, 9> values{1, 2, 3, 0, 5, 6, 7, 0, 0};
    const std::array<float, 9> before = values;
    calc::sections::h0011('+', "FLACH 100X10", dims, values, 1);
    EXPECT_EQ(values, before);
    EXPECT_EQ(calc::sections::thin_walled_model().nw, 0);
    EXPECT_EQ(calc::run::base::warning_count(), 1);
    calc::run::base::run_status(calc::run::base::kCloseProtocol);
    EXPECT_EQ(run.messages(), "#NO-4071 FLACH 100X10   \n");
}

TEST(ThinWalledValues, ZeroDimensionsKeepTheValuesAndWarn) {
    MessageRun run;
    const std::vector<float> zeros(8, 0.0f);
    std::array<float, 9> values{};
    calc::sections::h0011('+', "I", zeros, values, calc::sections::ThinWalledMode::all);
    for (float v : values) {
        EXPECT_EQ(v, 0.0f);
    }
    EXPECT_EQ(calc::run::base::warning_count(), 1);
    calc::run::base::run_status(calc::run::base::kCloseProtocol);
    EXPECT_EQ(run.messages(), "#NO-4071 I              \n");
}

}  // namespace

namespace {

double open_share(const ThinWalledModel& m) {
    double it = 0.0;
    for (int w = 1; w <= m.nw; ++w) it += m.wall(w).length * std::pow(m.wall(w).t, 3) / 3.0;
    return it;
}

// The typed two-web boxes: a cell between the webs, the plate overhangs and web ends open.
TEST(TypedShapes, TwoWebBoxesCarryTheirCellBetweenTheWebs) {
    struct BoxCase {
        const char* name;
        std::vector<float> dims;  // stored order D1 .. D8
        double cell_width, cell_height, t_bottom, t_top, s;
    };
    const BoxCase cases[] = {
        // Equal plates: bottom plate 0.02 at x = 0.01, top plate 0.03 at 0.585.
        {"Q31", {0.5f, 0.02f, 0.05f, 0.01f, 0.5f, 0.03f, 0.024f, 0.6f}, 0.4, 0.575, 0.02, 0.03, 0.012},
        // Raised bottom plate at x = 0.04, top plate at 0.49.
        {"Q24", {0.0f, 0.015f, 0.05f, 0.04f, 0.4f, 0.02f, 0.024f, 0.5f}, 0.3, 0.45, 0.015, 0.02, 0.012},
    };
    for (const BoxCase& c : cases) {
        ThinWalledModel m;
        calc::sections::thin_walled_profile_model(m, '+', c.name, c.dims);
        std::array<float, 9> q{};
        ASSERT_EQ(thin_walled_section_values(m, '+', q, 0), ThinWalledStatus::ok) << c.name;
        const double omega = c.cell_width * c.cell_height;
        const double sum = c.cell_width / c.t_bottom + c.cell_width / c.t_top + 2.0 * c.cell_height / c.s;
        const double expected = open_share(m) + 4.0 * omega * omega / sum;
        EXPECT_NEAR(q[3], expected, 1e-5 * expected) << c.name;
        EXPECT_NEAR(std::fabs(m.cell(1).area2), 2.0 * omega, 1e-5 * omega) << c.name;
        EXPECT_GT(q[7], 0.0f);
        EXPECT_GT(q[8], 0.0f);
    }
}

TEST(TypedShapes, UnequalFlangeIHasItsCentroidTowardsTheHeavierFlange) {
    // D1 h 0.5, D2 top flange 0.02, D3 bottom flange 0.03, D4 web 0.01, D5 top width 0.3,
    // D6 bottom width 0.2.
    const std::vector<float> dims{0.5f, 0.02f, 0.03f, 0.01f, 0.3f, 0.2f};
    ThinWalledModel m;
    calc::sections::thin_walled_profile_model(m, '+', "Q22", dims);
    std::array<float, 9> q{};
    ASSERT_EQ(thin_walled_section_values(m, '+', q, 0), ThinWalledStatus::ok);
    const double x_top = 0.49, x_bottom = 0.015, web = x_top - x_bottom;
    const double a_top = 0.3 * 0.02, a_bottom = 0.2 * 0.03, a_web = web * 0.01;
    const double area = a_top + a_bottom + a_web;
    const double xs = (a_top * x_top + a_bottom * x_bottom + a_web * (x_top + x_bottom) / 2.0) / area;
    const double i_strong = a_top * std::pow(x_top - xs, 2) + 0.3 * std::pow(0.02, 3) / 12.0 +
                            a_bottom * std::pow(x_bottom - xs, 2) + 0.2 * std::pow(0.03, 3) / 12.0 +
                            0.01 * std::pow(web, 3) / 12.0 + a_web * std::pow((x_top + x_bottom) / 2.0 - xs, 2);
    const double i_weak =
        0.02 * std::pow(0.3, 3) / 12.0 + 0.03 * std::pow(0.2, 3) / 12.0 + web * std::pow(0.01, 3) / 12.0;
    EXPECT_NEAR(q[0], area, 1e-5 * area);
    EXPECT_NEAR(m.xs, xs, 1e-5 * xs);
    EXPECT_NEAR(q[2], i_strong, 1e-5 * i_strong);
    EXPECT_NEAR(q[1], i_weak, 1e-5 * i_weak);
    EXPECT_NEAR(q[3], open_share(m), 1e-5 * q[3]);
    EXPECT_NEAR(q[4], web, 1e-5);
    EXPECT_NEAR(q[5], 0.3, 1e-6);
}

}  // namespace
