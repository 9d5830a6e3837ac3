#pragma once
// The door of editor/core: the editing session: model store, files, view and drawing, picking, sheets
// and print list. The other rooms include this header, not the ones it names.

#include "editor/core/beam_design_props.h"  // the per-beam design parameters
#include "editor/core/beam_operations.h"    // operations on one beam
#include "editor/core/beam_sheets.h"        // the sheets of beams
#include "editor/core/calc_input.h"  // the calculation input "<id>.EIN" and the section input "<id>QUER.EIN" as text
#include "editor/core/component_files.h"     // names of the component's files and the one way the editor writes a file
#include "editor/core/creation.h"            // interactive creation
#include "editor/core/design_check_files.h"  // the design checks of all types
#include "editor/core/design_check_types.h"  // the design-check types, their checks and the checks' combinations
#include "editor/core/display_props.h"       // what the drawing of the system shows and which objects the user can pick
#include "editor/core/editor.h"              // one editing session
#include "editor/core/frame.h"               // the editor's frame
#include "editor/core/global_settings.h"     // the calculation mode and the iteration settings of the model
#include "editor/core/grade_names.h"         // the names of the material grades and moisture classes
#include "editor/core/hinges.h"              // the sheet "GELENKE UND STABAUSFALL"
#include "editor/core/imported_store.h"      // the store "<id>.DKS" of the imported sections
#include "editor/core/load_cases.h"          // actions, load cases, imperfections
#include "editor/core/load_model_sheets.h"   // the sheets of the load model that the main window opens
#include "editor/core/load_picture_drawing.h"  // drawing of the load pictures of the drawn load case or imperfection
#include "editor/core/load_pictures.h"         // load pictures
#include "editor/core/main_window.h"           // the main window
#include "editor/core/model_store.h"           // the structural model of the editor
#include "editor/core/model_text.h"            // reading the editor's own text files
#include "editor/core/node_sheets.h"           // the sheets of nodes
#include "editor/core/palette.h"               // the palette entries the editor defines at start-up, by their role
#include "editor/core/picking.h"               // picking and selection
#include "editor/core/print_list.h"            // the system print list "<id>_SYS.OLI"
#include "editor/core/profile_file.h"          // the installed profile table RADEDE as the editor reads it
#include "editor/core/record_list.h"           // the editor's record lists
#include "editor/core/rulers.h"                // the frame around the drawing area
#include "editor/core/save.h"                  // saving the component
#include "editor/core/saved_model.h"           // the saved model "<id>XXTK.EIN"
#include "editor/core/scroll_areas.h"          // scrollable areas of a sheet
#include "editor/core/section_values.h"        // section values of the beams
#include "editor/core/selection.h"             // how many objects of each kind are selected
#include "editor/core/sheet_helpers.h"         // what the structure's sheets share
#include "editor/core/sheet_tables.h"          // reading the cells of a sheet's table back as numbers
#include "editor/core/startup.h"         // the start-up of the editor from the command line to the main window's loop
#include "editor/core/status_line.h"     // the main sheet's status line, the end of the program on exhausted memory
#include "editor/core/system_drawing.h"  // drawing of the system into the drawing area
#include "editor/core/text_format.h"     // the printf notation of the editor's text files
#include "editor/core/upper_sheets.h"    // the sheets of the libraries above that the core opens
#include "editor/core/view.h"            // the mapping between model coordinates and screen pixels
