/*
 * Tests that the check-services accessors give "off" answers (zero, outputs left unchanged, a null
 * file) while the global table is empty, and call through to the functions put into it once
 * filled. A static byte buffer holds the single design record. The read hook points the record's
 * header, section part and name into that buffer at fixed offsets. TearDown resets the table so no
 * test sees another's hooks.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "calc/concrete/model/check_services.h"

namespace {

using namespace calc::concrete::model;

// A design record store of one record in a byte buffer.
std::array<std::byte, kDesignRecordBytes> record_buffer{};

// Only point 7 exists; any other point returns 0, as the check with point 8 expects. The pointers
// alias the buffer, so bytes written into it later show through the record.
std::int32_t read_from_buffer(std::int32_t point, PointDesignRecord& out) {
    if (point != 7) return 0;
    out.header = record_buffer.data();
    out.section_part = record_buffer.data() + kSectionPartOffset;
    out.name = reinterpret_cast<const char*>(record_buffer.data() + kPointNameOffset);
    return 1;
}

// Each value is point * 10 + i, so point 3 at index 2 gives 32.
std::int32_t maxima(std::int32_t point, double* out, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) out[i] = point * 10.0 + i;
    return 1;
}

std::int32_t all_detail_flags(std::int32_t) { return 0xffff; }

class CheckServicesTest : public ::testing::Test {
protected:
    // The table is global state, so resetting it to a default keeps one test's hooks from leaking
    // into the next.
    void TearDown() override { check_services() = CheckServices{}; }
};

TEST_F(CheckServicesTest, EmptyTableAnswersAsServicesThatAreOff) {
    PointDesignRecord record{};
    const PointDesignRecord before = record;
    EXPECT_EQ(call_point_record_hook(7, record), 0);
    EXPECT_EQ(record.header, before.header);
    double values[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(fetch_point_values(7, values, 6), 0);
    EXPECT_EQ(values[0], 1.0);
    EXPECT_EQ(point_detail_flags(7), 0);
    EXPECT_EQ(detail_file(), nullptr);
}

TEST_F(CheckServicesTest, FilledTableIsCalledThrough) {
    const std::int32_t material = kConcretePoint;
    std::memcpy(record_buffer.data() + kMaterialCodeOffset, &material, sizeof material);
    // Eight bytes are the seven characters plus the terminator, so record.name reads as a C
    // string.
    std::memcpy(record_buffer.data() + kPointNameOffset, "Punkt 7", 8);
    std::FILE* capture = std::tmpfile();
    ASSERT_NE(capture, nullptr);
    check_services().read_point_design_record = read_from_buffer;
    check_services().fetch_point_values = maxima;
    check_services().point_detail_flags = all_detail_flags;
    check_services().detail_file = &capture;

    PointDesignRecord record{};
    ASSERT_EQ(call_point_record_hook(7, record), 1);
    std::int32_t code = 0;
    std::memcpy(&code, record.header + kMaterialCodeOffset, sizeof code);
    EXPECT_EQ(code, kConcretePoint);
    EXPECT_STREQ(record.name, "Punkt 7");
    EXPECT_EQ(call_point_record_hook(8, record), 0);

    double values[6] = {};
    EXPECT_EQ(fetch_point_values(3, values, 6), 1);
    EXPECT_EQ(values[2], 32.0);
    EXPECT_NE(point_detail_flags(1) & kDetailLinesFlag, 0);
    EXPECT_EQ(detail_file(), capture);
    std::fclose(capture);
}

}  // namespace
