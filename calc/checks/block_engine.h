#pragma once
// The evaluation of one block: every design check on the current point or node window, the
// block's rows of the summary postview file BEMS.PVW, and the detail output of the block's
// detail points and nodes. The windows themselves are those of the system tables.

#include <cstdint>

#include "calc/checks/check_records.h"

namespace calc::checks {

// Values per point of the block summary.
inline constexpr std::int32_t kSummaryValues = 7;

// The text of a block whose evaluation failed; shown and written as a warning.
inline constexpr const char* kBlockEvaluationFailed = "Fehler beim Berechnen der Nachweisergebnisse !!!";

class CheckRun;

// Writes the block summary's rows of the block's points (the point window of `run`) into
// BEMS.PVW (the header with the first block of the run).
void write_block_summary(const CheckRun& run, const BlockSummary& summary);

}  // namespace calc::checks
