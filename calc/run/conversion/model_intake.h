#pragma once
// The structural half of the model conversion: nodes, beams with their sections, the beams'
// design options and the groups of the calculation input <id>.EIN, read into the conversion's
// tables (conversion_tables.h); and the converted model of nodes and members that the kernel
// input describes once the beams are divided.

#include <cstdint>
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
class ModelInput {
public:
    ModelInput(common::LineReader& lines, std::string file_name);

    // Searches the chapter from the start of the file; true when found.
    bool find(ChapterKey key);

    // One record into the targets; stops the run when it is damaged.
    template <typename... Targets>
    void record(Targets&... targets) {
        reader_.read_record(targets...);
        check();
    }

    // A count record: the count, 0 or more; a negative one stops the run (1108) as a damaged
    // record, never read as 0.
    std::int32_t count();

    // Stops the run when the last record was damaged.
    void check();
    // Stops the run with message 1108 and the text.
    [[noreturn]] void damaged(std::string_view what);

    common::RecordReader& reader() { return reader_; }
    const std::string& file_name() const { return file_name_; }
    std::string_view chapter() const { return chapter_; }

private:
    common::LineReader& lines_;
    common::RecordReader reader_;
    std::string file_name_;
    std::string_view chapter_;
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
