/*
 * Gives each test a folder of its own below the system temp folder, plus whole-file read and write
 * helpers and a shell runner. The constructor tries names built from the process id and a counter
 * until one folder is newly made, and may move the process into it; the destructor moves back and
 * removes the folder, but only in the process that made it. The text helpers go through the byte
 * helpers, so bytes pass unchanged with no line-end translation.
 */
#include "tests/support/scratch_dir.h"

#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

ScratchDir::ScratchDir(bool enter) : owner_(::getpid()) {
    // Static and atomic, so every ScratchDir in the process draws a distinct number; with the pid
    // the names also differ between processes.
    static std::atomic<unsigned> counter{0};
    const fs::path base = fs::temp_directory_path();
    for (;;) {
        fs::path candidate = base / ("planeframe-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // create_directory returns false for a path that already exists, such as one left by an
        // earlier run with the same pid, and the loop then tries the next number.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            break;
        }
    }
    if (enter) {
        // Kept so the destructor can return to the folder the process was in before.
        previous_ = fs::current_path();
        fs::current_path(path_);
        entered_ = true;
    }
}

ScratchDir::~ScratchDir() {
    // The error_code overloads keep the destructor from throwing; a failed return or removal is
    // ignored.
    std::error_code ec;
    if (entered_) fs::current_path(previous_, ec);
    // A forked child (a death test) that ends through exit() leaves the parent's folder alone.
    if (::getpid() == owner_) fs::remove_all(path_, ec);
}

std::vector<unsigned char> read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string read_text(const fs::path& file) {
    auto bytes = read_bytes(file);
    return {bytes.begin(), bytes.end()};
}

void write_bytes(const fs::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void write_text(const fs::path& file, const std::string& text) {
    write_bytes(file, std::vector<unsigned char>(text.begin(), text.end()));
}

fs::path fixtures_dir() { return fs::path(PLANEFRAME_FIXTURES_DIR); }

int run_command(const std::string& command, const fs::path& working_dir) {
    // The cd runs in the same shell as the command, so only the command works in that folder and
    // this process keeps its own.
    const std::string line = "cd '" + working_dir.string() + "' && " + command;
    const int status = std::system(line.c_str());
    // std::system gives -1 when no shell could be started; a command ended by a signal also maps
    // to -1.
    if (status == -1) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

}  // namespace testsupport
