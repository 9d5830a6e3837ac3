#pragma once
// The calc side of the fuzz targets: a fatal stop of the run (a refused input) becomes a
// return of the step, so that only a crash or a sanitizer report counts as a finding.

#include "calc/run/base/entry.h"
#include "platform/kvx/entry.h"

namespace fuzzsupport {

// Runs `step` with the protocol of the component "FUZZ" open in the current folder and a desktop
// session of its own (the run asks it for the component's name, as calc's main binds one); a
// fatal stop ends the step and leaves the run state reset for the next input.
template <typename Step>
void run_with_stop_as_return(Step&& step) {
    platform::kvx::Desktop desktop;
    const platform::kvx::DesktopBinding bound_desktop(desktop);
    platform::kvx::Transcript transcript;
    const platform::kvx::TranscriptBinding bound_transcript(transcript);
    calc::run::base::ScopedStopHandler stop;
    calc::run::base::set_run_identifier("FUZZ");
    calc::run::base::run_status(calc::run::base::kOpenProtocol);
    try {
        step();
    } catch (const calc::run::base::FatalStop&) {}
}

}  // namespace fuzzsupport
