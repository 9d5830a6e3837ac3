#pragma once
// The door of calc/run/conversion: the model conversion, which turns the calculation input
// <id>.EIN into the kernel input of one pass: the input file and its chapters, the intake of
// nodes, beams, sections, loads and groups, the division of the beams, and the kernel input as
// a value (`KernelInput`) with its writer of <id>YYTK.EIN. The other rooms include this header,
// not the ones it names.

#include <cstdint>

#include "calc/run/base/entry.h"
#include "calc/run/conversion/beam_division.h"         // division points of the beams
#include "calc/run/conversion/conversion_messages.h"   // messages of the model conversion
#include "calc/run/conversion/conversion_tables.h"     // the tables the conversion leaves
#include "calc/run/conversion/input_file.h"            // the calculation input and its chapters
#include "calc/run/conversion/kernel_input_records.h"  // the kernel input as records of fields
#include "calc/run/conversion/kernel_input_writer.h"   // the writer of <id>YYTK.EIN
#include "calc/run/conversion/model_intake.h"          // the structural half of the conversion
#include "calc/sections/entry.h"

namespace calc::run::conversion {

// Converts the model for a pass of `analysis_kind` into `work`, the work array ending at `last`, and
// into `kernel_input`, the value the pass's model build reads; <id>YYTK.EIN is written from it.
// The rolled profiles come from the run's profile table `profiles`. Opens the run status
// protocol on its first call; writes the system postview file and the system extracts only while `conversion_count` is
// 0 and then raises it (RunObserver::system_extracts, calc/run/base/progress.h). `success` becomes 1, or 0 for
// an iterative pass whose model has neither imperfection sets nor combinations. The steps and the
// extracts are announced to `observer`.
// The calculation input is `input`, as the run read it (null: it could not be read, and the
// conversion stops with its message).
void convert_model(base::WorkArray& work, std::int32_t last, AnalysisKind analysis_kind, std::int32_t& conversion_count,
                   std::int32_t& success, KernelInput& kernel_input, sections::RunProfileTable& profiles,
                   const CalculationInputText* input, base::RunObserver& observer = base::quiet_observer());
// The same, with the calculation input read from <id>.EIN of the run's identifier.
void convert_model(base::WorkArray& work, std::int32_t last, AnalysisKind analysis_kind, std::int32_t& conversion_count,
                   std::int32_t& success, KernelInput& kernel_input, sections::RunProfileTable& profiles,
                   base::RunObserver& observer = base::quiet_observer());

}  // namespace calc::run::conversion
