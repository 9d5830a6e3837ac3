#pragma once
// Starts the concrete kernel on a general section, runs its computations and stops it. Before
// every computation the section's lines and group switches are copied again, so that what the
// design routines changed on the section reaches the kernel.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/general_section.h"

namespace calc::concrete::model {

// The kernel entries the glue calls; tests put fakes in.
struct KernelCalls {
    std::int32_t (*open)(std::string_view input, std::string_view output, std::string_view project, std::int32_t unit);
    std::int32_t (*compute)(std::int32_t& mode, std::span<const double> values, std::span<const std::int32_t> control,
                            std::span<double> result);
    std::int32_t (*error_word)();
    std::int32_t (*close)();
    void (*report)(std::int32_t unit, std::int32_t picture);
};

// The calls of the engine's run in progress (engine_run.h), initially the kernel's own.
KernelCalls& kernel_calls();
// The kernel's own calls.
KernelCalls real_kernel_calls();

// Places of the result vector (counted from 0).
enum KernelPlace : int {
    kPlaceN = 3,
    kPlaceMY = 4,
    kPlaceMZ = 5,
    kPlaceFactor = 6,  // safety factor (mode 3) or GAMMA (mode 4)
    kPlaceEps1B = 15,
    kPlaceEps2B = 16,
    kPlaceEps2S = 17,
    kPlaceFaktor = 18,
    kPlaceMue = 19,
    kPlaceRefY = 20,
    kPlaceRefZ = 21,
    kPlaceFirstStress = 22,  // + kernel point
    kPlaceMinimumIndicator = 534,
};

struct GlueState {
    std::int32_t korven_open_flag = 0;
    std::int32_t korven_unit = 0;
    GeneralSection* korven_section = nullptr;
    std::int32_t first_design_group = 0;  // 1-based
    std::int32_t last_design_group = 0;
};

// The glue's state of the engine's run in progress (engine_run.h).
GlueState& glue_state();

// 1 when the kernel is started with the section; a started kernel is stopped first when
// `restart` is set.
std::int32_t korven_start(GeneralSection* section, std::int32_t restart);

// One computation of mode 1 to 4 (ComputeMode) with `values` (mode 1: angle, fibre-1 strain,
// fibre-2 strain, fibre choice; modes 2 and 3: N, MY, MZ; mode 4: N, MY, MZ, GAMMA, minmue,
// maxmue). 1 with the results; 0 with 535 zeros. After a numerical failure of the kernel the
// results are zero except places 20 and 21, and the return is 1.
std::int32_t korven_compute_glue(std::int32_t mode, std::span<const double> values, KernelResults& result);

// 1 when a started kernel was closed successfully.
std::int32_t korven_stop();

std::int32_t copy_kernel_lines(const GeneralSection* section);
std::int32_t copy_kernel_group(const GeneralSection* section, const SectionGroup* group, std::int32_t i,
                               std::int32_t first_point);

}  // namespace calc::concrete::model
