// The system tables read from the system extract, and the block windows over them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/checks/system_tables.h"
#include "tests/calc/checks/extract_writer.h"
#include "tests/calc/extracts/extract_bytes.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::checks;

// Passes the byte count next to the stream as the declared file size, so the reader can weigh the
// counts in the header against what the file holds; the refusal cases below rely on this.
bool read_bytes_into(const std::vector<unsigned char>& bytes, SystemTables& t) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    return read_system_file(in, static_cast<std::int64_t>(bytes.size()), t);
}

// Checks the reader against the fixture's own point and node lists: each point's beam index must
// lead back to the absolute value of its raw id, and after reading, both windows cover the whole
// table.
TEST(SystemTables, TheExtractOfARealRunGivesItsBeamsPointsAndNodes) {
    const auto bytes = testsupport::read_bytes(testsupport::fixtures_dir() / "extracts/with_groups/GOLDsyst.xtr");
    const auto lists = extract_fixture::read_system_lists(bytes);
    SystemTables t;
    ASSERT_TRUE(read_bytes_into(bytes, t));
    EXPECT_EQ(t.point_count(), static_cast<std::int32_t>(lists.points.size()));
    EXPECT_EQ(t.node_count(), static_cast<std::int32_t>(lists.nodes.size()));
    EXPECT_TRUE(std::is_sorted(t.beam_numbers.begin(), t.beam_numbers.end()));
    for (std::int32_t p = 0; p < t.point_count(); ++p) {
        const auto& [id, at] = lists.points[static_cast<std::size_t>(p)];
        // A negative index would mean no beam was found, and the lookup on the next line would
        // then read outside beam_numbers.
        ASSERT_GE(t.point_beam[p], 0);
        EXPECT_EQ(t.beam_numbers[static_cast<std::size_t>(t.point_beam[p])], std::abs(id));
        EXPECT_EQ(t.point_values[p], at);
    }
    EXPECT_EQ(t.point_window.count, t.point_count());
    EXPECT_EQ(t.node_window.count, t.node_count());
}

// Worked trace: raw ids -7, 7, 7, -7, -2, -2 give the sorted beam numbers {2, 7}. beam_positions
// lists, in order of first appearance, each beam's place among the sorted numbers (7 is at 1, 2 is
// at 0). point_beam maps the first four points to index 1 and the last two to index 0. The sign of
// a raw id is kept in point_raw.
TEST(SystemTables, BeamsAreNumberedByTheirSortedNumbersAndDetailsByTheirPairs) {
    // Beam 7 first, its ends negative, then beam 2.
    const auto bytes = check_fixture::system_extract(
        {{-7, 0.0f}, {7, 1.0f}, {7, 2.0f}, {-7, 3.0f}, {-2, 0.0f}, {-2, 4.0f}}, {5, 5, 3}, {{1, 4}, {9, 5}}, {{2, 1}});
    SystemTables t;
    ASSERT_TRUE(read_bytes_into(bytes, t));
    EXPECT_EQ(t.beam_numbers, (std::vector<std::int32_t>{2, 7}));
    EXPECT_EQ(t.beam_positions, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(t.point_beam, (std::vector<std::int32_t>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(t.point_raw[0], -7);
    EXPECT_EQ(t.point_detail, (std::vector<std::int32_t>{-1, 4, -1, -1, -1, -1}));
    EXPECT_EQ(t.point_detail_position[1], 0);
    EXPECT_EQ(t.detail_points, 2);
    // Node owners: 5 (twice in a row) and 3.
    EXPECT_EQ(t.owner_ids, (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(t.node_owner, (std::vector<std::int32_t>{1, 1, 0}));
    EXPECT_EQ(t.node_detail, (std::vector<std::int32_t>{-1, -1, 1}));
}

// Each case must fail, whether it is empty, cut short in either table, or has a count patched to
// 2^31 - 1, the largest positive 32-bit value. The point count sits at bytes 4 to 7 and the detail
// count at bytes 32 to 35.
TEST(SystemTables, ShortOrInflatedExtractsAreRefusedBeforeAnythingIsSized) {
    const auto whole = check_fixture::system_extract({{-1, 0.0f}, {-1, 1.0f}}, {1, 2});
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"no header", {}});
    cases.push_back({"cut in the points", {whole.begin(), whole.begin() + 20}});
    cases.push_back({"cut in the nodes", {whole.begin(), whole.end() - 10}});
    auto inflated = whole;
    inflated[4] = 0xFF, inflated[5] = 0xFF, inflated[6] = 0xFF, inflated[7] = 0x7F;  // P = 2^31 - 1
    cases.push_back({"a point count beyond the file", inflated});
    auto details = whole;
    details[32] = 0xFF, details[33] = 0xFF, details[34] = 0xFF, details[35] = 0x7F;  // E = 2^31 - 1
    cases.push_back({"a detail count beyond the file", details});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SystemTables t;
        EXPECT_FALSE(read_bytes_into(c.bytes, t));
    }
}

// Point i holds the value i, so values[0] shows where the window starts. Traces: (-3, 10) ends at
// 7 and is clipped to (0, 7); (25, 5) starts past the 20 points, giving (20, 0); (15, 10) keeps 5;
// a negative count gives 0.
TEST(SystemTables, WindowsAreClippedToTheTable) {
    std::vector<std::pair<std::int32_t, float>> points;
    for (int i = 0; i < 20; ++i) points.emplace_back(1, static_cast<float>(i));
    SystemTables t;
    ASSERT_TRUE(read_bytes_into(check_fixture::system_extract(points, {}), t));
    struct Case {
        std::int32_t first, count, want_first, want_count;
    };
    const Case cases[] = {{-3, 10, 0, 7}, {25, 5, 20, 0}, {15, 10, 15, 5}, {4, -2, 4, 0}, {0, 20, 0, 20}};
    for (const Case& c : cases) {
        set_point_window(t, c.first, c.count);
        EXPECT_EQ(t.point_window.first, c.want_first) << c.first << " " << c.count;
        EXPECT_EQ(t.point_window.count, c.want_count) << c.first << " " << c.count;
        EXPECT_EQ(t.point_window.values.size(), static_cast<std::size_t>(c.want_count));
        if (c.want_count > 0) {
            EXPECT_EQ(t.point_window.values[0], static_cast<float>(c.want_first));
        }
    }
}

// Returns the index of an exact match, and -1 for an absent value or an empty vector.
TEST(SystemTables, SortedSearchFindsEqualElementsOnly) {
    const std::vector<std::int32_t> v{1, 3, 7, 9};
    EXPECT_EQ(find_sorted_int(7, v), 2);
    EXPECT_EQ(find_sorted_int(4, v), -1);
    EXPECT_EQ(find_sorted_int(4, {}), -1);
}

}  // namespace
