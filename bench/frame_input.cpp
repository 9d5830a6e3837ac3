/*
 * Builds a multi-storey steel frame as a FrameModel and writes it as calculation input text.
 * frame_model validates the FrameInput, numbers nodes floor by floor from 1, and adds columns and
 * girders storey by storey, with ground beams last. It then adds the loads of every load case.
 * frame_input_text turns that model into calcinput records for nodes, beams, load cases and loads,
 * can replace the checks with 20 collectives, and adds special points for segmented beams. Only
 * after the writer has produced the text does it splice imperfection sets into the text's empty
 * imperfection chapter.
 */
#include "bench/frame_input.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/input/calculation_input.h"

namespace bench {

namespace {

constexpr double kStoreyHeight = 3.5;       // m
constexpr double kBayWidth = 6.0;           // m
constexpr double kSteelModulus = 210000.0;  // N/mm2, as the editor writes it
constexpr double kSteelDensity = 78.5;      // kN/m3, the self-weight value of a steel beam
constexpr double kGroundModulus = 20000.0;  // kN/m3, the foundation of the ground beams

// Table values of the rolled profiles (I cm4, A cm2, W cm3 about the strong axis).
using Profile = FrameModel::Profile;
constexpr Profile kLowerColumns{"HEB300", 25170.0, 149.0, 1680.0};
constexpr Profile kUpperColumns{"HEB240", 11260.0, 106.0, 938.0};
constexpr Profile kGirders{"IPE400", 23130.0, 84.5, 1160.0};

enum class Pattern { live_even, live_odd, wind_left, wind_right };

// Load cases from 3 on cycle through the four patterns: 3 and 7 give live_even, 4 and 8 live_odd,
// 5 and 9 wind_left, 6 and 10 wind_right. Callers only pass cases from 3 on.
Pattern pattern_of(int load_case) { return static_cast<Pattern>((load_case - 3) % 4); }

// One check with the 20 collectives: 1.35 (self weight + finishes) with 1.5 times a live
// pattern of the first round (3, 4, 7, 8) or none, and 1.5 times a wind direction (5, 6, 9, 10).
std::string collectives() {
    // Five live choices times four wind cases give the 20 sets that check_frame demands, all drawn
    // from load cases 1 to 10.
    std::vector<std::vector<std::pair<int, double>>> sets;
    for (const int live : {0, 3, 4, 7, 8})
        for (const int wind : {5, 6, 9, 10}) {
            std::vector<std::pair<int, double>> c{{1, 1.35}, {2, 1.35}, {wind, 1.5}};
            // The live pattern follows the wind entry, so a set holds 3 members without live load
            // and 4 with it.
            if (live > 0) c.push_back({live, 1.5});
            sets.push_back(c);
        }
    // The header record carries the set count, 20, ahead of the per-set records.
    std::string text = " 1 1 0 " + std::to_string(sets.size()) + " 1 'Kollektive' /\n     1.0 /\n     0 /\n";
    char line[64];
    for (std::size_t c = 0; c < sets.size(); ++c) {
        std::snprintf(line, sizeof line, "     %zu 0 %zu 'LK' /\n", c + 1, sets[c].size());
        text += line;
        for (const auto& [lc, factor] : sets[c]) {
            // %f writes six decimals, so 1.35 appears as 1.350000.
            std::snprintf(line, sizeof line, "         %d %f 1.0 /\n", lc, factor);
            text += line;
        }
    }
    return text + "     1 /\n 0 /\n";
}

// Imperfection sets in the shape of the buckling modes 1 and 3 (eccentricity 0.01 m, creep
// taken as 2.5) under self weight and finishes, in place of the empty chapter of the writer.
void add_eigenmode_sets(std::string& text, int sets) {
    const std::string none = "IMPERFEKTIONEN\n 0 /\n";
    // The writer must have emitted exactly this empty chapter, and only its first occurrence is
    // replaced; without it the call throws logic_error.
    const std::size_t p = text.find(none);
    if (p == std::string::npos) throw std::logic_error("frame input: no imperfection chapter");
    const std::vector<LoadFactor> reference = imperfection_reference_combination();
    std::string chapter = "IMPERFEKTIONEN\n " + std::to_string(sets) + " /\n";
    char record[48];
    for (int n = 1; n <= sets; ++n) {
        // Set n takes buckling mode 2n - 1, so two sets use modes 1 and 3. Each set lists the
        // reference combination after its member count.
        chapter += "  " + std::to_string(n) + " 1 'Knickfigur " + std::to_string(2 * n - 1) + "' /\n1 " +
                   std::to_string(2 * n - 1) + " 0.010000 0.000000 /\n" + std::to_string(reference.size()) + " /\n";
        for (const LoadFactor& l : reference) {
            std::snprintf(record, sizeof record, "%d %f /\n", l.load_case, l.factor);
            chapter += record;
        }
    }
    text.replace(p, none.size(), chapter);
}

void check_frame(const FrameInput& f) {
    // Load cases 1 and 2 are always generated, hence at least 2.
    if (f.storeys < 1 || f.bays < 1 || f.segments < 1 || f.load_cases < 2 || f.load_cases > 98)
        throw std::invalid_argument("frame input: storeys, bays and segments from 1, load cases 2 to 98");
    // The collectives reference load cases up to 10, so combinations need at least 10 load cases.
    if ((f.combinations != 0 && f.combinations != 20) || (f.combinations > 0 && f.load_cases < 10) ||
        f.eigenmode_sets < 0 || f.eigenmode_sets > 2)
        throw std::invalid_argument("frame input: 0 or 20 combinations of at least 10 load cases, 0 to 2 sets");
}

}  // namespace

// Writes two result checks. Each has two extremisation blocks of the same three action rows and
// ten collectives whose live and wind factors move in opposite steps.
std::string result_checks() {
    std::string text;
    for (int c = 1; c <= 2; ++c) {
        text += " " + std::to_string(c) + "\n 999 2 10 0 'Ergebnisse " + std::to_string(c) + "' /\n 1.0 /\n 0 /\n";
        for (int x = 1; x <= 2; ++x) {
            text += "  " + std::to_string(x) + " " + (x == 1 ? "1" : "17") + " 3 'X' /\n";
            text += "   1 1.0 1.0 1.35 1.0 /\n   2 1.0 0.7 1.5 0.0 /\n   3 1.0 0.6 1.5 0.0 /\n";
        }
        for (int k = 1; k <= 10; ++k) {
            // The two factors always sum to 2.0: k = 1 gives live 0.6 and wind 1.4, and k = 10
            // gives 1.5 and 0.5. std::to_string prints them with six decimals.
            const double live = 0.5 + 0.1 * k, wind = 1.5 - 0.1 * k;
            text += "  " + std::to_string(k) + " 1 3 'K' /\n   1 1.0 1.35 /\n   2 " + std::to_string(live) +
                    " 1.5 /\n   3 " + std::to_string(wind) + " 1.5 /\n";
        }
    }
    return text + " 0 /\n";
}

std::vector<LoadFactor> imperfection_reference_combination() { return {{1, 1.0}, {2, 1.0}}; }

FrameModel frame_model(const FrameInput& f) {
    check_frame(f);
    // Nodes are numbered row by row from 1; with 30 bays, node(1, 0) is 1 * 31 + 0 + 1 = 32.
    const int per_floor = f.bays + 1;
    const auto node = [&](int floor, int axis) { return floor * per_floor + axis + 1; };
    FrameModel model;
    model.modulus = kSteelModulus;
    model.top_left_node = node(f.storeys, 0);
    for (int s = 0; s <= f.storeys; ++s)
        for (int c = 0; c <= f.bays; ++c) {
            // On ground beams the frame stands on their foundation, held horizontally at one node.
            const bool fixed = s == 0 && !f.ground_beams, held = s == 0 && c == 0;
            // z is negative upwards, so storey s lies at -3.5 s m.
            model.nodes.push_back({node(s, c), c * kBayWidth, -s * kStoreyHeight, fixed, held});
        }

    std::vector<FrameModel::Beam>& beams = model.beams;
    for (int s = 1; s <= f.storeys; ++s) {
        // The lower half of the storeys takes the heavier columns: with 24 storeys, s = 1 to 12
        // use kLowerColumns and 13 to 24 use kUpperColumns. A single storey gets upper columns
        // only, since 2 > 1.
        const Profile* column = 2 * s <= f.storeys ? &kLowerColumns : &kUpperColumns;
        for (int c = 0; c <= f.bays; ++c)
            beams.push_back({static_cast<int>(beams.size()) + 1, node(s - 1, c), node(s, c), column, false, false});
        for (int c = 0; c < f.bays; ++c)
            beams.push_back({static_cast<int>(beams.size()) + 1, node(s, c), node(s, c + 1), &kGirders, true, false});
    }
    // Ground beams are numbered after all storeys and are not girders, so the finishes and live
    // loads skip them.
    if (f.ground_beams)
        for (int c = 0; c < f.bays; ++c)
            beams.push_back({static_cast<int>(beams.size()) + 1, node(0, c), node(0, c + 1), &kGirders, false, true});

    // Load case 1 self weight, 2 the finishes on every girder; from 3 on in turn live load on the
    // girders of a chequered pattern, its complement, wind from the left and from the right, each
    // repetition a little larger so that no two load cases are alike.
    for (const FrameModel::Beam& b : beams) model.self_weight.push_back({1, b.number, kSteelDensity});
    for (int k = 2; k <= f.load_cases; ++k) {
        // Integer division makes each round of four cases one step larger: cases 3 to 6 use 1.0,
        // and 7 to 10 use 1.05.
        const double grow = 1.0 + 0.05 * ((k - 3) / 4);
        if (k == 2) {
            for (const FrameModel::Beam& b : beams)
                if (b.girder) model.line_loads.push_back({k, b.number, 15.0});
            continue;
        }
        const Pattern p = pattern_of(k);
        if (p == Pattern::live_even || p == Pattern::live_odd) {
            const int parity = p == Pattern::live_even ? 0 : 1;
            for (const FrameModel::Beam& b : beams) {
                if (!b.girder) continue;
                // A girder starts at node(s, c), so its floor and bay are recovered from the node
                // number. Girders with (floor + bay) even, such as floor 1 bay 1, go to live_even;
                // the others go to live_odd.
                const int floor = (b.start - 1) / per_floor, bay = (b.start - 1) % per_floor;
                if ((floor + bay) % 2 == parity) model.line_loads.push_back({k, b.number, 12.0 * grow});
            }
        } else {
            const double sign = p == Pattern::wind_left ? 1.0 : -1.0;
            // At grow 1 this is 0.8 * 0.65 * 3.5 * 6 = 10.92 kN per storey node.
            const double pressure = 0.8 * 0.65 * kStoreyHeight * kBayWidth * grow;  // kN per storey node
            for (int s = 1; s <= f.storeys; ++s) {
                // The top storey carries half the tributary height, for example 5.46 kN in round
                // 1.
                const double share = s == f.storeys ? 0.5 : 1.0;
                const int windward = p == Pattern::wind_left ? node(s, 0) : node(s, f.bays);
                const int leeward = p == Pattern::wind_left ? node(s, f.bays) : node(s, 0);
                model.node_loads.push_back({k, windward, sign * share * pressure});
                // The leeward node gets half the windward load in the same direction, and wind
                // from the right flips both signs.
                model.node_loads.push_back({k, leeward, sign * share * 0.5 * pressure});
            }
        }
    }
    return model;
}

std::string frame_input_text(const FrameInput& f) {
    const FrameModel model = frame_model(f);
    calcinput::CalculationInput in;
    in.mode = f.mode;
    for (const FrameModel::Node& n : model.nodes) {
        const double fixed = n.fixed ? calcinput::kFixed : 0.0;
        // The first restraint entry also takes held nodes; the other two take fixed nodes only.
        in.nodes.push_back({n.number, n.x, n.z, {n.fixed || n.held ? calcinput::kFixed : 0.0, fixed, fixed}});
    }
    for (const FrameModel::Beam& b : model.beams) {
        const Profile& q = *b.profile;
        calcinput::Beam beam;
        beam.number = b.number, beam.start = b.start, beam.end = b.end;
        beam.e = kSteelModulus, beam.inertia = q.inertia, beam.area = q.area, beam.modulus = q.modulus;
        beam.material = 2, beam.section_type = 0, beam.grade1 = 0, beam.grade2 = -1;  // a rolled profile
        beam.section_lines = std::string("        1 '") + q.name + "' / \n";
        beam.design_options = " 1 0 0 0";
        if (b.ground) {
            // Ground beams get the elastic foundation of 20000 kN/m3 over a 1 m width, with
            // tension_free set.
            beam.bedding = kGroundModulus, beam.width = 1.0, beam.tension_free = 1;
        }
        in.beams.push_back(beam);
    }

    in.checks = f.checks;
    in.actions = {{1, 0, 0, 6, "Eigengewicht"}, {2, 1, 0, 1, "Nutzlast"}, {3, 1, 0, 6, "Wind"}};
    in.load_cases = {{1, 0, 1, 0, "Eigengewicht"}, {2, 0, 1, 0, "Ausbau"}};
    for (int k = 3; k <= f.load_cases; ++k) {
        // round counts the repetitions: cases 3 to 6 are round 1, and 7 to 10 are round 2.
        const int round = (k - 3) / 4 + 1;
        char name[40];
        switch (pattern_of(k)) {
            case Pattern::live_even: std::snprintf(name, sizeof name, "Nutzlast gerade %d", round); break;
            case Pattern::live_odd: std::snprintf(name, sizeof name, "Nutzlast ungerade %d", round); break;
            case Pattern::wind_left: std::snprintf(name, sizeof name, "Wind links %d", round); break;
            case Pattern::wind_right: std::snprintf(name, sizeof name, "Wind rechts %d", round); break;
        }
        const bool wind = pattern_of(k) == Pattern::wind_left || pattern_of(k) == Pattern::wind_right;
        // Live load alternates in superposition group 1, the wind directions in group 2.
        in.load_cases.push_back({k, wind ? 2 : 1, wind ? 3 : 2, 1, name});
    }

    for (const FrameModel::NodeLoad& l : model.node_loads)
        in.loads.push_back({calcinput::LoadBlock::node, l.load_case, l.node, {l.fx, 0.0, 0.0}});
    for (const FrameModel::LineLoad& l : model.line_loads)
        in.loads.push_back({calcinput::LoadBlock::uniform, l.load_case, l.beam, {l.q}, 'G'});
    for (const FrameModel::LineLoad& l : model.self_weight)
        in.loads.push_back({calcinput::LoadBlock::self_weight, l.load_case, l.beam, {l.q}});

    // When combinations are requested, the collectives replace any checks taken from the input.
    if (f.combinations > 0) in.checks = collectives();
    // n segments give n - 1 inner points at equal spacing; for example, 3 segments on a 6 m girder
    // place points at 2.0 and 4.0 m.
    const int points = f.segments - 1;
    for (const FrameModel::Beam& b : model.beams) {
        const double length = b.girder ? kBayWidth : kStoreyHeight;
        for (int p = 1; p <= points; ++p) in.special_points.push_back({b.number, length * p / f.segments});
    }
    std::string text = calcinput::calculation_input_text(in);
    // The imperfection sets are spliced into the finished text, so the writer's empty chapter must
    // already be there.
    if (f.eigenmode_sets > 0) add_eigenmode_sets(text, f.eigenmode_sets);
    return text;
}

}  // namespace bench
