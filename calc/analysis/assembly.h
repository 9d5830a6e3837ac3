#pragma once
// Assembly of the global stiffness matrix K and the geometric matrix K_G in skyline storage,
// with the equivalent nodal loads of the members, the correction for prescribed support
// displacements and the supports and springs.

#include <cstdint>
#include <span>

#include "calc/kernel/entry.h"

namespace calc::analysis {

// stb20: the matrices of `skym` that it assembles (assembled_matrices) must be cleared, `last`
// hold the node loads (or out-of-balance forces) and `stuv` the prescribed displacements. `kind`
// 1 assembles everything; kLoadTermsOnly builds the load terms and the equivalent nodal loads
// only and leaves SKYM as it is (the linear pass keeps the factorised matrix for the next load
// case, STUV being zero).
inline constexpr std::int32_t kLoadTermsOnly = 2;
void stb20(kernel::Pass& pass, const kernel::PassVectors& v, std::int32_t kind);

// What stb20 assembles into: K, and behind it K_G while the geometric matrix is active (the
// eigenvalue problem of the buckling sets); without it K_G would be zero and nothing reads it,
// so its half of SKYM is left untouched, and its pages unused.
std::span<double> assembled_matrices(const kernel::PassVectors& v, const kernel::KernelState& ks);

}  // namespace calc::analysis
