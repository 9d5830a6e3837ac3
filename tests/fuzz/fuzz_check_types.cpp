// The editor's reader of the design-check types "nachweis.def": the help file's name, then the
// blocks of the types with their options, dependencies and factors.

#include <cstdint>
#include <string_view>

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
    read_check_type_text(editor, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
