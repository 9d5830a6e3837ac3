#pragma once
// The factors of the last first-order stiffness matrix of the iterative pass. Its first-order
// solutions (of every combination, of the reference combinations of the buckling sets, and the
// passes of kernel mode 2) and the elastic stiffness of the buckling sets' eigenvalues assemble
// a matrix that depends only on the model and the foundation springs, so that it is often the
// same, bit for bit, as the one factorised before; such a
// matrix takes the kept factors instead of being factorised again. The factorisation is
// deterministic, so the factors, the solution and the pivot messages are those a new
// factorisation would give.

#include <cstdint>
#include <span>
#include <vector>

#include "calc/analysis/skyline.h"

namespace calc::analysis {

class KeptFactors {
public:
    // Replaces the assembled matrix by its L.D.L^T factors, as sky_decompose does (with its
    // messages), and solves v; the factors come from the kept ones when the matrix is the one
    // kept. Returns true when it factorised.
    bool solve(std::span<double> matrix, std::span<const std::int32_t> maxa, std::span<double> v, std::int32_t neq,
               std::int32_t& error_equation, std::span<const double> fest);
    // The factorisation alone (the buckling sets' elastic stiffness, which the eigenvalue
    // solution takes factorised): the matrix replaced by its factors as solve does.
    bool factorise(std::span<double> matrix, std::span<const std::int32_t> maxa, std::int32_t neq,
                   std::int32_t& error_equation);
    void clear();

private:
    std::vector<double> assembled_;
    std::vector<std::int32_t> maxa_;
    std::vector<double> factors_;
    solver::SkylineFactorisation outcome_;
};

// The store of a pass is its PassSteps::first_order_factors (pass_steps.h), emptied by the
// iterative set-up and at the end of the pass.

}  // namespace calc::analysis
