/*
 * Builds the fixed-column text lines of the listing's model tables. Each function fills a fresh
 * common::TextBuffer field by field and returns its text, so no state is carried between calls.
 * Member lines change their layout with the MemberPart: only whole and first parts print the
 * member number and start node, only whole and last parts print the end node, and the rigid-length
 * columns differ by part.
 */
#include "calc/extracts/model_tables.h"

#include <algorithm>
#include <cmath>

#include "common/entry.h"

namespace calc::extracts {

namespace {

// Dw.d: the exponent form of Ew.d with the letter D.
void field_d(common::TextBuffer& line, double value, int width, int decimals) {
    // A negative width reserves nothing; put_e writes the exponent form, then only the written
    // range has its 'E' turned into 'D' before commit fixes the line's end there.
    char* start = line.reserve(static_cast<std::size_t>(width > 0 ? width : 0));
    char* end = common::put_e(start, value, width, decimals);
    std::replace(start, end, 'E', 'D');
    line.commit(end);
}

// A node number as a five-character text, leading zeros as blanks.
void node_field(common::TextBuffer& line, std::int32_t node) { line.field_i(node, 5); }

// The returned string is a copy, so it outlives the local buffer it came from.
std::string text_of(const common::TextBuffer& line) { return std::string(line.view()); }

}  // namespace

std::string node_table_line(std::int32_t number, double x, double z) {
    common::TextBuffer line;
    line.field_i(number, 6).field_f(x, 8, 2).field_f(z, 9, 2);
    return text_of(line);
}

std::string support_table_line(std::int32_t number, double x, double rotation, double z) {
    common::TextBuffer line;
    line.character(' ').field_i(number, 5).field_f(x, 10, 0).field_f(rotation, 10, 0).field_f(z, 10, 0);
    return text_of(line);
}

// Code j is the three characters from offset 3j of the table, so 0 gives "ESE" and 6 gives "GGE";
// any code outside 0..6 gives three blanks rather than reading past the table.
std::string end_condition_code(std::int32_t joint_code) {
    static constexpr char kCodes[] = "ESEESGEGEEGGGSEGSGGGE";
    if (joint_code < 0 || joint_code > 6) return "   ";
    return std::string(kCodes + 3 * joint_code, 3);
}

std::string member_table_line(const MemberTableLine& l, MemberPart part) {
    common::TextBuffer line;
    // Unnumbered parts (middle, last) print eight blanks instead of the blank, six-column number
    // and blank, so the later columns stay aligned.
    const bool numbered = part == MemberPart::whole || part == MemberPart::first;
    if (numbered)
        line.character(' ').field_i(l.number, 6).character(' ');
    else
        line.text("        ");
    line.text(end_condition_code(l.joint_code)).field_f(l.offset, 7, 2);
    if (numbered)
        node_field(line, l.start_node);
    else
        line.text("     ");
    if (part == MemberPart::whole || part == MemberPart::last)
        node_field(line, l.end_node);
    else
        line.text("     ");
    line.field_f(l.length, 7, 2);
    field_d(line, l.area, 10, 3);
    field_d(line, l.inertia, 11, 4);
    field_d(line, l.e, 9, 2);
    // The foundation value prints as the rounded magnitude, so -12.6 prints as 13.
    line.field_i(static_cast<std::int64_t>(std::lround(std::abs(l.foundation))), 8);
    // A whole member gets both rigid lengths, a first part only its start, a middle part none, and
    // a last part puts its rigid_start after five blanks.
    switch (part) {
        case MemberPart::whole: line.field_f(l.rigid_start, 6, 2).field_f(l.rigid_end, 6, 2); break;
        case MemberPart::first: line.field_f(l.rigid_start, 6, 2); break;
        case MemberPart::middle: break;
        case MemberPart::last: line.text("     ").field_f(l.rigid_start, 6, 2); break;
    }
    return text_of(line);
}

}  // namespace calc::extracts
