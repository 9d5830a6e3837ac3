/*
 * Keeps the per-point blocks of each member record across the load combinations of a pass.
 * prepare_concrete_members runs once before the first combination. It seeds the extreme pairs,
 * gives concrete members start reinforcement at the 12 design points (interpolated from kept beam
 * maxima in kernel mode 22), and copies it into the element records of divided members through a
 * one-record buffer at ifree. reset_member_state runs at the start of each combination, and
 * fold_combination_extremes runs at its end, folding that combination's point values into the
 * running maxima and minima.
 */
#include "calc/analysis/member_bookkeeping.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/analysis/assembly.h"
#include "calc/analysis/linear_pass.h"
#include "calc/analysis/pass_steps.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::model;

namespace {

// The value of the section_shape word for which the interpolated bottom and top reinforcement are
// swapped.
constexpr std::int32_t kCircularSection = 5;
// Start values of the extreme-value pairs (maximum, minimum).
constexpr double kMaximumStart = -1.0e6;
// Far outside any expected value, so the first take_in replaces both words of a pair.
constexpr double kMinimumStart = 1.0e6;
// Rows of kept maxima per member, values per row.
constexpr std::int32_t kMaximaRows = 11;
constexpr std::int32_t kMaximaWidth = 4;
// Reinforcement ratios to cm2 per m2 of area.
constexpr double kRatioToCm2 = 10000.0;

template <std::size_t N>
void clear(std::array<double, N>& area, std::int32_t first, std::int32_t last) {
    for (std::int32_t k = first; k <= last; ++k) word(area, k) = 0.0;
}

bool is_concrete(const MemberRecord& r) { return word(r.indn, indn_word::material) == material_code::concrete; }

// Raises the maximum (word p) and lowers the minimum (word p + 1) of a pair to a value.
template <std::size_t N>
void take_in(std::array<double, N>& area, std::int32_t p, double value) {
    word(area, p) = std::max(word(area, p), value);
    word(area, p + 1) = std::min(word(area, p + 1), value);
}

template <std::size_t N>
void raise(std::array<double, N>& area, std::int32_t p, double value) {
    word(area, p) = std::max(word(area, p), value);
}

// Relative position of design point j (1..12): (j - 1) tenths of the 4-byte 0.1, the last two
// both at the end.
double design_point_position(std::int32_t j) {
    // The float 0.1 widened to double is slightly above 0.1. So j = 11 gives about 1.0000000149,
    // which is capped to 1.0 like j = 12, and j = 4 gives about 0.3000000045.
    return std::min(static_cast<double>(j - 1) * static_cast<double>(0.1f), 1.0);
}

// The start reinforcement of a concrete member at its 12 points (steps 3.1 to 3.4).
void concrete_start_reinforcement(Pass& pass, MemberRecord& r, std::int32_t k, std::int32_t kmode) {
    clear(r.asxx, asxx_word::mue2 + 1, asxx_word::mue2_mue1_end);
    const double area = word(r.IND4, ind4_word::area);
    const double bottom_minimum = area * word(r.IND5, ind5_word::bottom_ratio) * kRatioToCm2;
    const double top_minimum = area * word(r.IND5, ind5_word::top_ratio) * kRatioToCm2;
    std::array<double, kMaximaRows * kMaximaWidth> rows{};
    std::int32_t n = 0;
    fetch_beam_maxima(pass, k - 1, rows, kMaximaWidth, kMaximaRows, n);
    // The clamp keeps a reported count above 11, or below 0, from driving the interpolation
    // outside rows.
    n = std::clamp(n, 0, kMaximaRows);
    for (std::int32_t j = 1; j <= pair_word::design_points; ++j) {
        double x = design_point_position(j);
        std::int32_t entry = 0;
        double haunch_bottom = 0.0, haunch_top = 0.0;
        haunch_values_at_point(pass, k, x, entry, haunch_bottom, haunch_top);
        double& bottom = word(r.iag, iag_word::start_reinforcement + pair_word::bottom(j));
        double& top = word(r.iag, iag_word::start_reinforcement + pair_word::top(j));
        // Only mode 22 interpolates. In other modes bottom and top start from what the iag words
        // already hold.
        if (kmode == 22) {
            const ReinforcementPair p = interpolate_start_reinforcement(rows, n, x);
            bottom = p.bottom;
            top = p.top;
            if (word(r.INDA, inda_word::section_shape) == kCircularSection) std::swap(bottom, top);
        }
        // A haunch entry at the point replaces the ratio minimum as the floor; here the value can
        // only rise.
        bottom = std::max(bottom, entry > 0 ? haunch_bottom : bottom_minimum);
        top = std::max(top, entry > 0 ? haunch_top : top_minimum);
        // A kmode above 2 (22 included) copies the start values into evxx as the working
        // reinforcement. Modes 2 and below instead clear the working pairs, the lext pairs and the
        // tau0 maximum of the point.
        if (kmode > 2) {
            word(r.evxx, evxx_word::reinforcement + pair_word::bottom(j)) = bottom;
            word(r.evxx, evxx_word::reinforcement + pair_word::top(j)) = top;
        } else {
            word(r.evxx, evxx_word::reinforcement + pair_word::first(j)) = 0.0;
            word(r.evxx, evxx_word::reinforcement + pair_word::second(j)) = 0.0;
            for (std::int32_t base : {asxx_word::lext1, asxx_word::lext2}) {
                word(r.asxx, base + pair_word::first(j)) = 0.0;
                word(r.asxx, base + pair_word::second(j)) = 0.0;
            }
            word(r.iag, iag_word::tau0_maxima + j) = 0.0;
        }
    }
}

// A divided member hands its reinforcement pairs and start pairs on to its element records,
// each read into the buffer at `buffer` and written back.
void pass_on_to_elements(Pass& pass, const MemberRecord& r, std::int32_t k, std::int32_t buffer) {
    const KernelState& ks = pass.ks;
    run::base::WorkArray& wa = pass.wa;
    // Only a divided member has a positive IEL1 entry. For other members, or when there is no IEL1
    // array, nothing is copied.
    if (ks.arrays.IEL1 <= 0 || wa.integer(ks.arrays.IEL1 + k - 1) <= 0) return;
    const std::int32_t first = wa.integer(ks.arrays.IEL1 + k - 1);
    const std::int32_t count = wa.integer(ks.arrays.NELS + k - 1);
    const std::span<double> words = wa.reals(buffer, islaen);
    for (std::int32_t e = first; e < first + count; ++e) {
        // Each element record sits at member_slot + islaen * e. It is loaded from the buffer copy,
        // given the member's design words, and written back whole.
        const std::span<double> record = wa.reals(ks.arrays.member_slot + islaen * e, islaen);
        std::ranges::copy(record, words.begin());
        MemberRecord element;
        load_member_record(words, element);
        for (std::int32_t w = 1; w <= pair_word::design_words; ++w) {
            word(element.evxx, evxx_word::reinforcement + w) = word(r.evxx, evxx_word::reinforcement + w);
            word(element.iag, iag_word::start_reinforcement + w) = word(r.iag, iag_word::start_reinforcement + w);
        }
        save_member_record(element, words);
        std::ranges::copy(words, record.begin());
    }
}

}  // namespace

std::int32_t checked_free_space(Pass& pass, std::int32_t words) {
    const KernelState& ks = pass.ks;
    // Summed in 64 bits so that ifree + words cannot overflow before the comparison. ifree itself
    // is not moved, so the space is held only until the next user of ifree.
    const std::int64_t last = static_cast<std::int64_t>(ks.ifree) + words - 1;
    if (last > ks.iwend) {
        run::base::NumberRecord(kPassSpaceMessage).integer(last, 10).integer(ks.iwend, 10).write();
        run::base::fatal_stop(kPassSpaceStop);
    }
    return ks.ifree;
}

std::int32_t fetch_beam_maxima(Pass& pass, std::int32_t beam, std::span<double> rows, std::int32_t width,
                               std::int32_t limit, std::int32_t& copied) {
    copied = 0;
    const BeamMaximaSource source = pass_steps(pass).beam_maxima;
    if (source == nullptr) return 0;
    return source(beam, rows, width, limit, copied);
}

ReinforcementPair interpolate_start_reinforcement(std::span<const double> rows, std::int32_t n, double x) {
    const auto value = [&](std::int32_t row, std::int32_t v) {
        return rows[static_cast<std::size_t>(row * kMaximaWidth + v - 1)];
    };
    // With no rows the pair is (0, 0). With one row, that row's values hold at every x.
    if (n <= 0) return {};
    if (n == 1) return {value(0, 2), value(0, 1)};
    const double t = x * (n - 1);
    // The 0.001 lets a t just below an integer take that integer as its row, and the cap keeps i +
    // 1 on the last row. Example: n = 11 and x = 1.0 give t = 10, i = 9, wa = 0 and wb = 1, so row
    // 10 alone is used.
    const std::int32_t i = std::min(static_cast<std::int32_t>(t + 0.001), n - 2);
    const double wa = (i + 1) - t, wb = t - i;
    return {wa * value(i, 2) + wb * value(i + 1, 2), wa * value(i, 1) + wb * value(i + 1, 1)};
}

void prepare_member_extremes(MemberRecord& r) {
    for (std::int32_t p = 1; p <= asxx_word::extreme_pairs; ++p) {
        word(r.asxx, pair_word::maximum(p)) = kMaximumStart;
        word(r.asxx, pair_word::minimum(p)) = kMinimumStart;
    }
    // Concrete members return here with their lext, evri, evqs and further-maxima words left as
    // they stand.
    if (is_concrete(r)) return;
    clear(r.asxx, asxx_word::lext1 + 1, asxx_word::lext_end);
    r.evri = {};
    r.evqs = {};
    clear(r.iag, iag_word::further_maxima + 1, iag_word::further_maxima_end);
}

void prepare_concrete_members(Pass& pass) {
    KernelState& ks = pass.ks;
    // One buffer, checked once, serves every element of every divided member.
    const std::int32_t buffer = checked_free_space(pass, islaen);
    for (std::int32_t k = 1; k <= ks.nstab; ++k) {
        MemberRecord& r = pass.member_record(k);
        prepare_member_extremes(r);
        if (is_concrete(r)) concrete_start_reinforcement(pass, r, k, ks.kmode);
        // Runs after the start reinforcement, so the elements receive the values just set.
        pass_on_to_elements(pass, r, k, buffer);
    }
}

void reset_member(MemberRecord& r) {
    // The chord goes back to the undeformed geometry. Clearing INDZ also zeroes the previous end
    // normal force that member_buckling_state and the axial state read.
    word(r.IND3, ind3_word::chord_length) = word(r.IND3, ind3_word::length);
    word(r.DLTW, dltw_word::chord_dx) = word(r.DLTW, dltw_word::dx);
    word(r.DLTW, dltw_word::chord_dz) = word(r.DLTW, dltw_word::dz);
    word(r.IND3, ind3_word::chord_rotation) = 0.0;
    clear(r.INDF, indf_word::hinge_rotation_start, indf_word::bow_slope_term);
    r.INDZ = {};
}

void reset_member_state(Pass& pass) {
    const KernelState& ks = pass.ks;
    for (std::int32_t k = 1; k <= ks.nstab; ++k) {
        reset_member(pass.member_record(k));
    }
}

void fold_member_extremes(MemberRecord& r, std::int32_t kmode) {
    const bool concrete = is_concrete(r);
    // In mode 22 a concrete member's inertia returns to the uncracked value.
    if (kmode == 22 && concrete) word(r.IND4, ind4_word::inertia) = word(r.IND4, ind4_word::uncracked_inertia);
    for (std::int32_t j = 1; j <= pair_word::design_points; ++j) {
        take_in(r.asxx, asxx_word::normal_force_extremes + pair_word::first(j), word(r.PKTN, j));
        take_in(r.asxx, asxx_word::moment_extremes + pair_word::first(j), word(r.PKTM, j));
        take_in(r.asxx, asxx_word::shear_extremes + pair_word::first(j), word(r.PKTQ, j));
        raise(r.FUND, fund_word::maxima + j, word(r.FUND, j));
        const double first = word(r.evxx, evxx_word::reinforcement + pair_word::first(j));
        const double second = word(r.evxx, evxx_word::reinforcement + pair_word::second(j));
        // For concrete, the combination's working reinforcement raises both maxima blocks. evxx is
        // then reset to the start reinforcement for the next combination.
        if (concrete) {
            raise(r.iag, iag_word::maxima + pair_word::first(j), first);
            raise(r.iag, iag_word::maxima + pair_word::second(j), second);
            raise(r.iag, iag_word::further_maxima + pair_word::first(j), first);
            raise(r.iag, iag_word::further_maxima + pair_word::second(j), second);
            word(r.evxx, evxx_word::reinforcement + pair_word::first(j)) =
                word(r.iag, iag_word::start_reinforcement + pair_word::first(j));
            word(r.evxx, evxx_word::reinforcement + pair_word::second(j)) =
                word(r.iag, iag_word::start_reinforcement + pair_word::second(j));
            raise(r.iag, iag_word::shear_maxima + j, word(r.evqs, evqs_word::kept_shear(j)));
        } else {
            // For other materials, mue1 takes the second word and mue2 the first word of the
            // working pair, and the lext blocks take the evqs and evri maxima.
            take_in(r.asxx, asxx_word::mue1 + pair_word::first(j), second);
            take_in(r.asxx, asxx_word::mue2 + pair_word::first(j), first);
            raise(r.asxx, asxx_word::lext1 + j, word(r.evqs, j));
            raise(r.asxx, asxx_word::lext1 + np + j, word(r.evqs, evqs_word::second + j));
            raise(r.asxx, asxx_word::lext2 + j, word(r.evri, j));
            raise(r.asxx, asxx_word::lext2 + np + j, word(r.evri, evri_word::second + j));
            raise(r.iag, iag_word::further_maxima + j, word(r.iag, iag_word::maxima + j));
        }
    }
    // Cleared after folding, so the next combination's evri and evqs values start from zero.
    r.evri = {};
    r.evqs = {};
}

void fold_combination_extremes(Pass& pass) {
    const KernelState& ks = pass.ks;
    for (std::int32_t k = 1; k <= ks.nstab; ++k) {
        fold_member_extremes(pass.member_record(k), ks.kmode);
    }
}

}  // namespace calc::analysis
