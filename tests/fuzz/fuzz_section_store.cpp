// The editor's reader of the imported sections (the store "<id>.DKS" whose sections become the
// user sections of "<id>QUER.EIN"), then the writer of "<id>QUER.EIN" on what was read.

#include <cstdint>
#include <string>

#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace editor::model;
    using namespace editor::files;
    // Each input is read into an editor, with a session of the user-interface layer, of its own.
    platform::vemowin::Session window;
    const platform::vemowin::SessionBinding bound(window);
    Editor editor;
    read_section_store_text(editor, std::string(reinterpret_cast<const char*>(data), size));
    (void)section_input_text(editor);
    return 0;
}
