// calc in the iterative modes from the calculation input to the combination extracts: small
// frames with one load collective of factor 1.0, their results read back from <id>klkm.xtr and
// held against the closed forms of second-order theory, and the text extract <id>lkex.xtr.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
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

// One check with `n` load collectives, collective c of load case c with factor 1.0.
std::string collectives(int n) {
    std::string text = " 1 1 0 " + std::to_string(n) + " 1 'Kollektive' /\n     1.0 /\n     0 /\n";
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

struct CalcRun {
    ScratchDir dir;
    std::string id = "ITER";
    int exit_code = -1;

    explicit CalcRun(const calcinput::CalculationInput& in, const std::string& before = {}) {
        write_text(dir / (id + ".EIN"), calcinput::calculation_input_text(in));
        calcinput::write_user_sections(dir.path(), id);
        if (!before.empty()) write_text(dir / (id + "lkex.xtr"), before);
        const std::string command = "VEMOMEM=16 RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                    "' '" PLANEFRAME_CALC_EXE "' " + id + " > calc.out 2>&1";
        exit_code = testsupport::run_command(command, dir.path());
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
        const CalcRun run(cantilever(c.mode, {{H, c.p}}));
        ASSERT_EQ(run.exit_code, 0) << run.report();
        EXPECT_NEAR(std::abs(run.node(0, 1, 0)), c.displacement_mm, c.tolerance * c.displacement_mm);
        EXPECT_NEAR(std::abs(run.node(0, 0, 5)), c.moment, c.tolerance * c.moment);
    }
}

TEST(IterativeProgram, LkexHoldsOneBlockPerCombinationAndReplacesAnOlderFile) {
    const CalcRun run(cantilever(20, {{10.0, 500.0}, {5.0, 100.0}}), "older file\n");
    ASSERT_EQ(run.exit_code, 0) << run.report();
    EXPECT_EQ(read_text(run.dir / (run.id + "lkex.xtr")),
              "#{0000000000\n    0\n    0\n#}0000000000\n#{0000000001\n    0\n    0\n#}0000000001\n");
}

// A pinned column of 4 m as two beams, 1000 kN on its top in load case 1, one imperfection in
// the shape of its first buckling mode (eccentricity 0.01 m, creep 0, taken as 2.5) with load
// case 1 as its reference load.
std::string buckling_column() {
    calcinput::CalculationInput in;
    in.mode = 20;
    in.nodes = {{1, 0.0, 0.0, {calcinput::kFixed, calcinput::kFixed, 0.0}},
                {2, 0.0, -2.0, {}},
                {3, 0.0, -4.0, {calcinput::kFixed, 0.0, 0.0}}};
    in.beams = {column(1, 1, 2), column(2, 2, 3)};
    in.actions = {{1, 0, 0, 6, "Lasten"}};
    in.load_cases = {{1, 0, 1, 0, "Lastfall 1"}};
    in.loads = {{calcinput::LoadBlock::node, 1, 3, {0.0, 1000.0, 0.0}}};
    std::string text = calcinput::calculation_input_text(in);
    const std::string none = "IMPERFEKTIONEN\n 0 /\n";
    const std::size_t p = text.find(none);
    EXPECT_NE(p, std::string::npos);
    if (p != std::string::npos)
        text.replace(p, none.size(),
                     "IMPERFEKTIONEN\n 1 /\n  1 1 'Knickfigur 1' /\n1 1 0.010000 0.000000 /\n1 /\n1 1.000000 /\n");
    return text;
}

TEST(IterativeProgram, BucklingSetTitlesItsPictureWithTheBucklingFactor) {
    ScratchDir dir;
    write_text(dir / "KNIC.EIN", buckling_column());
    calcinput::write_user_sections(dir.path(), "KNIC");
    const std::string command = "VEMOMEM=16 RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                "' '" PLANEFRAME_CALC_EXE "' KNIC > calc.out 2>&1";
    ASSERT_EQ(testsupport::run_command(command, dir.path()), 0) << read_text(dir / "calc.out");
    // Four elements: lambda = 12.9605 (Euler's pi^2 EI / (L^2 P) = 12.9539).
    const std::string picture = read_text(dir / "KNICK101.pvw");
    EXPECT_NE(picture.find("Knicklast 12.96*N (LF101)"), std::string::npos) << picture.substr(0, 200);
    EXPECT_NE(read_text(dir / "KNICL101.pvw").find("Kriech-Dauerlast"), std::string::npos);
}

// Mode -20 refuses, before the first load case, a bedded member, which its iterative pass cannot
// take (2151). (The conversion gives a concrete member a design option only in the modes 22 and
// -22, so that the refusal 2150 of mode -20 is not reached from the input.)
TEST(IterativeProgram, ModeMinus20RefusesABeddedMemberBeforeTheFirstLoadCase) {
    calcinput::CalculationInput in = cantilever(-20, {{10.0, 100.0}});
    in.beams[0].bedding = 20000.0, in.beams[0].width = 0.3;
    const CalcRun run(in);
    EXPECT_NE(run.exit_code, 0);
    EXPECT_EQ(read_text(run.dir / (run.id + ".ERF")), "#NO 2151\n") << run.report();
    EXPECT_EQ(read_text(run.dir / (run.id + ".RTI")).rfind("STAT 3", 0), 0u);
    EXPECT_EQ(ResultExtractFile(read_bytes(run.dir / (run.id + "last.xtr"))).blocks(), 0);
}

}  // namespace
