/*
 * Builds two texts from the model store: the calculation input and the section input.
 * calc_input_text renumbers the actions and then puts the chapters together in a fixed order.
 * First come the head (program identification, globals, nodes and beams, each sorted by number),
 * then the chapters of the other modules. beam_record writes four fixed lines for each beam and
 * then the section block that section_type_code selects: nothing, a reference to an imported
 * section, a typed timber or concrete shape with its rebar lines, or a steel profile or shape.
 * section_input_text writes one #Q block for each imported section and parses the section's stored
 * text into node and element rows or polygon rows.
 */
#include "editor/files/calc_input.h"
#include "editor/files/beam_design_files.h"
#include "editor/model/entry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "editor/files/design_check_files.h"
#include "editor/files/group_files.h"
#include "editor/files/imported_store.h"
#include "editor/files/load_model_files.h"
#include "editor/files/settings_files.h"

namespace editor::files {

using namespace model;

namespace {

// hinge_code gives a hinge case's position in this list. For example, case 6 gives 2 and case 4
// gives 6; a case not in the list gives the size, 7.
constexpr int kHingeOrder[] = {0, 2, 6, 5, 1, 3, 4};
// Codes that section_type_code returns besides a typed shape's own number.
constexpr int kNoSection = -1, kRolledCode = 0, kImportedCode = 99;
// Values of an imported section's type_flags; they decide which block format section_input_text
// writes.
constexpr int kThinWalled = 1, kThickWalled = 2;
// Settings modes in which a beam's compression failure and its utilisation are written; any other
// mode writes "0 0".
constexpr int kUtilisationModes[] = {3, 6};
constexpr int kTensionSpringMode = 2;

// Returns pointers into the list, valid only while the list is unchanged. The stable sort keeps
// list order among records with equal numbers.
template <class T>
std::vector<const T*> sorted_by_number(const RecordList<T>& list) {
    std::vector<const T*> out;
    for (const T& r : list) out.push_back(&r);
    std::stable_sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->number < b->number; });
    return out;
}

// Grades are stored counted from 1 and written counted from 0. A grade left at 0, as for a
// material without grades, is written as -1.
int grade_index(int grade) { return grade - 1; }

// Pairs of a beam's dimension table, start or end values.
double pick(const std::array<EndPair, 15>& dims, int j, bool end) { return end ? dims[j].end : dims[j].start; }
// The overload for the 14 pairs of a typed timber or concrete shape; the 15-pair one above serves
// steel shapes.
double pick(const std::array<EndPair, 14>& dims, int k, bool end) { return end ? dims[k].end : dims[k].start; }

// Seven blanks, then each value printed with %f behind a blank, then the closing text. The caller
// chooses the closing text because some lines end in "/ " and others in " /".
std::string reals_line(const std::vector<double>& values, const char* close) {
    std::string line = "       ";
    for (double v : values) line += format_text(" %f", v);
    return line + close;
}

// Writes a flag line and, only when the flag stays nonzero, a line with the #Q name of the
// section. A beam without an imported section writes flag 0.
std::string imported_reference(Editor& editor, const Beam& b) {
    int flag = b.imported_section ? b.imported_section->type_flags : 0;
    // A section of the wrong kind for the material is not referred to.
    if ((b.material == steel && flag == kThickWalled) || (b.material == timber && flag == kThinWalled) ||
        (b.material == concrete && flag == kThinWalled))
        flag = 0;
    // A mismatched section also reaches here with flag 0, so only the flag line is written and no
    // name line follows.
    std::string out = format_text("        %d /\n", flag);
    if (flag != 0) out += format_text("        '#Q%06d' /\n", imported_section_index(editor, b.imported_section));
    return out;
}

// Picks the start or end values of the steel dimension pairs in the order each shape's line needs.
// Shape 8 writes derived values: with p(10)=50 and p(11)=4 it writes 100 and 46. An unknown shape
// writes no line at all.
std::string steel_line(const Beam& b, bool end) {
    const auto& d = b.steel_dims;
    auto p = [&](int j) { return pick(d, j, end); };
    switch (b.steel_shape) {
        case 1:
        case 2:
        case 7: return reals_line({p(1), p(6), p(7), p(2)}, " /\n");
        case 3: return reals_line({p(1), p(6), p(8), p(7), p(9), p(2)}, " /\n");
        case 4: return reals_line({p(1), p(6), p(8), p(2), p(7), p(9), p(12), p(13)}, " /\n");
        case 5: return reals_line({p(1), p(6), p(2), p(7), p(9), p(12), p(14)}, " /\n");
        case 6: return reals_line({p(7), p(2), p(6), p(1), p(12)}, " /\n");
        case 8: return reals_line({2 * p(10), p(10) - p(11)}, " /\n");
        case 9: return reals_line({p(1), p(2)}, " /\n");
        case 10: return reals_line({p(10)}, " /\n");
        default: return "";
    }
}

// A rolled profile writes its bending axis and its quoted name. A typed shape writes its start
// line, its end line when haunched, and for shape 1 one more line with section_opt3.
std::string write_steel_section(const Beam& b) {
    if (b.section_kind == rolled_profile)
        return format_text("        %d '%s' / \n", b.bending_axis, quoted_for_calc(b.profile_name.data()).c_str());
    std::string out = steel_line(b, false);
    if (b.haunched) out += steel_line(b, true);
    if (b.steel_shape == 1) out += format_text("        %d /\n", b.section_opt3);
    return out;
}

// Shape 3 derives its fourth value: with p(6)=80, p(7)=12 and p(8)=10 it writes 58. Shape 4 writes
// its two values doubled, and an unknown shape writes nothing.
std::string typed_line(const Beam& b, bool end) {
    auto p = [&](int k) { return pick(b.shape_dims, k, end); };
    switch (b.typed_shape) {
        // The end line of the rectangle closes with "/ ", as the reading side has always seen it.
        case 1: return reals_line({p(0), p(1)}, end ? "/ \n" : " /\n");
        case 2: return reals_line({p(4), p(2), p(5), p(3)}, " /\n");
        case 3: return reals_line({p(10), p(7), p(9), p(6) - p(7) - p(8), p(11), p(8)}, "/ \n");
        case 4: return reals_line({2 * p(13), 2 * p(12)}, " /\n");
        default: return "";
    }
}

// Each line holds the rebar value and distance at position 1, then at position -1. Only the
// rectangle (typed shape 1) adds a third rebar value at position 0, which has no distance.
std::string rebar_line(const Beam& b, int end) {
    const double dist1 = end ? b.rebar_dist1_end : b.rebar_dist1_start;
    const double dist2 = end ? b.rebar_dist2_end : b.rebar_dist2_start;
    std::string line = format_text("        %f %f", rebar_value(b, 1, end), dist1);
    if (b.typed_shape == 1)
        return line + format_text("  %f %f", rebar_value(b, -1, end), dist2) +
               format_text("  %f /\n", rebar_value(b, 0, end));
    return line + format_text("  %f %f /\n", rebar_value(b, -1, end), dist2);
}

// Timber and concrete share the shape lines. Only concrete follows them with rebar lines, start
// before end, and writes the end line only when the beam is haunched.
std::string write_typed_section(const Beam& b) {
    std::string out = typed_line(b, false);
    if (b.haunched) out += typed_line(b, true);
    if (b.material == concrete) {
        out += rebar_line(b, 0);
        if (b.haunched) out += rebar_line(b, 1);
    }
    return out;
}

// The four fixed lines are: nodes with eccentricities and bedding; hinge with the failure flags;
// haunch with cross-section values at both ends; and material, section code and grades. A section
// block follows that depends on the code and the material.
std::string beam_record(Editor& editor, const Beam& b) {
    const int mode = editor.settings.mode_index;
    std::string out = format_text("%d %d %d  %f %f %f %f /\n", b.number, b.start_node_number, b.end_node_number,
                                  b.ecc_start, b.ecc_end, b.bedding_modulus, b.bedding_width);
    out += format_text("    %d %f", hinge_code(b.hinge_case), b.hinge_distance);
    const bool utilisation =
        std::find(std::begin(kUtilisationModes), std::end(kUtilisationModes), mode) != std::end(kUtilisationModes);
    out += utilisation && b.compression_failure ? format_text("  1 %f", b.utilisation) : std::string("  0 0");
    // The tension-spring flag is 1 only in mode 2, on a beam with a positive bedding modulus that
    // is marked for tension-spring failure.
    out += mode == kTensionSpringMode && b.bedding_modulus > 0 && b.tension_spring_failure ? "  1 /\n" : "  0 /\n";
    out += format_text("    %d %f   %f %f %f %f   %f %f %f %f /\n", b.haunched, b.emod_other, b.inertia_start,
                       b.area_start, b.w_top_start, b.w_bottom_start, b.inertia_end, b.area_end, b.w_top_end,
                       b.w_bottom_end);
    const int code = section_type_code(b);
    // Grades are written counted from 0; a material without grades writes -1 for both.
    int grade1 = 0, grade2 = 0;
    // Steel sets only its first grade, so its second grade is written as -1.
    if (b.material == timber) grade1 = b.timber_grade, grade2 = b.moisture_class;
    if (b.material == concrete) grade1 = b.concrete_grade, grade2 = b.rebar_grade;
    if (b.material == steel) grade1 = b.steel_grade;
    out += format_text("    %d %d %d %d /\n", b.material, code, grade_index(grade1), grade_index(grade2));
    // Without a section the record ends after the material line. An imported section takes
    // precedence over the material's own section formats.
    if (code == kNoSection) return out;
    if (code == kImportedCode) return out + imported_reference(editor, b);
    if (b.material == timber || b.material == concrete) return out + write_typed_section(b);
    if (b.material == steel) return out + write_steel_section(b);
    return out;
}

// A section text's line that begins with the keyword, and the count behind it.
bool find_block(const std::vector<std::string>& lines, const char* keyword, std::size_t* at, int* count) {
    // Takes the first line that begins with the keyword and sets at to the line after it. The
    // count is read from the rest of that line.
    const std::size_t n = std::char_traits<char>::length(keyword);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(0, n, keyword) == 0) {
            *at = i + 1;
            *count = 0;
            // Without a readable number the count stays 0, and the block then writes no rows.
            std::sscanf(lines[i].c_str() + n, "%d", count);
            return true;
        }
    return false;
}

// Rows of a block, parsed before anything is written: only complete rows count.
template <class Parse>
std::string block(const std::vector<std::string>& lines, std::size_t at, int count, Parse parse) {
    // Stops at the first row the parser rejects or at the end of the text. The header gives only
    // the rows actually written: a count of 5 with a bad third row writes " 2 /" and two rows.
    std::string rows;
    int complete = 0;
    for (int r = 0; r < count && at < lines.size(); ++r, ++at) {
        const std::string row = parse(lines[at]);
        if (row.empty()) break;
        rows += row;
        ++complete;
    }
    return format_text(" %d /\n", complete) + rows;
}

// A node row needs its number and two coordinates. Fewer than three values return an empty row,
// which ends the block.
std::string node_row(const std::string& line) {
    int n = 0;
    double y = 0, z = 0;
    return std::sscanf(line.c_str(), "%d%lf%lf", &n, &y, &z) == 3 ? format_text(" %d %f %f /\n", n, y, z) : "";
}

// An element row needs three integers and one real.
std::string element_row(const std::string& line) {
    int n = 0, a = 0, e = 0;
    double t = 0;
    return std::sscanf(line.c_str(), "%d%d%d%lf", &n, &a, &e, &t) == 4 ? format_text(" %d %d %d %f /\n", n, a, e, t)
                                                                       : "";
}

// Without NODES only " -1" is written. With nodes but no LINES, the node block is followed by "
// -1". The nodes always come before the lines.
std::string thin_walled_blocks(const std::vector<std::string>& lines) {
    std::size_t at = 0;
    int count = 0;
    if (!find_block(lines, "NODES", &at, &count)) return " -1\n";
    std::string out = block(lines, at, count, node_row);
    if (!find_block(lines, "LINES", &at, &count)) return out + " -1\n";
    return out + block(lines, at, count, element_row);
}

std::string thick_walled_blocks(const std::vector<std::string>& lines) {
    std::size_t at = 0;
    int count = 0;
    if (!find_block(lines, "POLYS", &at, &count)) return " -1\n";
    // count + 1 polygons: the outline and the holes, each a point count and its points. A
    // text that ends early gives the polygons and points written, so that the reader never
    // takes the next block for points.
    std::string polygons;
    // Trace with count 1 (outline and one hole). If the hole's point count cannot be read, written
    // is 1 and the header is " 0 /". If the hole promises 3 points and only 2 parse, it is written
    // with 2, written becomes 2, and the header is " 1 /".
    int written = 0;
    for (; written <= count && at < lines.size(); ++written) {
        int points = 0;
        // An unreadable or negative point count ends the polygons before that polygon; nothing of
        // it is written.
        if (std::sscanf(lines[at].c_str(), "%d", &points) != 1 || points < 0) break;
        ++at;
        std::string rows;
        int complete = 0;
        for (; complete < points && at < lines.size(); ++complete, ++at) {
            int n = 0;
            double a = 0, b = 0, c = 0;
            if (std::sscanf(lines[at].c_str(), "%d%lf%lf%lf", &n, &a, &b, &c) != 4) break;
            rows += format_text(" %d %f %f %f /\n", n, a, b, c);
        }
        polygons += format_text(" %d /\n", complete) + rows;
        if (complete < points) {
            ++written;
            break;
        }
    }
    // Not even the outline: no block.
    if (written == 0) return " -1\n";
    // The header counts the holes only, written minus one, which matches the count + 1 form read
    // from POLYS.
    return format_text(" %d /\n", written - 1) + polygons;
}

// Splits the stored text into lines and strips a trailing carriage return from each, so rows with
// Windows line ends parse like the others.
std::vector<std::string> text_lines(const ImportedSection& s) {
    std::vector<std::string> lines;
    std::istringstream in(s.text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

int hinge_code(int hinge_case) {
    for (int i = 0; i < static_cast<int>(std::size(kHingeOrder)); ++i)
        if (kHingeOrder[i] == hinge_case) return i;
    return static_cast<int>(std::size(kHingeOrder));
}

// Timber and concrete have a typed shape only as typed_thick_walled, and steel only as
// typed_thin_walled. Any other pairing, or any other material, gives -1.
int section_type_code(const Beam& b) {
    if (b.section_kind == imported) return kImportedCode;
    switch (b.material) {
        case timber:
        case concrete: return b.section_kind == typed_thick_walled ? b.typed_shape : kNoSection;
        case steel:
            if (b.section_kind == rolled_profile) return kRolledCode;
            if (b.section_kind == typed_thin_walled) return b.steel_shape;
            return kNoSection;
        default: return kNoSection;
    }
}

// Maps position 1, -1 and 0 to rebar elements 0, 1 and 2; any other position gives 0. As a
// percentage, a value of 1.2 on an area of 300 gives -0.01 × 1.2 × 300 = -3.6.
double rebar_value(const Beam& b, int position, int end) {
    const int element = position == 1 ? 0 : position == -1 ? 1 : position == 0 ? 2 : -1;
    if (element < 0) return 0;
    const double value = end ? b.rebar[element].end : b.rebar[element].start;
    const int absolute = end ? b.rebar_absolute[element].end : b.rebar_absolute[element].start;
    if (absolute) return -std::fabs(value);
    return -0.01 * std::fabs(value) * (end ? b.area_end : b.area_start);
}

std::string quoted_for_calc(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '\'', '`');
    return out;
}

// The node and beam counts come from the lists' count(), and the records follow sorted by number.
std::string calc_input_head(Editor& editor) {
    std::string out = "\nPROG-ID\n Q7-TIKO\n V1.0\n";
    out += globals_chapter(editor);
    out += format_text("\nNODES\n%d /\n", editor.model.nodes.count());
    for (const Node* n : sorted_by_number(editor.model.nodes))
        out +=
            format_text("%5d %f %f  %f %f %f /\n", n->number, n->x, n->z, n->support_x, n->support_z, n->support_rot);
    out += format_text("\nBEAMS\n%d /\n", editor.model.beams.count());
    for (const Beam* b : sorted_by_number(editor.model.beams)) out += beam_record(editor, *b);
    return out;
}

// The actions are renumbered before any chapter is written, so every chapter that refers to an
// action sees the same numbers.
std::string calc_input_text(Editor& editor) {
    renumber_actions(editor);
    std::string out = calc_input_head(editor);
    out += write_action_sections(editor);
    out += write_load_pictures(editor);
    out += write_imperfections(editor);
    out += write_beam_design_props(editor);
    out += write_groups(editor);
    out += write_special_points(editor);
    out += write_design_checks(editor);
    return out;
}

// The #Q number is the section's position in the store, counted from 1. Every section writes its
// flag and name, but only flags 1 and 2 get a parsed block.
std::string section_input_text(Editor& editor) {
    std::string out;
    int i = 1;
    for (const ImportedSection& s : editor.model.imported_sections) {
        out += format_text("\n#Q%06d\n", i++);
        out += format_text(" %d /\n", s.type_flags);
        out += " '" + quoted_for_calc(s.name.data()) + "' /\n";
        if (s.type_flags == kThinWalled) out += thin_walled_blocks(text_lines(s));
        if (s.type_flags == kThickWalled) out += thick_walled_blocks(text_lines(s));
    }
    return out;
}

}  // namespace editor::files
