// The readers of the postview files (the system view and a result picture) and the print-list
// conversion that the tools of a run use.
//
// The first byte chooses the target: 0 the system view, 1 a result picture read against the
// system view of the example portal's shape below, 2 the print-list conversion (its tokens
// substituted from the input itself).

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "common/entry.h"
#include "tests/tools/postview_file.h"

namespace {

// A system view of one beam of one interval: two points, so a picture needs two point rows.
const char kSystem[] =
    "POSTVIEW 200\r\n\xAETIKO2DView\xAF\r\n\xAE \xAF\r\n\xAE \xAF\r\n           3\r\n"
    "\xAETIKO2DNode\xAF\r\n           1           0       0.0000000       0.0000000       0.0000000\r\n 0\r\n 0 0 0 "
    "0\r\n"
    "\xAETIKO2DNode\xAF\r\n           2           1       1.0000000       0.0000000       0.0000000\r\n 0\r\n 0 0 0 "
    "0\r\n"
    "\xAETIKO2DBeam\xAF\r\n\xAE    1\xAF\r\n\xAE \xAF\r\n           1           2           0\r\n"
    "           2           1           0\r\n"
    "       1.0000000       0.0000000       0.0000000       0.0000000       0.0000000       0.0000000       "
    "0.0000000\r\n"
    "           1\r\n           1\r\n"
    "           1           1       0.0000000       0.0000000       0.0000000       0.0000000           1       "
    "0.1000000       0.1000000\r\n"
    "           2           2       1.0000000       0.0000000       0.0000000       1.0000000           2       "
    "0.1000000       0.1000000\r\n"
    "           2\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 3) {
            case 0: (void)postview::read_system_view(bytes, "fuzz"); break;
            case 1: {
                static const postview::SystemView system = postview::read_system_view(kSystem, "system");
                (void)postview::read_result_picture(bytes, system, "fuzz");
                break;
            }
            default: {
                std::ostringstream console;
                (void)common::print_list_plain_text(bytes, [&](char marker) -> std::optional<std::string> {
                    return common::substitute_print_list_tokens(bytes, marker, bytes, console);
                });
            }
        }
    } catch (const postview::PostviewError&) {}
    return 0;
}
