// calc in the iterative modes from the calculation input to the combination extracts: small
// frames with one load collective of factor 1.0, their results read back from <id>klkm.xtr and
// held against the closed forms of second-order theory, and the text extract <id>lkex.xtr.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/calc/extracts/extract_bytes.h"
#include "tests/support/input/calculation_input.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using extract_fixture::ResultExtractFile;
using testsupport::read_bytes;
using testsupport::read_text;
using testsupport::ScratchDir;
using testsupport::write_text;

// EI = 21000 kNm2 (E = 2.1e8 kN/m2, I = 1e-4 m4), EA = 2.1e6 kN.
calcinput::Beam column(std::int32_t number, std::int32_t start, std::int32_t end) {
    calcinput::Beam b;
    b.number = number;
    b.start = start;
    b.end = end;
    b.e = 210000.0;
    b.inertia = 10000.0;
    b.area = 100.0;
    b.modulus = 1000.0;
    return b;
}

// One check of the concrete kind with `n` load collectives, collective c of load case c with
// factor 1.0; `factor` the check's safety factor.
std::string collectives(int n, const std::string& factor = "1.0") {
    std::string text = " 1 1 0 " + std::to_string(n) + " 1 'Kollektive' /\n     " + factor + " /\n     0 /\n";
    for (int c = 1; c <= n; ++c)
        text += "     " + std::to_string(c) + " 0 1 'LK' /\n         " + std::to_string(c) + " 1.0 1.0 /\n";
    return text + "     1 /\n 0 /\n";
}

// A cantilever of 4 m clamped at node 1 (bottom), node 2 on top; per load case the top loads
// (H, P) with P compressing the column.
calcinput::CalculationInput cantilever(std::int32_t mode, const std::vector<std::pair<double, double>>& loads) {
    calcinput::CalculationInput in;
    in.mode = mode;
    in.nodes = {{1, 0.0, 0.0, {calcinput::kFixed, calcinput::kFixed, calcinput::kFixed}}, {2, 0.0, -4.0, {}}};
    in.beams = {column(1, 1, 2)};
    in.actions = {{1, 0, 0, 6, "Lasten"}};
    for (std::size_t c = 0; c < loads.size(); ++c) {
        const auto lc = static_cast<std::int32_t>(c + 1);
        in.load_cases.push_back({lc, 0, 1, 0, "Lastfall " + std::to_string(lc)});
        in.loads.push_back({calcinput::LoadBlock::node, lc, 2, {loads[c].first, loads[c].second, 0.0}});
    }
    in.checks = collectives(static_cast<int>(loads.size()));
    return in;
}

struct IterativeRun {
    ScratchDir dir;
    std::string id = "ITER";
    int exit_code = -1;

    explicit IterativeRun(const calcinput::CalculationInput& in, const std::string& before = {})
        : IterativeRun(calcinput::calculation_input_text(in), before) {}
    explicit IterativeRun(const std::string& input, const std::string& before = {}) {
        write_text(dir / (id + ".EIN"), input);
        calcinput::write_user_sections(dir.path(), id);
        if (!before.empty()) write_text(dir / (id + "lkex.xtr"), before);
        const std::string command = "VEMOMEM=16 RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                    "' '" PLANEFRAME_CALC_EXE "' " + id + " > calc.out 2>&1";
        exit_code = testsupport::run_command(command, dir.path());
    }
    std::string listing() const { return file("xx.dru"); }
    std::string file(const std::string& suffix) const {
        return fs::exists(dir / (id + suffix)) ? read_text(dir / (id + suffix)) : std::string();
    }
    std::string report() const {
        std::string text = read_text(dir / "calc.out");
        if (fs::exists(dir / (id + ".ERF"))) text += read_text(dir / (id + ".ERF"));
        return text;
    }
    // Node record r (in the node list: 0 the clamped base, 1 the top) of combination block b:
    // x, z displacement (mm), rotation (mrad), reactions x, z (kN), moment (kNm).
    double node(int block, int record, int v) const {
        const ResultExtractFile f(read_bytes(dir / (id + "klkm.xtr")));
        return f.value(block, record, v);
    }
    // Value v of the beam point at `position` on `beam` in combination block b of lkom.xtr:
    // u, w (mm), phi (mrad), N, Q (kN), M (kNm), foundation pressure, ...
    double point(int block, std::int32_t beam, double position, int v) const {
        const auto lists = extract_fixture::read_system_lists(read_bytes(dir / (id + "syst.xtr")));
        const int r = extract_fixture::point_record(lists, beam, position);
        if (r < 0) throw std::out_of_range("no beam point there");
        const ResultExtractFile f(read_bytes(dir / (id + "lkom.xtr")));
        return f.value(block, r, v);
    }
};

TEST(IterativeProgram, CantileverTopDisplacementAndBaseMomentFollowSecondOrderTheory) {
    // delta = H (tan kL - kL) / (P k), k = sqrt(P / EI); M = H L + P delta.
    struct Case {
        const char* what;
        std::int32_t mode;
        double p;
        double displacement_mm, moment, tolerance;
    };
    const double EI = 21000.0, L = 4.0, H = 10.0;
    const double k = std::sqrt(1000.0 / EI);
    const double second = H * (std::tan(k * L) - k * L) / (1000.0 * k);
    const double first = H * L * L * L / (3.0 * EI);
    const Case cases[] = {
        {"second order, P = 1000 kN", 20, 1000.0, 1000.0 * second, H * L + 1000.0 * second, 0.005},
        {"second order without normal force is first order", 20, 0.0, 1000.0 * first, H * L, 1e-4},
        {"mode 2 solves the combination in first order", 2, 1000.0, 1000.0 * first, H * L, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IterativeRun run(cantilever(c.mode, {{H, c.p}}));
        ASSERT_EQ(run.exit_code, 0) << run.report();
        EXPECT_NEAR(std::abs(run.node(0, 1, 0)), c.displacement_mm, c.tolerance * c.displacement_mm);
        EXPECT_NEAR(std::abs(run.node(0, 0, 5)), c.moment, c.tolerance * c.moment);
    }
}

// A beam of 20 m on an elastic foundation (C_b = 10000 kN/m3, width 1 m) as four beams of 5 m,
// held in x at its start only, with P = 100 kN at mid-span.
calcinput::CalculationInput bedded_beam(std::int32_t mode) {
    calcinput::CalculationInput in;
    in.mode = mode;
    for (std::int32_t n = 1; n <= 5; ++n)
        in.nodes.push_back({n, 5.0 * (n - 1), 0.0, {n == 1 ? calcinput::kFixed : 0.0, 0.0, 0.0}});
    for (std::int32_t b = 1; b <= 4; ++b) {
        in.beams.push_back(column(b, b, b + 1));
        in.beams.back().bedding = 10000.0;
        in.beams.back().width = 1.0;
    }
    in.actions = {{1, 0, 0, 6, "Lasten"}};
    in.load_cases = {{1, 0, 1, 0, "Lastfall 1"}};
    in.loads = {{calcinput::LoadBlock::node, 1, 3, {0.0, 100.0, 0.0}}};
    in.checks = collectives(1);
    return in;
}

TEST(IterativeProgram, BeamOnElasticFoundationFollowsTheInfiniteBeamInEveryIterativeMode) {
    // w = P beta / (2 k), M = P / (4 beta), beta = (k / (4 EI))^(1/4): the beam is long
    // enough (beta L = 11.7) to act as infinite. Second order without normal force changes
    // nothing; the foundation must enter the second-order end forces as it enters the stiffness.
    const double k = 10000.0, EI = 21000.0, P = 100.0;
    const double beta = std::pow(k / (4.0 * EI), 0.25);
    for (const std::int32_t mode : {2, 20}) {
        SCOPED_TRACE(mode);
        const IterativeRun run(bedded_beam(mode));
        ASSERT_EQ(run.exit_code, 0) << run.report();
        EXPECT_NEAR(std::abs(run.node(0, 2, 1)), 1000.0 * P * beta / (2.0 * k), 0.002 * 2.937);
        EXPECT_NEAR(std::abs(run.point(0, 2, 5.0, 5)), P / (4.0 * beta), 0.002 * 42.561);
    }
}

// A footing of 6 m as four beams of 1.5 m, stiff (EI = 2.1e8 kNm2), on a foundation of
// C_b = 10000 kN/m3 and width 1 m that takes no tension, held in x at its start, with
// P = 100 kN at 4.4 m: e = 1.4 m beyond the middle, more than L / 6.
calcinput::CalculationInput footing(std::int32_t iterations) {
    calcinput::CalculationInput in = bedded_beam(20);
    in.iterations = iterations;
    in.nodes.clear();
    in.beams.clear();
    for (std::int32_t n = 1; n <= 5; ++n)
        in.nodes.push_back({n, 1.5 * (n - 1), 0.0, {n == 1 ? calcinput::kFixed : 0.0, 0.0, 0.0}});
    for (std::int32_t b = 1; b <= 4; ++b) {
        in.beams.push_back(column(b, b, b + 1));
        in.beams.back().inertia = 1.0e8;
        in.beams.back().area = 1.0e4;
        in.beams.back().bedding = 10000.0;
        in.beams.back().width = 1.0;
        in.beams.back().tension_free = 1;
    }
    in.loads = {{calcinput::LoadBlock::beam_point_force, 1, 3, {1.4, 100.0}}};
    return in;
}

// The listing lines of the tension exclusion.
std::vector<std::string> exclusion_lines(const std::string& listing) {
    std::vector<std::string> lines;
    for (std::size_t p = listing.find(" Zugfedernausschaltung am Stab"); p != std::string::npos;
         p = listing.find(" Zugfedernausschaltung am Stab", p + 1))
        lines.push_back(listing.substr(p, listing.find('\n', p) - p));
    return lines;
}

TEST(IterativeProgram, FootingWithEccentricLoadLiftsOffOutsideItsContactLength) {
    // The rigid footing presses over c = 3 (L / 2 - e) = 4.8 m from its loaded end: the
    // foundation is switched off from the start to 1.2 m, and the loaded end settles by
    // 2 P / (3 b C_b (L / 2 - e)).
    const IterativeRun run(footing(10));
    ASSERT_EQ(run.exit_code, 0) << run.report();
    EXPECT_NEAR(std::abs(run.node(0, 4, 1)), 1000.0 * 2.0 * 100.0 / (3.0 * 10000.0 * 1.6), 0.01 * 4.167);
    const std::vector<std::string> lines = exclusion_lines(run.listing());
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    // Beam 1 is divided into eight segments of 0.1875 m, each a member of its own, reported once
    // per combination: the first six off, the seventh pressed beyond its edge xsi0 (from and
    // to both xsi0).
    ASSERT_EQ(lines.size(), 7u) << all;
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(lines[i].substr(34), " von xsi = 0.000 bis xsi = 1.000") << lines[i];
    const double xi0 = std::stod(lines[6].substr(44, 6));
    EXPECT_EQ(lines[6].substr(50), " bis xsi =" + lines[6].substr(44, 6)) << lines[6];
    EXPECT_NEAR(6 * 0.1875 + xi0 * 0.1875, 1.2, 0.03) << lines[6];
}

TEST(IterativeProgram, IterationsThatDoNotSettleAreWarnedAndTheRunGoesOn) {
    struct Case {
        const char* what;
        std::string input;
        const char* record;  // the start of the message record
    };
    // The calculation input gives reals with six decimals: the tolerances of 1.0E-12 are put
    // into its globals record by hand. At 0.93 of the buckling load the steps shrink slowly.
    std::string strict = calcinput::calculation_input_text(cantilever(20, {{10.0, 3000.0}}));
    const std::string globals = " 20 10 0.000100 0.010000 /";
    EXPECT_NE(strict.find(globals), std::string::npos);
    strict.replace(strict.find(globals), globals.size(), " 20 10 1.0E-12 1.0E-12 /");
    const Case cases[] = {
        {"second order below tolerances of 1e-12: combination 1, limit 10, 9 steps", strict, "#NO-9960    1   10    9"},
        {"a foundation that still changes at the iteration limit of 1", calcinput::calculation_input_text(footing(1)),
         "#NO-9961    1    1    1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IterativeRun run(c.input);
        ASSERT_EQ(run.exit_code, 0) << run.report();
        const std::string messages = run.file(".ERF");
        const std::size_t p = messages.find(c.record);
        ASSERT_NE(p, std::string::npos) << run.report();
        // Four integers of five columns, then the two norms and their tolerances in E13.5.
        const std::string record = messages.substr(p, messages.find('\n', p) - p);
        EXPECT_EQ(record.size(), 3u + 4 * 5 + 4 * 13) << record;
        EXPECT_EQ(run.file(".RTI").substr(0, 6), "STAT 2");
    }
}

TEST(IterativeProgram, LkexHoldsOneBlockPerCombinationAndReplacesAnOlderFile) {
    const IterativeRun run(cantilever(20, {{10.0, 500.0}, {5.0, 100.0}}), "older file\n");
    ASSERT_EQ(run.exit_code, 0) << run.report();
    EXPECT_EQ(read_text(run.dir / (run.id + "lkex.xtr")),
              "#{0000000000\n    0\n    0\n#}0000000000\n#{0000000001\n    0\n    0\n#}0000000001\n");
}

// A pinned column of 4 m as two beams, P on its top in load case 1, one imperfection in the
// shape of its buckling mode `mode` (eccentricity 0.01 m, creep 0, taken as 2.5) with load
// case 1 as its reference load; no load collective. `area` in cm2 (EA = 2.1e6 kN for 100).
std::string buckling_column(double P = 1000.0, std::int32_t mode = 1, std::int32_t beams = 2, double area = 100.0) {
    calcinput::CalculationInput in;
    in.mode = 20;
    for (std::int32_t n = 1; n <= beams + 1; ++n) {
        const std::array<double, 3> support =
            n == 1 ? std::array<double, 3>{calcinput::kFixed, calcinput::kFixed, 0.0}
                   : (n == beams + 1 ? std::array<double, 3>{calcinput::kFixed, 0.0, 0.0} : std::array<double, 3>{});
        in.nodes.push_back({n, 0.0, -4.0 * (n - 1) / beams, support});
    }
    for (std::int32_t b = 1; b <= beams; ++b) {
        in.beams.push_back(column(b, b, b + 1));
        in.beams.back().area = area;
    }
    // A rectangle of these I and A (h = 34.64 cm, b = 2.887 cm): the eccentricity scan needs
    // the depth of a section. Without design options.
    std::erase(in.chapters, calcinput::Chapter::design_options);
    for (calcinput::Beam& b : in.beams) {
        b.material = 1, b.section_type = 1, b.grade1 = 2, b.grade2 = 0;
        b.section_lines = "        34.641016 2.886751 /\n";
    }
    in.actions = {{1, 0, 0, 6, "Lasten"}};
    in.load_cases = {{1, 0, 1, 0, "Lastfall 1"}};
    in.loads = {{calcinput::LoadBlock::node, 1, beams + 1, {0.0, P, 0.0}}};
    std::string text = calcinput::calculation_input_text(in);
    const std::string none = "IMPERFEKTIONEN\n 0 /\n";
    const std::size_t p = text.find(none);
    EXPECT_NE(p, std::string::npos);
    if (p != std::string::npos)
        text.replace(p, none.size(),
                     "IMPERFEKTIONEN\n 1 /\n  1 1 'Knickfigur 1' /\n1 " + std::to_string(mode) +
                         " 0.010000 0.000000 /\n1 /\n1 1.000000 /\n");
    return text;
}

// The inclinations psi of the listing lines " W0,W1,RL,A(1)-> wa wb L psi", in element order.
std::vector<double> inclinations(const std::string& listing) {
    std::vector<double> psi;
    const std::string label = " W0,W1,RL,A(1)-> ";
    for (std::size_t p = listing.find(label); p != std::string::npos; p = listing.find(label, p + 1)) {
        const std::string line = listing.substr(p, listing.find('\n', p) - p);
        psi.push_back(std::stod(line.substr(line.find_last_of(' ') + 1)));
    }
    return psi;
}

TEST(IterativeProgram, BucklingSetScalesItsModeToTheCreepAmplitude) {
    const IterativeRun run(buckling_column());
    ASSERT_EQ(run.exit_code, 0) << run.report();
    // Four elements: lambda = 12.9605 (Euler's pi^2 EI / (L^2 P) = 12.9539).
    const std::string picture = run.file("K101.pvw");
    EXPECT_NE(picture.find("Knicklast 12.96*N (LF101)"), std::string::npos) << picture.substr(0, 200);
    EXPECT_NE(run.file("L101.pvw").find("Kriech-Dauerlast"), std::string::npos);
    // kaus = (ev + ed + umax) (e^(0.8 phit / (lambda - 1)) - 1), ed = 0,
    // ev = sqrt(9.87 EI / (lambda P)) / 300: the mid node of the scaled mode moves by kaus.
    const double lambda = 12.9605, ev = std::sqrt(9.87 * 21000.0 / (lambda * 1000.0)) / 300.0;
    const double kaus = (ev + 0.01) * (std::exp(0.8 * 2.5 / (lambda - 1.0)) - 1.0);
    const ResultExtractFile nodes(read_bytes(run.dir / (run.id + "klst.xtr")));
    ASSERT_EQ(nodes.blocks(), 2);
    EXPECT_EQ(nodes.id(1) % 100000, 101);
    EXPECT_NEAR(nodes.value(1, 1, 0), 1000.0 * kaus, 1e-4 * 4.2464);
    // The chord inclinations of the four elements: the end elements turn more than the inner.
    const std::vector<double> psi = inclinations(run.listing());
    ASSERT_EQ(psi.size(), 4u) << run.listing();
    for (std::size_t e : {0u, 3u}) EXPECT_NEAR(std::abs(psi[e]), 3.0026e-3, 1e-4 * 3.0026e-3) << e;
    for (std::size_t e : {1u, 2u}) EXPECT_NEAR(std::abs(psi[e]), 1.2437e-3, 1e-4 * 1.2437e-3) << e;
    // Without load collectives only the set is computed: no combination reaches the extracts.
    EXPECT_EQ(ResultExtractFile(read_bytes(run.dir / (run.id + "lkom.xtr"))).blocks(), 0);
    EXPECT_EQ(run.file("lkex.xtr"), "");
}

TEST(IterativeProgram, FinerColumnBucklesCloserToEulersLoad) {
    // Four beams, eight elements: lambda = 12.9543, within 1e-4 of pi^2 EI / (L^2 P) = 12.9539.
    const IterativeRun run(buckling_column(1000.0, 1, 4));
    ASSERT_EQ(run.exit_code, 0) << run.report();
    const std::string listing = run.listing();
    const std::string label = " euler,phit,kaus,dmmax,umax ";
    const std::size_t p = listing.find(label);
    ASSERT_NE(p, std::string::npos) << listing;
    const double lambda = std::stod(listing.substr(p + label.size(), 12));
    EXPECT_NEAR(lambda, 12.9543, 1e-4 * 12.9543);
    const double euler = std::numbers::pi * std::numbers::pi * 21000.0 / (16.0 * 1000.0);
    EXPECT_NEAR(lambda, euler, 1e-4 * euler);
    EXPECT_NE(run.file("K101.pvw").find("Knicklast 12.95*N (LF101)"), std::string::npos);
}

TEST(IterativeProgram, BucklingSetWithoutAUsableModeIsWarned) {
    struct Case {
        const char* what;
        std::string input;
        const char* record;
    };
    const Case cases[] = {
        // Five nodes of three equations each: mode 16 does not exist.
        {"mode number beyond the equations", buckling_column(1000.0, 16), "#NO-9919    1   16"},
        // B-normalised, the mode of a huge compression has translations far below 1e-5.
        {"mode without translation", buckling_column(1.0e12), "#NO-9911    1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IterativeRun run(c.input);
        ASSERT_EQ(run.exit_code, 0) << run.report();
        EXPECT_NE(run.file(".ERF").find(c.record), std::string::npos) << run.report();
        EXPECT_EQ(run.file(".RTI").substr(0, 6), "STAT 2");
    }
}

// Mode -20 refuses, before the first load case, a bedded member, which its iterative pass cannot
// take (2151). (The conversion gives a concrete member a design option only in the modes 2, 22
// and -22, so that the refusal 2150 of mode -20 is not reached from the input.)
TEST(IterativeProgram, ModeMinus20RefusesABeddedMemberBeforeTheFirstLoadCase) {
    calcinput::CalculationInput in = cantilever(-20, {{10.0, 100.0}});
    in.beams[0].bedding = 20000.0, in.beams[0].width = 0.3;
    const IterativeRun run(in);
    EXPECT_NE(run.exit_code, 0);
    EXPECT_EQ(read_text(run.dir / (run.id + ".ERF")), "#NO 2151\n") << run.report();
    EXPECT_EQ(read_text(run.dir / (run.id + ".RTI")).rfind("STAT 3", 0), 0u);
    EXPECT_EQ(ResultExtractFile(read_bytes(run.dir / (run.id + "last.xtr"))).blocks(), 0);
}

}  // namespace

namespace {

// An IPE 300 of 12 m (Mpl = Wpl fy = 628.4 cm3 * 240000 / 1.1 kN/m2 = 137.1 kNm), clamped at both
// ends against rotation and deflection and held horizontally at its start only, under a uniform
// load q = factor * Mpl / L2, in mode 21.
calcinput::CalculationInput clamped_steel_beam(double factor) {
    const double L = 12.0, mpl = 628.4e-6 * 240000.0 / 1.1;
    calcinput::CalculationInput in;
    in.mode = 21;
    in.nodes = {{1, 0.0, 0.0, {calcinput::kFixed, calcinput::kFixed, calcinput::kFixed}},
                {2, L, 0.0, {0.0, calcinput::kFixed, calcinput::kFixed}}};
    calcinput::Beam b = column(1, 1, 2);
    b.material = 2, b.section_type = 0, b.grade1 = 0, b.grade2 = -1;
    b.section_lines = "        1 'IPE300' / \n";
    b.e = 210000.0, b.inertia = 8356.0, b.area = 53.81, b.modulus = 557.1;
    b.design_options = " 1 0 0 0";
    in.beams = {b};
    in.actions = {{1, 0, 0, 6, "Lasten"}};
    in.load_cases = {{1, 0, 1, 0, "Lastfall 1"}};
    in.loads = {{calcinput::LoadBlock::uniform, 1, 1, {factor * mpl / (L * L)}}};
    in.checks = collectives(1);
    return in;
}

// The hinge lines of the listing (" mmmm    x.xx   moment    phi").
std::vector<std::string> hinge_lines(const std::string& listing, const std::string& member) {
    std::vector<std::string> lines;
    std::size_t p = 0;
    while ((p = listing.find("\n " + member + " ", p)) != std::string::npos) {
        ++p;
        lines.push_back(listing.substr(p, listing.find('\n', p) - p));
    }
    return lines;
}

TEST(IterativeProgram, ClampedSteelBeamFormsItsEndHingesOneAtATime) {
    const double L = 12.0, mpl = 628.4e-6 * 240000.0 / 1.1;
    const IterativeRun run(clamped_steel_beam(14.0));
    ASSERT_EQ(run.exit_code, 0) << run.report();
    // Mid-span: q L2 / 8 - Mpl = 0.75 Mpl once both ends carry Mpl.
    EXPECT_NEAR(run.point(0, 1, L / 2, 5), 0.75 * mpl, 0.01 * 0.75 * mpl);
    const ResultExtractFile combinations(read_bytes(run.dir / (run.id + "lkom.xtr")));
    EXPECT_EQ(combinations.id(0) / 100000, 4) << combinations.id(0);
    const std::string listing = run.listing();
    const std::vector<std::string> lines = hinge_lines(listing, "10001");
    ASSERT_EQ(lines.size(), 2u) << listing;
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(lines[i]);
        // 1X I4 F8.2 F10.1 F10.4 (the member number of the converted model takes five digits).
        ASSERT_EQ(lines[i].size(), 1u + 5 + 8 + 10 + 10);
        EXPECT_EQ(std::stod(lines[i].substr(6, 8)), i == 0 ? 0.0 : 12.0);
        EXPECT_NEAR(std::abs(std::stod(lines[i].substr(14, 10))), mpl, 0.1);
    }
    // The end shear q L / 2 = 7 Mpl / L is 0.31 Qpl (Qpl = (h - t) s fy / sqrt 3): below 0.33,
    // so the limit stays Mpl.
    EXPECT_NEAR(std::abs(run.point(0, 1, 0.0, 4)), 7.0 * mpl / L, 0.01 * 7.0 * mpl / L);
    // One lkex block with the two hinge lines (beam 1, position, moment, rotation) and no
    // further lines.
    const std::string lkex = run.file("lkex.xtr");
    EXPECT_EQ(lkex.substr(0, 19), "#{0000000000\n    2\n") << lkex;
    EXPECT_NE(lkex.find("    1  0.12000E+02 -0.13711E+03"), std::string::npos) << lkex;
    EXPECT_EQ(lkex.substr(lkex.size() - 20), "\n    0\n#}0000000000\n") << lkex;
}

TEST(IterativeProgram, SteelBeamAboveItsCollapseLoadStopsAtTheThirdHinge) {
    // 16 Mpl / L2 makes the mechanism: after both end hinges the span cannot take a third.
    const IterativeRun run(clamped_steel_beam(17.0));
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.file(".ERF").find("#NO9920 0-0-0-10001"), std::string::npos) << run.report();
    EXPECT_EQ(run.file(".RTI").substr(0, 6), "STAT 3");
}

}  // namespace

namespace {

// A concrete beam of 0.3 x 0.6 m (B 25, BSt 420 S, E = 30000 MN/m2, covers 5 cm) with
// `bottom_percent` of the section given at the bottom.
calcinput::Beam concrete_beam(std::int32_t start, std::int32_t end, const std::string& bottom_percent) {
    calcinput::Beam b = column(1, start, end);
    b.material = 3, b.section_type = 1, b.grade1 = 1, b.grade2 = 1;
    b.section_lines =
        "        60.000000 30.000000 /\n        0.000000 5.000000  " + bottom_percent + " 5.000000  0.000000 /\n";
    b.e = 30000.0, b.inertia = 540000.0, b.area = 1800.0, b.modulus = 18000.0;
    b.design_options = " 0 0 0 0 0 0 0 0 0 0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 /";
    return b;
}

// A concrete cantilever of 4 m with 20 cm2 (1.111 %) given at the bottom, or none, clamped at
// node 1, under an end moment of 100 kNm that puts the bottom in tension, in `mode`.
calcinput::CalculationInput concrete_cantilever(std::int32_t mode, const std::string& bottom_percent = "1.111111") {
    calcinput::CalculationInput in;
    in.mode = mode;
    in.nodes = {{1, 0.0, 0.0, {calcinput::kFixed, calcinput::kFixed, calcinput::kFixed}}, {2, 4.0, 0.0, {}}};
    in.beams = {concrete_beam(1, 2, bottom_percent)};
    in.actions = {{1, 0, 0, 6, "Lasten"}};
    in.load_cases = {{1, 0, 1, 0, "Lastfall 1"}};
    in.loads = {{calcinput::LoadBlock::node, 1, 2, {0.0, 0.0, 100.0}}};
    in.checks = collectives(1);
    return in;
}

TEST(IterativeProgram, ConcreteCantileverFollowsItsCrackedStiffness) {
    const double E = 3.0e7, I = 0.3 * 0.6 * 0.6 * 0.6 / 12.0, L = 4.0, M = 100.0;
    const IterativeRun run(concrete_cantilever(22));
    ASSERT_EQ(run.exit_code, 0) << run.report();
    // I_eff / I = M / (E kappa I) at every point (value 11), with the given 20 cm2 at the bottom
    // (value 10) and the moment that puts it in tension.
    for (const double x : {0.0, 2.0, 4.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(run.point(0, 1, x, 10), 0.388, 0.01 * 0.388);
        EXPECT_NEAR(run.point(0, 1, x, 9), 20.0, 1e-3);
        EXPECT_NEAR(run.point(0, 1, x, 5), M, 1e-3);
    }
    // The tip deflection M L2 / (2 E I_eff), against 4.94 mm uncracked.
    EXPECT_NEAR(std::abs(run.node(0, 1, 1)), 1000.0 * M * L * L / (2.0 * E * 0.388 * I), 0.01 * 12.73);
    // The cracked state settled: no warning of an iteration that did not converge.
    EXPECT_EQ(run.file(".ERF").find("-9964"), std::string::npos) << run.report();
    EXPECT_EQ(run.file(".RTI").substr(0, 6), "STAT 1") << run.report();
}

// The beam without given reinforcement, simply supported over 6 m, in mode 2 with two
// combinations: q = 33.333 kN/m (M = 150 kNm at mid-span, Q = 100 kN at the supports), then half
// of it. Each combination's block carries the design for its own forces.
TEST(IterativeProgram, ConcreteBeamIsDesignedAfterEachCombinationAtItsPoints) {
    calcinput::CalculationInput in = concrete_cantilever(2, "0.000000");
    in.nodes = {{1, 0.0, 0.0, {calcinput::kFixed, calcinput::kFixed, 0.0}},
                {2, 6.0, 0.0, {0.0, calcinput::kFixed, 0.0}}};
    in.load_cases = {{1, 0, 1, 0, "Lastfall 1"}, {2, 0, 1, 0, "Lastfall 2"}};
    in.loads = {{calcinput::LoadBlock::uniform, 1, 1, {100.0 / 3.0}},
                {calcinput::LoadBlock::uniform, 2, 1, {50.0 / 3.0}}};
    in.checks = collectives(2);
    const IterativeRun run(in);
    ASSERT_EQ(run.exit_code, 0) << run.report();
    // Mid-span, all at the bottom (value 10). Bending, steel at 5 per mille: for 150 kNm the
    // concrete edge reaches -1.95 per mille (block 0.6181 beta_R b x, x = 0.1546 m, z = 0.8952 d),
    // so that As = 1.75 M / (z beta_S) = 262.5 / (0.4924 * 420000) = 12.69 cm2; for 75 kNm only
    // 6.09 cm2. Crack control, the same for both: the conversion gives every beam k0 = 1.0 and
    // ds = 10 mm; a / h = 0.083 scales the table by 1.2, so that sigma_s = 0.8 beta_S = 336 MN/m2,
    // and with beta_bZ = 0.25 * 35^(2/3) = 2.675 MN/m2 on the tension zone b h / 2,
    // As = k0 beta_bZ / sigma_s * 0.09 m2 = 7.17 cm2: above the bending value of 75 kNm.
    struct Block {
        double moment, bottom;
    };
    const Block blocks[] = {{150.0, 12.69}, {75.0, 7.17}};
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        EXPECT_NEAR(run.point(b, 1, 3.0, 5), blocks[b].moment, 0.001 * blocks[b].moment);
        EXPECT_NEAR(run.point(b, 1, 3.0, 9), blocks[b].bottom, 0.005 * blocks[b].bottom);
        EXPECT_EQ(run.point(b, 1, 3.0, 8), 0.0);
        // The supports carry no moment: neither bending nor crack control asks for steel.
        for (const double x : {0.0, 6.0}) {
            SCOPED_TRACE(x);
            EXPECT_EQ(run.point(b, 1, x, 8), 0.0);
            EXPECT_EQ(run.point(b, 1, x, 9), 0.0);
        }
    }
    // The design's trace lines stay out of the listing without a DUMP flag.
    EXPECT_EQ(run.listing().find("stbem"), std::string::npos);
    EXPECT_EQ(run.file(".RTI").substr(0, 6), "STAT 1") << run.report();
}

// The cantilever without given reinforcement. In mode 22 every point takes the design for
// 1.02 M (steel at 5 per mille, concrete edge -0.99 per mille: 4.69 cm2) and, having no base of
// its own, keeps that design's strains: kappa = 6.53e-3 / h, I_eff / I = M / (E kappa I) = 0.0567.
// In mode -22 the concrete check of the first pass (safety factor 1.75: 8.23 cm2) stores its
// maxima, and the second pass starts every point from them: the strain state of 8.23 cm2 under
// M (top -0.508, bottom fibre +1.326 per mille) gives I_eff / I = 0.202.
TEST(IterativeProgram, ModeMinus22TakesTheFirstPassMaximaIntoTheCrackedState) {
    const double E = 3.0e7, I = 0.3 * 0.6 * 0.6 * 0.6 / 12.0, L = 4.0, M = 100.0;
    struct Case {
        std::int32_t mode;
        double bottom, ratio;  // cm2 (value 10), I_eff / I (value 11)
    };
    const Case cases[] = {{22, 4.69, 0.0567}, {-22, 8.23, 0.202}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        calcinput::CalculationInput in = concrete_cantilever(c.mode, "0.000000");
        in.checks = collectives(1, "1.75");
        const IterativeRun run(in);
        ASSERT_EQ(run.exit_code, 0) << run.report();
        for (const double x : {0.0, 2.0, 4.0}) {
            SCOPED_TRACE(x);
            EXPECT_NEAR(run.point(0, 1, x, 9), c.bottom, 0.005 * c.bottom);
            EXPECT_NEAR(run.point(0, 1, x, 10), c.ratio, 0.01 * c.ratio);
        }
        EXPECT_NEAR(std::abs(run.node(0, 1, 1)), 1000.0 * M * L * L / (2.0 * E * c.ratio * I),
                    0.01 * 1000.0 * M * L * L / (2.0 * E * c.ratio * I));
        EXPECT_EQ(run.file(".RTI").substr(0, 6), "STAT 1") << run.report();
    }
}

}  // namespace

namespace {

// The sine series of a simply supported beam-column on an elastic foundation,
// EI w'''' + P w'' + k w = q (P compression): w_n = q_n / (EI a^4 - P a^2 + k), a = n pi / L,
// q_n = 4 q / (n pi) for odd n; M = -EI w''.
struct BeddedSeries {
    double L, EI, k, q, P;
    std::pair<double, double> at(double x) const {  // w (m), M (kNm, sagging positive)
        double w = 0.0, m = 0.0;
        for (int n = 1; n < 20000; n += 2) {
            const double a = n * std::numbers::pi / L;
            const double wn = 4.0 * q / (n * std::numbers::pi) / (EI * a * a * a * a - P * a * a + k);
            w += wn * std::sin(a * x);
            m += EI * a * a * wn * std::sin(a * x);
        }
        return {w, m};
    }
};

// A beam of 8 m (EI = 21000 kNm2) on a foundation of C_b = 1000 kN/m3 and width 1 m, simply
// supported and held in x at its start, under q = 20 kN/m and P pressing its end, in mode 20;
// `area` in cm2 (EA = 2.1e6 kN for 100). As a bedded beam it is divided into eight segments of
// 1 m, whose beam points lie at their ends and middles.
calcinput::CalculationInput bedded_beam_column(double P, double area, std::int32_t tension_free) {
    calcinput::CalculationInput in;
    in.mode = 20;
    in.nodes = {{1, 0.0, 0.0, {calcinput::kFixed, calcinput::kFixed, 0.0}},
                {2, 8.0, 0.0, {0.0, calcinput::kFixed, 0.0}}};
    in.beams = {column(1, 1, 2)};
    in.beams[0].bedding = 1000.0;
    in.beams[0].width = 1.0;
    in.beams[0].area = area;
    in.beams[0].tension_free = tension_free;
    in.actions = {{1, 0, 0, 6, "Lasten"}};
    in.load_cases = {{1, 0, 1, 0, "Lastfall 1"}};
    in.loads = {{calcinput::LoadBlock::uniform, 1, 1, {20.0}}};
    if (P > 0.0) in.loads.push_back({calcinput::LoadBlock::node, 1, 2, {-P, 0.0, 0.0}});
    in.checks = collectives(1);
    return in;
}

TEST(IterativeProgram, BeddedBeamColumnFollowsTheSeriesInsideItsSegments) {
    // The moments inside a segment come from its end forces carried along with the loads and the
    // foundation pressure of the solution. The pressure is taken linear between the segment's end
    // deflections, which leaves the middle of a segment up to 3.8e-4 below the series here (as
    // in first order); the deflections and the moments at the segment ends agree to 1e-4. A
    // normal force shortens the chord by N / EA, which the second-order geometry keeps (next
    // test): with P the member is made 100 times stiffer in EA.
    struct Case {
        const char* what;
        double P, area;
        std::int32_t tension_free;
    };
    const Case cases[] = {
        {"without normal force", 0.0, 100.0, 0},
        {"P = 1500 kN", 1500.0, 10000.0, 0},
        {"P = 1500 kN, tension exclusion set (the beam presses everywhere)", 1500.0, 10000.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BeddedSeries series{8.0, 21000.0, 1000.0, 20.0, c.P};
        const IterativeRun run(bedded_beam_column(c.P, c.area, c.tension_free));
        ASSERT_EQ(run.exit_code, 0) << run.report();
        const double w_max = series.at(4.0).first, m_max = series.at(4.0).second;
        for (const double x : {0.5, 1.0, 1.5, 2.5, 3.0, 3.5, 4.0, 5.5, 6.5, 7.5}) {
            SCOPED_TRACE(x);
            const auto [w, m] = series.at(x);
            const bool inside = x != std::floor(x);
            EXPECT_NEAR(run.point(0, 1, x, 1), 1000.0 * w, 1e-4 * 1000.0 * w_max);
            EXPECT_NEAR(run.point(0, 1, x, 5), m, (inside ? 4e-4 : 1e-4) * m_max);
        }
        EXPECT_TRUE(exclusion_lines(run.listing()).empty());
    }
}

TEST(IterativeProgram, SecondOrderGeometryKeepsTheChordShorteningOfTheNormalForce) {
    // The chord of the deformed element, its length and its rotation, come from the end
    // displacements including the shortening N / EA, and the beam-column takes the current chord
    // length: the members are those of an extensible beam, where the series and the Fourier
    // solution below are of an inextensible one. Against them the kernel's values move by a few
    // times N / EA; with EA 100 (beam) or 10000 (column) times larger they agree to 1e-4.
    {
        SCOPED_TRACE("bedded beam-column, P = 1500 kN, EA = 2.1e6 kN: N / EA = 7.1e-4");
        const BeddedSeries series{8.0, 21000.0, 1000.0, 20.0, 1500.0};
        const IterativeRun run(bedded_beam_column(1500.0, 100.0, 0));
        ASSERT_EQ(run.exit_code, 0) << run.report();
        const auto [w, m] = series.at(4.0);
        EXPECT_NEAR(run.point(0, 1, 4.0, 1) / (1000.0 * w) - 1.0, -6.77e-4, 0.2e-4);
        EXPECT_NEAR(run.point(0, 1, 4.0, 5) / m - 1.0, 8.50e-4, 0.2e-4);
    }
    // The pinned column of 4 m (four elements) at lambda = 2.5 with its first mode as the
    // imperfection (umax 0.01 m, creep 1.0) in a collective of load case 1 and the imperfection.
    // The additional deflection of a polygon w0 with the slope jumps d_i at x_i is
    // sum_n a_n (N / N_n) / (1 - N / N_n) sin(n pi x / L), a_n = -2 / (L b^2) sum_i d_i sin(b x_i),
    // b = n pi / L, N_n = n^2 pi^2 EI / L^2.
    struct Case {
        const char* what;
        double area, deviation, tolerance;
    };
    const Case cases[] = {
        {"EA = 2.1e6 kN: N / EA = 2.5e-3", 100.0, -1.46e-2, 0.05e-2},
        {"EA = 2.1e10 kN", 1.0e6, 0.0, 1e-4},
    };
    const double L = 4.0, EI = 21000.0, P = 12.9605 * 1000.0 / 2.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = buckling_column(P, 1, 2, c.area);
        const std::string creep = " 0.010000 0.000000 /";
        ASSERT_NE(text.find(creep), std::string::npos);
        text.replace(text.find(creep), creep.size(), " 0.010000 1.000000 /");
        const std::string checks = "#NACHWEISE\n 0 /\n";
        ASSERT_NE(text.find(checks), std::string::npos);
        text.replace(text.find(checks), checks.size(),
                     "#NACHWEISE\n 1 1 0 1 1 'Kollektive' /\n     1.0 /\n     0 /\n     1 0 2 'LK' /\n"
                     "         1 1.0 1.0 /\n         -1 1.0 1.0 /\n     1 /\n 0 /\n");
        const IterativeRun run(text);
        ASSERT_EQ(run.exit_code, 0) << run.report();
        EXPECT_NE(run.listing().find(" euler,phit,kaus,dmmax,umax 2.5 1 "), std::string::npos);
        // The polygon: the imperfection set's shape (load-case block 1) at the five nodes of the
        // division; the combination's deflection at the same points is the additional one.
        const auto lists = extract_fixture::read_system_lists(read_bytes(run.dir / (run.id + "syst.xtr")));
        const ResultExtractFile sets(read_bytes(run.dir / (run.id + "last.xtr")));
        const ResultExtractFile combination(read_bytes(run.dir / (run.id + "lkom.xtr")));
        std::array<double, 5> w0{}, w{};
        for (std::size_t i = 0; i < 5; ++i) {
            const std::int32_t beam = i < 2 ? 1 : 2;
            const int r = extract_fixture::point_record(lists, beam, static_cast<double>(i) - 2.0 * (beam - 1));
            ASSERT_GE(r, 0);
            w0[i] = sets.value(1, r, 1) / 1000.0;
            w[i] = combination.value(0, r, 1) / 1000.0;
        }
        EXPECT_NEAR(w0[2], 0.0164386, 1e-6);  // kaus of the listing
        const double h = L / 4.0, n1 = std::numbers::pi * std::numbers::pi * EI / (L * L);
        double extra = 0.0;  // at mid-height
        for (int n = 1; n < 20000; ++n) {
            const double b = n * std::numbers::pi / L;
            double a = 0.0;
            for (std::size_t i = 1; i < 4; ++i)
                a += ((w0[i + 1] - w0[i]) / h - (w0[i] - w0[i - 1]) / h) * std::sin(b * static_cast<double>(i) * h);
            a *= -2.0 / (L * b * b);
            const double r = P / (n * n * n1);
            extra += a * r / (1.0 - r) * std::sin(b * L / 2.0);
        }
        EXPECT_NEAR(w[2] / extra - 1.0, c.deviation, c.tolerance) << w[2] << " " << extra;
    }
}

}  // namespace
