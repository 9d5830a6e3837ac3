#pragma once
// The door of platform/vemogrft: the print-list library and the tree view. The other rooms include
// this header, not the ones it names.

#include "platform/vemogrft/print_list.h"  // our print-list library
#include "platform/vemogrft/tree_view.h"   // our tree view
