#include "calc/analysis/kept_factors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "calc/run/base/entry.h"
#include "tests/calc/analysis/solver_run.h"

namespace calc::analysis {
namespace {

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Three equations, the second nearly a mechanism with the first: its pivot of 1e-14 is a
// warning 3661; the third stands apart (a +0 above its diagonal).
const std::vector<std::int32_t> kMaxa{1, 2, 4, 6};
const std::vector<double> kMatrix{1.0, 1.0 + 1e-14, -1.0, 3.0, 0.0};

struct Solved {
    std::vector<double> factors, x;
};

// What the solver gives for the matrix when it factorises it anew.
Solved fresh_solution(const std::vector<double>& matrix, std::vector<double> x) {
    Solved s{matrix, std::move(x)};
    std::int32_t err = 0;
    sky_solve(s.factors, kMaxa, s.x, 3, 1, err);
    return s;
}

bool same_as(const std::vector<double>& factors, const std::vector<double>& x, const Solved& s) {
    return same_bits(factors, s.factors) && same_bits(x, s.x);
}

TEST(KeptFactors, TheSameMatrixSolvesWithTheKeptFactorsAndItsWarningsAgain) {
    SolverRun run;
    KeptFactors kept;
    std::int32_t err = 0;
    std::vector<double> first = kMatrix, x{1.0, 2.0, 3.0};
    EXPECT_TRUE(kept.solve(first, kMaxa, x, 3, err, {}));
    EXPECT_EQ(err, 0);
    EXPECT_EQ(run::base::warning_count(), 1);

    // Bit for bit the matrix and the solution a new factorisation gives, and its warning.
    std::vector<double> again = kMatrix, y{1.0, 2.0, 3.0};
    EXPECT_FALSE(kept.solve(again, kMaxa, y, 3, err, {}));
    const Solved fresh = fresh_solution(kMatrix, {1.0, 2.0, 3.0});
    EXPECT_TRUE(same_as(again, y, fresh));
    EXPECT_TRUE(same_bits(x, fresh.x));
    EXPECT_EQ(run::base::warning_count(), 3);
    const std::string erf = run.messages();
    EXPECT_EQ(erf.substr(0, 13), "#NO-3661    2");
}

TEST(KeptFactors, AChangedMatrixIsFactorisedAgain) {
    SolverRun run;
    KeptFactors kept;
    std::int32_t err = 0;
    std::vector<double> m = kMatrix, x{1.0, 0.0, 0.0};
    ASSERT_TRUE(kept.solve(m, kMaxa, x, 3, err, {}));
    struct Case {
        const char* name;
        std::size_t position;
        double value;
    };
    // A changed spring on a diagonal, and a +0 turned into -0 (its sign may stay in the factors).
    const Case cases[] = {{"diagonal", 3, 3.5}, {"sign of a zero", 4, -0.0}};
    for (const Case& c : cases) {
        std::vector<double> a = kMatrix, xa{1.0, 0.0, 0.0};
        kept.solve(a, kMaxa, xa, 3, err, {});
        std::vector<double> changed = kMatrix;
        changed[c.position] = c.value;
        std::vector<double> b = changed, xb{1.0, 0.0, 0.0};
        EXPECT_TRUE(kept.solve(b, kMaxa, xb, 3, err, {})) << c.name;
        EXPECT_TRUE(same_as(b, xb, fresh_solution(changed, {1.0, 0.0, 0.0}))) << c.name;
    }
}

TEST(KeptFactors, AFailedFactorisationStopsTheRunAndKeepsNothing) {
    SolverRun run;
    KeptFactors kept;
    std::int32_t err = 0;
    // Two nodes joined by a unit spring, supported nowhere: the second pivot is 0.
    const std::vector<std::int32_t> maxa{1, 2, 4};
    std::vector<double> m{1.0, 1.0, -1.0}, v{1.0, 0.0};
    EXPECT_THROW(kept.solve(m, maxa, v, 2, err, {}), run::base::FatalStop);
    EXPECT_EQ(err, 2);
    std::vector<double> again{1.0, 1.0, -1.0}, w{1.0, 0.0};
    EXPECT_THROW(kept.solve(again, maxa, w, 2, err, {}), run::base::FatalStop);
}

}  // namespace
}  // namespace calc::analysis
