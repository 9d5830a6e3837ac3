// The readers of the patch installer: options.def, the scrambled PROG.ID and the registry
// store. The first byte chooses the reader, the rest is the file. A PROG.ID that reads is
// written again and must read back as the same texts.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "patch/entry.h"
#include "platform/win32/entry.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InScratchFolder in_scratch;
    if (size == 0) return 0;
    const std::uint8_t which = data[0] % 3;
    ++data;
    --size;
    switch (which) {
        case 0: (void)patch::parse_options(std::string_view(reinterpret_cast<const char*>(data), size)); break;
        case 1:
            if (const auto texts = patch::decode_id_texts(std::span<const std::uint8_t>(data, size))) {
                const auto bytes = patch::encode_id_texts(*texts);
                if (bytes && patch::decode_id_texts(*bytes) != texts) std::abort();
            }
            break;
        default: {
            fuzzsupport::write_file("registry.txt", data, size);
            if (const auto key =
                    platform::win32::RegistryKey::open_local_machine("registry.txt", "SOFTWARE\\vemo-GmbH"))
                (void)key->query_value("ZAZEVOR");
            break;
        }
    }
    return 0;
}
