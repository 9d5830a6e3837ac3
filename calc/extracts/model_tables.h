#pragma once
// Lines of the model tables of the listing: nodes, supported nodes and members (one line per
// part of a divided member). The lines carry no titles.

#include <cstdint>
#include <string>

namespace calc::extracts {

// I6 F8.2 F9.2: node number, x, z.
std::string node_table_line(std::int32_t number, double x, double z);

// 1X I5 3F10.0: node number and its support values in the order x, rotation, z.
std::string support_table_line(std::int32_t number, double x, double rotation, double z);

// Which part of a member a line stands for.
enum class MemberPart { whole, first, middle, last };

struct MemberTableLine {
    std::int32_t number = 0;      // external member number
    std::int32_t joint_code = 0;  // 0..6 (ESE .. GGE)
    float offset = 0.0f;          // position of the in-span hinge times L
    std::int32_t start_node = 0;
    std::int32_t end_node = 0;
    double length = 0.0;
    double area = 0.0;
    double inertia = 0.0;
    double e = 0.0;
    double foundation = 0.0;  // the magnitude is printed, rounded
    double rigid_start = 0.0;
    double rigid_end = 0.0;  // of a last part: the part's own rigid start length
};

// The three-character end-condition code of a joint code ("ESE" .. "GGE"; three blanks outside
// 0..6).
std::string end_condition_code(std::int32_t joint_code);

std::string member_table_line(const MemberTableLine& line, MemberPart part);

}  // namespace calc::extracts
