#include "calc/analysis/cracked_member_step.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/analysis/design_messages.h"
#include "calc/analysis/member_element.h"
#include "calc/analysis/member_stiffness.h"
#include "calc/kernel/entry.h"
#include "calc/memberdesign/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::base;
using namespace calc::run::model;

namespace {

using memberdesign::BendingResult;
using memberdesign::RcSection;
using memberdesign::SectionCoreState;

constexpr std::int32_t kPoints = point_word::tenth_points;
constexpr std::int32_t kMiddle = 6;  // its N and M are the means of points 5 and 7
// Reinforcement ratios to cm² per m² of concrete.
constexpr float kRatioToCm2 = 1.0e4f;
// The largest total ratio the state loop grows the reinforcement to, and the reinforcement
// share of the crushing limit.
constexpr float kLargestRatio = 0.09f;
// The design of a point: 1.02 in place of the safety factor, without the minimum rules.
constexpr float kDesignFactor = 1.02f;
// The strain state runs with the load scaled by this.
constexpr float kStateFactor = 0.999f;
// Given ratios that differ by less than this (cm²) make a symmetric reinforcement.
constexpr float kSymmetricTolerance = 0.1f;
constexpr float kSmallForce = 0.001f;
constexpr float kSmallEccentricity = -3.5f;
// Growth of a ratio in the state loop, and its start from 0.
constexpr float kGrowth = 1.01f;
constexpr float kStartRatio = 1.0e-4f;
// Edge strains and strength of the centroid call of the strip section.
constexpr float kFullCompression = -3.5f;
// Simpson's rule over 11 points 0.1 apart, divided by the length 1: the sum over 30.
constexpr double kSimpsonMean = 30.0;
constexpr double kNoCurvature = 1.0e-12;
constexpr double kInertiaBound = 1.0e4;

// Where the reinforcement of the points comes from.
enum class Source {
    none = 0,      // the first-pass maxima taken over in the first cracked-state pass
    ratios = 1,    // given ratios, raised to the first-pass maxima
    constant = 2,  // given ratios above 1: ratio − 1, constant along the member (first sweep)
    second = 3,    // the second sweep with what the first one collected
};

struct Areas {
    float top = 0.0f, bottom = 0.0f;  // cm²
};

// One point's section as the step sees it.
struct PointSection {
    SectionCoreState core;
    memberdesign::MemberSection ms;
    float Ac = 0.0f, E = 0.0f, rho_u = 0.0f, rho_o = 0.0f, rho_w = 0.0f;
    float h = 0.0f, zs = 0.0f;
};

// What the step keeps from point to point and from the first sweep to the second.
struct StepState {
    Source source = Source::none;
    bool symmetric = false;
    Areas current;  // ao, au
    Areas base;
    std::array<Areas, kPoints> requirement{};  // the point's own design
    std::array<BendingResult, kPoints> design{};
    std::array<double, kPoints> moment_curvature{};
    std::array<double, kPoints> curvature_squared{};
};

PointSection point_section(Pass& pass, std::int32_t member, double xi) {
    std::int32_t entry = 0;
    section_values_at_point(pass, entry, member, xi);
    const MemberRecord& r = pass.working_slot();
    PointSection p;
    p.Ac = static_cast<float>(word(r.IND4, ind4_word::area));
    p.E = static_cast<float>(word(r.IND4, ind4_word::modulus));
    p.core.Ac = p.Ac;
    p.core.I = static_cast<float>(word(r.IND5, ind5_word::section_inertia));
    p.core.E_per_mille = static_cast<float>(word(r.IND4, ind4_word::modulus) / 1000.0);
    p.rho_u = static_cast<float>(word(r.IND5, ind5_word::bottom_ratio));
    p.rho_o = static_cast<float>(word(r.IND5, ind5_word::top_ratio));
    p.rho_w = static_cast<float>(word(r.IND5, ind5_word::web_ratio));
    p.ms = memberdesign::rc_section_strips(r);
    p.h = p.ms.section.height();
    p.zs =
        p.ms.section.is_circle()
            ? p.ms.section.radius
            : memberdesign::strips_compression_resultant(p.ms.section, kFullCompression, kFullCompression, 1.0f).height;
    return p;
}

Source source_of(const PointSection& p) {
    if (p.rho_u > 1.0f || p.rho_o > 1.0f) return Source::constant;
    if (p.rho_u > 0.0f || p.rho_o > 0.0f) return Source::ratios;
    return Source::none;
}

struct Forces {
    float N = 0.0f, M = 0.0f;
};

Forces point_forces(const MemberRecord& r, std::int32_t k) {
    if (k == kMiddle)
        return {
            static_cast<float>((word(r.PKTN, point_word::fourth_tenth) + word(r.PKTN, point_word::sixth_tenth)) / 2.0),
            static_cast<float>((word(r.PKTM, point_word::fourth_tenth) + word(r.PKTM, point_word::sixth_tenth)) / 2.0)};
    return {static_cast<float>(word(r.PKTN, k)), static_cast<float>(word(r.PKTM, k))};
}

void check_crushing_limit(std::int32_t member, const PointSection& p, const Forces& f) {
    const float limit = -(p.ms.materials.beta_r + 0.09f * p.ms.materials.beta_s) * p.Ac;
    if (!(f.N < limit)) return;
    run::base::NumberRecord(kBeyondCrushingLimit, 7)
        .integer(rowmax_get_first(member - 1), 7)
        .real(f.N, 10, 3)
        .real(limit, 10, 3)
        .write();
    run::base::run_status(kBeyondCrushingLimit);
}

// Step 9 up to the design: the reinforcement the point starts from.
void start_reinforcement(StepState& s, MemberRecord& r, const PointSection& p, std::int32_t k, bool first_pass) {
    const std::int32_t bottom = pair_word::bottom(k), top = pair_word::top(k);
    switch (s.source) {
        case Source::ratios:
            s.current.top = std::max(p.rho_o * p.Ac * kRatioToCm2,
                                     static_cast<float>(word(r.iag, iag_word::start_reinforcement + top)));
            s.current.bottom = std::max(p.rho_u * p.Ac * kRatioToCm2,
                                        static_cast<float>(word(r.iag, iag_word::start_reinforcement + bottom)));
            break;
        case Source::none:
            if (first_pass) {
                word(r.evxx, evxx_word::taken_over + bottom) = word(r.evxx, bottom);
                word(r.evxx, evxx_word::taken_over + top) = word(r.evxx, top);
            }
            s.current.bottom = static_cast<float>(word(r.evxx, evxx_word::taken_over + bottom));
            s.current.top = static_cast<float>(word(r.evxx, evxx_word::taken_over + top));
            break;
        case Source::constant:
            if (k == 1) {
                s.current.top = (p.rho_o - 1.0f) * p.Ac * kRatioToCm2;
                s.current.bottom = (p.rho_u - 1.0f) * p.Ac * kRatioToCm2;
                s.symmetric = std::fabs(s.current.top - s.current.bottom) < kSymmetricTolerance;
            }
            break;
        case Source::second: break;
    }
    if (s.source != Source::constant || k == 1) s.base = s.current;
}

// Step 9: the design for 1.02 (N, M) raises the start reinforcement; an unsettled design leaves
// the point's base.
void design_point(StepState& s, std::int32_t member, PointSection& p, const Forces& f, std::int32_t k) {
    const BendingResult d = memberdesign::rc_bending_design(p.core, p.ms.section, p.ms.materials, f.M, f.N,
                                                            kDesignFactor, memberdesign::kNoMinimumRules);
    const auto i = static_cast<std::size_t>(k - 1);
    s.design[i] = d;
    if (memberdesign::is_no_result(d.As_o) || memberdesign::is_no_result(d.As_u)) {
        warn_design_not_settled(rowmax_get_first(member - 1), k);
        s.requirement[i] = {};
        return;
    }
    s.requirement[i] = {d.As_o, d.As_u};
    s.current.top = std::max(s.current.top, d.As_o);
    s.current.bottom = std::max(s.current.bottom, d.As_u);
    if (s.symmetric) s.current.top = s.current.bottom = std::max(s.current.top, s.current.bottom);
}

// Step 10: a state of its own unless the design's strains stand for the point.
bool needs_state(const StepState& s, const PointSection& p, std::int32_t k) {
    const Areas& ref = s.requirement[static_cast<std::size_t>(k - 1)];
    return p.rho_w > 0.0f || s.base.top > 0.0f || s.base.bottom > 0.0f || s.current.top > ref.top ||
           s.current.bottom > ref.bottom || (s.current.top == 0.0f && s.current.bottom == 0.0f);
}

float grown(float x) {
    x *= kGrowth;
    return x == 0.0f ? kStartRatio : x;
}

// One growth of the state loop (step 11) on the ratios; `areas` are those the last state
// returned, `ref` the point's requirement.
void grow_reinforcement(memberdesign::GivenReinforcement& g, const PointSection& p, const Forces& f, bool small_e,
                        const Areas& areas, const Areas& ref) {
    const RcSection& sec = p.ms.section;
    if (sec.is_circle()) {
        g.rho_u = grown(g.rho_u);
        if (sec.a_o > 0.0f && sec.inner_radius > 0.0f) g.rho_o = grown(g.rho_o);
        return;
    }
    if (g.rho_o <= 0.0f && g.rho_u <= 0.0f) g.rho_o = g.rho_u = kStartRatio;
    if (small_e) {
        if (f.M > 0.0f && g.rho_u < g.rho_o) {
            g.rho_u = grown(g.rho_u);
            if (sec.a_o > 0.0f && sec.strips[0].y2 > 0.0f) g.rho_o = grown(g.rho_o);
        } else if (f.M < 0.0f && g.rho_o < g.rho_u) {
            g.rho_o = grown(g.rho_o);
        } else {
            g.rho_u = grown(g.rho_u);
            g.rho_o = grown(g.rho_o);
        }
        return;
    }
    const float m =
        f.M >= 0.0f ? std::fabs(f.M) - (p.zs - sec.a_u) * f.N : std::fabs(f.M) - ((p.h - p.zs) - sec.a_o) * f.N;
    const bool grow_bottom = m >= 0.0f ? f.M >= 0.0f : !(areas.bottom > ref.bottom) || areas.top > ref.top;
    const bool grow_top = m >= 0.0f ? f.M <= 0.0f : !(areas.top > ref.top) || areas.bottom > ref.bottom;
    if (grow_bottom) g.rho_u = grown(g.rho_u);
    if (grow_top) g.rho_o = grown(g.rho_o);
}

bool failed(const BendingResult& st) {
    return st.eps_o < memberdesign::kStrainFailureTest || st.eps_u < memberdesign::kStrainFailureTest;
}

// Step 11: the strain state, the reinforcement grown until there is one or the ratios pass 9 %.
// Reinforcement beyond 9 % from the start keeps the strains of the point's design.
BendingResult strain_state(memberdesign::GivenReinforcement& g, const PointSection& p, const Forces& f, bool small_e,
                           const Areas& ref, const BendingResult& design) {
    BendingResult st = design;
    while (g.rho_o + g.rho_u <= kLargestRatio) {
        st.As_o = g.rho_o * p.Ac * kRatioToCm2;
        st.As_u = g.rho_u * p.Ac * kRatioToCm2;
        memberdesign::strain_state_given_reinforcement(p.core, p.ms.section, p.ms.materials, f.M, f.N, kStateFactor, g,
                                                       st);
        if (!failed(st)) break;
        grow_reinforcement(g, p, f, small_e, {st.As_o, st.As_u}, ref);
    }
    return st;
}

// Steps 10 to 12 at point k.
void point_results(StepState& s, MemberRecord& r, std::int32_t member, const PointSection& p, const Forces& f,
                   std::int32_t k, bool small_e) {
    const auto i = static_cast<std::size_t>(k - 1);
    memberdesign::GivenReinforcement g{s.current.top / kRatioToCm2 / p.Ac, s.current.bottom / kRatioToCm2 / p.Ac,
                                       p.rho_w};
    BendingResult st = s.design[i];
    if (needs_state(s, p, k)) st = strain_state(g, p, f, small_e, s.requirement[i], s.design[i]);
    double kappa = 0.0;
    if (failed(st)) {
        warn_no_strain_state(rowmax_get_first(member - 1), k);
    } else {
        kappa = (static_cast<double>(st.eps_u) - st.eps_o) * 0.001 / p.h;
    }
    word(r.evxx, evxx_word::strains + pair_word::bottom(k)) = st.eps_u;
    word(r.evxx, evxx_word::strains + pair_word::top(k)) = st.eps_o;
    word(r.evxx, pair_word::bottom(k)) = g.rho_u * p.Ac * kRatioToCm2;
    word(r.evxx, pair_word::top(k)) = g.rho_o * p.Ac * kRatioToCm2;
    s.moment_curvature[i] = std::abs(f.M * kappa);
    s.curvature_squared[i] = kappa * kappa;
}

// One sweep over the 11 points (steps 4 to 12).
void sweep(Pass& pass, StepState& s, std::int32_t member, double xi0, double dxi) {
    const KernelState& ks = pass.ks;
    s.symmetric = false;
    for (std::int32_t k = 1; k <= kPoints; ++k) {
        PointSection p = point_section(pass, member, xi0 + (k - 1) * dxi);
        MemberRecord& r = pass.working_slot();
        if (s.source != Source::second) s.source = source_of(p);
        const Forces f = point_forces(r, k);
        if (k == 1) check_crushing_limit(member, p, f);
        const bool small_e =
            f.N < 0.0f && std::fabs(f.N) >= kSmallForce && std::fabs(f.M) / f.N / p.h > kSmallEccentricity;
        if (s.source != Source::second) {
            start_reinforcement(s, r, p, k, ks.cracked_passes < 1);
            design_point(s, member, p, f, k);
            if (s.source == Source::constant) continue;
        }
        point_results(s, r, member, p, f, k, small_e);
    }
}

}  // namespace

double fitted_inertia(double s1, double s2, double E, double I0) {
    if (s2 < kNoCurvature) return I0;
    if (s2 * kInertiaBound * I0 < s1 / E) return kInertiaBound * I0;
    return std::max(s1 / E / s2, I0 / kInertiaBound);
}

void rc_member_step(Pass& pass, std::int32_t member, std::int32_t part) {
    MemberRecord& r = pass.working_slot();
    if (word(r.indn, indn_word::design_option) <= 0) return;
    pass.ks.remembered_profile = 0;
    const std::int32_t parts = part > 0 ? member_elements(pass, member).count : 1;
    const double xi0 = part > 0 ? static_cast<double>(part - 1) / parts : 0.0;
    const double dxi = 0.1 / parts;
    StepState s;
    sweep(pass, s, member, xi0, dxi);
    if (s.source == Source::constant) {
        s.source = Source::second;
        sweep(pass, s, member, xi0, dxi);
    }
    const double s1 = simpson_sum(s.moment_curvature) / kSimpsonMean;
    const double s2 = simpson_sum(s.curvature_squared) / kSimpsonMean;
    MemberRecord& out = pass.working_slot();
    word(out.IND4, ind4_word::inertia) =
        fitted_inertia(s1, s2, word(out.IND4, ind4_word::modulus), word(out.IND4, ind4_word::uncracked_inertia));
}

}  // namespace calc::analysis
