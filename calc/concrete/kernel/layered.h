#pragma once
// Layered sections: concrete in horizontal layers of linearly varying width and two lists of
// reinforcement layers, under a strain line over the depth x (x grows from the edge x = 0
// into the section). Strains in per mille, compression negative.

#include <array>
#include <cstdint>

namespace calc::concrete::kernel {

inline constexpr int kMaxLayers = 64;

struct ConcreteLayers {
    std::int32_t count = 0;                   // at most 64
    double height = 0;                        // x of the far edge
    double beta = 0;                          // concrete strength (positive)
    std::array<double, kMaxLayers> top{};     // x where layer i begins
    std::array<double, kMaxLayers> bottom{};  // x where layer i ends
    double ref_x = 0;                         // axis to which the design moment refers
    std::array<double, kMaxLayers> width_slope{};
    std::array<double, kMaxLayers> width_at_0{};  // width at x: width_at_0 + width_slope·x
};

struct ReinforcementLayers {
    std::int32_t count = 0;  // 1 to 64
    double fy = 0;
    double modulus = 0;                         // stress per per mille (1000·modulus per unit of strain)
    double hardening = 0;                       // tensile strength / yield strength
    std::array<double, kMaxLayers> x{};         // layers in order away from the concrete edge
    std::array<double, kMaxLayers> capacity{};  // largest area of each layer
};

struct StrainLimits {
    double eps_zero = 0;  // strain of zero concrete stress (callers pass 0)
    double eps_cu = 0;    // concrete edge limit (negative)
    double eps_d = 0;     // strain at which the concrete reaches beta
    double eps_su = 0;    // reinforcement limit, ultimate strain of the steel law
    double eps_s2 = 0;    // smallest reinforcement strain admitted with the edge at eps_cu
    double exponent = 0;
};

struct LayerDesignResult {
    double eps_edge = 0;   // strain of the concrete edge of the final strain line
    double eps_reinf = 0;  // strain of the tension reinforcement of the final strain line
    double ratio = 0;      // |moment / force| of the concrete compression
    std::array<double, kMaxLayers> area_b{};
    std::array<double, kMaxLayers> area_a{};
};

// Bilinear steel law with hardening, symmetric in sign; modulus per unit of absolute strain.
double steel_stress(double fy, double hardening, double modulus, double eps_u, double eps);

// base^exponent; a base of exactly 0 gives 0.
double parabola_power(double base, double exponent);

// Adds force and moment (about x = 0) of the curved branch over one strip, by 3-point Gauss.
void gauss_strip_stress(double b0, double b1, double x_start, double x_end, double eps_at_0, double eps_slope,
                        double beta, double eps_d, double exponent, double& force, double& moment);

// Subtracts force and moment of a constant stress sigma over a strip of width b0 + b1·x.
void strip_closed_form(double sigma, double b1, double b0, double x_start, double x_end, double& force, double& moment);

// Concrete force and moment (negative for compression) for the strain line through (x1, eps1)
// and (x2, eps2).
void layered_section_forces(const ConcreteLayers& section, const StrainLimits& limits, double eps1, double eps2,
                            double x1, double x2, double& force, double& moment);

// Steel moment of the list carrying the normal force −n_ext less the fixed extra bars; `area`
// receives the area required.
double layer_steel_forces(const ReinforcementLayers& list, const StrainLimits& limits, double n_ext, double eps1,
                          double eps2, double x1, double x2, double& area, std::int32_t extra_count,
                          const double* extra_area, const double* extra_x);

void clear_design_result(LayerDesignResult& result, const ReinforcementLayers& list_a,
                         const ReinforcementLayers& list_b);

// Places total_area in the layers of a list up to their capacities; 0 when some is left over
// (it goes to the last layer), else 1. Stores the two strains.
std::int32_t distribute_layer_area(LayerDesignResult& result, const ReinforcementLayers& list, bool is_list_b,
                                   double total_area, double eps1, double eps2);

// Force couples of compression and tension reinforcement for the moment the concrete cannot
// carry: list A in tension for a negative moment (add_force_couples), list B for a positive one
// (the reverse form). −1 when the moment is placed, 0 when no capacity is left.
std::int32_t add_force_couples(LayerDesignResult& result, const ReinforcementLayers& list_b,
                               const ReinforcementLayers& list_a, double remaining_moment, double eps1, double eps2,
                               double x1, double x2);
std::int32_t add_force_couples_reverse(LayerDesignResult& result, const ReinforcementLayers& list_b,
                                       const ReinforcementLayers& list_a, double remaining_moment, double eps1,
                                       double eps2, double x1, double x2);

// Bending design for N, M and the safety factor gamma: 0 failure, 1 or −1 success.
std::int32_t strain_iteration(const ConcreteLayers& section, const ReinforcementLayers& list_a,
                              const ReinforcementLayers& list_b, const StrainLimits& limits, double n, double m,
                              double gamma, std::int32_t extra_count, const double* extra_area, const double* extra_x,
                              LayerDesignResult& result);

}  // namespace calc::concrete::kernel
