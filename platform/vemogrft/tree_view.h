#pragma once
// Our tree view: a tree of items with texts, shown by the user-interface layer (headless:
// listed in the transcript when activated).

#include <array>
#include <string>
#include <vector>

namespace platform::vemogrft {

struct TreeView;
using TreeItemHandle = int;  // 0 is the root's parent: no item

// Item pictures, one table for every tree of the run: per item type the picture of each of the
// four states (0 closed, 1 open, 2 closed and selected, 3 open and selected), -1 none; per
// picture its colour slots as palette indices, _TREEVIEW_CLEAR_RGB for a transparent slot.
inline constexpr int kTreeViewStates = 4, kTreeViewColourSlots = 17, kTreeViewMaxPictures = 80, kTreeViewMaxTypes = 20;
inline constexpr int _TREEVIEW_CLEAR_RGB = -1;
struct TreeViewPictures {
    std::vector<std::array<int, kTreeViewColourSlots>> colours;
    std::array<std::array<int, kTreeViewStates>, kTreeViewMaxTypes> of_type;
};
// False (and nothing kept) when the table exceeds its room.
bool setTreeViewPictures_(const TreeViewPictures& pictures);
// The colour set of a tree (palette indices; negative values are the library's special
// colours), which the caller may change before activating it.
inline constexpr int kTreeViewColourCount = 8;
enum TreeViewColour { tree_text, tree_background, tree_lines, tree_selection, tree_selection_frame, tree_buttons };
std::array<int, kTreeViewColourCount>* treeViewColours_(TreeView* tree);

// A new tree; nullptr when it cannot be created.
TreeView* newTreeView_();
// An item under `parent` (0: a top item); the data is the caller's, the picture type a row of
// the picture table (-1 none). 0 when it cannot be added.
TreeItemHandle addTreeViewItem_(TreeView* tree, TreeItemHandle parent, const char* text, int flags, void* data,
                                int picture_type = -1);
// Lists the tree in the transcript: its items, then the colour set and each item's picture in
// its state (an item with children is open; the selected one in a selected state).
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
