#pragma once
// What the kernel hands to the result writers and the listing: the status caption of the current
// result, the result blocks and picture of a load case, combination or buckling pass (values of
// the beam points and nodes from the member records, res0 and LAST), and the model tables.

#include <array>
#include <cstdint>
#include <string>

#include "calc/kernel/entry.h"

namespace calc::extracts {
class ResultExtractFiles;  // calc/extracts/result_blocks.h
}

namespace calc::extracts {

// The 30-character caption of the current result: "LF"/"LK", the number in 4 columns, ": ",
// the 20-character name (or "Kriech-Dauerlast" / "Knicklast" from number 99 on), two blanks.
std::string status_load_caption(kernel::Pass& pass);

// Values of point i (1..11) of the member in `record`, in record order: u, w, phi (times 1000),
// N, Q, M, foundation pressure, then 0 for epsilon, the reinforcement pair and 0 for F. The
// positions of the member's start and end node in the node list (-1 for none) are the
// caller's, found once per member.
std::array<double, 11> member_point_values(kernel::Pass& pass, const kernel::MemberRecord& record, std::int32_t kind,
                                           std::int32_t i, bool buckled, std::int32_t start_position,
                                           std::int32_t end_position);

// The stiffness parameter epsilon and the ratio F of member k in `record`.
struct MemberStiffnessParameters {
    double epsilon = 0.0;
    double ratio = 1.0;
};
MemberStiffnessParameters member_stiffness_parameters(kernel::Pass& pass, const kernel::MemberRecord& record,
                                                      std::int32_t k);

// The point step of member k (1, 2, 5 or 10 tenths; 10 where the model gives none).
std::int32_t member_point_step(std::int32_t k);

// The result blocks of the current result (comb: the combination key, 0 for a load case) and
// its picture, through the run's open extracts `result_files` (or, without them, on the extracts
// as they stand); clears nknick, nhinge and the buckling words of the members.
void write_result_files(kernel::Pass& pass, std::int32_t lkex_unit, std::int32_t comb,
                        ResultExtractFiles* result_files = nullptr);

// The node, support and member tables of the built model on the listing.
void write_model_tables(kernel::Pass& pass);

}  // namespace calc::extracts
