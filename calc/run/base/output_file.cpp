/*
 * Checks `ferror` only after the flush, so buffered data counts, and closes the file even when the
 * flush failed.
 */
#include "calc/run/base/output_file.h"

namespace calc::run::base {

bool close_output(std::FILE* file) {
    if (file == nullptr) return true;
    const bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace calc::run::base
