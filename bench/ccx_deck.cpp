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

// Freedoms of a node of the peer's beam elements: displacements x, y, z, rotations about them.
enum Freedom { ux = 1, uy = 2, uz = 3, rx = 4, ry = 5, rz = 6 };

// The element sets: one per section and direction, as a set has one section with its local
// 1-axis, here the in-plane normal of its elements (so that the in-plane bending takes I11).
struct ElementSet {
    const FrameModel::Profile* profile;
    bool girder;
    std::string name;
    std::vector<std::string> lines;
};

// The nodes and elements of one beam divided into `segments` equal parts.
struct Division {
    std::vector<int> nodes;  // from the start node to the end node
};

std::string line(const char* format, double a, double b, double c) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

std::string ccx_deck_text(const FrameInput& frame) {
    if (frame.ground_beams) throw std::invalid_argument("peer deck: the frame on ground beams has no peer model");
    const FrameModel model = frame_model(frame);
    std::map<int, std::pair<double, double>> position;  // node: x, height
    int largest = 0;
    for (const FrameModel::Node& n : model.nodes) {
        position[n.number] = {n.x, -n.z};
        largest = std::max(largest, n.number);
    }

    std::ostringstream deck;
    deck << "** the frame " << frame.storeys << " x " << frame.bays << ", " << frame.segments << " segments, "
         << frame.load_cases << " load cases\n*NODE,NSET=NALL\n";
    for (const FrameModel::Node& n : model.nodes) deck << n.number << ',' << n.x << ",0," << -n.z << '\n';

    // Inner nodes of the divided beams, then the elements set by set.
    std::map<int, Division> divisions;
    std::vector<ElementSet> sets;
    int element = 0;
    for (const FrameModel::Beam& b : model.beams) {
        Division d;
        d.nodes.push_back(b.start);
        const auto [xa, ya] = position[b.start];
        const auto [xe, ye] = position[b.end];
        for (int s = 1; s < frame.segments; ++s) {
            const double t = static_cast<double>(s) / frame.segments;
            d.nodes.push_back(++largest);
            deck << line("%.0f,%.9g,0,%.9g\n", largest, xa + t * (xe - xa), ya + t * (ye - ya));
        }
        d.nodes.push_back(b.end);
        ElementSet* set = nullptr;
        for (ElementSet& s : sets)
            if (s.profile == b.profile && s.girder == b.girder) set = &s;
        if (set == nullptr) {
            sets.push_back({b.profile, b.girder, "E" + std::to_string(sets.size() + 1), {}});
            set = &sets.back();
        }
        for (std::size_t i = 0; i + 1 < d.nodes.size(); ++i)
            set->lines.push_back(std::to_string(++element) + ',' + std::to_string(d.nodes[i]) + ',' +
                                 std::to_string(d.nodes[i + 1]));
        divisions[b.number] = d;
    }
    deck << "*USER ELEMENT,TYPE=U1,INTEGRATION POINTS=2,MAXDOF=6,NODES=2\n";
    for (const ElementSet& s : sets) {
        deck << "*ELEMENT,TYPE=U1,ELSET=" << s.name << '\n';
        for (const std::string& l : s.lines) deck << l << '\n';
    }
    deck << "*MATERIAL,NAME=STEEL\n*ELASTIC\n" << model.modulus * kMegaPascal << ',' << kPoisson << '\n';
    for (const ElementSet& s : sets) {
        const double a = s.profile->area * kSquareCm, i = s.profile->inertia * kQuarticCm;
        // Area, I11, I12, I22, the shear factor, the 1-axis, the offsets in the directions 1 and
        // 2. The large shear factor leaves the bending alone, as calc's beams have it.
        deck << "*USER SECTION,ELSET=" << s.name << ",MATERIAL=STEEL,CONSTANTS=10\n"
             << a << ',' << i << ",0," << i << ',' << kNoShearDeformation << (s.girder ? ",0,0,1" : ",1,0,0")
             << ",0,0\n";
    }
    deck << "*NSET,NSET=BASE\n";
    for (const FrameModel::Node& n : model.nodes)
        if (n.fixed) deck << n.number << '\n';
    deck << "*NSET,NSET=TOP\n" << model.top_left_node << '\n';
    deck << "*BOUNDARY\nNALL," << uy << "\nNALL," << rx << "\nNALL," << rz << "\nBASE,1,6\n";

    // Per load case the node loads and the consistent end loads of the line loads on every
    // element: q l / 2 at both ends, and on a girder (along +x) the moments +/- q l2 / 12 about
    // y for a load downwards (the rotation about y turns x towards -z).
    std::map<int, std::map<std::pair<int, int>, double>> loads;
    const auto line_load = [&](int load_case, const FrameModel::Beam& b, double q) {
        const Division& d = divisions[b.number];
        const auto [xa, ya] = position[b.start];
        const auto [xe, ye] = position[b.end];
        const double length = std::hypot(xe - xa, ye - ya) / frame.segments;
        for (std::size_t i = 0; i + 1 < d.nodes.size(); ++i) {
            auto& at = loads[load_case];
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

    for (int k = 1; k <= frame.load_cases; ++k) {
        deck << "*STEP\n*STATIC\n*CLOAD,OP=NEW\n";
        for (const auto& [at, value] : loads[k]) deck << at.first << ',' << at.second << ',' << value << '\n';
        deck << "*NODE PRINT,NSET=TOP\nU\n*END STEP\n";
    }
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

}  // namespace bench
