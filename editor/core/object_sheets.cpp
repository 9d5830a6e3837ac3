#include "editor/core/object_sheets.h"

namespace editor::core {

Node*& sheet_node() {
    static Node* node = nullptr;
    return node;
}

Beam*& sheet_beam() {
    static Beam* beam = nullptr;
    return beam;
}

}  // namespace editor::core
