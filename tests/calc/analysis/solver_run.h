#pragma once
// A run named TEST with an open protocol and listing, as the solver's messages need; a fatal
// stop throws FatalStop.

#include <string>

#include "calc/run/base/entry.h"
#include "tests/support/scratch_dir.h"

namespace calc::analysis {

struct SolverRun {
    testsupport::ScratchDir dir{true};
    run::base::ScopedStopHandler stop;
    SolverRun() {
        run::base::set_run_identifier("TEST");
        run::base::run_status(run::base::kOpenProtocol);
        run::base::open_listing("TEST");
    }
    ~SolverRun() { run::base::close_listing(); }
    std::string messages() const { return testsupport::read_text(dir / "TEST.ERF"); }
    std::string listing() const {
        run::base::listing().flush();
        return testsupport::read_text(dir / "TESTxx.dru");
    }
};

}  // namespace calc::analysis
