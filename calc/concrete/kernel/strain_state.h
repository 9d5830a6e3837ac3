#pragma once
// Strain state of the kernel section for given forces.

#include <cstdint>

namespace calc::concrete::kernel {

// Finds the plane (eps0, deps_dy, deps_dz) whose resultants are N, MY, MZ by a modified Newton
// iteration from the start plane; on success N, MY, MZ hold the plane's resultants and
// `dm_dk` the tangent bending stiffness in the direction of the moment. ierr = 1 on failure
// (also when the section cannot carry the action: safety factor below 0.995).
void dehnzu(std::int32_t output_unit, double& n, double& my, double& mz, double start_eps0, double start_deps_dy,
            double start_deps_dz, double& dm_dk, std::int32_t& ierr);

}  // namespace calc::concrete::kernel
