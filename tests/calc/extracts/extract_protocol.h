#pragma once
// A run-status protocol of the component "GOLD" in a scratch folder; fatal stops throw.

#include <string>

#include "calc/run/base/entry.h"
#include "tests/support/scratch_dir.h"

namespace extract_fixture {

class Protocol {
public:
    Protocol() {
        calc::run::base::set_run_identifier("GOLD");
        calc::run::base::run_status(calc::run::base::kOpenProtocol);
    }
    std::string messages() const { return testsupport::read_text(dir_ / "GOLD.ERF"); }
    std::filesystem::path file(const std::string& suffix) const { return dir_ / ("GOLD" + suffix); }
    std::vector<unsigned char> bytes(const std::string& suffix) const { return testsupport::read_bytes(file(suffix)); }

private:
    testsupport::ScratchDir dir_{true};
    calc::run::base::ScopedStopHandler stop_;
};

}  // namespace extract_fixture
