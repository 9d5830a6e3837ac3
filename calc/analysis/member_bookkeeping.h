#pragma once
// The per-point blocks of the member records around the combinations of the iterative pass:
// start values before the first combination (with the start reinforcement of concrete members),
// the undeformed state at the start of every combination, and the combination's values folded
// into the extremes over all combinations at its end.

#include <cstdint>
#include <span>

#include "calc/kernel/entry.h"

namespace calc::analysis {

// The reinforcement maxima that the design checks of a first pass kept per beam point:
// fetch_beam_maxima(beam, rows, width, limit, copied) copies up to `limit` rows of `width`
// values of the 0-based beam into `rows` (values beyond a stored row 0), sets `copied` and
// returns the number of stored rows. Value 2 of a row is the bottom, value 1 the top
// reinforcement (cm2). The source is the process's point maxima store
// (calc/run/base/point_maxima_store.h); without a source nothing is copied and 0 returned.
using BeamMaximaSource = std::int32_t (*)(std::int32_t beam, std::span<double> rows, std::int32_t width,
                                          std::int32_t limit, std::int32_t& copied);
// The source is the pass's PassSteps::beam_maxima (pass_steps.h): the store that the design
// checks of an earlier pass of the process filled, unless a test serves its own (nullptr: no
// store).
std::int32_t fetch_beam_maxima(kernel::Pass& pass, std::int32_t beam, std::span<double> rows, std::int32_t width,
                               std::int32_t limit, std::int32_t& copied);

// The start reinforcement pair (bottom, top) at relative position x from n equally spaced
// rows of 4 values (row 0 at the start, row n - 1 at the end), interpolated linearly.
struct ReinforcementPair {
    double bottom = 0.0, top = 0.0;
};
ReinforcementPair interpolate_start_reinforcement(std::span<const double> rows, std::int32_t n, double x);

// Before the first combination: every member's extreme-value pairs start at (-1.0E6, 1.0E6),
// concrete members get their start reinforcement at the 12 points (from the kept maxima in
// kernel mode 22), divided members pass it on to their element records. The free space at ifree
// serves as the buffer of one element record; when it does not end by iwend the run stops with
// 1001 and 9999.
void prepare_concrete_members(kernel::Pass& pass);

// The first of `words` reals free at ifree, checked against the end of the work array (1001
// and 9999 when they do not fit).
std::int32_t checked_free_space(kernel::Pass& pass, std::int32_t words);

// At the start of every combination: every member back to its undeformed chord, no second-order
// load terms, no end forces.
void reset_member_state(kernel::Pass& pass);

// At the end of every combination: its values at the points folded into the maxima and minima
// over all combinations, the per-combination design blocks cleared.
void fold_combination_extremes(kernel::Pass& pass);

// The steps on one member record (k for the kernel mode and material).
void prepare_member_extremes(kernel::MemberRecord& r);
void reset_member(kernel::MemberRecord& r);
void fold_member_extremes(kernel::MemberRecord& r, std::int32_t kmode);

}  // namespace calc::analysis
