#pragma once
// The calculation input <id>.EIN of a model, written as the editor writes it: the chapters in
// the editor's order, each an empty line, its keyword and its records, in the editor's record
// forms (integers in decimal, reals with six decimals, texts in code page 850). Tests and the
// benchmarks build their models with it; a test that needs an incomplete input lists the chapters
// it wants.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace calcinput {

// The chapters in the order the editor writes them.
enum class Chapter {
    program_id,
    globals,
    nodes,
    beams,
    actions,     // EINWIRK
    load_cases,  // LOADCASES
    alternative_groups,
    load_pictures,
    imperfections,
    design_options,  // #BEAMBEM_PROPS
    groups,
    special_points,
    checks,  // #NACHWEISE
};

inline constexpr double kFixed = -1.0;  // a support: 0 free, negative fixed, positive a spring

struct Node {
    std::int32_t number = 0;
    double x = 0.0, z = 0.0;          // m
    std::array<double, 3> support{};  // X, Z, rotation
};

// A beam; the defaults are a beam of material "other" with a general section (E in N/mm2, I in
// cm4, A in cm2, W in cm3 at both ends: EI = 1000 kNm2, EA = 100000 kN).
struct Beam {
    std::int32_t number = 0, start = 0, end = 0;
    double bedding = 0.0, width = 0.0;  // elastic foundation: modulus kN/m3, width m
    std::int32_t hinge = 0;             // hinge code: 1 at the end, 4 at the start
    std::int32_t tension_free = 0;      // 1: the foundation takes no tension
    double e = 10000.0, inertia = 10000.0, area = 100.0, modulus = 1000.0;
    // Material (1 timber, 2 steel, 3 concrete, 4 other), section type, the two grade indices,
    // and the section lines that follow (each ending in a line end).
    std::int32_t material = 4, section_type = -1, grade1 = -1, grade2 = -1;
    std::string section_lines;
    // The record of the beam's design options in #BEAMBEM_PROPS, after its head (e.g. " 1 0 0 0").
    std::string design_options;
};

struct Action {
    std::int32_t number = 0, type = 0, attribute = 0, category = 6;
    std::string name;  // UTF-8
};

struct LoadCase {
    std::int32_t number = 0, alternative = 0, action = 0, action_type = 0;
    std::string name;  // UTF-8
};

// Blocks of LOADPICTURES in file order.
enum class LoadBlock {
    node = 1,
    beam_point_force,
    beam_point_moment,
    triangle_right,
    triangle_left,
    uniform,
    trapezoid,
    self_weight,
    temperature,
    settlement,
};

// One load: node or beam by number, the values as the block writes them; the direction letter
// ('G', 'S', 'W') only in the blocks of beam point forces, triangles, uniform loads and trapezoids.
struct Load {
    LoadBlock block = LoadBlock::node;
    std::int32_t load_case = 1, object = 0;
    std::vector<double> values;
    char letter = 'W';
};

// An imperfection given by hand: inclinations (beam, percent) and pre-curvatures (beam, bow in
// mm; the beam's length is written with it).
struct ManualImperfection {
    std::int32_t number = 1;
    std::string name = "Imperfektion";
    std::vector<std::pair<std::int32_t, double>> inclinations, bows;
};

struct BeamPoint {
    std::int32_t beam = 0;
    double position = 0.0;  // m from the beam start
};

struct CalculationInput {
    std::vector<Chapter> chapters{Chapter::program_id,
                                  Chapter::globals,
                                  Chapter::nodes,
                                  Chapter::beams,
                                  Chapter::actions,
                                  Chapter::load_cases,
                                  Chapter::alternative_groups,
                                  Chapter::load_pictures,
                                  Chapter::imperfections,
                                  Chapter::design_options,
                                  Chapter::groups,
                                  Chapter::special_points,
                                  Chapter::checks};
    std::int32_t mode = 0;
    std::int32_t iterations = 10;
    double tolerance1 = 0.0001, tolerance2 = 0.01;
    std::vector<Node> nodes;
    std::vector<Beam> beams;
    std::vector<Action> actions;
    std::vector<LoadCase> load_cases;
    std::vector<Load> loads;
    std::vector<ManualImperfection> imperfections;
    std::vector<std::int32_t> special_nodes;
    std::vector<BeamPoint> special_points;
    std::string checks = " 0 /\n";  // the records of #NACHWEISE
};

// The whole file. Throws std::invalid_argument when a pre-curvature names a beam or a beam a
// node that the model lacks.
std::string calculation_input_text(const CalculationInput& input);

// Writes the user cross sections <id>QUER.EIN that the editor saves beside the calculation
// input; a model without imported sections has an empty one.
void write_user_sections(const std::filesystem::path& folder, const std::string& id);

}  // namespace calcinput
