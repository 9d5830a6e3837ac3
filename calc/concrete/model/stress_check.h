#pragma once
// The stresses that a designed reinforcement carries under one pair of section forces: the steel
// stress of each bar layer and the most compressive concrete stress, on the strip section by the
// engine's own strain state, on the general section by the kernel.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "calc/concrete/model/general_section.h"
#include "calc/concrete/model/kernel_glue.h"
#include "calc/concrete/model/korven_state.h"
#include "calc/concrete/model/strip_section.h"

namespace calc::concrete::model {

// Forces in kN and kNm, dimensions in cm, areas in cm², stresses in MN/m².
struct StressCheckBlock {
    double N = 0, M = 0;    // for the steel stresses
    double Nc = 0, Mc = 0;  // for the concrete stress
    std::int32_t form = 0;
    double b = 0, h = 0, b1 = 0, t1 = 0, b2 = 0, t2 = 0, d1 = 0, d2 = 0;
    const MaterialPart* materials = nullptr;
    double A1 = 0, A2 = 0;  // A1 receives a negative code on failure
    double stress_1 = 0, stress_2 = 0;
    double first_stress_1 = 0, first_stress_2 = 0;  // before compression is set to 0
    double concrete_stress = 0, first_concrete_stress = 0;
};

enum StressCheckResult : std::int32_t {
    kStressChecked = 0,
    kStressCheckFailed = 1,
    kStressKernelFailed = 4,
};

// Kernel point numbers of the two bar layers ([first, end) each) and of the concrete outline.
struct KernelPointRanges {
    std::array<std::int32_t, 2> first{};
    std::array<std::int32_t, 2> end{};
    std::int32_t concrete_points = 0;
};

// Writes `sigma_s_check`, `sigma_b_check` and their first values (kN/m²) into the state.
// `areas` holds A1 (layer 1) and A2 and may receive a negative code in A1.
std::int32_t stress_check(KorvenState& state, std::span<const ForceRow> rows, double h, const KernelPointRanges& points,
                          const GroupSlots* slots, std::span<double> forces, KernelResults& results,
                          std::array<double, 2>& areas);

std::int32_t strip_stress_check(StressCheckBlock& block);

// The general section's steps for a row: whether it is stress-free, and, when the kernel finds
// no strain plane, whether the gross section's edge stresses (kN/m², tension positive) stay
// below the steel's yield stress.
bool general_row_stress_free(const KorvenState& state, const ForceRow& row, const std::array<double, 2>& areas);
bool gross_section_holds(const KorvenState& state, double h, double N, double M);
std::unique_ptr<StripSection> strip_section_from_block(const StressCheckBlock& block);

// Test seam: when set, the strip stress check runs this instead.
using StripStressCheck = std::int32_t (*)(StressCheckBlock&);
StripStressCheck& strip_stress_check_override();

}  // namespace calc::concrete::model
