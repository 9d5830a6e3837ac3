#pragma once
// Our print-list library: the one call the design checks make on a print list they write.

#include <cstdio>

namespace platform::vemogrft {

// Sets the print flags for what follows in the list: writes the flag directive with the flag
// word. 1 when written, 0 without a stream or on a write error.
int OLI_setFlags_(std::FILE* stream, int flags);

}  // namespace platform::vemogrft
