#pragma once
// The section lines of a beam in the calculation input, as the section readers take them.
//
// The readers decide how many lines a section has and how many values each holds (that follows
// from the section type and the haunch flag); the reading itself, with the record syntax and the
// handling of damaged lines, belongs to the calculation-input reader of the conversion, which
// implements this interface on its open file.

#include <cstdint>
#include <string>
#include <vector>

namespace calc::sections {

// The line of a rolled profile: its axis flag and the quoted profile name.
struct ProfileLine {
    std::int32_t axis_flag = 0;
    std::string name;
};

class SectionRecords {
public:
    virtual ~SectionRecords() = default;
    // The first `count` values of the next record as 4-byte reals; values the record lacks
    // are 0.
    virtual std::vector<float> reals(std::size_t count) = 0;
    // The first value of the next record as an integer.
    virtual std::int32_t integer() = 0;
    // The next record as the line of a rolled profile.
    virtual ProfileLine profile_line() = 0;
};

}  // namespace calc::sections

namespace common {
class RecordReader;
}

namespace calc::sections {

// The section lines read with the calculation input's record reader. A record that is damaged
// (end of file, a value of the wrong form) leaves the values it did not reach at 0; the first
// such failure is kept for the caller to report.
class InputSectionRecords : public SectionRecords {
public:
    explicit InputSectionRecords(common::RecordReader& reader) : reader_(reader) {}
    std::vector<float> reals(std::size_t count) override;
    std::int32_t integer() override;
    ProfileLine profile_line() override;

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    void check();
    common::RecordReader& reader_;
    std::string error_;
};

}  // namespace calc::sections
