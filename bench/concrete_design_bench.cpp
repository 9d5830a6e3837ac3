// Bending designs and service strain states of strip sections, next to the kernel's own
// strain-state solve of a rectangle with two bars as a general section. Each case reports the
// calls of layer_set_forces per run and the path it took (code, result flags).
//
// Then the whole ultimate-state design of a concrete check (bending and shear) over many force
// rows, on the strip section and on the general section through the kernel, next to the kernel's
// own strain-state solve and design of the same rectangle. A row of the strip section should
// cost at most 4 kernel strain-state solves, a row of the general section at most 3 kernel
// designs, and 10,000 rows at most 11 times 1,000 rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/entry.h"

namespace {

using namespace calc::concrete::model;

KorvenState state_of(std::int32_t type, std::array<double, 6> q) {
    KorvenState s;
    s.section_type = type;
    s.Q_a = q;
    s.hs = {5, 5};
    s.material.concrete_count = 1;
    s.material.steel_count = 2;
    s.material.concrete_rows.resize(1);
    s.material.steel_rows.resize(2);
    s.material.concrete_rows[0].btg = 1;
    s.material.steel_rows[0].bstg = 2;
    s.material.steel_rows[1].bstg = 2;
    korven_materials(s.material);
    return s;
}

struct Form {
    const char* name;
    KorvenState state;
    std::int32_t mode;
    double scale;  // of the actions
};

std::vector<Form> forms() {
    return {
        {"rectangle", state_of(kRectangle, {60, 0, 0, 30, 0, 0}), kIndependentLayers, 1.0},
        {"T-beam", state_of(kTBeam, {60, 15, 0, 30, 100, 0}), kIndependentLayers, 1.0},
        {"I-beam", state_of(kIBeam, {80, 15, 20, 25, 100, 60}), kEqualLayers, 1.0},
        {"circle", state_of(kCircleOrRing, {30, 0, 0, 0, 0, 0}), kRingBars, 1.0},
        {"ring", state_of(kCircleOrRing, {50, 30, 0, 0, 0, 0}), kRingBars, 2.0},
    };
}

struct Action {
    const char* name;
    double N, M, min_ratio;
};

constexpr Action kActions[] = {
    {"bending", 0.0, 200.0, 0.0},
    {"negative bending", 0.0, -150.0, 0.0},
    {"compression inside", -1000.0, 50.0, 0.0},
    {"compression outside", -300.0, 250.0, 0.0},
    {"tension inside", 300.0, 20.0, 0.0},
    {"tension outside", 200.0, 180.0, 0.0},
    {"pure compression", -2500.0, 0.0, 0.0},
    {"bending, minimum ratio", 0.0, 60.0, 0.8},
    {"compression, minimum ratio", -1000.0, 0.0, 0.8},
    {"large compression and bending", -3000.0, 150.0, 0.8},
};

StripSection section_of(const Form& f, double min_ratio) {
    auto s = build_parametric_section(f.state);
    if (f.state.section_type != kCircleOrRing) s->axis_level = s->height / 2;
    s->min_ratio = min_ratio;
    s->inner_bar_fraction = f.state.Q_a[kTopFlangeThickness] > 0.0 ? 1.0 : 0.0;
    return *s;
}

void design(benchmark::State& st, Form f, Action a) {
    StripSection s = section_of(f, a.min_ratio);
    SectionDesignResult r;
    std::int32_t code = 0;
    const std::uint64_t before = layer_set_forces_calls();
    for (auto _ : st) {
        StripSection work = s;
        code = section_ultimate_design(work, a.N * f.scale, a.M * f.scale, 0.0, f.mode, r);
        benchmark::DoNotOptimize(r);
    }
    st.counters["set_forces"] =
        benchmark::Counter(static_cast<double>(layer_set_forces_calls() - before) / st.iterations());
    st.counters["code"] = code;
    st.counters["flags"] = r.flags;
}

void service(benchmark::State& st, Form f, Action a) {
    StripSection s = section_of(f, 0.0);
    // Circles and rings carry their bars as two layers at the outer ring's extreme levels here,
    // as the ring design places its main levels.
    if (f.state.section_type == kCircleOrRing) {
        s.layer1_level = s.axis_level - s.ring_radius_1;
        s.layer2_level = s.axis_level + s.ring_radius_1;
    }
    const double areas[] = {8e-4, 12e-4};
    const double levels[] = {s.layer1_level, s.layer2_level};
    double top = 0, bottom = 0;
    std::int32_t code = 0;
    const std::uint64_t before = layer_set_forces_calls();
    for (auto _ : st) {
        code = service_strain_state(s, {areas, levels, 2, 0}, a.N * f.scale / 1.75, a.M * f.scale / 1.75, 0.995, top,
                                    bottom);
        benchmark::DoNotOptimize(top);
    }
    st.counters["set_forces"] =
        benchmark::Counter(static_cast<double>(layer_set_forces_calls() - before) / st.iterations());
    st.counters["code"] = code;
}

// The kernel's strain state of the rectangle 0.30 × 0.60 with two bars.
void kernel_strain_state(benchmark::State& st) {
    KorvenState state = state_of(kRectangle, {60, 0, 0, 30, 0, 0});
    state.layer_area_1 = 12e-4;
    state.layer_area_2 = 4e-4;
    GroupSlots slots{};
    GeneralSection* section = build_general_section(state, slots);
    korven_start(section, 1);
    KernelResults result{};
    const double forces[] = {-500.0, 100.0, 0.0};
    for (auto _ : st) {
        korven_compute_glue(calc::concrete::kernel::kModeStrainState, forces, result);
        benchmark::DoNotOptimize(result);
    }
    korven_stop();
    general_section_free(section);
}

int register_cases() {
    benchmark::RegisterBenchmark("kernel_strain_state/rectangle", kernel_strain_state);
    for (const Form& f : forms()) {
        for (const Action& a : kActions) {
            benchmark::RegisterBenchmark((std::string("design/") + f.name + "/" + a.name).c_str(), design, f, a);
        }
        for (const Action& a : kActions) {
            if (a.min_ratio > 0.0) continue;
            benchmark::RegisterBenchmark((std::string("service/") + f.name + "/" + a.name).c_str(), service, f, a);
        }
    }
    return 0;
}

const int registered = register_cases();

// The whole ultimate-state design of a concrete check.
// Rectangle 30 × 60 cm, edge distances 5 cm, B25, BSt 500 S, automatic factor, with shear.
KorvenState rectangle_check() {
    KorvenState s = state_of(kRectangle, {60, 0, 0, 30, 0, 0});
    s.Ab = 0.18;
    s.druck = 1;
    s.maxmue = 9.0;
    s.schub = 1;
    s.abmindern = 1;
    s.bstg = 2;
    s.further_values = {-1.0, -1.0};
    s.stress_rows.count = 1;
    s.stress_rows.rows.resize(2);
    return s;
}

// A uniform value in [0, 1) of row k and component c, the same for every set size.
double spread(std::int64_t k, std::uint64_t c) {
    std::uint64_t x = static_cast<std::uint64_t>(k) * 3 + c + 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    x ^= x >> 31;
    return static_cast<double>(x >> 11) * 0x1.0p-53;
}

constexpr std::int64_t kLargestSet = 10000;

// N from -2000 to +400 kN, M from -300 to +300 kNm, Q from 50 to 200 kN, well mixed. A smaller
// set takes evenly spaced rows of the largest one, so that every set holds the same mix.
void fill_rows(KorvenState& s, std::int64_t n) {
    const std::int64_t stride = std::max<std::int64_t>(1, kLargestSet / n);
    s.row_count = static_cast<std::int32_t>(n);
    s.rows.assign(static_cast<std::size_t>(n), ForceRow{});
    s.results.assign(static_cast<std::size_t>(n), ResultRow{});
    for (std::int64_t i = 0; i < n; ++i) {
        ForceRow& F = s.rows[static_cast<std::size_t>(i)];
        const std::int64_t k = i * stride;
        F.N = -2000.0 + 2400.0 * spread(k, 0);
        F.M = -300.0 + 600.0 * spread(k, 1);
        F.Q = 50.0 + 150.0 * spread(k, 2);
        F.gQ = 1.75;
    }
}

void design_rows(benchmark::State& st, std::int32_t general) {
    KorvenState s = rectangle_check();
    fill_rows(s, st.range(0));
    korven_globals().korven_general_section = general;
    std::int32_t outcome = 0;
    for (auto _ : st) {
        outcome = korven_design(s);
        benchmark::DoNotOptimize(s.results.data());
    }
    korven_globals().korven_general_section = 0;
    st.counters["rows"] = static_cast<double>(st.range(0));
    st.counters["per_row_us"] = benchmark::Counter(static_cast<double>(st.iterations() * st.range(0)),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    st.counters["failed"] = outcome;
}

void strip_section_rows(benchmark::State& st) { design_rows(st, 0); }
void general_section_rows(benchmark::State& st) { design_rows(st, 1); }

// One kernel computation of `mode` on the rectangle with its two reference layers.
void kernel_solve(benchmark::State& st, std::int32_t mode) {
    KorvenState s = rectangle_check();
    s.layer_area_1 = s.layer_area_2 = 0.0001;
    GroupSlots slots{};
    GeneralSection* section = build_general_section(s, slots);
    // Both layers carry their reference areas and take part in a design.
    slots[kBottomBarsSlot]->switch_record = switch_design;
    slots[kTopBarsSlot]->switch_record = switch_design;
    korven_start(section, 1);
    KernelResults result{};
    const double values[] = {-500.0, 150.0, 0.0, 0.0, 0.0, 9.0};  // automatic factor, no minimum ratio
    for (auto _ : st) {
        korven_compute_glue(mode, values, result);
        benchmark::DoNotOptimize(result);
    }
    st.counters["factor"] = result[kPlaceFactor];
    korven_stop();
    general_section_free(section);
}

void kernel_solve_strain_state(benchmark::State& st) { kernel_solve(st, calc::concrete::kernel::kModeStrainState); }
void kernel_solve_design(benchmark::State& st) { kernel_solve(st, calc::concrete::kernel::kModeDesign); }

BENCHMARK(kernel_solve_strain_state);
BENCHMARK(kernel_solve_design);
BENCHMARK(strip_section_rows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(general_section_rows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
