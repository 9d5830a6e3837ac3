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

EnvironmentFile::~EnvironmentFile() {
    if (file_) std::fclose(file_);
}

std::FILE* EnvironmentFile::file() {
    const char* value = std::getenv(variable_);
    const std::string name = value ? value : "";
    if (name == name_ && (name.empty() || (file_ && still_named(file_, name)))) return file_;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    name_ = name;
    if (!name.empty()) file_ = std::fopen(name.c_str(), "ab");
    return file_;
}

}  // namespace common
