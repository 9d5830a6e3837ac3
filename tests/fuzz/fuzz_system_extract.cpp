// The design checks' readers of the extracts of the analysis: the system extract (the tables of
// beams, points, owners and nodes), whose size bounds every count and whose windows must cover
// the tables, and a result extract (header, identifiers, blocks of values), read as the image
// the run keeps of it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <string>

#include "calc/checks/entry.h"
#include "calc/extracts/entry.h"

constexpr std::int32_t kBlockItems = 4096;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    calc::checks::SystemTables tables;
    calc::checks::read_system_file(in, static_cast<std::int64_t>(size), tables);
    calc::checks::free_system_tables(tables);

    calc::checks::ResultFile file;
    calc::extracts::ResultImage image;
    image.write(0, std::as_bytes(std::span(data, size)));
    if (calc::checks::open_result_source(calc::checks::memory_result_source(image), {}, file)) {
        // A block of at most as many items as a system of the checks has points (the callers'
        // count comes from the system extract, not from this file), then its last item alone, as
        // wide as the checks ask.
        const std::int32_t items = std::min(file.file_items, kBlockItems);
        calc::checks::load_result_block(11, 0, items, file);
        if (items > 0) calc::checks::load_result_block(8, items - 1, 1, file);
    }
    calc::checks::close_result_file(file);
    return 0;
}
