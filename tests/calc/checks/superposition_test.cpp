#include "calc/checks/superposition.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

using namespace calc::checks;

// One item's envelope of m components: minimum block at 0, maximum block at m^2.
struct Envelope {
    explicit Envelope(std::int32_t m, std::int32_t items = 1)
        : data(static_cast<std::size_t>(2 * m * m * items), 0.0), view{data.data(), items, m, 2 * m * m, 0, m * m} {}
    std::vector<double> data;
    ResultEnvelope view;
    std::vector<double> max(std::int32_t i, std::int32_t item = 0) const { return vector(view.max_offset, i, item); }
    std::vector<double> min(std::int32_t i, std::int32_t item = 0) const { return vector(view.min_offset, i, item); }
    void set(bool max_block, std::int32_t i, std::vector<double> v, std::int32_t item = 0) {
        const auto at = static_cast<std::size_t>(item * view.stride + (max_block ? view.max_offset : view.min_offset) +
                                                 i * view.width);
        std::copy(v.begin(), v.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
    }

private:
    std::vector<double> vector(std::int32_t offset, std::int32_t i, std::int32_t item) const {
        const auto at = data.begin() + item * view.stride + offset + i * view.width;
        return {at, at + view.width};
    }
};

ResultMatrix row(const std::vector<double>& v) {
    return {v.data(), 1, static_cast<std::int32_t>(v.size()), static_cast<std::int32_t>(v.size())};
}

using V = std::vector<double>;

TEST(EnvelopeKernels, InitThenUpdateKeepsWholeStatesPerLeadingComponent) {
    Envelope e(2);
    const V first{1, 5}, second{3, 2};
    envelope_init(row(first), 2, e.view, 1.0, 1.0);
    envelope_update(row(second), 2, e.view, 1.0, 1.0);
    EXPECT_EQ(e.max(0), (V{3, 2}));
    EXPECT_EQ(e.min(0), (V{1, 5}));
    EXPECT_EQ(e.max(1), (V{1, 5}));
    EXPECT_EQ(e.min(1), (V{3, 2}));
    // An equal leading value does not replace the first state.
    const V equal{3, 9};
    envelope_update(row(equal), 2, e.view, 1.0, 1.0);
    EXPECT_EQ(e.max(0), (V{3, 2}));
}

TEST(EnvelopeKernels, FactorPairsChooseTheBoundByTheirProducts) {
    struct Case {
        const char* what;
        double f1, f2, lead;
        double max_lead, min_lead;  // component 0 of max_0 and min_0 after init, then update
    };
    const Case cases[] = {
        // Update of a negative lead: f2 gives the larger product and competes for the maximum.
        {"negative lead, unfavourable 1.35", 1.35, 1.0, -2.0, -2.0, -2.7},
        {"positive lead, unfavourable 1.35", 1.35, 1.0, 2.0, 2.7, 2.0},
        {"favourable factor 0 on a negative lead", 1.5, 0.0, -3.0, 0.0, -4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Envelope e(1);
        e.set(true, 0, {-100.0});
        e.set(false, 0, {100.0});
        const V v{c.lead};
        envelope_update(row(v), 1, e.view, c.f1, c.f2);
        EXPECT_DOUBLE_EQ(e.max(0)[0], c.max_lead);
        EXPECT_DOUBLE_EQ(e.min(0)[0], c.min_lead);
        Envelope fresh(1);
        envelope_init(row(v), 1, fresh.view, c.f1, c.f2);
        EXPECT_DOUBLE_EQ(fresh.max(0)[0], c.max_lead);
        EXPECT_DOUBLE_EQ(fresh.min(0)[0], c.min_lead);
    }
}

TEST(EnvelopeKernels, AccumulationWithAZeroFavourableFactorAddsToOneBoundOnly) {
    for (const double f2 : {0.0, -0.0}) {
        Envelope e(2);
        const V positive{2, 1}, negative{-4, 1};
        envelope_accumulate(row(positive), 2, e.view, 1.35, f2);
        envelope_accumulate(row(negative), 2, e.view, 1.35, f2);
        EXPECT_DOUBLE_EQ(e.max(0)[0], 2.7);
        EXPECT_DOUBLE_EQ(e.min(0)[0], -5.4);
        // Component 1 is positive in both rows: both go to max_1.
        EXPECT_DOUBLE_EQ(e.max(1)[1], 2.7);
        EXPECT_DOUBLE_EQ(e.min(1)[1], 0.0);
    }
    Envelope pair(1);
    const V v{-2};
    envelope_accumulate(row(v), 1, pair.view, 1.35, 1.0);
    EXPECT_DOUBLE_EQ(pair.max(0)[0], -2.0);
    EXPECT_DOUBLE_EQ(pair.min(0)[0], -2.7);
}

TEST(EnvelopeKernels, SelectorAndFactoredMergeTakeTheExtremeProducts) {
    Envelope source(1);
    source.set(true, 0, {4.0});
    source.set(false, 0, {-1.0});
    const FactoredExtremes c = select_factored_extremes(1.0, -1.0, &source.data[1], &source.data[0], 0);
    EXPECT_DOUBLE_EQ(c.low.factor * c.low.vector[0], -4.0);
    EXPECT_EQ(c.low.vector, &source.data[1]);  // f2 with the maximum vector
    EXPECT_DOUBLE_EQ(c.high.factor * c.high.vector[0], 4.0);
    EXPECT_EQ(c.high.vector, &source.data[1]);  // f1 with the maximum vector

    Envelope target(1);
    envelope_merge(source.view, 1, target.view, 1.0, -1.0);
    EXPECT_DOUBLE_EQ(target.min(0)[0], -4.0);
    EXPECT_DOUBLE_EQ(target.max(0)[0], 4.0);
    envelope_add(source.view, 1, target.view, 1.0, 1.0);
    EXPECT_DOUBLE_EQ(target.min(0)[0], -5.0);
    EXPECT_DOUBLE_EQ(target.max(0)[0], 8.0);
}

TEST(EnvelopeKernels, ItemWordsSelectAndRecordTheRowsOfValues) {
    // Two items of one component; item 0 has source word 0.
    const V values{7.0, 5.0};
    const ResultMatrix rows{values.data(), 2, 1, 1};
    Envelope e(1, 2);
    e.set(true, 0, {1.0}, 0);
    e.set(false, 0, {1.0}, 0);
    e.set(true, 0, {9.0}, 1);
    e.set(false, 0, {9.0}, 1);
    const std::vector<std::uint32_t> source{0, 4};
    std::vector<std::uint32_t> target{0, 0};
    value_rows_merge(rows, source, 1, e.view, target);
    EXPECT_EQ(e.max(0, 0), (V{1.0}));  // untouched
    EXPECT_EQ(target[0], 0u);
    // A target word of 0 takes the row as its first state, whatever the stored values.
    EXPECT_EQ(e.max(0, 1), (V{5.0}));
    EXPECT_EQ(e.min(0, 1), (V{5.0}));
    EXPECT_EQ(target[1], 4u);
    const V lower{0.0, 2.0};
    const std::vector<std::uint32_t> again{0, 1};
    value_rows_merge({lower.data(), 2, 1, 1}, again, 1, e.view, target);
    EXPECT_EQ(e.min(0, 1), (V{2.0}));
    EXPECT_EQ(e.max(0, 1), (V{5.0}));
    EXPECT_EQ(target[1], 5u);
    // Without target words every selected row is extremised.
    value_rows_merge(rows, source, 1, e.view, {});
    EXPECT_EQ(e.max(0, 1), (V{5.0}));
}

TEST(MatrixKernels, CopyScaledAndAddScaled) {
    const V a{1, 2, 3, 4};
    const ResultMatrix source{a.data(), 2, 2, 2};
    V out(4, 9.0);
    ValueMatrix target{out.data(), 2, 2, 2};
    matrix_copy_scaled(source, 2, target, 1.0);
    EXPECT_EQ(out, a);
    matrix_add_scaled(source, 2, target, 0.5);
    EXPECT_EQ(out, (V{1.5, 3, 4.5, 6}));
    matrix_copy_scaled(source, 1, target, -2.0);
    EXPECT_EQ(out, (V{-2, 3, -6, 6}));
    matrix_copy_scaled(source, 0, target, 5.0);  // m = 0 does nothing
    EXPECT_EQ(out, (V{-2, 3, -6, 6}));
}

// Rows of every sign and size, exact zeros and -0 among them, and for the envelope kernels two
// envelopes of states that such rows leave.
struct KernelInputs {
    std::uint64_t state = 0x2545f4914f6cdd1dull;
    double next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const auto bits = static_cast<std::uint32_t>(state >> 33);
        if (bits % 13 == 0) return 0.0;
        if (bits % 29 == 0) return -0.0;
        const double magnitude = static_cast<double>(bits % 1000003) * (bits % 5 == 0 ? 3.7e-4 : 1.3);
        return bits % 2 == 0 ? magnitude : -magnitude;
    }
    V values(std::size_t count) {
        V v(count);
        for (double& x : v) x = next();
        return v;
    }
};

std::uint64_t hash_values(std::uint64_t h, const V& values) {
    for (const double v : values) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int byte = 0; byte < 8; ++byte) h = (h ^ ((bits >> (8 * byte)) & 0xff)) * 1099511628211ull;
    }
    return h;
}

TEST(EnvelopeKernels, EveryKernelKeepsTheBitsOfItsSumsAndChoices) {
    // Each kernel over rows of 1, 3, 8 and 13 components (a source of a wider stride, placed
    // at offsets), with plain, unfavourable and favourable factor pairs, a zero and a negative
    // favourable factor; the hash of every value it leaves. The hashes were taken from the
    // kernels before they formed each scaled row once per source row (and before the matrix
    // kernel took rows without gaps as one run).
    struct Pair {
        double f1, f2;
    };
    const Pair pairs[] = {{1.0, 1.0}, {1.35, 1.0}, {1.5, 0.0}, {1.5, -0.0}, {0.7, -0.3}, {-1.0, 1.0}};
    const char* const names[] = {"envelope_init",    "envelope_update", "envelope_accumulate",
                                 "envelope_add",     "envelope_merge",  "envelope_init_from_envelope",
                                 "matrix_add_scaled"};
    const std::uint64_t expected[] = {0x59f44cca05f7e639ull, 0xcc08ce81c6f20fecull, 0x495ea0d394a10efdull,
                                      0x0633db03033d64f8ull, 0xcab1862d432ce007ull, 0x14d567261489d529ull,
                                      0x706b653fd4ac380dull};
    for (int kernel = 0; kernel < 7; ++kernel) {
        SCOPED_TRACE(names[kernel]);
        KernelInputs in;
        std::uint64_t h = 14695981039346656037ull;
        for (const std::int32_t m : {1, 3, 8, 13}) {
            constexpr std::int32_t rows = 5;
            const std::int32_t stride = m + 2, target_width = m + 1;
            for (const Pair& f : pairs) {
                const V source_values = in.values(static_cast<std::size_t>(rows * stride));
                const ResultMatrix source{source_values.data(), rows, m, stride};
                const std::int32_t ts = 2 * target_width * target_width;
                V target(static_cast<std::size_t>((rows + 1) * ts));
                V other(target.size());
                for (double& x : target) x = in.next();
                for (double& x : other) x = in.next();
                ResultEnvelope t{target.data(), rows + 1, target_width, ts, 0, target_width * target_width};
                const ResultEnvelope o{other.data(), rows, target_width, ts, 0, target_width * target_width};
                const KernelPlacement at{1, 1, 1};
                const KernelPlacement from_envelope{1, 1, 0};
                switch (kernel) {
                    case 0: envelope_init(source, m, t, f.f1, f.f2, at); break;
                    case 1: envelope_update(source, m, t, f.f1, f.f2, at); break;
                    case 2: envelope_accumulate(source, m, t, f.f1, f.f2, at); break;
                    case 3: envelope_add(o, m, t, f.f1, f.f2, from_envelope); break;
                    case 4: envelope_merge(o, m, t, f.f1, f.f2, from_envelope); break;
                    case 5: envelope_init_from_envelope(o, m, t, f.f1, f.f2, from_envelope); break;
                    default: {
                        ValueMatrix matrix{target.data(), rows + 1, target_width, target_width + 3};
                        matrix_add_scaled(source, m, matrix, f.f1, at);
                        // Rows without gaps, in source and target.
                        const ResultMatrix packed{source_values.data(), rows, m, m};
                        ValueMatrix dense{other.data(), rows, m, m};
                        matrix_add_scaled(packed, m, dense, f.f2);
                        h = hash_values(h, other);
                        break;
                    }
                }
                h = hash_values(h, target);
            }
        }
        EXPECT_EQ(h, expected[kernel]);
    }
}

}  // namespace
