/*
 * Builds views onto the work array for one pass: `pass_vectors` takes each array's start index
 * from the layout and a length from `neq`, `nwk` or `nel`, and the other two functions reinterpret
 * the member slot area as `MemberRecord`.
 */
#include "calc/run/base/pass_layout.h"

#include <algorithm>

#include "calc/run/base/kernel_state.h"
#include "calc/run/base/work_array.h"

namespace calc::analysis {

PassVectors pass_vectors(const PassLayout& layout) {
    run::WorkArray& wa = run::work_array();
    const PassArrays& a = layout.arrays;
    PassVectors v;
    v.skym = wa.reals(a.SKYM, 2 * layout.nwk);
    // `neq + 1` entries for `MAXA`.
    v.maxa = wa.integers(a.MAXA, layout.neq + 1);
    v.last = wa.reals(a.LAST, layout.neq);
    v.rese = wa.reals(a.rese, 2 * layout.neq);
    v.res0 = wa.reals(a.res0, layout.neq);
    // At least one element, so a model without elements still gets a valid view.
    v.res2 = wa.reals(a.RES2, std::max(layout.nel, 1));
    v.fest = wa.reals(a.FEST, layout.neq);
    v.stuv = wa.reals(a.STUV, layout.neq);
    return v;
}

MemberRecord& working_slot() {
    return *reinterpret_cast<MemberRecord*>(run::work_array().real_bytes(kernel_state().arrays.member_slot));
}

MemberRecord& member_record(std::int32_t k) {
    // The whole record must lie in the work array, not only its first word.
    const std::span<double> words = run::work_array().reals(kernel_state().arrays.member_slot + islaen * k, islaen);
    return *reinterpret_cast<MemberRecord*>(words.data());
}

}  // namespace calc::analysis
