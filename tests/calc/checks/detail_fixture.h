#pragma once
// A small system for the detail-output tests: beam points and nodes with detail numbers in the
// system tables, a load model, and the detail store of the run opened in a scratch folder.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/checks/check_hooks.h"
#include "calc/checks/check_reader.h"
#include "calc/checks/detail_output.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/run_files.h"
#include "calc/checks/system_tables.h"
#include "tests/calc/checks/check_fixture.h"
#include "tests/calc/checks/print_list_reader.h"

namespace detail_fixture {

struct PointSpec {
    std::int32_t beam;  // raw identifier
    float position;
    std::int32_t detail;
};
struct NodeSpec {
    std::int32_t number;
    float x, z, support_x, support_z, support_rotation;
    std::int32_t detail;
};

// Fills the run's system tables with the points and nodes, both windows over all of them.
inline void fill_tables(calc::checks::SystemTables& t, const std::vector<PointSpec>& points,
                        const std::vector<NodeSpec>& nodes) {
    using namespace calc::checks;
    free_system_tables(t);
    for (const PointSpec& p : points) {
        const std::int32_t beam = p.beam < 0 ? -p.beam : p.beam;
        if (t.beam_numbers.empty() || t.beam_numbers.back() != beam) {
            t.beam_numbers.push_back(beam);
            t.beam_positions.push_back(static_cast<std::int32_t>(t.beam_positions.size()));
        }
        t.point_beam.push_back(static_cast<std::int32_t>(t.beam_numbers.size()) - 1);
        t.point_raw.push_back(p.beam);
        t.point_detail.push_back(p.detail);
        t.point_detail_position.push_back(p.detail >= 0 ? t.detail_points : kNoDetail);
        t.point_values.push_back(p.position);
        if (p.detail >= 0) ++t.detail_points;
    }
    for (const NodeSpec& n : nodes) {
        t.owner_ids.push_back(n.number);
        t.owner_positions.push_back(static_cast<std::int32_t>(t.owner_positions.size()));
        t.node_owner.push_back(static_cast<std::int32_t>(t.owner_ids.size()) - 1);
        t.node_detail.push_back(n.detail);
        t.node_detail_position.push_back(n.detail >= 0 ? t.detail_nodes : kNoDetail);
        for (float v : {n.x, n.z, n.support_x, n.support_z, n.support_rotation}) t.node_values.push_back(v);
        if (n.detail >= 0) ++t.detail_nodes;
    }
    set_point_window(t, 0, t.point_count());
    set_node_window(t, 0, t.node_count());
}

// A scratch run: prefix "TEST", the hooks filled, the tables given, detail output opened.
class DetailRun {
public:
    DetailRun(const std::vector<PointSpec>& points, const std::vector<NodeSpec>& nodes) {
        calc::checks::set_file_prefix("TEST");
        calc::checks::fill_check_type_hooks(scratch_.run());
        fill_tables(scratch_.run().tables, points, nodes);
        calc::checks::open_detail_output(scratch_.run().details, scratch_.run().tables);
    }
    ~DetailRun() {
        calc::checks::discard_combination_details(scratch_.run());
        calc::checks::delete_detail_store(scratch_.run().details);
        calc::checks::free_system_tables(scratch_.run().tables);
        scratch_.run().details.lists = {};
    }
    std::filesystem::path file(const std::string& name) const { return scratch_ / ("TEST" + name); }
    calc::checks::CheckSession& session() { return scratch_.session(); }
    calc::checks::CheckRun& check_run() { return scratch_.run(); }
    calc::checks::DetailStore& store() { return scratch_.run().details; }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
    // The written list NWLB.OLI, as bytes and read.
    std::string list_bytes() const { return exists("NWLB.OLI") ? testsupport::read_text(file("NWLB.OLI")) : ""; }
    testsupport::PlainList list() const { return testsupport::read_print_list(list_bytes()); }

private:
    check_fixture::CheckScratch scratch_;
};

// Writes `text` (bytes) into the section of a key in the store of `run`.
inline void write_section(DetailRun& run, std::int32_t object, calc::checks::SectionKind kind,
                          const std::string& text) {
    ASSERT_EQ(calc::checks::detail_section_for(run.store(), object, kind), 1);
    std::fputs(text.c_str(), run.store().stream());
}

}  // namespace detail_fixture
