#pragma once
// Screen-graphics layer of the status windows (the X routines). Headless: the drawing goes
// to the desktop stand-in, which draws nothing and can trace every call.

namespace calc::run {

// Ends the connection to the graphics server; nothing when the layer is not running.
void end_graphics_server();

}  // namespace calc::run
