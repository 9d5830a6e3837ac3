#pragma once
// A file that an environment variable names, appended to: opened at its first use, and again
// whenever the variable has come to name another file since, or the file was removed or
// replaced (a variable unset or empty: no file). Traces and transcripts follow their variable this way, so whoever sets
// it gets the lines from then on.

#include <cstdio>
#include <string>

namespace common {

class EnvironmentFile {
public:
    explicit EnvironmentFile(const char* variable) : variable_(variable) {}
    ~EnvironmentFile();
    EnvironmentFile(const EnvironmentFile&) = delete;
    EnvironmentFile& operator=(const EnvironmentFile&) = delete;

    // The file the variable names now, open for appending; nullptr when it names none or the
    // file cannot be opened.
    std::FILE* file();

private:
    const char* variable_;
    std::string name_;
    std::FILE* file_ = nullptr;
};

}  // namespace common
