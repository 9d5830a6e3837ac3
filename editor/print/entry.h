#pragma once
// The door of editor/print: the system print list "<id>_SYS.OLI", written with every save, and its
// options sheet. Its parts, pictures and text conversion stay inside the room. The other rooms
// include this header, not the ones it names.

#include "editor/print/print_list.h"  // the system print list "<id>_SYS.OLI"
