#pragma once
// Assembly of the global stiffness matrix K and the geometric matrix K_G in skyline storage,
// with the equivalent nodal loads of the members, the correction for prescribed support
// displacements and the supports and springs.

#include <cstdint>

#include "calc/run/base/member_record.h"
#include "calc/run/base/pass_layout.h"

namespace calc::analysis {

// stb20: both matrices of `skym` must be cleared, `last` hold the node loads (or out-of-balance
// forces) and `stuv` the prescribed displacements. `kind` 1 assembles everything;
// kLoadTermsOnly builds the load terms and the equivalent nodal loads only and leaves SKYM as it
// is (the linear pass keeps the factorised matrix for the next load case, STUV being zero).
inline constexpr std::int32_t kLoadTermsOnly = 2;
void stb20(const PassVectors& v, std::int32_t kind);

}  // namespace calc::analysis
