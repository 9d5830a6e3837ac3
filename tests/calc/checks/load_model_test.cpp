// Finding, classifying and releasing the nodes of the load model and the check tree.
#include <gtest/gtest.h>

#include "calc/checks/check_records.h"
#include "calc/checks/load_model.h"

namespace {

using namespace calc::checks;

// Builds a small load model for each test; the tree is handed to release_action_tree when the
// Model goes out of scope, and each helper both creates a node and attaches it to its parent, so
// what it returns is already part of the tree.
struct Model {
    ActionTree* tree = new_action_tree();
    ~Model() { release_action_tree(tree); }
    ActionNode* add(std::int32_t number) {
        // Only the action number varies between actions here; the lookups in the tests below find
        // actions by that number.
        ActionNode* a = new_action(1, 2, 1, number, 1, "a", 0, nullptr);
        add_action(tree, a);
        return a;
    }
    LoadCaseNode* add_case(ActionNode* a, std::int32_t number, std::int32_t kind = 1,
                           LoadCaseGroupNode* group = nullptr) {
        LoadCaseNode* c = new_load_case(kind, number, 1, std::nullopt, 0, nullptr, a, group);
        add_load_case(a, c);
        return c;
    }
    LoadCaseGroupNode* add_group(ActionNode* a, std::int32_t kind) {
        // The next position after the groups the action already holds: the first group on an
        // action gets 1, the third gets 3. The value is passed for both position arguments.
        const std::int32_t position = action_group_count(a) + 1;
        LoadCaseGroupNode* g = new_load_case_group(kind, 0, position, position, "g", 0, nullptr, a, nullptr);
        add_load_case_group(a, g);
        return g;
    }
};

// Two actions share number 4 and two load cases share number 9. The lookups must return the first
// match, walking actions in the order they were added and the load cases within each action.
TEST(LoadModel, LookupsReturnTheFirstMatchInReadingOrder) {
    Model m;
    ActionNode* first = m.add(4);
    ActionNode* second = m.add(4);
    // This case belongs to the second action, so it comes before the third action's case 9 in
    // reading order. That holds even though the first action's case 8 is added after it.
    LoadCaseNode* early = m.add_case(second, 9);
    m.add_case(first, 8);
    ActionNode* third = m.add(5);
    m.add_case(third, 9);
    EXPECT_EQ(find_action(m.tree, 4), first);
    EXPECT_EQ(find_load_case(m.tree, 9), early);
    EXPECT_EQ(find_load_case(m.tree, 10), nullptr);
    EXPECT_EQ(find_action(nullptr, 4), nullptr);
}

TEST(LoadModel, LoadCaseClassesFollowTheirGroupsKind) {
    Model m;
    ActionNode* a = m.add(1);
    struct Case {
        std::int32_t own_kind, group_kind, expected;
    };
    // Each case is {own kind, group kind, expected class}; a group kind of -1 means the case has
    // no group. Without a group the own kind is the class; groups of kind 0 and 1 override it, so
    // {33, 0} gives 0. Kind 30 gives 56 for either own kind, and kind 1000 gives 1.
    const Case cases[] = {{1, -1, 1}, {33, -1, 33}, {33, 0, 0}, {33, 1, 1}, {1, 30, 56}, {33, 30, 56}, {1, 1000, 1}};
    for (const Case& c : cases) {
        LoadCaseGroupNode* g = c.group_kind < 0 ? nullptr : m.add_group(a, c.group_kind);
        EXPECT_EQ(load_case_class(m.add_case(a, 1, c.own_kind, g)), c.expected) << c.own_kind << " " << c.group_kind;
    }
    // A null node classifies as 1 for both a load case and a group.
    EXPECT_EQ(load_case_class(nullptr), 1);
    EXPECT_EQ(group_class(nullptr), 1);
}

// Counts its calls through the context pointer. The test below shows that returning -1 makes the
// walk remove the visited group and also return -1 itself.
int remove_every_group(LoadCaseGroupNode*, std::int32_t, void* visits) {
    ++*static_cast<int*>(visits);
    return -1;
}

TEST(LoadModel, AWalkThatRemovesEveryGroupVisitsEachOnce) {
    Model m;
    ActionNode* a = m.add(1);
    ActionNode* b = m.add(2);
    for (int i = 0; i < 3; ++i) m.add_group(a, 1);
    m.add_group(b, 30);
    int visits = 0;
    // Four groups over two actions: removing each group during the walk must neither skip a group
    // nor visit one twice, and both actions end up empty.
    EXPECT_EQ(for_each_load_case_group(m.tree, remove_every_group, &visits), -1);
    EXPECT_EQ(visits, 4);
    EXPECT_EQ(action_group_count(a), 0);
    EXPECT_EQ(action_group_count(b), 0);
}

TEST(LoadModel, ReleasingAChecksRowsLeavesTheReferencedLoadModel) {
    Model m;
    ActionNode* a = m.add(1);
    LoadCaseNode* c = m.add_case(a, 3);
    // The check is created with kind 3; below, its header kind is expected to be 3 with the bit
    // 0x10000000 set.
    CheckNode* check = new_check(3, 1, 1, "N", nullptr, nullptr);
    ExtremisationNode* x = new_extremisation(1, 1, 1, "X");
    ASSERT_EQ(add_check_extremisation(check, x), 1);
    ASSERT_EQ(add_extremisation_row(x, 1, a, 0.7, 1.0, 1.35, 1.5), 1);
    LoadCollectiveNode* k = new_load_collective(2, 1, 1, "K");
    ASSERT_EQ(add_check_collective(check, k), 1);
    ASSERT_EQ(add_collective_row(k, 2, c, 1.0, 1.35), 1);
    // A collective row without a load case is refused with 0, so the count below still sees only
    // the one extremisation and the one collective.
    EXPECT_EQ(add_collective_row(k, 2, nullptr, 1.0, 1.35), 0);
    EXPECT_EQ(count_check_members(check, kCountExtremisations | kCountCollectives | kCountGroups), 2);
    EXPECT_EQ(check->header.kind, 0x10000000 | 3);
    // release_check frees the check and its rows but not the action and load case the rows point
    // to. The lookups below must still reach them.
    release_check(check);
    // The load model is still whole (the sanitizer build sees any use after release).
    EXPECT_EQ(find_load_case(m.tree, 3), c);
    EXPECT_EQ(c->action, a);
}

TEST(LoadModel, ACollectiveGroupCarriesItsMemberExtremisation) {
    // The new group carries a member extremisation that takes the number 7, index 3 and name "G"
    // given here, with header kind 0x40000. Its operations list starts empty.
    CollectiveGroupNode* g = new_collective_group(0, 7, 3, "G", 5, nullptr);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->member->header.kind, 0x40000);
    EXPECT_EQ(g->member->header.number, 7);
    EXPECT_EQ(g->member->header.index, 3);
    EXPECT_EQ(*g->member->header.name, "G");
    EXPECT_EQ(g->operations, nullptr);
    release_collective_group(g);
}

}  // namespace
