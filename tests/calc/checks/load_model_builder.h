/*
 * Builds a small load model in code for the combination tests: actions in one action tree, load
 * cases with their result vectors, load-case groups, extremisations and load collectives, all
 * released by the destructor. Load-case results live in a map keyed by the node. The static view
 * hook reads them through the argument pointer that context() and collective_context() set to the
 * builder itself. So the builder must outlive every context it hands out, and it cannot be copied.
 * Actions, load cases and groups are each numbered from 1 in creation order.
 */
#pragma once
// A load model built in code for the combination tests: actions, load-case groups and load
// cases with their results over a few items, extremisations and load collectives, and a
// load-case view over those results.

#include <map>
#include <memory>
#include <vector>

#include "calc/checks/combination_rules.h"
#include "calc/checks/load_model.h"

namespace check_fixture {

using namespace calc::checks;

// Factors of an extremisation row as the input line gives them.
struct RowFactors {
    // The fields follow the input line's order, but row() passes them to add_extremisation_row in
    // reverse.
    double leading, accompanying, unfavourable, favourable;
};

class LoadModelBuilder {
public:
    // `width` is the number of values per item and `items` the number of items, the shape the view
    // gives every load case's results.
    explicit LoadModelBuilder(std::int32_t width, std::int32_t items = 1) : width_(width), items_(items) {}
    // Only extremisations and collectives made through this builder are released here; an
    // extremisation made directly with new_extremisation and added elsewhere is not tracked. The
    // action tree goes last.
    ~LoadModelBuilder() {
        for (ExtremisationNode* x : extremisations_) release_extremisation(x);
        for (LoadCollectiveNode* k : collectives_) release_load_collective(k);
        release_action_tree(tree_);
    }
    LoadModelBuilder(const LoadModelBuilder&) = delete;
    LoadModelBuilder& operator=(const LoadModelBuilder&) = delete;

    ActionNode* action(bool permanent) {
        const std::int32_t n = ++actions_;
        // A permanent action gets the permanent kind and 1, any other the other kind and 2; the
        // action's two numbers are both its count.
        ActionNode* a = new_action(permanent ? node_kind::permanent_action : node_kind::other_action, permanent ? 1 : 2,
                                   1, n, n, std::nullopt, 0, nullptr);
        add_action(tree_, a);
        return a;
    }
    // A load case of the action; `alternative` k > 0 puts it into alternative group k.
    LoadCaseNode* load_case(ActionNode* a, std::vector<double> values, std::int32_t alternative = 0,
                            LoadCaseGroupNode* group = nullptr) {
        const std::int32_t n = ++load_cases_;
        // For example, alternative 2 gives kind alternative_base + 2, while 0 or a negative value
        // gives an independent load case.
        const std::int32_t kind = alternative > 0 ? node_kind::alternative_base + alternative : node_kind::independent;
        LoadCaseNode* lc = new_load_case(kind, n, n, std::nullopt, 0, nullptr, a, group);
        add_load_case(a, lc);
        // The vector should hold items x width values, because view() hands out that shape without
        // checking its length.
        results_[lc] = std::move(values);
        return lc;
    }
    LoadCaseGroupNode* group(ActionNode* a, std::int32_t kind, LoadCaseGroupNode* partner = nullptr) {
        const std::int32_t n = ++groups_;
        LoadCaseGroupNode* g = new_load_case_group(kind, 0, n, n, std::nullopt, 0, nullptr, a, partner);
        add_load_case_group(a, g);
        return g;
    }
    ExtremisationNode* extremisation(bool din18800 = false) {
        const auto n = static_cast<std::int32_t>(extremisations_.size()) + 1;
        ExtremisationNode* x = new_extremisation(din18800 ? node_kind::din18800_rule : 0, n, n, std::nullopt);
        extremisations_.push_back(x);
        return x;
    }
    static void row(ExtremisationNode* x, const void* node, RowFactors f, bool of_action = true) {
        // The factors go in as favourable, unfavourable, accompanying, leading, the reverse of
        // RowFactors.
        add_extremisation_row(x, of_action ? node_kind::rows_of_actions : node_kind::rows_of_load_cases, node,
                              f.favourable, f.unfavourable, f.accompanying, f.leading);
    }
    LoadCollectiveNode* collective() {
        const auto n = static_cast<std::int32_t>(collectives_.size()) + 1;
        LoadCollectiveNode* k = new_load_collective(0, n, n, std::nullopt);
        collectives_.push_back(k);
        return k;
    }
    static void collective_row(LoadCollectiveNode* k, const void* node, double combination, double partial,
                               bool of_action = true) {
        // The partial factor goes before the combination factor, the reverse of this function's
        // parameters.
        add_collective_row(k, of_action ? node_kind::rows_of_actions : node_kind::rows_of_load_cases, node, partial,
                           combination);
    }
    // Load cases without results: the view does not deliver them.
    void drop_results(const LoadCaseNode* lc) { results_.erase(lc); }

    // Returns 0 for a load case without results. Otherwise it returns a matrix of `items` rows of
    // `width` values whose stride is the width, pointing into the stored vector, so it stays valid
    // only until those results are dropped or replaced.
    static int view(const LoadCaseNode* lc, const void* self, ResultMatrix& out) {
        const auto* b = static_cast<const LoadModelBuilder*>(self);
        const auto found = b->results_.find(lc);
        if (found == b->results_.end()) return 0;
        out = {found->second.data(), b->items_, b->width_, b->width_};
        return 1;
    }
    // The envelope gets the builder's item count and width, and the view's argument is this
    // builder.
    CombinationContext context() const {
        CombinationContext c;
        c.view = view;
        c.argument = this;
        c.envelope.items = items_;
        c.envelope.width = width_;
        return c;
    }
    CollectiveContext collective_context() const {
        CollectiveContext c;
        c.view = view;
        c.argument = this;
        c.matrix.rows = items_;
        c.matrix.width = width_;
        return c;
    }
    ActionTree* tree() const { return tree_; }

private:
    std::int32_t width_, items_;
    // The tree exists from construction on and holds every action that action() creates.
    ActionTree* tree_ = new_action_tree();
    std::int32_t actions_ = 0, load_cases_ = 0, groups_ = 0;
    std::map<const LoadCaseNode*, std::vector<double>> results_;
    std::vector<ExtremisationNode*> extremisations_;
    std::vector<LoadCollectiveNode*> collectives_;
};

// Vector i of the minimum or maximum block of item `item`.
inline std::vector<double> envelope_vector(const ResultEnvelope& e, bool max, std::int32_t i, std::int32_t item = 0) {
    // The start is the item's block, then the chosen minimum or maximum part, then vector i. For
    // example, with width 3, item 0, the maximum and i = 1, it reads 3 values from data +
    // max_offset + 3.
    const double* at = e.data + item * e.stride + (max ? e.max_offset : e.min_offset) + i * e.width;
    return {at, at + e.width};
}

}  // namespace check_fixture
