#include "calc/memberdesign/bending_design.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/memberdesign/section_design.h"

namespace calc::memberdesign {

namespace {

constexpr float kTol = 0.001f;
constexpr std::int32_t kMaxIterations = 20;
constexpr float kLoadTolerance = 0.001f;

// Where a stage of the strip design ended.
enum class StageEnd { settled, next_stage, unsettled };

// The strip section as a stage sees it: mirrored for a negative moment, with the factored
// moment about the bottom reinforcement.
struct StripProblem {
    RcSection section;
    RcMaterials materials;
    float M = 0.0f;  // |M|, unfactored
    float N = 0.0f;  // unfactored
    float h = 0.0f;
    float d = 0.0f;
    float Ac = 0.0f;
    float zc = 0.0f;
    float gamma = 0.0f;
    float gamma_in = 0.0f;
    float Ms = 0.0f;  // γ·|M| − (zc − a_u)·γ·N
    float Ns = 0.0f;
};

// One trial of stages 1 and 2: the block between the top strain and the bottom strain.
struct BlockTrial {
    float D = 0.0f;
    float zD = 0.0f;
    float residual = 0.0f;
};

BlockTrial evaluate_block(SectionCoreState& core, const StripProblem& p, float eps_top, float eps_bottom) {
    const Resultant block = strips_compression_resultant(p.section, eps_bottom, eps_top, p.materials.beta_r);
    const float z = block.height - p.section.a_u;
    core.z = z;
    core.zeta = z / p.d;
    core.x = p.h * eps_top / (eps_top - eps_bottom);
    core.xi = core.x / p.d;
    return {block.force, block.height, block.force * z - p.Ms};
}

// Bottom-fibre strain that puts 5 per mille at the bottom reinforcement for the top strain ec.
float bottom_for_steel_limit(const StripProblem& p, float ec) { return ec + (5.0f - ec) * p.h / p.d; }

// Evaluates the two trials of a one-unknown stage whose strain plane (top, bottom) the unknown
// gives; the base trial sets the edge strains of the result. Returns the last evaluated trial.
template <typename Plane>
BlockTrial evaluate_trials(SectionCoreState& core, const StripProblem& p, NewtonWorkspace& nw, Plane plane,
                           BendingResult& out) {
    BlockTrial last;
    nw.newton_trial_points(1);
    for (std::size_t j = 0; j < 2; ++j) {
        const auto [top, bottom] = plane(nw.trial[j][0]);
        last = evaluate_block(core, p, top, bottom);
        nw.residual[j][0] = last.residual;
        if (j == 0) {
            out.eps_o = top;
            out.eps_u = bottom;
        }
    }
    return last;
}

// The tension steel alone balances the block of the last trial.
void tension_steel_only(const StripProblem& p, const BlockTrial& last, BendingResult& out) {
    out.As_u = (last.D + p.Ns) * 10000.0f / p.materials.beta_s;
    out.As_o = 0.0f;
}

// Stage 1: steel at 5 per mille, the concrete edge strain searched.
StageEnd steel_limit_stage(SectionCoreState& core, const StripProblem& p, BendingResult& out) {
    const auto plane = [&p](float ec) { return std::pair{ec, bottom_for_steel_limit(p, ec)}; };
    NewtonWorkspace nw;
    nw.x[0] = -3.5f;
    nw.step[0] = kTol;
    BlockTrial last;
    for (std::int32_t iteration = 1;; ++iteration) {
        if (iteration > kMaxIterations) {
            return StageEnd::unsettled;
        }
        last = evaluate_trials(core, p, nw, plane, out);
        if (iteration == 1 && nw.residual[0][0] < 0.0f) {
            return StageEnd::next_stage;
        }
        nw.newton_step(1);
        const float delta = nw.delta[0];
        if (std::fabs(delta) < kTol) {
            break;
        }
        float ec = nw.x[0] + std::clamp(delta, -1.5f, 1.5f);
        if (ec >= 0.0f) {
            ec = -2.0f * kTol;
        }
        nw.x[0] = ec;
        if (std::fabs(ec) < kTol) {
            break;
        }
    }
    tension_steel_only(p, last, out);
    return StageEnd::settled;
}

// Stage 3: the moment the concrete at -3.5 per mille and 3 per mille steel cannot carry goes to
// compression reinforcement. Returns false when the compression layer would exceed the tension
// layer (a compression member: stage 4).
bool compression_steel_stage(SectionCoreState& core, const StripProblem& p, float base_residual, const BlockTrial& last,
                             BendingResult& out) {
    const float dM = -base_residual;
    const float zs = p.h - p.section.a_o - p.section.a_u;
    const float sigma =
        compression_steel_stress(out.eps_o, out.eps_u, p.section.a_o, p.section.a_u, p.h, p.materials.beta_s);
    out.As_o = dM * 10.0f / zs / sigma;
    out.As_u = (last.D + p.Ns + dM / zs) * 10000.0f / p.materials.beta_s;
    core.z = ((last.zD - p.section.a_u) * last.D + dM) / (dM / zs + last.D);
    core.zeta = core.z / p.d;
    return out.As_u >= out.As_o;
}

// Stage 2: concrete at -3.5 per mille, the bottom strain searched; hands on to stages 3 and 4.
StageEnd concrete_limit_stage(SectionCoreState& core, const StripProblem& p, BendingResult& out,
                              bool& needs_symmetric) {
    const auto plane = [](float eu) { return std::pair{-3.5f, eu}; };
    NewtonWorkspace nw;
    nw.x[0] = 6.5f * p.h / p.d - 3.5f;
    nw.step[0] = kTol;
    BlockTrial last;
    for (std::int32_t iteration = 1;; ++iteration) {
        if (iteration > kMaxIterations) {
            return StageEnd::unsettled;
        }
        last = evaluate_trials(core, p, nw, plane, out);
        if (iteration == 1 && nw.residual[0][0] < 0.0f) {
            needs_symmetric = !compression_steel_stage(core, p, nw.residual[0][0], last, out);
            return StageEnd::settled;
        }
        nw.newton_step(1);
        if (std::fabs(nw.delta[0]) < kTol) {
            break;
        }
        nw.x[0] += nw.delta[0];
    }
    tension_steel_only(p, last, out);
    return StageEnd::settled;
}

// Top strain of stage 4 for the bottom strain eu: -3.5 while the bottom is in tension, else the
// plane turned about the -2 per mille points.
float symmetric_top_strain(float eu) {
    if (eu < -2.0f) {
        return -(2.0f * eu + 7.0f) * 2.0f / 3.0f;
    }
    if (eu < 0.0f) {
        return -3.5f - 0.75f * eu;
    }
    return -3.5f;
}

// Compression depth of a strain plane (top ec, bottom eu) of height h.
float compression_depth(float ec, float eu, float h) {
    if (std::fabs(ec - eu) < 0.001f) {
        return ec < 0.0f ? h : 0.0f;
    }
    if (ec < 0.0f && eu < 0.0f) {
        return h;
    }
    if (ec > 0.0f && eu > 0.0f) {
        return 0.0f;
    }
    return h * ec / (ec - eu);
}

// Residuals of stage 4 for the bottom strain eu and the mechanical ratio ω.
std::array<float, 2> symmetric_residuals(SectionCoreState& core, const StripProblem& p, float eu, float omega,
                                         BendingResult* base) {
    const RcSection& s = p.section;
    const float ec = symmetric_top_strain(eu);
    const float es1 = ec + (eu - ec) * (p.h - s.a_u) / p.h;
    const float es2 = eu + (ec - eu) * (p.h - s.a_o) / p.h;
    const float g = safety_factor(es1, p.gamma_in);
    const float Ns = g * p.N;
    const float Ms = g * (p.M - (p.zc - s.a_u) * p.N);
    Resultant block = strips_compression_resultant(s, eu, ec, p.materials.beta_r);
    if (block.force > p.Ac * p.materials.beta_r) {
        block = {p.Ac * p.materials.beta_r, p.zc};
    }
    const float area = p.Ac * p.materials.beta_r / p.materials.beta_s * omega;
    const float Fs1 = steel_layer_force(area, es1, p.materials);
    const float Fs2 = steel_layer_force(area, es2, p.materials);
    const float R1 = Fs1 - block.force + Fs2 - Ns;
    const float R2 = (block.height - s.a_u) * block.force - (p.h - s.a_o - s.a_u) * Fs2 - Ms;
    if (Fs1 != 0.0f) {
        core.z = std::fabs((Ms + R2) / Fs1);
        core.zeta = core.z / p.d;
    }
    core.x = compression_depth(ec, eu, p.h);
    core.xi = core.x / p.d;
    if (base != nullptr) {
        base->eps_o = ec;
        base->eps_u = eu;
    }
    return {R1, R2};
}

// Stage 4: symmetric reinforcement of a compressed member; unknowns the bottom strain and the
// mechanical ratio.
StageEnd symmetric_stage(SectionCoreState& core, const StripProblem& p, BendingResult& out) {
    const float beta_ratio = p.materials.beta_r / p.materials.beta_s;
    NewtonWorkspace nw;
    nw.x[0] = std::min(p.gamma * (p.N / p.Ac + p.M / core.I * p.zc) / core.E_per_mille, 6.5f * p.h / p.d - 3.5f);
    nw.x[1] = out.As_o / p.Ac / beta_ratio / 10000.0f;
    nw.step = {kTol, kTol, 0.0f};
    std::array<float, 2> previous{10.0f, 10.0f};
    for (std::int32_t iteration = 1;; ++iteration) {
        if (iteration > kMaxIterations) {
            return StageEnd::unsettled;
        }
        nw.newton_trial_points(2);
        for (std::size_t j = 0; j < 3; ++j) {
            const auto r = symmetric_residuals(core, p, nw.trial[j][0], nw.trial[j][1], j == 0 ? &out : nullptr);
            nw.residual[j][0] = r[0];
            nw.residual[j][1] = r[1];
        }
        nw.newton_step(2);
        if (std::fabs(nw.delta[0]) < kTol && std::fabs(nw.delta[1]) < kTol) {
            break;
        }
        const float d0 = damped_step(nw.delta[0], previous[0], 1.0f);
        const float d1 = damped_step(nw.delta[1], previous[1], 0.5f);
        previous = {d0, d1};
        nw.x[0] += d0;
        nw.x[1] += d1;
    }
    out.As_o = out.As_u = p.Ac * nw.x[1] * beta_ratio * 10000.0f;
    return StageEnd::settled;
}

// Tension with small eccentricity: both layers in tension at 5 per mille.
void small_eccentricity_tension(SectionCoreState& core, const StripProblem& p, BendingResult& out) {
    const RcSection& s = p.section;
    const float e = std::fabs(p.M / p.N);
    const float zs = p.h - s.a_o - s.a_u;
    out.As_u = (p.h - s.a_o - p.zc + e) / zs * p.Ns / p.materials.beta_s * 10000.0f;
    out.As_o = (p.zc - s.a_u - e) / zs * p.Ns / p.materials.beta_s * 10000.0f;
    out.eps_o = out.eps_u = 5.0f;
    core.z = zs;
    core.zeta = zs / p.d;
}

StageEnd design_stages(SectionCoreState& core, const StripProblem& p, BendingResult& out) {
    if (p.Ms < 0.0f) {
        small_eccentricity_tension(core, p, out);
        return StageEnd::settled;
    }
    const StageEnd first = steel_limit_stage(core, p, out);
    if (first != StageEnd::next_stage) {
        return first;
    }
    bool needs_symmetric = false;
    const StageEnd second = concrete_limit_stage(core, p, out, needs_symmetric);
    if (second != StageEnd::settled || !needs_symmetric) {
        return second;
    }
    return symmetric_stage(core, p, out);
}

BendingResult strip_bending_design(SectionCoreState& core, const RcSection& section, const RcMaterials& materials,
                                   float M, float N, float gamma_in) {
    StripProblem p;
    const bool mirrored = M < 0.0f;
    p.section = mirrored ? mirror_section(section) : section;
    p.materials = materials;
    p.M = std::fabs(M);
    p.N = N;
    p.h = section.height();
    p.d = p.h - p.section.a_u;
    p.gamma_in = gamma_in;
    p.gamma = gamma_in > 0.0f ? gamma_in : 1.75f;
    p.Ns = p.gamma * N;
    const Resultant area = strips_area(p.section);
    p.Ac = area.force;
    p.zc = area.height;
    p.Ms = p.gamma * p.M - (p.zc - p.section.a_u) * p.Ns;

    BendingResult out;
    if (design_stages(core, p, out) == StageEnd::unsettled) {
        return no_result();
    }
    if (mirrored) {
        std::swap(out.As_o, out.As_u);
        std::swap(out.eps_o, out.eps_u);
    }
    if (!(out.eps_o == 5.0f && out.eps_u == 5.0f) && (out.As_o < 0.0f || out.As_u < 0.0f)) {
        out.As_o = out.As_u = 0.0f;
        core.x = 0.0f;
        core.z = 0.875f * (p.h - section.a_u);
        if (mirrored) {
            core.z = 0.875f * (p.h - section.a_o);
        }
        core.zeta = 0.875f;
    }
    return out;
}

}  // namespace

BendingResult no_result() { return {kNoResult, kNoResult, kNoResult, kNoResult}; }

bool is_no_result(float value) { return value >= kNoResult / 10.0f; }

float compression_steel_stress(float eps_o, float eps_u, float a_o, float /*a_u*/, float h, float beta_s) {
    const float eps = eps_o + (eps_u - eps_o) * a_o / h;
    return std::min(std::fabs(eps) * 210.0f, std::trunc(beta_s / 1000.0f));
}

BendingResult rc_bending_design(SectionCoreState& core, const RcSection& section, const RcMaterials& materials, float M,
                                float N, float gamma_in, std::int32_t option) {
    if (section.nstrips == kUnknownSectionStrips) {
        return no_result();
    }
    const float h = section.height();
    core.z = 0.875f * (h - section.a_u);
    core.zeta = 1.0f;
    core.xi = 0.0f;
    core.x = 0.0f;
    BendingResult out;
    if (std::fabs(M) >= kLoadTolerance || std::fabs(N) >= kLoadTolerance) {
        out = section.is_circle() ? circle_bending_design(core, section, materials, M, N, gamma_in)
                                  : strip_bending_design(core, section, materials, M, N, gamma_in);
    }
    std::int32_t flag = kNoMinimumRules;
    if (option != kNoMinimumRules && N < -kLoadTolerance && (std::fabs(M) / N) / h > -3.5f) {
        flag = option;
    }
    minimum_reinforcement_step(core, section, materials, M, N, out, gamma_in, flag);
    return out;
}

}  // namespace calc::memberdesign
