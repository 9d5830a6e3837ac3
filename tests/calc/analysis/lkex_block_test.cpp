// The block of a combination in the text extract <id>lkex.xtr, byte for byte: the hinge lines,
// the buckled members and the index of the combination's block in the beam-point extract.
#include <gtest/gtest.h>

#include <string>

#include "calc/analysis/lkex_file.h"
#include "calc/extracts/entry.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"
#include "tests/calc/analysis/frame_pass_fixture.h"

namespace {

using namespace passtest;
using calc::kernel::word;

// A cantilever of 4 m without loads: member 10001 from the fixed node 1 to node 2.
Frame cantilever() {
    Frame f;
    f.nodes = {{1, 0.0, 0.0, {kFixed, kFixed, kFixed}}, {2, 4.0, 0.0, {}}};
    f.members = {{10001, 0, 1, 2}};
    return f;
}

struct Case {
    const char* what;
    std::int32_t unit;
    bool hinge;         // a hinge at the member end, moment 8 kNm, rotation 1 mrad
    bool buckled;       // buckling options and a buckled member
    bool row_missing;   // the member's row of the row-maximum table cannot be read
    const char* block;  // the whole file after the combination
};

// The kernel state of one combination after its iteration, as the case gives it.
void set_up_combination(calc::kernel::Pass& pass, const Case& c) {
    auto& ks = calc::kernel::kernel_state();
    ks.iresnr = 101;
    ks.lfnr = 1;
    const std::int32_t slot = ks.arrays.member_slot;
    calc::kernel::fetch_member_record(pass.wa, slot, 1);
    calc::kernel::MemberRecord& r = pass.working_slot();
    namespace indg = calc::kernel::indg_word;
    namespace indn = calc::kernel::indn_word;
    if (c.hinge) {
        constexpr std::int32_t end = 2 * indg::triple;
        word(r.INDG, indg::plastic_hinge_code) = 1.0;  // code 2: a hinge at the end
        word(r.INDG, end + indg::hinge_moment_start) = 8.0;
        word(r.INDG, end + indg::hinge_rotation_start) = 0.001;
        ks.nhinge = 1;
    }
    if (c.buckled) {
        word(r.indn, indn::buckling_option) = 1;
        calc::kernel::set_real_word(r.indn, indn::admissible_share, 80.0f);
        calc::kernel::set_real_word(r.indn, indn::euler_load, 500.0f);
        calc::kernel::set_real_word(r.indn, indn::switched_off_compression, -120.0f);
        calc::run::model::analysis_blocks().member_failure = 1;
        ks.nknick = 1;
    }
    calc::kernel::store_member_record(pass.wa, slot, 1);
    if (c.row_missing) calc::run::base::rowmax_release();
}

TEST(LkexBlock, ACombinationWritesItsHingesAndBuckledMembersBetweenItsKeyLines) {
    const Case cases[] = {
        {"no hinges, no buckling options", calc::analysis::kLkexUnit, false, false, false,
         "#{0000000000\n    0\n    0\n#}0000000000\n"},
        // The hinge lies at the member end, 4 m; its number is the first value of the row.
        {"one hinge", calc::analysis::kLkexUnit, true, false, false,
         "#{0000000000\n    1\n10001  0.40000E+01  0.80000E+01  0.10000E+01\n    0\n#}0000000000\n"},
        // Normal force, share of the Euler load, Euler load.
        {"one buckled member", calc::analysis::kLkexUnit, false, true, false,
         "#{0000000000\n    0\n    1\n10001 -0.12000E+03  0.80000E+00  0.50000E+03\n#}0000000000\n"},
        {"a buckled member without its row", calc::analysis::kLkexUnit, false, true, true,
         "#{0000000000\n    0\n    1\n    1 -0.12000E+03  0.80000E+00  0.50000E+03\n#}0000000000\n"},
        {"no unit", 0, true, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePass pass(cantilever(), "GOLD");
        const auto stop = pass.run([&] {
            calc::analysis::open_lkex_file(pass);
            set_up_combination(pass, c);
            calc::extracts::write_result_files(pass, c.unit, 1);
            calc::analysis::close_lkex_file(pass);
            calc::kernel::kernel_state().iresnr = 0;
        });
        ASSERT_EQ(stop, std::nullopt) << pass.message_file();
        EXPECT_EQ(testsupport::read_text(pass.dir() / "GOLDlkex.xtr"), c.block);
        EXPECT_EQ(pass.header("lkom.xtr", 0), 1) << "the combination's block in the beam-point extract";
    }
}

}  // namespace
