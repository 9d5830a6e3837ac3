#pragma once
// The one design state record of the concrete section engine and the globals that the bridge
// and the engine share.
//
// Units: lengths in cm, reinforcement in cm², the concrete area `Ab` in m², forces in kN,
// moments in kNm, stresses in MN/m², strains in per mille, reinforcement ratios in percent.
// Every per-layer array holds layer 1 (bottom; circle or ring: outer bars) at index 0 and
// layer 2 (top; ring: inner bars) at index 1; only `hs` is stored top first.

#include <array>
#include <cstdint>
#include <vector>

#include "calc/concrete/kernel/entry.h"

namespace calc::concrete::model {

enum SectionType : std::int32_t {
    kRectangle = 0,
    kTBeam = 1,
    kIBeam = 2,
    kCircleOrRing = 3,
};

// Slots of `Q_a`.
enum SectionDimension : int {
    kHeight = 0,              // circle or ring: outer radius
    kTopFlangeThickness = 1,  // ring: inner radius (below 0.001: a full circle)
    kBottomFlangeThickness = 2,
    kWebWidth = 3,  // rectangle: the width
    kTopFlangeWidth = 4,
    kBottomFlangeWidth = 5,
};

// Slots of `hs`, top first.
enum EdgeDistance : int {
    kTopLayerDistance = 0,     // ring: inner bars from the inner surface
    kBottomLayerDistance = 1,  // ring: outer bars from the outer surface
};

inline constexpr int kConcreteNameLength = 10;
inline constexpr int kSteelNameLength = 13;

struct ConcreteRow {
    std::int32_t btg = 0;  // grade index 0 to 4
    std::int32_t lightweight = 0;
    std::array<char, kConcreteNameLength> name{};
    double betaR = 0;   // design strength
    double betaWN = 0;  // nominal strength
    double epsc2 = 0;   // strain at the end of the parabola (negative)
    double epsc2u = 0;  // ultimate strain (negative)
    double expc = 0;    // parabola exponent
    double Ec = 0;
    double density = 0;  // kg/m³
    double spare = 0;
    double eta1 = 0;
    double betabz = 0;  // tensile strength
};

struct SteelRow {
    std::int32_t bstg = 0;  // grade index 0 to 2
    std::array<char, kSteelNameLength> name{};
    double betaS = 0;
    double betaZ = 0;
    double epssu = 0;  // ultimate strain
    double epss2 = 0;  // second strain value of the steel line
    double Es = 0;
    double spare = 0;
};

struct MaterialPart {
    std::int32_t code = 0;  // 0: DIN 1045 (7.88)
    double concrete_factor = 0;
    double steel_factor = 0;
    std::int32_t concrete_count = 0;
    std::int32_t steel_count = 0;
    std::vector<ConcreteRow> concrete_rows;
    std::vector<SteelRow> steel_rows;
};

struct ForceRow {
    double g = 0;  // partial factor of N and M
    double N = 0;  // kN, tension positive
    double M = 0;  // kNm
    std::array<double, 3> driver_values{};
    double gQ = 0;
    double Q = 0;
    double spare = 0;
};

// Result bits of a ResultRow.
enum ResultFlag : std::int32_t {
    kCompressionAboveTension = 0x20,
    kStrainStateNotFound = 0x40,
    kRatioAboveMaximum = 0x8,
    kMinimumRatioApplied = 0x4,
    kNoShearStrainState = 0x100,
    kIterationLimit = 0x800,
    kShearLimitExceeded = 0x1000,
    kFullyCompressed = 0x4000,
    kFullyInTension = 0x8000,
    kShearReportedFailed = 0x20000,
};

// A row's bending design failed when any of these is set.
inline constexpr std::int32_t kBendingFailed = kRatioAboveMaximum | kStrainStateNotFound | kIterationLimit;

struct ResultRow {
    double gamma_B = 0;
    double eps_b1u = 0;
    double eps_s2u = 0;
    double eps_b2u = 0;
    double As_1 = 0;
    double As_2 = 0;
    double xd = 0;
    double zd = 0;
    double d_eff = 0;
    std::int32_t flags = 0;
    std::array<double, 3> TAU{};
    std::array<double, 3> TAU0{};
    std::array<double, 3> ASQ{};
    double sigma_II_2 = 0;
    std::array<std::int32_t, 3> SB{};
    double sigma_b_min = 0;
    double sigma_s_1 = 0;
    double sigma_s_2 = 0;
};

// An extra list of force rows that keeps its storage across calls.
struct ForceRowList {
    std::int32_t count = 0;
    std::vector<ForceRow> rows;
};

using LayerValues = std::array<double, 4>;

inline constexpr int kKernelValueCount = 10;
using KernelResults = std::array<double, calc::concrete::kernel::kResultCount>;

// The vectors of the design driver; every computation refills them before use.
struct DriverVectors {
    std::array<double, kKernelValueCount> design_values{};
    std::array<double, kKernelValueCount> resultant_values{};
    KernelResults kernel_results{};
};

struct KorvenState {
    // Section.
    std::int32_t section_type = 0;
    std::array<double, 6> Q_a{};
    std::array<double, 2> hs{};
    double Ab = 0;
    double second_moment = 0;   // cm⁴ × 0.0001
    double centroid_depth = 0;  // below the top edge, cm

    MaterialPart material;

    // Force rows; `rows` and `results` hold `row_capacity` rows each.
    std::int32_t row_count = 0;
    std::vector<ForceRow> rows;

    // Design parameters.
    std::int32_t run_kind = 0;  // 0 ultimate state, 4 serviceability
    double minmue = 0;
    double maxmue = 0;
    double AS0_2 = 0;
    double AS0_1 = 0;
    std::int32_t druck = 0;
    std::int32_t riss = 0;
    std::int32_t modus = 0;
    std::int32_t k0 = 0;
    std::int32_t zeile = 0;
    std::int32_t verbund = 0;
    std::array<double, 2> grenzstab{};
    double kzt = 0;
    double wcal = 0;
    std::int32_t swing = 0;
    std::int32_t fatigue_setting_1 = 0, fatigue_setting_2 = 0, fatigue_setting_3 = 0;
    std::int32_t age_days = 0;
    double zuldsigma_given = 0;
    std::int32_t schub = 0;
    std::int32_t typ = 0;
    std::int32_t bstg = 0;
    std::int32_t abmindern = 0;
    std::int32_t check_option2 = 0, check_option3 = 0, check_option4 = 0;
    std::array<double, 2> further_values{};
    ForceRowList crack_rows;
    ForceRowList fatigue_rows;
    ForceRowList stress_rows;
    double minmue_eff = 0;
    double maxmue_eff = 0;
    double layer_area_1 = 0;
    double layer_area_2 = 0;
    std::array<double, 3> kernel_values{};
    double zuldsigma = 0;

    // Results.
    std::vector<ResultRow> results;
    LayerValues ASB{};
    LayerValues minAs{};
    LayerValues dASR{};
    LayerValues dASS{};
    double total_reinforcement = 0;
    LayerValues sigma_max{};
    LayerValues lim_ds{};
    LayerValues dsig_max_req{}, dsig_min_req{};
    LayerValues dsig_max_base{}, dsig_min_base{};
    LayerValues sigma_s_check{};
    LayerValues sigma_s_check_first{};
    std::array<double, 2> sigma_b_check{};
    std::array<double, 2> sigma_b_check_first{};
    // The design driver's vectors, kept with the state the driver works on.
    DriverVectors driver_vectors;
};

// Globals of the bridge and the engine.
struct KorvenGlobals {
    KorvenState* korven_state = nullptr;
    std::int32_t korven_first_call = 0;
    std::int32_t row_capacity = 0;
    std::int32_t korven_general_section = 0;
    double korven_force_factor = 0;
    std::int32_t korven_stress_results = 0;
    LayerValues given_reinforcement{};
};

// The record and the globals of the engine's run in progress (engine_run.h).
KorvenState& korven_state();
KorvenGlobals& korven_globals();

// Grows `rows` and `results` of the record together so that both hold at least `count` rows
// (`row_capacity` follows); a smaller count keeps the larger storage.
void reserve_force_rows(KorvenState& state, KorvenGlobals& globals, std::int32_t count);

// Copies the strip section's shape, its two layer distances and its material into a request of
// the crack or the fatigue check: both take the same fields under the same names.
template <class Request>
void copy_strip_section(const KorvenState& s, Request& q) {
    q.section_type = s.section_type;
    q.b = s.Q_a[kWebWidth];
    q.h = s.Q_a[kHeight];
    q.b_top = s.Q_a[kTopFlangeWidth];
    q.t_top = s.Q_a[kTopFlangeThickness];
    q.b_bottom = s.Q_a[kBottomFlangeWidth];
    q.t_bottom = s.Q_a[kBottomFlangeThickness];
    q.a_top = s.hs[kTopLayerDistance];
    q.a_bottom = s.hs[kBottomLayerDistance];
    q.material = &s.material;
}

}  // namespace calc::concrete::model
