// The whole ultimate-state design of a concrete check (bending and shear) over many force rows,
// on the strip section and on the general section through the kernel, next to the kernel's own
// strain-state solve and design of the same rectangle. A row of the strip section should cost
// at most 4 kernel strain-state solves, a row of the general section at most 3 kernel designs,
// and 10,000 rows at most 11 times 1,000 rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/concrete/kernel/entries.h"
#include "calc/concrete/model/design_entry.h"
#include "calc/concrete/model/general_section.h"
#include "calc/concrete/model/group_queries.h"
#include "calc/concrete/model/kernel_glue.h"
#include "calc/concrete/model/materials.h"

namespace {

using namespace calc::concrete::model;

// Rectangle 30 × 60 cm, edge distances 5 cm, B25, BSt 500 S, automatic factor, with shear.
KorvenState rectangle_check() {
    KorvenState s;
    s.section_type = kRectangle;
    s.Q_a = {60, 0, 0, 30, 0, 0};
    s.hs = {5, 5};
    s.Ab = 0.18;
    s.material.concrete_count = 1;
    s.material.steel_count = 2;
    s.material.concrete_rows.resize(1);
    s.material.steel_rows.resize(2);
    s.material.concrete_rows[0].btg = 1;
    s.material.steel_rows[0].bstg = 2;
    s.material.steel_rows[1].bstg = 2;
    korven_materials(s.material);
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

void kernel_strain_state(benchmark::State& st) { kernel_solve(st, calc::concrete::kernel::kModeStrainState); }
void kernel_design(benchmark::State& st) { kernel_solve(st, calc::concrete::kernel::kModeDesign); }

BENCHMARK(kernel_strain_state);
BENCHMARK(kernel_design);
BENCHMARK(strip_section_rows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(general_section_rows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
