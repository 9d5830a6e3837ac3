// The design checks' reader of the system extract of the analysis (the tables of beams,
// points, owners and nodes). Its size bounds every count; the windows must cover the tables.

#include <cstdint>
#include <sstream>
#include <string>

#include "calc/checks/system_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    calc::checks::SystemTables tables;
    calc::checks::read_system_file(in, static_cast<std::int64_t>(size), tables);
    calc::checks::free_system_tables(tables);
    return 0;
}
