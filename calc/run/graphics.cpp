#include "calc/run/graphics.h"

namespace calc::run {

void end_graphics_server() {}

}  // namespace calc::run
