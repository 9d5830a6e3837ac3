// The editor's reader of its saved model "<id>XXTK.EIN": the body and every module's section,
// then the writer on what was read (a model read in part must still be written whole), and the
// drawing of what was read: the system fitted into the drawing area with the load pictures of
// its first two load cases (an imperfection among them drawn as one).

#include <cstdint>
#include <string>

#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/sheets/entry.h"
#include "editor/view/entry.h"
#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace editor::model;

// The main sheet's drawing area at 1024 x 768, as the program lays it out.
constexpr int kLeft = 21, kTop = 61, kRight = 882, kBottom = 725;
constexpr int kDrawnLoadCases = 2;

void draw(Editor& editor) {
    using namespace editor::view;
    namespace vw = platform::vemowin;
    platform::screen::set_size(1024, 768);
    vw::_NPIXEL_X = 1024;
    vw::_NPIXEL_Y = 768;
    editor::sheets::register_node_pick(editor);
    editor::sheets::register_beam_pick(editor);
    register_load_picture_clicks(editor);
    set_drawing_area(editor, kLeft, kTop, kRight, kBottom);
    set_ruler_geometry(editor, 17, kLeft, kTop, kRight, kBottom);
    init_viewport_stack(editor);
    int drawn = 0;
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (drawn++ == kDrawnLoadCases) break;
        editor.frame.imperfection_mode = c.number >= kImperfectionBase ? 1 : 0;
        editor.frame.current_load_case_number = c.number;
        zoom_to_fit(editor);
    }
    if (drawn == 0) zoom_to_fit(editor);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The store of imported sections the body refers to is looked for in the current folder.
    const fuzzsupport::InScratchFolder in_scratch;
    using namespace editor::files;
    // Each input is read into an editor, with a session of the user-interface layer, of its own.
    platform::vemowin::Session window;
    const platform::vemowin::SessionBinding bound(window);
    Editor editor;
    ModelText text(std::string(reinterpret_cast<const char*>(data), size));
    read_saved_model_text(editor, text);
    const std::string written = saved_model_text(editor);
    if (written.find("\nDRAKO\n") == std::string::npos) __builtin_trap();
    draw(editor);
    return 0;
}
