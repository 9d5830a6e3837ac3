#include "calc/concrete/model/engine_run.h"

namespace calc::concrete::model {

namespace {

// The engine's run in progress: the design checks call into the engine point by point, and
// the engine's routines find the run's state as the kernel finds its own.
EngineRun* active = nullptr;

}  // namespace

EngineRun::EngineRun() : previous_(active) { active = this; }

EngineRun::EngineRun(Idle) : kernel(kernel::KernelRun::Idle{}), previous_(nullptr) {}

EngineRun::~EngineRun() {
    if (active == this) active = previous_;
}

EngineRun& engine_run_in_progress() {
    // The run of a part that opens none; it uses the kernel's run between runs.
    static EngineRun between_runs{EngineRun::Idle{}};
    return active ? *active : between_runs;
}

KorvenState& korven_state() { return engine_run_in_progress().state; }
KorvenGlobals& korven_globals() { return engine_run_in_progress().globals; }
GlueState& glue_state() { return engine_run_in_progress().glue; }
KernelCalls& kernel_calls() { return engine_run_in_progress().calls; }
CheckServices& check_services() { return engine_run_in_progress().services; }
ServiceCheck& service_check_override() { return engine_run_in_progress().service_check; }

}  // namespace calc::concrete::model
