/*
 * Two member helpers live here: a vector norm, and the buckling switch-off. member_buckling_check
 * writes the switch-off into each element record before the next assembly, using the decision made
 * by member_buckling_state, which has no side effects.
 */
#include "calc/analysis/member_checks.h"

#include <algorithm>
#include <cmath>

#include "calc/analysis/member_element.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/sections/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::base;

double vector_norm(std::span<const double> v, std::int32_t mode) {
    double r = 0.0;
    if (mode == 2) {
        for (double x : v) r += x * x;
        return std::sqrt(r);
    }
    // The largest magnitude. An empty span returns 0 in either mode.
    for (double x : v) r = std::max(r, std::fabs(x));
    return r;
}

BucklingState member_buckling_state(const BucklingCheckInput& in) {
    double n = in.previous_normal_force;
    // A switched-off member carries 1e-5 of its force: the force it would carry with its
    // full stiffness is the one to check.
    if (in.switched_off_force > 0.0f) n /= 1e-5;
    // !(n < 0) also rejects NaN. Tension, zero force, the first iteration or an option of 0 all
    // give the zero state, which switches a member back on.
    if (in.iteration <= 1 || in.option <= 0 || !(n < 0.0)) return {};
    const double sk = in.buckling_length > 0.0 ? in.buckling_length : in.initial_length;
    const double share = in.admissible_share / 100.0;
    const double euler = 10.0 * in.ei / (sk * sk);  // 10 standing for pi^2
    // Example: EI = 1000 and sk = 10 give euler 100. A share of 80 % allows 80, so n = -90
    // switches the member off with (100, 90).
    if (share * euler >= std::fabs(n)) return {};
    return {static_cast<float>(euler), static_cast<float>(std::fabs(n))};
}

void member_buckling_check(Pass& pass) {
    const KernelState& ks = pass.ks;
    if (ks.kmode != 1 && ks.kmode != 20 && ks.kmode != 21) return;
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const auto [first, count] = member_elements(pass, m);
        float row[3] = {0.0f, 0.0f, 0.0f};
        // Only a return of 1 counts as a row; otherwise the initial length serves as the buckling
        // length.
        const bool have_row = rowmax_get_row(m - 1, row, 3) == 1;
        for (std::int32_t k = first; k < first + count; ++k) {
            // In the element's own record: only its two flags change.
            MemberRecord& record = pass.member_record(k);
            BucklingCheckInput in;
            in.iteration = ks.iter;
            in.option = word(record.indn, indn_word::buckling_option);
            in.admissible_share = real_word(record.indn, indn_word::admissible_share);
            in.switched_off_force = real_word(record.indn, indn_word::switched_off_compression);
            in.previous_normal_force = word(record.INDZ, end_word::end_normal);
            in.initial_length = word(record.IND3, ind3_word::length);
            in.ei = word(record.IND4, ind4_word::modulus) * word(record.IND4, ind4_word::inertia);
            in.buckling_length = have_row ? row[1] : 0.0;
            const BucklingState s = member_buckling_state(in);
            // Both words are written every time, so an element that passes has its switch-off
            // cleared.
            set_real_word(record.indn, indn_word::euler_load, s.euler_load);
            set_real_word(record.indn, indn_word::switched_off_compression, s.compression);
        }
    }
}

}  // namespace calc::analysis
