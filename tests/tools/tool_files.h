#pragma once
// What the tools of a run share for their files: a file read whole, and a text cut into lines.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tool_files {

// The bytes of `file`, none when it cannot be opened.
inline std::optional<std::string> read_if_there(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes of `file`; a file that cannot be opened is refused with its name.
inline std::string read_required(const std::filesystem::path& file) {
    std::optional<std::string> bytes = read_if_there(file);
    if (!bytes) throw std::runtime_error(file.filename().string() + ": cannot be opened");
    return *bytes;
}

// The lines of a text without their LF or CR LF (a last line may lack it).
inline std::vector<std::string_view> lines_of(std::string_view bytes) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

}  // namespace tool_files
