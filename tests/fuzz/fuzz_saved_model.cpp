// The editor's reader of its saved model "<id>XXTK.EIN": the body and every module's section,
// then the writer on what was read (a model read in part must still be written whole).

#include <cstdint>
#include <string>

#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The store of imported sections the body refers to is looked for in the current folder.
    const fuzzsupport::InScratchFolder in_scratch;
    using namespace editor::model;
    using namespace editor::files;
    // Each input is read into an editor, with a session of the user-interface layer, of its own.
    platform::vemowin::Session window;
    const platform::vemowin::SessionBinding bound(window);
    Editor editor;
    ModelText text(std::string(reinterpret_cast<const char*>(data), size));
    read_saved_model_text(editor, text);
    const std::string written = saved_model_text(editor);
    if (written.find("\nDRAKO\n") == std::string::npos) __builtin_trap();
    return 0;
}
