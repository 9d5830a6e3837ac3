#pragma once
// Member records placed by hand in a work array of their own, for the kernel steps that walk
// the records: a scratch folder with the protocol and the listing of the component "GOLD" open,
// a fresh kernel state whose working slot lies at kSlot, and record k at kSlot + k * islaen.

#include <string>

#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "tests/support/scratch_dir.h"

namespace handrecords {

// The records are the pass the steps under test are handed: the fresh state over the records'
// work array.
class HandRecords : public calc::kernel::Pass {
public:
    static constexpr std::int32_t kSlot = 200;

    explicit HandRecords(std::int32_t members) : Pass(calc::kernel::kernel_state(), calc::run::base::work_array()) {
        calc::run::base::set_run_identifier("GOLD");
        calc::run::base::run_status(calc::run::base::kOpenProtocol);
        calc::run::base::open_listing("GOLD");
        calc::kernel::reset_kernel_state();
        auto& ks = calc::kernel::kernel_state();
        ks.nstab = members;
        ks.arrays.member_slot = kSlot;
    }
    ~HandRecords() {
        calc::run::base::close_listing();
        calc::run::base::run_status(calc::run::base::kCloseProtocol);
        calc::kernel::reset_kernel_state();
    }
    HandRecords(const HandRecords&) = delete;
    HandRecords& operator=(const HandRecords&) = delete;

    static calc::run::base::WorkArray& wa() { return calc::run::base::work_array(); }
    static void put(std::int32_t k, const calc::kernel::MemberRecord& r) {
        calc::kernel::save_member_record(r, wa().reals(kSlot + k * calc::kernel::islaen, calc::kernel::islaen));
    }
    std::string listing() const {
        calc::run::base::listing().flush();
        return testsupport::read_text(dir_ / "GOLDxx.dru");
    }
    std::string messages() const { return testsupport::read_text(dir_ / "GOLD.ERF"); }

private:
    testsupport::ScratchDir dir_{true};
    calc::run::base::LocalWorkArray local_{60000};
};

}  // namespace handrecords
