#pragma once
// The load model of a design-check run and its check tree: actions with their load-case groups
// and load cases, and the design checks with their extremisations, load collectives and
// load-collective groups.
//
// Every list is a common::PointerArray. A tree owns its nodes, an action its load cases and
// groups, a check its extremisations, collectives, groups and their rows; rows and load cases
// refer to actions and load cases without owning them. Constructors return the new node or null
// (releasing what they built); every release accepts a missing node.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/entry.h"

namespace calc::checks {

struct CheckKindParams;

// Kind words and flags of the nodes.
namespace node_kind {
inline constexpr std::int32_t permanent_action = 0;
inline constexpr std::int32_t other_action = 1;
inline constexpr std::int32_t independent = 1;         // a load case or group without alternatives
inline constexpr std::int32_t alternative_base = 29;   // load case: alternative group + 29
inline constexpr std::int32_t alternative_group = 30;  // load-case group of input type 1
inline constexpr std::int32_t exclusive_group = 1000;  // load-case group of input type 2
inline constexpr std::int32_t rows_of_actions = 1;     // extremisation / collective rows
inline constexpr std::int32_t rows_of_load_cases = 2;
inline constexpr std::int32_t din18800_rule = 0x10000;  // extremisation flag of input type bit 16
inline constexpr std::int32_t flag_256 = 0x100000;      // flag of input type bit 256
inline constexpr std::int32_t group_member = 0x40000;   // member extremisation of a collective group
inline constexpr std::int32_t check_flag = 0x10000000;  // every check
inline constexpr std::int32_t check_has_extremisations = 1;
inline constexpr std::int32_t check_has_collectives = 2;
}  // namespace node_kind

// The load-case class of an alternative load case in a group of kind 30.
inline constexpr std::int32_t kGroupAlternativeClass = 56;

// Names are kept with at most this many characters.
inline constexpr std::size_t kNameLimit = 99;

struct NodeHeader {
    std::int32_t kind = 0;
    std::int32_t number = 0;
    std::int32_t index = 0;  // running index from 1 in reading order
    std::optional<std::string> name;
};

// set_node_header: 0 for a missing node, else 1.
int set_node_header(std::int32_t kind, std::int32_t number, std::int32_t index, const std::optional<std::string>& name,
                    NodeHeader* node);
void free_node_name(NodeHeader* node);

// The operations record of a node type's attached data. No node type of this system has one.
struct NodeOperations;
const NodeOperations* node_operations(std::int32_t node_type);

struct ActionNode {
    NodeHeader header;
    std::int32_t flag = 1;
    std::int32_t kind_plus_one = 0;  // 1 permanent, 2 other
    std::int32_t code = 1;
    common::PointerArray load_cases;  // LoadCaseNode*
    const NodeOperations* operations = nullptr;
    void* data = nullptr;
    common::PointerArray groups;  // LoadCaseGroupNode*
};

struct LoadCaseGroupNode {
    NodeHeader header;  // number and index: the group's position in its chapter from 1
    std::int32_t value = 0;
    ActionNode* action = nullptr;
    LoadCaseGroupNode* partner = nullptr;
    const NodeOperations* operations = nullptr;
    void* data = nullptr;
};

struct LoadCaseNode {
    NodeHeader header;
    ActionNode* action = nullptr;
    LoadCaseGroupNode* group = nullptr;
    ActionNode* second_action = nullptr;  // released with the load case when set
    common::PointerArray members;         // stays empty
    const NodeOperations* operations = nullptr;
    void* data = nullptr;
};

struct ActionTree {
    common::PointerArray actions;  // ActionNode*
};

struct CheckNode;

struct ExtremisationNode {
    NodeHeader header;
    common::PointerArray rows;  // ExtremisationRow*
    CheckNode* check = nullptr;
};

struct ExtremisationRow {
    std::int32_t kind = 0;       // node_kind::rows_of_actions or rows_of_load_cases
    const void* node = nullptr;  // ActionNode or LoadCaseNode
    double values[4] = {};       // the row's four input values in reverse order
    ExtremisationNode* owner = nullptr;
};

struct LoadCollectiveNode {
    NodeHeader header;
    common::PointerArray rows;  // LoadCollectiveRow*
    CheckNode* check = nullptr;
    void* spare = nullptr;
};

struct LoadCollectiveRow {
    std::int32_t kind = 0;
    const void* node = nullptr;
    double values[2] = {};  // the row's two input values in reverse order
    LoadCollectiveNode* owner = nullptr;
};

struct CollectiveGroupNode {
    NodeHeader header;
    CheckNode* check = nullptr;
    std::int32_t value = 0;
    const NodeOperations* operations = nullptr;
    void* data = nullptr;
    ExtremisationNode* member = nullptr;  // kind group_member, with the group's number, index, name
};

struct CheckNode {
    NodeHeader header;
    common::PointerArray extremisations;  // ExtremisationNode*
    common::PointerArray collectives;     // LoadCollectiveNode*
    common::PointerArray groups;          // CollectiveGroupNode*
    void* object = nullptr;
    const NodeOperations* operations = nullptr;
    CheckKindParams* params = nullptr;  // owned by whoever discards the tree (release_check_params)
};

struct CheckTree {
    common::PointerArray checks;  // CheckNode*
};

// Constructors.
ActionTree* new_action_tree();
ActionNode* new_action(std::int32_t kind, std::int32_t kind_plus_one, std::int32_t code, std::int32_t number,
                       std::int32_t index, const std::optional<std::string>& name, std::int32_t lookup, void* data);
LoadCaseGroupNode* new_load_case_group(std::int32_t kind, std::int32_t value, std::int32_t number, std::int32_t index,
                                       const std::optional<std::string>& name, std::int32_t lookup, void* data,
                                       ActionNode* action, LoadCaseGroupNode* partner);
LoadCaseNode* new_load_case(std::int32_t kind, std::int32_t number, std::int32_t index,
                            const std::optional<std::string>& name, std::int32_t lookup, void* data, ActionNode* action,
                            LoadCaseGroupNode* group);
CheckTree* new_check_tree();
CheckNode* new_check(std::int32_t kind_bits, std::int32_t number, std::int32_t index,
                     const std::optional<std::string>& name, void* object, CheckKindParams* params);
ExtremisationNode* new_extremisation(std::int32_t kind, std::int32_t number, std::int32_t index,
                                     const std::optional<std::string>& name);
LoadCollectiveNode* new_load_collective(std::int32_t kind, std::int32_t number, std::int32_t index,
                                        const std::optional<std::string>& name);
CollectiveGroupNode* new_collective_group(std::int32_t kind, std::int32_t number, std::int32_t index,
                                          const std::optional<std::string>& name, std::int32_t value, void* data);

// Appending; 1 or 0.
int add_action(ActionTree* tree, ActionNode* action);
int add_load_case_group(ActionNode* action, LoadCaseGroupNode* group);
int add_load_case(ActionNode* action, LoadCaseNode* load_case);
int add_extremisation_row(ExtremisationNode* extremisation, std::int32_t kind, const void* node, double v0, double v1,
                          double v2, double v3);
int add_collective_row(LoadCollectiveNode* collective, std::int32_t kind, const void* node, double v0, double v1);

// Lookups.
ActionNode* find_action(const ActionTree* tree, std::int32_t number);
LoadCaseGroupNode* find_load_case_group(const ActionNode* action, std::int32_t position);
LoadCaseNode* find_load_case(const ActionTree* tree, std::int32_t number);
// The first node of a list of nodes that begin with a NodeHeader.
void* find_node_by_number(const common::PointerArray* list, std::int32_t number);
void* find_node_by_index(const common::PointerArray* list, std::int32_t index);
LoadCaseNode* action_load_case_at(const ActionNode* action, std::int32_t position);
std::int32_t action_load_case_count(const ActionNode* action);
LoadCaseGroupNode* action_group_at(const ActionNode* action, std::int32_t position);
std::int32_t action_group_count(const ActionNode* action);
ExtremisationRow* extremisation_row_at(const ExtremisationNode* extremisation, std::int32_t position);
LoadCollectiveRow* collective_row_at(const LoadCollectiveNode* collective, std::int32_t position);
std::int32_t collective_row_count(const LoadCollectiveNode* collective);

// count_check_members flags.
inline constexpr int kCountExtremisations = 1;
inline constexpr int kCountCollectives = 2;
inline constexpr int kCountGroups = 4;
std::int32_t count_check_members(const CheckNode* check, int flags);

// for_each_load_case_group: visit(group, position of its action, user) for every group of every
// action in list order. A visit result 0 stops the walk (result 0); -1 removes and releases the
// group and goes on; any other result goes on. Returns the last visit result (0 without groups).
using GroupVisit = int (*)(LoadCaseGroupNode* group, std::int32_t action_position, void* user);
int for_each_load_case_group(ActionTree* tree, GroupVisit visit, void* user);

// Classification for the combination rules: 30 for a group of kind 30, else 1.
std::int32_t group_class(const LoadCaseGroupNode* group);
// The alternative class of a load case: 1 independent, 30 .. 39 its alternative group, 56 an
// alternative in a group of kind 30, 0 in a group of kind 0.
std::int32_t load_case_class(const LoadCaseNode* load_case);

// Releases.
void release_action_tree(ActionTree* tree);
void release_action(ActionNode* action);
void release_load_case(LoadCaseNode* load_case);
void release_load_case_group(LoadCaseGroupNode* group);
void release_check_tree(CheckTree* tree);
void release_check(CheckNode* check);
void release_check_members(CheckNode* check);
void release_extremisation(ExtremisationNode* extremisation);
void release_load_collective(LoadCollectiveNode* collective);
void release_collective_group(CollectiveGroupNode* group);

}  // namespace calc::checks
