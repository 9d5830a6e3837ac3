#pragma once
// The door of calc/extracts: the result extracts and postview files of the runs: the system and
// section extracts of the first conversion, the result blocks and pictures of every load case and
// combination, the model tables of the listing, and the handles the run keeps open on them for
// the design checks. The writers of the conversion read its tables of the first pass through one
// view (table starts are integer indices of the work array). The other rooms include this
// header, not the ones it names.

#include <cstdint>
#include <vector>

#include "calc/extracts/extract_files.h"  // the binary side of the extracts
#include "calc/extracts/model_tables.h"   // lines of the model tables of the listing
#include "calc/extracts/model_walk.h"     // the system walk over beams, segments and points
#include "calc/extracts/result_blocks.h"  // the result blocks of a load case or combination
#include "calc/extracts/result_output.h"  // what the kernel hands to the result writers
#include "calc/run/conversion/convert_model.h"
#include "calc/sections/entry.h"

namespace calc::extracts {

// The view of the conversion's tables that both writers read, with its segment steps.
ConversionTableView conversion_table_view(const run::conversion::ConversionTables& tables, run::base::WorkArray& array);

// Writes <id>syst.pvw and <id>syst.xtr and creates the four empty result extracts
// (<id>last.xtr, <id>lkom.xtr, <id>klst.xtr, <id>klkm.xtr), which `result_files` keeps open for
// the result blocks of the run. Marks the detail beam points in their table and keeps the
// segment order list for the result writers. A file that cannot be written stops the run with a
// numbered message naming it. `result_files` also keeps <id>syst.xtr open, for the design
// checks of the run to read through the same handle.
void syspvw(const ConversionTableView& tables, ResultExtractFiles& result_files);

// Writes the section extract <id>bem.xtr, one record per evaluation point of each beam, with
// the plastic values of rolled profiles from the installation's profile table; `result_files`
// keeps it open for the design checks of the run.
void bemdat(const ConversionTableView& tables, ResultExtractFiles& result_files);

// The work of syspvw and bemdat without the run trace, the phase timing and (for the section
// extract) with the given profile source; without `result_files` the result extracts are closed
// again once created, and the system and section extracts are closed when written (their images
// kept while result images are, extract_files.h).
void write_system_files(const ConversionTableView& tables, ResultExtractFiles* result_files = nullptr);
void write_section_extract(const ConversionTableView& tables, sections::ProfileSource* profiles,
                           ResultExtractFiles* result_files = nullptr);

// The segment order list of the last syspvw: the global segment number of every segment in the
// order of the beam walk; entry K - 1 belongs to the kernel's member K. Empty before the first
// call; valid for the rest of the run.
const std::vector<std::int16_t>& segment_order();

// The number of beam points P of the last syspvw (the records per block of the beam-point result
// extracts).
std::int32_t system_point_count();

}  // namespace calc::extracts
