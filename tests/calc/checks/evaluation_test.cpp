// The evaluation of the checks over the beam points of a block: the output operations around
// checks and combinations, the family's handlers, the object filter and the block summary.
#include "calc/checks/evaluation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/calc/checks/check_fixture.h"
#include "tests/calc/checks/load_model_builder.h"

namespace {

using namespace calc::checks;
using check_fixture::LoadModelBuilder;

// With beam_index {0, 0, 1}, points 0 and 1 lie on beam 0 and point 2 on beam 1.
constexpr std::int32_t kEvaluationPoints = 3;
constexpr std::int32_t kEvaluationValues = 2;  // check values per combined row of the test family

// The load-case results of the block by load-case number: kPoints x 8 values.
std::map<std::int32_t, std::vector<double>>& block_results() {
    // This static map outlives each Engine, so the Engine constructor clears it and every test
    // starts with no results.
    static std::map<std::int32_t, std::vector<double>> results;
    return results;
}

// This hook looks up the load case's rows by its number and returns 0 for a load case with no
// entry; that is how an extremisation built without moments gets no results. The matrix points
// into the map's vector, with stride equal to the width.
int evaluation_block_load_case(const ResultFiles&, std::int32_t number, std::int32_t, ResultMatrix& out) {
    const auto found = block_results().find(number);
    if (found == block_results().end()) return 0;
    out = {found->second.data(), kEvaluationPoints, kPointValuesPerItem, kPointValuesPerItem};
    return 1;
}

// What the engine called, in order.
std::vector<std::string>& calls() {
    // The log is static, so the Engine constructor empties it at the start of each test.
    static std::vector<std::string> log;
    return log;
}
// The begin hook returns this value; a test sets it to 0 to make begin_check fail, and the Engine
// resets it to 1.
int begin_result = 1;

int log_begin_check(CheckRun&, const CheckKindParams*, const CheckNode* c, std::int32_t, int) {
    calls().push_back("begin_check " + std::to_string(c->header.number));
    return begin_result;
}
int log_end_check(CheckRun&, const CheckKindParams*, const CheckNode* c, const CheckResult* r, std::int32_t, int) {
    // " null" marks an end with no check result, as for a check without combinations.
    calls().push_back("end_check " + std::to_string(c->header.number) + (r ? " result" : " null"));
    return 1;
}
int log_end_extremisation(CheckRun&, const CheckKindParams*, const CheckNode*, const ExtremisationNode*,
                          const ExtremisationResult* r, std::int32_t, int) {
    // The log tells apart a missing result, a result with data and a result without data.
    calls().push_back(std::string("end_extremisation ") + (r == nullptr ? "null" : r->has_data ? "data" : "empty"));
    return 1;
}

// The test family: value 0 is the moment of the row, value 1 the normal force; every row counts.
std::uint32_t extremisation_row(CheckRun&, const CheckKindParams*, std::int32_t, int, int, const double* forces,
                                double* values, const ExtremisationNode*, void*) {
    // Offset 5 is where extremisation() writes each point's moment, so value 0 carries the given
    // moments.
    values[0] = forces[5];
    values[1] = forces[3];
    return 1;
}
std::vector<int>& first_flags() {
    static std::vector<int> flags;
    return flags;
}
// Logs each call's first flag and keeps the running maximum of value 0 in the summary's first
// slot.
std::uint32_t store_result(CheckRun&, int first, const CheckKindParams*, std::int32_t, const double* values,
                           double* summary, void*, void*) {
    first_flags().push_back(first);
    summary[0] = std::max(summary[0], values[0]);
    return 2;
}

struct Engine {
    check_fixture::CheckScratch scratch;
    ResultAccess access;
    CheckKindOps ops;
    CheckOutputTable output;
    CheckKindDescriptor descriptor;
    std::vector<std::int32_t> beam_index{0, 0, 1};
    LoadModelBuilder model{kPointValuesPerItem};
    std::vector<CheckNode*> checks;
    std::vector<CheckKindParams> params;
    // Every static the hooks share is reset here, because it outlives the previous test's Engine.
    Engine() {
        calls().clear();
        first_flags().clear();
        begin_result = 1;
        block_results().clear();
        access.values_per_item = kPointValuesPerItem;
        access.block_load_case = evaluation_block_load_case;
        access.files = &scratch.run().results;
        ops.value_count = kEvaluationValues;
        ops.extremisation_row = extremisation_row;
        ops.store_result = store_result;
        output.begin_check = log_begin_check;
        output.end_check = log_end_check;
        output.end_extremisation = log_end_extremisation;
        descriptor.point_count = kEvaluationPoints;
        descriptor.point_beam_index = beam_index;
        descriptor.beam_count = 2;
        descriptor.point_access = &access;
        descriptor.ops = &ops;
        descriptor.output = &output;
        descriptor.run = &scratch.run();
        // check() hands new_check the address of a params element, so this reservation keeps those
        // addresses stable for up to four checks.
        params.reserve(4);
    }
    ~Engine() {
        for (CheckNode* c : checks) release_check(c);
    }
    // A check whose beams with bit 0 of their selection word set are its objects.
    CheckNode* check(std::vector<std::uint32_t> selection) {
        CheckKindParams& p = params.emplace_back();
        p.kind = 999;
        p.descriptor = &descriptor;
        p.selection = std::move(selection);
        // Checks are numbered from 1 in creation order, which is the number the log shows.
        const auto n = static_cast<std::int32_t>(checks.size()) + 1;
        CheckNode* c = new_check(0, n, n, std::nullopt, nullptr, &p);
        checks.push_back(c);
        return c;
    }
    // An extremisation of the check over one load case of a new action, with result `m` (M) at
    // every point, or without results.
    void extremisation(CheckNode* c, const std::vector<double>* moments) {
        // Each extremisation gets a new non-permanent action with one load case of its own.
        ActionNode* a = model.action(false);
        LoadCaseNode* lc = model.load_case(a, {});
        if (moments != nullptr) {
            // The rows are zero except offset 5 of each point; moments {4, 5, 6} give rows[5] = 4,
            // rows[5 + w] = 5 and rows[5 + 2w] = 6, with w = kPointValuesPerItem.
            std::vector<double> rows(kEvaluationPoints * kPointValuesPerItem, 0.0);
            for (int i = 0; i < kEvaluationPoints; ++i)
                rows[static_cast<std::size_t>(i * kPointValuesPerItem + 5)] = (*moments)[i];
            // The key is the load case's number, the value evaluation_block_load_case looks up.
            block_results()[lc->header.number] = rows;
        }
        // Extremisation numbers continue after those the check already has.
        const auto n = check_extremisation_count(c) + 1;
        ExtremisationNode* x = new_extremisation(node_kind::rows_of_actions, n, n, std::nullopt);
        LoadModelBuilder::row(x, a, {1.0, 1.0, 1.0, 1.0});
        add_check_extremisation(c, x);
    }
};

TEST(CheckEvaluation, AFailingBeginStopsTheRunBeforeTheLaterChecks) {
    Engine e;
    CheckTree tree;
    add_check(&tree, e.check({}));
    add_check(&tree, e.check({}));
    // The begin result is set to fail only after both checks exist.
    begin_result = 0;
    EXPECT_EQ(evaluate_checks(&tree, nullptr, kPointSource, nullptr), 0);
    // After the first begin fails, neither its end_check nor the second check's begin is called.
    EXPECT_EQ(calls(), (std::vector<std::string>{"begin_check 1"}));
    common::ptr_array_clear(&tree.checks);
}

TEST(CheckEvaluation, ACheckWithoutCombinationsOnlyBeginsAndEnds) {
    Engine e;
    // The summary holds 7 values per point, so point p's row starts at p x 7.
    BlockSummary* summary = new_block_summary(kEvaluationPoints, 7);
    EXPECT_EQ(evaluate_check(e.check({}), summary, kPointSource), 1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"begin_check 1", "end_check 1 null"}));
    EXPECT_EQ(summary->has_data, 0);
    free_block_summary(summary);
}

TEST(CheckEvaluation, AnExtremisationWithoutResultsIsEmptyAndNotMerged) {
    Engine e;
    CheckNode* c = e.check({});
    e.extremisation(c, nullptr);
    BlockSummary* summary = new_block_summary(kEvaluationPoints, 7);
    EXPECT_EQ(evaluate_check(c, summary, kPointSource), 1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"begin_check 1", "end_extremisation empty", "end_check 1 result"}));
    EXPECT_EQ(summary->has_data, 0);  // the check result holds no data
    // No row was combined, so the store handler never ran.
    EXPECT_TRUE(first_flags().empty());
    free_block_summary(summary);
}

TEST(CheckEvaluation, PointsOfBeamsOutsideTheCheckAreCombinedButNotChecked) {
    Engine e;
    const std::vector<double> moments{4, 5, 6};
    // Beam 0 (points 0 and 1) is not an object, beam 1 (point 2) is.
    CheckNode* c = e.check({0, 1});
    e.extremisation(c, &moments);
    BlockSummary* summary = new_block_summary(kEvaluationPoints, 7);
    ASSERT_EQ(evaluate_check(c, summary, kPointSource), 1);
    // Points 0 and 1 get word 0, and point 2 gets bits 0 and 1.
    EXPECT_EQ(summary->block.words, (std::vector<std::uint32_t>{0, 0, 1 | 2}));
    // Point 2's moment 6 is in the first slot of its row; point 0 stays 0 although its moment 4
    // was combined.
    EXPECT_EQ(summary->values.data[2 * 7], 6.0);
    EXPECT_EQ(summary->values.data[0], 0.0);
    free_block_summary(summary);
    // Without a beam index list every point is checked.
    e.descriptor.point_beam_index = {};
    summary = new_block_summary(kEvaluationPoints, 7);
    ASSERT_EQ(evaluate_check(c, summary, kPointSource), 1);
    // Without the index every point gets bits 0 and 1.
    EXPECT_EQ(summary->block.words, (std::vector<std::uint32_t>{3, 3, 3}));
    free_block_summary(summary);
}

TEST(CheckEvaluation, TheStoreHandlerSeesFirstFlagZeroOnlyDuringTheFirstCheck) {
    Engine e;
    const std::vector<double> moments{1, 2, 3};
    CheckTree tree;
    for (int k = 0; k < 2; ++k) {
        // Selection {1, 1} makes both beams objects, so every point is checked in both checks.
        CheckNode* c = e.check({1, 1});
        e.extremisation(c, &moments);
        add_check(&tree, c);
    }
    BlockSummary* summary = new_block_summary(kEvaluationPoints, 7);
    ASSERT_EQ(evaluate_checks(&tree, summary, kPointSource, nullptr), 1);
    // Per point 2 x kValues calls per check; only the first call of each point in check 1 has 0.
    const std::size_t per_check = kEvaluationPoints * 2 * kEvaluationValues;
    ASSERT_EQ(first_flags().size(), 2 * per_check);
    for (std::size_t i = 0; i < first_flags().size(); ++i) {
        // With 2 values per row, each point takes 4 calls per check; within the first 12 calls,
        // indices 0, 4 and 8 are the first of their points.
        const bool first_of_point = i < per_check && i % (2 * kEvaluationValues) == 0;
        EXPECT_EQ(first_flags()[i], first_of_point ? 0 : 1) << i;
    }
    // Point 1's row starts at 7, and its moment 2 is the maximum over both checks.
    EXPECT_EQ(summary->values.data[7], 2.0);
    free_block_summary(summary);
    // The Engine's destructor releases these checks.
    common::ptr_array_clear(&tree.checks);
}

}  // namespace
