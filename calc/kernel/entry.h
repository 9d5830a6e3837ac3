#pragma once
// The door of calc/kernel: the frame kernel's data, as every step of an analysis pass sees it.
// A pass (`Pass`) is the kernel state of the pass (its layout, modes, iteration state and
// tolerances) over the run's work array, with what the pass builds once: the node table, the
// element-record layout and the member number table. The member record fixes the layout of the
// per-element block of 8-byte words; the work records reach the records and tables that the
// conversion and the analysis keep in the work array. Plain data and its accessors: nothing
// here computes a frame, opens a file or writes the listing. The other rooms include this
// header, not the ones it names.

#include "calc/kernel/kernel_state.h"    // the kernel's scalars of one pass, kept in a slot of the run
#include "calc/kernel/member_record.h"   // the member record's areas and their words
#include "calc/kernel/node_table.h"      // node number to position in the pass's node list
#include "calc/kernel/pass.h"            // one analysis pass, and the announcements of its steps
#include "calc/kernel/pass_layout.h"     // counts and array positions of a pass in the work array
#include "calc/kernel/vector_helpers.h"  // vector and table helpers on the work array
#include "calc/kernel/work_records.h"    // member, element and keyed records in the work array
