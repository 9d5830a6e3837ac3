#include "calc/run/base/progress.h"

namespace calc::run::base {

RunObserver& quiet_observer() {
    static RunObserver quiet;  // keeps nothing: every member does nothing
    return quiet;
}

}  // namespace calc::run::base
