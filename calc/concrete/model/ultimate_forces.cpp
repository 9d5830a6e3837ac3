// The ultimate state under combined normal force and bending: the failure boundary is walked
// from uniform tension to uniform compression, the sign changes of the angle between action and
// resistance are kept as brackets and refined, and the smallest factor wins.

#include <array>
#include <cmath>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/strain_line.h"
#include "calc/concrete/model/strip_resultants.h"
#include "calc/concrete/model/ultimate_domains.h"
#include "calc/concrete/model/ultimate_state.h"

namespace calc::concrete::model {

namespace {

namespace kernel = calc::concrete::kernel;

// Forces below this in magnitude count as zero.
constexpr double kSmall = 1e-5;
// Brackets whose refined angle is under this are accepted as states.
constexpr double kAngleTolerance = 1e-4;
// Step size at which the tenfold step reductions stop.
constexpr double kSmallestStep = 1e-6;
constexpr int kStoredBrackets = 5;
// Far above the longest regular walk (about 10^5 steps at the smallest step).
constexpr long kWalkLimit = 1000000;

bool small(double v) { return -kSmall < v && v < kSmall; }
// Zero counts as positive, so a zero angle never makes a sign change with a positive one.
int sign(double v) { return v < 0.0 ? -1 : 1; }

// A sign change of the angle: the probe before it, with the step that crossed it. An angle of
// kUnbounded marks an empty entry.
struct Bracket {
    double angle = kUnbounded;
    double eps_top = 0, eps_bottom = 0;
    double factor = 0;
    double step = 0;
};

// Process-wide work storage of the solver; one solve at a time.
struct BracketTable {
    std::array<Bracket, kStoredBrackets> entries;
    int count = 0;
};
BracketTable brackets;

// The previous probe of the walk; `first` suppresses the comparison for the first probe after a
// reset.
struct ProbeMemory {
    bool first = true;
    double angle = 0, eps_top = 0, eps_bottom = 0, factor = 0;
};
ProbeMemory memory;

// The pair of a side put in (z = 0, z = height) order, and back.
struct Pair {
    double a, b;
};
// Side 1 keeps the order (A at the top), side 0 swaps; a swap is its own inverse, so one function
// serves both directions.
Pair to_levels(int side, double a, double b) { return side == 1 ? Pair{a, b} : Pair{b, a}; }

UltimateBoundary side_boundary(const StripSection& s, const ExtraLayers& layers, int side) {
    const double ratio = s.parabola_strain / s.concrete_limit_strain;
    UltimateBoundary g;
    g.zA = side == 1 ? 0.0 : s.height;
    g.zB = side == 1 ? s.height : 0.0;
    if (layers.n == 0) {
        g.zs = side == 1 ? s.layer2_level : s.layer1_level;
    } else {
        g.zs = layers.levels[kernel::index_of_extreme(layers.n, layers.levels, side == 1 ? 1 : 0)];
    }
    g.zpiv = side == 1 ? (1.0 - ratio) * s.height : ratio * s.height;
    if (layers.steel_choice != 0) {
        g.eps_slim = s.bar_steel.limit_strain;
    } else {
        g.eps_slim = side == 1 ? s.layer2_steel.limit_strain : s.layer1_steel.limit_strain;
    }
    g.eps_piv = s.parabola_strain;
    g.eps_clim = s.concrete_limit_strain;
    return g;
}

struct Solve {
    const StripSection& s;
    const ExtraLayers& layers;
    double N, M;

    double direction(double top, double bottom, double& factor) const {
        return resistance_direction(s, layers, N, M, top, bottom, factor);
    }
};

// Merges the new bracket into the five stored ones in the order kernel::sort_index gives for
// |angle| over six entries and keeps the first five. `count` keeps counting beyond five.
void record_bracket(const Bracket& b) {
    std::array<Bracket, kStoredBrackets + 1> work{};
    std::copy(brackets.entries.begin(), brackets.entries.end(), work.begin());
    work[kStoredBrackets] = b;
    std::array<double, kStoredBrackets + 1> keys{};
    for (std::size_t i = 0; i < work.size(); ++i) keys[i] = std::fabs(work[i].angle);
    std::array<std::int32_t, kStoredBrackets + 1> order{};
    kernel::sort_index(keys.data(), order.data(), kStoredBrackets + 1);
    for (std::size_t i = 0; i < kStoredBrackets; ++i) brackets.entries[i] = work[static_cast<std::size_t>(order[i])];
    ++brackets.count;
}

// A sign change between two consecutive probes records the earlier probe as a bracket, but only if
// at least one of the two factors is not negative.
double probe_direction(const Solve& solve, double top, double bottom, double step) {
    double f = 0.0;
    const double a = solve.direction(top, bottom, f);
    if (!memory.first && sign(a) != sign(memory.angle) && (memory.factor >= 0.0 || f >= 0.0)) {
        record_bracket({memory.angle, memory.eps_top, memory.eps_bottom, memory.factor, step});
    }
    memory = {false, a, top, bottom, f};
    return a;
}

struct BracketContext {
    const Solve* solve;
    double eps_top, eps_bottom;
    int side;
    UltimateBoundary boundary;
};

// Root callback for kernel::find_root: the angle after moving the bracket's start strains by x
// along the boundary.
double bracket_angle(double x, void* context) {
    const auto& c = *static_cast<const BracketContext*>(context);
    const Pair start = to_levels(c.side, c.eps_top, c.eps_bottom);  // the same swap both ways
    double a = start.a, b = start.b;
    step_ultimate_domain(a, b, c.boundary, x);
    const Pair p = to_levels(c.side, a, b);
    double factor = 0.0;
    return c.solve->direction(p.a, p.b, factor);
}

// Start search of a section without extra layers: near the top of the steel branch. False when
// it does not settle.
bool start_search(const Solve& solve, const UltimateBoundary& g, int side, double step, double& a, double& b) {
    // Starts just inside the steel branch: a is 1% of the step, at least 1e-7 and with the step's
    // sign, and b keeps the steel at eps_slim. Each unsettled round halves ds and moves a. The
    // start is settled once the angle stays within 5% of the previous one or equals it, with up to
    // 1001 rounds.
    double ds = std::max(0.01 * std::fabs(step), 1e-7);
    ds = std::copysign(ds, step);
    a = ds;
    double prev = kUnbounded;
    for (int round = 0; round <= 1001; ++round) {
        b = line_through(g.zA, a, g.zs, g.eps_slim, g.zB);
        const Pair p = to_levels(side, a, b);
        const double angle = probe_direction(solve, p.a, p.b, ds);
        bool settled = false;
        if (round >= 1) {
            const double lo = std::min(0.95 * prev, 1.05 * prev), hi = std::max(0.95 * prev, 1.05 * prev);
            settled = (lo < angle && angle < hi) || angle == prev;
            if (!settled) {
                ds *= 0.5;
                a -= ds;
                prev = angle;
            }
        }
        if (round == 1001) return false;
        if (settled) return true;
    }
    return false;
}

// Refines the stored brackets; returns the side of the last one refined (or `side`).
int refine_brackets(const Solve& solve, int side) {
    const int n = std::min(kStoredBrackets, brackets.count);
    for (int i = 0; i < n; ++i) {
        Bracket& e = brackets.entries[static_cast<std::size_t>(i)];
        // Skips empty entries and those already within tolerance.
        if (e.angle >= kUnbounded || std::fabs(e.angle) <= kAngleTolerance) continue;
        // The side is recovered from the strains: a more compressed top means side 1.
        side = e.eps_top < e.eps_bottom ? 1 : 0;
        BracketContext context{&solve, e.eps_top, e.eps_bottom, side, side_boundary(solve.s, solve.layers, side)};
        std::int32_t status = 0;
        const double x = kernel::find_root(0.0, e.step, bracket_angle, 1000, 1e-15, 1e-4, &context, status);
        if (status > 0) {
            const Pair start = to_levels(side, e.eps_top, e.eps_bottom);
            double a = start.a, b = start.b;
            step_ultimate_domain(a, b, context.boundary, x);
            const Pair p = to_levels(side, a, b);
            e.eps_top = p.a;
            e.eps_bottom = p.b;
            e.angle = solve.direction(p.a, p.b, e.factor);
        }
        // A failed root search or a factor in the zero band discards the bracket.
        if (status <= 0 || small(e.factor)) e.angle = kUnbounded;
    }
    return side;
}

// The smallest factor among brackets whose angle is within tolerance.
const Bracket* best_bracket() {
    const Bracket* best = nullptr;
    for (const Bracket& e : brackets.entries) {
        if (std::fabs(e.angle) < kAngleTolerance && (best == nullptr || e.factor < best->factor)) best = &e;
    }
    return best;
}

}  // namespace

double resistance_direction(const StripSection& section, const ExtraLayers& layers, double N, double M, double eps_top,
                            double eps_bottom, double& factor) {
    double nr = 0.0, mr = 0.0;
    layer_set_forces(section, layers.areas, layers.levels, layers.n, eps_top, eps_bottom, layers.steel_choice, nr, mr);
    // x is the cross product and y the dot product of the action (N, M) with the resistance (nr,
    // mr). For N = -1, M = 0.5, nr = -2, mr = 1: x = 0, y = 2.5, factor 2.5/1.25 = 2 and angle 0.
    const double x = N * mr - M * nr;
    const double y = N * nr + M * mr;
    factor = y / (N * N + M * M);
    return std::atan2(x, y);
}

std::int32_t ultimate_state_for_forces(const StripSection& section, const ExtraLayers& layers, double N, double M,
                                       UltimateState& out) {
    if (small(N) && small(M)) {
        out = {kUnbounded, 0.0, 0.0};
        return kUltimateFound;
    }
    // Pure axial force or pure bending goes to its own routine.
    if (small(N) || small(M)) return ultimate_state_axial_or_bending(section, layers, N, M, out);

    const Solve solve{section, layers, N, M};
    brackets = BracketTable{};
    int side = M >= 0.0 ? 1 : 0;
    bool other_side_tried = false;
    const double eps_lim0 = layers.steel_choice != 0
                                ? section.bar_steel.limit_strain
                                : std::min(section.layer1_steel.limit_strain, section.layer2_steel.limit_strain);
    // The first step spans half the strain range. For example, a limit of 0.01 and eps_clim of
    // -0.0035 give a step of -0.00675.
    double step = -(eps_lim0 - section.concrete_limit_strain) / 2;

    for (;;) {
        const UltimateBoundary g = side_boundary(section, layers, side);
        // Each walk starts at uniform tension with fresh probe memory, so no bracket spans two
        // walks.
        double a = g.eps_slim, b = g.eps_slim;
        memory = ProbeMemory{};
        if (layers.n == 0 && !start_search(solve, g, side, step, a, b)) {
            out = {};
            return kStartSearchUnsettled;
        }
        for (long k = 1;; ++k) {
            const Pair p = to_levels(side, a, b);
            probe_direction(solve, p.a, p.b, step);
            const DomainStep r = step_ultimate_domain(a, b, g, step);
            if (r == kCompressionEndReached || r == kStateOffBoundary || k >= kWalkLimit) break;
        }
        // With no sign change, the other side is tried, and after both sides the step is divided
        // by ten.
        if (brackets.count == 0) {
            side = 1 - side;
            if (!other_side_tried) {
                other_side_tried = true;
            } else {
                step *= 0.1;
                other_side_tried = false;
                if (std::fabs(step) <= kSmallestStep) break;
            }
            continue;
        }
        side = refine_brackets(solve, side);
        if (const Bracket* best = best_bracket(); best != nullptr) {
            out = {best->factor, best->eps_top, best->eps_bottom};
            return kUltimateFound;
        }
        // Refinement found no acceptable bracket, so the walk repeats with a tenfold finer step.
        step *= 0.1;
        brackets.count = 0;
        if (std::fabs(step) <= kSmallestStep) break;
    }
    out = {};
    return kStepExhausted;
}

}  // namespace calc::concrete::model
