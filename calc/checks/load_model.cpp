/*
 * Builds, searches and releases the nodes of the load model (actions, their load-case groups and
 * load cases) and of the check tree (checks with their extremisations, load collectives,
 * collective groups and rows). Every constructor allocates with non-throwing new and fills the
 * shared NodeHeader through set_node_header, so allocation failure shows up as null rather than an
 * exception. The add functions append to the owners' PointerArray lists, and the lookups search
 * those lists in order with a matching callback. The release functions follow ownership downward:
 * a tree releases its actions or checks, an action its load cases and groups, a check its members
 * and their rows.
 */
#include "calc/checks/load_model.h"

#include <new>

namespace calc::checks {

namespace {

using common::PointerArray;

// Casts the untyped item at `position` to the node type the caller knows the list holds; nothing
// checks that type.
template <typename Node>
Node* item_at(const PointerArray* list, std::int32_t position) {
    return static_cast<Node*>(common::ptr_array_item(list, position));
}

// Matching callback for ptr_array_find: true when a present item's header number equals the int32
// key. It relies on every listed node beginning with a NodeHeader.
int number_equals(const void* item, const void* key) {
    return item != nullptr && static_cast<const NodeHeader*>(item)->number == *static_cast<const std::int32_t*>(key);
}

// Same as number_equals, but compares the header's running index; a null item never matches.
int index_equals(const void* item, const void* key) {
    return item != nullptr && static_cast<const NodeHeader*>(item)->index == *static_cast<const std::int32_t*>(key);
}

// A node with its header set; null when it cannot be allocated.
template <typename Node>
Node* new_node(std::int32_t kind, std::int32_t number, std::int32_t index, const std::optional<std::string>& name) {
    auto* node = new (std::nothrow) Node();
    // The header is only set when allocation succeeded, so a null node leaves nothing to release.
    if (node != nullptr) set_node_header(kind, number, index, name, &node->header);
    return node;
}

// Releases every item of `list` with `release` and frees the list's block.
template <typename Node>
void release_all(PointerArray& list, void (*release)(Node*)) {
    // Passes every item to `release`, null items included, so each release function must accept
    // null.
    for (std::int32_t i = 0; i < common::ptr_array_size(&list); ++i) release(item_at<Node>(&list, i));
    common::ptr_array_clear(&list);
}

// Releases the items of `list` from the last to the first, taking each out of the list.
template <typename Node>
void release_backwards(PointerArray& list, void (*release)(Node*)) {
    // Walks from the end so that removing position i never shifts the items still to be visited;
    // the list ends up empty.
    for (std::int32_t i = common::ptr_array_size(&list) - 1; i >= 0; --i) {
        release(static_cast<Node*>(common::ptr_array_remove(&list, i)));
    }
}

// Rows are plain records, so each is deleted directly; the list is cleared afterwards.
template <typename Row>
void release_rows(PointerArray& rows) {
    for (std::int32_t i = 0; i < common::ptr_array_size(&rows); ++i) delete item_at<Row>(&rows, i);
    common::ptr_array_clear(&rows);
}

// Takes ownership of `row`: a null row (failed allocation) gives 0, and a row the list cannot take
// is deleted here, so the caller never has to free it.
template <typename Row, typename Owner>
int append_row(Owner* owner, Row* row) {
    if (row == nullptr) return 0;
    // The back-link is set before appending, so a row in the list always knows its owner.
    row->owner = owner;
    if (common::ptr_array_append(&owner->rows, row) == 1) return 1;
    delete row;
    return 0;
}

}  // namespace

// Copies the name as given; nothing here truncates it to kNameLimit.
int set_node_header(std::int32_t kind, std::int32_t number, std::int32_t index, const std::optional<std::string>& name,
                    NodeHeader* node) {
    if (node == nullptr) return 0;
    node->kind = kind;
    node->number = number;
    node->index = index;
    node->name = name;
    return 1;
}

void free_node_name(NodeHeader* node) {
    if (node != nullptr) node->name.reset();
}

// No node type has an operations record, so every node's operations pointer comes out null
// whatever lookup is passed.
const NodeOperations* node_operations(std::int32_t) { return nullptr; }

ActionTree* new_action_tree() { return new (std::nothrow) ActionTree(); }

// Returns null without side effects when allocation fails; `data` is stored but not owned by the
// action.
ActionNode* new_action(std::int32_t kind, std::int32_t kind_plus_one, std::int32_t code, std::int32_t number,
                       std::int32_t index, const std::optional<std::string>& name, std::int32_t lookup, void* data) {
    auto* action = new_node<ActionNode>(kind, number, index, name);
    if (action == nullptr) return nullptr;
    action->kind_plus_one = kind_plus_one;
    action->code = code;
    action->operations = node_operations(lookup);
    action->data = data;
    return action;
}

// The group refers to its action and partner without owning them.
LoadCaseGroupNode* new_load_case_group(std::int32_t kind, std::int32_t value, std::int32_t number, std::int32_t index,
                                       const std::optional<std::string>& name, std::int32_t lookup, void* data,
                                       ActionNode* action, LoadCaseGroupNode* partner) {
    auto* group = new_node<LoadCaseGroupNode>(kind, number, index, name);
    if (group == nullptr) return nullptr;
    group->value = value;
    group->action = action;
    group->partner = partner;
    group->operations = node_operations(lookup);
    group->data = data;
    return group;
}

// The load case refers to its action and group without owning them; only second_action is released
// with it.
LoadCaseNode* new_load_case(std::int32_t kind, std::int32_t number, std::int32_t index,
                            const std::optional<std::string>& name, std::int32_t lookup, void* data, ActionNode* action,
                            LoadCaseGroupNode* group) {
    auto* load_case = new_node<LoadCaseNode>(kind, number, index, name);
    if (load_case == nullptr) return nullptr;
    load_case->action = action;
    load_case->group = group;
    load_case->operations = node_operations(lookup);
    load_case->data = data;
    return load_case;
}

CheckTree* new_check_tree() { return new (std::nothrow) CheckTree(); }

CheckNode* new_check(std::int32_t kind_bits, std::int32_t number, std::int32_t index,
                     const std::optional<std::string>& name, void* object, CheckKindParams* params) {
    // The check flag is always OR-ed into the kind, so e.g. kind_bits 2 gives kind 0x10000002 and
    // every check carries bit 0x10000000.
    auto* check = new_node<CheckNode>(kind_bits | node_kind::check_flag, number, index, name);
    if (check == nullptr) return nullptr;
    check->object = object;
    check->params = params;
    return check;
}

ExtremisationNode* new_extremisation(std::int32_t kind, std::int32_t number, std::int32_t index,
                                     const std::optional<std::string>& name) {
    return new_node<ExtremisationNode>(kind, number, index, name);
}

LoadCollectiveNode* new_load_collective(std::int32_t kind, std::int32_t number, std::int32_t index,
                                        const std::optional<std::string>& name) {
    return new_node<LoadCollectiveNode>(kind, number, index, name);
}

// A collective group is created together with its member extremisation, which copies the group's
// number, index and name under kind group_member.
CollectiveGroupNode* new_collective_group(std::int32_t kind, std::int32_t number, std::int32_t index,
                                          const std::optional<std::string>& name, std::int32_t value, void* data) {
    auto* group = new_node<CollectiveGroupNode>(kind, number, index, name);
    if (group == nullptr) return nullptr;
    group->value = value;
    group->data = data;
    group->member = new_extremisation(node_kind::group_member, number, index, name);
    // If the member cannot be built the half-made group is deleted, so the caller gets either a
    // complete group or null.
    if (group->member == nullptr) {
        delete group;
        return nullptr;
    }
    return group;
}

// A null tree gives 0 and the action is not taken over; the caller still owns it then.
int add_action(ActionTree* tree, ActionNode* action) {
    return tree == nullptr ? 0 : common::ptr_array_append(&tree->actions, action);
}

int add_load_case_group(ActionNode* action, LoadCaseGroupNode* group) {
    return action == nullptr ? 0 : common::ptr_array_append(&action->groups, group);
}

int add_load_case(ActionNode* action, LoadCaseNode* load_case) {
    return action == nullptr ? 0 : common::ptr_array_append(&action->load_cases, load_case);
}

// The four values are stored in argument order v0..v3; a missing extremisation or node gives 0 and
// allocates nothing.
int add_extremisation_row(ExtremisationNode* extremisation, std::int32_t kind, const void* node, double v0, double v1,
                          double v2, double v3) {
    if (extremisation == nullptr || node == nullptr) return 0;
    return append_row(extremisation, new (std::nothrow) ExtremisationRow{kind, node, {v0, v1, v2, v3}, nullptr});
}

// Same as add_extremisation_row for the two-value rows of a load collective.
int add_collective_row(LoadCollectiveNode* collective, std::int32_t kind, const void* node, double v0, double v1) {
    if (collective == nullptr || node == nullptr) return 0;
    return append_row(collective, new (std::nothrow) LoadCollectiveRow{kind, node, {v0, v1}, nullptr});
}

// Only the tree's top-level actions are searched; the first action with that number wins.
ActionNode* find_action(const ActionTree* tree, std::int32_t number) {
    return tree == nullptr ? nullptr : static_cast<ActionNode*>(find_node_by_number(&tree->actions, number));
}

// `position` is matched against the groups' header index, not their place in the list.
LoadCaseGroupNode* find_load_case_group(const ActionNode* action, std::int32_t position) {
    return action == nullptr ? nullptr : static_cast<LoadCaseGroupNode*>(find_node_by_index(&action->groups, position));
}

// Load case numbers are searched action by action in list order; the first match across all
// actions wins, so duplicate numbers in later actions are never found.
LoadCaseNode* find_load_case(const ActionTree* tree, std::int32_t number) {
    if (tree == nullptr) return nullptr;
    for (std::int32_t a = 0; a < common::ptr_array_size(&tree->actions); ++a) {
        const ActionNode* action = item_at<ActionNode>(&tree->actions, a);
        if (action == nullptr) continue;
        if (void* found = find_node_by_number(&action->load_cases, number)) return static_cast<LoadCaseNode*>(found);
    }
    return nullptr;
}

// ptr_array_find reports the position of the match through `position`, which is discarded here.
void* find_node_by_number(const PointerArray* list, std::int32_t number) {
    if (list == nullptr) return nullptr;
    std::int32_t position = 0;
    return common::ptr_array_find(list, &number, number_equals, position);
}

void* find_node_by_index(const PointerArray* list, std::int32_t index) {
    if (list == nullptr) return nullptr;
    std::int32_t position = 0;
    return common::ptr_array_find(list, &index, index_equals, position);
}

// Unlike find_load_case_group, this takes the list position directly.
LoadCaseNode* action_load_case_at(const ActionNode* action, std::int32_t position) {
    return action == nullptr ? nullptr : item_at<LoadCaseNode>(&action->load_cases, position);
}

std::int32_t action_load_case_count(const ActionNode* action) {
    return action == nullptr ? 0 : common::ptr_array_size(&action->load_cases);
}

LoadCaseGroupNode* action_group_at(const ActionNode* action, std::int32_t position) {
    return action == nullptr ? nullptr : item_at<LoadCaseGroupNode>(&action->groups, position);
}

std::int32_t action_group_count(const ActionNode* action) {
    return action == nullptr ? 0 : common::ptr_array_size(&action->groups);
}

ExtremisationRow* extremisation_row_at(const ExtremisationNode* extremisation, std::int32_t position) {
    return extremisation == nullptr ? nullptr : item_at<ExtremisationRow>(&extremisation->rows, position);
}

LoadCollectiveRow* collective_row_at(const LoadCollectiveNode* collective, std::int32_t position) {
    return collective == nullptr ? nullptr : item_at<LoadCollectiveRow>(&collective->rows, position);
}

std::int32_t collective_row_count(const LoadCollectiveNode* collective) {
    return collective == nullptr ? 0 : common::ptr_array_size(&collective->rows);
}

// The flags are added up, so e.g. kCountExtremisations | kCountGroups counts extremisations plus
// groups and leaves collectives out.
std::int32_t count_check_members(const CheckNode* check, int flags) {
    if (check == nullptr) return 0;
    std::int32_t count = 0;
    if ((flags & kCountExtremisations) != 0) count += common::ptr_array_size(&check->extremisations);
    if ((flags & kCountCollectives) != 0) count += common::ptr_array_size(&check->collectives);
    if ((flags & kCountGroups) != 0) count += common::ptr_array_size(&check->groups);
    return count;
}

int for_each_load_case_group(ActionTree* tree, GroupVisit visit, void* user) {
    if (tree == nullptr || visit == nullptr) return 0;
    int result = 0;
    for (std::int32_t a = 0; a < common::ptr_array_size(&tree->actions); ++a) {
        ActionNode* action = item_at<ActionNode>(&tree->actions, a);
        if (action == nullptr) continue;
        // `g` is advanced only when the group stays; after a removal the next group has moved into
        // position g.
        for (std::int32_t g = 0; g < common::ptr_array_size(&action->groups);) {
            result = visit(item_at<LoadCaseGroupNode>(&action->groups, g), a, user);
            if (result == 0) return 0;
            // A visit result of -1 takes the group out of its action's list and releases it before
            // the walk goes on.
            if (result == -1) {
                release_load_case_group(static_cast<LoadCaseGroupNode*>(common::ptr_array_remove(&action->groups, g)));
                continue;
            }
            ++g;
        }
    }
    // Any result other than 0 or -1 is passed on as given, so the caller sees whatever the final
    // visit returned.
    return result;
}

std::int32_t group_class(const LoadCaseGroupNode* group) {
    return group != nullptr && group->header.kind == node_kind::alternative_group ? node_kind::alternative_group
                                                                                  : node_kind::independent;
}

// A missing load case counts as independent; one without a group keeps its own kind as its class.
std::int32_t load_case_class(const LoadCaseNode* load_case) {
    if (load_case == nullptr) return node_kind::independent;
    if (load_case->group == nullptr) return load_case->header.kind;
    const std::int32_t kind = load_case->group->header.kind;
    // Only kinds 0 and alternative_group are mapped specially; every other group kind, including
    // exclusive_group, classes the load case as independent.
    if (kind == 0) return 0;
    if (kind == node_kind::alternative_group) return kGroupAlternativeClass;
    return node_kind::independent;
}

// Releasing an action releases its load cases and groups as well, so the whole model goes with the
// tree.
void release_action_tree(ActionTree* tree) {
    if (tree == nullptr) return;
    release_all(tree->actions, release_action);
    delete tree;
}

void release_action(ActionNode* action) {
    if (action == nullptr) return;
    release_all(action->load_cases, release_load_case);
    release_all(action->groups, release_load_case_group);
    delete action;
}

void release_load_case(LoadCaseNode* load_case) {
    if (load_case == nullptr) return;
    // second_action is owned by the load case; release_action accepts null, so an unset one costs
    // nothing.
    release_action(load_case->second_action);
    // The members list holds no owned items, so it is only cleared.
    common::ptr_array_clear(&load_case->members);
    delete load_case;
}

void release_load_case_group(LoadCaseGroupNode* group) { delete group; }

void release_check_tree(CheckTree* tree) {
    if (tree == nullptr) return;
    release_all(tree->checks, release_check);
    delete tree;
}

// Members are released and removed first, so the clears that follow work on lists that are already
// empty.
void release_check(CheckNode* check) {
    if (check == nullptr) return;
    release_check_members(check);
    common::ptr_array_clear(&check->extremisations);
    common::ptr_array_clear(&check->collectives);
    common::ptr_array_clear(&check->groups);
    delete check;
}

// Each member list is emptied from the back and every node is released with its rows, leaving the
// check itself intact for reuse or release.
void release_check_members(CheckNode* check) {
    if (check == nullptr) return;
    release_backwards(check->extremisations, release_extremisation);
    release_backwards(check->collectives, release_load_collective);
    release_backwards(check->groups, release_collective_group);
}

void release_extremisation(ExtremisationNode* extremisation) {
    if (extremisation == nullptr) return;
    release_rows<ExtremisationRow>(extremisation->rows);
    delete extremisation;
}

void release_load_collective(LoadCollectiveNode* collective) {
    if (collective == nullptr) return;
    release_rows<LoadCollectiveRow>(collective->rows);
    delete collective;
}

// The member extremisation is owned by the group and goes with it.
void release_collective_group(CollectiveGroupNode* group) {
    if (group == nullptr) return;
    release_extremisation(group->member);
    delete group;
}

}  // namespace calc::checks
