#pragma once
// Our tree view: a tree of items with texts, listed in the transcript when activated and drawn
// on the screen through the user-interface layer's drawing calls: each row with its open/close
// square and its text, the selected one on the selection colour.

#include <array>
#include <functional>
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
// the picture table (-1 none). 0 when it cannot be added. An item starts open: its children are
// shown until it is closed.
TreeItemHandle addTreeViewItem_(TreeView* tree, TreeItemHandle parent, const char* text, int flags, void* data,
                                int picture_type = -1);
// The shown tree is its rows: every top item and, below an open item, its children in the
// order they were added. The window shows the rows that fit from the first scrolled row on.
// Activating lists in the transcript the shown rows ("closed" after an item whose children are
// hidden, "selected" after the selected one), then the colour set and each shown row's picture
// in its state (1 or 3 for an open item with children, 0 or 2 otherwise; 2 and 3 selected).
void activateTreeView_(TreeView* tree, int x1, int y1, int x2, int y2);
void deactivateTreeView_(TreeView* tree);
void deleteTreeView_(TreeView* tree);

// The tree's own buttons, numbered from kTreeViewFirstButton: the two scroll buttons (shown
// only while not every row fits: squares of a row's height at the right end of the first and
// the last row of the window), then two per item: its row (a click on the item) and its
// open/close button (the square left of its picture, for an item with children). Numbers below
// kTreeViewFirstButton are no button of the tree.
inline constexpr int kTreeViewFirstButton = 256;
inline constexpr int kTreeViewScrollUp = kTreeViewFirstButton, kTreeViewScrollDown = kTreeViewFirstButton + 1;
inline constexpr int kTreeViewNoButton = 0;
constexpr int treeViewRowButton(TreeItemHandle item) { return kTreeViewFirstButton + 2 * item; }
constexpr int treeViewOpenButton(TreeItemHandle item) { return kTreeViewFirstButton + 2 * item + 1; }
// The tree's own button that a press at the screen point hits; kTreeViewNoButton when none.
int getTreeViewButton_(const TreeView* tree, int x, int y);
// The bit of the tree's end code that asks for the tree to be shown again (activated anew):
// the rows, their states or the scrolling changed.
inline constexpr int kTreeViewRedraw = 2;
// Handles a press of one of the tree's own buttons: a scroll button scrolls by one row, a row
// or an open/close button gives its event to the tree's event function. Returns the tree's end
// code; 0 for a number that is no button of this tree.
int updateTreeView_(TreeView* tree, int button);

// What a press on an item's buttons tells the tree's event function.
enum TreeViewEvent { tree_item_clicked = 1, tree_item_opened, tree_item_closed };
// The program's event function of a tree; what it does not handle it gives to the library's
// default event function, which selects a clicked item and opens or closes an item.
using TreeViewEventFunction = std::function<void(TreeView* tree, TreeViewEvent event, TreeItemHandle item)>;
void setTreeViewEventFunction_(TreeView* tree, TreeViewEventFunction function);
void defaultTreeViewEventFunction_(TreeView* tree, TreeViewEvent event, TreeItemHandle item);

void setTreeViewSelection_(TreeView* tree, TreeItemHandle item);
// Opens (shows the children of) or closes an item.
void setTreeViewItemOpen_(TreeView* tree, TreeItemHandle item, bool open);

// The data of an item.
void* treeViewItemData(const TreeView* tree, TreeItemHandle item);
// The selected item, 0 for none.
TreeItemHandle treeViewSelection(const TreeView* tree);
bool treeViewItemOpen(const TreeView* tree, TreeItemHandle item);
// The item whose row is shown at a screen point of the activated tree (rows of kTreeRowHeight
// pixels from the top of the tree's rectangle, left of the scroll buttons); 0 outside them.
inline constexpr int kTreeRowHeight = 16;
TreeItemHandle treeViewItemAt(const TreeView* tree, int x, int y);
// A small built-in image at (x, y) with its colour slot set to `colour`.
void Draw_TreeViewImage_(int image, int x, int y, int colour);

}  // namespace platform::vemogrft
