// The readers of tests/tools that show a run's results: the system extract, a result extract,
// the names of the kernel input's chapter LFBZ, and the index and result files of the design
// checks' postview files.
//
// The first byte chooses the reader; for a result extract the second byte gives the records per
// block (its values per record follow from the third: 6, 8 or 11), for a check's result file the
// second gives the rows.

#include <cstdint>
#include <string_view>

#include "tests/tools/check_postview.h"
#include "tests/tools/extract_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::int32_t values[] = {6, 8, 11};
    try {
        switch (data[0] % 5) {
            case 0: (void)extract_file::read_system_extract(bytes, "fuzz"); break;
            case 1: (void)extract_file::read_result_extract(bytes, data[1], values[data[2] % 3], "fuzz"); break;
            case 2: (void)extract_file::read_result_names(bytes, "fuzz"); break;
            case 3: (void)check_postview::read_check_index(bytes, "fuzz"); break;
            default: (void)check_postview::read_check_result(bytes, data[1], "fuzz"); break;
        }
    } catch (const extract_file::ExtractError&) {
    } catch (const check_postview::CheckPostviewError&) {}
    return 0;
}
