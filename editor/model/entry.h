#pragma once
// The door of editor/model: the editing session (`Editor`) and the model it edits: nodes, beams,
// groups and chains, load cases and load pictures, design checks, the selection, the settings and
// what the session keeps of its view and print options. The other rooms include this header, not
// the ones it names.

#include "editor/model/beam_design_props.h"   // the per-beam design parameters
#include "editor/model/beam_operations.h"     // operations on one beam
#include "editor/model/chains.h"              // beam chains
#include "editor/model/data_check.h"          // the passes of the data check
#include "editor/model/design_check_types.h"  // the design-check types, their checks and the checks' combinations
#include "editor/model/design_checks.h"       // the design checks of all types
#include "editor/model/display_props.h"      // what the drawing of the system shows and which objects the user can pick
#include "editor/model/editor.h"             // one editing session
#include "editor/model/frame.h"              // the editor's frame
#include "editor/model/global_settings.h"    // the calculation mode and the iteration settings of the model
#include "editor/model/grade_names.h"        // the names of the material grades and moisture classes
#include "editor/model/groups.h"             // beam groups
#include "editor/model/imported_sections.h"  // the sections taken over from the cross-section program
#include "editor/model/load_cases.h"         // actions, load cases, imperfections
#include "editor/model/load_pictures.h"      // load pictures
#include "editor/model/model_store.h"        // the structural model of the editor
#include "editor/model/pass_through.h"       // the values of the saved model that no sheet edits
#include "editor/model/print_options.h"      // the options of the system print list
#include "editor/model/record_list.h"        // the editor's record lists
#include "editor/model/selection.h"          // the selection
#include "editor/model/special_points.h"     // special design-check points
#include "editor/model/text_format.h"        // the printf notation of the editor's text files
#include "editor/model/upper_sheets.h"       // the sheets of the rooms above that the rooms below open
#include "editor/model/view_state.h"         // what an editing session keeps of its view
