#pragma once
// The structural half of the model conversion: nodes, beams with their sections, the beams'
// design options and the groups of the calculation input <id>.EIN, read into the conversion's
// tables (conversion_tables.h); and the converted model of nodes and members that the kernel
// input describes once the beams are divided.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calc/run/conversion/conversion_tables.h"
#include "calc/run/conversion/input_file.h"
#include "common/entry.h"

namespace calc::sections {
class ProfileSource;
}

namespace calc::run::conversion {

// The open calculation input with its record reader. A record that is damaged (end of file
// inside a chapter, a value of the wrong form) stops the run with message 1108 naming the
// file, the chapter and the place.
//
// Every record of a chapter is one line, and the chapter's records end where its counts say:
// a record asked for where the chapter has ended (an empty line, the next chapter's keyword
// line, the end of the file), a record line left over behind the last record, a record that
// holds more values than its reader takes or that runs on into the next line stop the run with
// message 1112, naming the chapter and the line. A record that ends by its slash before all
// its values keeps the defaults of the values it lacks. The design checks are read in their
// reader's free form (free_record).
class ModelInput {
public:
    ModelInput(common::LineReader& lines, std::string file_name);

    // Searches the chapter from the start of the file; true when found.
    bool find(ChapterKey key);

    // One record of the chapter into the targets, all its values taken.
    template <typename... Targets>
    void record(Targets&... targets) {
        begin_record();
        (reader_.read(targets), ...);
        end_record(RecordLength::exact);
    }
    // The leading values of a record that may hold more (its reader takes only the first).
    template <typename... Targets>
    void leading(Targets&... targets) {
        begin_record();
        (reader_.read(targets), ...);
        end_record(RecordLength::leading);
    }
    // A record in the free form of the design checks' reader: it may go on over the next lines
    // and hold more values than its reader takes (it must still begin inside its chapter).
    template <typename... Targets>
    void free_record(Targets&... targets) {
        begin_record();
        (reader_.read(targets), ...);
        end_record(RecordLength::free);
    }
    // A record of reals, all taken (record_values) or the leading ones (leading_values).
    void record_values(std::span<float> values);
    void leading_values(std::span<float> values);

    // A count record: the count, 0 or more; a negative one stops the run (1108) as a damaged
    // record, never read as 0.
    std::int32_t count();

    // The chapter's records have all been read: the next line must end the chapter.
    void end_chapter();

    // Stops the run when the last record was damaged.
    void check();
    // Stops the run with message 1108 and the text.
    [[noreturn]] void damaged(std::string_view what);
    // Stops the run with message 1113: a code of the record last read lies outside its table.
    [[noreturn]] void unknown_code(std::string_view what);

    common::RecordReader& reader() { return reader_; }
    const std::string& file_name() const { return file_name_; }
    std::string_view chapter() const { return chapter_; }

private:
    enum class RecordLength { exact, leading, free };
    void values_record(std::span<float> values, RecordLength length);
    void begin_record();
    void end_record(RecordLength length);
    [[noreturn]] void refuse(std::int32_t number, std::int64_t line, std::string_view what);

    common::LineReader& lines_;
    common::RecordReader reader_;
    std::string file_name_;
    std::string_view chapter_;
    std::int64_t record_line_ = 0;  // the line of the record last read
};

// Chapter GLOBALS: mode, maximum iterations and the two tolerances (all 0 when missing).
Globals read_globals(ModelInput& input);

// Chapter NODES into the node number, coordinate and support tables; false when the chapter is
// missing. An input node numbered 10001 or higher stops the run (1104): it would coincide with
// a node generated at a division point.
bool read_nodes(ModelInput& input, ConversionTables& tables);

// Chapter BEAMS with the section lines into the beam table and the beam geometry records;
// false when the chapter is missing. Rolled profiles are searched in `profiles`. A steel beam
// whose grade index lies outside 0..4 stops the run (1105).
bool read_beams(ModelInput& input, ConversionTables& tables, sections::ProfileSource& profiles);

// Chapter #BEAMBEM_PROPS into the design-option table (each value + 0.1; 0 when missing).
void read_design_options(ModelInput& input, ConversionTables& tables);

// Chapter GROUPS into the group table. A beam number that the beam table lacks is dropped from
// its group with warning -1109; a beam already named by a group (this one or an earlier one)
// is dropped with warning -1110; so every beam lies in at most one group and the group's count
// is the number of beams it keeps. The ungrouped count is the number of beams no group holds.
void read_groups(ModelInput& input, ConversionTables& tables);

// The converted model after the beam division: the node coordinates of the converted model
// (input nodes, then one generated node per interior division point) and the member table
// (one member per segment), both placed at the next free index.
void build_member_table(ConversionTables& tables);

// Steel section type code used for the input section type of a steel beam (0..10).
std::int32_t steel_type_code(std::int32_t input_type);

// Shape class of a section from its material and section type code.
std::int32_t section_shape_class(std::int32_t material, std::int32_t type);

}  // namespace calc::run::conversion
