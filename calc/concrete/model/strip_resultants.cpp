/*
 * Computes the forces of a plane strain state on a strip section, and the layer areas that balance
 * given forces. concrete_strip_resultants integrates the parabola-rectangle compression strip by
 * strip through the kernel. The other functions add steel layers, each stressed by law_stress at
 * the strain the plane gives at its level, and sum force and moment, with moments taken about
 * axis_level. The only state is a call counter for layer_set_forces.
 */
#include "calc/concrete/model/strip_resultants.h"

#include <algorithm>
#include <cmath>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/strain_line.h"

namespace calc::concrete::model {

namespace {

namespace kernel = calc::concrete::kernel;

// Residual forces strictly inside this band count as balanced.
constexpr double kZeroBand = 1e-05;

// Counts layer_set_forces calls for the life of the process; nothing resets it.
std::uint64_t set_forces_calls = 0;

struct StripCut {
    double top, bottom;
};

}  // namespace

double law_stress(const SteelLaw& law, double eps) {
    return kernel::steel_stress(law.yield_stress, law.strength_ratio, law.modulus, law.limit_strain, eps);
}

void concrete_strip_resultants(const StripSection& s, double strain_a, double strain_b, double level_a, double level_b,
                               double& force, double& moment) {
    force = 0.0;
    moment = 0.0;
    if (level_b <= 0.0 || level_a == level_b) return;
    const double eps_c2 = 1000.0 * s.parabola_strain;  // per mille, negative
    const double fc = s.concrete_strength;
    // v is the strain gradient per unit level, z0 the level of zero strain, zp the level where the
    // strain reaches eps_c2, and e0 the strain at level 0. Example: -3.5 at level 0 and 2 at 50
    // give v = 0.11, z0 ≈ 31.8 and, with eps_c2 = -2, zp ≈ 13.6.
    const double v = (strain_b - strain_a) / (level_b - level_a);
    double z0 = 0.0, zp = 0.0, e0 = 0.0;
    if (v != 0.0) {
        z0 = level_a - strain_a / v;
        zp = level_a - (strain_a - eps_c2) / v;
        e0 = -v * z0;
    }
    double uniform_stress = 0.0;
    if (v == 0.0) {
        const double e = strain_a;
        // A uniform tensile strain produces no concrete force.
        if (e > 0.0) return;
        // The parabola of exponent 2 ending at -2 per mille, whatever the section's own.
        uniform_stress = e <= eps_c2 ? fc : fc * (-e) * (1.0 + 0.25 * e);
    }
    const auto parabola = [&](std::size_t i, StripCut c) {
        kernel::gauss_strip_stress(s.width_at_zero[i], s.width_slope[i], c.top, c.bottom, e0, v, fc, eps_c2,
                                   s.parabola_exponent, force, moment);
    };
    const auto plateau = [&](std::size_t i, StripCut c, double sigma) {
        kernel::strip_closed_form(sigma, s.width_slope[i], s.width_at_zero[i], c.top, c.bottom, force, moment);
    };
    // The strip count is clamped to the arrays' size; a negative count gives no strips.
    const auto count = static_cast<std::size_t>(std::clamp(s.strip_count, 0, kMaxStrips));
    for (std::size_t i = 0; i < count; ++i) {
        double E = s.strip_top[i];
        double G = s.strip_bottom[i];
        if (v == 0.0) {
            plateau(i, {E, G}, uniform_stress);
        } else if (v > 0.0) {  // compression at the top
            // Strain grows downward: strips wholly below z0 carry nothing, a strip crossing z0 is
            // cut there, and any part above zp lies on the plateau. In the example, a strip from 0
            // to 20 gets the plateau on 0–13.6 and the parabola on 13.6–20.
            if (z0 <= E) continue;
            if (z0 < G) G = z0;
            if (zp <= E) {
                parabola(i, {E, G});
            } else if (zp >= G) {
                plateau(i, {E, G}, fc);
            } else {
                plateau(i, {E, zp}, fc);
                parabola(i, {zp, G});
            }
        } else {  // compression at the bottom
            // Mirror image: compression lies below z0 and the plateau below zp.
            if (z0 >= G) continue;
            if (z0 > E) E = z0;
            if (zp >= G) {
                parabola(i, {E, G});
            } else if (zp <= E) {
                plateau(i, {E, G}, fc);
            } else {
                parabola(i, {E, zp});
                plateau(i, {zp, G}, fc);
            }
        }
    }
}

double uniform_layer_resultants(const StripSection& s, std::span<const SteelLaw> laws, std::span<const double> levels,
                                double target_force, double strain_top, double strain_bottom,
                                UniformLayerResultants& out) {
    out = {};
    for (std::size_t k = 0; k < levels.size() && k < laws.size(); ++k) {
        // Each layer's strain is read off the plane through strain_top at 0 and strain_bottom at
        // height.
        const double eps = line_through(0.0, strain_top, s.height, strain_bottom, levels[k]);
        const double sigma = law_stress(laws[k], eps);
        const double arm = levels[k] - s.axis_level;
        out.stress_sum += sigma;
        out.stress_moment_sum += sigma * arm;
        out.stress_abs_moment_sum += std::fabs(arm) * std::fabs(sigma);
    }
    double nc = 0.0, mc = 0.0;
    // The concrete takes strains in per mille, hence the factor 1000.
    concrete_strip_resultants(s, 1000.0 * strain_top, 1000.0 * strain_bottom, 0.0, s.height, nc, mc);
    out.concrete_level = nc == 0.0 ? 0.0 : mc / nc;
    out.concrete_force = nc;
    // The common area comes from target = area·Σσ + Nc and is never below 0. Example: target -500,
    // Nc -800 and Σσ 300 give area 1 and residual 0; with Nc -400 the area would be negative, so
    // it is 0 and -100 stays unbalanced. A zero Σσ leaves the area 0.
    if (out.stress_sum != 0.0) out.layer_area = std::max((target_force - nc) / out.stress_sum, 0.0);
    double residual = target_force - (out.layer_area * out.stress_sum + nc);
    if (-kZeroBand < residual && residual < kZeroBand) residual = 0.0;
    out.concrete_moment = mc - nc * s.axis_level;
    out.total_moment = out.layer_area * out.stress_moment_sum + out.concrete_moment;
    return residual;
}

double two_layer_areas(const StripSection& s, double moment, double force, double strain_1, double strain_2,
                       TwoLayerAreas& out) {
    // A layer without stress would make its area infinite; a tiny stress keeps it finite.
    const auto nonzero = [](double sigma) { return sigma == 0.0 ? 1e-10 : sigma; };
    const double sigma_1 = nonzero(law_stress(s.layer1_steel, strain_1));
    const double sigma_2 = nonzero(law_stress(s.layer2_steel, strain_2));
    double nc = 0.0, mc = 0.0;
    concrete_strip_resultants(s, 1000.0 * strain_1, 1000.0 * strain_2, s.layer1_level, s.layer2_level, nc, mc);
    const double c = nc == 0.0 ? 0.0 : mc / nc;
    const double ref = s.axis_level;
    const double a2 = s.layer2_level - ref;
    const double a1 = ref - s.layer1_level;
    // Solves force = A1σ1 + A2σ2 + Nc and moment = Σ f·(z − axis_level) for the two areas. Each
    // line eliminates the other layer, with c as the level of the concrete force.
    out.area_1 = (-force * a2 + moment + nc * (a2 + ref - c)) / (-(a1 + a2) * sigma_1);
    out.area_2 = (-force * a1 - moment + nc * (a1 - (ref - c))) / (-(a1 + a2) * sigma_2);
    out.concrete_force = nc;
    out.concrete_moment = mc - ref * nc;
    return out.area_2 == 0.0 ? 1e10 : out.area_1 / out.area_2;
}

std::int32_t layer_set_forces(const StripSection& s, const double* areas, const double* levels, std::int32_t n,
                              double eps_top, double eps_bottom, std::int32_t steel_choice, double& force,
                              double& moment) {
    ++set_forces_calls;
    double nc = 0.0, mc = 0.0;
    concrete_strip_resultants(s, 1000.0 * eps_top, 1000.0 * eps_bottom, 0.0, s.height, nc, mc);
    const bool main_layers = steel_choice == 0 && n == 2;
    const bool first_lower = main_layers && levels[0] >= levels[1];
    double ns = 0.0, ms = 0.0;
    for (std::int32_t j = 0; j < n; ++j) {
        const SteelLaw* law = &s.bar_steel;
        // The lower layer (larger level) takes layer2_steel and the upper one takes layer1_steel;
        // at equal levels, layer 0 counts as lower.
        if (main_layers) law = (j == 0) == first_lower ? &s.layer2_steel : &s.layer1_steel;
        const double eps = line_through(0.0, eps_top, s.height, eps_bottom, levels[j]);
        const double f = law_stress(*law, eps) * areas[j];
        ns += f;
        ms += f * levels[j];
    }
    force = nc + ns;
    // The moment of all forces about level 0 is shifted to axis_level.
    moment = (mc + ms) - force * s.axis_level;
    return 1;
}

std::uint64_t layer_set_forces_calls() { return set_forces_calls; }

double tension_resultant_depth(std::int32_t n, const double* areas, const double* levels, const SteelLaw* laws,
                               double eps_top, double eps_bottom, double height, double circle_offset) {
    double t = 0.0, tz = 0.0;
    for (std::int32_t j = 0; j < n; ++j) {
        const double eps = line_through(0.0, eps_top, height, eps_bottom, levels[j]);
        const double f = law_stress(laws[j], eps) * areas[j];
        // Only tensile layer forces enter the weighted mean; compressive layers are left out.
        if (f > 0.0) {
            t += f;
            tz += f * levels[j];
        }
    }
    // A total tension within ±1e-10 counts as none, giving 0.
    if (-1e-10 < t && t < 1e-10) return 0.0;
    return tz / t - circle_offset;
}

void clear_design_result(SectionDesignResult& result) { result = {}; }

}  // namespace calc::concrete::model
