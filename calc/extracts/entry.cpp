#include "calc/extracts/entry.h"

#include <memory>
#include <string>

#include "calc/extracts/extract_files.h"
#include "calc/extracts/model_walk.h"
#include "calc/extracts/section_extract.h"
#include "calc/extracts/system_files.h"
#include "calc/run/base/phase_trace.h"
#include "calc/run/base/run_status.h"
#include "calc/run/base/run_trace.h"
#include "calc/run/conversion/beam_division.h"
#include "calc/run/conversion/model_intake.h"
#include "calc/sections/profile_table.h"

namespace calc::extracts {

namespace {

struct SystemState {
    std::vector<std::int16_t> segment_order;
    std::int32_t points = 0;
};

SystemState& state() {
    static SystemState s;
    return s;
}

// The conversion's segment table of the current run.
SegmentSteps conversion_segments() {
    const run::SegmentTable& table = run::segment_table();
    return {table.first_segment, table.step};
}

// The tables that both entries receive in the same order.
ConversionTableView model_view(std::int32_t input_nodes, std::int32_t beams, std::int32_t node_numbers,
                               std::int32_t node_coordinates, std::int32_t two, std::int32_t beam_table,
                               std::int32_t beam_record_length, std::int32_t divisions, std::int32_t groups,
                               std::int32_t group_count, std::int32_t ungrouped_beams) {
    ConversionTableView t;
    t.node_count = input_nodes;
    t.beam_count = beams;
    t.node_numbers = node_numbers;
    t.node_coordinates = node_coordinates;
    t.coordinate_stride = two;
    t.beam_table = beam_table;
    t.beam_stride = beam_record_length;
    t.divisions = divisions;
    t.groups = groups;
    t.group_count = group_count;
    t.ungrouped_count = ungrouped_beams;
    t.segments = conversion_segments();
    return t;
}

}  // namespace

void syspvw(std::int32_t input_nodes, std::int32_t beams, std::int32_t node_numbers, std::int32_t node_coordinates,
            std::int32_t two, std::int32_t beam_table, std::int32_t beam_record_length, std::int32_t divisions,
            std::int32_t groups, std::int32_t group_count, std::int32_t ungrouped_beams, std::int32_t supports,
            std::int32_t freedoms_per_node, std::int32_t design_options, std::int32_t design_option_length,
            std::int32_t beam_geometry, std::int32_t beam_geometry_length, std::int32_t section_values,
            std::int32_t section_values_length, std::int32_t special_points, std::int32_t special_point_count,
            std::int32_t special_nodes, std::int32_t special_node_count) {
    ConversionTableView t = model_view(input_nodes, beams, node_numbers, node_coordinates, two, beam_table,
                                       beam_record_length, divisions, groups, group_count, ungrouped_beams);
    t.supports = supports;
    t.support_stride = freedoms_per_node;
    t.design_options = design_options;
    t.design_option_stride = design_option_length;
    t.beam_geometry = beam_geometry;
    t.beam_geometry_stride = beam_geometry_length;
    t.section_dimensions = section_values;
    t.section_item_length = section_values_length;
    t.detail_points = special_points;
    t.detail_point_count = special_point_count;
    t.detail_nodes = special_nodes;
    t.detail_node_count = special_node_count;
    run::run_trace("syspvw");
    run::PhaseScope timing(run::Phase::extracts);
    write_system_files(t);
}

void write_system_files(const ConversionTableView& t) {
    SystemState& s = state();
    s.segment_order.clear();
    const std::string id = run::run_identifier();
    const SystemFiles files = build_system_files(t);
    s.segment_order = files.segment_order;
    s.points = files.points;
    write_whole_file(id + "syst.pvw", files.postview);
    write_whole_file(id + "syst.xtr", files.extract);
    create_result_extracts(id, files.points, t.node_count);
}

void bemdat(std::int32_t, std::int32_t input_nodes, std::int32_t beams, std::int32_t node_numbers,
            std::int32_t node_coordinates, std::int32_t two, std::int32_t beam_table, std::int32_t beam_record_length,
            std::int32_t divisions, std::int32_t groups, std::int32_t group_count, std::int32_t ungrouped_beams,
            std::int32_t design_options, std::int32_t design_option_length, std::int32_t beam_geometry,
            std::int32_t beam_geometry_length, std::int32_t, std::int32_t) {
    ConversionTableView t = model_view(input_nodes, beams, node_numbers, node_coordinates, two, beam_table,
                                       beam_record_length, divisions, groups, group_count, ungrouped_beams);
    t.design_options = design_options;
    t.design_option_stride = design_option_length;
    t.beam_geometry = beam_geometry;
    t.beam_geometry_stride = beam_geometry_length;

    run::run_trace("bemdat");
    run::PhaseScope timing(run::Phase::extracts);
    // The conversion has read its rolled profiles from the installation's profile table; the
    // section extract takes their plastic values from the same table.
    std::unique_ptr<sections::ProfileTableImage> profiles;
    if (needs_profile_table(t)) profiles = sections::read_installation_profile_table();
    write_section_extract(t, profiles.get());
}

void write_section_extract(const ConversionTableView& t, sections::ProfileSource* profiles) {
    const std::vector<std::byte> bytes = build_section_extract(t, profiles, run::section_shape_class);
    write_whole_file(run::run_identifier() + "bem.xtr", bytes);
}

const std::vector<std::int16_t>& segment_order() { return state().segment_order; }
std::int32_t system_point_count() { return state().points; }

}  // namespace calc::extracts
