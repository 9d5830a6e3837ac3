#include "calc/extracts/entry.h"

#include <memory>
#include <string>
#include <utility>

#include "calc/extracts/extract_files.h"
#include "calc/extracts/model_walk.h"
#include "calc/extracts/result_blocks.h"
#include "calc/extracts/section_extract.h"
#include "calc/extracts/system_files.h"
#include "calc/run/base/entry.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/sections/entry.h"

namespace calc::extracts {

namespace {

// What the system writer's walk leaves for the result writers of the same run.
struct SystemWalkState {
    std::vector<std::int16_t> segment_order;
    std::int32_t points = 0;
};

SystemWalkState& state() {
    return run::base::run_in_progress().kept<SystemWalkState>(run::base::Run::Kept::system_walk);
}

// The conversion's segment table of the current run.
SegmentSteps conversion_segments() {
    const run::conversion::SegmentTable& table = run::conversion::segment_table();
    return {table.first_segment, table.step};
}

// A system or section extract: kept open by `result_files` for the readers of the run, which
// read it through that handle; without them written and closed, its image kept while images are.
void write_extract(const std::string& name, std::span<const std::byte> bytes, ResultExtractFiles* result_files) {
    if (result_files) {
        result_files->write_kept(name, bytes);
        return;
    }
    write_whole_file(name, bytes);
    if (ResultImages* images = result_images_in_use()) images->replace(name, bytes);
}

}  // namespace

ConversionTableView conversion_table_view(const run::conversion::ConversionTables& tables,
                                          run::base::WorkArray& array) {
    ConversionTableView t;
    t.array = &array;
    t.node_count = tables.node_count;
    t.beam_count = tables.beam_count;
    t.node_numbers = tables.node_numbers;
    t.node_coordinates = tables.node_coordinates;
    t.coordinate_stride = 2;  // x and z of every node
    t.beam_table = tables.beam_table;
    t.beam_stride = run::conversion::kBeamRecordLength;
    t.divisions = tables.division_table;
    t.groups = tables.group_table;
    t.group_count = tables.group_count;
    t.ungrouped_count = tables.ungrouped_count;
    t.supports = tables.supports;
    t.support_stride = run::conversion::kNodeFreedoms;
    t.design_options = tables.design_options;
    t.design_option_stride = run::conversion::kDesignOptionLength;
    t.beam_geometry = tables.beam_geometry;
    t.beam_geometry_stride = run::conversion::kBeamGeometryLength;
    t.section_dimensions = tables.section_values;
    t.section_item_length = run::conversion::kSectionPointWords;
    t.detail_points = tables.loads.special_points;
    t.profiles = tables.profiles;
    t.detail_point_count = tables.loads.special_point_count;
    t.detail_nodes = tables.loads.special_nodes;
    t.detail_node_count = tables.loads.special_node_count;
    t.segments = conversion_segments();
    return t;
}

void syspvw(const ConversionTableView& t, ResultExtractFiles& result_files) {
    run::base::run_trace("syspvw");
    run::base::PhaseScope timing(run::base::Phase::extracts);
    write_system_files(t, &result_files);
}

void write_system_files(const ConversionTableView& t, ResultExtractFiles* result_files) {
    SystemWalkState& s = state();
    s.segment_order.clear();
    const std::string id = run::base::run_identifier();
    SystemFiles files = build_system_files(t);
    s.segment_order = std::move(files.segment_order);
    s.points = files.points;
    write_whole_file(id + "syst.pvw", files.postview);
    write_extract(id + "syst.xtr", files.extract, result_files);
    if (result_files)
        result_files->create(id, files.points, t.node_count);
    else
        create_result_extracts(id, files.points, t.node_count);
}

void bemdat(const ConversionTableView& t, ResultExtractFiles& result_files) {
    run::base::run_trace("bemdat");
    run::base::PhaseScope timing(run::base::Phase::extracts);
    // The conversion has read its rolled profiles from the run's profile table; the section
    // extract takes their plastic values from the same table.
    write_section_extract(t, needs_profile_table(t) ? t.profiles : nullptr, &result_files);
}

void write_section_extract(const ConversionTableView& t, sections::ProfileSource* profiles,
                           ResultExtractFiles* result_files) {
    const std::vector<std::byte> bytes = build_section_extract(t, profiles, run::conversion::section_shape_class);
    write_extract(run::base::run_identifier() + "bem.xtr", bytes, result_files);
}

const std::vector<std::int16_t>& segment_order() { return state().segment_order; }
std::int32_t system_point_count() { return state().points; }

}  // namespace calc::extracts
