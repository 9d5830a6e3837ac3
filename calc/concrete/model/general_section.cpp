/*
 * Builds a general section model from reference-counted records: nodes, edges, stress-strain lines
 * and groups. Each record starts with a header that carries its kind row, label, running index and
 * use count. Edges retain their end nodes, and groups retain their line, centre and members; the
 * matching free functions release them. A section owns one pointer list per kind and frees them in
 * dependency order. A test seam counts every allocation attempt, including list blocks through the
 * pointer-array hook, and can refuse one numbered attempt.
 */
#include "calc/concrete/model/general_section.h"

#include <cmath>
#include <new>
#include <vector>

namespace calc::concrete::model {

using common::PointerArray;

// Indexed by SectionElementCode, so the row order must match the enum values 0 to 4; new_element
// relies on this when it looks up the header's kind.
const std::array<SectionElementKind, 5> SectionElementKinds{{
    {"Spannungsdehnungslinie", "M", kLineElement},
    {"Querschnittsknoten", "N", kNodeElement},
    {"Querschnittskante", "E", kEdgeElement},
    {"Querschnittsgruppe", "G", kGroupElement},
    {"Querschnitt", "Q", kSectionElement},
}};

namespace {

// Allocation counting of the test seam.
std::int32_t allocations_made = 0;
// Zero disables refusal; otherwise this is the 1-based number of the attempt to refuse.
std::int32_t failing_allocation = 0;

// Counts the attempt first and refuses only on an exact match. After fail_section_allocation(3),
// the third attempt fails and the fourth and later succeed again.
bool allocation_refused() {
    ++allocations_made;
    return failing_allocation != 0 && allocations_made == failing_allocation;
}

// A refused or failed allocation returns null before the header is set. The code must be a valid
// index into SectionElementKinds.
template <typename T>
T* new_element(SectionElementCode code, std::int32_t label) {
    if (allocation_refused()) return nullptr;
    T* element = new (std::nothrow) T{};
    if (element != nullptr) {
        element->header.kind = &SectionElementKinds[static_cast<std::size_t>(code)];
        element->header.label = label;
    }
    return element;
}

// Only the counter changes; nothing is freed when it reaches zero.
void release(SectionElementHeader* header) {
    if (header != nullptr) --header->use_count;
}

void retain(SectionElementHeader* header) {
    if (header != nullptr) ++header->use_count;
}

template <typename T>
T* item(const PointerArray* list, std::int32_t i) {
    return static_cast<T*>(common::ptr_array_item(list, i));
}

// The header is set to index 0 and use count 1. A copy made by stress_strain_line_copy keeps index
// 0, so section_add_line gives it the section's next running index.
StressStrainLine material_row(std::string_view name, std::int32_t label, std::uint32_t kind, double strength,
                              double strain_1, double strain_2, double limit, double exponent) {
    StressStrainLine row;
    row.header = {&SectionElementKinds[kLineElement], label, 0, 1};
    row.material_kind = kind;
    row.name = std::string(name);
    row.strength_1 = strength;
    row.strength_2 = strength;
    row.strain_1 = strain_1;
    row.strain_2 = strain_2;
    row.limit_strain = limit;
    row.exponent = exponent;
    return row;
}

// A function-local static, so pointers returned by korven_material_by_name stay valid for the rest
// of the program.
const std::vector<StressStrainLine>& korven_materials_table() {
    static const std::vector<StressStrainLine> table{
        material_row("B15", -15, kConcreteLine, 10500, -2, 0, -3.5, 2),
        material_row("B25", -25, kConcreteLine, 17500, -2, 0, -3.5, 2),
        material_row("B35", -35, kConcreteLine, 23000, -2, 0, -3.5, 2),
        material_row("B45", -45, kConcreteLine, 27000, -2, 0, -3.5, 2),
        material_row("B55", -55, kConcreteLine, 30000, -2, 0, -3.5, 2),
        material_row("BSt 220/340", -220, kSteelLine, 220000, -1.048, 1.048, 5, 1),
        material_row("BSt 420 S", -420, kSteelLine, 420000, -2, 2, 5, 1),
        material_row("BSt 500 S", -500, kSteelLine, 500000, -2.381, 2.381, 5, 1),
    };
    return table;
}

// If the member list cannot be made, the group is deleted before the line is retained, so the
// line's use count stays unchanged.
SectionGroup* list_group_new(std::int32_t label, StressStrainLine* line, GroupType type) {
    if (line == nullptr) return nullptr;
    auto* group = new_element<SectionGroup>(kGroupElement, label);
    if (group == nullptr) return nullptr;
    group->group_type = type;
    group->members = common::ptr_array_new(0);
    if (group->members == nullptr) {
        delete group;
        return nullptr;
    }
    group->line = line;
    retain(&line->header);
    return group;
}

}  // namespace

// Resets the counter before installing the hook, so fail_at counts from the next allocation. The
// same predicate is handed to the pointer-array code, so list blocks share this numbering.
std::int32_t fail_section_allocation(std::int32_t fail_at) {
    const std::int32_t made = allocations_made;
    allocations_made = 0;
    failing_allocation = fail_at;
    common::set_pointer_array_refusal(fail_at != 0 ? allocation_refused : nullptr);
    return made;
}

// When any list fails, general_section_free tears down the partly made section; its loops only
// walk the lists that exist.
GeneralSection* general_section_new(std::int32_t label) {
    auto* section = new_element<GeneralSection>(kSectionElement, label);
    if (section == nullptr) return nullptr;
    section->nodes = common::ptr_array_new(0);
    section->edges = common::ptr_array_new(0);
    section->lines = common::ptr_array_new(0);
    section->groups = common::ptr_array_new(0);
    if (!section->nodes || !section->edges || !section->lines || !section->groups) {
        general_section_free(section);
        return nullptr;
    }
    return section;
}

// Groups go first, because they release their lines, edges and centre nodes. Then lines go, then
// edges, which release their end nodes, and nodes go last. Each header is therefore released
// before its record is deleted.
void general_section_free(GeneralSection* section) {
    if (section == nullptr) return;
    for (std::int32_t i = 0; i < common::ptr_array_size(section->groups); ++i) {
        section_group_free(item<SectionGroup>(section->groups, i));
    }
    for (std::int32_t i = 0; i < common::ptr_array_size(section->lines); ++i) {
        stress_strain_line_free(item<StressStrainLine>(section->lines, i));
    }
    for (std::int32_t i = 0; i < common::ptr_array_size(section->edges); ++i) {
        section_edge_free(item<SectionEdge>(section->edges, i));
    }
    for (std::int32_t i = 0; i < common::ptr_array_size(section->nodes); ++i) {
        delete item<SectionNode>(section->nodes, i);
    }
    for (PointerArray* list : {section->groups, section->lines, section->edges, section->nodes}) {
        common::ptr_array_free(list);
    }
    delete section;
}

SectionNode* section_node_new(std::int32_t label, double y, double z) {
    auto* node = new_element<SectionNode>(kNodeElement, label);
    if (node == nullptr) return nullptr;
    node->y = y;
    node->z = z;
    return node;
}

// A zero value gives a straight edge (curved 0); any non-zero value, positive or negative, gives
// curved 1.
SectionEdge* section_edge_new(std::int32_t label, SectionNode* from, SectionNode* to, double value) {
    if (from == nullptr || to == nullptr) return nullptr;
    auto* edge = new_element<SectionEdge>(kEdgeElement, label);
    if (edge == nullptr) return nullptr;
    edge->curved = std::fabs(value) != 0.0 ? 1 : 0;
    edge->from = from;
    edge->to = to;
    edge->value = value;
    retain(&from->header);
    retain(&to->header);
    return edge;
}

SectionGroup* bar_group_new(std::int32_t label, StressStrainLine* line) {
    return list_group_new(label, line, kBarGroup);
}

SectionGroup* polygon_group_new(std::int32_t label, StressStrainLine* line) {
    return list_group_new(label, line, kPolygonGroupType);
}

// A circle group gets no member list; it retains both its line and its centre node.
SectionGroup* circle_group_new(std::int32_t label, StressStrainLine* line, SectionNode* centre, double radius) {
    if (line == nullptr || centre == nullptr) return nullptr;
    auto* group = new_element<SectionGroup>(kGroupElement, label);
    if (group == nullptr) return nullptr;
    group->group_type = kCircleGroup;
    group->line = line;
    group->centre = centre;
    group->radius = radius;
    retain(&line->header);
    retain(&centre->header);
    return group;
}

// The entry belongs to the group and is deleted by section_group_free. If the append fails, the
// entry is deleted and the node is not retained.
BarEntry* bar_group_add(SectionGroup* group, SectionNode* node, double area) {
    if (group == nullptr || node == nullptr || group->group_type != kBarGroup) return nullptr;
    if (allocation_refused()) return nullptr;
    auto* entry = new (std::nothrow) BarEntry{node, area};
    if (entry == nullptr) return nullptr;
    if (common::ptr_array_append(group->members, entry) == 0) {
        delete entry;
        return nullptr;
    }
    retain(&node->header);
    return entry;
}

// Only the edge's use count changes; the edge itself stays owned by the section's edge list.
std::int32_t polygon_group_add_edge(SectionGroup* group, SectionEdge* edge) {
    if (group == nullptr || edge == nullptr || group->group_type != kPolygonGroupType) return 0;
    if (common::ptr_array_append(group->members, edge) == 0) return 0;
    retain(&edge->header);
    return 1;
}

// Bar entries are deleted here, but polygon edges are only released, because the section's edge
// list owns them.
void section_group_free(SectionGroup* group) {
    if (group == nullptr) return;
    for (std::int32_t i = 0; i < common::ptr_array_size(group->members); ++i) {
        if (group->group_type == kBarGroup) {
            auto* entry = item<BarEntry>(group->members, i);
            if (entry != nullptr) release(&entry->node->header);
            delete entry;
        } else if (auto* edge = item<SectionEdge>(group->members, i); edge != nullptr) {
            release(&edge->header);
        }
    }
    if (group->centre != nullptr) release(&group->centre->header);
    common::ptr_array_free(group->members);
    if (group->line != nullptr) release(&group->line->header);
    delete group;
}

void section_edge_free(SectionEdge* edge) {
    if (edge == nullptr) return;
    release(&edge->from->header);
    release(&edge->to->header);
    delete edge;
}

void stress_strain_line_free(StressStrainLine* line) { delete line; }

// A missing index takes the next running number; a larger given index raises the high mark.
// Example: with highest 3, index 0 becomes 4; index 7 makes highest 7; index 2 stays 2. Duplicates
// are not checked. The index is assigned before the append, so it stays set even when the append
// returns 0.
std::int32_t section_list_append(GeneralSection* section, PointerArray* list, SectionElementHeader* header,
                                 void* element) {
    if (section == nullptr || list == nullptr || header == nullptr || element == nullptr) return 0;
    if (header->index <= 0) {
        header->index = ++section->highest_index;
    } else if (header->index > section->highest_index) {
        section->highest_index = header->index;
    }
    return common::ptr_array_append(list, element);
}

std::int32_t section_add_node(GeneralSection* section, SectionNode* node) {
    if (section == nullptr || node == nullptr) return 0;
    return section_list_append(section, section->nodes, &node->header, node);
}

std::int32_t section_add_edge(GeneralSection* section, SectionEdge* edge) {
    if (section == nullptr || edge == nullptr) return 0;
    return section_list_append(section, section->edges, &edge->header, edge);
}

std::int32_t section_add_line(GeneralSection* section, StressStrainLine* line) {
    if (section == nullptr || line == nullptr) return 0;
    return section_list_append(section, section->lines, &line->header, line);
}

std::int32_t section_add_group(GeneralSection* section, SectionGroup* group) {
    if (section == nullptr || group == nullptr) return 0;
    return section_list_append(section, section->groups, &group->header, group);
}

// Compares by pointer identity and returns the 0-based position, or -1 when the line is absent.
std::int32_t section_line_position(const GeneralSection* section, const StressStrainLine* line) {
    if (section == nullptr || line == nullptr) return -1;
    for (std::int32_t i = 0; i < common::ptr_array_size(section->lines); ++i) {
        if (common::ptr_array_item(section->lines, i) == line) return i;
    }
    return -1;
}

// Uses exact, case-sensitive matching, so a name with extra blanks finds nothing.
const StressStrainLine* korven_material_by_name(std::string_view name) {
    for (const StressStrainLine& row : korven_materials_table()) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

StressStrainLine* stress_strain_line_copy(const StressStrainLine* row) {
    // A null row returns null before an allocation is counted. The copy includes the header, with
    // its label, index 0 and use count 1.
    if (row == nullptr || allocation_refused()) return nullptr;
    return new (std::nothrow) StressStrainLine(*row);
}

}  // namespace calc::concrete::model
