// Load rows of the analysis model: ABSC rows per element, generated rows, node rows.
#include <gtest/gtest.h>

#include "calc/kernel/entry.h"
#include "calc/run/base/work_array.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/frame_picture.h"
#include "calc/run/model/load_rows.h"
#include "calc/run/model/model_build.h"
#include "tests/calc/run/analysis_pass_fixture.h"

namespace {

using namespace setuptest;
using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::model;

struct Expected {
    std::int32_t object, load_case, type;
    double factor;
    std::array<double, 4> r;
    double direction;
};

void expect_rows(const AnalysisPass& pass, std::int32_t first, const std::vector<Expected>& rows) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const LoadRow v = pass.row(first + static_cast<std::int32_t>(k));
        const Expected& e = rows[k];
        SCOPED_TRACE("row " + std::to_string(first + static_cast<std::int32_t>(k)));
        EXPECT_EQ(v.object, e.object);
        EXPECT_EQ(v.load_case, e.load_case);
        EXPECT_EQ(v.type, e.type);
        EXPECT_FLOAT_EQ(static_cast<float>(v.factor), static_cast<float>(e.factor));
        for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(static_cast<float>(v.r[i]), static_cast<float>(e.r[i]));
        EXPECT_FLOAT_EQ(static_cast<float>(v.direction), static_cast<float>(e.direction));
        for (double w : v.words9_12) EXPECT_EQ(w, 0.0);
        for (double w : v.words14_17) EXPECT_EQ(w, 0.0);
    }
}

TEST(LoadRows, PortalRowsOfTheChaptersThenTheGeneratedRowsThenTheNodeRows) {
    AnalysisPass pass(fixture_text("PORTYYTK.EIN"), "PORT");
    pass.build();
    SCOPED_TRACE(pass.dump());
    const AnalysisBlocks& b = analysis_blocks();
    const double g_area = 51.8806e-4 * 78.5;
    expect_rows(pass, 0,
                {{2, 1, 1, 1.0, {5, 0, 0, 0}, 1.1},
                 {1, 1, 8, 1.0, {0, g_area, 4, g_area}, 2.1},  // self weight, load case 0 taken as 1
                 {3, 1, 7, 1.0, {0.005, 0, 0, 0}, 1.1},        // sway 0.5 percent
                 {1, 100, 8, 0.0, {0, 0, 4, 0}, 1.1},
                 {2, 100, 8, 0.0, {0, 0, 6, 0}, 1.1},
                 {3, 100, 8, 0.0, {0, 0, 4, 0}, 1.1},
                 // KNOT: the load on node 2; node 99 of no member gives no row. STUE: node 4.
                 {node_position(pass, 2, pass.ks.nkn), 1, 0, 1.0, {10, 0, 0, 0}, 1.1},
                 {node_position(pass, 4, pass.ks.nkn), 2, 0, 1.0, {0.01, 0, 0, 0}, 1.1}});
    EXPECT_EQ(b.first_absc_row, 0);
    EXPECT_EQ(b.absc_rows, 6);
    EXPECT_EQ(b.first_knot_row, 6);
    EXPECT_EQ(b.knot_rows, 1);
    EXPECT_EQ(b.first_stue_row, 7);
    EXPECT_EQ(b.stue_rows, 1);
    EXPECT_EQ(b.largest_load_case, 2);
    const auto& ks = calc::kernel::kernel_state();
    EXPECT_EQ(ks.nldst, 6);
    EXPECT_EQ(ks.nldkn, 1);
    EXPECT_EQ(ks.nldsv, 1);
    // Row table: the element of every line-load row.
    for (std::int32_t k = 0; k < 6; ++k) {
        EXPECT_EQ(work_array().integer(pass.ks.arrays.row_table + k), pass.row(k).object);
    }
    // Load maxima: uniform load 5 (m1), self weight areas (m1), sway in percent (m8).
    EXPECT_FLOAT_EQ(frame_picture().load_maxima[0], 5.0f);
    EXPECT_FLOAT_EQ(frame_picture().load_maxima[7], 0.5f);
}

TEST(LoadRows, SegmentedMembersGetOneRowPerLoadedSegment) {
    AnalysisPass pass(fixture_text("HAUNYYTK.EIN"), "HAUN");
    pass.build();
    SCOPED_TRACE(pass.dump());
    // Self weight 25 on the haunched member: areas 0.12 .. 0.24 m2 at the segment ends.
    // Trapezoid from 1 m over 2 m, 10 .. 20: segments 1 and 2 of 2 m; uniform 4 on the bedded one.
    expect_rows(pass, 0,
                {{4, 1, 8, 1.0, {0, 3.0, 2, 3.75}, 2.1},
                 {5, 1, 8, 1.0, {0, 3.75, 2, 4.5}, 2.1},
                 {6, 1, 8, 1.0, {0, 4.5, 2, 5.25}, 2.1},
                 {7, 1, 8, 1.0, {0, 5.25, 2, 6.0}, 2.1},
                 {4, 1, 8, 1.0, {1, 10, 1, 15}, 1.1},
                 {5, 1, 8, 1.0, {0, 15, 1, 20}, 1.1},
                 {8, 2, 1, 1.0, {4, 0, 0, 0}, 1.1},
                 {9, 2, 1, 1.0, {4, 0, 0, 0}, 1.1},
                 {10, 2, 1, 1.0, {4, 0, 0, 0}, 1.1}});
    // Generated rows: every element of every member, members in order, their segments in order.
    const std::int32_t elements[] = {4, 5, 6, 7, 8, 9, 10, 11};
    for (std::int32_t k = 0; k < 8; ++k) {
        const LoadRow v = pass.row(9 + k);
        EXPECT_EQ(v.object, elements[k]);
        EXPECT_EQ(v.load_case, 100);
        EXPECT_EQ(v.type, 8);
    }
    EXPECT_EQ(analysis_blocks().absc_rows, 17);
}

// The load maxima that scale the load symbols, of a model with self weight and a trapezoid: the
// self weight, stored as trapezoid rows of its areas, raises the uniform-load maximum m1 (A g =
// 0.24 m2 x 25 at most, above the uniform load 4), while the trapezoid's own pair m9, m10 takes
// its first and third value, the start (1 m) and the length (2 m), not its intensities.
TEST(LoadRows, SelfWeightRaisesTheUniformMaximumAndTheTrapezoidItsOwnPair) {
    AnalysisPass pass(fixture_text("HAUNYYTK.EIN"), "HAUN");
    pass.build();
    const std::array<float, 10> expected = {6.0f, 0, 0, 0, 0, 0, 0, 0, 1.0f, 2.0f};
    for (std::size_t t = 0; t < expected.size(); ++t)
        EXPECT_FLOAT_EQ(frame_picture().load_maxima[t], expected[t]) << "m" << t + 1;
}

TEST(LoadRows, IterativePassAddsARowPerImperfectionSetForEveryElement) {
    const std::string text = replaced(fixture_text("PORTYYTK.EIN"), "\n\n\nLFBZ\n", "\n\n\nSCHI\n 2 /\n\n\nLFBZ\n");
    AnalysisPass pass(text, "PORT");
    pass.set_up();
    calc::kernel::kernel_state().nschi = 2;  // read by the iterative driver before the build
    stb05(pass);
    expect_rows(pass, 3,
                {{1, 101, 7, 0.0, {0, 0, 0, 0}, 1.1},
                 {1, 102, 7, 0.0, {0, 0, 0, 0}, 1.1},
                 {1, 100, 8, 0.0, {0, 0, 4, 0}, 1.1},
                 {2, 101, 7, 0.0, {0, 0, 0, 0}, 1.1},
                 {2, 102, 7, 0.0, {0, 0, 0, 0}, 1.1},
                 {2, 100, 8, 0.0, {0, 0, 6, 0}, 1.1}});
    EXPECT_EQ(analysis_blocks().absc_rows, 3 + 9);
}

TEST(LoadRows, RowsBeyondTheTableStopWith400BeforeAnythingIsWritten) {
    AnalysisPass pass(fixture_text("PORTYYTK.EIN"), "PORT");
    pass.set_up();
    // A driver that knows of more sets than the set-up sized for: 3 elements x 1001 rows.
    calc::kernel::kernel_state().nschi = 1000;
    const std::int32_t capacity = analysis_blocks().load_row_capacity;
    ASSERT_EQ(capacity, 2500);
    const std::int32_t guard = pass.ks.arrays.row_data + kLoadRowWords * capacity;
    work_array().integer(guard) = 4711;  // the first word behind the table
    EXPECT_EQ(pass.fatal_of([&] { stb05(pass); }), kLoadRowsFull);
    EXPECT_EQ(work_array().integer(guard), 4711);
    EXPECT_EQ(pass.message_file(), "#NO400  2501  2500\n");
}

}  // namespace
