#pragma once
// A file that an environment variable names, appended to: opened at its first use, and again
// whenever the variable has come to name another file since, or the file was removed or
// replaced (a variable unset or empty: no file). Traces and transcripts follow their variable this way, so whoever sets
// it gets the lines from then on. An owner that asks for the file at every call (the draw trace)
// reads the variable when it is made and again when told (`read_variable`), not at every use.

#include <cstdio>
#include <string>

namespace common {

class EnvironmentFile {
public:
    // When the variable is read: at every use of the file, or when made and at `read_variable`.
    enum class Reading { every_use, when_asked };
    explicit EnvironmentFile(const char* variable, Reading reading = Reading::every_use);
    ~EnvironmentFile();
    EnvironmentFile(const EnvironmentFile&) = delete;
    EnvironmentFile& operator=(const EnvironmentFile&) = delete;

    // The file the variable names now, open for appending; nullptr when it names none or the
    // file cannot be opened.
    std::FILE* file();
    // Takes the variable's value now (the file follows at its next use).
    void read_variable();

private:
    const char* variable_;
    Reading reading_;
    std::string wanted_;  // the variable's value as last read
    std::string name_;    // the name of the open file
    std::FILE* file_ = nullptr;
};

}  // namespace common
