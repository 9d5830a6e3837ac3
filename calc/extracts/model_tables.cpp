#include "calc/extracts/model_tables.h"

#include <cmath>

#include "common/records.h"

namespace calc::extracts {

namespace {

// Dw.d: the exponent form of Ew.d with the letter D.
std::string format_d(double value, int width, int decimals) {
    std::string s = common::format_e(value, width, decimals);
    if (const auto e = s.rfind('E'); e != std::string::npos) s[e] = 'D';
    return s;
}

// A node number as a five-character text, leading zeros as blanks.
std::string node_field(std::int32_t node) { return common::format_i(node, 5); }

}  // namespace

std::string node_table_line(std::int32_t number, double x, double z) {
    return common::format_i(number, 6) + common::format_f(x, 8, 2) + common::format_f(z, 9, 2);
}

std::string support_table_line(std::int32_t number, double x, double rotation, double z) {
    return " " + common::format_i(number, 5) + common::format_f(x, 10, 0) + common::format_f(rotation, 10, 0) +
           common::format_f(z, 10, 0);
}

std::string end_condition_code(std::int32_t joint_code) {
    static constexpr char kCodes[] = "ESEESGEGEEGGGSEGSGGGE";
    if (joint_code < 0 || joint_code > 6) return "   ";
    return std::string(kCodes + 3 * joint_code, 3);
}

std::string member_table_line(const MemberTableLine& l, MemberPart part) {
    std::string s;
    const bool numbered = part == MemberPart::whole || part == MemberPart::first;
    s += numbered ? " " + common::format_i(l.number, 6) + " " : std::string(8, ' ');
    s += end_condition_code(l.joint_code);
    s += common::format_f(l.offset, 7, 2);
    s += numbered ? node_field(l.start_node) : std::string(5, ' ');
    s += part == MemberPart::whole || part == MemberPart::last ? node_field(l.end_node) : std::string(5, ' ');
    s += common::format_f(l.length, 7, 2) + format_d(l.area, 10, 3) + format_d(l.inertia, 11, 4) + format_d(l.e, 9, 2) +
         common::format_i(static_cast<std::int64_t>(std::lround(std::abs(l.foundation))), 8);
    switch (part) {
        case MemberPart::whole: s += common::format_f(l.rigid_start, 6, 2) + common::format_f(l.rigid_end, 6, 2); break;
        case MemberPart::first: s += common::format_f(l.rigid_start, 6, 2); break;
        case MemberPart::middle: break;
        case MemberPart::last: s += std::string(5, ' ') + common::format_f(l.rigid_start, 6, 2); break;
    }
    return s;
}

}  // namespace calc::extracts
