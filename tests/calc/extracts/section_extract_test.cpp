/*
 * Writes the section extract GOLDbem.xtr for placed golden or small hand-built models and checks
 * its 400-byte records, one per beam point: byte for byte against the golden files, then record
 * counts by segment step, relative positions along the chord and the order of grouped and
 * ungrouped beams. Each test makes its Protocol before writing, so the files land in that scratch
 * folder and are read from there.
 */
#include "calc/extracts/section_extract.h"

#include <gtest/gtest.h>

#include <vector>

#include "calc/extracts/entry.h"
#include "calc/extracts/system_files.h"
#include "tests/calc/extracts/extract_bytes.h"
#include "tests/calc/extracts/extract_protocol.h"
#include "tests/calc/extracts/golden_models.h"

namespace {

using namespace calc::extracts;
using extract_fixture::Placed;
using extract_fixture::Protocol;

constexpr std::size_t kRecord = 400;

// Words are counted from 1 within a record, as in the checks below: word(bem, 4, 2) reads the
// int32 at byte 400 * 4 + 4 * 1 = 1604.
std::int32_t word(const std::vector<unsigned char>& b, std::size_t record, std::int32_t w) {
    return extract_fixture::int_at(b, kRecord * record + 4 * static_cast<std::size_t>(w - 1));
}
float real(const std::vector<unsigned char>& b, std::size_t record, std::int32_t w) {
    return extract_fixture::float_at(b, kRecord * record + 4 * static_cast<std::size_t>(w - 1));
}

TEST(SectionExtractGolden, BothModelsMatchTheirGoldenFilesByteForByte) {
    for (const golden::Case& c : golden::kCases) {
        SCOPED_TRACE(c.name);
        Protocol protocol;
        Placed placed(c.model());
        // The system files are written first, and the record count below is checked against
        // system_point_count() after they are.
        write_system_files(placed.view);
        write_section_extract(placed.view, nullptr);
        const std::vector<unsigned char> bem = protocol.bytes("bem.xtr");
        // One record per beam point of the system extract.
        EXPECT_EQ(bem.size(), kRecord * static_cast<std::size_t>(system_point_count()));
        testsupport::expect_golden(std::string("extracts/") + c.name + "/GOLDbem.xtr", bem);
    }
}

TEST(SectionExtract, PointsFollowTheSegmentStepsAndUnsteppedSegmentsHaveNoMaterial) {
    Protocol protocol;
    Placed placed(golden::frame_without_groups());
    write_section_extract(placed.view, nullptr);
    const std::vector<unsigned char> bem = protocol.bytes("bem.xtr");
    // Beam 1 (step 5): 3 records; beam 2: 2 without step, 2 of step 10, 6 of step 2; beam 3: 11.
    ASSERT_EQ(bem.size(), kRecord * (3 + 10 + 11));
    for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(word(bem, r, 1), 2) << r;
    // Records 3 and 4 are the unstepped end zone: word 1, the material, is 0 there.
    EXPECT_EQ(word(bem, 3, 1), 0);
    EXPECT_EQ(word(bem, 4, 1), 0);
    EXPECT_EQ(word(bem, 4, 2), 3);  // the grade indices stay
    for (std::size_t r = 5; r < 13; ++r) EXPECT_EQ(word(bem, r, 1), 3) << r;
    for (std::size_t r = 13; r < 24; ++r) EXPECT_EQ(word(bem, r, 1), 1) << r;
    EXPECT_EQ(word(bem, 0, 7), 1);   // steel I: class 1
    EXPECT_EQ(word(bem, 13, 7), 1);  // timber rectangle: class 1
    // The name sits in the record's last 20 bytes (380..399), space-padded on both sides.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bem.data()) + 380, 20), "    I-Querschnitt   ");
}

TEST(SectionExtract, RelativePositionsRunAlongTheChordOverAllSegments) {
    Protocol protocol;
    golden::Model m;
    m.nodes = {{1, 0.0f, 0.0f, {}}, {2, 8.0f, 0.0f, {}}};
    golden::Beam b;
    b.number = 4, b.start = 1, b.end = 2, b.material = 2, b.type = -1, b.haunch = 1;
    b.start_values = {10000.0f, 100.0f, 1000.0f, 1000.0f};
    b.end_values = {20000.0f, 200.0f, 2000.0f, 2000.0f};
    b.xsi = {0.0f, 0.5f, 1.0f};
    b.steps = {5, 10};
    b.items = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    m.beams = {b};
    Placed placed(m);
    write_section_extract(placed.view, nullptr);
    const std::vector<unsigned char> bem = protocol.bytes("bem.xtr");
    // Step 5 on the first half and step 10 on the second give 3 + 2 = 5 records, with 0.5
    // appearing twice at the segment boundary.
    ASSERT_EQ(bem.size(), kRecord * 5);
    const float xsi[] = {0.0f, 0.25f, 0.5f, 0.5f, 1.0f};
    // Word 30 runs linearly from the start value 100 to the end value 200, scaled by 1e-4: at xsi
    // 0.25 it is 125 * 1e-4 = 0.0125.
    for (std::size_t r = 0; r < 5; ++r) EXPECT_FLOAT_EQ(real(bem, r, 30), (100.0f + 100.0f * xsi[r]) * 1e-4f) << r;
}

TEST(SectionExtract, BeamsOfNoGroupFollowTheGroupedOnesOnlyWhenCounted) {
    golden::Model m;
    m.nodes = {{1, 0.0f, 0.0f, {}}, {2, 4.0f, 0.0f, {}}, {3, 8.0f, 0.0f, {}}};
    golden::Beam steel;
    steel.number = 1, steel.start = 1, steel.end = 2, steel.material = 2, steel.type = 11;
    steel.values = {0.2f, 0.01f, 0.2f, 0.01f};
    steel.steps = {10};
    golden::Beam timber;
    timber.number = 2, timber.start = 2, timber.end = 3, timber.material = 1, timber.type = 1;
    timber.values = {0.1f, 0.2f, 0.1f, 0.2f};
    timber.steps = {10};
    m.beams = {steel, timber};
    m.groups = {{1, 1, "G", {2}}};
    {
        Protocol protocol;
        Placed placed(m);
        write_section_extract(placed.view, nullptr);
        const std::vector<unsigned char> bem = protocol.bytes("bem.xtr");
        // Two records for each beam with step 10.
        ASSERT_EQ(bem.size(), kRecord * 4);
        EXPECT_EQ(word(bem, 0, 1), 1);  // the grouped timber beam first
        EXPECT_EQ(word(bem, 2, 1), 2);
    }
    {
        Protocol protocol;
        Placed placed(m);
        // With a count of zero the ungrouped steel beam is left out, so only the grouped beam's
        // two records remain.
        placed.view.ungrouped_count = 0;
        write_section_extract(placed.view, nullptr);
        EXPECT_EQ(protocol.bytes("bem.xtr").size(), kRecord * 2);
    }
}

}  // namespace
