/*
 * Keeps each tree's items in one vector addressed by handle, each with its parent, its children in
 * the order they were added and its open state. The shown rows come from a depth-first walk that
 * goes below open items only, and the window is the slice of those rows that fits the rectangle,
 * starting at first_row. Activating lists that slice in the transcript and draws it.
 * getTreeViewButton_ turns a screen point into a button number, and updateTreeView_ turns that
 * number into a scroll or an event. Setters called while an event is handled raise the changed
 * flag, which decides the redraw bit. One picture table is shared by every tree.
 */
#include "platform/vemogrft/tree_view.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"

namespace platform::vemogrft {

struct TreeView {
    // parent is 0 for a top item; children holds handles, so they stay valid as items grows.
    struct Item {
        TreeItemHandle parent = 0;
        std::string text;
        int flags = 0;
        void* data = nullptr;
        int picture_type = -1;
        // New items start open, even leaves, which is why shows_children also checks for children.
        bool open = true;
        std::vector<TreeItemHandle> children;
    };
    // Black text and lines on white, the selection in the button colour.
    std::array<int, kTreeViewColourCount> colours = {0, 1, 0, 10, 0, 10, 0, 0};
    // Item with handle h sits at items[h-1]; this file only appends, so a handle stays valid for
    // the tree's life.
    std::vector<Item> items;
    std::vector<TreeItemHandle> top_items;
    TreeItemHandle selected = 0;
    int first_row = 0;  // the first shown row that the window shows
    // Inclusive pixel rectangle of the last activation: the height counts y2 - y1 + 1.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // While false, hit tests return no button and no item.
    bool active = false;
    // Set by every change of what the window shows, taken by updateTreeView_.
    bool changed = false;
    // Empty means defaultTreeViewEventFunction_ handles the events.
    TreeViewEventFunction event_function = nullptr;
};

namespace {

// No bounds check: callers test the handle with valid() first or take it from the tree's own
// lists.
const TreeView::Item& item_of(const TreeView& tree, TreeItemHandle item) {
    return tree.items[static_cast<std::size_t>(item - 1)];
}
TreeView::Item& item_of(TreeView& tree, TreeItemHandle item) { return tree.items[static_cast<std::size_t>(item - 1)]; }

// Counts ancestors, so a top item is 0 and its child 1; each level indents a row by kTreeRowHeight
// pixels.
int depth(const TreeView& tree, TreeItemHandle item) {
    int d = 0;
    for (TreeItemHandle p = item_of(tree, item).parent; p; p = item_of(tree, p).parent) ++d;
    return d;
}

// Handles run from 1 to the item count; 0 and a null tree are rejected.
bool valid(const TreeView* tree, TreeItemHandle item) {
    return tree && item >= 1 && item <= static_cast<int>(tree->items.size());
}

bool has_children(const TreeView& tree, TreeItemHandle item) { return !item_of(tree, item).children.empty(); }
bool shows_children(const TreeView& tree, TreeItemHandle item) {
    return item_of(tree, item).open && has_children(tree, item);
}

// Preorder walk: a closed item's whole subtree is skipped, even descendants that are themselves
// open.
void add_shown(const TreeView& tree, const std::vector<TreeItemHandle>& items, std::vector<TreeItemHandle>& rows) {
    for (TreeItemHandle i : items) {
        rows.push_back(i);
        if (item_of(tree, i).open) add_shown(tree, item_of(tree, i).children, rows);
    }
}

// The rows of the tree, top to bottom, whether the window shows them or not.
std::vector<TreeItemHandle> shown_rows(const TreeView& tree) {
    std::vector<TreeItemHandle> rows;
    add_shown(tree, tree.top_items, rows);
    return rows;
}

// Partial rows do not count: y1 0 and y2 99 give 100 / 16 = 6 rows; an inverted rectangle gives 0.
int rows_that_fit(const TreeView& tree) { return std::max(0, (tree.y2 - tree.y1 + 1) / kTreeRowHeight); }
bool scrolls(const TreeView& tree, std::size_t rows) { return static_cast<int>(rows) > rows_that_fit(tree); }
// The largest first_row that still fills the window: 10 rows with 6 fitting give 4, showing rows 4
// to 9.
int last_first_row(const TreeView& tree, std::size_t rows) {
    return std::max(0, static_cast<int>(rows) - rows_that_fit(tree));
}

// Closing items may leave the window below the last row.
void keep_window_on_rows(TreeView& tree) {
    tree.first_row = std::clamp(tree.first_row, 0, last_first_row(tree, shown_rows(tree).size()));
}

// The rows that the window shows: [first, end).
struct Window {
    std::vector<TreeItemHandle> rows;
    int first = 0, end = 0;
};
Window window_of(const TreeView& tree) {
    Window w;
    w.rows = shown_rows(tree);
    // Both bounds are clamped to the row count, so a first_row left too high gives an empty window
    // rather than an index past the end.
    w.first = std::min(tree.first_row, static_cast<int>(w.rows.size()));
    w.end = std::min(w.first + rows_that_fit(tree), static_cast<int>(w.rows.size()));
    return w;
}

TreeViewPictures& picture_table() {
    // Built once on first use with every state at -1 (no picture) and no colours, then replaced
    // whole by setTreeViewPictures_.
    static TreeViewPictures table = [] {
        TreeViewPictures t;
        for (auto& states : t.of_type) states.fill(-1);
        return t;
    }();
    return table;
}

// Each number gets a leading space, so {1, 2} gives " 1 2".
std::string numbers(const int* first, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += " " + std::to_string(first[i]);
    return out;
}

int picture_of(const TreeView& tree, TreeItemHandle item) {
    const int type = item_of(tree, item).picture_type;
    if (type < 0 || type >= kTreeViewMaxTypes) return -1;
    // Open with children adds 1 and selected adds 2: a selected open parent gives state 3, a
    // selected leaf state 2.
    const int state = (shows_children(tree, item) ? 1 : 0) + (tree.selected == item ? 2 : 0);
    return picture_table().of_type[static_cast<std::size_t>(type)][static_cast<std::size_t>(state)];
}

std::string row_line(const TreeView& tree, TreeItemHandle item) {
    // Two spaces per depth level, then the quoted text; "closed" appears only for an item that has
    // children to hide.
    std::string line =
        std::string(2 * static_cast<std::size_t>(depth(tree, item)), ' ') + "\"" + item_of(tree, item).text + "\"";
    if (has_children(tree, item) && !item_of(tree, item).open) line += " closed";
    if (tree.selected == item) line += " selected";
    return line;
}

namespace vw = platform::vemowin;

// A colour of the tree's set; the library's own special colours (negative) are black for the
// text and lines, white for the ground and the button colour for the buttons.
int colour_of(const TreeView& tree, TreeViewColour which) {
    // A non-negative entry is used as the palette index as it stands.
    const int c = tree.colours[static_cast<std::size_t>(which)];
    if (c >= 0) return c;
    if (which == tree_background) return vw::Nearest_Color_Index_(255, 255, 255);
    if (which == tree_buttons) return vw::_BUTTON_CI;
    return vw::_BLACK_CI;
}

void frame(int x1, int y1, int x2, int y2) {
    vw::pxLine_(x1, y1, x2, y1);
    vw::pxLine_(x2, y1, x2, y2);
    vw::pxLine_(x2, y2, x1, y2);
    vw::pxLine_(x1, y2, x1, y1);
}

// The open/close square of an item with children: a minus while its children show, else a plus.
void draw_open_button(const TreeView& tree, int x, int y, bool open) {
    // In a 16-pixel row the square runs from x + 3 to x + 12 and its sign is centred on x + 7.
    constexpr int kInset = 3;
    vw::pxFgc_(colour_of(tree, tree_buttons));
    vw::pxRect_(x + kInset, y + kInset, x + kTreeRowHeight - 1 - kInset, y + kTreeRowHeight - 1 - kInset);
    vw::pxFgc_(colour_of(tree, tree_lines));
    frame(x + kInset, y + kInset, x + kTreeRowHeight - 1 - kInset, y + kTreeRowHeight - 1 - kInset);
    const int cx = x + kTreeRowHeight / 2 - 1, cy = y + kTreeRowHeight / 2 - 1;
    vw::pxLine_(cx - 3, cy, cx + 3, cy);
    if (!open) vw::pxLine_(cx, cy - 3, cx, cy + 3);
}

// A scroll button: a square at the right end of a row with an arrow up or down.
void draw_scroll_button(const TreeView& tree, int y, bool up) {
    // The square takes the last 16 pixels up to x2, over the ends of the rows drawn before it.
    const int x = tree.x2 - kTreeRowHeight + 1;
    vw::pxFgc_(colour_of(tree, tree_buttons));
    vw::pxRect_(x, y, tree.x2, y + kTreeRowHeight - 1);
    vw::pxFgc_(colour_of(tree, tree_lines));
    frame(x, y, tree.x2, y + kTreeRowHeight - 1);
    const int cx = x + kTreeRowHeight / 2 - 1, tip = up ? y + 4 : y + kTreeRowHeight - 5;
    // Four lines widening by one pixel each side from the tip (y + 4 for up, y + 11 for down) form
    // the arrow.
    for (int k = 0; k < 4; ++k) vw::pxLine_(cx - k, tip + (up ? k : -k), cx + k, tip + (up ? k : -k));
}

// The window's rows on the screen: the ground, each row's open/close square, its text (the
// selected one on the selection colour) and the scroll buttons while not every row fits.
void draw_tree(const TreeView& tree, const Window& w) {
    int vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
    // The current view is saved and put back at the end, so the tree's view rectangle does not
    // outlast this drawing.
    platform::screen::get_viewport(&vx1, &vy1, &vx2, &vy2);
    vw::pxView_(tree.x1, tree.y1, tree.x2, tree.y2);
    vw::pxFgc_(colour_of(tree, tree_background));
    vw::pxRect_(tree.x1, tree.y1, tree.x2, tree.y2);
    const bool scrolling = scrolls(tree, w.rows.size());
    for (int r = w.first; r < w.end; ++r) {
        const TreeItemHandle item = w.rows[static_cast<std::size_t>(r)];
        // Rows are placed from the window's first row, not from the top of the tree.
        const int y = tree.y1 + (r - w.first) * kTreeRowHeight;
        const int x = tree.x1 + depth(tree, item) * kTreeRowHeight;
        if (has_children(tree, item)) draw_open_button(tree, x, y, item_of(tree, item).open);
        // The text starts after the open/close square even for a leaf, so sibling texts line up
        // whatever their children.
        const int text_x = x + kTreeRowHeight + 2;
        const std::string& text = item_of(tree, item).text;
        if (tree.selected == item) {
            vw::pxFgc_(colour_of(tree, tree_selection));
            // The selection band reaches 2 pixels past each end of the measured text width.
            vw::pxRect_(text_x - 2, y + 1, text_x + vw::pxQTxX_(text.c_str()) + 2, y + kTreeRowHeight - 2);
        }
        vw::pxFgc_(colour_of(tree, tree_text));
        vw::pxText_(text_x, y + kTreeRowHeight - 4, text.c_str(), static_cast<int>(text.size()));
    }
    if (scrolling) {
        draw_scroll_button(tree, tree.y1, true);
        // With 6 rows fitting, the down button's top is y1 + 80, on the window's last whole row.
        draw_scroll_button(tree, tree.y1 + (rows_that_fit(tree) - 1) * kTreeRowHeight, false);
    }
    vw::pxView_(vx1, vy1, vx2, vy2);
}

void give_event(TreeView& tree, TreeViewEvent event, TreeItemHandle item) {
    if (tree.event_function)
        tree.event_function(&tree, event, item);
    else
        defaultTreeViewEventFunction_(&tree, event, item);
}

}  // namespace

// More than 80 pictures are rejected with the old table kept; a type reaches the listing only when
// its state-0 picture is set.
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

// Points into the tree itself, so it stays usable only while the tree lives; changes show at the
// next activation.
std::array<int, kTreeViewColourCount>* treeViewColours_(TreeView* tree) { return tree ? &tree->colours : nullptr; }

// The nothrow form gives nullptr on allocation failure instead of throwing.
TreeView* newTreeView_() { return new (std::nothrow) TreeView(); }

TreeItemHandle addTreeViewItem_(TreeView* tree, TreeItemHandle parent, const char* text, int flags, void* data,
                                int picture_type) {
    // A non-zero parent must be an existing item; a null text becomes the empty string.
    if (!tree || (parent != 0 && !valid(tree, parent))) return 0;
    TreeView::Item item;
    item.parent = parent, item.text = text ? text : "", item.flags = flags, item.data = data;
    item.picture_type = picture_type;
    tree->items.push_back(std::move(item));
    // The handle is the new size, i.e. index + 1, so a tree's first item is 1. Appending keeps
    // siblings in the order they were added.
    const auto handle = static_cast<TreeItemHandle>(tree->items.size());
    (parent ? item_of(*tree, parent).children : tree->top_items).push_back(handle);
    return handle;
}

void activateTreeView_(TreeView* tree, int x1, int y1, int x2, int y2) {
    if (!tree) return;
    tree->active = true;
    tree->x1 = x1, tree->y1 = y1, tree->x2 = x2, tree->y2 = y2;
    // A new rectangle may fit more rows than before, so first_row is pulled back before the window
    // is taken. The flag is cleared because this activation shows every pending change.
    keep_window_on_rows(*tree);
    tree->changed = false;
    const Window w = window_of(*tree);
    std::string listing = "tree view " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
                          " " + std::to_string(y2);
    if (scrolls(*tree, w.rows.size()))
        listing += " rows " + std::to_string(w.first + 1) + "-" + std::to_string(w.end) + " of " +
                   std::to_string(w.rows.size());
    for (int r = w.first; r < w.end; ++r) listing += "\n  " + row_line(*tree, w.rows[static_cast<std::size_t>(r)]);
    listing += "\ntree colours" + numbers(tree->colours.data(), tree->colours.size()) + "\ntree item pictures";
    for (int r = w.first; r < w.end; ++r)
        listing += " " + std::to_string(picture_of(*tree, w.rows[static_cast<std::size_t>(r)]));
    platform::kvx::transcript(listing);
    draw_tree(*tree, w);
}

void deactivateTreeView_(TreeView* tree) {
    // Keeps items, selection and scrolling; only hit testing stops until the next activation.
    if (tree) tree->active = false;
}

void deleteTreeView_(TreeView* tree) { delete tree; }

int getTreeViewButton_(const TreeView* tree, int x, int y) {
    if (!tree || !tree->active || x < tree->x1 || x > tree->x2 || y < tree->y1 || y > tree->y2)
        return kTreeViewNoButton;
    // The scroll column is tested before the rows, so its pixels never reach a row button; between
    // the two arrows it is no button.
    if (scrolls(*tree, shown_rows(*tree).size()) && x > tree->x2 - kTreeRowHeight) {
        if (y < tree->y1 + kTreeRowHeight) return kTreeViewScrollUp;
        if (y > tree->y2 - kTreeRowHeight) return kTreeViewScrollDown;
        return kTreeViewNoButton;
    }
    const TreeItemHandle item = treeViewItemAt(tree, x, y);
    if (!item) return kTreeViewNoButton;
    const int box = tree->x1 + depth(*tree, item) * kTreeRowHeight;
    // The open square spans the 16 pixels at the item's indent: item 3 at depth 1 with x1 0 gives
    // button 263 for x 16 to 31, else row button 262.
    if (has_children(*tree, item) && x >= box && x < box + kTreeRowHeight) return treeViewOpenButton(item);
    return treeViewRowButton(item);
}

int updateTreeView_(TreeView* tree, int button) {
    if (!tree || button < kTreeViewFirstButton) return 0;
    // Cleared first, so only changes made while handling this button, including those from the
    // event function, count toward the result.
    tree->changed = false;
    const std::size_t rows = shown_rows(*tree).size();
    if (button == kTreeViewScrollUp || button == kTreeViewScrollDown) {
        const int to =
            std::clamp(tree->first_row + (button == kTreeViewScrollUp ? -1 : 1), 0, last_first_row(*tree, rows));
        tree->changed = to != tree->first_row;
        tree->first_row = to;
    } else {
        // Button 263 gives (263 - 256) / 2 = 3 and an odd remainder, the open button of item 3;
        // 256 and 257 never get here.
        const TreeItemHandle item = (button - kTreeViewFirstButton) / 2;
        if (!valid(tree, item)) return 0;
        const bool open_button = (button - kTreeViewFirstButton) % 2 == 1;
        if (open_button && !has_children(*tree, item)) return 0;
        // An open button reports the opposite of the item's current state: closed when it is open,
        // opened when it is closed.
        give_event(*tree,
                   !open_button                ? tree_item_clicked
                   : item_of(*tree, item).open ? tree_item_closed
                                               : tree_item_opened,
                   item);
    }
    const bool changed = tree->changed;
    tree->changed = false;
    // The flag is consumed, so a second call with nothing new returns 0.
    return changed ? kTreeViewRedraw : 0;
}

void setTreeViewEventFunction_(TreeView* tree, TreeViewEventFunction function) {
    if (tree) tree->event_function = std::move(function);
}

// Events other than these three are ignored.
void defaultTreeViewEventFunction_(TreeView* tree, TreeViewEvent event, TreeItemHandle item) {
    if (event == tree_item_clicked) setTreeViewSelection_(tree, item);
    if (event == tree_item_opened || event == tree_item_closed)
        setTreeViewItemOpen_(tree, item, event == tree_item_opened);
}

void setTreeViewSelection_(TreeView* tree, TreeItemHandle item) {
    // Selecting the already selected item raises no redraw; there is no way to clear the selection
    // here.
    if (!valid(tree, item) || tree->selected == item) return;
    tree->selected = item;
    tree->changed = true;
}

void setTreeViewItemOpen_(TreeView* tree, TreeItemHandle item, bool open) {
    if (!valid(tree, item) || item_of(*tree, item).open == open) return;
    item_of(*tree, item).open = open;
    // With 10 rows, 6 fitting and first_row 4, closing a parent of five rows leaves 5 rows, and
    // first_row drops to 0.
    keep_window_on_rows(*tree);
    // Only the rows of an item with children change.
    tree->changed = tree->changed || has_children(*tree, item);
}

void* treeViewItemData(const TreeView* tree, TreeItemHandle item) {
    // nullptr for an invalid handle as well as for an item added without data.
    return valid(tree, item) ? item_of(*tree, item).data : nullptr;
}

TreeItemHandle treeViewSelection(const TreeView* tree) { return tree ? tree->selected : 0; }

bool treeViewItemOpen(const TreeView* tree, TreeItemHandle item) {
    // False for an invalid handle, so it cannot tell a closed item from a missing one.
    return valid(tree, item) && item_of(*tree, item).open;
}

TreeItemHandle treeViewItemAt(const TreeView* tree, int x, int y) {
    if (!tree || !tree->active || x < tree->x1 || x > tree->x2 || y < tree->y1 || y > tree->y2) return 0;
    const Window w = window_of(*tree);
    if (scrolls(*tree, w.rows.size()) && x > tree->x2 - kTreeRowHeight) return 0;
    // With y1 0, y 40 and first 4 the row is 4 + 40 / 16 = 6; a point below the last row gives 0.
    const int row = w.first + (y - tree->y1) / kTreeRowHeight;
    return row < w.end ? w.rows[static_cast<std::size_t>(row)] : 0;
}

void Draw_TreeViewImage_(int image, int x, int y, int colour) {
    // Produces only a transcript line, e.g. "tree image 2 at 10 20 colour 5".
    platform::kvx::transcript("tree image " + std::to_string(image) + " at " + std::to_string(x) + " " +
                              std::to_string(y) + " colour " + std::to_string(colour));
}

}  // namespace platform::vemogrft
