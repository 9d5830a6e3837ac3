#include "bench/ccx_deck.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace bench {

namespace {

constexpr double kPoisson = 0.3;
constexpr double kSquareCm = 1e-4;   // m2
constexpr double kQuarticCm = 1e-8;  // m4
constexpr double kMegaPascal = 1e3;  // kN/m2 per N/mm2
constexpr double kNoShearDeformation = 1e6;
// The shear modulus of the buckle deck's material as a multiple of E: calc's beams have no
// shear deformation, and the expanded solids would have it with G = E / 2.6.
constexpr double kStiffShear = 100.0;
// The relative accuracy of the buckle step's factors: the peer's default of 1e-2 lets its
// iteration pass over a factor that lies close to the next (the third of the 24 x 30 frame).
constexpr double kBuckleAccuracy = 1e-7;

// Freedoms of a node of the peer's beam elements: displacements x, y, z, rotations about them.
enum Freedom { ux = 1, uy = 2, uz = 3, rx = 4, ry = 5, rz = 6 };

// The two element kinds of the decks: the two-node linear user beam (which the peer solves as a
// beam, statics only), and the three-node quadratic beam that the peer expands into 20-node
// solids of reduced integration (which its buckle step accepts).
enum class ElementKind { linear_user_beam, quadratic_beam };

int element_order(ElementKind kind) { return kind == ElementKind::linear_user_beam ? 1 : 2; }

// The element sets: one per section and direction, as a set has one section with its local
// 1-axis, here the in-plane normal of its elements (so that the in-plane bending takes I11).
struct ElementSet {
    const FrameModel::Profile* profile;
    bool girder;
    std::string name;
    std::vector<std::string> lines;
};

// The nodes of one beam divided into its elements, mid-nodes included.
struct Division {
    std::vector<int> nodes;  // from the start node to the end node
};

// The frame as the peer's nodes and elements: every beam divided into `elements_per_beam`
// elements of a kind.
struct Mesh {
    ElementKind kind = ElementKind::linear_user_beam;
    int elements_per_beam = 1;
    std::map<int, std::pair<double, double>> position;  // node: x, height
    std::map<int, Division> divisions;                  // by beam number
    std::vector<ElementSet> sets;
};

// Consistent node loads of the load cases, by load case and (node, freedom).
using NodeLoads = std::map<int, std::map<std::pair<int, int>, double>>;

std::string line(const char* format, double a, double b, double c) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// The nodes (the model's, then the inner nodes beam by beam) into the deck, and the elements
// into their sets.
Mesh write_mesh(const FrameModel& model, ElementKind kind, int elements_per_beam, std::ostream& deck) {
    Mesh mesh;
    mesh.kind = kind;
    mesh.elements_per_beam = elements_per_beam;
    int largest = 0;
    for (const FrameModel::Node& n : model.nodes) {
        mesh.position[n.number] = {n.x, -n.z};
        largest = std::max(largest, n.number);
    }
    deck << "*NODE,NSET=NALL\n";
    for (const FrameModel::Node& n : model.nodes) deck << n.number << ',' << n.x << ",0," << -n.z << '\n';

    const int order = element_order(kind), steps = order * elements_per_beam;
    int element = 0;
    for (const FrameModel::Beam& b : model.beams) {
        Division d;
        d.nodes.push_back(b.start);
        const auto [xa, ya] = mesh.position[b.start];
        const auto [xe, ye] = mesh.position[b.end];
        for (int s = 1; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            d.nodes.push_back(++largest);
            mesh.position[largest] = {xa + t * (xe - xa), ya + t * (ye - ya)};
            deck << line("%.0f,%.9g,0,%.9g\n", largest, xa + t * (xe - xa), ya + t * (ye - ya));
        }
        d.nodes.push_back(b.end);
        ElementSet* set = nullptr;
        for (ElementSet& s : mesh.sets)
            if (s.profile == b.profile && s.girder == b.girder) set = &s;
        if (set == nullptr) {
            mesh.sets.push_back({b.profile, b.girder, "E" + std::to_string(mesh.sets.size() + 1), {}});
            set = &mesh.sets.back();
        }
        for (std::size_t i = 0; i + 1 < d.nodes.size(); i += order) {
            std::string l = std::to_string(++element);
            for (int k = 0; k <= order; ++k) l += ',' + std::to_string(d.nodes[i + k]);
            set->lines.push_back(l);
        }
        mesh.divisions[b.number] = d;
    }
    return mesh;
}

// Elements, material and sections. The user beam takes A and I as they are; the quadratic
// beam a solid rectangle of the same A and I (depth sqrt(12 I / A) in the plane), of a material
// without lateral contraction (the expanded sections are held rigid at every node, where a
// Poisson ratio of 0.3 stiffens the members by some per cent) and with a stiff shear modulus.
void write_elements_and_sections(const Mesh& mesh, double modulus, std::ostream& deck) {
    const bool user = mesh.kind == ElementKind::linear_user_beam;
    if (user) deck << "*USER ELEMENT,TYPE=U1,INTEGRATION POINTS=2,MAXDOF=6,NODES=2\n";
    for (const ElementSet& s : mesh.sets) {
        deck << "*ELEMENT,TYPE=" << (user ? "U1" : "B32R") << ",ELSET=" << s.name << '\n';
        for (const std::string& l : s.lines) deck << l << '\n';
    }
    const double e = modulus * kMegaPascal;
    if (user) {
        deck << "*MATERIAL,NAME=STEEL\n*ELASTIC\n" << e << ',' << kPoisson << '\n';
    } else {
        const double g = kStiffShear * e;
        deck << "*MATERIAL,NAME=STEEL\n*ELASTIC,TYPE=ENGINEERING CONSTANTS\n"
             << e << ',' << e << ',' << e << ",0,0,0," << g << ',' << g << '\n'
             << g << '\n';
    }
    for (const ElementSet& s : mesh.sets) {
        const double a = s.profile->area * kSquareCm, i = s.profile->inertia * kQuarticCm;
        if (user) {
            // Area, I11, I12, I22, the shear factor, the 1-axis, the offsets in the directions 1
            // and 2. The large shear factor leaves the bending alone, as calc's beams have it.
            deck << "*USER SECTION,ELSET=" << s.name << ",MATERIAL=STEEL,CONSTANTS=10\n"
                 << a << ',' << i << ",0," << i << ',' << kNoShearDeformation << (s.girder ? ",0,0,1" : ",1,0,0")
                 << ",0,0\n";
            continue;
        }
        // The width along the 1-axis, out of the plane, and the depth in the plane.
        const double depth = std::sqrt(12.0 * i / a);
        deck << "*BEAM SECTION,ELSET=" << s.name << ",MATERIAL=STEEL,SECTION=RECT\n"
             << line("%.9g,%.9g\n", a / depth, depth, 0.0) << "0,1,0\n";
    }
}

// The base fixed, the out-of-plane freedoms held.
void write_supports(const FrameModel& model, std::ostream& deck) {
    deck << "*NSET,NSET=BASE\n";
    for (const FrameModel::Node& n : model.nodes)
        if (n.fixed) deck << n.number << '\n';
}

void write_boundary(std::ostream& deck) {
    deck << "*BOUNDARY\nNALL," << uy << "\nNALL," << rx << "\nNALL," << rz << "\nBASE,1,6\n";
}

// Per load case the node loads and the consistent loads of the line loads on every element.
// Two-node element: q l / 2 at both ends, and on a girder (along +x) the moments +/- q l2 / 12
// about y for a load downwards (the rotation about y turns x towards -z). Three-node element:
// q l / 6, 2 q l / 3, q l / 6 (its quadratic shape functions have no rotations).
NodeLoads node_loads(const FrameModel& model, const Mesh& mesh) {
    NodeLoads loads;
    const auto line_load = [&](int load_case, const FrameModel::Beam& b, double q) {
        const Division& d = mesh.divisions.at(b.number);
        const auto [xa, ya] = mesh.position.at(b.start);
        const auto [xe, ye] = mesh.position.at(b.end);
        const double length = std::hypot(xe - xa, ye - ya) / mesh.elements_per_beam;
        auto& at = loads[load_case];
        if (mesh.kind == ElementKind::quadratic_beam) {
            for (std::size_t i = 0; i + 2 < d.nodes.size(); i += 2) {
                at[{d.nodes[i], uz}] -= q * length / 6.0;
                at[{d.nodes[i + 1], uz}] -= 2.0 * q * length / 3.0;
                at[{d.nodes[i + 2], uz}] -= q * length / 6.0;
            }
            return;
        }
        for (std::size_t i = 0; i + 1 < d.nodes.size(); ++i) {
            at[{d.nodes[i], uz}] -= q * length / 2.0;
            at[{d.nodes[i + 1], uz}] -= q * length / 2.0;
            if (!b.girder) continue;
            at[{d.nodes[i], ry}] += q * length * length / 12.0;
            at[{d.nodes[i + 1], ry}] -= q * length * length / 12.0;
        }
    };
    std::map<int, const FrameModel::Beam*> beam_of;
    for (const FrameModel::Beam& b : model.beams) beam_of[b.number] = &b;
    for (const FrameModel::LineLoad& l : model.line_loads) line_load(l.load_case, *beam_of[l.beam], l.q);
    for (const FrameModel::LineLoad& l : model.self_weight) {
        const FrameModel::Beam& b = *beam_of[l.beam];
        line_load(l.load_case, b, l.q * b.profile->area * kSquareCm);
    }
    for (const FrameModel::NodeLoad& l : model.node_loads) loads[l.load_case][{l.node, ux}] += l.fx;
    return loads;
}

FrameModel peer_model(const FrameInput& frame) {
    if (frame.ground_beams) throw std::invalid_argument("peer deck: the frame on ground beams has no peer model");
    return frame_model(frame);
}

}  // namespace

std::string ccx_deck_text(const FrameInput& frame) {
    const FrameModel model = peer_model(frame);
    std::ostringstream deck;
    deck << "** the frame " << frame.storeys << " x " << frame.bays << ", " << frame.segments << " segments, "
         << frame.load_cases << " load cases\n";
    const Mesh mesh = write_mesh(model, ElementKind::linear_user_beam, frame.segments, deck);
    write_elements_and_sections(mesh, model.modulus, deck);
    write_supports(model, deck);
    deck << "*NSET,NSET=TOP\n" << model.top_left_node << '\n';
    write_boundary(deck);

    NodeLoads loads = node_loads(model, mesh);
    for (int k = 1; k <= frame.load_cases; ++k) {
        deck << "*STEP\n*STATIC\n*CLOAD,OP=NEW\n";
        for (const auto& [at, value] : loads[k]) deck << at.first << ',' << at.second << ',' << value << '\n';
        deck << "*NODE PRINT,NSET=TOP\nU\n*END STEP\n";
    }
    return deck.str();
}

std::string ccx_buckle_deck_text(const FrameInput& frame, int elements_per_beam, int factors) {
    if (elements_per_beam < 1 || factors < 1) throw std::invalid_argument("buckle deck: elements and factors from 1");
    const FrameModel model = peer_model(frame);
    std::ostringstream deck;
    deck << "** the frame " << frame.storeys << " x " << frame.bays << ", " << elements_per_beam
         << " quadratic beam elements per beam, buckling under the reference combination of the imperfection sets\n";
    const Mesh mesh = write_mesh(model, ElementKind::quadratic_beam, elements_per_beam, deck);
    write_elements_and_sections(mesh, model.modulus, deck);
    write_supports(model, deck);
    write_boundary(deck);

    const NodeLoads loads = node_loads(model, mesh);
    std::map<std::pair<int, int>, double> reference;
    for (const LoadFactor& l : imperfection_reference_combination()) {
        const auto found = loads.find(l.load_case);
        if (found == loads.end()) continue;
        for (const auto& [at, value] : found->second) reference[at] += l.factor * value;
    }
    deck << "*STEP\n*BUCKLE\n" << factors << ',' << kBuckleAccuracy << "\n*CLOAD\n";
    for (const auto& [at, value] : reference) deck << at.first << ',' << at.second << ',' << value << '\n';
    deck << "*END STEP\n";
    return deck.str();
}

std::vector<double> ccx_top_displacements(const std::string& dat_text, const FrameInput& frame) {
    std::vector<double> values;
    std::istringstream in(dat_text);
    for (std::string text; std::getline(in, text);) {
        if (text.find("displacements") == std::string::npos) continue;
        std::string row;
        while (std::getline(in, row) && row.find_first_not_of(" \r") == std::string::npos) {}
        int node = 0;
        double u = 0;
        if (std::sscanf(row.c_str(), "%d %lf", &node, &u) == 2) values.push_back(u);
    }
    if (static_cast<int>(values.size()) < frame.load_cases) values.clear();
    return values;
}

std::vector<double> ccx_buckling_factors(const std::string& dat_text) {
    std::vector<double> values;
    std::istringstream in(dat_text);
    std::string text;
    while (std::getline(in, text) && text.find("B U C K L I N G   F A C T O R") == std::string::npos) {}
    // The table of mode numbers and factors follows its two heading lines.
    while (std::getline(in, text)) {
        int mode = 0;
        double factor = 0;
        if (std::sscanf(text.c_str(), "%d %lf", &mode, &factor) == 2 && mode == static_cast<int>(values.size()) + 1)
            values.push_back(factor);
        else if (!values.empty())
            break;
    }
    return values;
}

}  // namespace bench
