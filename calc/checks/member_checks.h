#pragma once
// The steel and timber families in the evaluation: their operations of CheckKindOps (the
// extremisation row, the load-collective row and the result store) and their lines in the
// frames of the detail print list (check heading, section description, summaries). Each reads
// the point's design record through the check data and leaves the computation to
// steel_checks.h and timber_checks.h.

#include <cstdint>

#include "calc/checks/check_hooks.h"

namespace calc::checks {

std::uint32_t steel_extremisation_row(CheckRun& run, const CheckKindParams* params, std::int32_t point, int component,
                                      int bound, const double* forces, double* values,
                                      const ExtremisationNode* extremisation, void* unused);
std::uint32_t evaluate_steel_point(CheckRun& run, const CheckKindParams* params, std::int32_t point,
                                   const double* forces, double* values, const LoadCollectiveNode* collective,
                                   void* unused);
std::uint32_t store_steel_point(CheckRun& run, int first, const CheckKindParams* params, std::int32_t point,
                                const double* values, double* summary_row, void* unused1, void* unused2);

std::uint32_t timber_extremisation_row(CheckRun& run, const CheckKindParams* params, std::int32_t point, int component,
                                       int bound, const double* forces, double* values,
                                       const ExtremisationNode* extremisation, void* unused);
std::uint32_t evaluate_timber_point(CheckRun& run, const CheckKindParams* params, std::int32_t point,
                                    const double* forces, double* values, const LoadCollectiveNode* collective,
                                    void* unused);
std::uint32_t store_timber_point(CheckRun& run, int first, const CheckKindParams* params, std::int32_t point,
                                 const double* values, double* summary_row, void* unused1, void* unused2);

// Registers the steel and timber lines in the family printers of the detail print list.
void fill_member_check_printers(CheckRun& run);

}  // namespace calc::checks
