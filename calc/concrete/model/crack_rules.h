#pragma once
// The rules of the crack check that the strip-section check and the general-section check share:
// the limiting-diameter tables with their distance factor, the permissible bar diameters of the
// two crack-width methods, the solvers of the minimum reinforcement, the growth of a failing
// layer, the size factor and the layout of the bars of a ring.
//
// Lengths in cm, areas in cm², stresses in MN/m², bar diameters in mm, crack widths in mm.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace calc::concrete::model {

enum ServiceMode : std::int32_t {
    kSteelStrainMode = 0,
    kBarDiameterMode = 1,
    kCrackWidthHeft400 = 2,
    kCrackWidthNoakowski = 3,
};

// Restraint of the first cracking, the index of the restraint tables.
enum Restraint : std::int32_t {
    kBendingRestraint = 0,
    kCentricRestraint = 1,
    kNoRestraint = 2,
};

// The row of the limiting-diameter tables for the environment row `zeile`.
std::int32_t crack_table_row(std::int32_t zeile);

// The limiting diameter and the admissible spacing (cm) of a table row at the steel stress
// sigma; `beyond_table` when sigma is at or below the table's lowest stress.
struct TableDiameter {
    double diameter = 0;
    double spacing = 0;
    bool beyond_table = false;
};
TableDiameter table_diameter(std::int32_t row, double sigma);

// The steel stress at which a table row admits the bar diameter ds (the table read backwards).
double table_stress_for_diameter(std::int32_t row, double ds);

// The factor (at least 1) by which a layer at the distance a_layer from its edge admits larger
// bars: h/(10·a) on the polygon forms; on a ring from the cover a_ring of the outer bars and the
// outer radius R. 1 when the layer has no distance.
double bar_distance_factor(bool ring, double h, double R, double a_layer, double a_ring);

// The size factor of the crack-width method after Heft 400 from the section height (cm).
double crack_size_factor(double h);

// The factor by which a failing layer grows when its check is missed by the ratio q > 1.
double crack_growth_factor(double q);

// The bond and restraint tables of the crack-width methods, indexed by `k0` or `verbund`; both
// indices are clamped to their tables.
struct CrackFactors {
    double kt2, kt3;  // crack stress, by restraint
    double k1, b1;    // Heft 400: bond, bond in the strain term
    double x1, x2;    // Noakowski: exponents of the crack stress and of the width term
    double kc, q;     // minimum reinforcement: table method, Heft 400
};
CrackFactors crack_factors(std::int32_t k0, std::int32_t verbund);

// The inputs of a permissible bar diameter after Heft 400 for one layer.
struct Heft400Layer {
    double sigma_s;         // steel stress
    double rho;             // effective reinforcement ratio
    double g;               // concrete area over the effective tension area
    double zone;            // zone coefficient of the strain case
    double fct;             // tensile strength of the concrete
    double tension_factor;  // 2 once a ring was stretched all over
    std::int32_t k0, verbund;
    double wcal, Es;
};
struct Heft400Diameter {
    double diameter = 0;  // 1 to 99
    double rho = 0;       // the ratio the diameter was formed with
    double beta = 0;      // the bond term
};
Heft400Diameter heft400_diameter(const Heft400Layer& layer);

// The inputs of a permissible bar diameter after Noakowski for one layer.
struct NoakowskiLayer {
    double sigma_s;
    double rho;
    double eccentricity;  // moment over normal force times height; 3.402823466e+38 for bending alone
    double h;             // section height, cm
    double betaWN;
    double kzt;
    double tension_factor;
    std::int32_t k0, verbund;
    double wcal, Es;
};
// The diameter (1 to 99), or none where the method gives no value in this state.
std::optional<double> noakowski_diameter(const NoakowskiLayer& layer);

// Minimum reinforcement ratios of one side against cracking under restraint.
// By the table: ds the bar diameter, fct the tensile strength, `factor` the bar distance factor,
// and the steel stress capped at stress_cap.
double minimum_ratio_by_table(double ds, double fct, double factor, std::int32_t row, std::int32_t k0,
                              double stress_cap);
// After Heft 400: k the size factor, a_eff the effective tension area and Ac the concrete area.
double minimum_ratio_heft400(double ds, double fct, double k, double a_eff, double Ac, std::int32_t k0,
                             std::int32_t verbund, double wcal, double Es, double fy);
// After Noakowski: h the section height; a ring doubles the ratio.
double minimum_ratio_noakowski(double ds, double h, double betaWN, double kzt, std::int32_t k0, std::int32_t verbund,
                               double wcal, double Es, bool ring);

// The dimensions of a polygon form: web b, height h, top and bottom flanges.
struct FlangedShape {
    std::int32_t section_type;
    double b, h, b_top, t_top, b_bottom, t_bottom;
};

// The tension zones below (0) and above (1) the centroid under restraint by bending, zb and zt
// being the centroid's distances from the bottom and the top edge.
std::array<double, 2> bending_tension_zones(const FlangedShape& shape, double zb, double zt);

// The tension zone under bending of a circle of radius R: the segment of height max(zb, zt).
double circle_tension_zone(double R, double zb, double zt);

// The effective tension areas of the bottom (0) and the top (1) layer of a polygon form whose
// stretched zone is y high; a_bottom and a_top are the layers' edge distances.
std::array<double, 2> effective_tension_areas(const FlangedShape& shape, double a_bottom, double a_top, double y);

// The effective tension area of a ring (outer radius R, inner radius ri) stretched all over: the
// outer band and, with a hole, the inner band, each at most 2.5 covers and at most `band` wide.
double ring_tension_area(double R, double ri, double a_outer, double a_inner, double band);

// The bars of a ring: the number of inner bars for the areas A0 (outer) and A1 (inner), at most
// `max_inner`, and their levels, inner bars first, then the 32 outer bars.
inline constexpr int kRingOuterBars = 32;
std::int32_t ring_inner_bar_count(double A0, double A1, double ri, std::int32_t max_inner);
// Writes inner + 32 levels (m) into `levels` and returns their count.
std::int32_t ring_bar_levels(double axis, double outer_radius, double inner_radius, std::int32_t inner,
                             std::span<double> levels);

}  // namespace calc::concrete::model
