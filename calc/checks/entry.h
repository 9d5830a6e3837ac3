#pragma once
// The door of calc/checks: the design checks over the load combinations of a run: reading the
// load model and the checks of the calculation input, the envelopes of the extremisations and
// load collectives, the steel, timber and concrete checks point by point, their postview files
// and print lists, and the message files <id>nw.erf and <id>nw.rti. The other rooms include this
// header, not the ones it names.

#include <cstdint>
#include <string_view>

#include "calc/checks/check_reader.h"   // reads the load model and the checks from <id>.EIN
#include "calc/checks/check_records.h"  // a check's parameter record and its result records
#include "calc/checks/check_run.h"      // one design-check run
#include "calc/checks/check_session.h"  // the session that the passes of a calculation share
#include "calc/checks/load_model.h"     // the load model of a check run and its check tree
#include "calc/checks/messages.h"       // the message files <id>nw.erf and <id>nw.rti
#include "calc/checks/result_file.h"    // block-wise reading of the four result extracts
#include "calc/checks/system_tables.h"  // the system tables read from the system extract

namespace calc::checks {

// Runs the design checks of the component `identifier` (its first four characters are the
// prefix of every file of the checks) with the list code of the pass (1, 2, 3, 4, 5 or 8), as
// one run of `session`: the calculation holds one session for all its passes.
// Returns when they are done; a fatal message of the design checks ends the process itself.
void design_checks_entry(CheckSession& session, std::string_view identifier, std::int32_t list_code);

// Deletes what an earlier process of the design checks left of the component (its message
// files <id>nw.erf and <id>nw.rti and its detail print list NWLB.OLI), so that a run shows no
// state but its own; the session forgets its message files. The run frame calls it once, when
// the first pass starts.
void remove_stale_check_files(CheckSession& session, std::string_view identifier);

// True when the calculation input of `session`'s component lists design checks: only then do the
// runs need the results of the passes as values. The input's text is the session's, read from
// the file and kept there when the calculation has not put it there; the runs read their check
// definitions from it.
bool has_design_checks(CheckSession& session);

// Removes the temporary files of checks in progress (the run frame's fatal stop calls it).
void discard_check_temporaries();

}  // namespace calc::checks
