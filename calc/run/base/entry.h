#pragma once
// Entry of the run frame's base services for the driver: the work array and its memory
// budget, the run status with its messages and fatal stop, the listing, the record files,
// the signals' counters and the run and phase traces. The libraries above include the single
// headers of the services they use (work_array.h, run_status.h, member_record.h, pass_layout.h,
// kernel_state.h, ...); this header names what a run needs to start and end.

#include "calc/run/base/component_lock.h"  // one run per component
#include "calc/run/base/listing.h"         // the listing <id>xx.dru
#include "calc/run/base/phase_trace.h"     // PLANEFRAME_PHASE_TRACE
#include "calc/run/base/progress.h"        // the run observer and the announcements it receives
#include "calc/run/base/run.h"             // the run in progress
#include "calc/run/base/run_status.h"      // run status, messages, fatal stop
#include "calc/run/base/run_trace.h"       // PLANEFRAME_RUN_TRACE
#include "calc/run/base/signals.h"         // the signals' counters
#include "calc/run/base/work_array.h"      // the work array and its memory budget
