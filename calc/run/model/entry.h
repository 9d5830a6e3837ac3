#pragma once
// The door of calc/run/model: the pass set-up and model build for the analysis: the drivers of
// the analysis start a pass with open_kernel_files and stb05 and end it by closing the
// record-file pair of unit 10; between them the pass layout of the kernel state, the member
// records and the load records hold the built model, read through the accessors of
// analysis_setup.h and the section values at a member point. The kernel input is read here as
// the value the conversion made. The other rooms include this header, not the ones it names.

#include "calc/run/model/analysis_setup.h"           // pass start and end, layout and record access
#include "calc/run/model/frame_picture.h"            // the frame as the status window shows it
#include "calc/run/model/kernel_input.h"             // chapter search of the kernel input
#include "calc/run/model/model_build.h"              // stb05, the model build
#include "calc/run/model/section_values_at_point.h"  // section values of the members at a point
