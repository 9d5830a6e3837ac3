#pragma once
// The last kernel step of a result before the result files: the displacement and reaction
// records of the record file of the pass, the count of buckled members, the total transverse
// displacements at the result points, their envelope, the design words by kernel mode, and the
// hinge lines of the plastic steel check.

#include <cstdint>
#include <ostream>

#include "calc/kernel/entry.h"

namespace calc::analysis {

// Warning: moment and rotation of a plastic hinge have opposite signs (member number).
inline constexpr std::int32_t kHingeSignWarning = -1501;

// Keys of the two records of a result in the record file of the pass.
inline constexpr std::int32_t kDisplacementRecordKey = 200;
inline constexpr std::int32_t kReactionRecordKey = 201;

// mode <= -2: nothing; -1 or 0: the point displacements only; >= 1: also the records r and
// r + 1 (when r > 0), the envelope (envelope > 0) and the design words.
void stb46(kernel::Pass& pass, const kernel::PassVectors& v, std::int32_t mode, std::int32_t envelope, std::int32_t r);

// mode 1: hinge lines to the listing (counted in nhinge, sign test -1501); other modes: the
// lines of the lkex.xtr block to `out`.
void print_hinge_points(kernel::Pass& pass, std::int32_t mode, std::ostream& out);

}  // namespace calc::analysis
