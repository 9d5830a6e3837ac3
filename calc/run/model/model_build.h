#pragma once
// The analysis model build: nodes, supports, node renumbering, the member records with their
// materials and sections, the segment elements of haunched and bedded members, the load rows
// and the member drop-out values, all from the kernel input into the arrays that the pass
// set-up (analysis_setup.h) laid out.

#include <cstdint>
#include <string>

#include "calc/kernel/entry.h"

namespace calc::sections {
struct ProfileRead;
}

namespace calc::run::model {

// stb05: builds the model of the pass.
void stb05(kernel::Pass& pass);

// KOOR into KNNR and the coordinates of the member nodes.
void read_kernel_nodes(kernel::Pass& pass);

// Renumbers the nodes (member end nodes and intermediate nodes of segmented members) so that
// the skyline stays small, moving inkno, KOOR and FEST with them.
void renumber_model_nodes(kernel::Pass& pass);

// Angle of a member in radians; dx = dz = 0 is the fatal error 9925.
double member_angle(double dx, double dz);

// Concrete strengths by the SMAT grade values; a material code outside 0..3 is the fatal
// error 9926 naming the member.
struct ConcreteStrengths {
    std::int32_t design_strength = 0;
    std::int32_t reinforcement_yield = 0;
};
ConcreteStrengths material_constants(const kernel::MemberRecord& record);

// The design yield strength of a steel member from its grade word (indn grade, grade + 0.1) and the
// material factor gamma of chapter $188.
double steel_design_yield_strength(float grade_word, float gamma);

// The ratio rule of the reinforcement values: a percentage (q >= 0) or an area in cm2 (q < 0)
// related to the concrete area a_c (m2).
double reinforcement_ratio(double q, double concrete_area);

// Stops the run when a member would give the stiffness no finite value: EA = 0 (9927) or
// EI = 0 (9928), naming the beam of the input and the member ("#NO", I5, 2I10, then "#TX"); and
// when E, A or I (at either end) is not positive and finite (9924, with the value behind the
// two numbers), so that no stiffness is computed from it.
void check_member_stiffness(const kernel::MemberRecord& record, std::int32_t member_number, std::int32_t beam_number);

// Observer of every profile read by name of the model build (mode 1 start, 2 end), called after
// the member received the profile's plastic values; none by default.
// The hook belongs to the run in progress and ends with it.
using ProfileValuesHook = void (*)(kernel::MemberRecord& record, const sections::ProfileRead& profile,
                                   std::int32_t mode);
void set_profile_values_hook(ProfileValuesHook hook);

}  // namespace calc::run::model
