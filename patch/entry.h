#pragma once
// The door of patch: the installer's run, which the program calls, and the pieces of it that are
// checked from outside the room: the options of a medium, the PROG.ID texts, the installed
// desktop and program with their size sums, and the version stamps. The other rooms include this
// header, not the ones it names.

#include "patch/installation.h"  // the installed desktop and program as the patch finds them
#include "patch/installer.h"     // the patch installer's run
#include "patch/options.h"       // the options of a patch, from options.def on the patch medium
#include "patch/prog_id.h"       // PROG.ID, the identification file of the desktop, each program and a medium
#include "patch/stamps.h"        // the version stamps a patch leaves in the installation
