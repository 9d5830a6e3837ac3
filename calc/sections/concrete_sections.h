#pragma once
// Reinforced-concrete sections: the four standard shapes with their reinforcement blocks.

#include <cstdint>
#include <optional>

#include "calc/sections/section_records.h"
#include "calc/sections/section_types.h"

namespace calc::sections {

// Geometry and reinforcement values per end of a concrete shape 1..4; 0 for other types.
std::int32_t concrete_geometry_count(std::int32_t type);
std::int32_t concrete_reinforcement_count(std::int32_t type);

// querbe: reads the section lines of a concrete beam (geometry at the start and, haunched, at
// the end; then the reinforcement likewise) into its section vector and gives it the shape's
// name. Geometry is stored in m, reinforcement as read. For a type outside 1..4 nothing is
// read and vector and name stay as they are. The profile number of such a beam is -1.
void querbe(SectionRecords& records, std::int32_t type, std::int32_t haunched, SectionVector& values,
            SectionName& name);

// The section of a concrete or timber beam at a position.
struct ShapeAtPosition {
    SectionVector dims{};                 // interpolated values, then what follows them
    std::int32_t count = 0;               // values per end of the type
    std::optional<SectionValues> values;  // the nine section values, when asked for
};

// quintb: the stored values (layout of querbe) at xsi, 0 at the start and 1 at the end;
// with_values != 0 also computes the nine section values of the shape. nullopt for a type
// outside 1..4.
std::optional<ShapeAtPosition> quintb(const SectionVector& stored, std::int32_t type, float xsi,
                                      std::int32_t with_values);

}  // namespace calc::sections
