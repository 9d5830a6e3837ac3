#include "calc/sections/steel_shape_values.h"

namespace calc::sections {

// The conversion does not take thin-walled section values yet: every request is refused, and
// the steel sections stop the run with their "not supported yet" message rather than go on
// with values that are not checked for the beam. Taking them means returning
//   h0011(kind, name, dims, values, mode), true
// here.
bool steel_thin_walled_values(char, std::string_view, std::span<const float>, SectionValues&,
                              ThinWalledMode) {
    return false;
}

}  // namespace calc::sections
