#pragma once
// Directions in the normalised force space of the safety-factor search.
//
// n = N/nn, my = (MY − zn·N)/myn, mz = (MZ + yn·N)/mzn with the reference values of `norm`;
// a force is described by ALFM = atan2(mz, my), ALFN = atan2(n, √(my² + mz²)) and its length.

#include <cstdint>
#include <string>

namespace calc::concrete::kernel {

// Normalises (N, MY, MZ) in place and gives ALFM, ALFN and the length R; ierr = 1 (arguments
// untouched) when a reference value of `norm` is below 1e-12.
void tranor(std::int32_t output_unit, double& n, double& my, double& mz, double& alfm, double& alfn, double& r,
            std::int32_t& ierr);

// Evaluates the limit state (alf radians, dkz) and the deviation of its normalised resultant's
// direction from the target (ALFM, ALFN). The resultant (normalised) lands in n, my, mz. The
// 48-character state text is written only above trace level 0.
void differ(std::int32_t output_unit, std::string& state_text, double alf, double dkz, double target_alfm,
            double target_alfn, double& r, double& dalfm, double& dalfn, double& norm, double& n, double& my,
            double& mz, std::int32_t& ierr);

// a − b wrapped into [−π, π].
double angdiff(double a, double b);

// x shifted by whole turns into [−π, π) (for x ≥ −11π).
double angwrap(double x);

}  // namespace calc::concrete::kernel
