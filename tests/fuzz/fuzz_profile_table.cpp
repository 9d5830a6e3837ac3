// The profile table RADEDE: opening and reading it whole with its checks, and both searches.
// The first 16 bytes of an input are the name searched for, the rest is the table.

#include <cstdint>
#include <string>

#include "calc/sections/entry.h"
#include "tests/fuzz/fuzz_calc.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InScratchFolder in_scratch;
    const std::size_t name_size = size < 16 ? size : 16;
    const std::string name(reinterpret_cast<const char*>(data), name_size);
    fuzzsupport::write_file("RADEDE", data + name_size, size - name_size);
    using namespace calc::sections;
    ProfileTableError error = ProfileTableError::none;
    if (auto table = ProfileTable::open("RADEDE", error)) (void)profil_bisect(name, *table, 2364);
    fuzzsupport::run_with_stop_as_return([&] {
        auto image = read_profile_table_or_stop("RADEDE");
        (void)search_profile(name, *image);
        (void)read_profile_record(*image, image->count());
    });
    return 0;
}
