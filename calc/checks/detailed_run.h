#pragma once
// The detailed combination run of the check families that evaluate point by point (concrete):
// every extremisation and load collective is combined at one beam point at a time, all rows of
// the point go to the family's per-point evaluation together, and the point's buffer is appended
// to the scratch file <id>temp.xtr; then the block-wide results of each extremisation and each
// load collective are assembled from that file and handed to the output operations and merged
// into the check result as in the plain run.
//
// temp.xtr is deleted and made anew by every run (one per check and block, node blocks
// included, which write no record) and closed, not deleted, at its end.

#include "calc/checks/check_records.h"

namespace calc::checks {

// combine_detailed: 1, or 0 when the check has no parameters or the family no per-point
// evaluation, the source is invalid, temp.xtr cannot be made or written, memory runs out, or an
// output operation says 0.
int combine_detailed(const CheckNode* check, CheckResult*& slot, int source);

}  // namespace calc::checks
