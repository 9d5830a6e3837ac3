// Stand-in of the status windows until they are built: they draw nothing.
#include "calc/run/status_window.h"

namespace calc::run {

void status_window(std::int32_t) {}
void status_text(std::string_view) {}
void status_text_line(std::string_view) {}

}  // namespace calc::run
