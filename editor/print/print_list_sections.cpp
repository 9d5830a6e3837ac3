// The section tables of the system print list, the section-values table and the pages of
// the imported sections.

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/print/print_list_parts.h"

namespace editor::print {

using namespace model;
using namespace files;

namespace {

// The type_flags value of a thin-walled imported section; fits_material accepts it only for steel,
// and takes 2 for timber and concrete.
constexpr int kThinWalled = 1;

// The row start of the concrete, timber, rolled-profile and typed-steel tables.
void row_start(ListText& out, const Beam& b) {
    // The number stands between the ╬b and ╬r codes; only a haunched beam gets the ╬TA╬r start
    // marker, and the others get four blanks in its place.
    out.put(" ╬b%5d╬r", b.number);
    out.put(b.haunched ? "╬TA╬r   " : "    ");
}
// The second row of a haunched beam, for the values at the beam's end: the number without the ╬b
// code, followed by the ╬TE╬r end marker.
void end_row_start(ListText& out, const Beam& b) { out.put(" %5d╬TE╬r   ", b.number); }

// One table of the beams a test picks: the token before the first, the end after the last.
template <class Test, class Row>
void beam_section_table(ListText& out, const SortedBeams& sorted, const char* token, Test test, Row row) {
    // Set by the first beam that passes the test, so the token is written before that beam's row;
    // if no beam passes, neither the token nor the end line is written and the table is left out
    // entirely.
    bool any = false;
    for (const Beam* b : sorted) {
        if (!test(*b)) continue;
        if (!any) out.put("%s\n", token);
        any = true;
        row(*b);
    }
    if (any) out.put("#END_OF_TEXT\n\n");
}

// Only the concrete, timber and typed-steel tokens take the editor's suffix; "@PROFILBEAMS" and
// "@IMPORTBEAMS" are written as they stand.
std::string suffixed(Editor& editor, const char* token) { return std::string(token) + token_suffix(editor); }

// A nonzero end picks the value at the beam's end and zero the value at its start; k indexes
// shape_dims.
double dim(const Beam& b, std::size_t k, int end) { return end ? b.shape_dims[k].end : b.shape_dims[k].start; }

// The typed shape and its dimensions; false for a shape outside 1 to 4.
bool thick_shape(ListText& out, const Beam& b, int end, bool timber_round) {
    // Each shape writes six columns of width 6, with "--" for the columns it does not use. The
    // order of elements is fixed per shape and is not the index order: a rectangle writes element
    // 1 before element 0, and a T-beam writes elements 5, 2, 4, 3.
    auto d = [&](std::size_t k) { return dim(b, k, end); };
    switch (b.typed_shape) {
        case 1: out.put("Rechteck      %6.1f%6.1f    --    --    --    --", d(1), d(0)); return true;
        case 2: out.put("Plattenbalken %6.1f%6.1f%6.1f%6.1f    --    --", d(5), d(2), d(4), d(3)); return true;
        case 3:
            out.put("Doppel-T      %6.1f%6.1f%6.1f%6.1f%6.1f%6.1f", d(9), d(6), d(10), d(7), d(11), d(8));
            return true;
        case 4:
            // Round timber shows its diameter, the concrete ring its two radii.
            if (timber_round)
                out.put("Rundholz          --%6.1f    --    --    --    --", 2 * d(13));
            else
                out.put("Kreis(ring)   %6.1f%6.1f    --    --    --    --", d(13), d(12));
            return true;
        // concrete_row relies on this false to end the row without rebar columns; timber_row
        // ignores it.
        default: return false;
    }
}

void rebar_layer(ListText& out, const Beam& b, std::size_t layer, int end) {
    // end selects the start or end value, as in dim. A rebar_absolute flag of 0 puts the percent
    // sign after the amount; any other value puts a blank there.
    const double amount = end ? b.rebar[layer].end : b.rebar[layer].start;
    const int absolute = end ? b.rebar_absolute[layer].end : b.rebar_absolute[layer].start;
    out.put("%6.2f", amount);
    out.put(absolute == 0 ? "%%" : " ");
}

// A shape outside 1 to 4 gives an empty row. Otherwise layers 0 and 1 follow, each with its
// distance, and the third layer is written only for a rectangle (shape 1); every other shape
// writes "--" there.
void concrete_row(ListText& out, const Beam& b, int end) {
    if (!thick_shape(out, b, end, false)) {
        out.put("\n");
        return;
    }
    rebar_layer(out, b, 0, end);
    out.put("%6.1f", end ? b.rebar_dist1_end : b.rebar_dist1_start);
    rebar_layer(out, b, 1, end);
    out.put("%6.1f", end ? b.rebar_dist2_end : b.rebar_dist2_start);
    if (b.typed_shape == 1) {
        const double amount = end ? b.rebar[2].end : b.rebar[2].start;
        const int absolute = end ? b.rebar_absolute[2].end : b.rebar_absolute[2].start;
        out.put("%6.2f", amount);
        out.put(absolute == 0 ? "%%\n" : "\n");
    } else {
        out.put("   --\n");
    }
}

// Unlike concrete_row, this ends the line whatever thick_shape returns. With timber_round, shape 4
// writes twice d(13) as the diameter, e.g. 12.0 for a stored 6.0.
void timber_row(ListText& out, const Beam& b, int end) {
    thick_shape(out, b, end, true);
    out.put("\n");
}

// Steel slots 1 to 11: slots 1 and 2 are elements 1 and 2, slots 3 to 11 elements 6 to 14.
double steel_slot(const Beam& b, int slot, int end) {
    // Slot 2 reads element 2 and slot 3 reads element 6; slot 11 reads element 14. Elements 3 to 5
    // are never read here.
    const std::size_t element = slot <= 2 ? static_cast<std::size_t>(slot) : static_cast<std::size_t>(slot + 3);
    return end ? b.steel_dims[element].end : b.steel_dims[element].start;
}

// The slots of the eight columns per steel shape, 0 for a column the shape does not use.
const std::array<int, 8>* steel_columns(int shape) {
    static const std::array<int, 8> kColumns[] = {
        {1, 2, 3, 0, 4, 0, 0, 0},   // 1, 2, 7
        {1, 2, 3, 5, 4, 6, 0, 0},   // 3
        {1, 2, 3, 5, 4, 6, 9, 10},  // 4
        {1, 2, 3, 0, 4, 6, 9, 11},  // 5
        {1, 2, 3, 0, 4, 0, 9, 0},   // 6
        {7, 8, 0, 0, 0, 0, 0, 0},   // 8
        {1, 2, 0, 0, 0, 0, 0, 0},   // 9
        {7, 0, 0, 0, 0, 0, 0, 0},   // 10
    };
    // Shapes 1, 2 and 7 share the first row. Any other shape gives nullptr, and steel_row then
    // writes nothing at all, not even the line end.
    switch (shape) {
        case 1:
        case 2:
        case 7: return &kColumns[0];
        case 3: return &kColumns[1];
        case 4: return &kColumns[2];
        case 5: return &kColumns[3];
        case 6: return &kColumns[4];
        case 8: return &kColumns[5];
        case 9: return &kColumns[6];
        case 10: return &kColumns[7];
        default: return nullptr;
    }
}

void steel_row(ListText& out, const Beam& b, int end) {
    const std::array<int, 8>* columns = steel_columns(b.steel_shape);
    if (!columns) return;
    // Shape 10 has two digits, so one leading blank is dropped: " 9  " and "10  " both take four
    // characters.
    out.put(b.steel_shape == 10 ? "%d  " : " %d  ", b.steel_shape);
    // Eight columns, each nine characters wide: "%9.2f" for a used slot and "      -  " for an
    // unused one. The last column closes the line instead of padding it.
    for (std::size_t c = 0; c < columns->size(); ++c) {
        const bool last = c + 1 == columns->size();
        const int slot = (*columns)[c];
        if (slot)
            out.put(last ? "%9.2f\n" : "%9.2f", steel_slot(b, slot, end));
        else
            out.put(last ? "      -\n" : "      -  ");
    }
}

// A missing section never fits. Steel needs the thin-walled flag, timber and concrete need flag 2,
// other takes any section, and any other material value takes none.
bool fits_material(const Beam& b, const ImportedSection* s) {
    if (!s) return false;
    switch (b.material) {
        case steel: return s->type_flags == kThinWalled;
        case other: return true;
        case timber:
        case concrete: return s->type_flags == 2;
        default: return false;
    }
}

void profile_row(ListText& out, const Beam& b) {
    row_start(out, b);
    const std::string name(b.profile_name.data());
    if (b.profile_found)
        out.bytes(name);
    else
        out.put("%s ?? ", name.substr(0, 12).c_str());
    // A nonzero bending_axis writes the y axis, zero writes the z axis.
    out.put(b.bending_axis ? " y-Achse\n" : " z-Achse\n");
}

void imported_row(ListText& out, const Beam& b) {
    out.put(" ╬b%5d╬r", b.number);
    // This table has no haunch marker column. A section that is missing or does not fit the beam's
    // material gives the error line in place of the name and type.
    if (fits_material(b, b.imported_section))
        out.put(b.imported_section->type_flags == kThinWalled ? "   %s  dünnwandig\n" : "   %s  dickwandig\n",
                b.imported_section->name.data());
    else
        out.put(" *** fehlerhafte Angaben ***   ???\n");
}

// ---- the section values

std::string or_unknown(std::string_view name, const char* unknown) {
    return name.empty() ? std::string(unknown) : std::string(name);
}

// Each material branch writes its own grade text, and emod_other is then written as a whole number
// for every material, including those that are not "other".
void material_text(ListText& out, const Beam& b) {
    switch (b.material) {
        case timber:
            out.put("Holz: %s %s ", or_unknown(timber_grade_name(b.timber_grade), "???  ").c_str(),
                    or_unknown(moisture_class_name(b.moisture_class), "???          ").c_str());
            break;
        case steel:
            out.put("Stahl: %-8s%11s", or_unknown(steel_grade_name(b.steel_grade), "????????").c_str(), "");
            break;
        case concrete: {
            const std::string grade(concrete_grade_name(b.concrete_grade));
            const std::string rebar(rebar_grade_name(b.rebar_grade));
            if (!grade.empty())
                out.put("%s,", grade.c_str());
            else
                out.put("???,");
            // The rebar column is 22 wide: " BSt" and the name padded.
            if (!rebar.empty())
                out.put(" BSt%-18s", rebar.c_str());
            else
                out.put(" BSt????           ");
            break;
        }
        default: out.put("ohne Angabe               "); break;
    }
    out.put("%7.0f  ", b.emod_other);
}

// The source column: a rolled profile counts as read from the profile file only while its area is
// positive. A typed thin-walled section counts as given when section_int5 is 1 and as calculated
// otherwise. An imported section is named as coming from Q7-SEKA only when it fits the material.
const char* value_source(const Beam& b, double area) {
    switch (b.section_kind) {
        case general_values: return "vorgegeben";
        case rolled_profile: return area > 0 ? "Profildatei" : "??";
        case typed_thin_walled: return b.section_int5 == 1 ? "vorgegeben" : "berechnet";
        case typed_thick_walled: return "berechnet";
        case imported: return fits_material(b, b.imported_section) ? "aus Q7-SEKA" : "??";
        default: return "??";
    }
}

// Values of 100000 and above lose their decimal, e.g. 250000 is written as "   250000"; smaller
// values keep one decimal. Both are 9 wide plus a blank.
void section_value(ListText& out, double v) { out.put(v >= 100000 ? "%9.0f " : "%9.1f ", v); }

void values_row(ListText& out, const Beam& b, int end) {
    // A nonzero end takes the four values at the beam's end, zero those at its start.
    const SectionValues v = end ? SectionValues{b.area_end, b.inertia_end, b.w_top_end, b.w_bottom_end}
                                : SectionValues{b.area_start, b.inertia_start, b.w_top_start, b.w_bottom_start};
    out.put("╬b");
    section_value(out, v.area);
    section_value(out, v.inertia);
    out.put("╬r");
    // Concrete writes dashes in place of the two section moduli, whatever values are stored.
    if (b.material == concrete) {
        out.put("     --        --   ");
    } else {
        section_value(out, v.w_top);
        section_value(out, v.w_bottom);
    }
    // The area passed on is that of the chosen end, so for a rolled profile the two rows can name
    // different sources.
    out.put("  %s\n", value_source(b, v.area));
}

// Relies on the enum order: every value from timber to other counts as set.
bool material_set(const Beam& b) { return b.material >= timber && b.material <= other; }

// ---- imported-section pages

std::optional<double> value_of(const ImportedSection& s, const char* key) {
    // A key that section_value cannot find gives nullopt, and callers then leave out its line.
    double v = 0;
    if (!editor::files::section_value(&s, key, &v)) return std::nullopt;
    return v;
}

void value_lines(ListText& out, const ImportedSection& s) {
    // Each value line is written only when its key exists. The two section moduli are written as
    // absolute values, so -12.5 appears as 12.50.
    if (auto v = value_of(s, ".A__")) out.put("     Querschnittsfläche         A   = %12.2f cm╬/2╬r\n", *v);
    if (auto v = value_of(s, ".IMM")) out.put("     Trägheitsmoment            I╬\\m╬r  = %12.2f cm╬/4╬r\n", *v);
    if (auto v = value_of(s, ".W1+")) out.put("     Widerstandsmoment (unten)  W+  = %12.2f cm╬/3╬r\n", std::fabs(*v));
    if (auto v = value_of(s, ".W1-")) out.put("     Widerstandsmoment (oben)   W-  = %12.2f cm╬/3╬r\n", std::fabs(*v));
}

void thick_walled_page(ListText& out, const ImportedSection& s) {
    // The thick-walled page is a table with the section's name and its values, without a picture.
    out.put("#SHOWTABLE\n1 0 1\n Sonderquerschnitt: %s\n", s.name.data());
    out.put(" importiert aus dem Programm ╬H╬_Q7-SEKA╬r,  Typ: dickwandig (ohne Abbildung)\n");
    out.put(" 1 0 -1 -1 0\n Kennwerte\n");
    value_lines(out, s);
    out.put("#END_OF_TEXT\n");
}

// Coordinates are in cm; the pages write them as mm.
struct SectionNode {
    int number = 0;
    double y = 0, z = 0;
};
struct SectionLine {
    int number = 0, from = 0, to = 0;
    double thickness = 0;
    // a and b point into the nodes vector of the same ThinSection, so that vector must not be
    // resized or copied after thin_section_of sets them.
    const SectionNode* a = nullptr;
    const SectionNode* b = nullptr;
};
struct ThinSection {
    std::vector<SectionNode> nodes;
    std::vector<SectionLine> lines;
};

// The counts of the text are checked against the lines it holds before anything is sized.
template <class Record, class Parse>
bool read_block(const ImportedSection& s, const char* keyword, std::vector<Record>* out, Parse parse) {
    // A missing keyword or a negative count fails the block. Each record is parsed from its own
    // text line, and fewer lines than the count, or any line that does not parse, also fails it.
    SectionTextCursor cursor;
    int count = 0;
    if (!cursor.find_section_keyword(&s, keyword, &count) || count < 0) return false;
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> line = cursor.next_section_text_line();
        if (!line) return false;
        std::istringstream in(*line);
        Record r;
        if (!parse(in, r)) return false;
        out->push_back(r);
    }
    return true;
}

std::optional<ThinSection> thin_section_of(const ImportedSection& s) {
    ThinSection t;
    const bool nodes_read = read_block(s, "NODES", &t.nodes, [](std::istream& in, SectionNode& n) {
        return static_cast<bool>(in >> n.number >> n.y >> n.z);
    });
    const bool lines_read = read_block(s, "LINES", &t.lines, [](std::istream& in, SectionLine& l) {
        return static_cast<bool>(in >> l.number >> l.from >> l.to >> l.thickness);
    });
    // The LINES block is read even when NODES fails; a failure in either one leaves the section
    // without a page.
    if (!nodes_read || !lines_read) return std::nullopt;
    // A linear search by node number; with duplicate numbers the first node wins.
    auto node = [&](int number) -> const SectionNode* {
        for (const SectionNode& n : t.nodes)
            if (n.number == number) return &n;
        return nullptr;
    };
    for (SectionLine& l : t.lines) {
        l.a = node(l.from), l.b = node(l.to);
        // A line that names an unknown node rejects the whole section rather than dropping only
        // that line.
        if (!l.a || !l.b) return std::nullopt;
    }
    return t;
}

// Section coordinates are cm and printed in mm.
constexpr double kMillimetresPerCm = 10;

struct PagePoint {
    double y = 0, z = 0;
};
PagePoint scaled(double y, double z) { return {y * kMillimetresPerCm, z * kMillimetresPerCm}; }

struct PageFrame {
    double y_min = 0, y_max = 0, z_min = 0, z_max = 0;
    double w = 0, h = 0;                              // the section's box [cm]
    double printed_w = 0, printed_h = 0;              // the printed picture
    double u = 0;                                     // the label unit after scaling
    double left = 0, right = 0, top = 0, bottom = 0;  // window [mm]
};

// The window is the nodes' bounding box, grown on each side by the thickest line and then by a
// margin. With e = g_f = 10 cm, the margin is sqrt(100 + 50) - 10 = 2.25, so w = h = 12.25 cm.
// With no nodes the box is at 0, and with no lines thickest stays 0.
PageFrame page_frame(const ThinSection& t) {
    PageFrame f;
    f.y_min = f.y_max = t.nodes.empty() ? 0 : t.nodes[0].y;
    f.z_min = f.z_max = t.nodes.empty() ? 0 : t.nodes[0].z;
    for (const SectionNode& n : t.nodes) {
        f.y_min = std::min(f.y_min, n.y), f.y_max = std::max(f.y_max, n.y);
        f.z_min = std::min(f.z_min, n.z), f.z_max = std::max(f.z_max, n.z);
    }
    double thickest = 0;
    for (const SectionLine& l : t.lines) thickest = std::max(thickest, l.thickness);
    const double e = f.y_max - f.y_min + thickest, g_f = f.z_max - f.z_min + thickest;
    const double margin = std::sqrt((e + g_f) * (e + g_f) * 0.25 + e * g_f * 0.5) - (e + g_f) * 0.5;
    f.w = e + margin, f.h = g_f + margin;
    // The printed picture fits a box of 7 x 9.
    if (f.h > 0 && f.w / f.h <= 7.0 / 9.0) {
        f.printed_h = 9, f.printed_w = 9 * f.w / f.h;
    } else {
        f.printed_w = 7, f.printed_h = f.w > 0 ? 7 * f.h / f.w : 0;
    }
    // The window is centred on the box, in mm, with left taking the larger y and top the larger z.
    // For y from 0 to 10 and w = 12.25: left = 111.25 and right = -11.25.
    f.left = (f.y_min + f.y_max + f.w) / 2 * kMillimetresPerCm;
    f.right = (f.y_min + f.y_max - f.w) / 2 * kMillimetresPerCm;
    f.top = (f.z_min + f.z_max + f.h) / 2 * kMillimetresPerCm;
    f.bottom = (f.z_min + f.z_max - f.h) / 2 * kMillimetresPerCm;
    // u is the window width in mm per printed unit, e.g. 10 * 12.25 / 7 = 17.5. Label offsets and
    // arrow sizes are multiples of it, so they keep their printed size at any scale.
    f.u = f.printed_w > 0 ? kMillimetresPerCm * f.w / f.printed_w : 0;
    return f;
}

struct ElementStrip {
    PagePoint c[4];
    PagePoint a, b;
};
// The strip is the line widened by its thickness across its axis. n is the unit normal times half
// the thickness. For a = (0,0) and b = (100,0) mm with a thickness of 1 cm, n = (0,-5) and the
// corners go round as (0,-5), (100,-5), (100,5), (0,5). A line of zero length gives nullopt.
std::optional<ElementStrip> element_strip(const SectionLine& l) {
    const PagePoint a = scaled(l.a->y, l.a->z), b = scaled(l.b->y, l.b->z);
    const double length = std::hypot(b.y - a.y, b.z - a.z);
    if (!(length > 0)) return std::nullopt;
    const double half = l.thickness * kMillimetresPerCm / 2;
    const PagePoint n{(b.z - a.z) / length * half, -(b.y - a.y) / length * half};
    return ElementStrip{
        {{a.y + n.y, a.z + n.z}, {b.y + n.y, b.z + n.z}, {b.y - n.y, b.z - n.z}, {a.y - n.y, a.z - n.z}}, a, b};
}

// The point is passed twice to the format, followed by the number.
void page_label(ListText& out, PagePoint p, const char* format, int number) {
    out.put(format, p.y, p.z, p.y, p.z, number);
}

void draw_section_axis(ListText& out, const PageFrame& f, PagePoint centroid, PagePoint towards, const char* label) {
    // The callers pass a point 1000 cm away only for its direction, so l is 10000 mm there and
    // never zero.
    const double l = std::hypot(towards.y - centroid.y, towards.z - centroid.z);
    const PagePoint e{(towards.y - centroid.y) / l, (towards.z - centroid.z) / l}, fn{e.z, -e.y};
    // The axis length t is half the smallest distance from the centroid to any window edge, so the
    // arrow stays inside the window. The arrowhead reaches 0.3 u beyond the tip and 0.1 u to each
    // side along fn, which is e turned by a quarter turn. The label sits 0.06 u beyond the tip.
    const double t = 0.5 * std::min({std::fabs(f.left - centroid.y), std::fabs(f.right - centroid.y),
                                     std::fabs(f.top - centroid.z), std::fabs(f.bottom - centroid.z)});
    const PagePoint tip{centroid.y + t * e.y, centroid.z + t * e.z};
    out.put(" 6 0.04\n 1 %f %f %f %f\n 6 0.01\n 20 10\n", centroid.y, centroid.z, tip.y, tip.z);
    out.put("18 3 %f %f %f %f %f %f\n", tip.y + 0.3 * f.u * e.y, tip.z + 0.3 * f.u * e.z, tip.y + 0.1 * f.u * fn.y,
            tip.z + 0.1 * f.u * fn.z, tip.y - 0.1 * f.u * fn.y, tip.z - 0.1 * f.u * fn.z);
    const PagePoint at{centroid.y + (t + 0.06 * f.u) * e.y, centroid.z + (t + 0.06 * f.u) * e.z};
    out.put(" 7 5\n 23 0 0\n 9 %f %f %f %f 210 «%s»\n", at.y, at.z, at.y, at.z, label);
}

void thin_walled_picture(ListText& out, const ImportedSection& s, const ThinSection& t, const PageFrame& f) {
    out.put("#SETFLAGS\n %d\n\n#SETYPOS\n%d 1\n#SHOWGRAFIC\n1 0 1\n", 4295, 768);
    out.put(" Sonderquerschnitt: %s\n", s.name.data());
    out.put(" importiert aus dem Programm ╬H╬_Q7-SEKA╬r,  Typ: dünnwandig\n0 0 0\n");
    out.put("%d\n", static_cast<int>(f.printed_w * f.printed_h * 1710));
    out.put("%f %f %f %f\n20 11\n", f.left, f.right, f.top, f.bottom);
    // Two passes over the lines. The first writes each strip's four corners as one block; the
    // second writes the strip's edges, its axis and its number at the middle. A line of zero
    // length is skipped in both passes.
    for (const SectionLine& l : t.lines) {
        const auto st = element_strip(l);
        if (!st) continue;
        out.put("18 4\n");
        for (int i = 0; i < 4; ++i) out.put(i < 3 ? "%.2f %.2f  " : "%.2f %.2f\n", st->c[i].y, st->c[i].z);
    }
    out.put(" 7 3\n 20 0\n 21 1\n 23 1 0\n");
    for (const SectionLine& l : t.lines) {
        const auto st = element_strip(l);
        if (!st) continue;
        out.put(" 6 0.01\n");
        for (int i = 0; i < 4; ++i)
            out.put(" 1 %f %f %f %f\n", st->c[i].y, st->c[i].z, st->c[(i + 1) % 4].y, st->c[(i + 1) % 4].z);
        out.put(" 6 0.03\n 1 %f %f %f %f\n 4 1\n", st->a.y, st->a.z, st->b.y, st->b.z);
        page_label(out, {(st->a.y + st->b.y) / 2, (st->a.z + st->b.z) / 2}, " 9 %f %f %f %f 210 «%d »\n", l.number);
    }
    out.put(" 7 2\n");
    for (const SectionNode& n : t.nodes) {
        const PagePoint p = scaled(n.y, n.z);
        out.put(" 34 %f %f Global_Node_Mask\n", p.y, p.z);
        // The node number is placed 0.2 u left of and 0.1 u below the node's marker.
        page_label(out, {p.y - 0.2 * f.u, p.z - 0.1 * f.u}, " 9 %f %f %f %f 210 « %d  »\n", n.number);
    }
    // The centroid, its m and n axes along y and z, and the "S" label are drawn only when both
    // .EY_ and .EZ_ exist.
    const auto ey = value_of(s, ".EY_"), ez = value_of(s, ".EZ_");
    if (ey && ez) {
        const PagePoint c = scaled(*ey, *ez);
        draw_section_axis(out, f, c, scaled(*ey + 1000, *ez), "m");
        draw_section_axis(out, f, c, scaled(*ey, *ez + 1000), "n");
        out.put(" 34 %f %f Global_Node_Mask\n", c.y, c.z);
        const PagePoint at{c.y - 0.3 * f.u, c.z - 0.1 * f.u};
        out.put(" 9 %f %f %f %f 210 «S»\n", at.y, at.z, at.y, at.z);
    }
    out.put("-1\n\n#SETMARGINS\n%d %f 0\n#SETYPOS\n%d 1\n#SETYPOS\n%d 1.0\n", 257, f.printed_w + 1.5, 1024, 256);
}

void thin_walled_tables(ListText& out, const ImportedSection& s, const ThinSection& t) {
    out.put("#SHOWTABLE\n 0 1 0\n ╬H╬_Punktkoordinaten╬r\n 1 1 -1 -1 1\n 5.4\n   Nr.      y       z\n");
    out.put("    -      mm      mm\n");
    for (const SectionNode& n : t.nodes)
        out.put(" ╬b%4d╬r %8.1f%8.1f\n", n.number, n.y * kMillimetresPerCm, n.z * kMillimetresPerCm);
    out.put("#END_OF_TEXT\n");
    out.put("#SHOWTABLE\n 0 1 0\n ╬H╬_Linienelemente╬r\n 1 1 -1 -1 1\n 5.4\n   Nr.  PktA PktE Dicke\n");
    out.put("    -     -    -    mm\n");
    for (const SectionLine& l : t.lines)
        out.put(" ╬b%4d╬r %5d%5d %6.1f\n", l.number, l.from, l.to, l.thickness * kMillimetresPerCm);
    out.put("#END_OF_TEXT\n");
    out.put("#SHOWTABLE\n 0 1 0\n ╬H╬_Kennwerte╬r\n 0 0 -1 -1 0\n");
    value_lines(out, s);
    // After the values shared with the thick-walled page, the thin-walled page adds the plastic
    // section modulus when .WPY exists.
    if (auto v = value_of(s, ".WPY")) out.put("     plast. Widerstandsmoment   W╬\\pl╬r = %12.2f cm╬/3╬r\n", *v);
    out.put("#END_OF_TEXT\n#SETMARGINS\n%d 0 0\n#SETYPOS\n%d 0\n", 257, 4);
}

void thin_walled_page(ListText& out, const ImportedSection& s) {
    const std::optional<ThinSection> t = thin_section_of(s);
    // A section whose node or line text cannot be read produces no page, while a thick-walled
    // section always gets one.
    if (!t) return;
    const PageFrame f = page_frame(*t);
    thin_walled_picture(out, s, *t, f);
    thin_walled_tables(out, s, *t);
}

}  // namespace

void print_section_tables(Editor& editor, ListText& out, const SortedBeams& sorted) {
    // The test factory: a beam belongs to a typed table only when both its material and its
    // section kind match.
    auto typed = [](int material, int kind) {
        return [=](const Beam& b) { return b.material == material && b.section_kind == kind; };
    };
    // The tables come in a fixed order: concrete, timber, rolled profiles, typed steel, then
    // imported sections of any material. Each one appears only when at least one beam qualifies.
    beam_section_table(out, sorted, suffixed(editor, "@BETONBEAMS").c_str(), typed(concrete, typed_thick_walled),
                       [&](const Beam& b) {
                           row_start(out, b);
                           concrete_row(out, b, 0);
                           // The comma operator writes the end row's start and then the values at
                           // the end, in that order.
                           if (b.haunched) end_row_start(out, b), concrete_row(out, b, 1);
                       });
    beam_section_table(out, sorted, suffixed(editor, "@HOLZBEAMS").c_str(), typed(timber, typed_thick_walled),
                       [&](const Beam& b) {
                           row_start(out, b);
                           timber_row(out, b, 0);
                           if (b.haunched) end_row_start(out, b), timber_row(out, b, 1);
                       });
    beam_section_table(out, sorted, "@PROFILBEAMS", typed(steel, rolled_profile),
                       [&](const Beam& b) { profile_row(out, b); });
    beam_section_table(out, sorted, suffixed(editor, "@STEELBEAMS").c_str(), typed(steel, typed_thin_walled),
                       [&](const Beam& b) {
                           row_start(out, b);
                           steel_row(out, b, 0);
                           // The end row is written only for a known steel shape, because
                           // steel_row writes nothing for any other shape and the end row would
                           // then stand alone.
                           if (b.haunched && steel_columns(b.steel_shape)) end_row_start(out, b), steel_row(out, b, 1);
                       });
    beam_section_table(
        out, sorted, "@IMPORTBEAMS", [](const Beam& b) { return b.section_kind == imported; },
        [&](const Beam& b) { imported_row(out, b); });
}

void print_section_values_table(Editor& editor, ListText& out, const SortedBeams& sorted) {
    // The list shows what the calculation input writes: the values are stored first.
    store_effective_section_values(editor);
    // Unlike the section tables, this table is always written, even when no beam is sorted into
    // it.
    out.put("@ELASTOBEAMS%s\n", token_suffix(editor));
    for (const Beam* b : sorted) {
        out.put(" ╬b%5d╬r", b->number);
        // A beam with no material gets one line of question marks and no end row, even when it is
        // haunched.
        if (!material_set(*b)) {
            out.put("keine Angaben ????\n");
            continue;
        }
        out.put(b->haunched ? "╬\\A╬r   " : "    ");
        material_text(out, *b);
        values_row(out, *b, 0);
        // A haunched beam gets a second row with the material repeated and the values at the end.
        if (!b->haunched) continue;
        out.put(" %5d╬TE╬r   ", b->number);
        material_text(out, *b);
        values_row(out, *b, 1);
    }
    out.put("#END_OF_TEXT\n\n");
}

void print_imported_sections(Editor& editor, ListText& out) {
    // Marks are cleared first, so a section that no beam uses now gets no page. Each used section
    // is then printed once, in the order of imported_sections, however many beams share it.
    for (ImportedSection& s : editor.model.imported_sections) s.print_mark = 0;
    for (const Beam& b : editor.model.beams)
        if (b.section_kind == imported && b.imported_section) b.imported_section->print_mark = 1;
    for (const ImportedSection& s : editor.model.imported_sections) {
        if (!s.print_mark) continue;
        // Any type_flags value other than the thin-walled flag, 2 included, gets the thick-walled
        // page.
        if (s.type_flags != kThinWalled)
            thick_walled_page(out, s);
        else
            thin_walled_page(out, s);
    }
}

}  // namespace editor::print
