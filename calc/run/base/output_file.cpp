#include "calc/run/base/output_file.h"

#include <string>

#include "calc/run/base/run_status.h"

namespace calc::run {

bool close_output(std::FILE* file) {
    if (file == nullptr) return true;
    const bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

void stop_output_not_written(std::string_view file) {
    NumberRecord(kOutputNotWritten).text(" ").text(file).write();
    write_text_record("Die Datei " + std::string(file) + " kann nicht vollständig geschrieben werden.");
    fatal_stop(kOutputNotWritten);
}

}  // namespace calc::run
