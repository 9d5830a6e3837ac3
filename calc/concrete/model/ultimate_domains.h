#pragma once
// The boundary of the admissible strain domains of a reinforced-concrete section, walked from
// uniform tension to uniform compression: the steel branch (domains 1 and 2), the concrete
// branch (3 and 4) and the pivot branch (5).
//
// A state is a pair of strains (plain, tension positive): eps_A at the near edge level zA and
// eps_B at the far edge level zB; levels downward from the top fibre.

#include <cstdint>

namespace calc::concrete::model {

struct UltimateBoundary {
    double zA = 0;        // near edge
    double zs = 0;        // tension-side steel
    double zB = 0;        // far edge
    double zpiv = 0;      // pivot level of domain 5
    double eps_slim = 0;  // limit strain of the tension steel (positive)
    double eps_piv = 0;   // pivot strain: the parabola strain of the concrete (negative)
    double eps_clim = 0;  // concrete limit strain (negative)
};

enum DomainCode : std::int32_t {
    kOffBoundary = 0,
    kPivotBranch = 5,
    kSteelBranch = 12,
    kConcreteBranch = 34,
};

// Results of step_ultimate_domain.
enum DomainStep : std::int32_t {
    kStepOnBoundary = 0,
    kTensionEndReached = -1,
    kCompressionEndReached = -2,
    kStateOffBoundary = 1,  // the pair was left unchanged
};

// The branch on which the pair lies; strains are compared rounded to 10 decimals.
DomainCode ultimate_domain(double eps_A, double eps_B, const UltimateBoundary& b);

// Moves the pair by `step` (negative: towards compression) along the boundary.
DomainStep step_ultimate_domain(double& eps_A, double& eps_B, const UltimateBoundary& b, double step);

}  // namespace calc::concrete::model
