/*
 * Finds the top and bottom edge strains, in per mille, of a cracked reinforced-concrete section
 * with given reinforcement, using a two-variable Newton search on the strain plane. For strip
 * sections with M <= 0, top and bottom are mirrored so the search always sees a positive moment,
 * and the results are swapped back. internal_forces gives the axial force and the moment about the
 * bottom steel for each trial plane, and search_strip_state drives both toward the scaled load.
 * Circles and rings take their resultants from circle_resultants instead. A failed search leaves
 * marker values in place of strains.
 */
#include "calc/memberdesign/strain_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace calc::memberdesign {

namespace {

// Serves both as the finite-difference step of the Newton trials and as the convergence limit on a
// strain change, in per mille.
constexpr float kTol = 0.001f;
constexpr float kLoadTolerance = 0.001f;
constexpr float kResidualTolerance = 0.01f;
constexpr std::int32_t kStripIterations = 100;
constexpr std::int32_t kCircleIterations = 20;

// The strip problem after mirroring for a moment that compresses the bottom.
struct StripState {
    RcSection section;
    RcMaterials materials;
    float h = 0.0f;
    float Ac = 0.0f;
    float zc = 0.0f;
    float rho_o = 0.0f;
    float rho_u = 0.0f;
    float rho_w = 0.0f;
};

// Internal axial force and moment about the bottom layer of the strain plane a (top) .. b
// (bottom); false when the top steel yields in tension while the top fibre is not compressed.
bool internal_forces(const StripState& p, float a, float b, float& F1, float& F2) {
    const RcSection& s = p.section;
    // Strains at the two steel layers are found by linear interpolation between b (bottom) and a
    // (top); e.g. h = 0.5, a_u = 0.05, a = -2, b = 3 gives eps_u = 3 - 5·0.1 = 2.5.
    const float eps_u = b + (a - b) * s.a_u / p.h;
    const float eps_o = b + (a - b) * (p.h - s.a_o) / p.h;
    if (eps_o >= p.materials.yield_strain() && a >= 0.0f) {
        return false;
    }
    Resultant block;
    // Concrete only contributes when some fibre is compressed (negative strain); otherwise the
    // block keeps its default value.
    if (a < 0.0f || b < 0.0f) {
        block = strips_compression_resultant(s, b, a, p.materials.beta_r);
        // The block can never exceed full crushing of the whole area, Ac·βR acting at the centroid
        // zc.
        if (block.force > p.Ac * p.materials.beta_r) {
            block = {p.Ac * p.materials.beta_r, p.zc};
        }
    }
    const float Fu = steel_layer_force(p.rho_u * p.Ac, eps_u, p.materials);
    const float Fo = steel_layer_force(p.rho_o * p.Ac, eps_o, p.materials);
    Resultant web;
    if (p.rho_w > 0.0f) {
        web = web_steel_resultant(a, b, s, p.materials, p.rho_w);
    }
    // Tension counts positive, so the concrete compression is subtracted; Fu acts at the reference
    // layer and has no lever in F2.
    F1 = Fu - block.force + Fo + web.force;
    F2 = (block.height - s.a_u) * block.force - (p.h - s.a_u - s.a_o) * Fo - (web.height - s.a_u) * web.force;
    return true;
}

// The concrete has crushed when the strain 4/7 of the height above the bottom fibre reaches
// -2 per mille (top strain a, bottom strain b).
bool crushed(float a, float b) { return b + (a - b) * 4.0f / 7.0f <= -2.0f; }

// Newton search of the two edge strains; false on failure.
bool search_strip_state(const SectionCoreState& core, const StripState& p, float M, float N, float f, float Mu,
                        float& eps_t, float& eps_b) {
    const float h = p.h;
    const float d = h - p.section.a_u;
    const float absM = std::fabs(M);
    NewtonWorkspace nw;
    // Start from the elastic edge stresses N/A ∓ |M|·y/I divided by E/1000 and scaled by f, with
    // the top clamped at -3.5 and the bottom at 5.
    nw.x[0] = std::max(f * (N / p.Ac - (h - p.zc) * absM / core.I) / core.E_per_mille, -3.5f);
    nw.x[1] = std::min(f * (N / p.Ac + p.zc * absM / core.I) / core.E_per_mille, 5.0f);
    nw.step = {kTol, kTol, 0.0f};
    std::array<float, 2> previous{10.0f, 10.0f};
    for (std::int32_t iteration = 1;; ++iteration) {
        nw.newton_trial_points(2);
        for (std::size_t j = 0; j < 3; ++j) {
            // A rejected trial plane, where the top steel yields in tension, ends the whole search
            // as a failure.
            if (!internal_forces(p, nw.trial[j][0], nw.trial[j][1], nw.residual[j][0], nw.residual[j][1])) {
                return false;
            }
        }
        eps_t = nw.trial[0][0];
        eps_b = nw.trial[0][1];
        if (iteration > kStripIterations) {
            return false;
        }
        // Every state after a step has passed the crushing test below; the elastic start has
        // not. A load far beyond the section's capacity starts crushed, where the forces no
        // longer change with the strains: the step is 0 there, and without the test a state
        // without equilibrium would pass for converged.
        const std::array<float, 3> r{f * N - nw.residual[0][0], Mu - nw.residual[0][1], 0.0f};
        // Equilibrium is reached when both the force and the moment residual are below 0.01.
        if (std::fabs(r[0]) < kResidualTolerance && std::fabs(r[1]) < kResidualTolerance) {
            return !crushed(eps_t, eps_b);
        }
        nw.state_newton_step(2, r);
        if (std::fabs(nw.delta[0]) < kTol && std::fabs(nw.delta[1]) < kTol) {
            return !crushed(eps_t, eps_b);
        }
        const float d0 = damped_step(nw.delta[0], previous[0], 1.0f);
        const float d1 = damped_step(nw.delta[1], previous[1], 2.0f);
        previous = {d0, d1};
        nw.x[0] += d0;
        // Caps the bottom fibre so that the strain at the bottom steel, depth d, stays at or below
        // 5; e.g. top -3.5, h = 0.5, d = 0.45 gives a cap of 8.5·0.5/0.45 - 3.5 ≈ 5.94.
        nw.x[1] = std::min(nw.x[1] + d1, (5.0f - nw.x[0]) * h / d + nw.x[0]);
        // A step into a crushed state is not corrected but reported as a failure.
        if (crushed(nw.x[0], nw.x[1])) {
            return false;
        }
    }
}

}  // namespace

void strain_state_given_reinforcement(const SectionCoreState& core, const RcSection& section,
                                      const RcMaterials& materials, float M, float N, float f,
                                      const GivenReinforcement& given, BendingResult& state) {
    // An unknown section type gets the strip failure marker in both strains.
    if (section.nstrips == kUnknownSectionStrips) {
        state.eps_o = state.eps_u = kStripStateFailed;
        return;
    }
    if (section.is_circle()) {
        circle_strain_state(core, section, materials, M, N, f, given, state);
        return;
    }
    // Zero load gives zero strains without a search.
    if (std::fabs(M) < kLoadTolerance && std::fabs(N) < kLoadTolerance) {
        state.eps_o = state.eps_u = 0.0f;
        return;
    }
    // With M <= 0 the section and its ratios are mirrored here; the areas and strains are swapped
    // back at the end, so they are reported at their physical sides.
    const bool mirrored = M <= 0.0f;
    StripState p;
    p.section = mirrored ? mirror_section(section) : section;
    p.materials = materials;
    p.h = section.height();
    p.rho_o = mirrored ? given.rho_u : given.rho_o;
    p.rho_u = mirrored ? given.rho_o : given.rho_u;
    p.rho_w = given.rho_w;
    const Resultant area = strips_area(p.section);
    p.Ac = area.force;
    p.zc = area.height;
    // The load moment is taken about the bottom steel layer; e.g. f = 1, |M| = 100, N = -200, zc =
    // 0.25, a_u = 0.05 gives Mu = 100 + 0.2·200 = 140.
    const float Mu = f * std::fabs(M) - (p.zc - p.section.a_u) * f * N;

    float eps_t = 0.0f;
    float eps_b = 0.0f;
    // A negative Mu needs tension at the top; without top steel this fails at once, without a
    // search.
    const bool found = !(Mu < 0.0f && p.rho_o == 0.0f) && search_strip_state(core, p, M, N, f, Mu, eps_t, eps_b);
    if (!found) {
        eps_t = eps_b = kStripStateFailed;
    }
    // Multiplying by 10⁴ turns m² into cm².
    state.As_o = p.rho_o * p.Ac * 10000.0f;
    state.As_u = p.rho_u * p.Ac * 10000.0f;
    state.eps_o = eps_t;
    state.eps_u = eps_b;
    if (mirrored) {
        std::swap(state.As_o, state.As_u);
        std::swap(state.eps_o, state.eps_u);
    }
}

void circle_strain_state(const SectionCoreState& core, const RcSection& section, const RcMaterials& materials, float M,
                         float N, float f, const GivenReinforcement& given, BendingResult& state) {
    if (std::fabs(M) < kLoadTolerance && std::fabs(N) < kLoadTolerance) {
        state.eps_o = state.eps_u = 0.0f;
        return;
    }
    const float R = section.radius;
    const bool ring = section.is_ring();
    const float Ri = ring ? section.inner_radius : 0.0f;
    const float D = 2.0f * R;
    const float d = D - section.a_u;
    const float eps_y = materials.yield_strain();
    const float A = std::numbers::pi_v<float> * (R * R - Ri * Ri);
    const float absM = std::fabs(M);
    // The outer bars lie a_u inside the edge, and their ratio enters as a mechanical ratio
    // ρ·βS/βR.
    CircleModel model{R, Ri, R - section.a_u, 0.0f, given.rho_u * materials.beta_s / materials.beta_r, 0.0f, eps_y};
    // An inner bar ring exists only for rings with a_o beyond the radius tolerance, placed a_o
    // outside the inner face.
    if (ring && section.a_o > kRadiusTolerance) {
        model.ri = Ri + section.a_o;
        model.omega_inner = given.rho_o * materials.beta_s / materials.beta_r;
    }
    const bool unreinforced = model.omega_outer == 0.0f && model.omega_inner == 0.0f;
    // x2 that gives 5 per mille at the outer bars of the tension side.
    auto x2_limit = [&](float x1) { return x1 + (5.0f - x1) * D / d; };

    NewtonWorkspace nw;
    float x1 = f * (N / A - absM * R / core.I) / core.E_per_mille;
    // A top start strain in (-1.1·kTol, 0] is pushed to -1.1·kTol, so the top starts visibly
    // compressed.
    if (x1 > -1.1f * kTol && x1 <= 0.0f) {
        x1 = -1.1f * kTol;
    }
    nw.x[0] = std::max(x1, -3.5f);
    nw.x[1] = std::min(f * (N / A + absM * R / core.I) / core.E_per_mille, 5.0f);
    nw.step = {kTol, kTol, 0.0f};
    std::array<float, 2> previous{10.0f, 10.0f};
    bool found = false;
    for (std::int32_t iteration = 1; iteration <= kCircleIterations; ++iteration) {
        // Keeps the bottom strain at least 1.1·kTol above the top before each set of trials.
        nw.x[1] = std::max(nw.x[1], nw.x[0] + 1.1f * kTol);
        nw.newton_trial_points(2);
        for (std::size_t j = 0; j < 3; ++j) {
            const CircleResultants r = circle_resultants(model, nw.trial[j][0], nw.trial[j][1]);
            // The circle resultants come out per unit βR and are scaled back to forces here.
            nw.residual[j][0] = r.axial * materials.beta_r;
            nw.residual[j][1] = r.moment * materials.beta_r;
        }
        const std::array<float, 3> r{f * N - nw.residual[0][0], -nw.residual[0][1] - f * absM, 0.0f};
        nw.state_newton_step(2, r);
        const float e1 = nw.x[0];
        const float e2 = nw.x[1];
        // Converged when both steps are small, or when the plane is nearly uniform and the top
        // step is small.
        if ((std::fabs(nw.delta[0]) < kTol && std::fabs(nw.delta[1]) < kTol) ||
            (std::fabs(e1 - e2) < kTol && std::fabs(nw.delta[0]) < kTol)) {
            found = true;
            break;
        }
        const float d0 = damped_step(nw.delta[0], previous[0], 1.0f);
        const float d1 = damped_step(nw.delta[1], previous[1], 2.0f);
        previous = {d0, d1};
        float n1 = e1 + d0;
        float n2 = e2 + d1;
        // A section without bars whose top would leave compression, or a step to a plane of almost
        // no strain, ends with zero strains.
        if ((unreinforced && n1 >= 0.0f) || (std::fabs(n1) < kTol && std::fabs(n2) < kTol)) {
            state.eps_o = state.eps_u = 0.0f;
            return;
        }
        n1 = std::max(n1, -3.5f);
        const bool at_steel_limit = n2 >= x2_limit(n1);
        n2 = std::min(n2, x2_limit(n1));
        const float bar_strain = n1 + (n2 - n1) * section.a_u / D;
        const float at_four_sevenths = n2 + (n1 - n2) * 4.0f / 7.0f;
        // Any of these limit tests ends the loop with found still false, so the failure marker is
        // written.
        if (bar_strain >= eps_y - kTol || (n1 == -3.5f && at_steel_limit) || at_four_sevenths <= -2.0f) {
            break;
        }
        nw.x[0] = n1;
        nw.x[1] = n2;
    }
    if (!found) {
        state.eps_o = state.eps_u = kCircleStateFailed;
        return;
    }
    state.eps_o = nw.x[0];
    state.eps_u = nw.x[1];
    // The circle search always uses |M| with the compressed side on top; for M <= 0 the strains
    // are swapped.
    if (M <= 0.0f) {
        std::swap(state.eps_o, state.eps_u);
    }
}

}  // namespace calc::memberdesign
