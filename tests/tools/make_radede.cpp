// Writes a profile-table fixture from the rolled profiles of rolled_profiles.h.
//
//   make_radede <output file> [<record count>]
//
// Without a count the table holds the rolled profiles only; with a count it is filled up with
// welded girders to that many records. The fixtures under tests/fixtures were written with
//   make_radede tests/fixtures/radede/DATA/RADEDE
//   make_radede tests/fixtures/radede2364/DATA/RADEDE 2364

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "tests/tools/radede_fixture.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_radede <output file> [<record count>]\n";
        return 2;
    }
    const std::size_t count = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 0;
    try {
        const auto bytes = testtools::profile_table_bytes(testtools::profile_table_records(count));
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "make_radede: cannot write " << argv[1] << "\n";
            return 1;
        }
        std::cout << argv[1] << ": " << bytes.size() / calc::sections::profile_record_size << " records\n";
    } catch (const std::exception& e) {
        std::cerr << "make_radede: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
