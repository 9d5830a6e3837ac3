#include "calc/checks/combination_rules.h"

#include <gtest/gtest.h>

#include "tests/calc/checks/load_model_builder.h"

namespace {

using namespace calc::checks;
using check_fixture::envelope_vector;
using check_fixture::LoadModelBuilder;
using check_fixture::RowFactors;
using V = std::vector<double>;

constexpr int N = 0, M = 1;  // the two components of these models

constexpr RowFactors kPermanent{1.0, 1.0, 1.35, 1.0};
constexpr RowFactors kPlain{1.0, 1.0, 1.0, 1.0};

void expect_vector(const V& actual, const V& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-9) << "component " << k;
}

TEST(ExtremisationCombination, LeadingAndAccompanyingActionsGiveTheHandCheckedEnvelope) {
    LoadModelBuilder b(2);
    ActionNode* g = b.action(true);
    ActionNode* w = b.action(false);
    ActionNode* s = b.action(false);
    b.load_case(g, {-20, 10});
    b.load_case(w, {5, -8});
    b.load_case(s, {-10, 12});
    ExtremisationNode* x = b.extremisation();
    LoadModelBuilder::row(x, g, kPermanent);
    LoadModelBuilder::row(x, w, {1.0, 0.6, 1.5, 0.0});
    LoadModelBuilder::row(x, s, {1.0, 0.5, 1.5, 0.0});
    CombinationContext c = b.context();
    ASSERT_EQ(combine_extremisation(x, c), 1);
    ASSERT_EQ(c.has_data, 1);
    expect_vector(envelope_vector(c.envelope, true, N), {-12.5, -2});
    expect_vector(envelope_vector(c.envelope, false, N), {-42, 31.5});
    expect_vector(envelope_vector(c.envelope, true, M), {-42, 31.5});
    expect_vector(envelope_vector(c.envelope, false, M), {-12.5, -2});
}

TEST(ExtremisationCombination, DinRuleCombinesALeadWithThePermanentActionsAlone) {
    for (const bool din : {false, true}) {
        SCOPED_TRACE(din ? "DIN 18800" : "leading and accompanying");
        LoadModelBuilder b(2);
        ActionNode* g = b.action(true);
        ActionNode* w = b.action(false);
        ActionNode* s = b.action(false);
        b.load_case(g, {0, 10});
        b.load_case(w, {0, 10});
        b.load_case(s, {0, 20});
        ExtremisationNode* x = b.extremisation(din);
        LoadModelBuilder::row(x, g, kPermanent);
        LoadModelBuilder::row(x, w, {1.0, 0.9, 1.5, 0.0});
        LoadModelBuilder::row(x, s, {1.0, 0.9, 1.5, 0.0});
        CombinationContext c = b.context();
        ASSERT_EQ(combine_extremisation(x, c), 1);
        EXPECT_NEAR(envelope_vector(c.envelope, true, M)[M], din ? 54.0 : 57.0, 1e-9);
        EXPECT_NEAR(envelope_vector(c.envelope, false, M)[M], 10.0, 1e-9);
    }
}

TEST(ExtremisationCombination, AlternativeLoadCasesCompeteAndTheirOutcomeIsAdded) {
    LoadModelBuilder b(2);
    ActionNode* g = b.action(true);
    ActionNode* q = b.action(false);
    b.load_case(g, {-20, 10});
    b.load_case(q, {3, 5}, 1);
    b.load_case(q, {4, -8}, 1);
    ExtremisationNode* x = b.extremisation();
    LoadModelBuilder::row(x, g, kPermanent);
    LoadModelBuilder::row(x, q, {1.0, 0.7, 1.5, 0.0});
    CombinationContext c = b.context();
    ASSERT_EQ(combine_extremisation(x, c), 1);
    expect_vector(envelope_vector(c.envelope, true, M), {-22.5, 21});
    expect_vector(envelope_vector(c.envelope, false, M), {-14, -2});
    EXPECT_NEAR(envelope_vector(c.envelope, true, N)[N], -14, 1e-9);
    EXPECT_NEAR(envelope_vector(c.envelope, false, N)[N], -27, 1e-9);
}

// One component (M); every case a model of actions with plain unit partial factors unless
// given, and the expected extremes of M.
TEST(ExtremisationCombination, RulesOfLeadsAlternativesAndGroups) {
    struct Case {
        const char* what;
        void (*build)(LoadModelBuilder& b, ExtremisationNode* x);
        double max, min;
    };
    const Case cases[] = {
        {"wind and snow each lead once; no combination without a lead",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* w = b.action(false);
             ActionNode* s = b.action(false);
             b.load_case(w, {10});
             b.load_case(s, {10});
             LoadModelBuilder::row(x, w, {1.0, 0.7, 1.0, 1.0});
             LoadModelBuilder::row(x, s, {1.0, 0.7, 1.0, 1.0});
         },
         17, 17},
        {"an action with equal factors never leads and adds the combination without a lead",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* w = b.action(false);
             ActionNode* s = b.action(false);
             ActionNode* t = b.action(false);
             b.load_case(w, {10});
             b.load_case(s, {10});
             b.load_case(t, {10});
             LoadModelBuilder::row(x, w, {1.0, 0.7, 1.0, 1.0});
             LoadModelBuilder::row(x, s, {1.0, 0.7, 1.0, 1.0});
             LoadModelBuilder::row(x, t, {0.8, 0.8, 1.0, 1.0});
         },
         25, 22},
        {"every row with equal factors: one combination without a lead",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* g = b.action(true);
             ActionNode* q = b.action(false);
             b.load_case(g, {4});
             b.load_case(q, {-1});
             LoadModelBuilder::row(x, g, kPlain);
             LoadModelBuilder::row(x, q, kPlain);
         },
         3, 3},
        {"three alternatives with favourable factor 0: one of them per bound",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* q = b.action(false);
             b.load_case(q, {2}, 1);
             b.load_case(q, {-3}, 1);
             b.load_case(q, {5}, 1);
             LoadModelBuilder::row(x, q, {1.0, 1.0, 1.5, 0.0});
         },
         7.5, -4.5},
        {"alternatives of one sign with favourable factor 0: none for the other bound",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* q = b.action(false);
             b.load_case(q, {2}, 1);
             b.load_case(q, {5}, 1);
             LoadModelBuilder::row(x, q, {1.0, 1.0, 1.5, 0.0});
         },
         7.5, 0},
        {"classes 30 and 31 without independent load cases are added",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* q = b.action(false);
             b.load_case(q, {5}, 1);
             b.load_case(q, {3}, 2);
             LoadModelBuilder::row(x, q, kPlain);
         },
         8, 8},
        {"a group of kind 30: its own load cases and child groups exclude one another, added at the top",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* q = b.action(false);
             LoadCaseGroupNode* p = b.group(q, node_kind::alternative_group);
             LoadCaseGroupNode* c1 = b.group(q, node_kind::independent, p);
             LoadCaseGroupNode* c2 = b.group(q, node_kind::independent, p);
             b.load_case(q, {1});
             b.load_case(q, {5}, 0, p);
             b.load_case(q, {7}, 0, c1);
             b.load_case(q, {-2}, 0, c2);
             LoadModelBuilder::row(x, q, kPlain);
         },
         8, -1},
        {"a permanent action never leads and takes its accompanying factor",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* g = b.action(true);
             ActionNode* q = b.action(false);
             b.load_case(g, {10});
             b.load_case(q, {1});
             LoadModelBuilder::row(x, g, {2.0, 1.0, 1.0, 1.0});
             LoadModelBuilder::row(x, q, {1.0, 0.5, 1.0, 1.0});
         },
         11, 11},
        {"load cases without results contribute nothing",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* q = b.action(false);
             b.load_case(q, {4});
             b.drop_results(b.load_case(q, {100}));
             LoadModelBuilder::row(x, q, kPlain);
         },
         4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadModelBuilder b(1);
        ExtremisationNode* x = b.extremisation();
        c.build(b, x);
        CombinationContext context = b.context();
        ASSERT_EQ(combine_extremisation(x, context), 1);
        ASSERT_EQ(context.has_data, 1);
        EXPECT_NEAR(envelope_vector(context.envelope, true, 0)[0], c.max, 1e-9);
        EXPECT_NEAR(envelope_vector(context.envelope, false, 0)[0], c.min, 1e-9);
    }
}

TEST(ExtremisationCombination, AnExtremisationWithoutRowsOrResultsHasNoData) {
    LoadModelBuilder b(1);
    CombinationContext empty = b.context();
    EXPECT_EQ(combine_extremisation(b.extremisation(), empty), 1);
    EXPECT_EQ(empty.has_data, 0);
    ExtremisationNode* x = b.extremisation();
    ActionNode* q = b.action(false);
    b.drop_results(b.load_case(q, {1}));
    LoadModelBuilder::row(x, q, kPlain);
    CombinationContext none = b.context();
    EXPECT_EQ(combine_extremisation(x, none), 1);
    EXPECT_EQ(none.has_data, 0);
    EXPECT_EQ(combine_extremisation(nullptr, none), 0);
}

// The first rows of the results only, as a view of a block shorter than the envelope.
int first_item_only(const LoadCaseNode* lc, const void* self, ResultMatrix& out) {
    const int delivered = LoadModelBuilder::view(lc, self, out);
    out.rows = 1;
    return delivered;
}

TEST(ExtremisationCombination, AnEnvelopeLeftByAnEarlierCombinationReadsZeroWhereNoResultReaches) {
    LoadModelBuilder b(1, 2);
    ActionNode* q = b.action(false);
    ActionNode* w = b.action(false);
    b.load_case(q, {4, 9});
    b.load_case(w, {2, 7});
    ExtremisationNode* x = b.extremisation();
    LoadModelBuilder::row(x, q, {1.5, 1.0, 1.0, 0.0});
    LoadModelBuilder::row(x, w, {1.5, 1.0, 1.0, 0.0});
    std::vector<std::vector<double>> spares;  // the run's spare envelopes
    {
        // Its second lead works in an envelope of its own, which stays for the next combination.
        CombinationContext whole = b.context();
        whole.spares = &spares;
        ASSERT_EQ(combine_extremisation(x, whole), 1);
        EXPECT_NEAR(envelope_vector(whole.envelope, true, 0, 1)[0], 20.5, 1e-9);
    }
    ASSERT_EQ(spares.size(), 1u);
    CombinationContext first = b.context();
    first.spares = &spares;
    first.view = first_item_only;
    ASSERT_EQ(combine_extremisation(x, first), 1);
    EXPECT_NEAR(envelope_vector(first.envelope, true, 0, 0)[0], 8.0, 1e-9);
    EXPECT_EQ(envelope_vector(first.envelope, true, 0, 1), V{0.0});
    EXPECT_EQ(envelope_vector(first.envelope, false, 0, 1), V{0.0});
}

TEST(CollectiveSuperposition, RowsAreSummedWithTheProductOfTheirFactors) {
    LoadModelBuilder b(2);
    ActionNode* g = b.action(true);
    ActionNode* w = b.action(false);
    ActionNode* s = b.action(false);
    b.load_case(g, {-20, 10});
    b.load_case(w, {5, -8});
    b.load_case(s, {-10, 12});
    LoadCollectiveNode* k = b.collective();
    LoadModelBuilder::collective_row(k, g, 1.0, 1.35);
    LoadModelBuilder::collective_row(k, w, 0.6, 1.5);
    LoadModelBuilder::collective_row(k, s, 1.0, 1.5);
    CollectiveContext c = b.collective_context();
    ASSERT_EQ(superpose_collective(k, &c), 1);
    ASSERT_EQ(c.has_data, 1);
    EXPECT_NEAR(c.matrix.data[0], -37.5, 1e-9);
    EXPECT_NEAR(c.matrix.data[1], 24.3, 1e-9);
}

TEST(CollectiveSuperposition, AnActionRowStandsForEveryLoadCaseOfTheAction) {
    LoadModelBuilder b(1, 2);
    ActionNode* q = b.action(false);
    b.load_case(q, {1, 10});
    b.load_case(q, {2, 20});
    b.load_case(q, {4, 40});
    LoadCollectiveNode* k = b.collective();
    LoadModelBuilder::collective_row(k, q, 0.5, 2.0);
    CollectiveContext c = b.collective_context();
    ASSERT_EQ(superpose_collective(k, &c), 1);
    EXPECT_DOUBLE_EQ(c.matrix.data[0], 7.0);
    EXPECT_DOUBLE_EQ(c.matrix.data[1], 70.0);
    CollectiveContext no_view;
    EXPECT_EQ(superpose_collective(k, &no_view), 0);
}

}  // namespace
