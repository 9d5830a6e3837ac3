#pragma once
// What the fuzz targets share: one scratch folder per process, entered while an input runs, into
// which a target writes its input as the file its reader opens.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzzsupport {

// The process's scratch folder, a fresh one below the system's temp folder, made on first use.
// It is removed with everything in it when the process ends, by the destructor of the static
// that holds its path (so the path is still alive while it is removed).
class ScratchFolder {
public:
    ScratchFolder() : path_(make()) {}
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    static std::filesystem::path make() {
        std::string pattern = (std::filesystem::temp_directory_path() / "planeframe-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }
    std::filesystem::path path_;
};

inline const std::filesystem::path& scratch_folder() {
    static const ScratchFolder folder;
    return folder.path();
}

// The scratch folder as the working folder while one input runs (the readers open the files a
// target writes by their bare names); the folder the fuzzer was started in comes back before the
// input returns, so that the fuzzer's own relative paths (corpus folders, artifacts) keep their
// meaning.
class InScratchFolder {
public:
    InScratchFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(scratch_folder()); }
    ~InScratchFolder() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
    }
    InScratchFolder(const InScratchFolder&) = delete;
    InScratchFolder& operator=(const InScratchFolder&) = delete;

private:
    std::filesystem::path previous_;
};

inline void write_file(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzzsupport
