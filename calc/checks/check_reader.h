#pragma once
// Reads the load model and the design checks of a run from the calculation input <id>.EIN:
// actions (EINWIRK), load-case groups (LOADBOXES), load cases (LOADCASES and ADDLOADS) and the
// checks of #NACHWEISE with their parameters, extremisations, load collectives and objects.
//
// Each chapter is found by its keyword from the start of the file, so their order does not
// matter. Every error shows one message box (texts beginning "Lesefehler:", "Fehler:" or
// "Interner Fehler:") and fails the whole read; what the failing reader built is released.

#include <istream>

#include "calc/checks/check_hooks.h"
#include "calc/checks/load_model.h"

namespace calc::checks {

// read_check_definitions: true with both trees stored in the out slots (trees already there are
// released first); false with nothing stored.
bool read_check_definitions(std::istream& in, ActionTree*& actions, CheckTree*& checks, DescriptorLookup lookup);
// lists_design_checks: false when the calculation input has no chapter #NACHWEISE or the chapter
// lists no check (its first number is 0); true otherwise, also for a chapter the reader above
// would refuse.
bool lists_design_checks(std::istream& in);

// read_actions: true and the tree, or false after releasing everything it built.
bool read_actions(std::istream& in, ActionTree*& tree);

// read_checks: true and the tree (empty without "#NACHWEISE"), or false after releasing the
// checks built so far with their parameter records.
bool read_checks(std::istream& in, const ActionTree* actions, CheckTree*& tree, DescriptorLookup lookup);

// The trees of a run, owned by the run (check_run.h).
struct LoadModel {
    ActionTree* actions = nullptr;
    CheckTree* checks = nullptr;
};
// Releases both trees (the checks with their parameter records); the model is then empty.
void release_load_model(LoadModel& model);

}  // namespace calc::checks
