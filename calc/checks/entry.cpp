// Stand-in of the design checks until they are built: they return at once.
#include "calc/checks/entry.h"

namespace calc::checks {

void design_checks_entry(std::string_view, std::int32_t) {}

}  // namespace calc::checks
