#pragma once
// Stress resultants of a strain plane over the kernel section, and the edge strains and limit
// strain states of the plane.
//
// N = ∫σ dA, MY = ∫σ·z dA, MZ = −∫σ·y dA (compression negative), taken about the reference
// point once section_report() has fixed it. A counter-clockwise polygon adds its area, a
// clockwise one subtracts it.

#include <cstdint>

namespace calc::concrete::kernel {

// `dkz` values at or above this leave the plane as it is (callers pass 99.0).
inline constexpr double kNoLimitState = 99.0;

// Edge strains eps1b, eps2b, eps2s of the current plane; with dkz < 50 the plane (through the
// origin) is first mapped onto the limit strain state dkz (0 uniform compression .. 33
// uniform tension). `fine` tells the line-group integration to subdivide.
void dehn12(std::int32_t output_unit, double dkz, std::int32_t& fine);

// Resultants of a point group (bars) and of a line group (thin walls), added to the sums.
void sparep(std::int32_t output_unit, double& ngr, double& mygr, double& mzgr, std::int32_t line,
            std::int32_t first_point, std::int32_t last_point, double factor);
void spalin(std::int32_t output_unit, double& ngr, double& mygr, double& mzgr, std::int32_t line,
            std::int32_t first_point, std::int32_t last_point, std::int32_t fine, double factor);

// Resultants of a polygon group by boundary integration (alf: gradient direction, radians),
// added to N, MY, MZ. Points are 1-based numbers.
void ispref(std::int32_t output_unit, double alf, double& n, double& my, double& mz, std::int32_t line,
            std::int32_t first_point, std::int32_t last_point, double factor);

// Raises zmax to the largest c1·y + c2·z over points i1..i2 (1-based); returns the number of
// the last point that reached it (0 when none did).
int max_projection(double& zmax, const double* point_y, const double* point_z, double c2, double c1, int i1, int i2);

// Resultants of the section. selector 2: the plane in the common storage; otherwise the plane
// is built from eps1b, eps2s and the direction alf (degrees) from fibre 1 to fibre 2.
// ierr = 1 when the fibres coincide; a call with ierr already 1 integrates nothing.
void spareq(std::int32_t output_unit, std::int32_t selector, double alf, double dkz, double& n, double& my, double& mz,
            std::int32_t& ierr);

// Resultants of the plane through the origin with unit gradient in direction alf (radians),
// mapped onto limit state dkz.
void spareg(std::int32_t output_unit, double alf, double dkz, double& n, double& my, double& mz, std::int32_t& ierr);

}  // namespace calc::concrete::kernel
