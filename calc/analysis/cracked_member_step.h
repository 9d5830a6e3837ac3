#pragma once
// The per-member work of the cracked-state iteration (kernel mode 22): at eleven points of a
// reinforced-concrete member (or of one part of a divided member) the reinforcement, the
// cracked strain state under the point's N and M and its curvature, condensed into one effective
// moment of inertia by a least-squares fit of M = EI·κ.

#include <cstdint>

#include "calc/kernel/entry.h"

namespace calc::analysis {

// "#NO" 2I7 2F10.3: -1053, member, N, limit: the normal force at the member's first point lies
// beyond what the section takes with 9 % reinforcement (the step goes on).
inline constexpr std::int32_t kBeyondCrushingLimit = -1053;

// The effective moment of inertia of a member from its fit sums: S1 the mean of |M·κ|, S2 that
// of κ², E the modulus and I0 the uncracked moment of inertia; bounded to [1e-4 I0, 1e4 I0], I0
// itself without curvature.
double fitted_inertia(double s1, double s2, double E, double I0);

// Member `member` (1..nstab), `part` 0 for an undivided member or 1..p for a part of a member
// divided into p parts; works on the record in the working slot, which the caller stores back.
// Writes IND4 word 3 and the per-point reinforcement and strains of evxx.
void rc_member_step(kernel::Pass& pass, std::int32_t member, std::int32_t part);

}  // namespace calc::analysis
