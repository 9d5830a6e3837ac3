#pragma once
// Our tree view: a tree of items with texts, shown by the user-interface layer (headless:
// listed in the transcript when activated).

#include <string>
#include <vector>

namespace platform::vemogrft {

struct TreeView;
using TreeItemHandle = int;  // 0 is the root's parent: no item

// A new tree; nullptr when it cannot be created.
TreeView* newTreeView_();
// An item under `parent` (0: a top item); the data is the caller's. 0 when it cannot be added.
TreeItemHandle addTreeViewItem_(TreeView* tree, TreeItemHandle parent, const char* text, int flags, void* data);
void activateTreeView_(TreeView* tree, int x1, int y1, int x2, int y2);
void deactivateTreeView_(TreeView* tree);
void deleteTreeView_(TreeView* tree);
// Handles a press of one of the tree's own buttons; returns the tree's end code.
int updateTreeView_(TreeView* tree, int button);
void setTreeViewSelection_(TreeView* tree, TreeItemHandle item);
// The tree's own button that the last press named, below its first button number when none.
int getTreeViewButton_(TreeView* tree);
// The data of an item.
void* treeViewItemData(const TreeView* tree, TreeItemHandle item);
// The item shown at a screen point of the activated tree: items are rows of kTreeRowHeight
// pixels from the top of the tree's rectangle, all expanded; 0 outside them.
inline constexpr int kTreeRowHeight = 16;
TreeItemHandle treeViewItemAt(const TreeView* tree, int x, int y);
// A small built-in image at (x, y) with its colour slot set to `colour`.
void Draw_TreeViewImage_(int image, int x, int y, int colour);

}  // namespace platform::vemogrft
