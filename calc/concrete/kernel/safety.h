#pragma once
// Safety factor of the kernel section against N, MY and MZ.
//
// The limit strain state (dkz, alf) whose resultant points in the direction of the action is
// searched by a Newton iteration in a normalised force space; the safety factor is the ratio
// of the two lengths there.

#include <cstdint>

namespace calc::concrete::kernel {

// `start_dkz` at most 33 gives start values (with `start_alf`); the callers pass 0.0 and 99.0.
// N, MY, MZ are working storage: on success (ierr 0) they hold the ultimate forces on the ray
// of the action and `safety` the factor; on failure ierr = 1 and safety = 0.
void sicher(std::int32_t output_unit, double start_alf, double start_dkz, double& n, double& my, double& mz,
            double& safety, std::int32_t& ierr);

}  // namespace calc::concrete::kernel
