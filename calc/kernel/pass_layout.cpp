#include "calc/kernel/pass_layout.h"

#include <algorithm>

#include "calc/kernel/pass.h"

namespace calc::kernel {

PassVectors pass_vectors(run::base::WorkArray& wa, const PassLayout& layout) {
    const PassArrays& a = layout.arrays;
    PassVectors v;
    v.skym = wa.reals(a.SKYM, 2 * layout.nwk);
    v.maxa = wa.integers(a.MAXA, layout.neq + 1);
    v.last = wa.reals(a.LAST, layout.neq);
    v.rese = wa.reals(a.rese, 2 * layout.neq);
    v.res0 = wa.reals(a.res0, layout.neq);
    v.res2 = wa.reals(a.RES2, std::max(layout.nel, 1));
    v.fest = wa.reals(a.FEST, layout.neq);
    v.stuv = wa.reals(a.STUV, layout.neq);
    return v;
}

MemberRecord& Pass::working_slot() { return *reinterpret_cast<MemberRecord*>(wa.real_bytes(ks.arrays.member_slot)); }

// Record k lies islaen words behind record k - 1; the loops over the members of every load case
// work in place instead of copying each record into the slot and back.
MemberRecord& Pass::member_record(std::int32_t k) {
    // The whole record must lie in the work array, not only its first word.
    const std::span<double> words = wa.reals(ks.arrays.member_slot + islaen * k, islaen);
    return *reinterpret_cast<MemberRecord*>(words.data());
}

}  // namespace calc::kernel
