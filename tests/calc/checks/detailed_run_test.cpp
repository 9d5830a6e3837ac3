// The detailed combination run of a family that evaluates point by point: the rows of every
// point in the scratch file temp.xtr, and block-wide results equal to those of the plain run.
#include "calc/checks/detailed_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/checks/evaluation.h"
#include "calc/checks/point_buffer.h"
#include "calc/checks/run_files.h"
#include "tests/calc/checks/check_fixture.h"
#include "tests/calc/checks/load_model_builder.h"

namespace {

using namespace calc::checks;
using check_fixture::LoadModelBuilder;

// The block has three points.
constexpr std::int32_t kRunPoints = 3;
// Each result row has kPointValuesPerItem components.
constexpr std::int32_t kRunWidth = kPointValuesPerItem;
// Each buffer row carries sixteen check values.
constexpr std::int32_t kRunValues = 16;
// 2 x 8 rows per extremisation and one per load collective, (8 + 16) reals and 2 words per row.
constexpr std::uintmax_t kRecordBytes = 4 + 8 * 33 * 24 + 8 * 33;

// The results of the block by load-case (or collective) number: kPoints x 8 values.
struct Results {
    // Maps a load-case or collective number to kRunPoints × kRunWidth doubles, one row per point.
    std::map<std::int32_t, std::vector<double>> load_cases, collectives;
    // -1 means no point is missing.
    std::int32_t missing_point = -1;  // the one-point views deliver nothing here
    // When set, combination_entries returns 1, so the run reads the collective from
    // block_combination; otherwise it superposes the load cases.
    bool computed = false;            // the combination extract holds the collectives
};
// A function-local static, so that the free-function callbacks in ResultAccess, which take no
// context, can reach the data; DetailedCheck resets it.
Results& results() {
    static Results r;
    return r;
}

// Views the whole block as kRunPoints rows with a stride of kRunWidth, pointing into the map's
// vector; returns 0 for an unknown number.
int block_view(const std::map<std::int32_t, std::vector<double>>& m, std::int32_t n, ResultMatrix& out) {
    const auto found = m.find(n);
    if (found == m.end()) return 0;
    out = {found->second.data(), kRunPoints, kRunWidth, kRunWidth};
    return 1;
}
// Views one point's row, which starts at item × kRunWidth; for example item 2 starts at 2 ×
// kRunWidth.
int item_view(const std::map<std::int32_t, std::vector<double>>& m, std::int32_t n, std::int32_t item,
              ResultMatrix& out) {
    const auto found = m.find(n);
    // Returns 0 for missing_point, which stands for a point that has no results.
    if (found == m.end() || item == results().missing_point) return 0;
    out = {found->second.data() + item * kRunWidth, 1, kRunWidth, kRunWidth};
    return 1;
}
// The adapters ignore the files and the second number and look up only by n (and item).
int run_block_load_case(const ResultFiles&, std::int32_t n, std::int32_t, ResultMatrix& out) {
    return block_view(results().load_cases, n, out);
}
int block_combination(const ResultFiles&, std::int32_t n, std::int32_t, ResultMatrix& out) {
    return block_view(results().collectives, n, out);
}
int run_item_load_case(const ResultFiles&, std::int32_t n, std::int32_t, std::int32_t item, ResultMatrix& out) {
    return item_view(results().load_cases, n, item, out);
}
int item_combination(const ResultFiles&, std::int32_t n, std::int32_t, std::int32_t item, ResultMatrix& out) {
    return item_view(results().collectives, n, item, out);
}
// Reports one combination entry when the extract is marked as computed and none otherwise.
std::int32_t combination_entries(const ResultFiles&) { return results().computed ? 1 : 0; }

// What the output operations saw: the forces of every extremisation and collective result, and
// the check result's forces, values and item words.
struct RunSeen {
    std::vector<std::vector<double>> extremisations, collectives;
    std::vector<double> check_forces, check_values;
    std::vector<std::uint32_t> check_words;
};
RunSeen& run_seen() {
    static RunSeen s;
    return s;
}
// Flattens an envelope item by item, min before max, then component by component, appending each
// vector from envelope_vector.
std::vector<double> envelope_items(const ResultEnvelope& e) {
    std::vector<double> all;
    for (std::int32_t i = 0; i < e.items; ++i)
        for (bool max : {false, true})
            for (std::int32_t j = 0; j < e.width; ++j) {
                const auto v = check_fixture::envelope_vector(e, max, j, i);
                all.insert(all.end(), v.begin(), v.end());
            }
    return all;
}
int end_extremisation(CheckRun&, const CheckKindParams*, const CheckNode*, const ExtremisationNode*,
                      const ExtremisationResult* r, std::int32_t, int) {
    // A null result is recorded as an empty vector, so the count of calls still matches the number
    // of extremisations.
    run_seen().extremisations.push_back(r ? envelope_items(r->forces) : std::vector<double>{});
    return 1;
}
int end_collective(CheckRun&, const CheckKindParams*, const CheckNode*, const LoadCollectiveNode*,
                   const CollectiveResult* r, std::int32_t, int) {
    std::vector<double> rows;
    // Takes kRunWidth values from each force row; a null result adds an empty entry.
    for (std::int32_t i = 0; r && i < r->forces.rows; ++i)
        rows.insert(rows.end(), matrix_row(r->forces, i), matrix_row(r->forces, i) + kRunWidth);
    run_seen().collectives.push_back(rows);
    return 1;
}
int run_end_check(CheckRun&, const CheckKindParams*, const CheckNode*, const CheckResult* r, std::int32_t, int) {
    // A null result is skipped; otherwise the forces, values and per-point words are captured.
    if (r == nullptr) return 1;
    run_seen().check_forces = envelope_items(r->forces);
    run_seen().check_values = envelope_items(r->value_envelope);
    run_seen().check_words = r->block.words;
    return 1;
}

// The detailed family: value 0 is the row's moment, every row with forces counts.
std::set<std::int32_t>& evaluated_points() {
    // Collects every point number that evaluate_point was called with.
    static std::set<std::int32_t> points;
    return points;
}
// Records the point and, for each buffer row that has forces, sets value 0 to the moment and the
// flags word to 1; rows without forces are left untouched, and the function always returns 1.
std::uint32_t evaluate_point(CheckRun&, const CheckKindParams*, std::int32_t point, PointBuffer* buffer) {
    evaluated_points().insert(point);
    for (std::int32_t i = 0; i < buffer->row_count; ++i) {
        BufferRow& row = buffer->rows[static_cast<std::size_t>(i)];
        if (row.words[row_word::has_forces] == 0) continue;
        row.values[0] = row.forces[calc::concrete::model::kForceM];
        row.words[row_word::flags] = 1;
    }
    return 1;
}

// Holds a detailed and a plain descriptor that are identical except for their ops: only the
// detailed ops have evaluate_point.
struct DetailedCheck {
    check_fixture::CheckScratch scratch;
    ResultAccess access;
    CheckKindOps detailed_ops, plain_ops;
    CheckOutputTable output;
    CheckKindDescriptor detailed, plain;
    // Points 0 and 1 lie on beam 0 and point 2 on beam 1; with a selection of {1, 0}, only beam 0
    // is checked.
    std::vector<std::int32_t> beam_index{0, 0, 1};
    LoadModelBuilder model{kRunWidth};
    // params.reserve(2) keeps the addresses of the first two elements stable, because each check
    // keeps a pointer to its element; a third check could move them.
    std::vector<CheckKindParams> params;
    std::vector<CheckNode*> checks;

    DetailedCheck() {
        // The "TEST" prefix names the scratch file TESTtemp.xtr.
        set_file_prefix("TEST");
        // Resets the statics shared between tests.
        results() = Results();
        run_seen() = RunSeen();
        evaluated_points().clear();
        // Wires the adapters into ResultAccess; the last field points at the scratch run's
        // results.
        access = {kRunWidth,        run_block_load_case, block_combination, run_item_load_case,
                  item_combination, combination_entries, nullptr,           &scratch.run().results};
        detailed_ops.value_count = plain_ops.value_count = kRunValues;
        detailed_ops.evaluate_point = evaluate_point;
        output.end_extremisation = end_extremisation;
        output.end_collective = end_collective;
        output.end_check = run_end_check;
        detailed.point_count = kRunPoints;
        detailed.point_beam_index = beam_index;
        detailed.beam_count = 2;
        detailed.point_access = &access;
        detailed.output = &output;
        detailed.run = &scratch.run();
        // plain is copied before the ops are set, so the two descriptors differ only in their ops.
        plain = detailed;
        detailed.ops = &detailed_ops;
        plain.ops = &plain_ops;
        params.reserve(2);
        build_model();
    }
    ~DetailedCheck() {
        for (CheckNode* c : checks) release_check(c);
    }

    // Two actions with one load case each, values varying by point and component; two
    // extremisations and one load collective over them.
    ActionNode* permanent = nullptr;
    ActionNode* variable = nullptr;
    void build_model() {
        permanent = model.action(true);
        variable = model.action(false);
        // Value i is scale × (i % 7 + i / 5); for example i = 12 gives 5 + 2 = 7 for the permanent
        // action and -17.5 for the variable one.
        for (auto [action, scale] : {std::pair{permanent, 1.0}, std::pair{variable, -2.5}}) {
            std::vector<double> values(kRunPoints * kRunWidth);
            for (std::int32_t i = 0; i < kRunPoints * kRunWidth; ++i)
                values[static_cast<std::size_t>(i)] = scale * (i % 7 + i / 5);
            const LoadCaseNode* lc = model.load_case(action, {});
            // Stored under the load case's own number, which is the number the adapters receive.
            results().load_cases[lc->header.number] = values;
        }
        // The analysis's own result of the collective (used when `computed`).
        std::vector<double> collective(kRunPoints * kRunWidth);
        // 100 + i differs from any superposition of the load cases, and key 1 matches the number
        // of the collective built below.
        for (std::int32_t i = 0; i < kRunPoints * kRunWidth; ++i) collective[static_cast<std::size_t>(i)] = 100.0 + i;
        results().collectives[1] = collective;
    }
    // The same definitions as a detailed (concrete-like) or plain check; beam 1 is no object.
    CheckNode* check(bool detailed_run) {
        // Each check gets its own params element, whose address stays valid because of the reserve
        // above.
        CheckKindParams& p = params.emplace_back();
        p.kind = detailed_run ? 1 : 999;
        p.descriptor = detailed_run ? &detailed : &plain;
        p.selection = {1, 0};
        // Checks are numbered 1, 2, … in the order they are made.
        const auto n = static_cast<std::int32_t>(checks.size()) + 1;
        CheckNode* c = new_check(0, n, n, std::nullopt, nullptr, &p);
        checks.push_back(c);
        // The check owns its combinations.
        ExtremisationNode* x1 = new_extremisation(0, 1, 1, std::nullopt);
        LoadModelBuilder::row(x1, permanent, {1.35, 1.0, 1.35, 1.0});
        LoadModelBuilder::row(x1, variable, {1.5, 0.7, 1.5, 0.0});
        // The first extremisation combines both actions, the second only the variable one.
        add_check_extremisation(c, x1);
        ExtremisationNode* x2 = new_extremisation(0, 2, 2, std::nullopt);
        LoadModelBuilder::row(x2, variable, {1.0, 1.0, 1.0, 0.0});
        add_check_extremisation(c, x2);
        LoadCollectiveNode* k = new_load_collective(0, 1, 1, std::nullopt);
        LoadModelBuilder::collective_row(k, permanent, 1.0, 1.35);
        LoadModelBuilder::collective_row(k, variable, 1.0, 1.5);
        // A single load collective over both actions.
        add_check_collective(c, k);
        return c;
    }
    std::filesystem::path scratch_file() const { return scratch.path() / "TESTtemp.xtr"; }
};

// Reads whole records only and takes the point number from the first two bytes, little-endian; a
// short last record fails the read and is dropped.
std::vector<std::int32_t> record_points(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int32_t> points;
    std::vector<char> record(kRecordBytes);
    while (in.read(record.data(), static_cast<std::streamsize>(record.size())))
        points.push_back(static_cast<unsigned char>(record[0]) | static_cast<unsigned char>(record[1]) << 8);
    return points;
}

TEST(DetailedRun, WritesOneRecordPerPointAndGivesThePlainRunsForces) {
    // The same run with the collective superposed and with it read from the extract.
    for (const bool computed : {false, true}) {
        SCOPED_TRACE(computed ? "collective from the combination extract" : "collective superposed");
        DetailedCheck run;
        results().computed = computed;
        ASSERT_EQ(evaluate_check(run.check(true), nullptr, kPointSource), 1);
        // Copied, since run_seen is reset before the plain run.
        const RunSeen detailed = run_seen();
        // One record per point: 3 × kRecordBytes.
        EXPECT_EQ(std::filesystem::file_size(run.scratch_file()), kRunPoints * kRecordBytes);
        EXPECT_EQ(record_points(run.scratch_file()), (std::vector<std::int32_t>{0, 1, 2}));

        run_seen() = RunSeen();
        ASSERT_EQ(evaluate_check(run.check(false), nullptr, kPointSource), 1);
        ASSERT_EQ(detailed.extremisations.size(), 2u);
        // The detailed and the plain check see the same extremisation, collective and check
        // forces.
        EXPECT_EQ(detailed.extremisations, run_seen().extremisations);
        EXPECT_EQ(detailed.collectives, run_seen().collectives);
        EXPECT_EQ(detailed.check_forces, run_seen().check_forces);
        if (computed) {
            // With computed set, point 2's component 5 of the collective is 100 + 2 × kRunWidth +
            // 5, the extract's value, so it was read rather than superposed.
            EXPECT_EQ(detailed.collectives[0][kRunWidth * 2 + 5], 100.0 + kRunWidth * 2 + 5);
        }
    }
}

TEST(DetailedRun, APointThatIsNoObjectHasForcesButNoCheckValues) {
    DetailedCheck run;
    ASSERT_EQ(evaluate_check(run.check(true), nullptr, kPointSource), 1);
    // Point 2 lies on the unselected beam 1, so only points 0 and 1 are evaluated.
    EXPECT_EQ(evaluated_points(), (std::set<std::int32_t>{0, 1}));
    EXPECT_EQ(run_seen().check_words, (std::vector<std::uint32_t>{1, 1, 0}));
    // Each point has a min and a max of kRunValues vectors, each kRunValues long: 2 × 16 × 16 =
    // 512 values.
    const std::size_t per_point = 2 * kRunValues * kRunValues;
    const std::vector<double>& values = run_seen().check_values;
    ASSERT_EQ(values.size(), kRunPoints * per_point);
    // Point 2's check values are all zero, while point 0 has nonzero ones.
    EXPECT_TRUE(std::all_of(values.begin() + 2 * per_point, values.end(), [](double v) { return v == 0.0; }));
    EXPECT_NE(std::count(values.begin(), values.begin() + per_point, 0.0), static_cast<std::ptrdiff_t>(per_point));
    const std::size_t forces_per_point = 2 * kRunWidth * kRunWidth;
    const std::vector<double>& forces = run_seen().check_forces;
    // Point 2 still has forces, although it has no check values.
    EXPECT_NE(std::count(forces.begin() + 2 * forces_per_point, forces.end(), 0.0),
              static_cast<std::ptrdiff_t>(forces_per_point));
}

TEST(DetailedRun, APointWithoutCombinedRowsWritesNoRecord) {
    DetailedCheck run;
    // Point 1 gets no item results, so no record is written for it and it is never evaluated;
    // point 2 is not selected, which leaves only point 0 evaluated.
    results().missing_point = 1;
    ASSERT_EQ(evaluate_check(run.check(true), nullptr, kPointSource), 1);
    EXPECT_EQ(record_points(run.scratch_file()), (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(evaluated_points(), (std::set<std::int32_t>{0}));
    const std::size_t forces_per_point = 2 * kRunWidth * kRunWidth;
    const std::vector<double>& forces = run_seen().check_forces;
    // The check forces of the missing point 1 are all zero.
    EXPECT_TRUE(std::all_of(forces.begin() + forces_per_point, forces.begin() + 2 * forces_per_point,
                            [](double v) { return v == 0.0; }));
}

TEST(DetailedRun, ANodeBlockRemakesTheScratchFileEmpty) {
    DetailedCheck run;
    testsupport::write_text(run.scratch_file(), "rows of an earlier check");
    // With no points the block is handled as a node block.
    run.detailed.point_count = 0;
    ASSERT_EQ(evaluate_check(run.check(true), nullptr, kPointSource), 1);
    ASSERT_TRUE(std::filesystem::exists(run.scratch_file()));
    // The earlier content is gone: the node block remakes the scratch file empty and evaluates
    // nothing.
    EXPECT_EQ(std::filesystem::file_size(run.scratch_file()), 0u);
    EXPECT_TRUE(evaluated_points().empty());
}

TEST(DetailedRun, ReadingStopsAtAShortRecordAndKeepsWhatCameBefore) {
    DetailedCheck run;
    const CheckNode* c = run.check(true);
    PointBuffer buffer;
    ASSERT_TRUE(layout_point_buffer(c, buffer));
    EXPECT_EQ(buffer.row_count, 33);
    // 33 rows × 24 reals (8 forces and 16 values) gives 792; two words per row gives 66 words, so
    // index 65 is the last word.
    EXPECT_EQ(buffer.real_count, 792);
    std::stringstream file;
    buffer.point = 7;
    buffer.reals[5] = 2.5;
    buffer.words[65] = 0x10000080u;
    ASSERT_TRUE(write_point_buffer(file, buffer));
    ASSERT_TRUE(write_point_buffer(file, buffer));
    std::string bytes = file.str();
    // Each record is 4 + 8 × 792 + 4 × 66 = 6604 bytes.
    ASSERT_EQ(bytes.size(), 2 * kRecordBytes);
    // Dropping the last byte makes the second record short.
    bytes.pop_back();
    std::stringstream truncated(bytes);
    clear_point_buffer(buffer);
    // The buffer is cleared and the point set to 0, so the read has to restore all three checked
    // fields.
    buffer.point = 0;
    ASSERT_TRUE(read_point_buffer(truncated, buffer));
    EXPECT_EQ(buffer.point, 7);
    EXPECT_EQ(buffer.reals[5], 2.5);
    EXPECT_EQ(buffer.words[65], 0x10000080u);
    // The short second record reads as false.
    EXPECT_FALSE(read_point_buffer(truncated, buffer));
    free_point_buffer(buffer);
}

// A record read in place gives every row exactly as the decoded record has it; a field that
// does not lie inside the record, or a row of another layout, reads as 0 and copies nothing.
TEST(DetailedRun, ARecordReadInPlaceGivesTheRowsOfTheDecodedRecordAndNothingBeyondIt) {
    DetailedCheck run;
    PointBuffer layout;
    ASSERT_TRUE(layout_point_buffer(run.check(true), layout));
    layout.point = 2;
    for (std::int32_t i = 0; i < layout.real_count; ++i) layout.reals[static_cast<std::size_t>(i)] = 0.5 * i - 17.25;
    for (std::int32_t i = 0; i < layout.word_count; ++i)
        layout.words[static_cast<std::size_t>(i)] = 0x01020304u * static_cast<std::uint32_t>(i + 1);
    std::stringstream file;
    ASSERT_TRUE(write_point_buffer(file, layout));
    PointRecordBytes bytes;
    // Reads the raw bytes of one record, sized by the layout.
    ASSERT_TRUE(read_point_record(file, layout, bytes));
    EXPECT_EQ(bytes.size(), kRecordBytes);
    // Clears the EOF state and rewinds, so that the same record can be decoded in the usual way.
    file.clear();
    file.seekg(0);
    PointBuffer decoded;
    ASSERT_TRUE(layout_point_buffer(run.check(true), decoded));
    ASSERT_TRUE(read_point_buffer(file, decoded));

    const PointRecordView view(layout, bytes);
    EXPECT_EQ(view.point(), 2);
    // The four extra slots hold -1 so that copying past the end can be detected.
    std::vector<double> got(kRunValues + 4, -1.0);
    for (std::int32_t r = 0; r < layout.row_count; ++r) {
        const BufferRow& row = layout.rows[static_cast<std::size_t>(r)];
        const BufferRow& expected = decoded.rows[static_cast<std::size_t>(r)];
        EXPECT_EQ(view.word(row, row_word::has_forces), expected.words[row_word::has_forces]) << "row " << r;
        EXPECT_EQ(view.word(row, row_word::flags), expected.words[row_word::flags]) << "row " << r;
        ASSERT_EQ(view.copy_forces(row, kRunWidth, got.data()), kRunWidth);
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + kRunWidth, expected.forces)) << "row " << r;
        ASSERT_EQ(view.copy_values(row, kRunValues, got.data()), kRunValues);
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + kRunValues, expected.values)) << "row " << r;
    }

    // The values of the last row end the reals: a longer count copies only up to there.
    const BufferRow& last = layout.rows[static_cast<std::size_t>(layout.row_count - 1)];
    std::fill(got.begin(), got.end(), -1.0);
    // Asking for 20 values copies only 16, because the reals end there; slot 16 keeps its -1.
    EXPECT_EQ(view.copy_values(last, kRunValues + 4, got.data()), kRunValues);
    EXPECT_EQ(got[kRunValues], -1.0);
    // The count word does not lie inside these rows, so it reads 0 rather than a neighbouring
    // word.
    EXPECT_EQ(view.word(last, row_word::count), 0u);
    EXPECT_EQ(view.word(layout.rows[0], row_word::count), 0u);  // not the next row's first word
    EXPECT_EQ(view.word(layout.rows[0], -1), 0u);
    // A row of another buffer gives nothing, and so do the fields beyond a record that ends one
    // byte before the last real.
    EXPECT_EQ(view.copy_forces(decoded.rows[0], kRunWidth, got.data()), 0);
    EXPECT_EQ(view.word(decoded.rows[0], row_word::has_forces), 0u);
    // The reals end at 4 + 8 × 792 = 6340 bytes, so the short view holds 6339 bytes.
    const std::size_t reals_end = 4 + 8 * static_cast<std::size_t>(layout.real_count);
    const PointRecordView short_view(layout, std::span<const unsigned char>(bytes).first(reals_end - 1));
    EXPECT_EQ(short_view.word(last, row_word::flags), 0u);
    EXPECT_EQ(short_view.copy_values(last, kRunValues, got.data()), 0);
    // Row 0's forces lie near the start of the record and are still inside the short view.
    EXPECT_EQ(short_view.copy_forces(layout.rows[0], kRunWidth, got.data()), kRunWidth);
    free_point_buffer(layout);
    free_point_buffer(decoded);
}

// Whatever the batch, the reader gives every whole record in file order with its own bytes,
// stops at a short record, and starts again from the top once the file is rewound.
TEST(DetailedRun, TheRecordReaderGivesEveryWholeRecordOnceWhateverItsBatch) {
    DetailedCheck run;
    PointBuffer layout;
    ASSERT_TRUE(layout_point_buffer(run.check(true), layout));
    std::stringstream written;
    for (std::int32_t p = 0; p < 5; ++p) {
        layout.point = 10 + p;
        layout.reals[0] = 0.25 * p;
        // The last word of each record holds 100 + p, for checking against the flags word of the
        // last row.
        layout.words[static_cast<std::size_t>(layout.word_count - 1)] = 100u + static_cast<std::uint32_t>(p);
        ASSERT_TRUE(write_point_buffer(written, layout));
    }
    std::string bytes = written.str();
    // Cutting 3 bytes leaves four whole records.
    bytes.resize(bytes.size() - 3);  // the fifth record comes short
    const BufferRow& last = layout.rows[static_cast<std::size_t>(layout.row_count - 1)];
    // Reads in batches of 1 byte, exactly two records, three records plus 5 bytes, and 1 MiB, so
    // batches either split records or hold several.
    for (const std::size_t batch : {std::size_t{1}, 2 * kRecordBytes, 3 * kRecordBytes + 5, std::size_t{1} << 20}) {
        std::stringstream file(bytes);
        PointRecordReader reader(batch);
        // The second round checks that rewinding the stream together with restart gives the same
        // records again.
        for (int round = 0; round < 2; ++round) {
            std::vector<std::int32_t> points;
            while (reader.next(file, layout)) {
                const PointRecordView record = reader.record(layout);
                const std::int32_t p = record.point() - 10;
                points.push_back(record.point());
                double first = -1.0;
                ASSERT_EQ(record.copy_forces(layout.rows[0], 1, &first), 1);
                EXPECT_EQ(first, 0.25 * p) << "batch " << batch;
                EXPECT_EQ(record.word(last, row_word::flags), 100u + static_cast<std::uint32_t>(p))
                    << "batch " << batch;
            }
            EXPECT_EQ(points, (std::vector<std::int32_t>{10, 11, 12, 13})) << "batch " << batch << ", round " << round;
            // Once it has returned false, next stays false until restart.
            EXPECT_FALSE(reader.next(file, layout));
            file.clear();
            file.seekg(0);
            reader.restart();
        }
    }
    free_point_buffer(layout);
}

// From a map of the file the reader gives the same records as from the stream, whatever the
// window it maps (one record, a little over two pages, three records, more than the file), and
// again from the top after a restart; a file it cannot map leaves it reading the stream.
TEST(DetailedRun, TheMappedRecordReaderGivesTheRecordsOfTheStreamWhateverItsWindow) {
    DetailedCheck run;
    check_fixture::CheckScratch scratch;
    PointBuffer layout;
    ASSERT_TRUE(layout_point_buffer(run.check(true), layout));
    const std::filesystem::path path = scratch / "FRAMtemp.xtr";
    // Twenty records are written; the last is cut short, leaving 19 whole ones.
    constexpr std::int32_t kRecords = 20;
    {
        std::ofstream out(path, std::ios::binary);
        for (std::int32_t p = 0; p < kRecords; ++p) {
            layout.point = 10 + p;
            layout.reals[static_cast<std::size_t>(layout.real_count - 1)] = 0.5 * p;
            layout.words[0] = 7u * static_cast<std::uint32_t>(p);
            ASSERT_TRUE(write_point_buffer(out, layout));
        }
    }
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 3);  // the last comes short
    const BufferRow& last = layout.rows[static_cast<std::size_t>(layout.row_count - 1)];
    // Windows of 1 byte, 8197 bytes, three records and 4 MiB.
    for (const std::size_t window : {std::size_t{1}, std::size_t{8192 + 5}, 3 * kRecordBytes, std::size_t{4} << 20}) {
        PointRecordReader reader;
        ASSERT_TRUE(reader.map_file(path, window));
        std::ifstream stream(path, std::ios::binary);
        for (int round = 0; round < 2; ++round) {
            std::int32_t expected = 10;
            while (reader.next(stream, layout)) {
                const PointRecordView record = reader.record(layout);
                const std::int32_t p = expected - 10;
                ASSERT_EQ(record.point(), expected++) << "window " << window;
                std::vector<double> values(kRunValues, -1.0);  // the last row's values end the reals
                ASSERT_EQ(record.copy_values(last, kRunValues, values.data()), kRunValues);
                EXPECT_EQ(values.back(), 0.5 * p) << "window " << window;
                EXPECT_EQ(record.word(layout.rows[0], row_word::has_forces), 7u * static_cast<std::uint32_t>(p));
            }
            // The last whole record is point 28, so expected stops at 29.
            EXPECT_EQ(expected, 10 + kRecords - 1) << "window " << window << ", round " << round;
            EXPECT_FALSE(reader.next(stream, layout));
            reader.restart();
        }
    }
    PointRecordReader unmapped;
    // A missing file cannot be mapped, so the reader falls back to the stream.
    EXPECT_FALSE(unmapped.map_file(scratch / "missing.xtr"));
    std::ifstream stream(path, std::ios::binary);
    ASSERT_TRUE(unmapped.next(stream, layout));
    EXPECT_EQ(unmapped.record(layout).point(), 10);
    free_point_buffer(layout);
}

}  // namespace
