// patch: the patch installer. It has no arguments; it works in the folder of its own program
// file, the patch medium, and always ends with exit code 0.

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "patch/entry.h"
#include "platform/win32/entry.h"

int main() {
    // The answers of this run's message boxes.
    platform::win32::MessageBoxes boxes;
    platform::win32::MessageBoxBinding bound(boxes);
    // A file-size limit makes the write past it fail, which the copy reports and undoes, instead
    // of killing the run halfway through the installation without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (const auto folder = platform::win32::running_program_folder()) fs::current_path(*folder, ec);
        const fs::path medium = fs::current_path(ec);
        if (ec) return 0;
        patch::run_installer(medium);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "patch: %s\n", error.what());
    }
    return 0;
}
