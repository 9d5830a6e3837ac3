#pragma once
// Error kinds of a design, as the design driver returns them.

#include <cstdint>

namespace calc::concrete::model {

enum DesignErrorKind : std::int32_t {
    kDesignDone = 0,
    kGeneralError = 1,
    kSectionNotStarted = 2,  // the section could not be built or the kernel not started
    kSafetyFactorFailed = 3,
    kStrainStateFailed = 4,
    kResultantsFailed = 5,  // the stress resultants could not be computed
    kDesignFailed = 6,
};

}  // namespace calc::concrete::model
