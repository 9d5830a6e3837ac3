#pragma once
// The options of a patch, from options.def on the patch medium.
//
// A line whose first four characters equal a key (in any case) sets that key; its value
// begins at the fifth character after any blanks and "=" signs. Other lines are ignored, and
// a key given twice takes its last line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace patch {

struct Options {
    std::string home;       // HOME: the program's folder below EXEC
    std::int32_t vkvx = 0;  // VKVX: oldest desktop version (desktop patch) or the one required
    std::int32_t nkvx = 0;  // NKVX: newest desktop version and the one installed; not 0 = desktop patch
    std::int32_t vmin = 0;  // VMIN: oldest program build the patch fits
    std::int32_t vmax = 0;  // VMAX: newest program build the patch fits
    std::int32_t vnew = 0;  // VNEW: the build the patch installs

    bool desktop_patch() const { return nkvx != 0; }
};

Options parse_options(std::string_view text);

// Reads the file; nullopt when it cannot be opened (a medium without options.def is a
// program patch without version limits).
std::optional<Options> read_options(const std::filesystem::path& file);

}  // namespace patch
