// The plastic-hinge step of kernel mode 21: the plastic N/M/Q interaction at the field extreme,
// the start and the end of every steel member, one new hinge per pass where the moment exceeds
// its limit by the largest share, and the iteration state that repeats the combination with it.
#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/analysis/design_steps.h"
#include "calc/analysis/member_element.h"
#include "calc/kernel/entry.h"
#include "calc/memberdesign/entry.h"
#include "calc/run/base/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::base;

namespace {

using memberdesign::kInteractionWithoutSolution;

// Positions within 0.01 of an end make a hinge at that end.
constexpr double kEndTolerance = 0.01;

// The bits of a joint code and of the plastic-hinge code.
constexpr std::int32_t kEndBit = 1;
constexpr std::int32_t kSpanBit = 2;
constexpr std::int32_t kStartBit = 4;

// "#NO" 9920 (I4 1X A I5): a third hinge in one member, or a second span hinge where the
// span-hinge lock forbids it.
constexpr std::int32_t kNoFurtherHinge = 9920;
constexpr std::string_view kThirdHingeText = "0-0-0-";
constexpr std::string_view kSecondSpanHingeText = "-0-0-";

struct Candidate {
    std::int32_t number = 0;  // external member number
    std::int32_t record = 0;
    double mgr = 0.0;
    double xs = 0.0;
};

// The search of one pass: the candidate with the largest exceedance so far.
struct Search {
    std::optional<Candidate> candidate;
    double largest = 0.0;
};

memberdesign::PlasticSection plastic_section(const MemberRecord& r, const KernelState& ks) {
    memberdesign::PlasticSection s;
    s.kind = word(r.INDA, inda_word::steel_section_kind);
    for (std::int32_t k = 1; k <= 5; ++k) s.values[static_cast<std::size_t>(k - 1)] = word(r.IND5, k);
    s.wel_cm3 = word(r.IND4, ind4_word::start_w_top_cm);
    s.din18800 = ks.din18800 == 1;
    return s;
}

// The plastic code of the record (INDG word 13) plus 1, as the step counts it.
std::int32_t plastic_code_plus_one(const MemberRecord& r) {
    return static_cast<std::int32_t>(word(r.INDG, indg_word::plastic_hinge_code) + 1.001);
}

bool takes_part(const MemberRecord& r) {
    return word(r.indn, indn_word::material) == material_code::steel && word(r.indn, indn_word::design_option) != 0;
}

// The interaction at one position of the record in the working slot; the error of the call.
struct RecordCheck {
    const memberdesign::PlasticSection section;
    const double n;
    const std::int32_t member_number;
    double mgr = 0.0;  // carried from call to call, as a section kind outside 1..5 leaves it

    std::int32_t check(double m, double q, std::int32_t& hinge) {
        std::int32_t error = 0;
        double ratio = 0.0;
        memberdesign::plastic_interaction(section, n, m, q, mgr, hinge, member_number, error, ratio);
        return error;
    }
};

// A position where the normal or the shear force alone exhausts the section has no moment whose
// exceedance could be measured (|(M - Mgr)/M| divides by 0): it is no candidate.
void consider(Search& search, const RecordCheck& c, std::int32_t hinge, double m, Candidate where) {
    if (hinge != 1 || m == 0.0) return;
    const double r = std::abs((m - c.mgr) / m);
    if (r < search.largest) return;
    search.largest = r;
    where.mgr = c.mgr;
    search.candidate = where;
}

[[noreturn]] void stop_on_interaction() {
    run::base::NumberRecord(kInteractionWithoutSolution, 8).write();
    run::base::fatal_stop(kInteractionWithoutSolution);
}

// Steps 3.1 to 3.5 on the record in the working slot: the candidates of its three positions and
// the refreshed limit moments of its plastic hinges.
void check_record(Pass& pass, Search& search, MemberRecord& r, std::int32_t member, std::int32_t record) {
    const KernelState& ks = pass.ks;
    RecordCheck c{plastic_section(r, ks), word(r.INDZ, end_word::end_normal), rowmax_get_first(member - 1)};
    const std::int32_t number = pass.external_member(member);
    const auto at = [&](std::int32_t slot, double xs) {
        const double m = word(r.PKTM, slot), q = word(r.PKTQ, slot);
        std::int32_t hinge = 0;
        if (c.check(m, q, hinge) != 0) stop_on_interaction();
        consider(search, c, hinge, m, {number, record, 0.0, xs});
    };
    at(point_word::field_extreme, word(r.INDG, indg_word::extreme_position));
    at(point_word::start, 0.0);
    at(point_word::end, 1.0);
    const std::int32_t plastic = plastic_code_plus_one(r) - 1;
    const auto refresh = [&](double m, double q, std::int32_t moment_word) {
        std::int32_t hinge = 0;
        if (c.check(m, q, hinge) != 0) stop_on_interaction();
        word(r.INDG, moment_word) = c.mgr;
    };
    if (plastic & kEndBit)
        refresh(word(r.PKTM, point_word::end), word(r.PKTQ, point_word::end), indg_word::hinge_moment_end);
    if (plastic & kStartBit)
        refresh(word(r.PKTM, point_word::start), word(r.PKTQ, point_word::start), indg_word::hinge_moment_start);
    if (plastic & kSpanBit) {
        const double q =
            std::max(std::abs(word(r.PKTQ, point_word::hinge_left)), std::abs(word(r.PKTQ, point_word::hinge_right)));
        refresh(word(r.PKTM, point_word::hinge_left), q, indg_word::hinge_moment_span);
    }
}

[[noreturn]] void stop_no_further_hinge(std::string_view text, std::int32_t number) {
    run::base::NumberRecord(kNoFurtherHinge, 4).text(" ").text(text).integer(number, 5).write();
    run::base::fatal_stop(kNoFurtherHinge);
}

// What the joint code allows at the candidate's position: the bit to insert, or 0.
std::int32_t hinge_bit(MemberRecord& r, const Candidate& c) {
    const std::int32_t j = word(r.INDA, inda_word::joint_code);
    if (c.xs <= kEndTolerance) {
        word(r.INDG, indg_word::hinge_moment_start) = c.mgr;
        if (j == 3) stop_no_further_hinge(kThirdHingeText, c.number);
        return (j & kStartBit) ? 0 : kStartBit;
    }
    if (c.xs >= 1.0 - kEndTolerance) {
        word(r.INDG, indg_word::hinge_moment_end) = c.mgr;
        if (j == 6) stop_no_further_hinge(kThirdHingeText, c.number);
        return (j & kEndBit) ? 0 : kEndBit;
    }
    word(r.INDG, indg_word::hinge_position) = c.xs;
    word(r.INDG, indg_word::hinge_moment_span) = c.mgr;
    if (j == 5) stop_no_further_hinge(kThirdHingeText, c.number);
    if (!(j & kSpanBit)) return kSpanBit;
    if (static_cast<std::int32_t>(word(r.INDG, indg_word::span_hinge_lock) + 0.1) == 1)
        stop_no_further_hinge(kSecondSpanHingeText, c.number);
    return 0;
}

// Step 4: the candidate's record gets its limit moment and, where allowed, the new hinge.
bool insert_hinge(Pass& pass, const Candidate& c) {
    KernelState& ks = pass.ks;
    kernel::fetch_member_record(pass.wa, ks.arrays.member_slot, c.record);
    MemberRecord& r = pass.working_slot();
    const std::int32_t bit = hinge_bit(r, c);
    if (bit != 0) {
        if (ks.jfg == ks.nhmax) return false;  // the hinge limit: the record is not stored back
        word(r.INDA, inda_word::joint_code) += bit;
        word(r.INDG, indg_word::plastic_hinge_code) = plastic_code_plus_one(r) - 1 + bit;
        ++ks.jfg;
    }
    kernel::store_member_record(pass.wa, ks.arrays.member_slot, c.record);
    return bit != 0;
}

void restart_with_hinges(KernelState& ks) {
    ks.maxit = ks.maxit0;
    ks.nkonv = ks.nkonvr;
    ks.iter = ks.ktheo == 1 ? 1 : 0;
    ks.iphase = 1;
}

// Step 5.
void set_iteration_state(KernelState& ks, bool new_hinge) {
    if (ks.jfg == 0) {
        ks.ktheo = ks.kmode - 1;
        ks.iphase = 3;
        return;
    }
    if (new_hinge && ks.jfg < ks.nhmax) {
        restart_with_hinges(ks);
        return;
    }
    ++ks.igel;
    if (ks.igel <= ks.nkonvs) {
        restart_with_hinges(ks);
        return;
    }
    ks.maxit = ks.maxit0;
    ks.ktheo = ks.kmode - 1;
    ks.nkonv = ks.nkonvs;
    ks.iter = ks.ktheo == 1 ? 1 : 0;
    ks.iphase = 1;
}

void clear_last(Pass& pass) { std::ranges::fill(pass.wa.reals(pass.ks.arrays.LAST, pass.ks.neq), 0.0); }

}  // namespace

void steel_plastic_check(Pass& pass, std::int32_t& status) {
    KernelState& ks = pass.ks;
    status = 0;
    if (ks.nhmax < 1) {
        ks.ktheo = ks.kmode - 1;
        ks.iphase = 3;
        clear_last(pass);
        return;
    }
    Search search;
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const ElementRange range = member_elements(pass, m);
        for (std::int32_t k = range.first; k < range.first + range.count; ++k) {
            kernel::fetch_member_record(pass.wa, ks.arrays.member_slot, k);
            MemberRecord& r = pass.working_slot();
            if (takes_part(r)) check_record(pass, search, r, m, k);
            kernel::store_member_record(pass.wa, ks.arrays.member_slot, k);
        }
    }
    const bool new_hinge = search.candidate && insert_hinge(pass, *search.candidate);
    set_iteration_state(ks, new_hinge);
    clear_last(pass);
}

}  // namespace calc::analysis
