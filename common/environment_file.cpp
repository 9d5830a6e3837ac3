/*
 * Keeps one append-mode file open for the path an environment variable names. It reopens the file
 * when the variable's value has changed, or when the path no longer leads to the open file.
 */
#include "common/environment_file.h"

#include <sys/stat.h>

#include <cstdlib>

namespace common {

namespace {

// Whether the open file is still the one the name leads to (not removed or replaced since).
bool still_named(std::FILE* file, const std::string& name) {
    struct stat open {
    }, named{};
    if (::fstat(::fileno(file), &open) != 0 || ::stat(name.c_str(), &named) != 0) return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

EnvironmentFile::EnvironmentFile(const char* variable, Reading reading) : variable_(variable), reading_(reading) {
    read_variable();
}

void EnvironmentFile::read_variable() {
    const char* value = std::getenv(variable_);
    wanted_ = value ? value : "";
}

EnvironmentFile::~EnvironmentFile() {
    if (file_) std::fclose(file_);
}

std::FILE* EnvironmentFile::file() {
    if (reading_ == Reading::every_use) read_variable();
    const std::string& name = wanted_;
    // The open file is reused only when the name is unchanged and, for a non-empty name, stat
    // shows the same device and inode. When either stat fails, the file is reopened, and "ab"
    // creates it again. An empty name keeps returning nullptr.
    if (name == name_ && (name.empty() || (file_ && still_named(file_, name)))) return file_;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    name_ = name;
    if (!name.empty()) file_ = std::fopen(name.c_str(), "ab");
    return file_;
}

}  // namespace common
