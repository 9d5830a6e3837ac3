#pragma once
// The door of calc/sections: cross sections: the profile table, the section types and the values the
// analysis and the checks take. The other rooms include this header, not the ones it names.

#include "calc/sections/concrete_sections.h"       // reinforced-concrete sections
#include "calc/sections/haunch.h"                  // haunched members and general sections
#include "calc/sections/haunched_members.h"        // the section values of haunched members and their segments
#include "calc/sections/plastic_interaction.h"     // the plastic interaction of normal force
#include "calc/sections/plastic_profile_values.h"  // plastic values of a rolled profile from its profile-table record
#include "calc/sections/point_section_record.h"    // the section record of one beam evaluation point
#include "calc/sections/profile_record.h"          // one record of the profile table RADEDE
#include "calc/sections/profile_search.h"          // searches of the profile table by name
#include "calc/sections/profile_table.h"           // the profile table file
#include "calc/sections/section_library.h"         // the section library of the design checks
#include "calc/sections/section_messages.h"        // the fatal messages of the section routines
#include "calc/sections/section_positions.h"       // section values at the division points of the beams
#include "calc/sections/section_records.h"         // the section lines of a beam in the calculation input
#include "calc/sections/solid_sections.h"          // section values of solid sections in closed form (cm units)
#include "calc/sections/standard_shapes.h"         // section values of the standard shapes in closed form
#include "calc/sections/steel_grades.h"            // the steel grades of the design checks
#include "calc/sections/steel_sections.h"          // steel sections of the model input
#include "calc/sections/timber_sections.h"         // timber sections
#include "calc/sections/user_section_file.h"  // the reader of one user section of the cross-section file <id>QUER.EIN
