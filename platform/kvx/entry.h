#pragma once
// The door of platform/kvx: the desktop services and the transcript of the user-interface layer. The
// other rooms include this header, not the ones it names.

#include "platform/kvx/desktop.h"     // our stand-in of the desktop services that calc and editor call
#include "platform/kvx/transcript.h"  // the transcript of the user-interface layer
