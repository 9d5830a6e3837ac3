#pragma once
// The general section model: stress-strain lines, section nodes, straight edges, groups (a
// concrete polygon or circle, or a set of bars) and the section that owns lists of all of them.
// The kernel glue copies it into the kernel's storage.
//
// Coordinates in m with y horizontal and z downward; rectangle, T-beam and I-beam have their
// origin in the middle of the top edge, circle and ring at the centre. Stresses in kN/m²,
// strains in per mille; bar areas as the design state holds them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/concrete/model/korven_state.h"
#include "common/entry.h"

namespace calc::concrete::model {

// Bars around a circle or ring, and the sides of the polygon that replaces a circle in the kernel.
inline constexpr int circle_divisions = 32;

enum SectionElementCode : std::int32_t {
    kLineElement = 0,
    kNodeElement = 1,
    kEdgeElement = 2,
    kGroupElement = 3,
    kSectionElement = 4,
};

struct SectionElementKind {
    std::string_view name;
    std::string_view key;
    std::int32_t code;
};

// One row per element kind, in code order.
extern const std::array<SectionElementKind, 5> SectionElementKinds;

struct SectionElementHeader {
    const SectionElementKind* kind = nullptr;
    std::int32_t label = 0;
    std::int32_t index = 0;      // running index within a section, from 1; 0 before it is added
    std::int32_t use_count = 0;  // bookkeeping of references only
};

enum MaterialKind : std::uint32_t {
    kConcreteLine = 0x8001,
    kSteelLine = 0x8002,
};

struct StressStrainLine {
    SectionElementHeader header;
    std::uint32_t material_kind = 0;
    std::string name;
    double strength_1 = 0;  // concrete βR, steel yield stress
    double strength_2 = 0;
    double strain_1 = 0;      // concrete εc2 (negative); steel minus the yield strain
    double strain_2 = 0;      // steel the yield strain; concrete 0
    double limit_strain = 0;  // concrete εcu (negative); steel εsu
    double additional = 0;
    double exponent = 0;
    double hardening_slope = 0;  // kN/m² per per mille
};

struct SectionNode {
    SectionElementHeader header;
    double y = 0;
    double z = 0;
};

struct SectionEdge {
    SectionElementHeader header;
    std::int32_t curved = 0;
    SectionNode* from = nullptr;
    SectionNode* to = nullptr;
    double value = 0;
};

enum GroupType : std::int32_t {
    kBarGroup = 0,
    kPolygonGroupType = 1,
    kCircleGroup = 2,
};

// Handed to the kernel with the group: the factor scales the group's share (0 leaves it out),
// a non-zero design flag lets the kernel's design scale the group's bars.
struct GroupSwitch {
    std::int32_t design_flag = 0;
    double factor = 1.0;
};

struct BarEntry {
    SectionNode* node = nullptr;
    double area = 0;
};

struct SectionGroup {
    SectionElementHeader header;
    std::int32_t group_type = 0;
    StressStrainLine* line = nullptr;
    common::PointerArray* members = nullptr;  // BarEntry (bars) or SectionEdge (polygon)
    SectionNode* centre = nullptr;            // circle only
    double radius = 0;                        // circle only; negative: a hole
    GroupSwitch switch_record;
};

struct GeneralSection {
    SectionElementHeader header;
    std::int32_t highest_index = 0;
    common::PointerArray* nodes = nullptr;
    common::PointerArray* edges = nullptr;
    common::PointerArray* lines = nullptr;
    common::PointerArray* groups = nullptr;
};

// The groups the design routines reach directly.
enum GroupSlot : int {
    kConcreteSlot = 0,
    kBottomBarsSlot = 1,  // circle and ring: the outer bars
    kTopBarsSlot = 2,     // ring: the inner bars
    kHoleSlot = 3,
};
using GroupSlots = std::array<SectionGroup*, 11>;

// Element operations; they accept null arguments where the result says so and fail otherwise
// only on allocation.
GeneralSection* general_section_new(std::int32_t label);
void general_section_free(GeneralSection* section);
SectionNode* section_node_new(std::int32_t label, double y, double z);
SectionEdge* section_edge_new(std::int32_t label, SectionNode* from, SectionNode* to, double value);
SectionGroup* bar_group_new(std::int32_t label, StressStrainLine* line);
SectionGroup* polygon_group_new(std::int32_t label, StressStrainLine* line);
SectionGroup* circle_group_new(std::int32_t label, StressStrainLine* line, SectionNode* centre, double radius);
BarEntry* bar_group_add(SectionGroup* group, SectionNode* node, double area);
std::int32_t polygon_group_add_edge(SectionGroup* group, SectionEdge* edge);
void section_group_free(SectionGroup* group);
void section_edge_free(SectionEdge* edge);
void stress_strain_line_free(StressStrainLine* line);
std::int32_t section_add_node(GeneralSection* section, SectionNode* node);
std::int32_t section_add_edge(GeneralSection* section, SectionEdge* edge);
std::int32_t section_add_line(GeneralSection* section, StressStrainLine* line);
std::int32_t section_add_group(GeneralSection* section, SectionGroup* group);
std::int32_t section_line_position(const GeneralSection* section, const StressStrainLine* line);

// Gives the element the section's next running index unless it has one (a larger one raises
// the section's highest index) and appends it to `list`; 1 when the list then holds it.
std::int32_t section_list_append(GeneralSection* section, common::PointerArray* list, SectionElementHeader* header,
                                 void* element);

// The row of the stress-strain line table with exactly this name, or null.
const StressStrainLine* korven_material_by_name(std::string_view name);
StressStrainLine* stress_strain_line_copy(const StressStrainLine* row);

// A new general section of the design state's form, with `slots` filled (slot 0 the concrete,
// 1 the bottom or outer bars, 2 the top or inner bars, 3 the hole of a ring); null when any part
// of it cannot be made (what was made is freed).
GeneralSection* build_general_section(const KorvenState& state, GroupSlots& slots);

// Test seam: after this call, the allocation numbered `fail_at` (from 1, counting the records of
// the model and the blocks of its lists) fails; 0 lets every allocation succeed. Returns the
// number of allocations made since the previous call.
std::int32_t fail_section_allocation(std::int32_t fail_at);

}  // namespace calc::concrete::model
