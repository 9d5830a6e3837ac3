// The bending design of one force row on the general section, through the kernel.

#include "calc/concrete/model/design_driver.h"

namespace calc::concrete::model {

StepOutcome general_design_step(RowDesignContext& /*ctx*/, const ForceRow& /*F*/, ResultRow& R, RowLocal& /*local*/) {
    R.flags |= kStrainStateNotFound;
    return {kDesignDone, true};
}

DesignErrorKind general_ring_depth(RowDesignContext& /*ctx*/, ResultRow& /*R*/) { return kDesignDone; }

}  // namespace calc::concrete::model
