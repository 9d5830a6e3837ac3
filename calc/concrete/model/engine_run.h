#pragma once
// One run of the concrete design as an object: the design record with the bridge's values, the
// kernel's run, the glue's state and the kernel calls it makes, the calls back into the design
// checks and the seam of the crack check.
//
// The design checks make one EngineRun for their run; a test makes one for each design it plays
// through, and puts its fakes into `calls`, `services` or `service_check`. While an EngineRun
// lives it is the engine's run in progress, which korven_state(), korven_globals(),
// glue_state(), kernel_calls(), check_services() and service_check_override() give; the one
// before it is again at its end, and nothing of it is left behind. Without one (a test of a
// single routine) they give a run that stays between the runs of the process.

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/check_services.h"
#include "calc/concrete/model/kernel_glue.h"
#include "calc/concrete/model/korven_state.h"
#include "calc/concrete/model/service_check.h"

namespace calc::concrete::model {

class EngineRun {
public:
    EngineRun();
    // A run that never becomes the run in progress (of an object that only stands by).
    struct Idle {};
    explicit EngineRun(Idle);
    ~EngineRun();
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;

    kernel::KernelRun kernel;
    KorvenState state;
    KorvenGlobals globals{&state};
    GlueState glue;
    KernelCalls calls = real_kernel_calls();
    CheckServices services;
    ServiceCheck service_check = nullptr;

private:
    EngineRun* previous_;
};

// The engine's run in progress.
EngineRun& engine_run_in_progress();

}  // namespace calc::concrete::model
