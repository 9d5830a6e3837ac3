// Bending designs and service strain states of strip sections, next to the kernel's own
// strain-state solve of a rectangle with two bars as a general section. Each case reports the
// calls of layer_set_forces per run and the path it took (code, result flags).

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calc/concrete/kernel/entries.h"
#include "calc/concrete/model/general_section.h"
#include "calc/concrete/model/kernel_glue.h"
#include "calc/concrete/model/materials.h"
#include "calc/concrete/model/service_state.h"
#include "calc/concrete/model/strip_resultants.h"
#include "calc/concrete/model/ultimate_design.h"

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

}  // namespace

BENCHMARK_MAIN();
