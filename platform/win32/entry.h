#pragma once
// The door of platform/win32: files, environment, registry and message boxes of the patch installer.
// The other rooms include this header, not the ones it names.

#include "platform/win32/environment.h"  // expansion of environment references in configured texts
#include "platform/win32/files.h"        // files, folders, the program's own folder and the clock
#include "platform/win32/message_box.h"  // message boxes without a screen
#include "platform/win32/registry.h"     // a registry kept in a text file
