/*
 * Designs reinforced-concrete sections under moment and axial force by a two-unknown Newton search
 * on a linear strain plane, then applies minimum rules. Each search evaluates three
 * NewtonWorkspace trial points, stores force and moment residuals, takes newton_step and damps
 * later steps. It switches between phase 1 (x[0] is the compressed-edge strain, 5 at the bars) and
 * phase 2 (-3.5 at the edge, x[0] is the opposite strain). The circle searches solve for omega or
 * for the carried axial force; the strip search solves for a reduced width.
 * minimum_reinforcement_step stores the required areas in core, raises design and may hand it to
 * required_section_design.
 */
#include "calc/memberdesign/section_design.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace calc::memberdesign {

namespace {

// Both Newton deltas must fall below kTol for a search to settle; after kMaxIterations unsettled
// iterations each search here reports no_result.
constexpr float kTol = 0.001f;
constexpr std::int32_t kMaxIterations = 20;
// Below this magnitude a moment or axial force counts as absent.
constexpr float kLoadTolerance = 0.001f;
constexpr float kPi = std::numbers::pi_v<float>;

// ---- Circles ----------------------------------------------------------------------------

// The fixed geometry of a circle or ring design.
struct CircleSetup {
    float R = 0.0f;
    float Ri = 0.0f;  // 0 unless a ring
    float D = 0.0f;
    float d = 0.0f;  // depth of the outer bars from the compressed edge
    float rs = 0.0f;
    float ri = 0.0f;  // inner bar ring, 0 without inner bars
    float a_u = 0.0f;
    float eps_y = 0.0f;
    float A = 0.0f;  // concrete area π·A2
    // The shares split the total steel between the outer and inner bar rings in proportion to
    // their radii; the defaults put all of it in the outer ring.
    float share_outer = 1.0f;
    float share_inner = 0.0f;

    CircleModel model(float omega) const {
        // omega is the combined ratio; each ring gets its share of it.
        CircleModel m{R, Ri, rs, ri, omega * share_outer, omega * share_inner, eps_y};
        return m;
    }
    // 5 per mille at the outer bars on the tension side.
    float opposite_for_steel_limit(float comp) const { return (5.0f - comp) * D / d + comp; }
    // Linear strain over the diameter D: depth 0 gives comp, depth D gives opp.
    float strain_at_depth(float comp, float opp, float depth) const { return comp + (opp - comp) * depth / D; }
    // Phase 2 upper bound: -3.5 at the edge with 5 per mille at the bars.
    float phase2_limit() const { return 8.5f * D / d - 3.5f; }
};

CircleSetup circle_setup(const RcSection& section, const RcMaterials& materials) {
    CircleSetup c;
    c.R = section.radius;
    // A ring is recognised only when the inner radius exceeds kRadiusTolerance; smaller values are
    // treated as a full circle with Ri = 0.
    const bool ring = section.inner_radius > kRadiusTolerance;
    c.Ri = ring ? section.inner_radius : 0.0f;
    c.D = 2.0f * c.R;
    c.a_u = section.a_u;
    // d is measured from the compressed edge across the diameter, rs from the centre to the outer
    // bars.
    c.d = c.D - section.a_u;
    c.rs = c.R - section.a_u;
    c.eps_y = materials.yield_strain();
    c.A = kPi * (c.R * c.R - c.Ri * c.Ri);
    // Inner bars need both a ring and a positive a_o; for example rs = 0.45 and ri = 0.35 give
    // shares 0.5625 and 0.4375.
    if (ring && section.a_o > kRadiusTolerance) {
        c.ri = c.Ri + section.a_o;
        c.share_outer = c.rs / (c.rs + c.ri);
        c.share_inner = c.ri / (c.rs + c.ri);
    }
    return c;
}

// The strain plane of a trial: the compressed edge and the opposite edge.
struct CirclePlaneTrial {
    float comp = 0.0f;
    float opp = 0.0f;
};

CirclePlaneTrial circle_plane(const CircleSetup& c, std::int32_t phase, float x1) {
    CirclePlaneTrial t;
    // Phase 1 lets x1 be the compressed-edge strain and the steel limit fixes the opposite edge;
    // for D = 1, d = 0.9 and x1 = -3.5 that gives opp = 8.5/0.9 - 3.5 ≈ 5.94, putting exactly 5 at
    // depth 0.9. Phase 2 fixes the edge at -3.5 and lets x1 be the opposite strain.
    if (phase == 1) {
        t.comp = x1;
        t.opp = c.opposite_for_steel_limit(x1);
    } else {
        t.comp = -3.5f;
        t.opp = x1;
    }
    // A wholly compressed plane lowers the edge strain: opp = 0 keeps -3.5, opp = -2 gives -3.5 +
    // 1.5 = -2, a uniform plane.
    if (t.opp < 0.0f) {
        t.comp = -3.5f - 0.75f * t.opp;
    }
    return t;
}

void set_areas_from_ratio(const CircleSetup& c, const RcMaterials& materials, float omega, BendingResult& out) {
    // The mechanical ratio omega becomes a steel area through beta_r/beta_s, scaled by 10000 like
    // every area this file reports.
    const float total = omega * c.A * materials.beta_r / materials.beta_s * 10000.0f;
    out.As_u = total * c.share_outer;
    out.As_o = total * c.share_inner;
}

// One evaluated trial of the circle design.
struct CircleTrial {
    CirclePlaneTrial plane;
    float gamma = 0.0f;
    CircleResultants sums;
};

CircleTrial evaluate_circle(const CircleSetup& c, std::int32_t phase, float x1, float omega, float gamma_in) {
    CircleTrial t;
    t.plane = circle_plane(c, phase, x1);
    // The safety factor follows the strain at the outer bar depth d.
    t.gamma = safety_factor(c.strain_at_depth(t.plane.comp, t.plane.opp, c.d), gamma_in);
    t.sums = circle_resultants(c.model(omega), t.plane.comp, t.plane.opp);
    return t;
}

}  // namespace

BendingResult circle_bending_design(SectionCoreState& core, const RcSection& section, const RcMaterials& materials,
                                    float M, float N, float gamma_in) {
    const CircleSetup c = circle_setup(section, materials);
    const float absM = std::fabs(M);
    NewtonWorkspace nw;
    // Compression (N < 0) starts at the -3.5 edge; otherwise the start plane puts the strain at
    // depth a_u at exactly eps_y - 0.001, the threshold tested after each step.
    nw.x[0] = N < 0.0f ? -3.5f : ((c.eps_y - 0.001f) * c.d - 5.0f * c.a_u) / (c.d - c.a_u);
    nw.x[1] = 1.0f;
    nw.step = {kTol, kTol, 0.0f};
    std::int32_t phase = 1;
    std::array<float, 2> previous{10.0f, 10.0f};
    CircleTrial base;
    float base_omega = 0.0f;
    bool tension = false;
    float tension_omega = 0.0f;
    bool settled = false;
    for (std::int32_t iteration = 1; iteration <= kMaxIterations; ++iteration) {
        // Phase 2 keeps the opposite strain above -2, where circle_plane turns the plane uniform.
        if (phase == 2 && nw.x[0] <= -2.0f) {
            nw.x[0] = -1.9999f;
        }
        // Trial 0 is the current point and the only one kept as base and base_omega; the other
        // trials serve newton_step.
        nw.newton_trial_points(2);
        for (std::size_t j = 0; j < 3; ++j) {
            const CircleTrial t = evaluate_circle(c, phase, nw.trial[j][0], nw.trial[j][1], gamma_in);
            // Resultants times beta_r are balanced against the actions times the strain-dependent
            // safety factor; |M| keeps the search on a positive moment, and the sign is restored
            // at the end.
            nw.residual[j][0] = t.sums.axial * materials.beta_r - t.gamma * N;
            nw.residual[j][1] = t.sums.moment * materials.beta_r + t.gamma * absM;
            if (j == 0) {
                base = t;
                base_omega = nw.trial[0][1];
            }
        }
        nw.newton_step(2);
        float d0 = nw.delta[0];
        float d1 = nw.delta[1];
        // Convergence breaks before the step is applied, so the reported plane and omega are those
        // of base, the last evaluated point.
        if (std::fabs(d0) < kTol && std::fabs(d1) < kTol) {
            settled = true;
            break;
        }
        // Damping applies only in phase 2.
        if (phase == 2) {
            d0 = damped_step(d0, previous[0], 1.0f);
            d1 = damped_step(d1, previous[1], 0.5f);
        }
        previous = {d0, d1};
        float x1 = nw.x[0] + d0;
        nw.x[1] += d1;
        // Outside phase 2 the new plane is checked first: if the strain at the compressed-side bar
        // depth a_u reaches eps_y - 0.001, the search stops with a pure tension ratio taken from
        // N.
        if (phase != 2) {
            const CirclePlaneTrial t = circle_plane(c, phase, x1);
            if (c.strain_at_depth(t.comp, t.opp, c.a_u) >= c.eps_y - 0.001f) {
                // The compressed-side bars yield in tension: the whole force goes to the steel.
                tension = true;
                tension_omega = 1.75f * N / (c.A * materials.beta_r);
                settled = true;
                break;
            }
        }
        // The guards use the edge strain of the last evaluated plane: a positive edge may not jump
        // below zero in one step, an edge at 0.001 may not go below -3.5, and crossing -3.5 or the
        // phase 2 limit switches phase with fresh start values.
        const float last_comp = base.plane.comp;
        if (last_comp > 0.001f && x1 < 0.0f) {
            x1 = 0.001f;
        } else if (last_comp == 0.001f && x1 < -3.5f) {
            nw.x[1] = 1.0f;
            x1 = -3.5f;
        } else if (phase == 1 && x1 < -3.5f) {
            phase = 2;
            // Phase 2 restarts from the elastic edge stress gamma·(N/Ac + |M|·R/I) over
            // core.E_per_mille, capped at the plane that puts 5 at the bars.
            x1 = std::min(base.gamma * (N / core.Ac + absM * c.R / core.I) / core.E_per_mille, c.phase2_limit());
            nw.x[1] = 1.0f;
        } else if (phase == 2 && x1 > c.phase2_limit()) {
            phase = 1;
            x1 = -3.5f;
        }
        nw.x[0] = x1;
    }

    BendingResult out;
    if (!settled) {
        out = no_result();
    } else if (tension) {
        // The tension case puts 5 at both edges.
        out.eps_o = out.eps_u = 5.0f;
        set_areas_from_ratio(c, materials, tension_omega, out);
    } else {
        out.eps_o = base.plane.comp;
        out.eps_u = base.plane.opp;
        // The plane was solved for a positive moment; M <= 0 swaps the edges back.
        if (M <= 0.0f) {
            std::swap(out.eps_o, out.eps_u);
        }
        set_areas_from_ratio(c, materials, base_omega, out);
        if (out.As_u <= 0.0f) {
            out = {0.0f, 0.0f, kNoResult, kNoResult};
        }
    }
    // Lever arm and compression zone go to core on every path, also after no_result, from
    // base_omega and the last base resultants.
    circle_lever_arm(core, c.model(base_omega), out.eps_o, out.eps_u, base.sums);
    return out;
}

void required_circle_design(const RcSection& section, const RcMaterials& materials, float M, float N,
                            BendingResult& design, float gamma_in) {
    const CircleSetup c = circle_setup(section, materials);
    // omega is fixed at the ratio of 0.8 % steel; the search instead finds Np, the axial force
    // that section carries at the same eccentricity, and scales the area by N/Np.
    const float omega = 0.008f * materials.beta_s / materials.beta_r;
    const float absM = std::fabs(M);
    // 0.8 % of the area as given, also for an inner radius that the model does not count.
    const float full_area =
        0.008f * kPi * (section.radius * section.radius - section.inner_radius * section.inner_radius) * 10000.0f;
    NewtonWorkspace nw;
    // Start in phase 2 with opposite strain 0 and Np = N.
    nw.x = {0.0f, N, 0.0f};
    nw.step = {kTol, -0.001f * N, 0.0f};
    std::array<float, 2> previous{10.0f, -1.0e8f};
    std::int32_t phase = 2;
    BendingResult out;
    bool settled = false;
    for (std::int32_t iteration = 1; iteration <= kMaxIterations; ++iteration) {
        nw.newton_trial_points(2);
        CirclePlaneTrial base_plane;
        for (std::size_t j = 0; j < 3; ++j) {
            const float Np = nw.trial[j][1];
            const CircleTrial t = evaluate_circle(c, phase, nw.trial[j][0], omega, gamma_in);
            nw.residual[j][0] = t.sums.axial * materials.beta_r - t.gamma * Np;
            // Scaling |M| by Np/N keeps the eccentricity |M|/N fixed while Np varies.
            nw.residual[j][1] = t.sums.moment * materials.beta_r + t.gamma * absM * Np / N;
            if (j == 0) {
                base_plane = t.plane;
                out.eps_o = t.plane.comp;
                out.eps_u = t.plane.opp;
                // Example: Np = 2N halves the 0.8 % area; a near-zero Np leaves the areas of the
                // previous iteration.
                if (std::fabs(Np) >= 1.0e-5f) {
                    const float As = full_area * N / Np;
                    out.As_u = As * c.share_outer;
                    out.As_o = As * c.share_inner;
                }
            }
        }
        nw.newton_step(2);
        const float Np = nw.x[1];
        // The tolerance on Np is relative to its size.
        if (std::fabs(nw.delta[0]) < kTol && std::fabs(nw.delta[1]) < kTol * std::fabs(Np)) {
            settled = true;
            break;
        }
        const float d0 = damped_step(nw.delta[0], previous[0], 1.5f);
        const float d1 = damped_step(nw.delta[1], previous[1], 2.0f * std::fabs(Np));
        previous = {d0, d1};
        // Np is capped at N.
        nw.x[1] = std::min(Np + d1, N);
        if (phase == 1) {
            // At the cap of -0.001 with the step still pointing up, no reinforcement is needed and
            // design becomes all zeros.
            if (base_plane.comp == -0.001f && d0 > 0.0f) {
                design = {};
                return;
            }
            float x1 = std::min(base_plane.comp + d0, -0.001f);
            // Below -3.5 phase 2 restarts at opposite strain 0.
            if (x1 < -3.5f) {
                phase = 2;
                x1 = 0.0f;
            }
            nw.x[0] = x1;
        } else {
            float x1 = base_plane.opp + d0;
            // Beyond the limit phase 1 restarts at -3.5; phase 2 keeps the opposite strain above
            // -2.
            if (x1 > c.phase2_limit()) {
                phase = 1;
                x1 = -3.5f;
            } else if (x1 <= -2.0f) {
                x1 = -1.9999f;
            }
            nw.x[0] = x1;
        }
    }
    if (!settled) {
        design = no_result();
        return;
    }
    // Only a strictly negative moment swaps the strains; the areas stay with their rings.
    if (M < 0.0f) {
        std::swap(out.eps_o, out.eps_u);
    }
    design = out;
}

// ---- Strip sections on the reduced width --------------------------------------------------

namespace {

// Top and bottom strain of a trial of the reduced-section search.
std::pair<float, float> reduced_plane(std::int32_t phase, float x1, float h, float d) {
    // Phase 1: x1 is the top strain and the bottom follows from 5 at depth d.
    float top = x1;
    float bottom = (5.0f - x1) * h / d + x1;
    if (phase == 2) {
        top = -3.5f;
        bottom = x1;
    }
    // Compressed bottoms move the top along two linear pieces meeting at bottom = top = -2: bottom
    // = 0 gives -3.5, bottom = -3.5 gives 0.
    if (bottom < -2.0f) {
        top = -(2.0f * bottom + 7.0f) * 2.0f / 3.0f;
    } else if (bottom < 0.0f) {
        top = -3.5f - 0.75f * bottom;
    }
    return {top, bottom};
}

// The section of the reduced-width search (mirrored for a negative moment) and its actions.
struct ReducedSection {
    RcSection s;
    // A reference: a ReducedSection must not outlive the materials it was built from.
    const RcMaterials& materials;
    float absM, N, gamma_in;
    float h, d;
    float rho_o, rho_u;  // the reinforcement ratios of the given areas
};

// The section mirrored for a negative moment, with the ratios of the areas given in `design`.
ReducedSection reduced_section(const RcSection& section, const RcMaterials& materials, float M, float N,
                               const BendingResult& design, float gamma_in) {
    const bool mirrored = M < 0.0f;
    // A negative moment is handled on the mirrored section as a positive one, and the ratios are
    // swapped so each stays with its bars.
    RcSection s = mirrored ? mirror_section(section) : section;
    const float h = s.height();
    const Resultant gross = strips_area(s);
    // The ratios are the given areas over the gross area, undoing the factor 10000.
    float rho_o = design.As_o / gross.force / 10000.0f;
    float rho_u = design.As_u / gross.force / 10000.0f;
    if (mirrored) {
        std::swap(rho_o, rho_u);
    }
    const float d = h - s.a_u;
    return {std::move(s), materials, std::fabs(M), N, gamma_in, h, d, rho_o, rho_u};
}

// One trial point of the search: its plane, its residuals of force and moment and the areas
// and strains it gives.
struct ReducedTrial {
    std::pair<float, float> plane;
    float force_residual, moment_residual;
    BendingResult result;
};

ReducedTrial reduced_trial(const ReducedSection& rs, std::int32_t phase, float x1, float width) {
    const RcSection& s = rs.s;
    const auto [top, bottom] = reduced_plane(phase, x1, rs.h, rs.d);
    // Only the width changes; the ratios stay, so bar areas scale with the reduced area.
    const RcSection reduced = with_width(s, width);
    const Resultant area = strips_area(reduced);
    Resultant block = strips_compression_resultant(reduced, bottom, top, rs.materials.beta_r);
    // The concrete block is capped at the full reduced area times beta_r, acting at the area's
    // centroid height.
    if (block.force > area.force * rs.materials.beta_r) {
        block = {area.force * rs.materials.beta_r, area.height};
    }
    // Bar strains interpolate linearly from bottom (height 0) to top (height h).
    const float eps_u = bottom + (top - bottom) * s.a_u / rs.h;
    const float eps_o = bottom + (top - bottom) * (rs.h - s.a_o) / rs.h;
    const float g = safety_factor(eps_u, rs.gamma_in);
    const float Fu = steel_layer_force(rs.rho_u * area.force, eps_u, rs.materials);
    const float Fo = steel_layer_force(rs.rho_o * area.force, eps_o, rs.materials);
    // Moments are taken about the bottom bars: the action moment less N times the centroid's lever
    // above them, times the safety factor.
    const float Mu = g * (rs.absM - (area.height - s.a_u) * rs.N);
    ReducedTrial t;
    t.plane = {top, bottom};
    t.force_residual = Fu - block.force + Fo - g * rs.N;
    t.moment_residual = (block.height - s.a_u) * block.force - (rs.h - s.a_u - s.a_o) * Fo - Mu;
    // Reported areas are the kept ratios times the reduced area.
    t.result = {rs.rho_o * area.force * 10000.0f, rs.rho_u * area.force * 10000.0f, top, bottom};
    return t;
}

enum class ReducedStep { go_on, no_area };

// The damped Newton step to the next plane and width, with the switch between the two phases
// of the plane; no_area when the section needs no reinforcement.
ReducedStep advance_reduced_plane(const ReducedSection& rs, float b, std::pair<float, float> base_plane,
                                  NewtonWorkspace& nw, std::array<float, 2>& previous, std::int32_t& phase) {
    const float h = rs.h, d = rs.d;
    const float width = nw.x[1];
    const float d0 = damped_step(nw.delta[0], previous[0], 1.5f);
    // The width step's damping parameter follows the current width.
    const float d1 = damped_step(nw.delta[1], previous[1], 0.25f * width);
    previous = {d0, d1};
    float x1 = 0.0f;
    if (phase == 1) {
        // Phase 1 holds the top strain at or below -0.001; reaching that cap with a non-negative
        // step means no reinforcement is needed.
        if (base_plane.first == -0.001f && d0 >= 0.0f) return ReducedStep::no_area;
        x1 = std::min(base_plane.first + d0, -0.001f);
    } else {
        x1 = base_plane.second + d0;
    }
    nw.x[1] = width + d1;
    // A width below b/20 also means no reinforcement.
    if (nw.x[1] < b / 20.0f) return ReducedStep::no_area;
    if (phase == 1 && x1 < -3.5f) {
        phase = 2;
        // Example h = 0.5, d = 0.45: phase 2 enters at bottom 6.5·0.5/0.45 - 3.5 ≈ 3.72 and leaves
        // above 8.5·0.5/0.45 - 3.5 ≈ 5.94, where the bars reach 5.
        x1 = 6.5f * h / d - 3.5f;
    } else if (phase == 2 && x1 > 8.5f * h / d - 3.5f) {
        phase = 1;
        x1 = -3.5f;
    }
    nw.x[0] = x1;
    return ReducedStep::go_on;
}

}  // namespace

void required_section_design(const RcSection& section, const RcMaterials& materials, float M, float N,
                             BendingResult& design, float gamma_in) {
    // Without load the given design is returned unchanged.
    if (std::fabs(M) < kLoadTolerance && std::fabs(N) < kLoadTolerance) {
        return;
    }
    if (section.is_circle()) {
        required_circle_design(section, materials, M, N, design, gamma_in);
        return;
    }
    const bool mirrored = M < 0.0f;
    // design holds the areas whose ratios the reduced section keeps.
    const ReducedSection rs = reduced_section(section, materials, M, N, design, gamma_in);
    const float h = rs.h;
    const float b = rs.s.strips[0].b1;
    NewtonWorkspace nw;
    // The search starts at the full width of the first strip with the top at -3.5.
    nw.x = {-3.5f, b, 0.0f};
    nw.step = {kTol, kTol, 0.0f};
    std::array<float, 2> previous{10.0f, 10.0f};
    std::int32_t phase = 1;
    BendingResult out;
    bool settled = false;
    bool zero = false;
    for (std::int32_t iteration = 1; iteration <= kMaxIterations; ++iteration) {
        nw.newton_trial_points(2);
        std::pair<float, float> base_plane;
        for (std::size_t j = 0; j < 3; ++j) {
            const ReducedTrial t = reduced_trial(rs, phase, nw.trial[j][0], nw.trial[j][1]);
            nw.residual[j][0] = t.force_residual;
            nw.residual[j][1] = t.moment_residual;
            if (j == 0) {
                base_plane = t.plane;
                out = t.result;
            }
        }
        // A positive force residual at the first phase-1 point skips the Newton step and restarts
        // in phase 2 at bottom 6.5·h/d - 3.5.
        if (iteration == 1 && phase == 1 && nw.residual[0][0] > 0.0f) {
            phase = 2;
            nw.x[0] = 6.5f * h / rs.d - 3.5f;
            continue;
        }
        nw.newton_step(2);
        if (std::fabs(nw.delta[0]) < kTol && std::fabs(nw.delta[1]) < kTol) {
            settled = true;
            break;
        }
        if (advance_reduced_plane(rs, b, base_plane, nw, previous, phase) == ReducedStep::no_area) {
            zero = true;
            break;
        }
    }
    // No reinforcement zeroes design; an unsettled search gives no_result.
    if (zero) {
        design = {};
        return;
    }
    if (!settled) {
        design = no_result();
        return;
    }
    // Mirrored results are swapped back to the original top and bottom.
    if (mirrored) {
        std::swap(out.As_o, out.As_u);
        std::swap(out.eps_o, out.eps_u);
    }
    design = out;
}

// ---- Minimum rules ------------------------------------------------------------------------

namespace {

// Class value of the concrete strength and tensile strength of the steel (MN/m²), looked up by
// the exact strength values of the member input.
float concrete_class_value(float beta_r) {
    // Strengths are compared exactly; any other value falls back to 25.
    if (beta_r == 10500.0f) return 15.0f;
    if (beta_r == 23000.0f) return 35.0f;
    if (beta_r == 27000.0f) return 45.0f;
    if (beta_r == 30000.0f) return 55.0f;
    return 25.0f;
}

float steel_tensile_strength(float beta_s) {
    // Any other steel strength falls back to 500.
    if (beta_s == 220000.0f) return 340.0f;
    if (beta_s == 500000.0f) return 550.0f;
    return 500.0f;
}

void beam_minimum(const SectionCoreState& core, const RcSection& section, const RcMaterials& materials, float M,
                  BendingResult& design) {
    const float ratio = concrete_class_value(materials.beta_r) / steel_tensile_strength(materials.beta_s);
    float h = 0.0f;
    float zs = 0.0f;
    if (section.is_circle()) {
        h = 2.0f * section.radius;
        // A circle's centroid is at its radius.
        zs = section.radius;
    } else {
        h = section.height();
        zs = strips_area(section).height;
    }
    const float min_top = ratio * core.I / (h - zs) / 9.5f / (h - section.a_o) * 10000.0f;
    const float min_bottom = ratio * core.I / zs / 9.5f / (h - section.a_u) * 10000.0f;
    if (section.is_circle()) {
        // Circles raise only the outer ring.
        design.As_u = std::max(design.As_u, min_bottom);
        const bool inner_bars = section.is_ring() && section.a_o > kRadiusTolerance;
        // When the minimum governs and inner bars exist, it is split by radii: R = 0.5, Ri = 0.3
        // and a minimum of 10 give 6.25 outer and 3.75 inner.
        if (inner_bars && design.As_u == min_bottom) {
            const float R = section.radius;
            const float Ri = section.inner_radius;
            design.As_u = min_bottom * R / (R + Ri);
            design.As_o = design.As_u * Ri / R;
        }
        return;
    }
    // Strip sections raise only the tension side given by the moment's sign; M = 0 raises nothing.
    if (M < 0.0f && design.As_o < min_top) {
        design.As_o = min_top;
    }
    if (M > 0.0f && design.As_u < min_bottom) {
        design.As_u = min_bottom;
    }
}

// Raises the areas of a compression member to its minimum ratios; returns false when they
// already suffice.
bool compression_member_minimum(const SectionCoreState& core, const RcSection& section, float M,
                                BendingResult& design) {
    const float Ac = core.Ac;
    // Ratios are in percent through the area factor: 40·Ac of steel is a ratio of exactly 0.4,
    // 80·Ac one of 0.8.
    const float rho_u = design.As_u / Ac / 100.0f;
    const float rho_o = design.As_o / Ac / 100.0f;
    const float rho = rho_u + rho_o;
    if (section.is_circle()) {
        // Circles only report whether the outer ratio is below 0.8; the redesign then applies the
        // 0.8 % of required_circle_design.
        return rho_u < 0.8f;
    }
    if (M == 0.0f) {
        if (rho >= 0.8f) {
            return false;
        }
        // Without moment both sides get 40·Ac when the total is short.
        design.As_o = design.As_u = 40.0f * Ac;
        return true;
    }
    float& tension_side = M > 0.0f ? design.As_u : design.As_o;
    float& compression_side = M > 0.0f ? design.As_o : design.As_u;
    const float rho_t = M > 0.0f ? rho_u : rho_o;
    // With a moment the tension side needs 0.4 and the total 0.8.
    if (rho_t >= 0.4f && rho >= 0.8f) {
        return false;
    }
    if (rho_t < 0.4f) {
        design.As_o = design.As_u = 40.0f * Ac;
    } else {
        // Example: Ac = 0.1 and 5 on the tension side give the compression side 8 - 5 = 3.
        compression_side = 80.0f * Ac - tension_side;
    }
    return true;
}

}  // namespace

void minimum_reinforcement_step(SectionCoreState& core, const RcSection& section, const RcMaterials& materials, float M,
                                float N, BendingResult& design, float gamma_in, std::int32_t flag) {
    // The required areas are stored first, so core keeps them even when a rule below returns
    // early.
    core.required_top = design.As_o;
    core.required_bottom = design.As_u;
    if (flag == kNoMinimumRules || section.nstrips == kUnknownSectionStrips) {
        return;
    }
    if (is_no_result(design.As_o) || is_no_result(design.As_u)) {
        return;
    }
    if (std::fabs(M) < kLoadTolerance && std::fabs(N) < kLoadTolerance) {
        return;
    }
    // A plane without negative strain gets no minimum unless eps_u is 100000 or more.
    if (design.eps_o >= 0.0f && design.eps_u >= 0.0f && design.eps_u < 100000.0f) {
        return;
    }
    if (flag != kCompressionMember) {
        // Beams are raised only under a moment with some positive strain.
        if (M != 0.0f && (design.eps_o > 0.0f || design.eps_u > 0.0f)) {
            beam_minimum(core, section, materials, M, design);
        }
    } else if (section.type == kRectangle || section.type == kCircle) {
        if (compression_member_minimum(core, section, M, design)) {
            required_section_design(section, materials, M, N, design, gamma_in);
        }
    }
    // A circle without inner bars never keeps an inner area.
    if (section.is_circle() && section.a_o <= 0.0f) {
        design.As_o = 0.0f;
    }
}

}  // namespace calc::memberdesign
