/*
 * Spreads the 22 bottom/top values that the first element record of each divided member holds at
 * its tenth boundaries over all element records of that member. spread_tenth_pairs interpolates
 * them linearly at 10 n + 1 evenly spaced points. spread_bottom_top_values loads each element
 * record from the work array, writes its point pairs into evxx and into the start-reinforcement
 * words of iag, and saves the record back in place.
 */
#include "calc/analysis/bottom_top_values.h"

#include <algorithm>

#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"

namespace calc::analysis {

using namespace calc::kernel;

BottomTopTables spread_tenth_pairs(std::span<const double, 22> pairs, float length, std::int32_t n) {
    BottomTopTables t;
    if (n < 1) return t;
    // For example, n = 2 gives 21 points, j = 0 .. 20.
    const auto points = static_cast<std::size_t>(10 * n + 1);
    t.bottom.resize(points);
    t.top.resize(points);
    const float tenth = length / 10.0f;
    float start = 0.0f;  // start of tenth s
    std::int32_t s = 0;
    const auto value = [&](std::int32_t boundary, std::int32_t side) {
        return static_cast<float>(pairs[static_cast<std::size_t>(2 * boundary + side)]);
    };
    for (std::size_t j = 0; j < points; ++j) {
        // For example, length 5 and n = 2 put points 0.25 apart with tenths of 0.5; j = 3 gives x
        // = 0.75, which moves s to 1 and start to 0.5, so d = 0.5.
        const float x = static_cast<float>(j) * length / static_cast<float>(10 * n);
        // The points are closer than a tenth, so a point passes at most one boundary; the last
        // tenth ends the element even where rounding puts the last point beyond it.
        if (x > start + tenth && s < 9) {
            ++s;
            start += tenth;
        }
        // A zero length gives a zero tenth, and every point then takes the pair of its current
        // boundary instead of dividing by zero.
        const float d = tenth != 0.0f ? (x - start) / tenth : 0.0f;
        // Because s never exceeds 9, s + 1 reaches at most boundary 10, whose top value is the
        // last of the 22 words.
        t.bottom[j] = value(s, 0) + (value(s + 1, 0) - value(s, 0)) * d;
        t.top[j] = value(s, 1) + (value(s + 1, 1) - value(s, 1)) * d;
    }
    return t;
}

void spread_bottom_top_values(Pass& pass) {
    const KernelState& ks = pass.ks;
    // Without the IEL1 table no member is divided, so nothing is spread.
    if (ks.arrays.IEL1 <= 0) return;
    run::base::WorkArray& wa = pass.wa;
    const std::int32_t slot = ks.arrays.member_slot;
    // Records are read and written in place, so the working slot keeps what it holds.
    const auto record_words = [&](std::int32_t k) { return wa.reals(slot + k * islaen, islaen); };
    MemberRecord r;
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const std::int32_t first = wa.integer(ks.arrays.IEL1 + m - 1);
        if (first < 1) continue;
        const std::int32_t n = wa.integer(ks.arrays.NELS + m - 1);
        load_member_record(record_words(first), r);
        const std::span<const double, pair_word::tenth_words> maxima(r.iag.data() + iag_word::maxima,
                                                                     pair_word::tenth_words);
        // The length and the maxima come from the first element record, read before the loop below
        // reuses r for the other records.
        const BottomTopTables t = spread_tenth_pairs(maxima, static_cast<float>(word(r.IND3, ind3_word::length)), n);
        std::size_t j = 0;
        for (std::int32_t e = first; e < first + n; ++e) {
            load_member_record(record_words(e), r);
            for (std::int32_t p = 1; p <= point_word::tenth_points; ++p) {
                const double bottom = t.bottom[j + static_cast<std::size_t>(p - 1)];
                const double top = t.top[j + static_cast<std::size_t>(p - 1)];
                word(r.evxx, evxx_word::reinforcement + pair_word::bottom(p)) = bottom;
                word(r.evxx, evxx_word::reinforcement + pair_word::top(p)) = top;
                word(r.iag, iag_word::start_reinforcement + pair_word::bottom(p)) = bottom;
                word(r.iag, iag_word::start_reinforcement + pair_word::top(p)) = top;
            }
            save_member_record(r, record_words(e));
            // The table index advances by ten per element record, so the last point of one record
            // and the first of the next read the same table entry.
            j += 10;
        }
    }
}

}  // namespace calc::analysis
