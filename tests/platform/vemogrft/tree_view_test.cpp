// The tree view of the user-interface layer: open and closed items, the tree's own buttons,
// scrolling, the event function and the pictures of the item states.

#include "platform/vemogrft/tree_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kvx/entry.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace tv = platform::vemogrft;

// A tree in a window of twelve rows at the screen's corner, its transcript caught:
//   A (type 0) with A1 (type 1, child A1a) and A2, then B (type 3).
// Picture 10 t + s is type t's picture in state s, so a listing shows every item's state.
struct TreeFixture : ::testing::Test {
    static constexpr int kRight = 199, kBottom = 12 * tv::kTreeRowHeight - 1;
    testsupport::ScratchDir dir;
    tv::TreeView* tree = nullptr;
    tv::TreeItemHandle a = 0, a1 = 0, a1a = 0, a2 = 0, b = 0;

    void SetUp() override {
        setenv("PLANEFRAME_UI_TRANSCRIPT", (dir / "t.txt").c_str(), 1);
        tv::TreeViewPictures pictures;
        pictures.colours.resize(40);
        for (int t = 0; t < tv::kTreeViewMaxTypes; ++t)
            for (int s = 0; s < tv::kTreeViewStates; ++s)
                pictures.of_type[static_cast<std::size_t>(t)][static_cast<std::size_t>(s)] = 10 * t + s;
        ASSERT_TRUE(tv::setTreeViewPictures_(pictures));
        tree = tv::newTreeView_();
        a = tv::addTreeViewItem_(tree, 0, "A", 2, nullptr, 0);
        a1 = tv::addTreeViewItem_(tree, a, "A1", 0, nullptr, 1);
        a2 = tv::addTreeViewItem_(tree, a, "A2", 16, nullptr, 2);
        b = tv::addTreeViewItem_(tree, 0, "B", 16, nullptr, 3);
        // Added after A2 and B, shown under its parent all the same.
        a1a = tv::addTreeViewItem_(tree, a1, "A1a", 16, nullptr, 2);
        tv::activateTreeView_(tree, 0, 0, kRight, kBottom);
    }
    void TearDown() override {
        tv::deleteTreeView_(tree);
        unsetenv("PLANEFRAME_UI_TRANSCRIPT");
    }
    // The listing of the tree shown again: its rows and its pictures line.
    std::string shown_again() {
        const std::string before = testsupport::read_text(dir / "t.txt");
        tv::activateTreeView_(tree, 0, 0, kRight, kBottom);
        const std::string listing = testsupport::read_text(dir / "t.txt").substr(before.size());
        const std::size_t colours = listing.find("tree colours");
        const std::size_t pictures = listing.find("tree item pictures");
        return listing.substr(0, colours) + listing.substr(pictures);
    }
    static int row_y(int row) { return (row - 1) * tv::kTreeRowHeight + 5; }
    // The x of the open/close square of an item at the depth, and of its text.
    static int box_x(int depth) { return depth * tv::kTreeRowHeight + 8; }
    static constexpr int kTextX = 150;
};

// Each press, at a screen point, names a button of the tree; the tree handles it and asks to
// be shown again, and then lists only the rows of open items, with the pictures of their
// states (0 closed, 1 open, 2 closed and selected, 3 open and selected; a leaf is closed).
TEST_F(TreeFixture, OpeningClosingAndSelectingChangeTheShownRowsAndTheirPictures) {
    EXPECT_EQ(shown_again(),
              "tree view 0 0 199 191\n  \"A\"\n    \"A1\"\n      \"A1a\"\n    \"A2\"\n  \"B\"\n"
              "tree item pictures 1 11 20 20 30\n");
    struct Step {
        const char* what;
        int row, x;
        int button;
        const char* listing;
        std::vector<tv::TreeItemHandle> items_by_row;  // what the item hit test finds, row by row
    };
    const Step steps[] = {
        {"close A1",
         2,
         box_x(1),
         tv::treeViewOpenButton(a1),
         "tree view 0 0 199 191\n  \"A\"\n    \"A1\" closed\n    \"A2\"\n  \"B\"\ntree item pictures 1 10 20 30\n",
         {a, a1, a2, b, 0}},
        {"select A1",
         2,
         kTextX,
         tv::treeViewRowButton(a1),
         "tree view 0 0 199 191\n  \"A\"\n    \"A1\" closed selected\n    \"A2\"\n  \"B\"\n"
         "tree item pictures 1 12 20 30\n",
         {a, a1, a2, b, 0}},
        {"open A1 again",
         2,
         box_x(1),
         tv::treeViewOpenButton(a1),
         "tree view 0 0 199 191\n  \"A\"\n    \"A1\" selected\n      \"A1a\"\n    \"A2\"\n  \"B\"\n"
         "tree item pictures 1 13 20 20 30\n",
         {a, a1, a1a, a2, b, 0}},
        {"close A, hiding A1 and its child",
         1,
         box_x(0),
         tv::treeViewOpenButton(a),
         "tree view 0 0 199 191\n  \"A\" closed\n  \"B\"\ntree item pictures 0 30\n",
         {a, b, 0}},
        {"select the leaf B",
         2,
         kTextX,
         tv::treeViewRowButton(b),
         "tree view 0 0 199 191\n  \"A\" closed\n  \"B\" selected\ntree item pictures 0 32\n",
         {a, b, 0}},
        // A1 kept its own state while A was closed.
        {"open A",
         1,
         box_x(0),
         tv::treeViewOpenButton(a),
         "tree view 0 0 199 191\n  \"A\"\n    \"A1\"\n      \"A1a\"\n    \"A2\"\n  \"B\" selected\n"
         "tree item pictures 1 11 20 20 32\n",
         {a, a1, a1a, a2, b, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int button = tv::getTreeViewButton_(tree, s.x, row_y(s.row));
        ASSERT_EQ(button, s.button);
        EXPECT_EQ(tv::updateTreeView_(tree, button), tv::kTreeViewRedraw);
        EXPECT_EQ(shown_again(), s.listing);
        for (std::size_t r = 0; r < s.items_by_row.size(); ++r)
            EXPECT_EQ(tv::treeViewItemAt(tree, kTextX, row_y(static_cast<int>(r) + 1)), s.items_by_row[r])
                << "row " << r + 1;
    }
}

// Only presses on a row or on the square of an item with children are the tree's buttons, and
// a press that changes nothing asks for no new showing.
TEST_F(TreeFixture, PressesBesideTheButtonsOrWithoutChangeAskNothing) {
    EXPECT_EQ(tv::getTreeViewButton_(tree, kTextX, row_y(6)), tv::kTreeViewNoButton) << "below the rows";
    EXPECT_EQ(tv::getTreeViewButton_(tree, kRight + 1, row_y(1)), tv::kTreeViewNoButton) << "right of the tree";
    EXPECT_LT(tv::kTreeViewNoButton, tv::kTreeViewFirstButton);
    EXPECT_EQ(tv::updateTreeView_(tree, tv::kTreeViewNoButton), 0);
    EXPECT_EQ(tv::updateTreeView_(tree, tv::kTreeViewFirstButton - 1), 0);
    // A leaf has no square: its place is the leaf's row.
    EXPECT_EQ(tv::getTreeViewButton_(tree, box_x(1), row_y(4)), tv::treeViewRowButton(a2));
    EXPECT_EQ(tv::updateTreeView_(tree, tv::treeViewOpenButton(a2)), 0);
    // Left of its square, an item's row is the item.
    EXPECT_EQ(tv::getTreeViewButton_(tree, box_x(0), row_y(2)), tv::treeViewRowButton(a1));
    EXPECT_EQ(tv::updateTreeView_(tree, tv::treeViewRowButton(a1)), tv::kTreeViewRedraw);
    EXPECT_EQ(tv::updateTreeView_(tree, tv::treeViewRowButton(a1)), 0) << "already selected";
    // Without scrolling there are no scroll buttons, and the scroll numbers change nothing.
    EXPECT_EQ(tv::getTreeViewButton_(tree, kRight - 2, row_y(1)), tv::treeViewRowButton(a));
    EXPECT_EQ(tv::updateTreeView_(tree, tv::kTreeViewScrollDown), 0);
    tv::deactivateTreeView_(tree);
    EXPECT_EQ(tv::getTreeViewButton_(tree, kTextX, row_y(1)), tv::kTreeViewNoButton) << "not shown";
}

// The program's event function gets every event of the items' buttons; what it does not give
// to the library's default event function does not happen.
std::vector<std::pair<tv::TreeViewEvent, tv::TreeItemHandle>>& seen_events() {
    static std::vector<std::pair<tv::TreeViewEvent, tv::TreeItemHandle>> events;
    return events;
}
void keep_clicks_give_the_rest_on(tv::TreeView* tree, tv::TreeViewEvent event, tv::TreeItemHandle item) {
    seen_events().emplace_back(event, item);
    if (event != tv::tree_item_clicked) tv::defaultTreeViewEventFunction_(tree, event, item);
}

TEST_F(TreeFixture, TheEventFunctionGetsTheClicksAndTheDefaultOpensAndCloses) {
    seen_events().clear();
    tv::setTreeViewEventFunction_(tree, keep_clicks_give_the_rest_on);
    EXPECT_EQ(tv::updateTreeView_(tree, tv::treeViewRowButton(b)), 0) << "the program selected nothing";
    EXPECT_EQ(tv::treeViewSelection(tree), 0);
    EXPECT_EQ(tv::updateTreeView_(tree, tv::treeViewOpenButton(a1)), tv::kTreeViewRedraw);
    EXPECT_FALSE(tv::treeViewItemOpen(tree, a1));
    EXPECT_EQ(tv::updateTreeView_(tree, tv::treeViewOpenButton(a1)), tv::kTreeViewRedraw);
    EXPECT_TRUE(tv::treeViewItemOpen(tree, a1));
    const std::vector<std::pair<tv::TreeViewEvent, tv::TreeItemHandle>> expected = {
        {tv::tree_item_clicked, b}, {tv::tree_item_closed, a1}, {tv::tree_item_opened, a1}};
    EXPECT_EQ(seen_events(), expected);
}

// A window too small for the rows shows some of them and two scroll buttons; scrolling moves
// the rows under the window and the hit test with them, and closing items keeps the window on
// the rows that are left.
TEST_F(TreeFixture, TheWindowScrollsOverRowsThatDoNotFit) {
    std::vector<tv::TreeItemHandle> c;
    for (int i = 0; i < 12; ++i)
        c.push_back(tv::addTreeViewItem_(tree, a2, ("C" + std::to_string(i)).c_str(), 16, nullptr, 4));
    // 17 rows in 12.
    EXPECT_EQ(shown_again().rfind("tree view 0 0 199 191 rows 1-12 of 17\n  \"A\"\n", 0), 0u);
    EXPECT_EQ(tv::getTreeViewButton_(tree, kRight - 2, row_y(1)), tv::kTreeViewScrollUp);
    EXPECT_EQ(tv::getTreeViewButton_(tree, kRight - 2, row_y(12)), tv::kTreeViewScrollDown);
    EXPECT_EQ(tv::updateTreeView_(tree, tv::kTreeViewScrollUp), 0) << "at the top already";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tv::updateTreeView_(tree, tv::kTreeViewScrollDown), tv::kTreeViewRedraw);
    EXPECT_EQ(tv::updateTreeView_(tree, tv::kTreeViewScrollDown), 0) << "the last row is shown";
    std::string listing = shown_again();
    EXPECT_EQ(listing.substr(0, listing.find('\n')), "tree view 0 0 199 191 rows 6-17 of 17");
    EXPECT_EQ(listing.find("\n      \"C0\""), std::string::npos) << listing;
    EXPECT_NE(listing.find("\n      \"C11\"\n  \"B\"\ntree item pictures 40 40 40"), std::string::npos) << listing;
    EXPECT_EQ(tv::treeViewItemAt(tree, kTextX, row_y(1)), c[1]);
    EXPECT_EQ(tv::treeViewItemAt(tree, kTextX, row_y(12)), b);
    EXPECT_EQ(tv::treeViewItemAt(tree, kRight - 2, row_y(6)), 0) << "the scroll buttons' column";
    tv::setTreeViewItemOpen_(tree, a, false);
    EXPECT_EQ(shown_again(), "tree view 0 0 199 191\n  \"A\" closed\n  \"B\"\ntree item pictures 0 30\n");
    EXPECT_EQ(tv::treeViewItemAt(tree, kTextX, row_y(2)), b);
}

}  // namespace
