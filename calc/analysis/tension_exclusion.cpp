/*
 * Decides, element by element, how much of each bedded member's foundation stays active after a
 * solution. contact_measure turns an element's tenth-point deflections into the sums s1 and s2.
 * decide_contact turns those sums, with the element's stored state and moduli, into a decision.
 * examine_member writes each decision back into the element's record in the work array.
 * exclusion_range and exclusion_line turn the per-element codes into the reported range. stzufe
 * runs foundation_pass once without a report, runs it a second time only when nothing changed but
 * some element lifts off, and counts its calls in jfg.
 */
#include "calc/analysis/tension_exclusion.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "calc/analysis/assembly.h"
#include "calc/analysis/load_case_reader.h"
#include "calc/analysis/member_element.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "common/entry.h"

namespace calc::analysis {

using namespace calc::kernel;

namespace {

// Shares of s1 below which an element counts as lifting off, above which as pressing.
constexpr double kLiftOffShare = 0.0001;
constexpr double kPressShare = 0.9999;
// A change of the effective modulus counts above this percentage of the input modulus.
constexpr double kChangePercent = 5.0;
// Input moduli below this are no foundation.
constexpr double kNoFoundation = 0.001;

// The part of the strip between w_a and w_b (opposite signs) from w_a to the zero.
double zero_share(double wa, double wb) { return std::abs(wa / (wa - wb)); }

}  // namespace

ContactMeasure contact_measure(const TenthDeflections& w) {
    ContactMeasure m;
    bool edge_found = false;
    // Ten strips lie between the eleven tenth points. For a linear strip with a = 1 and b = 2, q =
    // 1 + 2 + 4 = 7.
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        const double a = w[i], b = w[i + 1];
        const double q = a * a + a * b + b * b;
        m.s1 += q;
        // No sign change. A strip that is positive throughout is pressed whole. One that is
        // negative or zero throughout adds nothing to s2. A strip with a zero end also lands here.
        if (a * b >= 0.0) {
            if (a + b > 0.0) m.s2 += q;
            continue;
        }
        // The strip changes sign: its pressed part is a triangle on the positive end.
        const double r = zero_share(a, b);
        // For a = 2 and b = -2: r = 0.5 and q = 4, so s2 gains 0.5 x 4 = 2, half of the strip's
        // share.
        m.s2 += a >= 0.0 ? r * a * a : (1.0 - r) * b * b;
        // Only the first sign change sets edge; a later one still adds its triangle to s2. A first
        // change in strip 3 at r = 0.5 gives edge = 0.35.
        if (!edge_found) {
            m.edge = (static_cast<double>(i) + r) / 10.0;
            edge_found = true;
        }
    }
    return m;
}

ContactDecision decide_contact(const ContactMeasure& m, double state, double k0, double k) {
    ContactDecision d;
    if (m.s1 == 0.0) return d;
    if (m.s2 <= kLiftOffShare * m.s1) {
        d.code = ContactCode::off;
        // An element already switched off (state 1.1) still returns code off, so its member still
        // counts as lifting off, but nothing is rewritten.
        if (state > 1.0) return d;
        d.write = true;
        d.state = kFoundationOff;
        d.modulus = 0.0;
    } else if (m.s2 >= kPressShare * m.s1) {
        if (std::abs(state) < 0.1) return d;
        d.write = true;
        d.state = kFoundationActive;
        d.modulus = std::abs(k0);
    } else {
        d.code = ContactCode::partly;
        d.write = true;
        d.state = kFoundationPartly;
        // Partly pressed elements are rewritten on every pass. For example, k0 = 1000 and s2/s1 =
        // 0.6 give k' = 600.
        d.modulus = std::abs(k0 * m.s2 / m.s1);
        d.edge = m.edge;
    }
    // The change is measured against the input modulus. With k0 = 1000, going from k = 1000 to 600
    // is 40 % and counts; going from 1000 to 960 is 4 % and does not.
    d.changed = 100.0 * std::abs((d.modulus - k) / k0) > kChangePercent;
    return d;
}

std::optional<ExclusionRange> exclusion_range(std::span<const ContactCode> codes, std::span<const double> edges) {
    // first stays at the size to mean none found, so an empty span also gives no range. edges must
    // have an entry for every index of codes.
    std::size_t first = codes.size(), last = 0;
    for (std::size_t e = 0; e < codes.size(); ++e) {
        if (codes[e] == ContactCode::kept) continue;
        if (first == codes.size()) first = e;
        last = e;
    }
    if (first == codes.size()) return std::nullopt;
    const auto n = static_cast<double>(codes.size());
    // Whole elements by default. Four elements coded kept, partly (edge 0.3), off, kept give first
    // = 1 and last = 2, so from = 1.3 / 4 = 0.325 and to = 3 / 4 = 0.75.
    ExclusionRange r{static_cast<double>(first) / n, static_cast<double>(last + 1) / n};
    if (codes[first] == ContactCode::partly) r.from = (static_cast<double>(first) + edges[first]) / n;
    if (codes[last] == ContactCode::partly) r.to = (static_cast<double>(last) + edges[last]) / n;
    return r;
}

std::string exclusion_line(std::int32_t member_number, const ExclusionRange& range) {
    return " Zugfedernausschaltung am Stab" + common::format_i(member_number, 4) +
           " von xsi =" + common::format_f(range.from, 6, 3) + " bis xsi =" + common::format_f(range.to, 6, 3);
}

namespace {

struct PassCounts {
    std::int32_t changed = 0;
    bool lift_off = false;
};

// Element record k of the work array, read and written whole.
std::span<double> element_words(Pass& pass, std::int32_t k) {
    const KernelState& ks = pass.ks;
    // Record k starts islaen words after record k - 1, past member_slot. The span is a view, so
    // save_member_record on it writes the element back in place.
    return pass.wa.reals(ks.arrays.member_slot + islaen * k, islaen);
}

// The deflection at the tenth points: the chord between the end nodes' transverse
// displacements plus the deflection relative to the chord.
TenthDeflections element_deflections(Pass& pass, const MemberRecord& element, std::int32_t member) {
    const KernelState& ks = pass.ks;
    const std::span<const double> res0 = pass.wa.reals(ks.arrays.res0, ks.neq);
    const auto [wa, wb] = transverse_end_displacements(pass, res0, element, member);
    TenthDeflections w{};
    // Point i lies at i/10 along the chord. For example, wa = 0, wb = 1 and a chord-relative word
    // of 0.2 at i = 5 give w_5 = 0.7.
    for (std::int32_t i = 0; i <= 10; ++i)
        w[static_cast<std::size_t>(i)] = wa + (wb - wa) * i / 10.0 + word(element.PKTW, point_word::start + i);
    return w;
}

// One member: every element examined, decided and written back; the range reported when asked.
void examine_member(Pass& pass, std::int32_t m, bool report, PassCounts& counts) {
    const KernelState& ks = pass.ks;
    kernel::fetch_member_record(pass.wa, ks.arrays.member_slot, m);
    const MemberRecord& member = pass.working_slot();
    // The option is read once from the member. Without it, every element stays kept and nothing is
    // written.
    const bool option = word(member.indn, indn_word::tension_free_foundation) > 0;
    const std::int32_t number = pass.external_member(m);
    const ElementRange range = member_elements(pass, m);
    std::vector<ContactCode> codes(static_cast<std::size_t>(range.count), ContactCode::kept);
    // The default edge of 1.0 matches the measure's value for no sign change.
    std::vector<double> edges(static_cast<std::size_t>(range.count), 1.0);
    for (std::int32_t e = 0; e < range.count; ++e) {
        MemberRecord element;
        const std::span<double> words = element_words(pass, range.first + e);
        load_member_record(words, element);
        // Deflections are computed before the foundation and option test, so every element's end
        // displacements are looked up, even for elements that are then skipped.
        const TenthDeflections w = element_deflections(pass, element, number);
        const double k0 = word(element.INDB, indb_word::input_foundation_modulus);
        if (std::abs(k0) < kNoFoundation || !option) continue;
        const ContactDecision d = decide_contact(contact_measure(w), word(element.INDB, indb_word::exclusion_state), k0,
                                                 word(element.INDB, indb_word::foundation_modulus));
        codes[static_cast<std::size_t>(e)] = d.code;
        // Any off or partly code marks lift-off, including an element that was already off and is
        // not rewritten.
        if (d.code != ContactCode::kept) counts.lift_off = true;
        if (!d.write) continue;
        if (d.code == ContactCode::partly) {
            edges[static_cast<std::size_t>(e)] = d.edge;
            // Only partly active elements get a new contact edge; switched-off or restored
            // elements keep the stored one.
            word(element.INDB, indb_word::contact_edge) = d.edge;
        }
        word(element.INDB, indb_word::exclusion_state) = d.state;
        if (d.changed) ++counts.changed;
        word(element.INDB, indb_word::foundation_modulus) = d.modulus;
        save_member_record(element, words);
    }
    // The report comes from this pass's codes, so it covers every element that is now off or
    // partly active.
    if (!report) return;
    if (const std::optional<ExclusionRange> r = exclusion_range(codes, edges))
        run::base::listing() << exclusion_line(number, *r) << '\n';
}

PassCounts foundation_pass(Pass& pass, bool report) {
    const KernelState& ks = pass.ks;
    PassCounts counts;
    for (std::int32_t n = 1; n <= ks.nstab; ++n) {
        // Members in ascending order of their numbers (the order list behind STNR).
        const std::int32_t m = pass.member_in_order(n);
        // Members with ISEG below 1 are never examined or reported. When IEL1 is not positive, no
        // member is.
        if (ks.arrays.IEL1 <= 0 || pass.ISEG(m) < 1) continue;
        examine_member(pass, m, report, counts);
    }
    return counts;
}

}  // namespace

void stzufe(Pass& pass, std::int32_t& changed) {
    KernelState& ks = pass.ks;
    PassCounts counts = foundation_pass(pass, false);
    // The second pass runs only when the first moved no modulus by more than 5 % yet some element
    // lifts off. It repeats every decision and writes the ranges only on a call with jfg 0. Its
    // counts replace those of the first pass.
    if (counts.changed == 0 && counts.lift_off) counts = foundation_pass(pass, ks.jfg == 0);
    changed = counts.changed;
    // jfg counts the calls, so no later call prints the ranges.
    ++ks.jfg;
}

}  // namespace calc::analysis
