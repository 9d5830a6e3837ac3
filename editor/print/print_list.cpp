/*
 * Builds the text of the system print list and writes it to a file: a head, a global page of
 * ticked boxes for the calculation mode, the system part with node, beam, exclusion and group
 * tables, the load cases, the imperfections and the design-check description, all appended in that
 * order to one ListText. Nodes, beams and load pictures are listed sorted by number, with stable
 * sorts. The load and imperfection parts run with the frame's imperfection mode set to 0, and it
 * is given back afterwards. A failed write shows a message and returns false.
 */
#include "editor/print/print_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/print/print_list_parts.h"
#include "editor/print/print_list_pictures.h"
#include "editor/view/entry.h"
#include "platform/kvx/entry.h"

namespace editor::print {

using namespace model;
using namespace files;

namespace {

// Below this many nodes the nodes and their supports share one table.
constexpr int kNodesInOneTable = 25;
// Imperfections 1 to 98 are load cases 1001 to 1098.
constexpr int kFirstImperfection = kImperfectionBase + 1, kLastImperfection = kImperfectionBase + 98;
// After every tenth member a group's row breaks and goes on below, indented by 34 blanks.
constexpr int kGroupMembersPerLine = 10;
// With 12 excluded beams the first line holds ten numbers ending in a comma and the second line
// the other two.
constexpr int kExcludedBeamsPerLine = 10;

// ---- the head and the global page

void list_head(ListText& out) {
    out.put("#CONVERT\n@\n\n#INCLUDE\n");
    const char* program = platform::kvx::CurOb_Programname_();
    out.put("%%EXEC%%\\%s\\HEADER.OLI\n\n", program ? program : "");
}

void text_at(ListText& out, double x, double y, const char* utf8_text) {
    // The text is added through utf8 rather than as a %s value, because put converts only its
    // format and would keep a value's bytes as they are.
    out.put("2 %f %f «", x, y);
    out.utf8(utf8_text);
    out.put("»\n");
}
void box_at(ListText& out, double x, double y, bool ticked) {
    if (ticked)
        out.put("34 %f %f Okay_Box\n", x, y);
    else
        out.put("34 %f %f Empty_Box\n", x, y);
}
void texts_at(ListText& out, double x, std::initializer_list<std::pair<double, const char*>> rows) {
    for (const auto& [y, text] : rows) text_at(out, x, y, text);
}

// True when at least one beam passes the test; with no beams it is false.
bool any_beam(Editor& editor, bool (*test)(const Beam&)) { return editor.model.beams.find_first(test) != nullptr; }
bool in(int m, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), m) != set.end(); }

void nonlinearity_blocks(Editor& editor, ListText& out, int m) {
    out.put("7 3\n");
    texts_at(out, 0, {{0.5, "GEOMETRISCHE"}, {0.8, "NICHTLINEARITÄT"}});
    out.put("7 4\n");
    texts_at(out, 3.3, {{0.5, "Theorie 1. Ordnung"}, {0.95, "Theorie 2. Ordnung"}});
    // For example m = 1 ticks only the first-order box and m = 4 only the second-order box.
    box_at(out, 2.7, 0.5, m < 3 || m > 5);
    box_at(out, 2.7, 0.95, m >= 3);
    out.put("7 3\n");
    texts_at(out, 0, {{1.625, "PHYSIKALISCHE"}, {1.925, "NICHTLINEARITÄT"}});
    out.put("7 4\n");
    texts_at(out, 3.3,
             {{1.625, "linear"},
              {2.075, "Fließgelenktheorie"},
              {2.525, "Stahlbeton nichtlinear"},
              {2.975, "Druckstabausschaltung"},
              {3.425, "Zugfederausschaltung"}});
    box_at(out, 2.7, 1.625, in(m, {0, 3, 6}));
    box_at(out, 2.7, 2.075, in(m, {4, 7}));
    box_at(out, 2.7, 2.525, in(m, {5, 8}));
    // Needs both a mode that excludes compression members and a beam with the switch set, the same
    // test that exclusions uses.
    box_at(out, 2.7, 2.975,
           in(m, {3, 6}) && any_beam(editor, [](const Beam& b) { return b.compression_failure != 0; }));
    box_at(out, 2.7, 3.425, m == 2 && any_beam(editor, [](const Beam& b) { return b.tension_spring_failure != 0; }));
}

void material_block(Editor& editor, ListText& out, int m) {
    out.put("7 3\n");
    text_at(out, 0, 4.1, "BAUSTOFF");
    out.put("7 4\n");
    texts_at(out, 3.3, {{4.1, "Holz"}, {4.55, "Stahl"}, {5.0, "Stahlbeton"}, {5.45, "ohne Angaben"}});
    // A material box is ticked only when some beam has that material and the mode index is not in
    // its set; with m = 4 the timber and the unspecified boxes stay empty even when beams use
    // them.
    box_at(out, 2.7, 4.1,
           !in(m, {2, 4, 5, 7, 8}) && any_beam(editor, [](const Beam& b) { return b.material == timber; }));
    box_at(out, 2.7, 4.55, !in(m, {2, 5, 8}) && any_beam(editor, [](const Beam& b) { return b.material == steel; }));
    box_at(out, 2.7, 5.0, !in(m, {4, 7}) && any_beam(editor, [](const Beam& b) { return b.material == concrete; }));
    box_at(out, 2.7, 5.45, !in(m, {4, 5, 7, 8}) && any_beam(editor, [](const Beam& b) { return b.material == other; }));
}

void tolerance_block(Editor& editor, ListText& out, int m) {
    const GlobalSettings& g = editor.settings;
    out.put("4 2\n");
    out.put("1 %f %f %f %f\n", 7.0, 0.0, 7.0, 9.8);
    out.put("7 3\n");
    texts_at(out, 7.5, {{0.5, "TOLERANZEN"}, {0.8, "& SCHRANKEN"}});
    out.put("7 4\n");
    // The deformation tolerance is kept in m and printed in mm.
    out.put("2 %f %f «%6.3f mm in den Verformungen»\n", 10.8, 0.5, g.deformation_tolerance * 1000);
    out.put("2 %f %f «%6.3f kN im Gleichgewicht»\n", 10.8, 0.95, g.equilibrium_tolerance);
    // The percent sign is written as %%; the value comes from the pass-through store, not from the
    // settings.
    out.put("2 %f %f «%6.3f %% in den eff. Steifigkeiten»\n", 10.8, 1.4, editor.pass_through.reserve_real_2);
    // Printed without decimals, so 25 iterations read as " 25".
    out.put("2 %f %f «max. %3.0f Iterationen»\n", 10.8, 1.85, g.max_iterations);
    box_at(out, 10.2, 0.5, m >= 3);
    box_at(out, 10.2, 0.95, m >= 3);
    box_at(out, 10.2, 1.4, in(m, {5, 8}));
    box_at(out, 10.2, 1.85, m >= 2);
}

void coordinate_block(ListText& out) {
    out.put("7 3\n");
    text_at(out, 7.5, 2.525, "KOORDINATENSYSTEM");
    // The doubled percent signs write %FONT% into the path of the coordinate picture.
    out.put("27 %f %f %%FONT%%\\TIKOCOOR.OCM\n", 7.5, 3.025);
    texts_at(out, 11.8,
             {{2.525, "positive Kräfte wirken in"},
              {2.825, "Richtung der Koordinatenachsen"},
              {3.225, "positive Momente wirken"},
              {3.525, "im Gegenuhrzeigersinn"},
              {3.925, "positive Stablasten wirken in"},
              {4.225, "Richtung der lokalen N-Achse"},
              {4.625, "in den Grafiken kennzeichnet die"},
              {4.925, "gestrichelte Linie die Stabunterseite"}});
}

void global_page(Editor& editor, ListText& out) {
    // Without explanations the whole global page is left out.
    if (!editor.print_options.print_with_explanations) return;
    const int m = editor.settings.mode_index;
    out.put("#CONTENTS\n globale Informationen\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 16.3 6.3 0\n");
    nonlinearity_blocks(editor, out, m);
    material_block(editor, out, m);
    tolerance_block(editor, out, m);
    coordinate_block(out);
    out.put("0\n");
}

// ---- nodes

std::vector<const Node*> sorted_nodes(Editor& editor) {
    std::vector<const Node*> out;
    for (const Node& n : editor.model.nodes) out.push_back(&n);
    // A stable sort, so nodes with equal numbers stay in creation order.
    std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) { return a->number < b->number; });
    return out;
}

// Each of the three cases is eleven characters wide, so the columns line up; 1500 is written as a
// blank and "   1500.00".
void support_value(ListText& out, double v) {
    if (v < 0)
        out.put("    fest   ");
    else if (v > 0)
        out.put(" %10.2f", v);
    else
        out.put("      -    ");
}
void supports_of(ListText& out, const Node& n) {
    support_value(out, n.support_x);
    support_value(out, n.support_z);
    support_value(out, n.support_rot);
    out.put("\n");
}
// A node whose three values are all zero gets no row in the separate supports table.
bool supported(const Node& n) { return n.support_x != 0 || n.support_z != 0 || n.support_rot != 0; }

void node_tables(Editor& editor, ListText& out) {
    const std::vector<const Node*> sorted = sorted_nodes(editor);
    // 24 nodes give one combined table with supports on each row; 25 or more give a node table and
    // a supports table of only the supported nodes.
    if (static_cast<int>(sorted.size()) < kNodesInOneTable) {
        out.put("@NODES&BOUNDS\n");
        for (const Node* n : sorted) {
            out.put(" ╬b%5d╬r %9.3f %9.3f ", n->number, n->x, n->z);
            supports_of(out, *n);
        }
        out.put("#END_OF_TEXT\n\n");
        return;
    }
    out.put("@NODES\n");
    for (const Node* n : sorted) out.put(" ╬b%5d╬r %9.3f %9.3f\n", n->number, n->x, n->z);
    out.put("#END_OF_TEXT\n\n@BOUNDS\n");
    for (const Node* n : sorted) {
        if (!supported(*n)) continue;
        out.put(" ╬b%5d╬r ", n->number);
        supports_of(out, *n);
    }
    out.put("#END_OF_TEXT\n\n");
}

// ---- beams

SortedBeams sorted_beams(Editor& editor) {
    SortedBeams out;
    for (Beam& b : editor.model.beams) out.push_back(&b);
    std::stable_sort(out.begin(), out.end(), [](const Beam* a, const Beam* b) { return a->number < b->number; });
    return out;
}

void hinge_text(ListText& out, const Beam& b) {
    // Cases 4 to 6 add the hinge distance with three decimals; every branch, the default included,
    // is twelve characters wide.
    switch (b.hinge_case) {
        case 0: out.put(" ESE    -   "); break;
        case 1: out.put(" GSE    -   "); break;
        case 2: out.put(" ESG    -   "); break;
        case 3: out.put(" GSG    -   "); break;
        case 4: out.put(" GGE%8.3f", b.hinge_distance); break;
        case 5: out.put(" EGG%8.3f", b.hinge_distance); break;
        case 6: out.put(" EGE%8.3f", b.hinge_distance); break;
        default: out.put("  (Autsch)  "); break;
    }
}

void beam_table(Editor& editor, ListText& out, const SortedBeams& sorted) {
    // The token tells which optional columns follow: eccentricities and bedding give @BEAMS++,
    // neither gives @BEAMS-S; the suffix marks the list without explanations.
    const bool eccentric = any_beam(editor, [](const Beam& b) { return b.ecc_start > 0 || b.ecc_end > 0; });
    const bool bedded = any_beam(editor, [](const Beam& b) { return b.bedding_modulus > 0; });
    const char* token = eccentric && bedded ? "@BEAMS++" : eccentric ? "@BEAMS+X" : bedded ? "@BEAMS+C" : "@BEAMS-S";
    out.put("%s%s\n", token, token_suffix(editor));
    for (const Beam* b : sorted) {
        out.put(" ╬b%5d╬r ", b->number);
        hinge_text(out, *b);
        out.put("%5d  %5d", b->start_node_number, b->end_node_number);
        // The length is printed only when both end nodes are linked; otherwise question marks of
        // the same width keep the columns.
        if (b->start_node && b->end_node)
            out.put(" %8.3f ", beam_length(b));
        else
            out.put(" ???????? ");
        if (eccentric) out.put(" %8.3f %8.3f", b->ecc_start, b->ecc_end);
        if (bedded) out.put(" %10.2f%8.2f", b->bedding_modulus, b->bedding_width);
        out.put("\n");
    }
    out.put("#END_OF_TEXT\n\n");
}

// Compression members in the modes that exclude them, tension springs in mode index 2.
void exclusions(Editor& editor, ListText& out, const SortedBeams& sorted) {
    const int m = editor.settings.mode_index;
    // Mode indices 3 and 6 list the compression members with their utilisation, 2 lists the
    // tension springs; any other mode writes nothing here.
    if (m == 3 || m == 6) {
        if (!any_beam(editor, [](const Beam& b) { return b.compression_failure != 0; })) {
            out.put("@NO_DRUOUT\n");
            return;
        }
        out.put("@DRUOUTBEAMS\n");
        for (const Beam* b : sorted)
            if (b->compression_failure) out.put(" ╬b%5d╬r %9.2f\n", b->number, b->utilisation);
        out.put("#END_OF_TEXT\n\n");
    } else if (m == 2) {
        if (!any_beam(editor, [](const Beam& b) { return b.tension_spring_failure != 0; })) {
            out.put("@NO_BETOUT\n");
            return;
        }
        out.put("@BETOUTBEAMS\n");
        int written = 0;
        for (const Beam* b : sorted) {
            if (!b->tension_spring_failure) continue;
            // A comma goes before each number after the first; after every tenth number it also
            // ends the line.
            if (written > 0) out.put(written % kExcludedBeamsPerLine == 0 ? ",\n" : ",");
            out.put("%5d", b->number);
            ++written;
        }
        out.put("\n#END_OF_TEXT\n\n");
    }
}

std::vector<const Beam*> group_members(const BeamGroup& g, const SortedBeams& sorted) {
    std::vector<const Beam*> out;
    // A chain keeps its own beam order; a loose group's members are found by their group pointer,
    // in beam-number order.
    if (g.kind == beam_chain) {
        out.assign(g.chain_beams.begin(), g.chain_beams.end());
        return out;
    }
    for (const Beam* b : sorted)
        if (b->group == &g) out.push_back(b);
    return out;
}

void group_table(Editor& editor, ListText& out, const SortedBeams& sorted) {
    renumber_groups(editor);
    if (editor.model.groups.empty()) {
        out.put("@NO_GROUPS\n");
        return;
    }
    bool first = true;
    for (const BeamGroup& g : editor.model.groups) {
        // The header goes only before the first group; each later group starts on a new line, so
        // every member, the last included, is followed by a comma.
        out.put(first ? "@GROUPS\n" : "\n");
        first = false;
        out.put(g.kind == beam_chain ? " Stabzug     " : " lose Gruppe ");
        out.put(" %s ", g.name.data());
        int k = 0;
        for (const Beam* b : group_members(g, sorted)) {
            if (k > 0 && k % kGroupMembersPerLine == 0) out.put("\n%34s", "");
            out.put(" %4d,", b->number);
            ++k;
        }
    }
    out.put("\n#END_OF_TEXT\n\n");
}

// ---- loads

std::vector<const LoadPicture*> pictures_of(Editor& editor, int load_case, bool (*wanted)(int kind)) {
    std::vector<const LoadPicture*> out;
    for (const LoadPicture& p : editor.load_model.load_pictures)
        if (p.load_case == load_case && wanted(p.kind)) out.push_back(&p);
    // Sorted by object number; the stable sort keeps equal objects in list order.
    std::stable_sort(out.begin(), out.end(),
                     [](const LoadPicture* a, const LoadPicture* b) { return a->object < b->object; });
    return out;
}

void beam_load_row(Editor& editor, ListText& out, const LoadPicture& given) {
    // Works on a copy, so turning a snow load's direction round changes only the printed row and
    // not the model's picture.
    LoadPicture p = given;
    // Kinds from triangle_rising to point_load print their effect letter; the others print a dash
    // in its place.
    const bool lettered = p.kind >= triangle_rising && p.kind <= point_load;
    if (lettered) flip_snow_load_direction(editor, p);
    const char letter = lettered ? p.effect[0] : '-';
    const auto& v = p.values;
    switch (p.kind) {
        case triangle_rising: out.put(" ╬b%5d╬r  Dreieck rechts %c   qr=%7.2f\n", p.object, letter, v[0]); break;
        case triangle_falling: out.put(" ╬b%5d╬r  Dreieck links  %c   ql=%7.2f\n", p.object, letter, v[0]); break;
        case uniform_load: out.put(" ╬b%5d╬r  Gleichlast     %c   q =%7.2f\n", p.object, letter, v[0]); break;
        case trapezoid_load:
            out.put(" ╬b%5d╬r  Trapezlast     %c   l1=%7.3f,  ql=%7.2f,  l2=%7.3f,  qr=%7.2f\n", p.object, letter, v[0],
                    v[1], v[2], v[3]);
            break;
        case point_load:
            out.put(" ╬b%5d╬r  Einzellast     %c   a =%7.3f,  P =%7.2f\n", p.object, letter, v[0], v[1]);
            break;
        case point_moment:
            out.put(" ╬b%5d╬r  Einzelmoment   %c   a =%7.3f,  M =%7.2f\n", p.object, letter, v[0], v[1]);
            break;
        case self_weight: out.put(" ╬b%5d╬r  Eigengewicht   %c   Ô =%7.2f\n", p.object, letter, v[0]); break;
        case temperature_load:
            out.put(" ╬b%5d╬r  Temperatur     %c   to=%7.2f,  tu=%7.2f,  h =%7.3f,  Ót=%7.2f\n", p.object, letter, v[0],
                    v[1], v[2], v[3]);
            break;
        // A kind of the beam-load range that no case names gets no row.
        default: break;
    }
}

void load_tables(Editor& editor, ListText& out, int j) {
    // Up to three tables per load case, each written only when it has rows.
    const auto beam_loads =
        pictures_of(editor, j, [](int kind) { return kind >= triangle_rising && kind <= temperature_load; });
    if (!beam_loads.empty()) {
        out.put("#SHOWTABLE\n0 1 0\n ╬H╬_Stablasten (Lastfall %d)╬r\n@BEAMLOADS\n", j);
        for (const LoadPicture* p : beam_loads) beam_load_row(editor, out, *p);
        out.put("#END_OF_TEXT\n\n");
    }
    const auto node_loads = pictures_of(editor, j, [](int kind) { return kind == node_load; });
    if (!node_loads.empty()) {
        out.put("#SHOWTABLE\n0 1 0\n ╬H╬_Knotenlasten (Lastfall %d)╬r\n@NODELOADS\n", j);
        for (const LoadPicture* p : node_loads)
            out.put(" ╬b%5d╬r   %9.2f %9.2f %9.2f\n", p->object, p->values[0], p->values[1], p->values[2]);
        out.put("#END_OF_TEXT\n\n");
    }
    const auto settlements = pictures_of(editor, j, [](int kind) { return kind == support_settlement; });
    if (!settlements.empty()) {
        out.put("#SHOWTABLE\n0 1 0\n ╬H╬_Stützenverformungen (Lastfall %d)╬r\n@STUELOADS\n", j);
        for (const LoadPicture* p : settlements)
            out.put(" ╬b%5d╬r   %7.1f %7.1f %7.1f\n", p->object, p->values[0], p->values[1], p->values[2]);
        out.put("#END_OF_TEXT\n\n");
    }
}

void load_cases_part(Editor& editor, ListText& out) {
    out.put(editor.print_options.print_with_explanations ? "@STARTLOADS\n" : "@STARTLOADS_$\n");
    print_alt_group_table(editor, out);
    // Load case 1 up to print_scale.last_load_case, skipping numbers without a load case or
    // without pictures; system_part runs compute_print_scale before this loop.
    for (int j = 1; j <= editor.print_scale.last_load_case; ++j) {
        if (!load_case_exists(editor, j) || !count_load_pictures(editor, j)) continue;
        print_load_case_picture(editor, out, j);
        load_tables(editor, out, j);
    }
}

void manual_imperfection_table(Editor& editor, ListText& out, int k) {
    // The heading shows the imperfection's own number, so load case 1003 is headed as imperfection
    // 3.
    out.put("#SHOWTABLE\n0 1 1\n ╬H╬_Imperfektion %d╬r\n", k - kImperfectionBase);
    out.put(" Þ = Schiefstellung,  w0 = Vorverkrümmung\n 1 0 -1 -1 1\n 6.0\n Stab    Imperfektion\n");
    for (const LoadPicture* p :
         pictures_of(editor, k, [](int kind) { return kind == inclination || kind == pre_curvature; })) {
        if (p->kind == inclination)
            out.put(" ╬b%5d╬r   Þ =%7.2f %%\n", p->object, p->values[0]);
        else
            out.put(" ╬b%5d╬r   w0=%7.2f mm\n", p->object, p->values[0]);
    }
    out.put("#END_OF_TEXT\n\n");
}

void eigenmode_description(ListText& out, const LoadCase& c) {
    // Prints nothing for a manual imperfection or for one without combination factors.
    if (c.group == manual_imperfection || c.factors.empty()) return;
    out.put("#SHOWTABLE\n1 1 0\n Imperfektion %d: %s\n", c.number - kImperfectionBase, c.name.data());
    out.put(" Die Imperfektion wird rechnerisch aus einer Eigenform ermittelt\n 0 0 -1 -1 0\n");
    out.put("    Stabnummer des Stabes, von dem\n");
    // Beam number and mode are printed without decimals.
    out.put("    die bez. Ausmitte ermittelt wird:    %5.0f -\n", c.beam);
    out.put("    ausgewählte Eigenform (Knickfigur):  %5.0f -\n", c.mode);
    out.put("    zusätzliche Ausmitte für Knickfigur: %5.2f m\n", c.eccentricity);
    out.put("    Kriechzahl für Dauerlast:            %5.2f -\n", c.creep);
    out.put("#END_OF_TEXT\n\n");
    out.put(
        "#SHOWTABLE\n0 1 0\n Die Knickfigur wird aus der nachfolgend dargestellten Lastfallkombination ermittelt:\n");
    out.put(" 1 0 -1 -1 1\n 5.0\n  LF   Faktor\n");
    for (const LoadCaseFactor& f : c.factors) out.put("%4d  %6.2f\n", f.load_case, f.factor);
    out.put("#END_OF_TEXT\n\n");
}

void imperfections_part(Editor& editor, ListText& out) {
    print_action_table(editor, out);
    out.put("@STARTIMPER\n");
    for (int k = kFirstImperfection; k <= kLastImperfection; ++k) {
        const LoadCase* c = editor.load_model.load_cases.find_first([&](const LoadCase& r) { return r.number == k; });
        if (!c) continue;
        // A manual imperfection with pictures gets its picture and table; any other goes to
        // eigenmode_description, which writes nothing for a manual one, so a manual imperfection
        // without pictures leaves no trace.
        if (c->group != manual_imperfection || count_pictures_of(editor, k) == 0) {
            eigenmode_description(out, *c);
        } else {
            print_load_case_picture(editor, out, k);
            manual_imperfection_table(editor, out, k);
        }
    }
}

// Load cases are scanned with the imperfection switch off, and the switch is given back.
class ImperfectionSwitchOff {
public:
    // The destructor gives the saved mode back when the enclosing block ends, also when a part
    // throws.
    explicit ImperfectionSwitchOff(Frame& frame) : frame_(frame), saved_(frame.imperfection_mode) {
        frame.imperfection_mode = 0;
    }
    ~ImperfectionSwitchOff() { frame_.imperfection_mode = saved_; }
    ImperfectionSwitchOff(const ImperfectionSwitchOff&) = delete;
    ImperfectionSwitchOff& operator=(const ImperfectionSwitchOff&) = delete;

private:
    Frame& frame_;
    int saved_;
};

void system_part(Editor& editor, ListText& out) {
    out.put("@STARTSYSTEM\n");
    // Runs before both system pictures and before load_cases_part reads last_load_case.
    compute_print_scale(editor);
    print_system_picture(editor, out, 1);
    node_tables(editor, out);
    print_system_picture(editor, out, 2);
    // One sorted list serves the beam, section, exclusion and group tables.
    const SortedBeams sorted = sorted_beams(editor);
    beam_table(editor, out, sorted);
    print_section_tables(editor, out, sorted);
    print_imported_sections(editor, out);
    print_section_values_table(editor, out, sorted);
    exclusions(editor, out, sorted);
    group_table(editor, out, sorted);
}

}  // namespace

// With explanations switched off every token that uses this gets "_$" appended.
const char* token_suffix(const Editor& editor) { return editor.print_options.print_with_explanations ? "" : "_$"; }

std::string system_print_list_text(Editor& editor) {
    ListText out;
    list_head(out);
    // Actions are renumbered before imperfections_part prints the action table.
    renumber_actions(editor);
    global_page(editor, out);
    system_part(editor, out);
    {
        // Only the load cases and imperfections are written with the imperfection mode at 0.
        const ImperfectionSwitchOff switch_off(editor.frame);
        load_cases_part(editor, out);
        imperfections_part(editor, out);
    }
    print_design_check_description(editor, out);
    // release hands the text over without a copy and leaves out empty.
    return out.release();
}

bool write_system_print_list(Editor& editor, int use_given_name, std::string_view name) {
    // A nonzero use_given_name takes name as the path; otherwise the editor's component file with
    // the _SYS.OLI ending is used.
    const std::filesystem::path file =
        use_given_name ? std::filesystem::path(name) : component_file(editor, "_SYS.OLI");
    // A failed write shows the file's path in a message and returns false; nothing is retried.
    if (write_file_safely(file, system_print_list_text(editor))) return true;
    show_file_message({"Dateieröffnungsfehler:", file.string(), "", "Die aktuellen Informationen",
                       "können nicht in der System-Druckliste", "protokolliert werden!"});
    return false;
}

}  // namespace editor::print
