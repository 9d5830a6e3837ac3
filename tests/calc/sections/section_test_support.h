#pragma once
// Helpers of the section tests: section lines from text, and a run-status protocol in a
// scratch folder whose fatal stops throw.

#include <memory>
#include <sstream>
#include <string>

#include "calc/run/base/entry.h"
#include "calc/sections/section_records.h"
#include "common/entry.h"
#include "tests/support/scratch_dir.h"

namespace sectiontest {

// pi as the section tests write their expected values with it.
inline constexpr double pi = 3.14159265358979;

// Section lines read from the given text with the calculation input's record reader.
class TextRecords {
public:
    explicit TextRecords(const std::string& text)
        : in_(text), lines_(in_, "test"), reader_(lines_), records_(reader_) {}
    calc::sections::SectionRecords& records() { return records_; }
    calc::sections::InputSectionRecords& input() { return records_; }
    // The line the next record would start on (to check how many lines were read).
    std::int64_t lines_read() const { return lines_.line_number(); }

private:
    std::istringstream in_;
    common::LineReader lines_;
    common::RecordReader reader_;
    calc::sections::InputSectionRecords records_;
};

// An open protocol for the component "TEST" in a scratch folder; fatal stops throw FatalStop.
class Protocol {
public:
    Protocol() {
        calc::run::base::set_run_identifier("TEST");
        calc::run::base::run_status(calc::run::base::kOpenProtocol);
    }
    std::string messages() const { return testsupport::read_text(dir_ / "TEST.ERF"); }

private:
    testsupport::ScratchDir dir_{true};
    calc::run::base::ScopedStopHandler stop_;
};

}  // namespace sectiontest
