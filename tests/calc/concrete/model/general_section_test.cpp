/*
 * Tests build_general_section, which turns a KorvenState's rectangle, T-beam, I-beam, circle or
 * ring into a GeneralSection of stress-strain lines, nodes, edges and groups. It returns the
 * concrete, bar and hole groups through GroupSlots. The helpers read a group's members back as
 * outline points or bars, checking on the way that consecutive edges share nodes, and check that
 * element indices run from 1, unique and rising across the four lists. Other tests cover use
 * counts, the material table, element functions that reject input they cannot use, unknown grades,
 * and a hook that makes each allocation of a build fail in turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/concrete/model/general_section.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

struct SectionDeleter {
    // A SectionPtr frees the whole section through general_section_free.
    void operator()(GeneralSection* s) const { general_section_free(s); }
};
using SectionPtr = std::unique_ptr<GeneralSection, SectionDeleter>;

struct Built {
    // The slots point into this section, so they are valid only while it lives.
    SectionPtr section;
    GroupSlots slots{};
};

// The state is taken by value, so setting the layer areas leaves the caller's state unchanged.
// Each layer's area is divided among its bars: the default 6e-4 m² becomes two bars of 3e-4.
Built build(KorvenState state, double bottom_area = 6e-4, double top_area = 2e-4) {
    state.layer_area_1 = bottom_area;
    state.layer_area_2 = top_area;
    Built b;
    b.section.reset(build_general_section(state, b.slots));
    return b;
}

template <typename T>
T* at(const common::PointerArray* list, int i) {
    return static_cast<T*>(common::ptr_array_item(list, i));
}

struct Point {
    int label;
    double y, z;
};

std::vector<Point> outline(const SectionGroup* g) {
    std::vector<Point> points;
    for (int i = 0; i < common::ptr_array_size(g->members); ++i) {
        const auto* e = at<SectionEdge>(g->members, i);
        points.push_back({e->from->header.label, e->from->y, e->from->z});
        // Consecutive edges share their nodes.
        const auto* next = at<SectionEdge>(g->members, (i + 1) % common::ptr_array_size(g->members));
        EXPECT_EQ(e->to, next->from);
        EXPECT_EQ(e->header.label, i + 1);
        // Every outline edge the builder produces is expected to be straight.
        EXPECT_EQ(e->curved, 0);
    }
    return points;
}

struct Bar {
    int label;
    double y, z, area;
};

std::vector<Bar> bars(const SectionGroup* g) {
    std::vector<Bar> out;
    for (int i = 0; i < common::ptr_array_size(g->members); ++i) {
        const auto* e = at<BarEntry>(g->members, i);
        out.push_back({e->node->header.label, e->node->y, e->node->z, e->area});
    }
    return out;
}

void expect_points(const std::vector<Point>& got, const std::vector<Point>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].label, want[i].label);
        // Coordinates are in metres and compared to 1e-12.
        EXPECT_NEAR(got[i].y, want[i].y, 1e-12) << want[i].label;
        EXPECT_NEAR(got[i].z, want[i].z, 1e-12) << want[i].label;
    }
}

void expect_bars(const std::vector<Bar>& got, const std::vector<Bar>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].label, want[i].label);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-12) << want[i].label;
        EXPECT_NEAR(got[i].z, want[i].z, 1e-12) << want[i].label;
        EXPECT_DOUBLE_EQ(got[i].area, want[i].area);
    }
}

// Every element has an index from 1, unique across the four lists, rising in each list.
void expect_running_indices(const GeneralSection& s) {
    std::set<int> seen;
    int highest = 0;
    // Lines, nodes, edges and groups are checked in this order, each list rising on its own.
    for (const common::PointerArray* list : {s.lines, s.nodes, s.edges, s.groups}) {
        int previous = 0;
        for (int i = 0; i < common::ptr_array_size(list); ++i) {
            const int index = static_cast<const SectionElementHeader*>(common::ptr_array_item(list, i))->index;
            EXPECT_GT(index, previous);
            EXPECT_TRUE(seen.insert(index).second) << index;
            previous = index;
            highest = std::max(highest, index);
        }
    }
    EXPECT_EQ(*seen.begin(), 1);
    // With the lowest index at 1 and the highest equal to the count of distinct indices, the
    // indices fill 1..n without gaps.
    EXPECT_EQ(highest, static_cast<int>(seen.size()));
    EXPECT_EQ(s.highest_index, highest);
}

std::vector<std::string> line_names(const GeneralSection& s) {
    std::vector<std::string> names;
    for (int i = 0; i < common::ptr_array_size(s.lines); ++i) names.push_back(at<StressStrainLine>(s.lines, i)->name);
    return names;
}

TEST(GeneralSection, RectangleHasItsOutlineAndTwoBarPairs) {
    const Built b = build(rectangle(50, 30, 5));
    ASSERT_NE(b.section, nullptr);
    const GeneralSection& s = *b.section;
    EXPECT_EQ(line_names(s), (std::vector<std::string>{"B25", "BSt 500 S", "BSt 500 S"}));
    // y is centred on the section axis and z runs from 0 to the full height of 0.5 m. The bottom
    // bars sit at z = 0.45 and the top bars at z = 0.05.
    expect_points(outline(b.slots[kConcreteSlot]), {{1, 0.15, 0.5}, {2, -0.15, 0.5}, {3, -0.15, 0}, {4, 0.15, 0}});
    // The bottom 6e-4 m² becomes two bars of 3e-4 and the top 2e-4 two bars of 1e-4.
    expect_bars(bars(b.slots[kBottomBarsSlot]), {{5, 0.11, 0.45, 3e-4}, {6, -0.11, 0.45, 3e-4}});
    expect_bars(bars(b.slots[kTopBarsSlot]), {{7, -0.11, 0.05, 1e-4}, {8, 0.11, 0.05, 1e-4}});
    EXPECT_EQ(b.slots[kHoleSlot], nullptr);
    EXPECT_EQ(common::ptr_array_size(s.nodes), 8);
    EXPECT_EQ(common::ptr_array_size(s.edges), 4);
    ASSERT_EQ(common::ptr_array_size(s.groups), 3);
    // Groups in order with their lines: concrete, steel 1, steel 2.
    for (int g = 0; g < 3; ++g) {
        const auto* group = at<SectionGroup>(s.groups, g);
        EXPECT_EQ(group->header.label, g + 1);
        EXPECT_EQ(group->line, at<StressStrainLine>(s.lines, g));
        EXPECT_EQ(group->switch_record.design_flag, 0);
        EXPECT_EQ(group->switch_record.factor, 1.0);
    }
    EXPECT_EQ(b.slots[kConcreteSlot]->group_type, kPolygonGroupType);
    EXPECT_EQ(s.header.label, 1);
    EXPECT_EQ(std::string(s.header.kind->key), "Q");
    // Lines first, then the outline, its group, then each bar pair before its group.
    EXPECT_EQ(at<SectionNode>(s.nodes, 0)->header.index, 4);
    EXPECT_EQ(b.slots[kConcreteSlot]->header.index, 12);
    EXPECT_EQ(b.slots[kBottomBarsSlot]->header.index, 15);
    EXPECT_EQ(b.slots[kTopBarsSlot]->header.index, 18);
    expect_running_indices(s);
}

TEST(GeneralSection, FlangedFormsCreateAllNodesBeforeEdgesAndGroups) {
    {
        const Built b = build(t_beam(60, 15, 30, 100, 4));
        ASSERT_NE(b.section, nullptr);
        expect_points(outline(b.slots[kConcreteSlot]), {{1, 0.15, 0.6},
                                                        {2, -0.15, 0.6},
                                                        {3, -0.15, 0.15},
                                                        {4, -0.5, 0.15},
                                                        {5, -0.5, 0},
                                                        {6, 0.5, 0},
                                                        {7, 0.5, 0.15},
                                                        {8, 0.15, 0.15}});
        expect_bars(bars(b.slots[kBottomBarsSlot]), {{9, 0.11, 0.56, 3e-4}, {10, -0.11, 0.56, 3e-4}});
        expect_bars(bars(b.slots[kTopBarsSlot]), {{11, -0.46, 0.04, 1e-4}, {14, 0.46, 0.04, 1e-4}});
        // The twelfth node, 8 outline nodes plus 4 bars, takes index 15 right after the three
        // lines, and the first edge takes 16. This shows that every node comes before any edge.
        EXPECT_EQ(at<SectionNode>(b.section->nodes, 11)->header.index, 3 + 12);
        EXPECT_EQ(at<SectionEdge>(b.section->edges, 0)->header.index, 3 + 12 + 1);
        expect_running_indices(*b.section);
    }
    {
        const Built b = build(i_beam(80, 15, 20, 25, 100, 60, 5));
        ASSERT_NE(b.section, nullptr);
        expect_points(outline(b.slots[kConcreteSlot]), {{1, 0.3, 0.8},
                                                        {2, -0.3, 0.8},
                                                        {3, -0.3, 0.6},
                                                        {4, -0.125, 0.6},
                                                        {5, -0.125, 0.15},
                                                        {6, -0.5, 0.15},
                                                        {7, -0.5, 0},
                                                        {8, 0.5, 0},
                                                        {9, 0.5, 0.15},
                                                        {10, 0.125, 0.15},
                                                        {11, 0.125, 0.6},
                                                        {12, 0.3, 0.6}});
        // Both layers within the web.
        expect_bars(bars(b.slots[kBottomBarsSlot]), {{14, 0.085, 0.75, 3e-4}, {15, -0.085, 0.75, 3e-4}});
        expect_bars(bars(b.slots[kTopBarsSlot]), {{18, -0.085, 0.05, 1e-4}, {19, 0.085, 0.05, 1e-4}});
        expect_running_indices(*b.section);
    }
}

TEST(GeneralSection, CircleAndRingCarryThirtyTwoBarsPerLayer) {
    const double step = 2 * std::numbers::pi / 32;
    {
        // A full circle with a radius of 0.30 m and a 5 cm edge distance: the 32 outer bars lie on
        // a radius of 0.25, each with 32e-4/32 = 1e-4 m².
        const Built b = build(circle(30, 0, 5), 32e-4, 8e-4);
        ASSERT_NE(b.section, nullptr);
        const SectionGroup* c = b.slots[kConcreteSlot];
        EXPECT_EQ(c->group_type, kCircleGroup);
        EXPECT_EQ(c->radius, 0.30);
        EXPECT_EQ(c->centre->y, 0.0);
        // An inner radius of 0 gives no inner layer, even though a top area is passed.
        EXPECT_EQ(b.slots[kTopBarsSlot], nullptr);
        EXPECT_EQ(b.slots[kHoleSlot], nullptr);
        const auto outer = bars(b.slots[kBottomBarsSlot]);
        ASSERT_EQ(outer.size(), 32u);
        for (int i = 0; i < 32; ++i) {
            EXPECT_EQ(outer[i].label, 2 * i + 1);
            EXPECT_NEAR(outer[i].y, 0.25 * std::cos(i * step), 1e-12);
            EXPECT_NEAR(outer[i].z, 0.25 * std::sin(i * step), 1e-12);
            EXPECT_DOUBLE_EQ(outer[i].area, 1e-4);
        }
        EXPECT_EQ(common::ptr_array_size(b.section->groups), 2);
        expect_running_indices(*b.section);
    }
    // A zero or negative inner radius gives the same full circle, with only its two groups.
    for (double ri : {0.0, -5.0}) {
        const Built b = build(circle(30, ri), 32e-4, 8e-4);
        EXPECT_EQ(common::ptr_array_size(b.section->groups), 2) << ri;
    }
    {
        const Built b = build(circle(50, 30, 5), 32e-4, 16e-4);
        ASSERT_NE(b.section, nullptr);
        const SectionGroup* hole = b.slots[kHoleSlot];
        ASSERT_NE(hole, nullptr);
        // A negative radius marks the hole. It shares the centre node of the concrete circle.
        EXPECT_EQ(hole->radius, -0.30);
        EXPECT_EQ(hole->centre, b.slots[kConcreteSlot]->centre);
        const auto outer = bars(b.slots[kBottomBarsSlot]);
        const auto inner = bars(b.slots[kTopBarsSlot]);
        ASSERT_EQ(inner.size(), 32u);
        // The inner bars sit on 0.30 + 0.05 = 0.35 m and the outer bars on 0.50 − 0.05 = 0.45 m.
        // Each inner bar holds 16e-4/32 = 0.5e-4 m².
        for (int i = 0; i < 32; ++i) {
            EXPECT_EQ(inner[i].label, 2 * i + 2);
            EXPECT_NEAR(inner[i].y, 0.35 * std::cos(i * step), 1e-12);
            EXPECT_DOUBLE_EQ(inner[i].area, 0.5e-4);
            EXPECT_NEAR(outer[i].y, 0.45 * std::cos(i * step), 1e-12);
        }
        // Outer and inner node of one angle follow each other.
        EXPECT_EQ(at<SectionNode>(b.section->nodes, 1)->header.label, 1);
        EXPECT_EQ(at<SectionNode>(b.section->nodes, 2)->header.label, 2);
        const auto* groups = b.section->groups;
        ASSERT_EQ(common::ptr_array_size(groups), 4);
        for (int g = 0; g < 4; ++g) EXPECT_EQ(at<SectionGroup>(groups, g)->header.label, g + 1);
        expect_running_indices(*b.section);
    }
}

TEST(GeneralSection, UseCountsFollowTheReferences) {
    const Built b = build(rectangle(50, 30));
    const auto* corner = at<SectionNode>(b.section->nodes, 0);
    // Each corner node is referenced by two edges, each bar node by one bar entry, and each edge
    // by one group.
    EXPECT_EQ(corner->header.use_count, 2);  // two edges
    const auto* bar = at<SectionNode>(b.section->nodes, 4);
    EXPECT_EQ(bar->header.use_count, 1);
    EXPECT_EQ(at<SectionEdge>(b.section->edges, 0)->header.use_count, 1);
    EXPECT_EQ(at<StressStrainLine>(b.section->lines, 0)->header.use_count, 2);  // the row's 1 and the group
}

TEST(GeneralSection, MaterialTableAndElementOperationsRejectWhatTheyCannotUse) {
    const StressStrainLine* steel = korven_material_by_name("BSt 500 S");
    ASSERT_NE(steel, nullptr);
    // Steel lines carry a negative label. The name has to match exactly: a leading space or an
    // inner space finds nothing.
    EXPECT_EQ(steel->header.label, -500);
    EXPECT_EQ(steel->material_kind, kSteelLine);
    EXPECT_EQ(steel->strain_1, -2.381);
    EXPECT_EQ(korven_material_by_name(" B25"), nullptr);
    EXPECT_EQ(korven_material_by_name("B 25"), nullptr);
    EXPECT_EQ(korven_material_by_name("B55")->strength_1, 30000.0);

    // Each of these functions returns null when it is given a null node, line or centre.
    EXPECT_EQ(section_edge_new(1, nullptr, nullptr, 0.0), nullptr);
    EXPECT_EQ(bar_group_new(1, nullptr), nullptr);
    EXPECT_EQ(circle_group_new(1, nullptr, nullptr, 1.0), nullptr);
    SectionPtr s(general_section_new(1));
    StressStrainLine* line = stress_strain_line_copy(steel);
    ASSERT_EQ(section_add_line(s.get(), line), 1);
    SectionGroup* polygon = polygon_group_new(1, line);
    SectionNode* node = section_node_new(1, 0, 0);
    section_add_node(s.get(), node);
    // Adding a bar to a polygon group is refused with a null result.
    EXPECT_EQ(bar_group_add(polygon, node, 1.0), nullptr);
    EXPECT_EQ(section_line_position(s.get(), line), 0);
    StressStrainLine other = *line;
    // The search compares addresses, so a copy with equal contents gives -1.
    EXPECT_EQ(section_line_position(s.get(), &other), -1);
    // A given positive index raises the section's highest index.
    SectionNode* numbered = section_node_new(2, 1, 1);
    // An index given before adding is kept and raises highest_index to 40. The group added next is
    // numbered from there and gets 41.
    numbered->header.index = 40;
    section_add_node(s.get(), numbered);
    EXPECT_EQ(s->highest_index, 40);
    section_add_group(s.get(), polygon);
    EXPECT_EQ(polygon->header.index, 41);
    // Adding a null node is refused and returns 0.
    EXPECT_EQ(section_add_node(s.get(), nullptr), 0);
}

TEST(GeneralSection, UnknownGradeGivesNoSection) {
    KorvenState state = rectangle(50, 30);
    // B99 is not in the material table, so the build gives no section.
    state.material.concrete_rows[0].name = {'B', '9', '9', '\0'};
    GroupSlots slots{};
    EXPECT_EQ(build_general_section(state, slots), nullptr);
}

// Each allocation of the build fails in turn: the build gives null, no slot keeps a pointer and
// (under the sanitizer build) nothing leaks.
TEST(GeneralSection, AnyFailedAllocationGivesNullWithoutLeaks) {
    for (const KorvenState& form :
         {rectangle(50, 30), t_beam(60, 15, 30, 100), i_beam(80, 15, 20, 25, 100, 60), circle(50, 30)}) {
        // Called with 0, the hook fails nothing and restarts its count. The next call with 0,
        // after a clean build, returns the number of allocations that build made, which bounds the
        // loop below.
        fail_section_allocation(0);
        Built whole = build(form);
        ASSERT_NE(whole.section, nullptr);
        whole.section.reset();
        const std::int32_t allocations = fail_section_allocation(0);
        ASSERT_GT(allocations, 0);
        for (std::int32_t k = 1; k <= allocations; ++k) {
            // Makes the k-th allocation fail. The hook is set back to 0 straight after the build,
            // so the destruction of failed and the next iteration allocate normally.
            fail_section_allocation(k);
            const Built failed = build(form);
            fail_section_allocation(0);
            EXPECT_EQ(failed.section, nullptr) << "allocation " << k << " of form " << form.section_type;
            for (const SectionGroup* slot : failed.slots) EXPECT_EQ(slot, nullptr);
        }
    }
}

}  // namespace
