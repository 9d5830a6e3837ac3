// The reinforced-concrete design of kernel mode 2 after each combination: bending, crack
// control and shear at the twelve design points of every concrete member whose design is
// switched on, the combination's values and the running extremes over all combinations kept in
// the member record.
#include <algorithm>
#include <cstdint>

#include "calc/analysis/design_messages.h"
#include "calc/analysis/design_steps.h"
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
using memberdesign::SectionCoreState;

// The 4-byte step between the tenth points; the twelfth point is the field extreme, at most
// this close to the end.
constexpr float kTenth = 0.1f;
constexpr double kLastExtremePosition = 0.999;

// Options of indn words 7 and 8 are 4-byte reals raised by 0.1.
constexpr float kOptionOn = 0.9f;

// The reinforcement pairs of evxx that a design clears: two words for each of the np points.
constexpr std::int32_t kDesignWords = 2 * np;

// Words of the four reinforcement slots of point p (1..12) in asxx: word 1 the bending value,
// word 2 that of crack control.
struct PointSlots {
    std::int32_t mue2, mue1, lext1, lext2;
};
PointSlots point_slots(std::int32_t p) {
    const std::int32_t mue2 = asxx_word::mue2 + pair_word::first(p);
    const std::int32_t lext1 = mue2 + (asxx_word::lext1 - asxx_word::mue2);
    return {mue2, mue2 + (asxx_word::mue1 - asxx_word::mue2), lext1, lext1 + (asxx_word::lext2 - asxx_word::lext1)};
}

void raise(double& kept, double value) { kept = std::max(kept, value); }

// The section values of the point at xsi in the working slot and the section core's values.
SectionCoreState point_section(Pass& pass, std::int32_t& status, std::int32_t member, double xsi) {
    section_values_at_point(pass, status, member, xsi);
    const MemberRecord& r = pass.working_slot();
    SectionCoreState core;
    core.I = static_cast<float>(word(r.IND5, ind5_word::section_inertia));
    core.Ac = static_cast<float>(word(r.IND4, ind4_word::area));
    core.E_per_mille = static_cast<float>(word(r.IND4, ind4_word::modulus) / 1000.0);
    return core;
}

void clear_point(MemberRecord& r, std::int32_t p) {
    for (std::int32_t v = evri_word::bottom_reinforcement; v <= evri_word::per_point; ++v)
        word(r.evri, evri_word::at(p, v)) = 0.0;
    for (std::int32_t v = evqs_word::tau0; v <= evqs_word::per_point; ++v) word(r.evqs, evqs_word::at(p, v)) = 0.0;
    word(r.evxx, pair_word::bottom(p)) = 0.0;
    word(r.evxx, pair_word::top(p)) = 0.0;
}

struct PointForces {
    float M, N, Q;
};

void bending_step(MemberRecord& r, std::int32_t p, const BendingResult& d) {
    const PointSlots s = point_slots(p);
    word(r.evxx, pair_word::bottom(p)) = d.As_u;
    word(r.evxx, pair_word::top(p)) = d.As_o;
    design_trace() << "mue2,mue1... " << s.mue2 << ' ' << s.mue1 << ' ' << d.As_u << ' ' << d.As_o << ' '
                   << word(r.asxx, s.mue2) << ' ' << word(r.asxx, s.mue1) << '\n';
    word(r.asxx, s.mue1) = d.As_u;
    word(r.asxx, s.mue2) = d.As_o;
    design_trace() << "biege:fr(lext1,lext2... " << word(r.asxx, s.lext1) << ' ' << word(r.asxx, s.lext2) << ' '
                   << d.As_o << ' ' << d.As_u << '\n';
    raise(word(r.asxx, s.lext2), d.As_u);
    raise(word(r.asxx, s.lext1), d.As_o);
}

void crack_step(MemberRecord& r, std::int32_t p, const memberdesign::CrackResult& c) {
    const PointSlots s = point_slots(p);
    word(r.evri, evri_word::at(p, evri_word::tension_zone)) = c.Abz;
    word(r.evri, evri_word::at(p, evri_word::steel_stress)) = c.sigma_s;
    word(r.evri, evri_word::at(p, evri_word::bottom_reinforcement)) = c.As_u;
    word(r.evri, evri_word::at(p, evri_word::top_reinforcement)) = c.As_o;
    design_trace() << "asro,asru... " << c.As_o << ' ' << c.As_u << ' ' << s.mue2 << ' ' << s.mue1 << '\n';
    raise(word(r.evxx, pair_word::bottom(p)), c.As_u);
    raise(word(r.evxx, pair_word::top(p)), c.As_o);
    word(r.asxx, s.mue1 + 1) = c.As_u;
    word(r.asxx, s.mue2 + 1) = c.As_o;
    design_trace() << "Riss:fr(lext1+1,lext2+1... " << word(r.asxx, s.lext1 + 1) << ' ' << word(r.asxx, s.lext2 + 1)
                   << ' ' << c.As_u << ' ' << c.As_o << '\n';
    raise(word(r.asxx, s.lext2 + 1), c.As_u);
    raise(word(r.asxx, s.lext1 + 1), c.As_o);
    design_trace() << "lext1,lext2... " << s.lext1 << ' ' << s.lext2 << '\n';
}

// The shear maximum of a point: a result of 0 or below (a failed check) always replaces it, a
// positive one only a smaller positive value.
void keep_shear_extreme(double& kept, double as_q) {
    if (as_q <= 0.0 || (kept > 0.0 && kept < as_q)) kept = as_q;
}

void shear_step(MemberRecord& r, std::int32_t p, const memberdesign::ShearResult& q) {
    word(r.evqs, evqs_word::at(p, evqs_word::xi)) = q.xi;
    word(r.evqs, evqs_word::at(p, evqs_word::zeta)) = q.zeta;
    word(r.evqs, evqs_word::at(p, evqs_word::tau0)) = q.tau0;
    word(r.evqs, evqs_word::at(p, evqs_word::tau)) = q.tau;
    word(r.evqs, evqs_word::at(p, evqs_word::shear_reinforcement)) = q.as_q;
    design_trace() << "i,iag+4,asq,tau0---- " << p << ' ' << iag_word::shear_maxima + p << ' ' << q.as_q << ' '
                   << q.tau0 << '\n';
    keep_shear_extreme(word(r.iag, iag_word::shear_maxima + p), q.as_q);
    raise(word(r.iag, iag_word::tau0_maxima + p), q.tau0);
}

// Steps 4.2 to 4.9 at design point p.
void design_point(Pass& pass, std::int32_t& status, std::int32_t member, std::int32_t p, double xsi) {
    SectionCoreState core = point_section(pass, status, member, xsi);
    MemberRecord& r = pass.working_slot();
    const memberdesign::MemberSection ms = memberdesign::rc_section_strips(r);
    clear_point(r, p);
    const std::int32_t s = p <= point_word::tenth_points ? p : point_word::field_extreme;
    const PointForces f{static_cast<float>(word(r.PKTM, s)), static_cast<float>(word(r.PKTN, s)),
                        static_cast<float>(word(r.PKTQ, s))};
    const BendingResult d =
        memberdesign::rc_bending_design(core, ms.section, ms.materials, f.M, f.N, ms.gamma_in, ms.option);
    if (memberdesign::is_no_result(d.As_o) || memberdesign::is_no_result(d.As_u))
        warn_design_not_settled(rowmax_get_first(member - 1), p);
    bending_step(r, p, d);
    if (real_word(r.indn, indn_word::crack_option) > kOptionOn)
        crack_step(r, p, memberdesign::member_crack_reinforcement(core, r, ms.section, f.M, f.N));
    if (real_word(r.indn, indn_word::shear_option) > kOptionOn)
        shear_step(r, p, memberdesign::member_shear_design(core, r, ms.section, f.M, f.N, f.Q));
    raise(word(r.iag, iag_word::further_maxima + pair_word::top(p)), word(r.evxx, pair_word::top(p)));
    raise(word(r.iag, iag_word::further_maxima + pair_word::bottom(p)), word(r.evxx, pair_word::bottom(p)));
}

void design_member(Pass& pass, std::int32_t& status, std::int32_t member) {
    const KernelState& ks = pass.ks;
    design_trace() << "stbem: iel " << member << '\n';
    kernel::fetch_member_record(pass.wa, ks.arrays.member_slot, member);
    MemberRecord& r = pass.working_slot();
    if (word(r.indn, indn_word::design_option) == 0) return;
    std::fill_n(r.evxx.begin(), kDesignWords, 0.0);
    if (word(r.INDA, inda_word::section_shape) == 0) return;
    float xsi = 0.0f;
    for (std::int32_t p = 1; p <= pair_word::design_points; ++p) {
        const double at = p < pair_word::design_points
                              ? static_cast<double>(xsi)
                              : std::min(word(r.INDG, indg_word::extreme_position), kLastExtremePosition);
        design_point(pass, status, member, p, at);
        xsi += kTenth;
    }
    kernel::store_member_record(pass.wa, ks.arrays.member_slot, member);
}

}  // namespace

void stbem(Pass& pass) {
    KernelState& ks = pass.ks;
    std::int32_t status = 0;
    ks.remembered_profile = 0;
    for (std::int32_t member = 1; member <= ks.nstab; ++member) design_member(pass, status, member);
}

}  // namespace calc::analysis
