/*
 * Checks the load combinations of a check against envelopes worked out by hand. A LoadModelBuilder
 * sets up the actions, their load cases and groups, and the rows of an extremisation or load
 * collective, then hands out a context. combine_extremisation or superpose_collective fills that
 * context's envelope or matrix. As the first test's numbers show, a row's four factors act as the
 * factor when leading, the factor when accompanying, and the partial factor applied when a value
 * is unfavourable or favourable to the bound sought. envelope_vector reads results back by bound,
 * extremised component and item.
 */
#include "calc/checks/combination_rules.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "tests/calc/checks/load_model_builder.h"

namespace {

using namespace calc::checks;
using check_fixture::envelope_vector;
using check_fixture::LoadModelBuilder;
using check_fixture::RowFactors;
using V = std::vector<double>;

// Indexes a component both within a result vector and as the component whose extreme an envelope
// vector belongs to.
constexpr int N = 0, M = 1;  // the two components of these models

// Factor 1.0 whether leading or accompanying, 1.35 when unfavourable and 1.0 when favourable.
constexpr RowFactors kPermanent{1.0, 1.0, 1.35, 1.0};
// All four factors are 1, so a bound is a plain sum and leading or not makes no difference.
constexpr RowFactors kPlain{1.0, 1.0, 1.0, 1.0};

void expect_vector(const V& actual, const V& expected) {
    // Asserted first so that the loop below never indexes past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-9) << "component " << k;
}

// Max N: g is favourable at 1.0 (-20), w leads (1.5 × 5 = 7.5) and s's -10 drops at factor 0,
// giving -12.5. The M of that same combination is 10 - 12 = -2. Min N: 1.35 × -20 + 1.5 × -10 =
// -42, with M 13.5 + 18 = 31.5, which beats w leading (-34.5).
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
    // The max of M is the combination that gave min N, and the min of M is the one that gave max
    // N.
    expect_vector(envelope_vector(c.envelope, true, M), {-42, 31.5});
    expect_vector(envelope_vector(c.envelope, false, M), {-12.5, -2});
}

TEST(ExtremisationCombination, DinRuleCombinesALeadWithThePermanentActionsAlone) {
    // Max M without the DIN rule: 13.5 + 1.5 × 20 + 0.9 × 1.5 × 10 = 57. With the rule, s leading
    // beside g alone gives only 13.5 + 30 = 43.5. The expected 54 is 13.5 + 0.9 × 1.5 × (10 + 20),
    // with every variable action at its accompanying factor.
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
        // Min M: only g at its favourable 1.0; both variable actions enter at favourable factor 0.
        EXPECT_NEAR(envelope_vector(c.envelope, false, M)[M], 10.0, 1e-9);
    }
}

// Class 1 makes q's two load cases alternatives, so at most one of them enters a combination. Max
// M: 13.5 + 1.5 × 5 = 21, with N -27 + 4.5 = -22.5. Min M: 10 - 1.5 × 8 = -2, with N -20 + 6 =
// -14, which is also max N. Min N takes neither alternative, since both are positive in N and
// favourable at 0: -27.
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
    // build adds actions, load cases and rows to a builder of one component; max and min are the
    // expected bounds of that component.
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
             // Either lead gives 10 + 0.7 × 10 = 17; the 14 of both accompanying would lower the
             // minimum, but it is never formed.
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
             // t's equal factors keep it from leading. Max is w or s leading, 10 + 7 + 8 = 25; min
             // is the combination without a lead, 7 + 7 + 8 = 22.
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
             // 4 - 1 = 3 at both bounds.
             LoadModelBuilder::row(x, q, kPlain);
         },
         3, 3},
        {"three alternatives with favourable factor 0: one of them per bound",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* q = b.action(false);
             b.load_case(q, {2}, 1);
             b.load_case(q, {-3}, 1);
             b.load_case(q, {5}, 1);
             // Max takes 1.5 × 5 = 7.5 and min takes 1.5 × -3 = -4.5; the 2 enters neither bound.
             LoadModelBuilder::row(x, q, {1.0, 1.0, 1.5, 0.0});
         },
         7.5, -4.5},
        {"alternatives of one sign with favourable factor 0: none for the other bound",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* q = b.action(false);
             b.load_case(q, {2}, 1);
             b.load_case(q, {5}, 1);
             // Both values are positive, so the minimum takes no alternative and stays 0.
             LoadModelBuilder::row(x, q, {1.0, 1.0, 1.5, 0.0});
         },
         7.5, 0},
        {"classes 30 and 31 without independent load cases are added",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* q = b.action(false);
             b.load_case(q, {5}, 1);
             b.load_case(q, {3}, 2);
             // One load case of each class, 5 + 3 = 8.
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
             // The top-level 1 always counts; one of p's 5, c1's 7 and c2's -2 is taken, giving 1
             // + 7 = 8 and 1 - 2 = -1.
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
             // q leads: 1.0 × 10 + 1.0 × 1 = 11. g leading would give 20 + 0.5 = 20.5, which the
             // expected bound rules out.
             LoadModelBuilder::row(x, q, {1.0, 0.5, 1.0, 1.0});
         },
         11, 11},
        {"load cases without results contribute nothing",
         [](LoadModelBuilder& b, ExtremisationNode* x) {
             ActionNode* q = b.action(false);
             b.load_case(q, {4});
             // The 100 has no results, so only the 4 remains.
             b.drop_results(b.load_case(q, {100}));
             LoadModelBuilder::row(x, q, kPlain);
         },
         4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh builder and extremisation for each case, so load cases and rows never carry over
        // between cases.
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

// Both an extremisation without rows and one whose only load case has no results return 1 with
// has_data 0; only a null extremisation returns 0.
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
    // Passes the builder's return value through but cuts the delivered rows to 1, so only item 0
    // reaches the combination.
    const int delivered = LoadModelBuilder::view(lc, self, out);
    out.rows = 1;
    return delivered;
}

// In the first run, item 1's max is q leading, 1.5 × 9 + 7 = 20.5 (w leading gives 19.5). The
// second run sees item 0 only, 1.5 × 4 + 2 = 8, while reusing the spare the first run left. Item 1
// must then read 0 at both bounds, whatever that spare still holds.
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
    // Exactly one spare envelope is left behind for the second run to reuse.
    ASSERT_EQ(spares.size(), 1u);
    CombinationContext first = b.context();
    first.spares = &spares;
    first.view = first_item_only;
    ASSERT_EQ(combine_extremisation(x, first), 1);
    EXPECT_NEAR(envelope_vector(first.envelope, true, 0, 0)[0], 8.0, 1e-9);
    EXPECT_EQ(envelope_vector(first.envelope, true, 0, 1), V{0.0});
    EXPECT_EQ(envelope_vector(first.envelope, false, 0, 1), V{0.0});
}

// A model over more items than one chunk of the combination holds (64 items of eight
// components): permanent actions, alternative classes, a group tree of kind 30 and load cases
// without results, with values of every size and sign, zeros and -0 among them, so that the
// order of every sum shows in its bits.
struct ManyItems {
    // 203 items fill three chunks of 64 and leave 11 for a fourth.
    static constexpr std::int32_t kWidth = 8, kItems = 203;
    LoadModelBuilder b{kWidth, kItems};
    ExtremisationNode* plain = b.extremisation();
    ExtremisationNode* din = b.extremisation(true);
    // A fixed seed, so every run draws the same values and the hashes below stay comparable.
    std::uint64_t state = 0x9e3779b97f4a7c15ull;

    double next_value() {
        // A 64-bit linear congruential step whose high 32 bits pick the value. About one draw in
        // 17 is +0.0, then one in 19 of the rest is -0.0. Otherwise the value is up to 99999
        // scaled by 1e-3 (one in three) or by 7.3, positive when the bits are even.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const auto bits = static_cast<std::uint32_t>(state >> 32);
        if (bits % 17 == 0) return 0.0;
        if (bits % 19 == 0) return -0.0;
        const double magnitude = static_cast<double>(bits % 100000) * (bits % 3 == 0 ? 1e-3 : 7.3);
        return bits % 2 == 0 ? magnitude : -magnitude;
    }
    // One value per component of each item, drawn in sequence, so the order of the load_case calls
    // below fixes every load case's data.
    V values() {
        V v(static_cast<std::size_t>(kWidth * kItems));
        for (double& x : v) x = next_value();
        return v;
    }
    // g gets two load cases; q three class-1 alternatives and one plain case; w two class-2 cases
    // and a third without results; s a top-level case, one each in p and c1, and two in c2. Both
    // extremisations get identical rows, so they differ only in the DIN rule.
    ManyItems() {
        ActionNode* g = b.action(true);
        ActionNode* q = b.action(false);
        ActionNode* w = b.action(false);
        ActionNode* s = b.action(false);
        b.load_case(g, values());
        b.load_case(g, values());
        for (int k = 0; k < 3; ++k) b.load_case(q, values(), 1);
        b.load_case(q, values());
        for (int k = 0; k < 2; ++k) b.load_case(w, values(), 2);
        b.drop_results(b.load_case(w, values(), 2));
        LoadCaseGroupNode* p = b.group(s, node_kind::alternative_group);
        LoadCaseGroupNode* c1 = b.group(s, node_kind::independent, p);
        LoadCaseGroupNode* c2 = b.group(s, node_kind::independent, p);
        b.load_case(s, values());
        b.load_case(s, values(), 0, p);
        b.load_case(s, values(), 0, c1);
        b.load_case(s, values(), 0, c2);
        b.load_case(s, values(), 0, c2);
        for (ExtremisationNode* x : {plain, din}) {
            LoadModelBuilder::row(x, g, {1.0, 1.0, 1.35, 1.0});
            LoadModelBuilder::row(x, q, {1.0, 0.7, 1.5, 0.0});
            LoadModelBuilder::row(x, w, {1.0, 0.6, 1.5, 0.0});
            LoadModelBuilder::row(x, s, {1.0, 0.5, 1.5, 0.0});
        }
    }
};

// The results of one item of the builder's, as a block of that item alone.
struct OneItem {
    const LoadModelBuilder* builder;
    std::int32_t item;
    std::int32_t width;
};
int one_item_view(const LoadCaseNode* lc, const void* self, ResultMatrix& out) {
    const auto* one = static_cast<const OneItem*>(self);
    const int delivered = LoadModelBuilder::view(lc, one->builder, out);
    // Moves the view to the item's first value, item × width into the builder's data, and shows
    // one row. A view that delivered nothing is passed on as the builder left it.
    if (delivered != 0) out = {out.data + one->item * one->width, 1, out.width, out.stride};
    return delivered;
}

// The first `rows` items of the builder's results, as from a block shorter than the envelope.
struct FirstRows {
    const LoadModelBuilder* builder;
    std::int32_t rows;
};
int first_rows_view(const LoadCaseNode* lc, const void* self, ResultMatrix& out) {
    const auto* first = static_cast<const FirstRows*>(self);
    const int delivered = LoadModelBuilder::view(lc, first->builder, out);
    // Keeps the builder's data but shortens the row count, so items from `rows` onward get no
    // results.
    out.rows = first->rows;
    return delivered;
}

std::uint64_t bits_hash(const double* values, std::size_t count) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a over the bytes of the values
    for (std::size_t k = 0; k < count; ++k) {
        // Hashes the exact bit pattern, so -0.0 against +0.0 or any rounding difference changes
        // the hash; bytes go in lowest first, whatever the host's byte order.
        const auto bits = std::bit_cast<std::uint64_t>(values[k]);
        for (int byte = 0; byte < 8; ++byte) h = (h ^ ((bits >> (8 * byte)) & 0xff)) * 1099511628211ull;
    }
    return h;
}

TEST(ExtremisationCombination, ManyItemsGiveEachItemTheBitsOfItsCombinationAlone) {
    // The combination works through the items in chunks; each item must come out as the same
    // model combined on that item alone, bit for bit (two envelopes of 2 x 8 x 8 values per item,
    // compared with memcmp), whatever the spare envelopes of earlier combinations held. The
    // hashes were taken from the combination before it worked in chunks (all items at once).
    ManyItems m;
    // stride is one item's record: 2 × 8 × 8 = 128 doubles.
    constexpr std::int32_t w = ManyItems::kWidth, n = ManyItems::kItems, stride = 2 * w * w;
    // Delivered rows of n, 100 and 64: all items, a cut inside the second chunk, and a cut exactly
    // at the end of the first chunk.
    const struct {
        ExtremisationNode* x;
        std::int32_t delivered_rows;
        std::uint64_t hash;
    } cases[] = {{m.plain, n, 0x8d58a40191d8a01cull},
                 {m.din, n, 0xd4026a315a4a1687ull},
                 {m.plain, 100, 0x447d022ca228bd20ull},
                 {m.din, 64, 0x7e904f52135faeaeull}};
    // Shared by all four cases, so each later case runs with whatever spare envelopes the earlier
    // ones left.
    std::vector<std::vector<double>> spares;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.x == m.din ? "DIN 18800" : "plain") << ", rows " << c.delivered_rows);
        V whole(static_cast<std::size_t>(n * stride), 99.0);
        CombinationContext all = m.b.context();
        const FirstRows first{&m.b, c.delivered_rows};
        all.view = first_rows_view;
        all.argument = &first;
        // The test's own buffer: n items of w components, one item every stride doubles.
        all.envelope = {whole.data(), n, w, stride, 0, w * w};
        all.spares = &spares;
        // The envelope given starts as zeros, as a result record does.
        std::fill(whole.begin(), whole.end(), 0.0);
        ASSERT_EQ(combine_extremisation(c.x, all), 1);
        ASSERT_EQ(all.has_data, 1);
        // The hash covers the whole buffer, the undelivered items' zeros included.
        EXPECT_EQ(bits_hash(whole.data(), whole.size()), c.hash);
        for (std::int32_t i = 0; i < n; ++i) {
            V alone(static_cast<std::size_t>(stride), 0.0);
            // Items past the delivered rows have no results, so they must stay all zeros like
            // `alone`; only delivered items are combined on their own.
            if (i < c.delivered_rows) {
                const OneItem one{&m.b, i, w};
                CombinationContext single = m.b.context();
                single.view = one_item_view;
                single.argument = &one;
                single.envelope = {alone.data(), 1, w, stride, 0, w * w};
                ASSERT_EQ(combine_extremisation(c.x, single), 1);
            }
            // memcmp compares bytes, so even a sign-of-zero difference fails the item.
            ASSERT_EQ(std::memcmp(alone.data(), whole.data() + i * stride, sizeof(double) * alone.size()), 0)
                << "item " << i;
        }
    }
}

// Both factors multiply each row whatever its sign. N = 1.35 × -20 + 0.9 × 5 + 1.5 × -10 = -37.5,
// and M = 13.5 - 7.2 + 18 = 24.3.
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
    // 0.5 × 2.0 × (1 + 2 + 4) = 7 for item 0 and 70 for item 1.
    LoadModelBuilder::collective_row(k, q, 0.5, 2.0);
    CollectiveContext c = b.collective_context();
    ASSERT_EQ(superpose_collective(k, &c), 1);
    EXPECT_DOUBLE_EQ(c.matrix.data[0], 7.0);
    EXPECT_DOUBLE_EQ(c.matrix.data[1], 70.0);
    // A context left at its defaults, with no view, makes superpose_collective return 0.
    CollectiveContext no_view;
    EXPECT_EQ(superpose_collective(k, &no_view), 0);
}

}  // namespace
