#pragma once
// The door of platform/screen: the software screen and the pictures drawn on it. The other rooms
// include this header, not the ones it names.

#include "platform/screen/pictures.h"  // pictures the user-interface layer draws
#include "platform/screen/screen.h"    // the software screen of the graphics stand-in
