#pragma once
// Chapter search of the kernel input <id>YYTK.EIN (its value, or a text of its lines); the
// list-directed reader of the kernel input's value (kernel_input_records.h), which reads it as
// a reader of the file would.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/run/conversion/convert_model.h"
#include "common/entry.h"

namespace calc::run::model {

inline constexpr std::int32_t kKernelInputUnit = 5;

// find_block(input, from_start, echo, found, mode, key): positions the input after the key line
// of a chapter, searching from its start or from the current line.
// Only the first eight characters of a line count: mode 100 compares all eight with the
// key, any other mode the first four. A line "SCHLUSS " ends the data as the end of the file
// does; a line "ECHO" switches the echo: `echo` names the listing unit, and while it is
// positive every line read by the search is copied to the listing; "ECHO" negates it.
// found = 1 when found; -1 when not found and mode <= 0 or mode = 100; any other mode makes a
// missing chapter the fatal error 9998 (record " #NO 9998 " + key).
void find_block(common::LineReader& input, bool from_start, std::int32_t& echo, std::int32_t& found, std::int32_t mode,
                std::string_view key);

// A position in the kernel input's value: the line that a search or a record reads next.
// Readers on one cursor go on where another stopped, as readers on one file do.
struct KernelInputCursor {
    const conversion::KernelInput* input = nullptr;
    std::size_t next = 0;
    std::string name;  // of the file, for messages
    bool next_line(const conversion::KernelLine*& line);
};

// find_block on the value: the same search, the key lines compared as the file's lines are.
void find_block(KernelInputCursor& input, bool from_start, std::int32_t& echo, std::int32_t& found, std::int32_t mode,
                std::string_view key);

// Reads list-directed records from the value as common::RecordReader reads them from the
// file: a record starts on the next line, a slash ends it, a record that needs more values
// than its line holds goes on with the next lines, and every value reaches its target as the
// characters written for it would.
class KernelRecordReader {
public:
    explicit KernelRecordReader(KernelInputCursor& input) : input_(input) {}

    void begin_record();
    common::RecordStatus end_record();
    bool read(std::int32_t& value);
    bool read(float& value);
    bool read(double& value);
    bool read(std::string& text);

    template <typename... Targets>
    common::RecordStatus read_record(Targets&... targets) {
        begin_record();
        (read(targets), ...);
        return end_record();
    }

    common::RecordStatus status() const { return status_; }
    bool ended() const { return ended_; }
    const std::string& error() const { return error_; }

private:
    // The next value of the record (nullptr at its slash or after a failure); key lines give
    // their key as a value.
    const conversion::KernelField* next_field(std::string& token);
    bool fetch_line();
    void fail(std::string_view token, std::string_view expected);
    template <typename T>
    bool read_number(T& value);

    KernelInputCursor& input_;
    const conversion::KernelLine* line_ = nullptr;
    std::size_t pos_ = 0;
    bool have_line_ = false;
    bool ended_ = false;
    common::RecordStatus status_ = common::RecordStatus::ok;
    std::string error_;
    conversion::KernelField key_field_;
};

}  // namespace calc::run::model
