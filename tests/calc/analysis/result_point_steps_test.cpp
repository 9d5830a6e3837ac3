// The beam-point records of a load case fall on the points of the system extract: every
// member is written at the point step of its segment, in the order of the system writer's walk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "calc/extracts/entry.h"
#include "calc/run/conversion/convert_model.h"
#include "tests/calc/analysis/frame_pass_fixture.h"
#include "tests/calc/extracts/extract_bytes.h"
#include "tests/calc/extracts/extract_fixture.h"

namespace {

using namespace passtest;
constexpr double kLoad = 10.0;  // kN/m on every member

// The system files of a model written by the system writer in the current folder, with the
// conversion's segment table set to the model's steps; both are put back afterwards.
class SystemFilesOf {
public:
    explicit SystemFilesOf(const extract_fixture::Model& model) : saved_(calc::run::conversion::segment_table()) {
        extract_fixture::Placed placed(model);
        use_segments(placed.first_segment, placed.steps);
        calc::extracts::write_system_files(placed.view);
    }
    ~SystemFilesOf() {
        // An empty model leaves no segment order behind for the tests that follow.
        extract_fixture::Placed empty{extract_fixture::Model{}};
        calc::extracts::write_system_files(empty.view);
        calc::run::conversion::segment_table() = saved_;
    }

private:
    static void use_segments(const std::vector<std::int16_t>& first, const std::vector<std::int16_t>& steps) {
        calc::run::conversion::SegmentTable& t = calc::run::conversion::segment_table();
        t = {};
        std::copy(first.begin(), first.end(), t.first_segment.begin());
        std::copy(steps.begin(), steps.end(), t.step.begin());
    }
    calc::run::conversion::SegmentTable saved_;
};

TEST(ResultPointSteps, RecordsFallOnTheSystemPointsInTheOrderOfTheWalk) {
    // Beam 1 (4 m, one segment of step 10) belongs to no group; beam 2 (6 m, two segments of
    // steps 5 and 1) is in a group, so the walk and the kernel's members take beam 2 first.
    extract_fixture::Model model;
    model.nodes = {{1, 0.0f, 0.0f, {-1.0f, -1.0f, 0.0f}},
                   {2, 4.0f, 0.0f, {0.0f, -1.0f, 0.0f}},
                   {3, 0.0f, 5.0f, {-1.0f, -1.0f, 0.0f}},
                   {4, 6.0f, 5.0f, {0.0f, -1.0f, 0.0f}}};
    extract_fixture::Beam one;
    one.number = 1, one.start = 1, one.end = 2, one.material = 1;
    one.steps = {10};
    extract_fixture::Beam two;
    two.number = 2, two.start = 3, two.end = 4, two.material = 1;
    two.xsi = {0.0f, 0.5f, 1.0f};
    two.steps = {5, 1};
    model.beams = {one, two};
    model.groups = {{1, 1, "Riegel", {2}}};

    // The kernel's members in the walk's order: the two segments of beam 2, then beam 1; the
    // node that divides beam 2 comes behind the nodes of the node table.
    Frame f;
    f.nodes = {{1, 0.0, 0.0, {kFixed, 0.0, kFixed}},
               {2, 4.0, 0.0, {0.0, 0.0, kFixed}},
               {3, 0.0, 5.0, {kFixed, 0.0, kFixed}},
               {4, 6.0, 5.0, {0.0, 0.0, kFixed}},
               {10001, 3.0, 5.0, {}}};
    f.members = {{10001, 0, 3, 10001}, {10002, 0, 10001, 4}, {10003, 0, 1, 2}};
    for (const Member& m : f.members) f.member_loads.push_back({m.number, 1, 1, {kLoad, 0, 0, 0}});
    f.names = {{1, "Gleichlast"}};
    FramePass pass(f, "STEP");
    const SystemFilesOf system(model);
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();

    const auto xtr = testsupport::read_bytes(pass.dir() / "STEPsyst.xtr");
    const std::int32_t points = extract_fixture::int_at(xtr, 4);
    ASSERT_EQ(points, 3 + 11 + 2);
    EXPECT_EQ(pass.header("last.xtr", 2), points) << "records per block from the system writer";
    EXPECT_EQ(pass.header("last.xtr", 0), 1);

    // Record n holds the moment of its beam, simply supported under the uniform load, at the
    // position of point n of the system extract (sagging positive).
    for (std::int32_t n = 0; n < points; ++n) {
        const std::int32_t beam = std::abs(extract_fixture::int_at(xtr, 16 + 8 * static_cast<std::size_t>(n)));
        const double x = extract_fixture::float_at(xtr, 20 + 8 * static_cast<std::size_t>(n));
        const double length = beam == 1 ? 4.0 : 6.0;
        const double moment = kLoad * x * (length - x) / 2.0;
        EXPECT_EQ(beam, n < 14 ? 2 : 1) << "point " << n;
        EXPECT_NEAR(pass.point(0, n)[5], moment, 1e-6 * kLoad * length * length) << "point " << n << " at " << x;
    }
    // The picture writes every inner point twice: 16 points, 10 of them inner, then 5 nodes.
    const auto picture = extract_fixture::lines_of(testsupport::read_bytes(pass.dir() / "STEPL001.pvw"));
    EXPECT_EQ(picture.size(), 4u + 16u + 10u + 5u);
}

}  // namespace
