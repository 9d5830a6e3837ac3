#pragma once
// What the fuzz targets share: one scratch folder per process, entered at start, into which a
// target writes its input as the file its reader opens.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzsupport {

// A fresh folder below the system's temp folder, entered once; removed at the process's end.
inline const std::filesystem::path& enter_scratch_folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "planeframe-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::filesystem::current_path(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
            std::filesystem::remove_all(enter_scratch_folder(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline void write_file(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzzsupport
