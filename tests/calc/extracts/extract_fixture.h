/*
 * Builds the conversion tables of a small hand-written model (nodes, beams, groups and detail
 * points) in the work array, in the word layout the extract writers read, and stores their start
 * addresses in a ConversionTableView. Node, Beam, Group and Model are plain input. Placed does all
 * the work in its constructor, handing out consecutive word ranges starting at 1, so each table
 * begins where the one before ends. The view and the two segment vectors stay public for the
 * writers, and detail_point_mark reads back a word after they ran.
 */
#pragma once
// Conversion tables of small models, placed in a local work array as the model conversion
// lays them out, for the tests of the extract writers.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "calc/extracts/model_walk.h"
#include "calc/run/base/entry.h"

namespace extract_fixture {

struct Node {
    std::int32_t number = 0;
    float x = 0, z = 0;
    std::array<float, 3> support{};  // X, Z, rotation
};

struct Beam {
    std::int32_t number = 0, start = 0, end = 0;
    // Defaults give a beam of material 2 and type 1, so a test sets only the fields it needs.
    std::int32_t material = 2, grade1 = 0, grade2 = 0, profile = 0, haunch = 0, type = 1;
    std::string name;                // 16 characters, blank-padded
    // These land in words 13 to 32 of the beam's 60-word table row.
    std::array<float, 20> values{};  // beam-table words 13 .. 32
    float xa = 0, xe = 0, cb = 0;
    std::int32_t hinge = 0;
    float hinge_position = 0;
    // I, A, W top, W bottom at the start and at the end (cm units).
    std::array<float, 4> start_values{}, end_values{};
    // The default is one division from 0 to 1 with one step, so a beam has at least one segment.
    std::vector<float> xsi{0.0f, 1.0f};
    std::vector<std::int16_t> steps{1};
    // Width and height of each section-dimension item (one, or two per segment when haunched).
    std::vector<std::array<float, 2>> items{{0.0f, 0.0f}};
    std::vector<float> options;  // design-option row (stored values)
};

struct Group {
    std::int32_t number = 0, kind = 1;
    std::string name;
    std::vector<std::int32_t> beams;
};

struct Model {
    std::vector<Node> nodes;
    std::vector<Beam> beams;
    std::vector<Group> groups;
    std::vector<std::array<float, 5>> detail_points;
    std::vector<float> detail_nodes;
};

// The model's tables in a work array of their own, with the view that the writers take.
class Placed {
public:
    // place hands out word addresses. For example, with two nodes the node numbers take words 1
    // and 2, the coordinates 3 to 6 and the supports 7 to 12. The body calls work_array() only
    // after every member, local_ included, has been constructed.
    explicit Placed(const Model& m) : local_(20000) {
        auto& wa = calc::run::base::work_array();
        std::int32_t next = 1;
        const auto place = [&](std::int32_t words) {
            const std::int32_t start = next;
            next += words;
            return start;
        };
        const auto N = static_cast<std::int32_t>(m.nodes.size());
        const auto B = static_cast<std::int32_t>(m.beams.size());
        auto& t = view;
        t.array = &wa;
        t.node_count = N;
        t.beam_count = B;
        t.node_numbers = place(N);
        t.node_coordinates = place(2 * N);
        t.supports = place(3 * N);
        for (std::int32_t i = 0; i < N; ++i) {
            const Node& n = m.nodes[static_cast<std::size_t>(i)];
            wa.integer(t.node_numbers + i) = n.number;
            wa.real4(t.node_coordinates + 2 * i) = n.x;
            wa.real4(t.node_coordinates + 2 * i + 1) = n.z;
            for (std::int32_t k = 0; k < 3; ++k)
                wa.real4(t.supports + 3 * i + k) = n.support[static_cast<std::size_t>(k)];
        }
        t.beam_table = place(60 * B);
        t.beam_geometry = place(35 * B);
        t.design_options = place(20 * B);
        std::int32_t memberships = 0;
        for (const Group& g : m.groups) memberships += static_cast<std::int32_t>(g.beams.size());
        // first_segment holds, for beam i, the index of its first entry in steps, so there is room
        // for 1500 beams plus an end entry. steps starts with one 0, so the first beam's steps
        // begin at index 1.
        first_segment.assign(1501, 0);
        steps.assign(1, 0);
        for (std::int32_t i = 0; i < B; ++i) {
            const Beam& b = m.beams[static_cast<std::size_t>(i)];
            const std::int32_t r = t.beam_table + 60 * i;
            // Rows are zeroed first, so every word not set below reads as 0.
            for (std::int32_t w = 0; w < 60; ++w) wa.integer(r + w) = 0;
            wa.integer(r + 0) = b.number;
            wa.integer(r + 1) = b.start;
            wa.integer(r + 2) = b.end;
            wa.integer(r + 3) = b.material;
            wa.integer(r + 4) = b.grade1;
            wa.integer(r + 5) = b.grade2;
            wa.integer(r + 6) = b.profile;
            wa.integer(r + 7) = b.haunch;
            wa.integer(r + 8) = b.type;
            std::string name = b.name;
            name.resize(16, ' ');
            // Words 9 to 12 hold the name as 16 raw bytes, padded with blanks.
            std::memcpy(&wa.integer(r + 9), name.data(), 16);
            for (std::int32_t k = 0; k < 20; ++k) wa.real4(r + 13 + k) = b.values[static_cast<std::size_t>(k)];
            for (const Group& g : m.groups)
                for (const std::int32_t n : g.beams)
                    if (n == b.number) wa.integer(r + 59) = 1;
            const std::int32_t gr = t.beam_geometry + 35 * i;
            for (std::int32_t w = 0; w < 35; ++w) wa.integer(gr + w) = 0;
            wa.real4(gr + 2) = b.xa;
            wa.real4(gr + 4) = b.xe;
            wa.real4(gr + 6) = b.cb;
            for (std::int32_t k = 0; k < 4; ++k) {
                wa.real4(gr + 9 + k) = b.start_values[static_cast<std::size_t>(k)];
                wa.real4(gr + 13 + k) = b.end_values[static_cast<std::size_t>(k)];
            }
            wa.integer(gr + 17) = b.hinge;
            wa.real4(gr + 18) = b.hinge_position;
            const std::int32_t p = t.design_options + 20 * i;
            for (std::int32_t k = 0; k < 20; ++k)
                wa.real4(p + k) =
                    static_cast<std::size_t>(k) < b.options.size() ? b.options[static_cast<std::size_t>(k)] : 0.0f;
            first_segment[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(steps.size());
            for (const std::int16_t s : b.steps) steps.push_back(s);
        }
        // Entry B closes the list, so beam i's steps span first_segment[i] up to first_segment[i +
        // 1].
        first_segment[static_cast<std::size_t>(B)] = static_cast<std::int16_t>(steps.size());
        t.divisions = next;
        for (const Beam& b : m.beams) {
            // Each division record is the point count, the beam length, then the xsi positions.
            // Its size is therefore count + 2 words.
            const std::int32_t r = place(static_cast<std::int32_t>(b.xsi.size()) + 2);
            wa.integer(r) = static_cast<std::int32_t>(b.xsi.size());
            wa.real4(r + 1) = length(m, b);
            for (std::size_t j = 0; j < b.xsi.size(); ++j) wa.real4(r + 2 + static_cast<std::int32_t>(j)) = b.xsi[j];
        }
        t.section_dimensions = next;
        for (const Beam& b : m.beams) {
            const auto count = static_cast<std::int32_t>(b.items.size());
            // Each section-dimension record is number, item count and a zero, followed by 10 words
            // per item. Only word 5 (width) and word 6 (height) of each item are filled.
            const std::int32_t r = place(3 + 10 * count);
            wa.integer(r) = b.number;
            wa.integer(r + 1) = count;
            wa.integer(r + 2) = 0;
            for (std::int32_t k = 0; k < count; ++k) {
                for (std::int32_t w = 0; w < 10; ++w) wa.real4(r + 3 + 10 * k + w) = 0.0f;
                wa.real4(r + 3 + 10 * k + 5) = b.items[static_cast<std::size_t>(k)][0];
                wa.real4(r + 3 + 10 * k + 6) = b.items[static_cast<std::size_t>(k)][1];
            }
        }
        t.groups = next;
        for (const Group& g : m.groups) {
            // Each group record has an 11-word header (number, beam count, kind, name length, and
            // the name in words 4 to 10) followed by one word per member beam.
            const std::int32_t r = place(11 + static_cast<std::int32_t>(g.beams.size()));
            for (std::int32_t w = 0; w < 11; ++w) wa.integer(r + w) = 0;
            wa.integer(r) = g.number;
            wa.integer(r + 1) = static_cast<std::int32_t>(g.beams.size());
            wa.integer(r + 2) = g.kind;
            wa.integer(r + 3) = static_cast<std::int32_t>(g.name.size());
            std::string name = g.name;
            name.resize(28, ' ');
            std::memcpy(&wa.integer(r + 4), name.data(), 28);
            for (std::size_t k = 0; k < g.beams.size(); ++k)
                wa.integer(r + 11 + static_cast<std::int32_t>(k)) = g.beams[k];
        }
        t.group_count = static_cast<std::int32_t>(m.groups.size());
        // This subtracts the number of group memberships, not the number of distinct grouped
        // beams.
        t.ungrouped_count = B - memberships;
        t.detail_points = place(5 * static_cast<std::int32_t>(m.detail_points.size()));
        t.detail_point_count = static_cast<std::int32_t>(m.detail_points.size());
        for (std::size_t i = 0; i < m.detail_points.size(); ++i)
            for (std::int32_t w = 0; w < 5; ++w)
                wa.real4(t.detail_points + 5 * static_cast<std::int32_t>(i) + w) =
                    m.detail_points[i][static_cast<std::size_t>(w)];
        t.detail_nodes = place(static_cast<std::int32_t>(m.detail_nodes.size()));
        t.detail_node_count = static_cast<std::int32_t>(m.detail_nodes.size());
        for (std::size_t i = 0; i < m.detail_nodes.size(); ++i)
            wa.real4(t.detail_nodes + static_cast<std::int32_t>(i)) = m.detail_nodes[i];
        // The view gets the two vectors for the segment lookup. They live as long as this object.
        t.segments = {first_segment, steps};
    }

    // Word 4 of detail beam point i after the writers ran.
    float detail_point_mark(std::int32_t i) const {
        return calc::run::base::work_array().real4(view.detail_points + 5 * i + 4);
    }

    calc::extracts::ConversionTableView view;
    std::vector<std::int16_t> first_segment;
    std::vector<std::int16_t> steps;

private:
    // Length is the straight distance between the end nodes. Both node numbers must occur in the
    // model; if a number occurs twice, the later node is used.
    static float length(const Model& m, const Beam& b) {
        const Node* a = nullptr;
        const Node* e = nullptr;
        for (const Node& n : m.nodes) {
            if (n.number == b.start) a = &n;
            if (n.number == b.end) e = &n;
        }
        const float dx = e->x - a->x, dz = e->z - a->z;
        return std::sqrt(dx * dx + dz * dz);
    }

    calc::run::base::LocalWorkArray local_;
};

}  // namespace extract_fixture
