#include "platform/vemogrft/tree_view.h"

#include <new>

#include "platform/kvx/transcript.h"

namespace platform::vemogrft {

struct TreeView {
    struct Item {
        TreeItemHandle parent = 0;
        std::string text;
        int flags = 0;
        void* data = nullptr;
        int picture_type = -1;
    };
    // Black text and lines on white, the selection in the button colour.
    std::array<int, kTreeViewColourCount> colours = {0, 1, 0, 10, 0, 10, 0, 0};
    std::vector<Item> items;
    TreeItemHandle selected = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int last_button = 0;
    bool active = false;
};

namespace {

int depth(const TreeView& tree, TreeItemHandle item) {
    int d = 0;
    for (TreeItemHandle p = tree.items[static_cast<std::size_t>(item - 1)].parent; p;
         p = tree.items[static_cast<std::size_t>(p - 1)].parent)
        ++d;
    return d;
}

bool valid(const TreeView* tree, TreeItemHandle item) {
    return tree && item >= 1 && item <= static_cast<int>(tree->items.size());
}

TreeViewPictures& picture_table() {
    static TreeViewPictures table = [] {
        TreeViewPictures t;
        for (auto& states : t.of_type) states.fill(-1);
        return t;
    }();
    return table;
}

std::string numbers(const int* first, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += " " + std::to_string(first[i]);
    return out;
}

// Every item with children is shown open.
int picture_of(const TreeView& tree, TreeItemHandle item) {
    const int type = tree.items[static_cast<std::size_t>(item - 1)].picture_type;
    if (type < 0 || type >= kTreeViewMaxTypes) return -1;
    bool has_children = false;
    for (const auto& i : tree.items) has_children = has_children || i.parent == item;
    const int state = (has_children ? 1 : 0) + (tree.selected == item ? 2 : 0);
    return picture_table().of_type[static_cast<std::size_t>(type)][static_cast<std::size_t>(state)];
}

}  // namespace

bool setTreeViewPictures_(const TreeViewPictures& pictures) {
    if (pictures.colours.size() > static_cast<std::size_t>(kTreeViewMaxPictures)) return false;
    picture_table() = pictures;
    std::string listing = "tree pictures " + std::to_string(pictures.colours.size());
    for (std::size_t i = 0; i < pictures.colours.size(); ++i)
        listing += "\n  picture " + std::to_string(i) + " colours" +
                   numbers(pictures.colours[i].data(), pictures.colours[i].size());
    for (std::size_t t = 0; t < pictures.of_type.size(); ++t)
        if (pictures.of_type[t][0] >= 0)
            listing +=
                "\n  type " + std::to_string(t) + " states" + numbers(pictures.of_type[t].data(), kTreeViewStates);
    platform::kvx::transcript(listing);
    return true;
}

std::array<int, kTreeViewColourCount>* treeViewColours_(TreeView* tree) { return tree ? &tree->colours : nullptr; }

TreeView* newTreeView_() { return new (std::nothrow) TreeView(); }

TreeItemHandle addTreeViewItem_(TreeView* tree, TreeItemHandle parent, const char* text, int flags, void* data,
                                int picture_type) {
    if (!tree || (parent != 0 && !valid(tree, parent))) return 0;
    tree->items.push_back({parent, text ? text : "", flags, data, picture_type});
    return static_cast<TreeItemHandle>(tree->items.size());
}

void activateTreeView_(TreeView* tree, int x1, int y1, int x2, int y2) {
    if (!tree) return;
    tree->active = true;
    tree->x1 = x1, tree->y1 = y1, tree->x2 = x2, tree->y2 = y2;
    std::string listing = "tree view " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
                          " " + std::to_string(y2);
    for (TreeItemHandle i = 1; i <= static_cast<int>(tree->items.size()); ++i)
        listing += "\n  " + std::string(2 * static_cast<std::size_t>(depth(*tree, i)), ' ') + "\"" +
                   tree->items[static_cast<std::size_t>(i - 1)].text + "\"";
    listing += "\ntree colours" + numbers(tree->colours.data(), tree->colours.size()) + "\ntree item pictures";
    for (TreeItemHandle i = 1; i <= static_cast<int>(tree->items.size()); ++i)
        listing += " " + std::to_string(picture_of(*tree, i));
    platform::kvx::transcript(listing);
}

void deactivateTreeView_(TreeView* tree) {
    if (tree) tree->active = false;
}

void deleteTreeView_(TreeView* tree) { delete tree; }

int updateTreeView_(TreeView* tree, int button) {
    if (tree) tree->last_button = button;
    return 0;
}

void setTreeViewSelection_(TreeView* tree, TreeItemHandle item) {
    if (valid(tree, item)) tree->selected = item;
}

int getTreeViewButton_(TreeView* tree) { return tree ? tree->last_button : 0; }

void* treeViewItemData(const TreeView* tree, TreeItemHandle item) {
    return valid(tree, item) ? tree->items[static_cast<std::size_t>(item - 1)].data : nullptr;
}

TreeItemHandle treeViewItemAt(const TreeView* tree, int x, int y) {
    if (!tree || !tree->active || x < tree->x1 || x > tree->x2 || y < tree->y1 || y > tree->y2) return 0;
    const int row = (y - tree->y1) / kTreeRowHeight + 1;
    return valid(tree, row) ? row : 0;
}

void Draw_TreeViewImage_(int image, int x, int y, int colour) {
    platform::kvx::transcript("tree image " + std::to_string(image) + " at " + std::to_string(x) + " " +
                              std::to_string(y) + " colour " + std::to_string(colour));
}

}  // namespace platform::vemogrft
