#pragma once
// The input and result block of every computation, and results 1..20 of the result vector.

#include <cstdint>

namespace calc::concrete::kernel {

// selector 1: the input part (heading and given values; results 1..3); selector 2 or −2: the
// result part (results 4..20; −2 also stores the point stresses through sigeps()). `mode` is
// 1 or −1 for mode 1 (set to 1 by the input part), else 2, 3 or 4.
void auserg(std::int32_t output_unit, std::int32_t input_unit, std::int32_t& mode, std::int32_t selector, double n,
            double my, double mz, double angle_or_stiffness, double reached_safety, double mue_percent);

}  // namespace calc::concrete::kernel
