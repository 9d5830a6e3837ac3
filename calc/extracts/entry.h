#pragma once
// Entry points of the extract writers for the model conversion. Table starts are integer
// indices of the work array.

#include <cstdint>

namespace calc::extracts {

// Writes <id>syst.pvw and <id>syst.xtr and creates the empty result extracts.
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

}  // namespace calc::extracts
