// Calculation inputs <id>.EIN of multi-storey steel frames for the run benchmark: storeys x bays
// (storey 3.5 m, bay 6 m), rolled HEB columns and IPE beams with their table values, fixed base,
// and per load case uniform loads on the beams or horizontal loads at the storey nodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct FrameInput {
    int storeys = 24;
    int bays = 30;
    // Segments per beam: 1, or n > 1 through n - 1 special points at equal spacing, each of
    // which the conversion makes a division point.
    int segments = 1;
    int load_cases = 10;  // 1 .. 98 (higher numbers meet the result sets of the combinations)
    int mode = 0;
    // The iterative modes: load collectives of the first ten load cases (self weight and
    // finishes, with each live pattern or none and each wind direction: 20), and imperfection
    // sets in the shape of the buckling modes 1 and 3 under self weight and finishes.
    int combinations = 0;    // 0 or 20
    int eigenmode_sets = 0;  // 0 to 2
    // Ground beams: the base nodes stand on IPE 400 beams along the base on an elastic
    // foundation that takes no tension (C_b = 20000 kN/m3, width 1 m) instead of being fixed;
    // the first base node is held horizontally.
    bool ground_beams = false;
    std::string checks = " 0 /\n";  // the records of #NACHWEISE

    int nodes() const { return (storeys + 1) * (bays + 1); }
    int columns() const { return storeys * (bays + 1); }
    int girders() const { return storeys * bays; }
    int beams() const { return columns() + girders() + (ground_beams ? bays : 0); }
    int elements() const { return beams() * segments; }
};

// The model of the frame as both writers of it need it: nodes, beams with their table values
// and the loads of every load case (kN, m).
struct FrameModel {
    struct Profile {
        const char* name;
        double inertia, area, modulus;  // cm4, cm2, cm3
    };
    struct Node {
        int number;
        double x, z;  // z negative upwards, as the input has it
        bool fixed;   // in every freedom
        bool held;    // horizontally
    };
    struct Beam {
        int number, start, end;
        const Profile* profile;
        bool girder;
        bool ground;  // a ground beam on its foundation
    };
    struct NodeLoad {
        int load_case, node;
        double fx;
    };
    // A uniform load on a girder (kN/m, downwards), or the self weight of a beam (its density
    // in kN/m3 times the section area).
    struct LineLoad {
        int load_case, beam;
        double q;
    };
    std::vector<Node> nodes;
    std::vector<Beam> beams;
    std::vector<NodeLoad> node_loads;
    std::vector<LineLoad> line_loads;
    std::vector<LineLoad> self_weight;  // q is the density here
    double modulus = 0;                 // N/mm2
    int top_left_node = 0;
};
FrameModel frame_model(const FrameInput& frame);

// The reference combination of every imperfection set (load case, factor): self weight and
// finishes, the permanent load under which the buckling modes are sought.
struct LoadFactor {
    int load_case;
    double factor;
};
std::vector<LoadFactor> imperfection_reference_combination();

// Two results-only checks (kind 999) over the frame's three actions (permanent, live, wind): each
// two extremisations (leading and accompanying actions; the same rows under the DIN 18800 rule)
// and ten load collectives of all three actions with varying factors.
std::string result_checks();

// The whole file, in the order and record forms the editor writes (code page 850 where the
// texts need it).
std::string frame_input_text(const FrameInput& frame);

}  // namespace bench
