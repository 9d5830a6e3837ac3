#include "calc/sections/steel_shape_values.h"

namespace calc::sections {

// The thin-walled section models are not part of this build yet: every request is refused,
// and the steel sections stop the run with their "not supported yet" message rather than go
// on with invented values.
bool thin_walled_section_values(char, std::string_view, std::span<const float>, SectionValues&,
                                ThinWalledMode) {
    return false;
}

}  // namespace calc::sections
