#pragma once
// The door of calc/run/screen: the status screens of a run for the run frame: the status windows of a run and what the
// driver's run observer hands the announcements of the lower layers to (conversion steps,
// analysis steps, frame picture, status texts, memory display, load symbols) and the picture
// flush of the graphics layer. The drawing routines behind them stay inside the room.

#include "calc/run/screen/frame_drawing.h"  // draw_symbol_by_type, draw_symbol_outlines
#include "calc/run/screen/graphics.h"       // XFLUSH and the end of the graphics server
#include "calc/run/screen/status_window.h"  // StatusWindows
