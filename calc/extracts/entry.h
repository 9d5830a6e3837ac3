#pragma once
// Entry points of the extract writers for the model conversion. Table starts are integer
// indices of the work array; all tables are those of the conversion of the first pass.

#include <cstdint>
#include <vector>

#include "calc/extracts/model_walk.h"
#include "calc/sections/profile_table.h"

namespace calc::extracts {

// Writes <id>syst.pvw and <id>syst.xtr and creates the four empty result extracts
// (<id>last.xtr, <id>lkom.xtr, <id>klst.xtr, <id>klkm.xtr). Marks the detail beam points in
// their table and keeps the segment order list for the result writers. A file that cannot be
// written stops the run with a numbered message naming it.
void syspvw(std::int32_t input_nodes, std::int32_t beams, std::int32_t node_numbers, std::int32_t node_coordinates,
            std::int32_t two, std::int32_t beam_table, std::int32_t beam_record_length, std::int32_t divisions,
            std::int32_t groups, std::int32_t group_count, std::int32_t ungrouped_beams, std::int32_t supports,
            std::int32_t freedoms_per_node, std::int32_t design_options, std::int32_t design_option_length,
            std::int32_t beam_geometry, std::int32_t beam_geometry_length, std::int32_t section_values,
            std::int32_t section_values_length, std::int32_t special_points, std::int32_t special_point_count,
            std::int32_t special_nodes, std::int32_t special_node_count);

// Writes the section extract <id>bem.xtr, one record per evaluation point of each beam.
void bemdat(std::int32_t profile_channel, std::int32_t input_nodes, std::int32_t beams, std::int32_t node_numbers,
            std::int32_t node_coordinates, std::int32_t two, std::int32_t beam_table, std::int32_t beam_record_length,
            std::int32_t divisions, std::int32_t groups, std::int32_t group_count, std::int32_t ungrouped_beams,
            std::int32_t design_options, std::int32_t design_option_length, std::int32_t beam_geometry,
            std::int32_t beam_geometry_length, std::int32_t section_values, std::int32_t section_values_length);

// The work of syspvw and bemdat on tables already gathered (the segment steps included).
void write_system_files(const ConversionTableView& tables);
void write_section_extract(const ConversionTableView& tables, sections::ProfileSource* profiles);

// The segment order list of the last syspvw: the global segment number of every segment in the
// order of the beam walk; entry K - 1 belongs to the kernel's member K. Empty before the first
// call; valid for the rest of the run.
const std::vector<std::int16_t>& segment_order();

// The number of beam points P of the last syspvw (the records per block of the beam-point result
// extracts).
std::int32_t system_point_count();

}  // namespace calc::extracts
