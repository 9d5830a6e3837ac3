#pragma once
// What the files of the model build share (model_build.cpp, model_nodes.cpp and
// member_materials.cpp): the words of the member record by name, the node arrays of the pass,
// the stop that names a value, the two SYST records of a member and the steps of stb05 that lie
// in files of their own. Only these files include it.

#include <array>
#include <cstdint>
#include <string>

#include "calc/kernel/entry.h"

namespace calc::run::model {

using kernel::real_word;
using kernel::set_real_word;
using kernel::word;
namespace inda_word = kernel::inda_word;
namespace indn_word = kernel::indn_word;
namespace dltw_word = kernel::dltw_word;
namespace ind3_word = kernel::ind3_word;
namespace ind4_word = kernel::ind4_word;
namespace ind5_word = kernel::ind5_word;
namespace indb_word = kernel::indb_word;
namespace indg_word = kernel::indg_word;
namespace end_nodes_word = kernel::end_nodes_word;
namespace end_word = kernel::end_word;
namespace pair_word = kernel::pair_word;
namespace min_max_word = kernel::min_max_word;
namespace material_code = kernel::material_code;

// KOOR and FEST of node position p, word w (1 to 3).
inline double& koor(kernel::Pass& pass, std::int32_t p, std::int32_t w) {
    return pass.wa.real(pass.ks.arrays.KOOR + 3 * p + w - 1);
}
inline double& fest(kernel::Pass& pass, std::int32_t p, std::int32_t w) {
    return pass.wa.real(pass.ks.arrays.FEST + 3 * p + w - 1);
}

// The message number and the value in fields of their own, so that a member number from 10001
// on cannot run into the message number.
[[noreturn]] void stop_with(std::int32_t number, std::int32_t value);

// model_nodes.cpp: chapter FEST into the supports of the node positions.
void read_supports(kernel::Pass& pass);

// member_materials.cpp: the values of the two SYST records of a member (section values 1 to 21
// of the first at [1..21]) and what the member's material gives its record.
struct MemberRecordOne {
    std::int32_t shape_class = 0;
    double field6 = 0.0;
    std::array<double, 22> q{};  // section values 1..21 at [1..21]
};

struct MemberRecordTwo {
    double a_start = 0, i_start = 0, modulus = 0, wt_start = 0, wb_start = 0;
    std::string sign_start, name_start;
    double a_end = 0, i_end = 0, wt_end = 0, wb_end = 0;
    std::string sign_end, name_end;
    double haunch_type = 0;
};

void steel_member(kernel::MemberRecord& r, const MemberRecordOne& one, const MemberRecordTwo& two,
                  std::int32_t member_number);
// Returns true when a cover warning was written.
bool concrete_member(kernel::MemberRecord& r, const MemberRecordOne& one, std::int32_t m);
void timber_member(kernel::MemberRecord& r, const MemberRecordOne& one);

}  // namespace calc::run::model
