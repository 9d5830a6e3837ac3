#pragma once
// Entries of the concrete kernel: open, one computation on the section held in the kernel
// storage, close.

#include <cstdint>
#include <span>
#include <string_view>

namespace calc::concrete::kernel {

// Stores the output unit (negative: the kernel prints nothing and opens no file) and, with an
// output name, opens the kernel's files. 0 when open, 1 when a file could not be opened.
std::int32_t korven_open(std::string_view input_name, std::string_view output_name, std::string_view project_name,
                         std::int32_t unit);

// Ends the kernel's use (closes its files); always 0.
std::int32_t korven_close();

// Computation modes.
enum ComputeMode : std::int32_t {
    kModeResultants = 1,   // values: angle ALF.K (degrees), fibre-1 strain, fibre-2 strain
    kModeStrainState = 2,  // values: N, MY, MZ
    kModeSafety = 3,       // values: N, MY, MZ
    kModeDesign = 4,       // values: N, MY, MZ, GAMMA, minmue, maxmue (per cent)
};

// Runs one computation; control: detail switch (0/1), trace level (-1..3), then mode 1: 1
// (fibre 2 on the concrete) or 2 (on the steel); mode 4: first and last design group.
// Returns 0 when a computation ran, whether or not the kernel routine reported a numerical
// failure, and copies the 535 results into `result`; returns 1 (result untouched) when the
// request is refused. The numerical failure of the kernel routine is left in
// korven_error_word().
std::int32_t korven_compute(std::int32_t& mode, std::span<const double> values, std::span<const std::int32_t> control,
                            std::span<double> result);

// The error word of the last computation: 0, or 1 when its kernel routine failed (no
// strain plane, safety factor or design was found; results 4..20 are then 0).
std::int32_t korven_error_word();

}  // namespace calc::concrete::kernel
