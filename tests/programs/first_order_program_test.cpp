// calc in mode 0 from the calculation input to the result extracts: small frames written as
// <id>.EIN, run through the program, their values read back from <id>last.xtr and <id>klst.xtr
// (located through <id>syst.xtr) and held against beam theory; the reactions of every load case
// balance its loads. Then the result pictures per load case and the extract headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/entry.h"
#include "tests/calc/extracts/extract_bytes.h"
#include "tests/support/golden.h"
#include "tests/support/input/calculation_input.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using extract_fixture::ResultExtractFile;
using extract_fixture::SystemExtractLists;
using testsupport::read_bytes;
using testsupport::read_text;
using testsupport::ScratchDir;
using testsupport::write_text;

// ---- The calculation input of a small frame -------------------------------------------------

constexpr double kFixed = calcinput::kFixed;

// Nodes and beams as the input writes them; a beam by default of material "other" with a
// general section, EI = 1000 kNm2 and EA = 100000 kN.
using calcinput::Beam;
using calcinput::Node;

double bending_stiffness(const Beam& b) { return b.e * 1000.0 * b.inertia * 1e-8; }
double axial_stiffness(const Beam& b) { return b.e * 1000.0 * b.area * 1e-4; }

// One load picture: the block of LOADPICTURES (1 node loads, 2 beam point loads, 3 beam point
// moments, 4 and 5 triangles, 6 uniform loads, 7 trapezoids, 8 self weight,
// 9 temperature, 10 settlements), load case, node or beam, values as the block writes them.
struct Load {
    int block = 0;
    std::int32_t load_case = 1, object = 0;
    std::vector<double> values;
    char letter = 'W';
};

struct Model {
    std::vector<Node> nodes;
    std::vector<Beam> beams;
    std::vector<Load> loads;
    std::vector<std::int32_t> load_cases{1};
    // One manual imperfection: its inclinations (beam, percent) and pre-curvatures (beam, bow in
    // mm); none when both are empty.
    std::vector<std::pair<std::int32_t, double>> inclinations, bows;
};

// All chapters but the design options; one action, every load case "Lastfall <n>" of it.
std::string calculation_input(const Model& m) {
    calcinput::CalculationInput in;
    std::erase(in.chapters, calcinput::Chapter::design_options);
    in.nodes = m.nodes;
    in.beams = m.beams;
    in.actions = {{1, 0, 0, 6, "Lasten"}};
    for (const std::int32_t lc : m.load_cases) in.load_cases.push_back({lc, 0, 1, 0, "Lastfall " + std::to_string(lc)});
    for (const Load& l : m.loads)
        in.loads.push_back({static_cast<calcinput::LoadBlock>(l.block), l.load_case, l.object, l.values, l.letter});
    if (!m.inclinations.empty() || !m.bows.empty()) {
        calcinput::ManualImperfection imperfection;
        imperfection.inclinations = m.inclinations;
        imperfection.bows = m.bows;
        in.imperfections = {imperfection};
    }
    return calcinput::calculation_input_text(in);
}

// ---- The run and its extracts -----------------------------------------------------------------

struct CalcRun {
    ScratchDir dir;
    std::string id;
    int exit_code = -1;

    CalcRun(const std::string& component, const Model& model) : id(component) {
        write_text(dir / (id + ".EIN"), calculation_input(model));
        calcinput::write_user_sections(dir.path(), id);
        const std::string command = "VEMOMEM=16 RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                    "' '" PLANEFRAME_CALC_EXE "' " + id + " > calc.out 2>&1";
        exit_code = testsupport::run_command(command, dir.path());
    }
    std::string report() const {
        std::string text = read_text(dir / "calc.out");
        if (fs::exists(dir / (id + ".ERF"))) text += read_text(dir / (id + ".ERF"));
        return text;
    }
    ResultExtractFile extract(const std::string& suffix) const {
        return ResultExtractFile(read_bytes(dir / (id + suffix)));
    }
    std::set<std::string> pictures() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name.size() == id.size() + 8 && name.ends_with(".pvw") && name.compare(0, id.size() + 1, id + "L") == 0)
                names.insert(name);
        }
        return names;
    }
};

// The values of one run, found by load case, node number and beam point.
class Results {
public:
    explicit Results(const CalcRun& run)
        : points_(run.extract("last.xtr")),
          nodes_(run.extract("klst.xtr")),
          lists_(extract_fixture::read_system_lists(read_bytes(run.dir / (run.id + "syst.xtr")))) {}

    // Node values: x, z displacement (mm), rotation (mrad), reaction x, z (kN), moment (kNm).
    double node(std::int32_t load_case, std::int32_t node, int v) const {
        for (std::size_t r = 0; r < lists_.nodes.size(); ++r)
            if (lists_.nodes[r] == node) return nodes_.value(block(nodes_, load_case), static_cast<int>(r), v);
        throw std::out_of_range("node " + std::to_string(node) + " not in the system extract");
    }
    // Beam-point values: u, w (mm), phi (mrad), N, Q (kN), M (kNm), pressure, epsilon.
    double point(std::int32_t load_case, std::int32_t beam, double position, int v) const {
        const int r = extract_fixture::point_record(lists_, beam, position);
        if (r < 0)
            throw std::out_of_range("beam " + std::to_string(beam) + " has no point at " + std::to_string(position));
        return points_.value(block(points_, load_case), r, v);
    }
    double point_record(std::int32_t load_case, int record, int v) const {
        return points_.value(block(points_, load_case), record, v);
    }
    const SystemExtractLists& lists() const { return lists_; }

private:
    static int block(const ResultExtractFile& file, std::int32_t load_case) {
        const int b = file.block_of(load_case);
        if (b < 0) throw std::out_of_range("no block of load case " + std::to_string(load_case));
        return b;
    }
    ResultExtractFile points_, nodes_;
    SystemExtractLists lists_;
};

enum NodeValue { ux, uz, rotation, rx, rz, moment_r };    // node record
enum PointValue { pu, pw, pphi, normal, shear, moment };  // beam-point record (6: foundation pressure)

// ---- The cases --------------------------------------------------------------------------------

// An expected value: load case, at a node (beam 0) or at a beam point, the value, its closed form.
struct Expect {
    const char* what;
    std::int32_t load_case;
    std::int32_t node = 0;
    std::int32_t beam = 0;
    double position = 0.0;
    int value = 0;
    double closed_form = 0.0;
    bool magnitude = false;  // compare |value| where the closed form carries no sign convention
};

Expect at_node(const char* what, std::int32_t lc, std::int32_t node, int v, double expected, bool magnitude = false) {
    return Expect{what, lc, node, 0, 0.0, v, expected, magnitude};
}
Expect at_point(const char* what, std::int32_t lc, std::int32_t beam, double x, int v, double expected,
                bool magnitude = false) {
    return Expect{what, lc, 0, beam, x, v, expected, magnitude};
}

struct Case {
    const char* name;
    Model model;
    std::vector<Expect> expected;
    // Relative balance of the reactions against the loads. A beam load that is resolved into
    // the axes of an inclined beam passes through the 4-byte prepared values of its element
    // load record, which holds the balance to single precision only.
    double balance = 1e-9;
};

const Beam kBeam{};
const double EI = bending_stiffness(kBeam);  // 1000 kNm2
const double EA = axial_stiffness(kBeam);    // 100000 kN
constexpr std::array<double, 3> kClamped{kFixed, kFixed, kFixed};
constexpr std::array<double, 3> kPinned{kFixed, kFixed, 0.0};
constexpr std::array<double, 3> kRoller{0.0, kFixed, 0.0};

Beam beam(std::int32_t number, std::int32_t start, std::int32_t end) {
    Beam b;
    b.number = number;
    b.start = start;
    b.end = end;
    return b;
}

Case cantilever() {
    const double L = 4.0, P = 10.0, q = 5.0;
    Case c{"cantilever", {}, {}};
    c.model.nodes = {{1, 0.0, 0.0, kClamped}, {2, L, 0.0, {}}};
    c.model.beams = {beam(1, 1, 2)};
    c.model.load_cases = {1, 2};
    c.model.loads = {{1, 1, 2, {0.0, P, 0.0}}, {6, 2, 1, {q}}};
    c.expected = {
        at_node("tip deflection P L^3 / 3EI", 1, 2, uz, 1000.0 * P * L * L * L / (3 * EI)),
        at_node("tip rotation P L^2 / 2EI", 1, 2, rotation, 1000.0 * P * L * L / (2 * EI), true),
        at_point("fixed-end moment P L", 1, 1, 0.0, moment, -P * L),
        at_point("no moment at the tip", 1, 1, L, moment, 0.0),
        at_node("clamping moment P L", 1, 1, moment_r, P * L, true),
        at_node("tip deflection q L^4 / 8EI", 2, 2, uz, 1000.0 * q * std::pow(L, 4) / (8 * EI)),
        at_point("fixed-end moment q L^2 / 2", 2, 1, 0.0, moment, -q * L * L / 2),
        at_point("moment q L^2 / 8 at mid-length", 2, 1, L / 2, moment, -q * L * L / 8),
        at_point("shear q L at the root", 2, 1, 0.0, shear, q * L, true),
    };
    return c;
}

// The same cantilever of a rolled steel profile and of a timber rectangle: the stiffness comes
// from the section values that the input line of the beam carries.
Case material_cantilever(bool steel) {
    const double L = 4.0, P = 10.0;
    Case c{steel ? "cantilever of a rolled steel profile" : "cantilever of a timber rectangle", {}, {}};
    c.model.nodes = {{1, 0.0, 0.0, kClamped}, {2, L, 0.0, {}}};
    Beam b = beam(1, 1, 2);
    if (steel) {
        b.e = 210000.0, b.inertia = 1943.0, b.area = 28.5, b.modulus = 194.0;
        b.material = 2, b.section_type = 0, b.grade1 = 0;
        b.section_lines = "        1 'IPE200' / \n";
    } else {
        b.e = 10000.0, b.inertia = 20.0 * 20.0 * 20.0 * 10.0 / 12.0, b.area = 200.0, b.modulus = 666.666667;
        b.material = 1, b.section_type = 1, b.grade1 = 2, b.grade2 = 0;
        b.section_lines = "        20.000000 10.000000 /\n";
    }
    c.model.beams = {b};
    c.model.loads = {{1, 1, 2, {0.0, P, 0.0}}};
    const double ei = bending_stiffness(b);
    c.expected = {
        at_node("tip deflection P L^3 / 3EI", 1, 2, uz, 1000.0 * P * L * L * L / (3 * ei)),
        at_point("fixed-end moment P L", 1, 1, 0.0, moment, -P * L),
    };
    return c;
}

Case fixed_beam() {
    const double L = 6.0, q = 4.0;
    Case c{"fixed-fixed beam under uniform load", {}, {}};
    c.model.nodes = {{1, 0.0, 0.0, kClamped}, {2, L, 0.0, kClamped}};
    c.model.beams = {beam(1, 1, 2)};
    c.model.loads = {{6, 1, 1, {q}}};
    c.expected = {
        at_point("end moment q L^2 / 12", 1, 1, 0.0, moment, -q * L * L / 12),
        at_point("end moment q L^2 / 12 at the far end", 1, 1, L, moment, -q * L * L / 12),
        at_point("mid-span moment q L^2 / 24", 1, 1, L / 2, moment, q * L * L / 24),
        at_point("mid-span deflection q L^4 / 384EI", 1, 1, L / 2, pw, 1000.0 * q * std::pow(L, 4) / (384 * EI)),
        at_node("vertical reaction q L / 2", 1, 1, rz, -q * L / 2),
        at_node("clamping moment q L^2 / 12", 1, 2, moment_r, q * L * L / 12, true),
    };
    return c;
}

Case simple_beam() {
    const double L = 5.0, P = 12.0;
    Case c{"simply supported beam with a mid-span point load", {}, {}};
    c.model.nodes = {{1, 0.0, 0.0, kPinned}, {2, L, 0.0, kRoller}};
    c.model.beams = {beam(1, 1, 2)};
    c.model.loads = {{2, 1, 1, {L / 2, P}}};
    c.expected = {
        at_point("mid-span moment P L / 4", 1, 1, L / 2, moment, P * L / 4),
        at_point("no moment at the support", 1, 1, 0.0, moment, 0.0),
        at_point("mid-span deflection P L^3 / 48EI", 1, 1, L / 2, pw, 1000.0 * P * L * L * L / (48 * EI)),
        at_node("end rotation P L^2 / 16EI", 1, 1, rotation, 1000.0 * P * L * L / (16 * EI), true),
        at_node("reaction P / 2 at the pin", 1, 1, rz, -P / 2),
        at_node("reaction P / 2 at the roller", 1, 2, rz, -P / 2),
    };
    return c;
}

// The other load pictures on a simply supported beam, against statics. The beam division
// puts a point at every load position, and a load that a division point cuts would carry its
// intensity there through the kernel input's seven digits: loads whose positions would cut
// each other lie in cases of their own.
Case simple_span(const char* name, double L) {
    Case c{name, {}, {}};
    c.model.nodes = {{1, 0.0, 0.0, kPinned}, {2, L, 0.0, kRoller}};
    c.model.beams = {beam(1, 1, 2)};
    return c;
}

Case triangles_and_self_weight() {
    const double L = 6.0, q = 3.0, gamma = 25.0;
    const double g = gamma * kBeam.area * 1e-4;  // self weight per metre
    Case c = simple_span("simply supported beam under triangular loads and self weight", L);
    c.model.load_cases = {1, 2, 3};
    c.model.loads = {{4, 1, 1, {q}}, {5, 2, 1, {q}}, {8, 3, 1, {gamma}}};
    c.expected = {
        at_node("triangle rising to the right: q L / 6 at the start", 1, 1, rz, -q * L / 6),
        at_node("triangle rising to the right: q L / 3 at the end", 1, 2, rz, -q * L / 3),
        at_point("triangle: q L^2 / 16 at mid-span", 1, 1, L / 2, moment, q * L * L / 16),
        at_node("triangle falling to the right: q L / 3 at the start", 2, 1, rz, -q * L / 3),
        at_node("triangle falling to the right: q L / 6 at the end", 2, 2, rz, -q * L / 6),
        at_point("self weight: g L^2 / 8 at mid-span", 3, 1, L / 2, moment, g * L * L / 8),
        at_node("self weight: g L / 2 at each end", 3, 1, rz, -g * L / 2),
    };
    return c;
}

Case partial_trapezoid() {
    // From l1 over the length l2, ql at its start and qr at its end.
    const double L = 6.0, l1 = 1.0, l2 = 3.0, ql = 2.0, qr = 4.0;
    const double resultant = (ql + qr) / 2 * l2;
    const double centroid = l1 + l2 * (ql + 2 * qr) / (3 * (ql + qr));
    Case c = simple_span("simply supported beam under a partial trapezoidal load", L);
    c.model.loads = {{7, 1, 1, {l1, ql, l2, qr}}};
    c.expected = {
        at_node("the resultant by its lever at the end", 1, 2, rz, -resultant * centroid / L),
        at_node("the rest at the start", 1, 1, rz, -resultant * (L - centroid) / L),
        at_point("no moment at the unloaded start", 1, 1, 0.0, moment, 0.0),
    };
    return c;
}

Case point_moment() {
    const double L = 6.0, M0 = 9.0, a = 1.5;
    Case c = simple_span("simply supported beam under a point moment", L);
    c.model.loads = {{3, 1, 1, {a, M0}}};
    c.expected = {
        at_node("M / L at the start", 1, 1, rz, M0 / L, true),
        at_node("the opposite at the end", 1, 2, rz, M0 / L, true),
        at_point("M a / L left of the moment", 1, 1, a, moment, M0 * a / L, true),
        at_point("no moment at the end", 1, 1, L, moment, 0.0),
    };
    return c;
}

Case portal() {
    const double h = 4.0, L = 6.0, H = 10.0;
    Case c{"pinned-base portal under a horizontal load", {}, {}};
    // z points down: the columns rise from z = 0 to z = -h.
    c.model.nodes = {{1, 0.0, 0.0, kPinned}, {2, 0.0, -h, {}}, {3, L, -h, {}}, {4, L, 0.0, kPinned}};
    // Axially rigid members (EA = 1e11 kN), so that the bending result of the hand calculation holds.
    c.model.beams = {beam(1, 1, 2), beam(2, 2, 3), beam(3, 3, 4)};
    for (Beam& b : c.model.beams) b.area = 1e8;
    c.model.loads = {{1, 1, 2, {H, 0.0, 0.0}}};
    const double sway = 1000.0 * H * h * h * (L + 2 * h) / (12 * EI);
    c.expected = {
        at_node("sway of the left corner", 1, 2, ux, sway),
        at_node("sway of the right corner", 1, 3, ux, sway),
        at_node("horizontal reaction H / 2 left", 1, 1, rx, -H / 2),
        at_node("horizontal reaction H / 2 right", 1, 4, rx, -H / 2),
        at_node("the windward base is held down by H h / L", 1, 1, rz, H * h / L),
        at_node("the leeward base is pressed by H h / L", 1, 4, rz, -H * h / L),
        at_point("corner moment H h / 2", 1, 1, h, moment, H * h / 2, true),
        at_point("no moment at the pinned base", 1, 1, 0.0, moment, 0.0),
    };
    return c;
}

Case temperature() {
    const double L = 5.0, alpha = 1e-5, h = 0.2;
    Case c{"temperature on a fixed-fixed beam", {}, {}};
    c.model.nodes = {{1, 0.0, 0.0, kClamped}, {2, L, 0.0, kClamped}};
    c.model.beams = {beam(1, 1, 2)};
    c.model.load_cases = {1, 2};
    // to, tu, h, alpha * 1e5: uniform warming by 20 K, then 10 K above and -10 K below.
    c.model.loads = {{9, 1, 1, {20.0, 20.0, h, alpha * 1e5}}, {9, 2, 1, {10.0, -10.0, h, alpha * 1e5}}};
    const double n = -EA * alpha * 20.0;
    const double m = EI * alpha * 20.0 / h;
    c.expected = {
        at_point("uniform warming: N = -E A alpha dT", 1, 1, 0.0, normal, n),
        at_point("uniform warming: N = -E A alpha dT at the far end", 1, 1, L, normal, n),
        at_point("uniform warming bends nothing", 1, 1, L / 2, moment, 0.0),
        at_point("gradient: M = E I alpha dT / h at the start", 2, 1, 0.0, moment, m),
        at_point("gradient: M = E I alpha dT / h at mid-span", 2, 1, L / 2, moment, m),
        at_point("gradient: M = E I alpha dT / h at the end", 2, 1, L, moment, m),
        at_point("gradient: no deflection", 2, 1, L / 2, pw, 0.0),
        at_point("gradient: no normal force", 2, 1, L / 2, normal, 0.0),
    };
    return c;
}

Case settlement() {
    const double L = 4.0, d = 10.0;                                           // mm
    const double delta = static_cast<double>(static_cast<float>(d * 0.001));  // load records hold 4-byte reals
    Case c{"support settlement of a clamped end", {}, {}};
    c.model.nodes = {{1, 0.0, 0.0, kClamped}, {2, L, 0.0, kClamped}};
    c.model.beams = {beam(1, 1, 2)};
    const double turn = static_cast<double>(static_cast<float>(5.0 * 0.001));  // 5 mrad
    c.model.load_cases = {1, 2};
    c.model.loads = {{10, 1, 2, {0.0, d, 0.0}}, {10, 2, 2, {0.0, 0.0, 5.0}}};
    c.expected = {
        at_node("the turned node turns by the given rotation", 2, 2, rotation, 1000.0 * turn, true),
        at_point("turned end: moment 4 EI theta / L there", 2, 1, L, moment, 4 * EI * turn / L, true),
        at_point("turned end: moment 2 EI theta / L at the far end", 2, 1, 0.0, moment, 2 * EI * turn / L, true),
        at_node("the settled node moves by the settlement", 1, 2, uz, 1000.0 * delta),
        at_point("hogging moment 6 EI delta / L^2 at the start", 1, 1, 0.0, moment, -6 * EI * delta / (L * L)),
        at_point("sagging moment 6 EI delta / L^2 at the end", 1, 1, L, moment, 6 * EI * delta / (L * L)),
        at_point("no moment at mid-span", 1, 1, L / 2, moment, 0.0),
        at_node("the clamped start pushes up by 12 EI delta / L^3", 1, 1, rz, -12 * EI * delta / (L * L * L)),
        at_node("the settled support pushes down by 12 EI delta / L^3", 1, 2, rz, 12 * EI * delta / (L * L * L)),
    };
    return c;
}

Case tip_moment() {
    const double L = 4.0, M0 = 6.0;
    Case c{"cantilever under a tip moment", {}, {}};
    c.model.nodes = {{1, 0.0, 0.0, kClamped}, {2, L, 0.0, {}}};
    c.model.beams = {beam(1, 1, 2)};
    c.model.loads = {{1, 1, 2, {0.0, 0.0, M0}}};
    c.expected = {
        at_node("tip rotation M L / EI", 1, 2, rotation, 1000.0 * M0 * L / EI, true),
        at_node("tip deflection M L^2 / 2EI", 1, 2, uz, 1000.0 * M0 * L * L / (2 * EI), true),
        at_point("constant moment at the root", 1, 1, 0.0, moment, M0, true),
        at_point("constant moment at mid-length", 1, 1, L / 2, moment, M0, true),
        at_point("no shear", 1, 1, L / 2, shear, 0.0),
        at_node("the clamp takes the moment", 1, 1, moment_r, M0, true),
    };
    return c;
}

Case inclined_cantilever() {
    // Rising at 3 : 4 (z points down), length 5: the three directions of a uniform load.
    const double Lx = 3.0, Lz = 4.0, L = 5.0, q = 2.0;
    Case c{"inclined cantilever under self-weight, snow and wind loads", {}, {}};
    c.model.nodes = {{1, 0.0, 0.0, kClamped}, {2, Lx, -Lz, {}}};
    c.model.beams = {beam(1, 1, 2)};
    const double F = 10.0;
    c.model.load_cases = {1, 2, 3, 4, 5};
    // Point loads: across the beam at its tip and vertical at mid-length.
    c.model.loads = {{6, 1, 1, {q}, 'G'},
                     {6, 2, 1, {q}, 'S'},
                     {6, 3, 1, {q}, 'W'},
                     {2, 4, 1, {L, F}, 'W'},
                     {2, 5, 1, {L / 2, F}, 'G'}};
    c.expected = {
        at_node("self weight: q L down", 1, 1, rz, -q * L),
        at_point("self weight: root moment q L Lx / 2", 1, 1, 0.0, moment, q * L * Lx / 2, true),
        at_node("snow: q Lx down", 2, 1, rz, -q * Lx),
        at_point("snow: root moment q Lx^2 / 2", 2, 1, 0.0, moment, q * Lx * Lx / 2, true),
        at_node("wind: q L across the beam, x part", 3, 1, rx, -q * L * Lz / L),
        at_node("wind: q L across the beam, z part", 3, 1, rz, -q * L * Lx / L),
        at_point("wind: root moment q L^2 / 2", 3, 1, 0.0, moment, q * L * L / 2, true),
        at_point("wind: no normal force", 3, 1, L / 2, normal, 0.0),
        at_node("point load across the tip: x part", 4, 1, rx, -F * Lz / L),
        at_node("point load across the tip: z part", 4, 1, rz, -F * Lx / L),
        // A point load at a beam end acts 0.15 % of the length inside the beam.
        at_point("point load across the tip: root moment F 0.9985 L", 4, 1, 0.0, moment, F * 0.9985 * L, true),
        at_node("vertical point load at mid-length: F up", 5, 1, rz, -F),
        at_point("vertical point load at mid-length: root moment F Lx / 2", 5, 1, 0.0, moment, F * Lx / 2, true),
    };
    c.balance = 1e-6;
    return c;
}

Case bedded_beam() {
    // Free on its foundation (held in x at one end only): a uniform load settles it uniformly
    // by q / (k b) and bends nothing; the foundation carries the whole load.
    const double L = 6.0, q = 5.0, k = 2000.0, b = 0.5;
    Case c{"beam on an elastic foundation under a uniform load", {}, {}};
    c.model.nodes = {{1, 0.0, 0.0, {kFixed, 0.0, 0.0}}, {2, L, 0.0, {}}};
    c.model.beams = {beam(1, 1, 2)};
    c.model.beams[0].bedding = k;
    c.model.beams[0].width = b;
    c.model.loads = {{6, 1, 1, {q}}};
    c.expected = {
        at_node("settlement q / (k b) at the start", 1, 1, uz, 1000.0 * q / (k * b)),
        at_node("settlement q / (k b) at the end", 1, 2, uz, 1000.0 * q / (k * b)),
        at_point("settlement q / (k b) at mid-length", 1, 1, L / 2, pw, 1000.0 * q / (k * b)),
        at_point("foundation pressure q / b", 1, 1, L / 2, 6, q / b),
        at_point("no moment", 1, 1, L / 2, moment, 0.0),
        at_node("no rotation", 1, 2, rotation, 0.0),
    };
    return c;
}

Case spring() {
    const double L = 3.0, P = 8.0, k = 500.0;
    Case c{"cantilever on a spring support", {}, {}};
    c.model.nodes = {{1, 0.0, 0.0, kClamped}, {2, L, 0.0, {0.0, k, 0.0}}};
    c.model.beams = {beam(1, 1, 2)};
    c.model.loads = {{1, 1, 2, {0.0, P, 0.0}}};
    const double w = P / (k + 3 * EI / (L * L * L));
    c.expected = {
        at_node("tip deflection P / (k + 3EI / L^3)", 1, 2, uz, 1000.0 * w),
        at_node("the clamped end carries what the spring does not", 1, 1, rz, -(P - k * w)),
        at_node("the spring force k w", 1, 2, rz, -k * w),
        at_point("fixed-end moment (P - k w) L", 1, 1, 0.0, moment, -(P - k * w) * L),
    };
    return c;
}

// The hinge at the middle node, as the end hinge of beam 1 (code 1) or the start hinge of beam 2
// (code 4).
Case hinge(bool at_end_of_first) {
    const double a = 2.0, P = 6.0;
    Case c{at_end_of_first ? "hinge at the end of the first of two cantilevers"
                           : "hinge at the start of the second of two cantilevers",
           {},
           {}};
    c.model.nodes = {{1, 0.0, 0.0, kClamped}, {2, a, 0.0, {}}, {3, 2 * a, 0.0, kClamped}};
    c.model.beams = {beam(1, 1, 2), beam(2, 2, 3)};
    if (at_end_of_first) {
        c.model.beams[0].hinge = 1;
    } else {
        c.model.beams[1].hinge = 4;
    }
    c.model.loads = {{1, 1, 2, {0.0, P, 0.0}}};
    c.expected = {
        at_node("deflection at the hinge P a^3 / 6EI", 1, 2, uz, 1000.0 * P * a * a * a / (6 * EI)),
        at_point("no moment at the hinge", 1, 1, a, moment, 0.0),
        at_point("no moment at the hinge on the right", 1, 2, 0.0, moment, 0.0),
        at_point("root moment P a / 2 left", 1, 1, 0.0, moment, P * a / 2, true),
        at_point("root moment P a / 2 right", 1, 2, a, moment, P * a / 2, true),
        at_node("each clamp carries P / 2", 1, 1, rz, -P / 2),
        at_node("each clamp carries P / 2 on the right", 1, 3, rz, -P / 2),
    };
    return c;
}

// The resultant of the loads of a load case in x and z (kN).
std::array<double, 2> load_resultant(const Model& m, std::int32_t load_case) {
    std::array<double, 2> sum{};
    for (const Load& l : m.loads) {
        if (l.load_case != load_case) continue;
        if (l.block == 1) {
            sum[0] += l.values[0];
            sum[1] += l.values[1];
            continue;
        }
        if (l.block == 3 || l.block == 9 || l.block == 10) continue;  // no resultant force
        const Beam& b =
            *std::find_if(m.beams.begin(), m.beams.end(), [&](const Beam& x) { return x.number == l.object; });
        auto node = [&](std::int32_t n) {
            return *std::find_if(m.nodes.begin(), m.nodes.end(), [&](const Node& x) { return x.number == n; });
        };
        const Node a = node(b.start), e = node(b.end);
        const double dx = e.x - a.x, dz = e.z - a.z, length = std::hypot(dx, dz);
        // 'W' acts across the beam (its normal (-dz, dx) / L), 'G' and 'S' along global z; a
        // uniform 'S' load is given per length of the beam's horizontal projection.
        const double loaded = l.letter == 'S' ? std::abs(dx) : length;
        double force = 0.0;
        switch (l.block) {
            case 2: force = l.values[1]; break;
            case 4:
            case 5: force = l.values[0] * loaded / 2; break;
            case 6: force = l.values[0] * loaded; break;
            case 7: force = (l.values[1] + l.values[3]) / 2 * l.values[2]; break;
            case 8: force = l.values[0] * b.area * 1e-4 * length; break;
            default: break;
        }
        if (l.letter == 'W') {
            sum[0] += -dz / length * force;
            sum[1] += dx / length * force;
        } else {
            sum[1] += force;
        }
    }
    return sum;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FirstOrderProgram : public testing::TestWithParam<Case> {};

TEST_P(FirstOrderProgram, ExtractsMatchTheClosedFormsAndReactionsBalanceTheLoads) {
    const Case& c = GetParam();
    const CalcRun run("CLOS", c.model);
    ASSERT_EQ(run.exit_code, 0) << run.report();
    ASSERT_EQ(read_text(run.dir / "CLOS.RTI").rfind("STAT 1", 0), 0u) << run.report();
    const Results results(run);

    for (const Expect& e : c.expected) {
        SCOPED_TRACE(e.what);
        double v = 0.0;
        try {
            v = e.beam == 0 ? results.node(e.load_case, e.node, e.value)
                            : results.point(e.load_case, e.beam, e.position, e.value);
        } catch (const std::out_of_range& missing) {
            ADD_FAILURE() << missing.what();
            continue;
        }
        const double got = e.magnitude ? std::abs(v) : v;
        // 1e-6 relative; a zero closed form against a unit value (kN, kNm, mm).
        const double scale = e.closed_form != 0.0 ? std::abs(e.closed_form) : 1.0;
        EXPECT_NEAR(got, e.closed_form, 1e-6 * scale);
    }

    for (std::int32_t lc : c.model.load_cases) {
        SCOPED_TRACE("load case " + std::to_string(lc));
        const std::array<double, 2> loads = load_resultant(c.model, lc);
        double reactions[2] = {0.0, 0.0}, reaction_size = 0.0;
        for (const Node& n : c.model.nodes) {
            for (int k = 0; k < 2; ++k) {
                const double r = results.node(lc, n.number, rx + k);
                reactions[k] += r;
                reaction_size += std::abs(r);
            }
        }
        // A foundation is a support too: its pressure (per area) times the width, integrated
        // over the beam points, across the beam.
        for (const Beam& b : c.model.beams) {
            if (b.bedding <= 0.0) continue;
            const auto node = [&](std::int32_t n) {
                return *std::find_if(c.model.nodes.begin(), c.model.nodes.end(),
                                     [&](const Node& x) { return x.number == n; });
            };
            const Node a = node(b.start), e = node(b.end);
            const double dx = e.x - a.x, dz = e.z - a.z, length = std::hypot(dx, dz);
            double force = 0.0, previous_x = 0.0, previous_p = 0.0;
            bool first = true;
            for (std::size_t r = 0; r < results.lists().points.size(); ++r) {
                const auto& [id, at] = results.lists().points[r];
                if (std::abs(id) != b.number) continue;
                const double p = results.point_record(lc, static_cast<int>(r), 6);
                if (!first) force += (at - previous_x) * (p + previous_p) / 2 * b.width;
                first = false;
                previous_x = at;
                previous_p = p;
            }
            // The pressure pushes against the settlement, that is against the beam's normal.
            reactions[0] -= -dz / length * force;
            reactions[1] -= dx / length * force;
            reaction_size += std::abs(force);
        }
        // Relative to the loads; a restraint case (no loads) against the size of its reactions.
        double size = std::abs(loads[0]) + std::abs(loads[1]);
        if (size == 0.0) size = reaction_size > 0.0 ? reaction_size : 1.0;
        EXPECT_NEAR(reactions[0] + loads[0], 0.0, c.balance * size) << "x";
        EXPECT_NEAR(reactions[1] + loads[1], 0.0, c.balance * size) << "z";
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, FirstOrderProgram,
                         testing::Values(cantilever(), material_cantilever(true), material_cantilever(false),
                                         fixed_beam(), simple_beam(), triangles_and_self_weight(), partial_trapezoid(),
                                         point_moment(), portal(), temperature(), settlement(), tip_moment(),
                                         inclined_cantilever(), bedded_beam(), spring(), hinge(true), hinge(false)),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace

namespace {

// Load cases 1, 2 and 4 carry loads, 3 none; the manual imperfection runs as load case 5 (the
// highest load case of the load pictures + its number), above the XLFM value 4.
Model picture_model() {
    Model m;
    m.nodes = {{1, 0.0, 0.0, kClamped}, {2, 3.0, 0.0, {}}};
    m.beams = {beam(1, 1, 2)};
    m.load_cases = {1, 2, 3, 4};
    m.loads = {{1, 1, 2, {0.0, 1.0, 0.0}}, {6, 2, 1, {2.0}}, {1, 4, 2, {3.0, 0.0, 0.0}}};
    m.bows = {{1, 10.0}};
    return m;
}

TEST(FirstOrderProgramFiles, LoadCasesUpToTheHighestLoadPictureKeepTheirResultPictures) {
    const CalcRun run("PICT", picture_model());
    ASSERT_EQ(run.exit_code, 0) << run.report();
    // Load case 3 has no loads and zero results; the imperfection's picture is deleted, its blocks stay.
    EXPECT_EQ(run.pictures(), (std::set<std::string>{"PICTL001.pvw", "PICTL002.pvw", "PICTL003.pvw", "PICTL004.pvw"}));
    for (const char* suffix : {"last.xtr", "klst.xtr"}) {
        const ResultExtractFile file = run.extract(suffix);
        EXPECT_EQ(file.blocks(), 5) << suffix;
        EXPECT_EQ(file.header(1), 5) << suffix;
        EXPECT_EQ(file.block_of(5), 4) << suffix;
    }

    const std::vector<std::string> lines = extract_fixture::lines_of(read_bytes(run.dir / "PICTL004.pvw"));
    const std::string open = common::cp850("«"), close = common::cp850("»");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "POSTVIEW 200");
    EXPECT_EQ(lines[1], open + "  4" + close);
    EXPECT_EQ(lines[2], open + "Lastfall 4            " + close);
    EXPECT_EQ(lines[3], open + " " + close);
    // One beam of one segment at step 1: 11 points, the nine inner ones twice; then the 2 nodes.
    EXPECT_EQ(lines.size(), 4u + 20u + 2u);
}

// In mode 0 a manual pre-curvature is a load case of its own behind the load cases (number 5 of
// the picture model), a manual inclination is none: it has no results there.
TEST(FirstOrderProgramFiles, APreCurvatureGivesAResultBlockInModeZeroAnInclinationNone) {
    struct Case {
        const char* what;
        bool bow;
        int blocks;
        int imperfection_block;
    };
    for (const Case& c : {Case{"pre-curvature", true, 5, 4}, Case{"inclination", false, 4, -1}}) {
        SCOPED_TRACE(c.what);
        Model m = picture_model();
        m.bows.clear();
        if (c.bow)
            m.bows = {{1, 10.0}};
        else
            m.inclinations = {{1, 0.5}};
        const CalcRun run("IMPF", m);
        ASSERT_EQ(run.exit_code, 0) << run.report();
        for (const char* suffix : {"last.xtr", "klst.xtr"}) {
            const ResultExtractFile file = run.extract(suffix);
            EXPECT_EQ(file.blocks(), c.blocks) << suffix;
            EXPECT_EQ(file.block_of(5), c.imperfection_block) << suffix;
        }
    }
}

// The header, the id area and the size of both result extracts of the picture model, byte for
// byte: five blocks (load cases 1 to 4 and the imperfection 5), ids without flags in mode 0.
TEST(FirstOrderProgramFiles, ResultExtractHeadersMatchTheirGoldens) {
    const CalcRun run("PICT", picture_model());
    ASSERT_EQ(run.exit_code, 0) << run.report();
    for (const char* suffix : {"last.xtr", "klst.xtr"}) {
        SCOPED_TRACE(suffix);
        const std::vector<unsigned char> bytes = read_bytes(run.dir / (std::string("PICT") + suffix));
        testsupport::expect_golden_head(std::string("mode0/PICT") + suffix + ".head", bytes, 424);
        const ResultExtractFile file(bytes);
        EXPECT_EQ(bytes.size(), 424u + 8u * static_cast<std::size_t>(file.header(4) * file.blocks()));
    }
}

}  // namespace

namespace {

// Three beams numbered 5, 7 and 9 in a row, so that a beam number differs from the index of
// its member (10001 ...).
Model numbered_beams_model() {
    Model m;
    m.nodes = {{1, 0.0, 0.0, kClamped}, {2, 3.0, 0.0, {}}, {3, 6.0, 0.0, {}}, {4, 9.0, 0.0, {}}};
    m.beams = {beam(5, 1, 2), beam(7, 2, 3), beam(9, 3, 4)};
    m.load_cases = {1};
    m.loads = {{1, 1, 4, {0.0, 1.0, 0.0}}};
    return m;
}

// The section values of a beam come only from its input line; a beam written without them
// (area or moment of inertia 0) stops the run before any load case, naming the beam and its member.
TEST(FirstOrderProgramFiles, BeamWithoutSectionValuesStopsTheRun) {
    struct Refusal {
        const char* what;
        Model model;
        std::size_t beam;
        double area, inertia;
        const char* record;
    };
    for (const Refusal& k :
         {Refusal{"no area", picture_model(), 0, 0.0, 10000.0, "#NO 9927         1     10001\n#TX\nStab 1 "},
          Refusal{"no moment of inertia", picture_model(), 0, 100.0, 0.0, "#NO 9928         1     10001\n#TX\nStab 1 "},
          Refusal{"no area on the second of beams 5, 7, 9", numbered_beams_model(), 1, 0.0, 10000.0,
                  "#NO 9927         7     10002\n#TX\nStab 7 (Element 10002) "}}) {
        SCOPED_TRACE(k.what);
        Model m = k.model;
        m.beams[k.beam].area = k.area;
        m.beams[k.beam].inertia = k.inertia;
        const CalcRun run("ZERO", m);
        EXPECT_NE(run.exit_code, 0);
        EXPECT_NE(run.report().find(k.record), std::string::npos) << run.report();
        EXPECT_EQ(read_text(run.dir / "ZERO.RTI").rfind("STAT 3", 0), 0u);
        EXPECT_TRUE(run.pictures().empty());
        EXPECT_EQ(run.extract("last.xtr").blocks(), 0);
    }
}

}  // namespace
