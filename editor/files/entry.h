#pragma once
// The door of editor/files: the component's files as the editor reads and writes them: the saved
// model, the calculation and section inputs, the result-selection lists, the imported-section
// store, the installed profile table and check types, and the files of a save. The other rooms
// include this header, not the ones it names.

#include "editor/files/beam_design_files.h"   // the per-beam design parameters in the files
#include "editor/files/calc_input.h"          // the calculation input "<id>.EIN" and the section input "<id>QUER.EIN"
#include "editor/files/check_type_file.h"     // the installed base types of the design checks, "nachweis.def"
#include "editor/files/component_files.h"     // names of the component's files and the one way the editor writes a file
#include "editor/files/design_check_files.h"  // the design checks in the files
#include "editor/files/group_files.h"         // the beam groups in the files
#include "editor/files/imported_store.h"      // the store "<id>.DKS" of the imported sections
#include "editor/files/load_model_files.h"    // the load model's chapters of the calculation input
#include "editor/files/model_text.h"          // reading the editor's own text files
#include "editor/files/profile_file.h"        // the installed profile table RADEDE as the editor reads it
#include "editor/files/result_lists.h"        // the result-selection lists
#include "editor/files/save.h"                // the files of a save besides the saved model
#include "editor/files/saved_model.h"         // the saved model "<id>XXTK.EIN"
#include "editor/files/section_values.h"      // section values of the beams
#include "editor/files/settings_files.h"      // the model's settings in its files
