#pragma once
// Test helpers: a scratch folder per test, removed at the end, and small file utilities.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A fresh, empty folder below the system's temp folder; removed with everything in it when
// the object goes. With enter = true the process works inside it until then.
class ScratchDir {
public:
    explicit ScratchDir(bool enter = false);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool entered_ = false;
    long owner_ = 0;  // the process that made the folder; only it removes it
};

std::vector<unsigned char> read_bytes(const std::filesystem::path& file);
std::string read_text(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);
void write_text(const std::filesystem::path& file, const std::string& text);

// Folder of the shipped test fixtures (tests/fixtures).
std::filesystem::path fixtures_dir();

// Runs a command line through the shell with the given working folder; returns its exit code
// (-1 when it could not be run). Output goes where the test's output goes unless redirected
// in the command itself.
int run_command(const std::string& command, const std::filesystem::path& working_dir);

}  // namespace testsupport
