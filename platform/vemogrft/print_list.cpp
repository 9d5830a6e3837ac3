/*
 * Writes a set-flags directive, the flag word on its own line, to a print-list stream.
 */
#include "platform/vemogrft/print_list.h"

namespace platform::vemogrft {

int OLI_setFlags_(std::FILE* stream, int flags) {
    if (!stream) return 0;
    return std::fprintf(stream, "\n#SETFLAGS\n%d\n\n", flags) > 0 ? 1 : 0;
}

}  // namespace platform::vemogrft
