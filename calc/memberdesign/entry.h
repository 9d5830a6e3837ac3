#pragma once
// The door of calc/memberdesign: the design of reinforced-concrete members in the iteration and the
// plastic steel check. The other rooms include this header, not the ones it names.

#include "calc/memberdesign/bending_design.h"  // longitudinal reinforcement that M and N require at one point of a
#include "calc/memberdesign/member_inputs.h"  // the concrete section, materials and design options of the member in the
#include "calc/memberdesign/plastic_interaction.h"  // the plastic limit moment of a steel section under a normal force
#include "calc/memberdesign/strain_state.h"  // the cracked strain state of a reinforced-concrete section with given
