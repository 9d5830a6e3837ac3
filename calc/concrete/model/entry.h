#pragma once
// The door of calc/concrete/model: the concrete engine: the bridge from the design checks, the design
// entry, materials and states. The other rooms include this header, not the ones it names.

#include "calc/concrete/model/bridge.h"           // the bridge from the design checks
#include "calc/concrete/model/check_rows.h"       // the rows of one concrete check at one beam point
#include "calc/concrete/model/check_services.h"   // what the concrete engine uses of the design checks
#include "calc/concrete/model/design_entry.h"     // the one entry into the concrete section engine
#include "calc/concrete/model/engine_run.h"       // one run of the concrete design
#include "calc/concrete/model/general_section.h"  // the general section model
#include "calc/concrete/model/group_queries.h"    // the stress-strain parameters of a general section's groups
#include "calc/concrete/model/kernel_glue.h"      // starts the concrete kernel on a general section
#include "calc/concrete/model/materials.h"        // concrete and reinforcing-steel material values to DIN 1045 (7.88)
#include "calc/concrete/model/print_descriptions.h"  // the bodies of the print list's description blocks for concrete
#include "calc/concrete/model/service_state.h"       // the strain plane in equilibrium with given service forces
#include "calc/concrete/model/strip_resultants.h"    // forces and moments of a plane strain state of a strip section
#include "calc/concrete/model/ultimate_design.h"     // bending design of a strip section for one force row
