/*
 * Places a pair of edge strains on the failure boundary and moves it along that boundary.
 * ultimate_domain tests the branches in order, steel then concrete then pivot, each by whether the
 * strain line meets the branch's fixed strain at its level. step_ultimate_domain uses that branch
 * to decide how a step moves the pair, clamping at branch ends so the pair passes onto the next
 * branch.
 */
#include "calc/concrete/model/ultimate_domains.h"

#include <cmath>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/strain_line.h"

namespace calc::concrete::model {

namespace {

// Strains equal after rounding to 10 decimals, within 1e-10, count as the same.
bool same_strain(double a, double b) {
    using calc::concrete::kernel::round_decimals;
    const double d = round_decimals(a, 10) - round_decimals(b, 10);
    return -1e-10 < d && d < 1e-10;
}

}  // namespace

// The order decides corner pairs: a pair with steel at eps_slim and eps_A at eps_clim reports the
// steel branch.
DomainCode ultimate_domain(double eps_A, double eps_B, const UltimateBoundary& b) {
    if (same_strain(line_through(b.zA, eps_A, b.zB, eps_B, b.zs), b.eps_slim)) return kSteelBranch;
    if (same_strain(eps_A, b.eps_clim) && eps_B >= 0.0) return kConcreteBranch;
    if (same_strain(line_through(b.zA, eps_A, b.zB, eps_B, b.zpiv), b.eps_piv)) return kPivotBranch;
    return kOffBoundary;
}

// The steel branch turns about zs. With zA = 0, zs = 0.27, zB = 0.3 and step -0.001, eps_A falls
// by 0.0009 and eps_B rises by 0.0001, keeping the steel strain fixed. An overshoot past eps_clim
// shifts both strains onto the concrete branch, and the concrete and pivot branches hand over in
// the same way.
DomainStep step_ultimate_domain(double& eps_A, double& eps_B, const UltimateBoundary& b, double step) {
    const double d = std::fabs(b.zA - b.zB);
    switch (ultimate_domain(eps_A, eps_B, b)) {
        case kSteelBranch:
            // Rotation about the steel level.
            eps_A += step * std::fabs(b.zA - b.zs) / d;
            eps_B -= step * std::fabs(b.zB - b.zs) / d;
            if (eps_A > b.eps_slim) {
                eps_A = b.eps_slim;
                eps_B = b.eps_slim;
                return kTensionEndReached;
            }
            if (eps_A < b.eps_clim) {
                eps_B += eps_A - b.eps_clim;
                eps_A = b.eps_clim;
            }
            return kStepOnBoundary;
        case kConcreteBranch: {
            // Turning about the near edge.
            eps_B += step;
            const double t = line_through(b.zA, eps_A, b.zB, eps_B, b.zs);
            if (t > b.eps_slim) {
                const double b0 = eps_B;
                eps_B = line_through(b.zA, eps_A, b.zs, b.eps_slim, b.zB);
                eps_A += b0 - eps_B;
            } else if (eps_B < 0.0) {
                eps_B = std::fabs(b.zB - b.zpiv) * eps_B / std::fabs(b.zB - b.zA);
                eps_A = line_through(b.zB, eps_B, b.zpiv, b.eps_piv, b.zA);
            }
            return kStepOnBoundary;
        }
        case kPivotBranch:
            eps_B += step * std::fabs(b.zB - b.zpiv) / std::fabs(b.zB - b.zA);
            eps_A = line_through(b.zB, eps_B, b.zpiv, b.eps_piv, b.zA);
            if (eps_B > 0.0) {
                eps_A = b.eps_clim;
            } else if (eps_B < b.eps_piv) {
                eps_A = b.eps_clim;
                eps_B = b.eps_clim;
                return kCompressionEndReached;
            }
            return kStepOnBoundary;
        default: return kStateOffBoundary;
    }
}

}  // namespace calc::concrete::model
