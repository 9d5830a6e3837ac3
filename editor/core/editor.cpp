#include "editor/core/editor.h"

#include <cstdio>
#include <cstdlib>

namespace editor::core {

namespace {

// The editor of the innermost binding: state of the running session, set and restored only by
// EditorBinding.
Editor* bound = nullptr;

}  // namespace

Editor::Editor() = default;
Editor::~Editor() = default;

Editor& bound_editor() {
    if (!bound) {
        std::fputs("editor: no editing session is bound\n", stderr);
        std::abort();
    }
    return *bound;
}

EditorBinding::EditorBinding(Editor& editor) : previous_(bound) { bound = &editor; }
EditorBinding::~EditorBinding() { bound = previous_; }

}  // namespace editor::core
