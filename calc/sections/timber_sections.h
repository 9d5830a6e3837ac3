#pragma once
// Timber sections: the four standard shapes, without reinforcement.

#include <cstdint>
#include <optional>

#include "calc/sections/concrete_sections.h"
#include "calc/sections/section_records.h"
#include "calc/sections/section_types.h"

namespace calc::sections {

// Values per end of a timber shape 1..6 (the reader writes only 1..4); 0 for other types.
std::int32_t timber_value_count(std::int32_t type);

// querho: clears the section vector, reads the section lines of a timber beam (start and,
// haunched, end) and gives it the shape's name. Lengths are stored in m. For a type outside
// 1..4 nothing is read, the vector stays 0 and the name as it is. The profile number of such
// a beam is -1.
void querho(SectionRecords& records, std::int32_t type, std::int32_t haunched, SectionVector& values,
            SectionName& name);

// quinth: the stored values at xsi; with_values == 1 also computes the nine section values.
// nullopt for a type outside 1..6. Only the first `count` dims are written.
std::optional<ShapeAtPosition> quinth(const SectionVector& stored, std::int32_t type, float xsi,
                                      std::int32_t with_values);

}  // namespace calc::sections
