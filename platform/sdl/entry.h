#pragma once
// The door of platform/sdl: the window back end of the user-interface layer. The other rooms include
// this header, not the ones it names.

#include "platform/sdl/session.h"  // the session of the window: its window, back end and laid-out controls
#include "platform/sdl/view.h"  // the sheets of the user-interface layer laid out as Dear ImGui windows, once per frame
#include "platform/sdl/window.h"          // the window of the back end
#include "platform/sdl/window_backend.h"  // the window back end of the user-interface layer (PLANEFRAME_UI=sdl)
