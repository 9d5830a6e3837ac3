#include "calc/checks/combination_rules.h"

#include <algorithm>
#include <array>
#include <new>

#include "calc/checks/superposition.h"

namespace calc::checks {

namespace {

constexpr int kAlternativeClasses = kLastAlternativeClass - kFirstAlternativeClass + 1;

bool allocate(std::vector<double>& owned, std::int64_t values) {
    try {
        owned.assign(static_cast<std::size_t>(std::max<std::int64_t>(values, 1)), 0.0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Envelopes that working levels gave back, for the next level of the same size: a level of an
// extremisation over all beam points holds 2 w^2 values per point (16 MB for 16,000 points), and
// allocating and clearing one afresh at every level cost more than the combination itself. The
// first contribution to a spare clears what it does not write (start_fresh_envelope), so a spare
// cannot change a result.
bool take_spare_envelope(CombinationContext& c, std::size_t values) {
    if (c.spares == nullptr) return false;
    std::vector<double>& owned = c.owned;
    auto& spare = *c.spares;
    for (auto it = spare.begin(); it != spare.end(); ++it) {
        if (it->size() != values) continue;
        owned = std::move(*it);
        spare.erase(it);
        return true;
    }
    return false;
}

void give_back_envelope(CombinationContext& c) {
    std::vector<double>& owned = c.owned;
    if (owned.empty() || c.spares == nullptr) return;
    try {
        c.spares->push_back(std::move(owned));
    } catch (const std::bad_alloc&) {
        // Without room in the list the envelope is simply freed.
    }
    owned.clear();
}

// Allocates the envelope at the first contribution; only a fresh envelope starts without data.
// A spare envelope holds the values of its last level: `fresh` has the first contribution clear
// what it does not write.
bool ensure_envelope(CombinationContext& c) {
    if (c.envelope.data != nullptr) return true;
    const std::int32_t w = c.envelope.width;
    const std::int32_t stride = 2 * w * w;
    const std::int64_t values = std::max<std::int64_t>(std::int64_t{c.envelope.items} * stride, 1);
    if (!take_spare_envelope(c, static_cast<std::size_t>(values)) && !allocate(c.owned, values)) return false;
    c.envelope = {c.owned.data(), c.envelope.items, w, stride, 0, w * w};
    c.has_data = 0;
    c.fresh = true;
    return true;
}

// The first contribution to a fresh envelope: what it leaves unwritten (items or components
// beyond the results) reads as zero, as in a newly allocated envelope.
void start_fresh_envelope(CombinationContext& c, const ResultMatrix& results, std::int32_t m) {
    if (!c.fresh) return;
    c.fresh = false;
    if (results.rows >= c.envelope.items && m >= c.envelope.width) return;
    std::fill(c.owned.begin(), c.owned.end(), 0.0);
}

bool ensure_matrix(CollectiveContext& c) {
    if (c.matrix.data != nullptr) return true;
    const std::int32_t w = c.matrix.width;
    if (!allocate(c.owned, std::int64_t{c.matrix.rows} * w)) return false;
    c.matrix = {c.owned.data(), c.matrix.rows, w, w};
    c.has_data = 0;
    return true;
}

// A context with the same view and shape but no envelope of its own yet.
CombinationContext temporary_of(const CombinationContext& c) {
    CombinationContext t;
    t.view = c.view;
    t.argument = c.argument;
    t.envelope.items = c.envelope.items;
    t.envelope.width = c.envelope.width;
    t.spares = c.spares;
    return t;
}

// The working context of a level: the caller's context until it holds data, then the level's
// temporary, whose envelopes are merged or added into the caller's.
class WorkingContext {
public:
    explicit WorkingContext(CombinationContext& context) : context_(context), temporary_(temporary_of(context)) {}
    ~WorkingContext() { give_back_envelope(temporary_); }
    WorkingContext(const WorkingContext&) = delete;
    WorkingContext& operator=(const WorkingContext&) = delete;
    CombinationContext& get() { return in_context_ ? context_ : temporary_; }
    bool in_context() const { return in_context_; }
    // After a contribution: the first one stays in the context, later ones are folded into it.
    template <typename Fold>
    void settle(Fold fold) {
        if (get().has_data == 0) return;
        if (in_context_) {
            in_context_ = false;
        } else {
            fold(temporary_.envelope, context_.envelope);
        }
    }

private:
    CombinationContext& context_;
    CombinationContext temporary_;
    bool in_context_ = true;
};

void merge_into(const ResultEnvelope& from, ResultEnvelope& to) { envelope_merge(from, from.width, to, 1.0, 1.0); }
void add_into(const ResultEnvelope& from, ResultEnvelope& to) { envelope_add(from, from.width, to, 1.0, 1.0); }

const ActionNode* action_of(const ExtremisationRow& row) {
    if (row.node == nullptr) return nullptr;
    if (row.kind == node_kind::rows_of_actions) return static_cast<const ActionNode*>(row.node);
    if (row.kind == node_kind::rows_of_load_cases) return static_cast<const LoadCaseNode*>(row.node)->action;
    return nullptr;
}

bool is_permanent(const ActionNode* action) {
    return action != nullptr && action->header.kind == node_kind::permanent_action;
}

bool has_din_rule(const ExtremisationNode* x) { return (x->header.kind & node_kind::din18800_rule) != 0; }

std::int32_t row_count(const ExtremisationNode* x) { return common::ptr_array_size(&x->rows); }

// Under the DIN 18800 rule a leading combination holds only the permanent actions and the lead.
bool takes_part(const ExtremisationNode* x, const ExtremisationRow& row, const ActionNode* lead) {
    if (lead == nullptr || !has_din_rule(x)) return true;
    const ActionNode* action = action_of(row);
    return action != nullptr && (is_permanent(action) || action == lead);
}

template <typename Visit>
void for_each_row_load_case(const ExtremisationRow& row, Visit visit) {
    if (row.node == nullptr) return;
    if (row.kind == node_kind::rows_of_load_cases) {
        visit(static_cast<const LoadCaseNode*>(row.node));
    } else if (row.kind == node_kind::rows_of_actions) {
        const auto* action = static_cast<const ActionNode*>(row.node);
        for (std::int32_t i = 0; i < action_load_case_count(action); ++i) visit(action_load_case_at(action, i));
    }
}

using ClassCounters = std::array<std::int32_t, kAlternativeClasses>;

void count_alternatives(const ExtremisationRow& row, ClassCounters& counters) {
    for_each_row_load_case(row, [&](const LoadCaseNode* lc) {
        const std::int32_t c = load_case_class(lc);
        if (is_alternative_class(c)) ++counters[static_cast<std::size_t>(c - kFirstAlternativeClass)];
    });
}

bool admitted_by_class(std::int32_t c, std::int32_t filter) {
    if (c == filter) return true;
    return !is_alternative_class(c) && filter < 0;
}

int combine_load_case(const ExtremisationRow& row, const LoadCaseNode* lc, CombinationContext& c,
                      const ActionNode* lead, std::int32_t class_filter, const LoadCaseGroupNode* group_filter) {
    if (lc->group != group_filter) return 1;
    const std::int32_t cls = load_case_class(lc);
    if (!admitted_by_class(cls, class_filter)) return 1;
    ResultMatrix results;
    if (c.view == nullptr || c.view(lc, c.argument, results) == 0) return 1;
    results.rows = std::min(results.rows, c.envelope.items);
    const double g = lc->action == lead && lead != nullptr ? row.values[extremisation_value::leading]
                                                           : row.values[extremisation_value::accompanying];
    const double f1 = g * row.values[extremisation_value::unfavourable];
    const double f2 = g * row.values[extremisation_value::favourable];
    const std::int32_t m = std::min(results.width, c.envelope.width);
    if (c.has_data == 0) {
        start_fresh_envelope(c, results, m);
        envelope_init(results, m, c.envelope, f1, f2);
        c.has_data = 1;
    } else if (is_alternative_class(cls)) {
        envelope_update(results, m, c.envelope, f1, f2);
    } else {
        envelope_accumulate(results, m, c.envelope, f1, f2);
    }
    return 1;
}

// True when some load case of the action lies in `group` (none: the top level).
bool action_has_group(const ActionNode* action, const LoadCaseGroupNode* group) {
    for (std::int32_t i = 0; i < action_load_case_count(action); ++i)
        if (action_load_case_at(action, i)->group == group) return true;
    return false;
}

bool action_seen_before(const ExtremisationNode* x, std::int32_t k, const ActionNode* action) {
    for (std::int32_t j = 0; j < k; ++j)
        if (action_of(*extremisation_row_at(x, j)) == action) return true;
    return false;
}

bool leads(const ExtremisationRow& row) {
    return row.values[extremisation_value::leading] != row.values[extremisation_value::accompanying];
}

// Each action leads once: an earlier row of the same action with distinct factors has led.
bool led_before(const ExtremisationNode* x, std::int32_t k, const ActionNode* action) {
    for (std::int32_t j = 0; j < k; ++j) {
        const ExtremisationRow& earlier = *extremisation_row_at(x, j);
        if (action_of(earlier) == action && leads(earlier)) return true;
    }
    return false;
}

}  // namespace

bool is_alternative_class(std::int32_t c) { return c >= kFirstAlternativeClass && c <= kLastAlternativeClass; }

int combine_row(const ExtremisationRow& row, CombinationContext& context, const ActionNode* lead,
                std::int32_t class_filter, const LoadCaseGroupNode* group_filter) {
    if (!ensure_envelope(context)) return 0;
    if (row.node == nullptr) return 1;
    if (row.kind == node_kind::rows_of_actions) {
        const auto* action = static_cast<const ActionNode*>(row.node);
        for (std::int32_t i = 0; i < action_load_case_count(action); ++i) {
            ExtremisationRow one = row;
            one.kind = node_kind::rows_of_load_cases;
            one.node = action_load_case_at(action, i);
            if (combine_row(one, context, lead, class_filter, group_filter) == 0) return 0;
        }
        return 1;
    }
    if (row.kind != node_kind::rows_of_load_cases) return 1;
    return combine_load_case(row, static_cast<const LoadCaseNode*>(row.node), context, lead, class_filter,
                             group_filter);
}

int combine_rows_with_alternatives(const ExtremisationNode* x, CombinationContext& context, const ActionNode* lead,
                                   const LoadCaseGroupNode* group) {
    if (x == nullptr) return 0;
    context.has_data = 0;
    const std::int32_t rows = row_count(x);
    ClassCounters counters{};
    for (std::int32_t k = 0; k < rows; ++k) {
        const ExtremisationRow& row = *extremisation_row_at(x, k);
        if (!takes_part(x, row, lead)) continue;
        if (combine_row(row, context, lead, -1, group) == 0) return 0;
        count_alternatives(row, counters);
    }
    if (std::all_of(counters.begin(), counters.end(), [](std::int32_t n) { return n == 0; })) return 1;
    WorkingContext w(context);
    if (context.has_data != 0) w.settle(add_into);
    for (int k = 0; k < kAlternativeClasses; ++k) {
        if (counters[static_cast<std::size_t>(k)] == 0) continue;
        w.get().has_data = 0;
        for (std::int32_t r = 0; r < rows; ++r) {
            const ExtremisationRow& row = *extremisation_row_at(x, r);
            if (!takes_part(x, row, lead)) continue;
            if (combine_row(row, w.get(), lead, kFirstAlternativeClass + k, group) == 0) return 0;
        }
        w.settle(add_into);
    }
    return 1;
}

int combine_group_tree(const ExtremisationNode* x, CombinationContext& context, const ActionNode* lead,
                       const LoadCaseGroupNode* group) {
    if (x == nullptr) return 0;
    context.has_data = 0;
    const std::int32_t rows = row_count(x);
    if (rows == 0) return 1;
    WorkingContext w(context);
    for (std::int32_t k = 0; k < rows; ++k) {
        const ActionNode* action = action_of(*extremisation_row_at(x, k));
        if (action == nullptr || !action_has_group(action, group)) continue;
        if (combine_rows_with_alternatives(x, w.get(), lead, group) == 0) return 0;
        w.settle(add_into);
        break;
    }
    const auto fold = group_class(group) == node_kind::alternative_group ? merge_into : add_into;
    for (std::int32_t k = 0; k < rows; ++k) {
        const ActionNode* action = action_of(*extremisation_row_at(x, k));
        if (action == nullptr || action_seen_before(x, k, action)) continue;
        for (std::int32_t g = 0; g < action_group_count(action); ++g) {
            const LoadCaseGroupNode* child = action_group_at(action, g);
            if (child->partner != group) continue;
            if (combine_group_tree(x, w.get(), lead, child) == 0) return 0;
            w.settle(fold);
        }
    }
    return 1;
}

int combine_for_lead(const ExtremisationNode* x, CombinationContext& context, const ActionNode* lead) {
    return combine_group_tree(x, context, lead, nullptr);
}

namespace {

int combine_all_items(const ExtremisationNode* x, CombinationContext& context) {
    if (x == nullptr) return 0;
    context.has_data = 0;
    const std::int32_t rows = row_count(x);
    if (rows == 0) return 1;
    std::int32_t lead_count = 0;
    std::int32_t without_lead = has_din_rule(x) ? 1 : 0;
    WorkingContext w(context);
    for (std::int32_t k = 0; k < rows; ++k) {
        const ExtremisationRow& row = *extremisation_row_at(x, k);
        const ActionNode* action = action_of(row);
        if (action == nullptr || is_permanent(action)) continue;
        if (!leads(row)) {
            ++without_lead;
            continue;
        }
        if (led_before(x, k, action)) continue;
        if (combine_for_lead(x, w.get(), action) == 0) return 0;
        if (w.get().has_data != 0) ++lead_count;
        w.settle(merge_into);
    }
    if (lead_count > 0 && without_lead == 0) return 1;
    if (combine_for_lead(x, w.get(), nullptr) == 0) return 0;
    w.settle(merge_into);
    return 1;
}

// The items of a chunk: its envelope and each working level's take about 64 KiB, so that the
// levels of a combination stay in the processor's cache while every load case passes them.
// Over all beam points at once a level took 16 MB and every pass of a load case went to memory.
constexpr std::int64_t kChunkValues = 8192;

std::int32_t chunk_items(std::int32_t width) {
    const std::int64_t per_item = 2 * std::int64_t{width} * width;
    return static_cast<std::int32_t>(std::max<std::int64_t>(1, kChunkValues / std::max<std::int64_t>(per_item, 1)));
}

// Rows first .. first + count - 1 of what another view delivers.
struct RowRange {
    LoadCaseView view = nullptr;
    const void* argument = nullptr;
    std::int32_t first = 0;
    std::int32_t count = 0;
};

int row_range_view(const LoadCaseNode* load_case, const void* argument, ResultMatrix& out) {
    const auto& range = *static_cast<const RowRange*>(argument);
    const int delivered = range.view(load_case, range.argument, out);
    if (delivered == 0) return 0;
    const std::int32_t rows = std::clamp(out.rows - range.first, 0, range.count);
    if (rows > 0) out.data += static_cast<std::ptrdiff_t>(range.first) * out.stride;
    out.rows = rows;
    return delivered;
}

}  // namespace

// Every kernel of a combination works row by row, row r of a source on row r of its target, so
// that a chunk of items combined alone gives each item the same operations in the same order,
// and the same bits, as all items at once.
int combine_extremisation(const ExtremisationNode* x, CombinationContext& context) {
    const std::int32_t items = context.envelope.items;
    const std::int32_t chunk = chunk_items(context.envelope.width);
    // An envelope the combination allocates itself (data null) is combined whole.
    if (x == nullptr || context.envelope.data == nullptr || context.view == nullptr || items <= chunk)
        return combine_all_items(x, context);
    context.has_data = 0;
    RowRange range{context.view, context.argument, 0, 0};
    for (std::int32_t first = 0; first < items; first += chunk) {
        range.first = first;
        range.count = std::min(chunk, items - first);
        CombinationContext part;
        part.view = row_range_view;
        part.argument = &range;
        part.envelope = context.envelope;
        part.envelope.data += static_cast<std::ptrdiff_t>(first) * context.envelope.stride;
        part.envelope.items = range.count;
        part.spares = context.spares;
        if (combine_all_items(x, part) == 0) return 0;
        context.has_data |= part.has_data;
    }
    return 1;
}

int superpose_collective_row(const LoadCollectiveRow& row, CollectiveContext& context) {
    if (!ensure_matrix(context)) return 0;
    if (row.node == nullptr) return 1;
    if (row.kind == node_kind::rows_of_actions) {
        const auto* action = static_cast<const ActionNode*>(row.node);
        for (std::int32_t i = 0; i < action_load_case_count(action); ++i) {
            LoadCollectiveRow one = row;
            one.kind = node_kind::rows_of_load_cases;
            one.node = action_load_case_at(action, i);
            if (superpose_collective_row(one, context) == 0) return 0;
        }
        return 1;
    }
    if (row.kind != node_kind::rows_of_load_cases) return 1;
    ResultMatrix results;
    if (context.view == nullptr ||
        context.view(static_cast<const LoadCaseNode*>(row.node), context.argument, results) == 0)
        return 1;
    results.rows = std::min(results.rows, context.matrix.rows);
    const double f = row.values[0] * row.values[1];
    const std::int32_t m = std::min(results.width, context.matrix.width);
    if (context.has_data == 0) {
        matrix_copy_scaled(results, m, context.matrix, f);
        context.has_data = 1;
    } else {
        matrix_add_scaled(results, m, context.matrix, f);
    }
    return 1;
}

int superpose_collective(const LoadCollectiveNode* collective, CollectiveContext* context) {
    if (collective == nullptr || context == nullptr || context->view == nullptr) return 0;
    context->has_data = 0;
    for (std::int32_t k = 0; k < collective_row_count(collective); ++k) {
        const LoadCollectiveRow* row = collective_row_at(collective, k);
        if (row == nullptr || row->node == nullptr) continue;
        if (superpose_collective_row(*row, *context) == 0) return 0;
    }
    return 1;
}

}  // namespace calc::checks
