#pragma once
// The door of platform/vemowin: the user-interface layer: sheets, controls, messages, drawing
// primitives and back ends. The other rooms include this header, not the ones it names.

#include "platform/vemowin/backend.h"      // the back end behind the user-interface layer
#include "platform/vemowin/script.h"       // the headless back end's source of user actions
#include "platform/vemowin/session.h"      // the session of a window: sheets, script, drawing, screen, desktop
#include "platform/vemowin/sheets.h"       // modal sheets with their controls, messages and questions
#include "platform/vemowin/start_calls.h"  // the calls of the user-interface library that calc's design checks make
#include "platform/vemowin/vemowin.h"      // the screen services that calc draws through
