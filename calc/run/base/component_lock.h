#pragma once
// The lock that keeps two runs of one component apart.
//
// A run takes an exclusive lock on the component's lock file "<id>.LCK" in the working folder
// before it touches any other file of the component, and holds it until the run ends (run.h),
// which for the program is the end of the process; the system releases it when the process
// dies in any way. The file itself stays (removing it
// would let a run that opened it just before lock a file that no longer has a name). Runs of
// different components lock different files and do not meet.

#include <string_view>

namespace calc::run::base {

enum class ComponentLock { taken, busy, failed };

// Takes the lock of component `id` for the rest of the run in progress (a second call does
// nothing).
ComponentLock lock_component(std::string_view id);

}  // namespace calc::run::base
