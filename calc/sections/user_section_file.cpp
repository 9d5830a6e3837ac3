/*
 * Reads one nodes-and-lines block from a line reader into a UserSection: a type line, a quoted
 * name line, a node count with its nodes, then a line count with its lines. Lines name their nodes
 * by number and are stored as positions in the node table, so the nodes must be read before the
 * lines. Any missing line, unreadable value, unknown node or count over the limit ends the read,
 * and read_user_section then clears nodes and lines and returns 1.
 */
#include "calc/sections/user_section_file.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace calc::sections {

namespace {

// The leading values of a line, read as scanf reads " %d%f%f": integers and reals separated
// by blanks, reading stopping at the first text that is not a number.
class LineValues {
public:
    // at_ points into the object's own copy of the line and moves past each value that is read.
    explicit LineValues(const std::string& line) : line_(line), at_(line_.c_str()) {}

    // base 0 also takes the 0x and 0 prefixes, as %i does.
    std::optional<std::int32_t> integer(int base = 10) {
        char* end = nullptr;
        errno = 0;
        // strtol skips leading blanks itself; a value out of the long range sets errno and counts
        // as no number.
        const long v = std::strtol(at_, &end, base);
        if (end == at_ || errno != 0) return std::nullopt;
        at_ = end;
        return static_cast<std::int32_t>(v);
    }
    std::optional<float> real() {
        char* end = nullptr;
        // Unlike integer, a real is not checked through errno.
        const float v = std::strtof(at_, &end);
        if (end == at_) return std::nullopt;
        at_ = end;
        return v;
    }

private:
    std::string line_;
    const char* at_;
};

std::optional<std::string> next(common::LineReader& lines) {
    std::string line;
    if (!lines.next_line(line)) return std::nullopt;
    return line;
}

std::optional<std::int32_t> count_line(common::LineReader& lines) {
    const auto line = next(lines);
    if (!line) return std::nullopt;
    return LineValues(*line).integer();
}

// "'Steg 1' /" gives "Steg 1". Without a closing quote the rest of the line is taken, and without
// any quote the previous name is kept.
std::string name_of(const std::string& line, const std::string& previous) {
    const std::size_t open = line.find('\'');
    if (open == std::string::npos) return previous;
    const std::size_t close = line.find('\'', open + 1);
    const std::string name = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    return name.substr(0, user_section_name_length);
}

bool read_nodes(common::LineReader& lines, std::int32_t n, UserSection& section) {
    for (std::int32_t i = 0; i < n; ++i) {
        const auto line = next(lines);
        if (!line) return false;
        LineValues v(*line);
        const auto number = v.integer();
        // Each value is read only if the one before it was found, so a single missing value fails
        // the whole line.
        const auto y = number ? v.real() : std::nullopt;
        const auto z = y ? v.real() : std::nullopt;
        if (!z) return false;
        section.nodes.push_back(UserSectionNode{*number, *y, *z});
    }
    return true;
}

// Linear search: if a node number appears twice, the first node with that number wins.
std::optional<std::size_t> node_place(const UserSection& section, std::int32_t number) {
    for (std::size_t i = 0; i < section.nodes.size(); ++i) {
        if (section.nodes[i].number == number) return i;
    }
    return std::nullopt;
}

bool read_lines(common::LineReader& lines, std::int32_t m, UserSection& section) {
    for (std::int32_t i = 0; i < m; ++i) {
        const auto line = next(lines);
        if (!line) return false;
        LineValues v(*line);
        const auto number = v.integer();
        const auto first = number ? v.integer() : std::nullopt;
        const auto second = first ? v.integer() : std::nullopt;
        const auto t = second ? v.real() : std::nullopt;
        if (!t) return false;
        // A line naming a node number that was not among the nodes read before it fails the block.
        const auto a = node_place(section, *first);
        const auto e = node_place(section, *second);
        if (!a || !e) return false;
        section.lines.push_back(UserSectionLine{*number, *a, *e, *t});
    }
    return true;
}

// The limit is inclusive: 50 is accepted, 51 fails.
bool within_limit(std::int32_t count) { return count <= static_cast<std::int32_t>(user_section_limit); }

bool read_block(common::LineReader& lines, UserSection& section) {
    const auto type_line = next(lines);
    if (!type_line) return false;
    LineValues type_values(*type_line);
    // Base 0, so a type written as 0x1 also reads as 1. The type is stored before it is checked,
    // so a section that fails here keeps the type it read.
    const auto type = type_values.integer(0);
    if (!type) return false;
    section.type = *type;
    if (section.type != user_section_nodes_and_lines) return false;
    const auto name_line = next(lines);
    if (!name_line) return false;
    section.name = name_of(*name_line, section.name);
    const auto n = count_line(lines);
    if (!n || !within_limit(*n) || !read_nodes(lines, *n, section)) return false;
    const auto m = count_line(lines);
    return m && within_limit(*m) && read_lines(lines, *m, section);
}

}  // namespace

std::int32_t read_user_section(common::LineReader& lines, UserSection& section) {
    // The reset drops any earlier block and starts the name at the unnamed default, which name_of
    // keeps when the name line has no quote.
    section = UserSection{};
    if (read_block(lines, section)) return 0;
    // Only nodes and lines are cleared, so type and name keep whatever was read before the
    // failure.
    section.nodes.clear();
    section.lines.clear();
    return 1;
}

}  // namespace calc::sections
