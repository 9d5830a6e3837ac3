// The concrete point evaluation within the detailed run: the engine's bridge (a table-driven
// double here) fills the rows of a point, failed rows lose their values, the point's maxima
// reach the reinforcement maxima store, and the cracked-state kinds fill their rows from the
// cracked-state combination results.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "calc/checks/concrete_checks.h"
#include "calc/checks/evaluation.h"
#include "calc/checks/point_records.h"
#include "calc/checks/result_file.h"
#include "calc/checks/run_files.h"
#include "calc/concrete/model/entry.h"
#include "calc/run/base/entry.h"
#include "calc/sections/entry.h"
#include "common/entry.h"
#include "tests/calc/checks/check_fixture.h"
#include "tests/calc/checks/load_model_builder.h"
#include "tests/calc/concrete/model/point_rows.h"

namespace {

using namespace calc::checks;
namespace cm = calc::concrete::model;
using check_fixture::LoadModelBuilder;

constexpr std::int32_t kPoints = 2;
constexpr std::int32_t kWidth = kPointValuesPerItem;
constexpr std::int32_t kValues = 16;
constexpr std::int32_t kCrackedWidth = 11;

// The load case of the block: kPoints x 8 values, with N, Q, M at every point.
std::vector<double>& load_case_rows() {
    static std::vector<double> rows;
    return rows;
}
int item_load_case(const ResultFiles&, std::int32_t, std::int32_t, std::int32_t item, ResultMatrix& out) {
    out = {load_case_rows().data() + item * kWidth, 1, kWidth, kWidth};
    return 1;
}
int block_load_case(const ResultFiles&, std::int32_t, std::int32_t, ResultMatrix& out) {
    out = {load_case_rows().data(), kPoints, kWidth, kWidth};
    return 1;
}

// What the bridge double gives a concrete row of a point: its flags and its 16 values.
struct BridgeAnswer {
    std::uint32_t flags;
    std::array<double, kValues> values;
};
std::map<std::int32_t, BridgeAnswer>& bridge_table() {
    static std::map<std::int32_t, BridgeAnswer> table;
    return table;
}
std::int32_t bridge_double(const cm::CheckKindParams&, std::int32_t point, PointBuffer& rows) {
    const auto found = bridge_table().find(point);
    if (found == bridge_table().end()) return 0;
    for (std::int32_t i = 0; i < rows.row_count; ++i) {
        cm::BufferRow& row = rows.rows[static_cast<std::size_t>(i)];
        if (row.component != cm::kCollectiveRow || !cm::row_has_forces(row)) continue;
        std::copy(found->second.values.begin(), found->second.values.end(), row.values);
        cm::add_row_bits(row, static_cast<std::int32_t>(found->second.flags));
    }
    return 0;
}

ConcreteBase& base_values() {
    static ConcreteBase base;
    return base;
}
int base_double(std::int32_t, double* out, int mode) {
    const double v[3] = {base_values().area, base_values().upper, base_values().lower};
    for (int i = 0; i < mode; ++i) out[i] = v[i];
    return 1;
}

// A concrete design record for every point.
// The run's check data with a concrete design record for every point.
class ConcreteRecordData final : public RunCheckData {
public:
    using RunCheckData::RunCheckData;
    int point_record(std::int32_t, const unsigned char** header, const unsigned char** section,
                     const char** name) const override {
        static std::array<unsigned char, 400> record{};
        record[0] = 3;
        *header = record.data();
        *section = record.data() + 36;
        *name = "";
        return 1;
    }
};

std::array<double, kValues> all_values(double v) {
    std::array<double, kValues> a{};
    a.fill(v);
    return a;
}

// The check result's largest values at a point, and its item words.
struct Seen {
    std::vector<std::array<double, kValues>> largest;
    std::vector<std::uint32_t> words;
};
Seen& seen() {
    static Seen s;
    return s;
}
int end_check(CheckRun&, const CheckKindParams*, const CheckNode*, const CheckResult* r, std::int32_t, int) {
    seen() = Seen();
    if (r == nullptr) return 1;
    for (std::int32_t i = 0; i < kPoints; ++i) {
        std::array<double, kValues> largest{};
        for (std::int32_t k = 0; k < kValues; ++k)
            largest[static_cast<std::size_t>(k)] = envelope_row(r->value_envelope, i, 1, k)[k];
        seen().largest.push_back(largest);
    }
    seen().words = r->block.words;
    return 1;
}

struct ConcreteRun {
    check_fixture::CheckScratch scratch;
    const ConcreteRecordData concrete_record{scratch.run()};
    ResultAccess access;
    CheckOutputTable output;
    CheckKindDescriptor descriptor;
    std::vector<std::int32_t> beam_index{0, 0};
    LoadModelBuilder model{kWidth};
    CheckKindParams params;
    CheckNode* check = nullptr;
    ActionNode* action = nullptr;
    const LoadCaseNode* load_case = nullptr;

    explicit ConcreteRun(std::int32_t kind) {
        set_file_prefix("TEST");
        fill_check_type_hooks(scratch.run());
        scratch.run().hooks.data = &concrete_record;
        bridge_table().clear();
        base_values() = {};
        scratch.run().concrete.bridge = bridge_double;
        scratch.run().concrete.base_reinforcement = base_double;
        calc::run::base::reset_point_store();
        const std::vector<std::int32_t> raw{-1, -1};
        calc::run::base::init_point_store(raw, kPoints, 6);
        load_case_rows().assign(kPoints * kWidth, 0.0);
        for (std::int32_t i = 0; i < kPoints; ++i) {
            load_case_rows()[static_cast<std::size_t>(i * kWidth + 3)] = -100.0;
            load_case_rows()[static_cast<std::size_t>(i * kWidth + 5)] = 50.0;
        }
        access = {kWidth, block_load_case, nullptr, item_load_case, nullptr, nullptr, nullptr, &scratch.run().results};
        output.end_check = end_check;
        descriptor.point_count = kPoints;
        descriptor.point_beam_index = beam_index;
        descriptor.beam_count = 1;
        descriptor.point_access = &access;
        descriptor.ops = &concrete_kind_ops();
        descriptor.output = &output;
        descriptor.run = &scratch.run();
        params.kind = kind;
        params.reals.assign(10, 0.0);
        params.ints.assign(10, 0);
        params.descriptor = &descriptor;
        params.selection = {1};
        check = new_check(0, 1, 1, std::nullopt, nullptr, &params);
        action = model.action(true);
        load_case = model.load_case(action, {});
        LoadCollectiveNode* k = new_load_collective(0, 1, 1, std::nullopt);
        LoadModelBuilder::collective_row(k, action, 1.0, 1.0);
        add_check_collective(check, k);
    }
    ~ConcreteRun() {
        release_check(check);
        calc::run::base::reset_point_store();
        close_result_file(scratch.run().results.lkom);
    }
    // Evaluates the check and folds it into a fresh block summary, whose rows it returns.
    std::vector<std::array<double, 6>> run() {
        BlockSummary* summary = new_block_summary(kPoints, kConcreteSummaryValues);
        EXPECT_EQ(evaluate_check(check, summary, kPointSource), 1);
        std::vector<std::array<double, 6>> rows(kPoints);
        for (std::int32_t i = 0; i < kPoints; ++i)
            std::copy_n(matrix_row(summary->values, i), 6, rows[static_cast<std::size_t>(i)].begin());
        free_block_summary(summary);
        return rows;
    }
};

std::string summary_table(const std::array<double, 6>& summary, std::uint32_t word) {
    std::FILE* out = std::tmpfile();
    print_concrete_summary_table(out, 1, word, summary.data());
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return common::to_utf8(text, common::CodePage::cp850);
}

TEST(ConcretePoint, AFailedRowIsNotDeterminableInItsSummaryAndGivesItsWarning) {
    ConcreteRun run(1);
    base_values() = {0.25, 0.0, 0.0};
    bridge_table()[0] = {0x10000080u | 0x02u, all_values(2.0)};  // nibble 0, shear design
    bridge_table()[1] = {0x01u | 0x02u, all_values(3.0)};
    const auto summary = run.run();
    const std::array<double, kValues>& failed = seen().largest[0];
    for (int k = 0; k < kValues; ++k) {
        const bool marked = k <= 6 || (k >= 11 && k <= 14);
        EXPECT_EQ(failed[static_cast<std::size_t>(k)], marked ? -1.0 : 2.0) << k;
    }
    EXPECT_EQ(seen().largest[1][0], 3.0);
    EXPECT_NE(summary_table(summary[0], seen().words[0]).find("Gesamtbewehrung nicht ermittelbar !"),
              std::string::npos);
    EXPECT_EQ(summary_table(summary[1], seen().words[1]).find("nicht ermittelbar"), std::string::npos);

    const std::array<float, 2> values{1.5f, 0.0f};
    report_check_warning(1, values, seen().words[0], 1, "Lastkollektiv", 1);
    const std::string messages = testsupport::read_text(run.scratch.path() / "TESTnw.erf");
    EXPECT_NE(messages.find("#NO -6101  1 Lastkollektiv 1"), std::string::npos) << messages;
}

TEST(ConcretePoint, TheMaximaOfAStateOnePointReachTheStore) {
    ConcreteRun run(1);
    base_values() = {0.25, 4.0, 1.0};
    std::array<double, kValues> point0 = all_values(0.0);
    point0[0] = 5.0, point0[1] = -1.0, point0[2] = 0.4, point0[3] = 2.0, point0[4] = 3.0, point0[11] = 6.0;
    bridge_table()[0] = {0x01u, point0};
    run.run();
    std::array<double, 6> stored{};
    ASSERT_EQ(calc::run::base::fetch_point_values(0, stored.data(), 6), 1);
    // A_so, A_su (never below 0), bending upper and lower at least the base, μ_s, a_sbü.
    EXPECT_EQ(stored, (std::array<double, 6>{5.0, 0.0, 4.0, 3.0, 0.4, 6.0}));
    ASSERT_EQ(calc::run::base::fetch_point_values(1, stored.data(), 6), 1);
    // The bridge gave point 1 nothing: only its base reinforcement is kept.
    EXPECT_EQ(stored, (std::array<double, 6>{0.0, 0.0, 4.0, 1.0, 0.0, 0.0}));
}

TEST(ConcretePoint, ACrackedStateRowComesFromTheCrackedCombinationResults) {
    struct Case {
        double required_upper;
        double addition_upper;
    };
    for (const Case& c : {Case{7.5, 2.5}, Case{5.00005, 0.0}}) {
        ConcreteRun run(4);
        base_values() = {0.25, 5.0, 1.0};
        const std::array<double, 6> kept{3.0, 2.0, 0.0, 0.0, 0.0, 0.0};
        ASSERT_EQ(calc::run::base::store_point_maxima(0, kept.data(), 6), 1);
        // lkom.xtr of the cracked-state pass: behind the 8 values the required reinforcement at
        // the upper and lower edge and the stiffness ratio.
        ResultFile& lkom = run.scratch.run().results.lkom;
        lkom.window.assign(kPoints * kCrackedWidth, 0.0);
        lkom.window[8] = c.required_upper;
        lkom.window[9] = 2.5;
        lkom.window[10] = 0.6;
        lkom.window_entries = 1;
        lkom.entry_numbers = {1};
        lkom.row_width = kCrackedWidth;
        lkom.entry_stride = kPoints * kCrackedWidth;
        lkom.window_items = kPoints;
        run.run();
        const std::array<double, kValues>& row = seen().largest[0];
        EXPECT_EQ(row[0], c.required_upper);
        EXPECT_EQ(row[1], 2.5);
        EXPECT_NEAR(row[2], (c.required_upper + 2.5) * 0.01 / 0.25, 1e-12);
        EXPECT_NEAR(row[3], c.addition_upper, 1e-12);  // against the existing 5.0 (base above stored)
        EXPECT_NEAR(row[4], 0.5, 1e-12);               // against the stored 2.0
        EXPECT_EQ(row[15], 0.6);
        EXPECT_EQ(seen().words[0] & 0x10u, 0x10u);  // no detail lines in the summary text
    }
}

// A concrete rectangle 30 x 50 cm as the section extract writes its record: material, grades,
// profile number -1 and the section form in the header words, the dimensions in the section part.
calc::sections::PointSectionRecord& written_rectangle() {
    static calc::sections::PointSectionRecord record;
    record.set_integer(1, 3);
    record.set_integer(2, 2);
    record.set_integer(4, -1);
    record.set_integer(6, 1);
    record.set_real(10, 30.0f);
    record.set_real(11, 50.0f);
    return record;
}
std::int32_t written_record(std::int32_t, cm::PointDesignRecord& out) {
    const std::byte* bytes = written_rectangle().bytes().data();
    out = {bytes, bytes + cm::kSectionPartOffset, ""};
    return 1;
}

TEST(ConcretePoint, TheEngineFindsTheSectionFormWhereTheSectionExtractWritesIt) {
    const cm::CheckServices kept = cm::check_services();
    cm::check_services().read_point_design_record = written_record;
    double base[3] = {};
    EXPECT_EQ(cm::base_reinforcement(0, base, 3), 1);
    EXPECT_NEAR(base[0], 0.15, 1e-9);  // A_c of the rectangle in m²
    cm::check_services() = kept;
}

// A 30 x 50 cm concrete rectangle (concrete grade 1, steel grade 2) as the conversion stores it
// (h, b in m, then the five reinforcement values as the input line holds them, start and end
// alike), written into its point record by the section extract's own record writer.
calc::sections::PointSectionRecord extracted_rectangle(const std::array<float, 5>& reinforcement) {
    calc::sections::BeamSection beam;
    beam.material = calc::sections::Material::concrete;
    beam.type = 1;
    beam.grade1 = 1;
    beam.grade2 = 2;
    beam.profile_number = -1;
    const std::array<float, 2> geometry{0.5f, 0.3f};
    for (std::size_t end = 0; end < 2; ++end) {
        const std::size_t first = 7 * end;
        for (std::size_t i = 0; i < 2; ++i) beam.values[first + i] = geometry[i];
        for (std::size_t i = 0; i < 5; ++i) beam.values[first + 2 + i] = reinforcement[i];
    }
    // Design options as stored (raised by 0.1): tension reinforcement, flexural member, shear
    // steel grade 2, member kind given.
    std::array<float, 16> options{};
    options.fill(0.1f);
    options[1] = 1.1f;
    options[2] = 2.1f;
    options[3] = 1.1f;
    calc::sections::PointSectionRecord record;
    calc::sections::setzef(nullptr, beam, {}, options, 0.0f, 6.0f, 1, record);
    return record;
}

calc::sections::PointSectionRecord& extracted_record() {
    static calc::sections::PointSectionRecord record;
    return record;
}
std::int32_t read_extracted_record(std::int32_t, cm::PointDesignRecord& out) {
    const std::byte* bytes = extracted_record().bytes().data();
    out = {bytes, bytes + cm::kSectionPartOffset, ""};
    return 1;
}

// Hand calculation of the first case: d = 46 cm, gamma M = 1.75 x 150 = 262.5 kNm, beta_R 17.5,
// m = 0.2625 / (0.30 x 0.46² x 17.5) = 0.236; with the stress block 0.81 x / 0.416 x the depth of
// the compression zone is 0.34 d, z = 0.859 d = 39.5 cm, A_s = 0.2625 / (0.395 x 500) = 13.3 cm².
// The second case is a line that gives the areas unsigned behind the edge distances: positive
// values are percentages of A_c, so 4 % and 6.28 % exceed the maximum ratio of 9 %.
TEST(ConcretePoint, TheEngineDesignsTheRectangleThatTheSectionExtractWrites) {
    struct Case {
        const char* line;
        std::array<float, 5> reinforcement;
        double base_a, base_b, as_a, as_b;
        std::int32_t bits;
    };
    const Case cases[] = {
        {"areas signed, each before its edge distance",
         {-6.28f, 4.0f, -9.42f, 4.0f, 0.0f},
         6.28,
         9.42,
         6.28,
         13.3,
         0x1},
        {"edge distances first, areas unsigned", {4.0f, 4.0f, 6.28f, 9.42f, 0.0f}, 60.0, 94.2, 60.0, 94.2, 0x11000081},
    };
    const cm::CheckServices kept = cm::check_services();
    cm::check_services() = cm::CheckServices{};
    cm::check_services().read_point_design_record = read_extracted_record;
    for (const Case& c : cases) {
        extracted_record() = extracted_rectangle(c.reinforcement);
        double base[3] = {};
        EXPECT_EQ(cm::base_reinforcement(0, base, 3), 1) << c.line;
        EXPECT_NEAR(base[0], 0.15, 1e-6) << c.line;
        EXPECT_NEAR(base[1], c.base_a, 0.01) << c.line;
        EXPECT_NEAR(base[2], c.base_b, 0.01) << c.line;

        std::array<double, 2> factors{0.0, 1.75};
        std::array<std::int32_t, 4> options{0, 0, 0, 0};
        modeltest::Rows rows({{0.0, 0.0, 150.0}});
        cm::korven_bridge({1, factors.data(), options.data()}, 0, rows.list);
        EXPECT_NEAR(rows.results[0][cm::kAsA], c.as_a, 0.01) << c.line;
        EXPECT_NEAR(rows.results[0][cm::kAsB], c.as_b, 0.3) << c.line;  // the stress block is a hand approximation
        EXPECT_EQ(rows.bits(0), c.bits) << c.line;
    }
    cm::check_services() = kept;
}

}  // namespace
