/*
 * Builds an input text of keyword chapters with slash-ended records from a CalculationInput.
 * calculation_input_text walks in.chapters in order and lets one writer per chapter append to a
 * shared Text buffer, so only the listed chapters appear, in that order, and a chapter listed
 * twice is written twice. Names, kind labels and some headings go through common::cp850 before
 * they are written. A missing beam or node throws std::invalid_argument and no text is returned.
 * write_user_sections creates an empty <id>QUER.EIN in a folder.
 */
#include "tests/support/input/calculation_input.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "common/entry.h"

namespace calcinput {

namespace {

// Accumulates the text: each chapter opens with an empty line and then its keyword, and each
// record ends with '\n'. take moves the text out, and calculation_input_text calls it once, at the
// end.
class Text {
public:
    void line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char buffer[256];
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        // vsnprintf returns the length it would have written, so 256 or more means the record did
        // not fit; it throws instead of appending a cut record, and a negative result is an
        // encoding error.
        if (n < 0 || n >= static_cast<int>(sizeof buffer))
            throw std::invalid_argument("calculation input: record too long");
        text_.append(buffer, static_cast<std::size_t>(n));
        text_ += '\n';
    }
    // Lines written elsewhere, each with its line end.
    void lines(const std::string& text) { text_ += text; }
    void chapter(const char* keyword) {
        text_ += '\n';
        text_ += keyword;
        text_ += '\n';
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

std::string quoted(const std::string& utf8) { return "'" + common::cp850(utf8) + "'"; }

void program_id(Text& t) {
    t.chapter("PROG-ID");
    t.line(" Q7-TIKO");
    t.line(" V1.0");
}

void globals(Text& t, const CalculationInput& in) {
    t.chapter("GLOBALS");
    // %f writes six decimals, so a tolerance of 0.001 appears as 0.001000; iterations are written
    // as a whole number through %.0f.
    t.line(" %d %.0f %f %f /", in.mode, static_cast<double>(in.iterations), in.tolerance1, in.tolerance2);
}

void nodes(Text& t, const CalculationInput& in) {
    t.chapter("NODES");
    t.line("%d /", static_cast<int>(in.nodes.size()));
    for (const Node& n : in.nodes)
        t.line("%5d %f %f  %f %f %f /", n.number, n.x, n.z, n.support[0], n.support[1], n.support[2]);
}

// Geometry, hinge, section values (the same at both ends), material and section kind, section lines.
void beams(Text& t, const CalculationInput& in) {
    t.chapter("BEAMS");
    t.line("%d /", static_cast<int>(in.beams.size()));
    for (const Beam& b : in.beams) {
        t.line("%d %d %d  %f %f %f %f /", b.number, b.start, b.end, 0.0, 0.0, b.bedding, b.width);
        t.line("    %d %f  0 0  %d /", b.hinge, 0.0, b.tension_free);
        // A single inertia, area and modulus fill both halves of the record, and b.modulus fills
        // two fields in each half.
        t.line("    %d %f   %f %f %f %f   %f %f %f %f /", 0, b.e, b.inertia, b.area, b.modulus, b.modulus, b.inertia,
               b.area, b.modulus, b.modulus);
        t.line("    %d %d %d %d /", b.material, b.section_type, b.grade1, b.grade2);
        // No separator is added: these lines follow the beam's own records directly.
        t.lines(b.section_lines);
    }
}

void actions(Text& t, const CalculationInput& in) {
    t.chapter("EINWIRK");
    t.line(" %d /", static_cast<int>(in.actions.size()));
    for (const Action& a : in.actions)
        t.line("%3d %d %d %d %s /", a.number, a.type, a.attribute, a.category, quoted(a.name).c_str());
}

void load_cases(Text& t, const CalculationInput& in) {
    t.chapter("LOADCASES");
    t.line(" %d /", static_cast<int>(in.load_cases.size()));
    for (const LoadCase& c : in.load_cases)
        t.line("%3d %d %d %d %s /", c.number, c.alternative, c.action, c.action_type, quoted(c.name).c_str());
}

void alternative_groups(Text& t) {
    t.chapter("ALTGROUPS");
    t.line(" %d /", 0);
}

// The five blocks whose records carry a quoted letter after the object number.
bool has_letter(LoadBlock block) {
    return block == LoadBlock::beam_point_force || block == LoadBlock::triangle_right ||
           block == LoadBlock::triangle_left || block == LoadBlock::uniform || block == LoadBlock::trapezoid;
}

void load_pictures(Text& t, const CalculationInput& in) {
    // The kind names behind the counts are never read; they are those the editor writes.
    static const char* const kKinds[] = {
        "Knotenlasten",         "Stabeinzellasten",   "Stabeinzelmomente", "Dreieckslast (rechts)",
        "Dreieckslast (links)", "Gleichstreckenlast", "Trapezlast",        "Eigengewicht",
        "Temperatur",           "Stützensenkungen"};
    t.chapter("LOADPICTURES");
    // All ten blocks are written in order, each with its count line even when it holds no load, so
    // all ten kind lines always appear; a load whose block value lies outside 1..10 is never
    // written.
    for (int block = 1; block <= 10; ++block) {
        std::vector<const Load*> in_block;
        for (const Load& l : in.loads)
            if (static_cast<int>(l.block) == block) in_block.push_back(&l);
        t.line(" %d / %s", static_cast<int>(in_block.size()), common::cp850(kKinds[block - 1]).c_str());
        for (const Load* l : in_block) {
            std::string record = " " + std::to_string(l->load_case) + " " + std::to_string(l->object);
            // For example, load case 2 on object 5 with letter A and the single value 5 gives the
            // record " 2 5 'A' 5.000000 /".
            if (has_letter(l->block)) record += std::string(" '") + l->letter + "'";
            for (const double v : l->values) {
                char value[64];
                std::snprintf(value, sizeof value, " %f", v);
                record += value;
            }
            t.line("%s /", record.c_str());
        }
    }
}

// Finds the beam by number, then its start and end nodes by number, and returns their x–z
// distance; nodes at (0, 0) and (3, 4) give 5. A missing beam or node throws with its number.
double beam_length(const CalculationInput& in, std::int32_t number) {
    const auto beam = std::find_if(in.beams.begin(), in.beams.end(), [&](const Beam& b) { return b.number == number; });
    if (beam == in.beams.end()) throw std::invalid_argument("calculation input: no beam " + std::to_string(number));
    const auto node = [&](std::int32_t n) {
        const auto at = std::find_if(in.nodes.begin(), in.nodes.end(), [&](const Node& x) { return x.number == n; });
        if (at == in.nodes.end()) throw std::invalid_argument("calculation input: no node " + std::to_string(n));
        return *at;
    };
    const Node a = node(beam->start), b = node(beam->end);
    return std::hypot(b.x - a.x, b.z - a.z);
}

void imperfections(Text& t, const CalculationInput& in) {
    t.chapter("IMPERFEKTIONEN");
    t.line(" %d /", static_cast<int>(in.imperfections.size()));
    for (const ManualImperfection& m : in.imperfections) {
        t.line("%3d %d %s /", m.number, 0, quoted(m.name).c_str());
        t.line(" %d / Schiefstellungen", static_cast<int>(m.inclinations.size()));
        for (const auto& [beam, percent] : m.inclinations) t.line(" %d %f /", beam, percent);
        t.line(" %d / %s", static_cast<int>(m.bows.size()), common::cp850("Vorverkrümmungen").c_str());
        // Each bow record also carries the beam's length computed from its nodes, so a bow on an
        // unknown beam throws here.
        for (const auto& [beam, bow] : m.bows) t.line(" %d %f %f/", beam, bow, beam_length(in, beam));
    }
}

void design_options(Text& t, const CalculationInput& in) {
    // One record per beam, in the order of in.beams, each followed by its options line only when
    // that line is not empty.
    t.chapter("#BEAMBEM_PROPS");
    for (const Beam& b : in.beams) {
        t.line(" %d %d /", b.number, b.material);
        // Passing the options through "%s" keeps a '%' in them from being read as a format.
        if (!b.design_options.empty()) t.line("%s", b.design_options.c_str());
    }
}

void groups(Text& t) {
    t.chapter("GROUPS");
    t.line("%d /", 0);
}

void special_points(Text& t, const CalculationInput& in) {
    t.chapter("SPECIALPOINTS");
    t.line(" %d /", static_cast<int>(in.special_nodes.size()));
    // The nodes' count and list come first, then the count and list of beam points.
    for (const std::int32_t n : in.special_nodes) t.line("    %d /", n);
    t.line(" %d /", static_cast<int>(in.special_points.size()));
    for (const BeamPoint& p : in.special_points) t.line("    %d %f /", p.beam, p.position);
}

void checks(Text& t, const CalculationInput& in) {
    t.chapter("#NACHWEISE");
    t.lines(in.checks);
}

}  // namespace

std::string calculation_input_text(const CalculationInput& in) {
    Text t;
    // Chapters are written in the order of in.chapters, and the keyword of each comes from its own
    // writer.
    for (const Chapter chapter : in.chapters) {
        switch (chapter) {
            case Chapter::program_id: program_id(t); break;
            case Chapter::globals: globals(t, in); break;
            case Chapter::nodes: nodes(t, in); break;
            case Chapter::beams: beams(t, in); break;
            case Chapter::actions: actions(t, in); break;
            case Chapter::load_cases: load_cases(t, in); break;
            case Chapter::alternative_groups: alternative_groups(t); break;
            case Chapter::load_pictures: load_pictures(t, in); break;
            case Chapter::imperfections: imperfections(t, in); break;
            case Chapter::design_options: design_options(t, in); break;
            case Chapter::groups: groups(t); break;
            case Chapter::special_points: special_points(t, in); break;
            case Chapter::checks: checks(t, in); break;
        }
    }
    return t.take();
}

void write_user_sections(const std::filesystem::path& folder, const std::string& id) {
    // The temporary stream creates the file, or truncates an existing one to zero bytes, and
    // closes it at the end of the statement.
    std::ofstream(folder / (id + "QUER.EIN"), std::ios::binary);
}

}  // namespace calcinput
