// The builder of the general section of a standard form from the design state.

#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "calc/concrete/model/general_section.h"

namespace calc::concrete::model {

namespace {

// The design state holds its dimensions in cm.
constexpr double kCm = 0.01;         // cm to m
constexpr double kSideCover = 0.04;  // bars of the polygon forms lie this far from the side faces

// Pairs a node with the area it will receive in bar_group_add.
struct Bar {
    SectionNode* node;
    double area;
};

// Adds every element to the section right after it is made, so that the running indices follow
// the order of creation. The first failure frees the whole section.
class Builder {
public:
    // A null section leaves the builder failed from the start. Every call then returns null, and
    // finish calls general_section_free(nullptr), which returns at once.
    explicit Builder(GeneralSection* section) : section_(section), ok_(section != nullptr) {}

    // An unknown grade makes the copy null, so section_add_line returns 0 and the builder fails.
    StressStrainLine* line(std::string_view grade_name) {
        if (!ok_) return nullptr;
        // The grade names of the rows carry one leading blank.
        if (!grade_name.empty() && grade_name.front() == ' ') grade_name.remove_prefix(1);
        StressStrainLine* line = stress_strain_line_copy(korven_material_by_name(grade_name));
        if (section_add_line(section_, line) == 0) {
            stress_strain_line_free(line);
            return fail<StressStrainLine>();
        }
        return line;
    }

    // The node is not referenced by anything yet, so a plain delete is enough after a failed add.
    SectionNode* node(std::int32_t label, double y, double z) {
        if (!ok_) return nullptr;
        SectionNode* node = section_node_new(label, y, z);
        if (section_add_node(section_, node) == 0) {
            delete node;
            return fail<SectionNode>();
        }
        return node;
    }

    // Edges k -> k+1 around the nodes, closing back to the first; labels from 1.
    std::vector<SectionEdge*> outline(std::span<SectionNode* const> nodes) {
        std::vector<SectionEdge*> edges;
        for (std::size_t k = 0; k < nodes.size() && ok_; ++k) {
            SectionEdge* edge =
                section_edge_new(static_cast<std::int32_t>(k + 1), nodes[k], nodes[(k + 1) % nodes.size()], 0.0);
            // section_edge_new returns null when a corner is null, so this add fails too.
            if (section_add_edge(section_, edge) == 0) {
                section_edge_free(edge);
                fail<SectionEdge>();
                break;
            }
            edges.push_back(edge);
        }
        return edges;
    }

    // The short-circuit stops adding at the first failure. Freeing the group releases the edges it
    // had already retained.
    SectionGroup* polygon(std::int32_t label, StressStrainLine* line, std::span<SectionEdge* const> edges) {
        if (!ok_) return nullptr;
        SectionGroup* group = polygon_group_new(label, line);
        bool complete = group != nullptr;
        for (SectionEdge* edge : edges) complete = complete && polygon_group_add_edge(group, edge) != 0;
        return add(group, complete);
    }

    SectionGroup* bars(std::int32_t label, StressStrainLine* line, std::span<const Bar> bars) {
        if (!ok_) return nullptr;
        SectionGroup* group = bar_group_new(label, line);
        bool complete = group != nullptr;
        for (const Bar& bar : bars) complete = complete && bar_group_add(group, bar.node, bar.area) != nullptr;
        return add(group, complete);
    }

    SectionGroup* circle(std::int32_t label, StressStrainLine* line, SectionNode* centre, double radius) {
        if (!ok_) return nullptr;
        SectionGroup* group = circle_group_new(label, line, centre, radius);
        return add(group, group != nullptr);
    }

    // The section, or null (and the section freed) after a failure.
    GeneralSection* finish() {
        if (ok_) return section_;
        general_section_free(section_);
        return nullptr;
    }

private:
    template <typename T>
    T* fail() {
        ok_ = false;
        return nullptr;
    }

    // Also frees an incomplete group, which releases its line and any members it had retained.
    SectionGroup* add(SectionGroup* group, bool complete) {
        if (!complete || section_add_group(section_, group) == 0) {
            section_group_free(group);
            return fail<SectionGroup>();
        }
        return group;
    }

    GeneralSection* section_;
    bool ok_;
};

struct Lines {
    StressStrainLine* concrete;
    StressStrainLine* steel_1;  // bottom (outer) bars
    StressStrainLine* steel_2;  // top (inner) bars
};

// After conversion the lengths are in m; the two areas pass through unconverted.
struct Dimensions {
    double h, t1, t2, b, b1, b2, d1, d2;
    double bottom_area, top_area;  // layer 1 and layer 2, as the state holds them
};

// The two bars of a layer at level z, `cover` in from the faces of a web of width b: the first
// on the +y side when `positive_first`.
std::array<Bar, 2> bar_pair(Builder& build, std::int32_t label_1, std::int32_t label_2, double b, double z, double area,
                            bool positive_first) {
    // Example: with b = 0.30 m, y = 0.11 m; with positive_first, n1 lies at +0.11 and n2 at −0.11,
    // and each takes half the layer area.
    const double y = b / 2 - kSideCover;
    const double s = positive_first ? 1.0 : -1.0;
    SectionNode* n1 = build.node(label_1, s * y, z);
    SectionNode* n2 = build.node(label_2, -s * y, z);
    return {Bar{n1, area / 2}, Bar{n2, area / 2}};
}

// With z downward, nodes 1 and 2 form the bottom face at z = h and nodes 3 and 4 the top face at z
// = 0. The bottom bars lie at h − d2 and the top bars at d1.
void build_rectangle(Builder& build, const Lines& lines, const Dimensions& d, GroupSlots& slots) {
    const double b = d.b, h = d.h;
    SectionNode* corners[] = {build.node(1, b / 2, h), build.node(2, -b / 2, h), build.node(3, -b / 2, 0),
                              build.node(4, b / 2, 0)};
    const auto edges = build.outline(corners);
    slots[kConcreteSlot] = build.polygon(1, lines.concrete, edges);
    const auto bottom = bar_pair(build, 5, 6, b, h - d.d2, d.bottom_area, true);
    slots[kBottomBarsSlot] = build.bars(2, lines.steel_1, bottom);
    const auto top = bar_pair(build, 7, 8, b, d.d1, d.top_area, false);
    slots[kTopBarsSlot] = build.bars(3, lines.steel_2, top);
}

// Here the nodes are made before the edges, so the edges get later running indices than in the
// rectangle. The top bars use the flange width b1, the width at z = 0.
void build_t_beam(Builder& build, const Lines& lines, const Dimensions& d, GroupSlots& slots) {
    const double b = d.b, h = d.h, t1 = d.t1, b1 = d.b1;
    SectionNode* corners[] = {build.node(1, b / 2, h),    build.node(2, -b / 2, h),  build.node(3, -b / 2, t1),
                              build.node(4, -b1 / 2, t1), build.node(5, -b1 / 2, 0), build.node(6, b1 / 2, 0),
                              build.node(7, b1 / 2, t1),  build.node(8, b / 2, t1)};
    const auto bottom = bar_pair(build, 9, 10, b, h - d.d2, d.bottom_area, true);
    const auto top = bar_pair(build, 11, 14, b1, d.d1, d.top_area, false);
    const auto edges = build.outline(corners);
    slots[kConcreteSlot] = build.polygon(1, lines.concrete, edges);
    slots[kBottomBarsSlot] = build.bars(2, lines.steel_1, bottom);
    slots[kTopBarsSlot] = build.bars(3, lines.steel_2, top);
}

// Node 12 closes the bottom flange of width b2 and thickness t2; the top flange has width b1 and
// thickness t1.
void build_i_beam(Builder& build, const Lines& lines, const Dimensions& d, GroupSlots& slots) {
    const double b = d.b, h = d.h, t1 = d.t1, b1 = d.b1, t2 = d.t2, b2 = d.b2;
    SectionNode* corners[] = {
        build.node(1, b2 / 2, h),      build.node(2, -b2 / 2, h),     build.node(3, -b2 / 2, h - t2),
        build.node(4, -b / 2, h - t2), build.node(5, -b / 2, t1),     build.node(6, -b1 / 2, t1),
        build.node(7, -b1 / 2, 0),     build.node(8, b1 / 2, 0),      build.node(9, b1 / 2, t1),
        build.node(10, b / 2, t1),     build.node(11, b / 2, h - t2), build.node(12, b2 / 2, h - t2)};
    // Both layers lie within the web.
    const auto bottom = bar_pair(build, 14, 15, b, h - d.d2, d.bottom_area, true);
    const auto top = bar_pair(build, 18, 19, b, d.d1, d.top_area, false);
    const auto edges = build.outline(corners);
    slots[kConcreteSlot] = build.polygon(1, lines.concrete, edges);
    slots[kBottomBarsSlot] = build.bars(2, lines.steel_1, bottom);
    slots[kTopBarsSlot] = build.bars(3, lines.steel_2, top);
}

// The height field gives the outer radius and the top-flange-thickness field gives the inner
// radius; a positive inner radius makes a ring. The hole shares the centre node and the concrete
// line and is marked by its negative radius.
void build_circle(Builder& build, const Lines& lines, const Dimensions& d, GroupSlots& slots) {
    const double R = d.h, r = d.t1;
    const bool ring = r > 0.0;
    SectionNode* centre = build.node(1, 0.0, 0.0);
    slots[kConcreteSlot] = build.circle(1, lines.concrete, centre, R);
    if (ring) slots[kHoleSlot] = build.circle(2, lines.concrete, centre, -r);

    constexpr int n = circle_divisions;
    // Eight times atan(1) is 2π, so the 32 bars are spaced evenly at 2π/32.
    const double step = 8.0 * std::atan(1.0) / n;
    std::vector<Bar> outer, inner;
    for (int i = 0; i < n; ++i) {
        const double a = i * step;
        const double ro = R - d.d2;
        // Outer bars take odd labels and inner bars even ones. Each bar carries 1/32 of its
        // layer's area; a layer area of 32 gives 1 per bar.
        outer.push_back({build.node(2 * i + 1, ro * std::cos(a), ro * std::sin(a)), d.bottom_area / n});
        if (ring) {
            const double ri = r + d.d1;
            inner.push_back({build.node(2 * i + 2, ri * std::cos(a), ri * std::sin(a)), d.top_area / n});
        }
    }
    slots[kBottomBarsSlot] = build.bars(3, lines.steel_1, outer);
    if (ring) slots[kTopBarsSlot] = build.bars(4, lines.steel_2, inner);
}

// Reads up to the first null character, so the stored name must contain one.
std::string_view row_name(const auto& name) { return std::string_view(name.data()); }

}  // namespace

GeneralSection* build_general_section(const KorvenState& state, GroupSlots& slots) {
    const MaterialPart& m = state.material;
    // This early return leaves the slots untouched, unlike the failure path below.
    if (m.concrete_rows.empty() || m.steel_rows.size() < 2) return nullptr;
    // A null section from a refused allocation leaves the builder failed, and each later step
    // returns null.
    Builder build(general_section_new(1));
    Lines lines{};
    lines.concrete = build.line(row_name(m.concrete_rows[0].name));
    lines.steel_1 = build.line(row_name(m.steel_rows[0].name));
    lines.steel_2 = build.line(row_name(m.steel_rows[1].name));

    const auto& q = state.Q_a;
    const Dimensions d{q[kHeight] * kCm,
                       q[kTopFlangeThickness] * kCm,
                       q[kBottomFlangeThickness] * kCm,
                       q[kWebWidth] * kCm,
                       q[kTopFlangeWidth] * kCm,
                       q[kBottomFlangeWidth] * kCm,
                       state.hs[kTopLayerDistance] * kCm,
                       state.hs[kBottomLayerDistance] * kCm,
                       state.layer_area_1,
                       state.layer_area_2};
    // Any section type other than the three listed is built as a rectangle.
    switch (state.section_type) {
        case kTBeam: build_t_beam(build, lines, d, slots); break;
        case kIBeam: build_i_beam(build, lines, d, slots); break;
        case kCircleOrRing: build_circle(build, lines, d, slots); break;
        default: build_rectangle(build, lines, d, slots); break;
    }
    GeneralSection* section = build.finish();
    // Clears the slots because they may point into groups freed by finish.
    if (section == nullptr) slots.fill(nullptr);
    return section;
}

}  // namespace calc::concrete::model
