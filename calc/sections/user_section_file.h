#pragma once
// The reader of one user section of the cross-section file <id>QUER.EIN: a block behind its
// key line "#Q%06d", in the form of nodes and lines:
//
//    1 /                      section type (1 nodes and lines, 2 polygons)
//    'name' /                 the name in single quotes
//    n /                      node count, then n lines: number y z /
//    m /                      line count, then m lines: number first-node second-node t /
//
// Lengths in cm. Text behind the values of a line is ignored.

#include <cstdint>
#include <string>
#include <vector>

#include "common/entry.h"

namespace calc::sections {

inline constexpr std::int32_t user_section_nodes_and_lines = 1;
inline constexpr std::size_t user_section_name_length = 27;
inline constexpr std::size_t user_section_limit = 50;  // nodes and lines each
inline constexpr const char* user_section_unnamed = " ?????";

struct UserSectionNode {
    std::int32_t number = 0;
    float y = 0, z = 0;
};

struct UserSectionLine {
    std::int32_t number = 0;
    std::size_t first = 0, second = 0;  // places in the node table
    float thickness = 0;
};

struct UserSection {
    std::int32_t type = user_section_nodes_and_lines;
    std::string name = user_section_unnamed;
    std::vector<UserSectionNode> nodes;
    std::vector<UserSectionLine> lines;
};

// read_user_section: reads the block at the reader's position. 0 on success, 1 on failure: a
// type other than nodes and lines, a line that does not hold its values, a line naming a node
// that was not read, or more nodes or lines than the section library holds. After a failure
// the section has no nodes and no lines.
std::int32_t read_user_section(common::LineReader& lines, UserSection& section);

}  // namespace calc::sections
