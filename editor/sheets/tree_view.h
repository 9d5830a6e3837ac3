#pragma once
// The tree view "Baumansicht": every object of the model as a tree and, for the item clicked,
// an info box with the object's data in the panel beside the tree.

#include <cstdint>
#include <string>

namespace editor::model {
class Editor;
}

namespace editor::sheets {

// Item types of the tree.
enum TreeItemType : std::int32_t {
    tree_root = 0,
    tree_system = 1,
    tree_beams = 2,
    tree_group = 3,
    tree_beam = 4,
    tree_nodes = 5,
    tree_node = 6,
    tree_actions = 7,
    tree_action = 8,
    tree_load_case = 9,
    tree_imperfection = 10,
    tree_checks = 11,
    tree_check = 12,
    tree_extremisation = 13,
    tree_collective = 14,
};

// One item; the display flags always carry 0x8000.
struct TreeItem {
    std::string name;
    std::int32_t flags = 0;
    void* data = nullptr;
    std::int32_t type = 0;
    std::int32_t type_copy = 0;
    void* data_copy = nullptr;
};

// nullptr when it cannot be allocated.
TreeItem* new_tree_item(const std::string& name, int flags, int type, void* data);
void free_tree_item(TreeItem* item);

// The sheet of the tree (menu "sonstiges" / "Baumansicht", the system popup's tree button).
void show_tree_view(model::Editor& editor);

// The panel of the info boxes while the tree view is open.
struct InfoPanel {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// Draws the editor's panel with the info box of an item in it (the program's answer to a click).
void show_item_info(model::Editor& editor, const TreeItem& item);

}  // namespace editor::sheets
