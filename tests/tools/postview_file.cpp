/*
 * Parses the text postview files of the result viewer: the system view with its nodes, beam
 * groups, beams and interval points, and a result picture read against an already read system view
 * whose point count fixes how many beam-point rows the picture must hold. A line cursor hands out
 * lines in order and raises PostviewError with the file name and the number of the last line
 * taken. Its helpers read names, lines of a fixed count of numbers, integers held as doubles, and
 * counts bounded by the lines still left. A record's kind name selects the reader, which takes
 * exactly the lines of its layout.
 */
#include "tests/tools/postview_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/tools/tool_files.h"

namespace postview {

namespace {

constexpr char kNameOpen = '\xAE', kNameClose = '\xAF';
constexpr std::size_t kValueWidth = 13;  // the E13.5 fields of a picture
constexpr std::size_t kRowHead = 7;      // I5 and " 0" in front of a beam-point row

// The file's lines without their CR LF (a last line may lack it).
class Lines {
public:
    Lines(std::string_view bytes, std::string name) : name_(std::move(name)), lines_(tool_files::lines_of(bytes)) {}
    bool more() const { return at_ < lines_.size(); }
    std::size_t remaining() const { return lines_.size() - at_; }
    std::string_view next(const char* what) {
        if (!more()) fail(std::string("ends before ") + what);
        return lines_[at_++];
    }
    std::string_view peek() const { return more() ? lines_[at_] : std::string_view(); }
    // at_ counts the lines taken, so the reported number is the 1-based number of the line just
    // read.
    [[noreturn]] void fail(const std::string& what) const {
        throw PostviewError(name_ + ", line " + std::to_string(at_) + ": " + what);
    }

    // «name» on a line of its own.
    std::string name(const char* what) {
        const std::string_view line = next(what);
        // The whole line must be the name, opening byte first and closing byte last; what lies
        // between is kept as it is, blanks included.
        if (line.size() < 2 || line.front() != kNameOpen || line.back() != kNameClose)
            fail(std::string("no name in guillemets for ") + what);
        return std::string(line.substr(1, line.size() - 2));
    }
    // A line of blank-separated numbers, exactly `count` of them.
    std::vector<double> numbers(std::size_t count, const char* what) {
        const std::string_view line = next(what);
        std::vector<double> out;
        std::size_t at = 0;
        // Reads at most count + 1 numbers, so a surplus shows as one too many without parsing the
        // rest; count 5 on a line of 7 numbers stops at 6 and fails.
        while (out.size() <= count) {
            at = line.find_first_not_of(' ', at);
            if (at == std::string_view::npos) break;
            std::size_t end = line.find(' ', at);
            if (end == std::string_view::npos) end = line.size();
            out.push_back(number(line.substr(at, end - at), what));
            at = end;
        }
        if (out.size() != count) fail(std::string(what) + ": " + std::to_string(count) + " values expected");
        return out;
    }
    std::int32_t integer(const char* what) { return whole(numbers(1, what)[0], what); }
    std::int32_t whole(double v, const char* what) const {
        // Integers arrive as doubles: a fraction or a magnitude beyond int32_t fails, so 3.0 gives
        // 3 and 3.5 fails.
        if (v != std::floor(v) || std::fabs(v) > 2147483647.0) fail(std::string(what) + ": not an integer");
        return static_cast<std::int32_t>(v);
    }
    // A count that can be met by the lines left, each item taking `lines_each` lines.
    std::int32_t count(std::size_t lines_each, const char* what) {
        const std::int32_t n = integer(what);
        // Checked against the lines left before any item is read: with 10 lines left and 3 lines
        // an item, at most 3 items pass.
        if (n < 0 || static_cast<std::size_t>(n) > remaining() / lines_each)
            fail(std::string(what) + ": count " + std::to_string(n) + " does not fit the file");
        return n;
    }
    // A number of fixed-point, exponent or Fortran exponent form without "E" ("0.1+100").
    double number(std::string_view text, const char* what) const {
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) fail(std::string(what) + ": empty field");
        std::string s(text.substr(first));
        while (!s.empty() && s.back() == ' ') s.pop_back();
        const std::size_t sign = s.find_last_of("+-");
        // A sign after the first character with no E before it marks an exponent, so an E is
        // inserted: "0.1+100" becomes "0.1E+100", "1.5E-3" stays, and "-2" keeps its leading sign.
        if (sign != std::string::npos && sign > 0 && s[sign - 1] != 'E' && s[sign - 1] != 'e') s.insert(sign, "E");
        errno = 0;
        char* end = nullptr;
        const double v = std::strtod(s.c_str(), &end);
        // strtod must read the whole trimmed field and give a finite value; the message quotes the
        // field as found.
        if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v))
            fail(std::string(what) + ": \"" + std::string(text) + "\" is not a number");
        return v;
    }

private:
    std::string name_;
    std::vector<std::string_view> lines_;
    std::size_t at_ = 0;
};

Node read_node(Lines& in, bool constraint) {
    // Five numbers: the node number, x at index 2 and z at index 4; the two lines after this one
    // are skipped unread.
    const std::vector<double> head = in.numbers(5, "a node");
    Node n;
    n.number = in.whole(head[0], "a node number");
    n.x = head[2];
    n.z = head[4];
    in.next("a node");
    in.next("a node");
    if (constraint) {
        const std::string_view line = in.next("the supports of a node");
        // Parsing starts after the leading " 1", at character 2.
        if (!line.starts_with(" 1")) in.fail("the supports of a node do not begin with 1");
        std::vector<double> values;
        std::size_t at = 2;
        // Up to seven values are read so that a seventh shows as a count other than six; supports
        // keeps those at 0, 2 and 4.
        while (values.size() < 7 && at < line.size()) {
            at = line.find_first_not_of(' ', at);
            if (at == std::string_view::npos) break;
            std::size_t end = line.find(' ', at);
            if (end == std::string_view::npos) end = line.size();
            values.push_back(in.number(line.substr(at, end - at), "a support value"));
            at = end;
        }
        if (values.size() != 6) in.fail("a constraint node needs six support values");
        n.supports = {values[0], values[2], values[4]};
    }
    return n;
}

Point read_point(Lines& in) {
    // Nine numbers: the id at index 0, then indices 2, 4 and 5 fill the point's remaining three
    // members in order.
    const std::vector<double> v = in.numbers(9, "an interval point");
    return {in.whole(v[0], "a point id"), v[2], v[4], v[5]};
}

Beam read_beam(Lines& in) {
    Beam b;
    const std::string number = in.name("a beam number");
    // The number comes as a name and is parsed with the number rules, so "12" and "12.0" both give
    // 12.
    b.number = in.whole(in.number(number, "a beam number"), "a beam number");
    in.name("a beam's empty name");
    const std::vector<double> nodes = in.numbers(3, "a beam's nodes");
    b.start_node = in.whole(nodes[0], "a node number");
    b.end_node = in.whole(nodes[1], "a node number");
    b.hinges = in.whole(nodes[2], "a hinge code");
    if (b.hinges < 0 || b.hinges > 7) in.fail("hinge code " + std::to_string(b.hinges) + " is none of 0 to 7");
    b.material = in.whole(in.numbers(3, "a beam's material")[0], "a material");
    // Of the seven numbers the first is the length and the third the hinge position.
    const std::vector<double> lengths = in.numbers(7, "a beam's length");
    b.length = lengths[0];
    b.hinge_position = lengths[2];
    // Each interval takes three lines, its number (read and dropped) and two point lines, so each
    // adds two points to the beam.
    const std::int32_t intervals = in.count(3, "the intervals of a beam");
    for (std::int32_t j = 0; j < intervals; ++j) {
        in.integer("an interval number");
        b.points.push_back(read_point(in));
        b.points.push_back(read_point(in));
    }
    return b;
}

// One top-level record: a node, a group with its beams, or a beam.
void read_record(Lines& in, SystemView& view) {
    const std::string kind = in.name("a record");
    if (kind == "TIKO2DNode" || kind == "TIKO2DConstraintNode") {
        // Only a constraint node carries the supports line.
        view.nodes.push_back(read_node(in, kind == "TIKO2DConstraintNode"));
    } else if (kind == "TIKO2DBeamGroup" || kind == "TIKO2DBeamFreeGroup") {
        in.name("a group number");
        in.name("a group name");
        // A beam takes seven lines here, counting its kind name, which bounds the count; each
        // member must be a beam record.
        const std::int32_t beams = in.count(7, "the beams of a group");
        for (std::int32_t k = 0; k < beams; ++k) {
            if (in.name("a beam of a group") != "TIKO2DBeam") in.fail("a group holds a record that is no beam");
            view.beams.push_back(read_beam(in));
        }
    } else if (kind == "TIKO2DBeam") {
        view.beams.push_back(read_beam(in));
    } else {
        in.fail("unknown record \"" + kind + "\"");
    }
}

}  // namespace

// Sums the points of all beams; this is the number of beam-point rows read_result_picture expects.
std::size_t SystemView::point_count() const {
    std::size_t n = 0;
    for (const Beam& b : beams) n += b.points.size();
    return n;
}

SystemView read_system_view(std::string_view bytes, const std::string& name) {
    Lines in(bytes, name);
    if (in.next("its first line") != "POSTVIEW 200") in.fail("not a postview file (no \"POSTVIEW 200\")");
    if (in.name("the view") != "TIKO2DView") in.fail("not a system view");
    in.name("the view's first text");
    in.name("the view's second text");
    // Every top-level record takes at least four lines: a plain node and a group head four each, a
    // beam seven.
    const std::int32_t records = in.count(4, "the records");
    SystemView view;
    for (std::int32_t r = 0; r < records; ++r) read_record(in, view);
    // The file closes with a node count that must equal the node records read.
    if (in.integer("the node count at the end") != static_cast<std::int32_t>(view.nodes.size()))
        in.fail("the node count at the end differs from the nodes read");
    // The pictures' rows are found by the point ids: they must run from 1 without a gap.
    std::int32_t id = 0;
    // Ids must run 1, 2, 3, ... across beams in file order, so id k names row k of a picture; a
    // gap or repeat fails.
    for (const Beam& b : view.beams)
        for (const Point& p : b.points)
            if (p.id != ++id) in.fail("point ids do not run on from 1 (beam " + std::to_string(b.number) + ")");
    return view;
}

ResultPicture read_result_picture(std::string_view bytes, const SystemView& system, const std::string& name) {
    Lines in(bytes, name);
    ResultPicture picture;
    if (in.next("its first line") != "POSTVIEW 200") in.fail("not a postview file (no \"POSTVIEW 200\")");
    const std::string number = in.name("the result number");
    picture.number = in.whole(in.number(number, "the result number"), "the result number");
    picture.title = in.name("the title");
    while (!picture.title.empty() && picture.title.back() == ' ') picture.title.pop_back();
    in.name("the blank name");
    const std::size_t points = system.point_count();
    // Refuses a file too short for its rows before reading any of them.
    if (points > in.remaining()) in.fail(std::to_string(points) + " beam-point rows expected");
    for (std::size_t k = 0; k < points; ++k) {
        const std::string_view line = in.next("a beam-point row");
        // A row is exactly 98 characters: the 5-character row number, " 0", and seven 13-character
        // values, value v starting at 7 + 13v.
        if (line.size() != kRowHead + 7 * kValueWidth || line.substr(5, 2) != " 0") in.fail("not a beam-point row");
        if (in.number(line.substr(0, 5), "a row number") != static_cast<double>(k + 1))
            in.fail("beam-point rows out of order");
        std::array<double, 7> values{};
        for (std::size_t v = 0; v < values.size(); ++v)
            values[v] = in.number(line.substr(kRowHead + v * kValueWidth, kValueWidth), "a beam-point value");
        picture.points.push_back(values);
    }
    // Node rows follow until a blank line or the end, each six 13-character fields, 78 characters.
    while (in.more() && !in.peek().empty()) {
        const std::string_view line = in.next("a node row");
        if (line.size() != 6 * kValueWidth) in.fail("not a node row");
        std::array<double, 6> values{};
        for (std::size_t v = 0; v < values.size(); ++v)
            values[v] = in.number(line.substr(v * kValueWidth, kValueWidth), "a node value");
        picture.nodes.push_back(values);
    }
    // Fewer node rows than system nodes fail; more are accepted and kept.
    if (picture.nodes.size() < system.nodes.size())
        in.fail(std::to_string(system.nodes.size()) + " node rows expected, " + std::to_string(picture.nodes.size()) +
                " found");
    return picture;
}

}  // namespace postview
