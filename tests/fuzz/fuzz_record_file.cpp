// The record-file pair (<name>.DIR and <name>.DAT) of the analysis: opening a pair left by an
// earlier run, reading its records and keys, and writing to it. The first byte chooses the
// open mode, the next four the length of the .DIR part; the rest is the .DAT part.

#include <array>
#include <cstddef>
#include <cstdint>

#include "calc/run/base/entry.h"
#include "tests/fuzz/fuzz_support.h"

using namespace calc::run::base;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InScratchFolder in_scratch;
    if (size < 5) return 0;
    const std::int16_t mode = data[0] % 3;
    std::size_t dir_size = 0;
    for (int i = 0; i < 4; ++i) dir_size |= static_cast<std::size_t>(data[1 + i]) << (8 * i);
    data += 5;
    size -= 5;
    dir_size %= size + 1;
    fuzzsupport::write_file("FUZZ.DIR", data, dir_size);
    fuzzsupport::write_file("FUZZ.DAT", data + dir_size, size - dir_size);

    using namespace calc::run;
    // The pair's slots belong to a run of their own, which closes what it leaves open.
    const Run run;
    const std::int16_t slot = pair_open("FUZZ", mode);
    if (slot > 0) {
        std::array<std::byte, 512> buffer{};
        const std::int32_t count = pair_count(slot);
        for (std::int32_t k = 0; k < count && k < 64; ++k) {
            std::int32_t key = 0;
            pair_get_key(slot, k, key);
            if (pair_seek(slot, k, 0) < 0) break;
            pair_read_at(slot, 0, buffer);
            pair_read_at(slot, 100, buffer);
        }
        if (mode != 0) {
            pair_seek(slot, 0, 2);
            pair_append(slot, std::span<const std::byte>(buffer.data(), 24));
            pair_seek(slot, -1, 1);
            pair_write_at(slot, 8, std::span<const std::byte>(buffer.data(), 40));
            pair_set_key(slot, 0, 7);
            pair_truncate(slot);
        }
        pair_close(slot);
    }
    return 0;
}
