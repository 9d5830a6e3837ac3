#pragma once
// The door of calc/run/base: what a calculation run keeps and offers from its start to its end,
// for the driver and every room of calc. The run in progress (`Run`) owns the protocol, listing,
// traces, lock and the tables the passes share; around it lie the work array with its memory
// budget, the run status with its messages and the one fatal stop, the signals, the record files
// of the analysis and the observer that receives what the rooms announce. The other rooms include
// this header, not the ones it names.

#include "calc/run/base/component_lock.h"      // one run per component: the lock file <id>.LCK
#include "calc/run/base/float_key_sort.h"      // sorting fixed-length records by their real keys
#include "calc/run/base/listing.h"             // the listing <id>xx.dru
#include "calc/run/base/memory.h"              // the memory manager behind the work array (VEMOMEM)
#include "calc/run/base/output_file.h"         // the completeness check of a written C stream
#include "calc/run/base/phase_trace.h"         // PLANEFRAME_PHASE_TRACE
#include "calc/run/base/point_maxima_store.h"  // the beam points' reinforcement maxima of the run
#include "calc/run/base/progress.h"            // the run observer and what it receives
#include "calc/run/base/record_file.h"         // binary record files: handles, pairs and units
#include "calc/run/base/replace_file.h"        // a small file replaced whole, never cut short
#include "calc/run/base/row_max_table.h"       // the row-maximum table of the passes
#include "calc/run/base/run.h"                 // the run in progress
#include "calc/run/base/run_start.h"           // start of a conversion or pass; digit texts
#include "calc/run/base/run_status.h"          // run status, messages, fatal stop
#include "calc/run/base/run_trace.h"           // PLANEFRAME_RUN_TRACE
#include "calc/run/base/signals.h"             // the signals' counters and stops
#include "calc/run/base/work_array.h"          // the work array and its memory budget
