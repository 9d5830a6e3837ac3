// The calculation's reader of the user sections of "<id>QUER.EIN": the block of one section
// (its type, nodes and lines), found by its keyword line as the section library finds it. The
// first input byte chooses between the keyword of the section and reading from the start.

#include <cstdint>
#include <sstream>
#include <string>

#include "calc/sections/entry.h"
#include "common/entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    common::LineReader lines(in, "QUER.EIN");
    if (data[0] & 1) common::find_keyword_line(lines, "#Q000001", true);
    calc::sections::UserSection section;
    if (calc::sections::read_user_section(lines, section) == 0) {
        for (const calc::sections::UserSectionLine& l : section.lines)
            if (l.first >= section.nodes.size() || l.second >= section.nodes.size()) __builtin_trap();
    }
    return 0;
}
