// Division points of the beams, the segment table and its limits.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/run/base/run_status.h"
#include "calc/run/base/work_array.h"
#include "calc/run/conversion/beam_division.h"
#include "calc/run/conversion/conversion_messages.h"
#include "calc/sections/entry.h"

namespace {

using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::conversion;

// Per-beam inputs of a test; the defaults are a plain 5 m beam with no zones, bedding, haunch or
// hinge, and they divide into the points {0, 1} of the first case below. Zones and the hinge
// position are in metres: a hinge at 2.0 m gives the point 0.4.
struct Beam {
    float length = 5.0f;
    float start_zone = 0, end_zone = 0;
    float foundation = 0;
    std::int32_t haunch = 0;
    float hinge_position = 0;
    float angle = 0;  // degrees, direction of the beam from its start node
};

// Nodes and beams of a model set up directly in the conversion's tables: beam i runs from
// node 2i+1 to node 2i+2.
class Division {
public:
    // Each beam gets two nodes of its own: the start node at the origin and the end node at its
    // length along the angle. For 90 degrees and 5 m, the end node lies at (0, -5). The work array
    // is sized at 64 items per beam plus 1000, which leaves room for the tables the division
    // places behind these.
    Division(const std::vector<Beam>& beams, std::int32_t mode = 0, std::int32_t eigenmodes = 0)
        : work_(static_cast<std::int32_t>(64 * beams.size() + 1000)) {
        WorkArray& w = work_.array();
        // Tables are laid out from item 1 on, in the order below; the division places its own
        // tables after them, as BeamAngleAndSegmentTable checks through next_free.
        t.next_free = 1;
        t.globals.mode = mode;
        t.loads.eigenmode_imperfections = eigenmodes;
        const auto n = static_cast<std::int32_t>(beams.size());
        t.node_count = 2 * n;
        t.node_numbers = place_table(t, 2 * n);
        t.node_coordinates = place_table(t, 4 * n);
        t.beam_count = n;
        t.beam_table = place_table(t, kBeamRecordLength * n);
        t.beam_geometry = place_table(t, kBeamGeometryLength * n);
        for (std::int32_t i = 0; i < n; ++i) {
            const Beam& b = beams[static_cast<std::size_t>(i)];
            // Degrees to radians with a float pi; the angle read back after division is compared
            // within 1e-4 for this rounding.
            const float rad = b.angle * 3.14159265f / 180.0f;
            w.integer(t.node_numbers + 2 * i) = 2 * i + 1;
            w.integer(t.node_numbers + 2 * i + 1) = 2 * i + 2;
            w.real4(t.node_coordinates + 4 * i) = 0;
            w.real4(t.node_coordinates + 4 * i + 1) = 0;
            // z points down: a beam at +90 degrees rises towards negative z.
            w.real4(t.node_coordinates + 4 * i + 2) = b.length * std::cos(rad);
            w.real4(t.node_coordinates + 4 * i + 3) = -b.length * std::sin(rad);
            const std::int32_t r = t.beam(i);
            // Every word of the record is zeroed first, so the fields not set here start at 0
            // whatever the work array held before.
            for (std::int32_t k = 0; k < kBeamRecordLength; ++k) w.integer(r + k) = 0;
            w.integer(r + beam_word::number) = i + 1;
            w.integer(r + beam_word::start_node) = 2 * i + 1;
            w.integer(r + beam_word::end_node) = 2 * i + 2;
            w.integer(r + beam_word::haunch) = b.haunch;
            const std::int32_t g = t.geometry(i);
            // Same for the geometry record: the angle and its flag are left at 0 for the division
            // to fill.
            for (std::int32_t k = 0; k < kBeamGeometryLength; ++k) w.integer(g + k) = 0;
            w.real4(g + geometry_word::start_zone) = b.start_zone;
            w.real4(g + geometry_word::end_zone) = b.end_zone;
            w.real4(g + geometry_word::foundation_modulus) = b.foundation;
            w.real4(g + geometry_word::hinge_position) = b.hinge_position;
        }
    }

    // Runs the division; the number of a fatal stop, 0 when none.
    std::int32_t divide() {
        // A fatal stop is caught so that the limit tests can compare its number, such as
        // kMsgTooManyBeams, instead of ending the test.
        try {
            divide_beams(t);
        } catch (const FatalStop& stop) {
            return stop.number;
        }
        return 0;
    }
    // Division points of beam i are 1-based and relative to the length, from 0 to 1.
    std::vector<float> points(std::int32_t i) const {
        const DivisionRecord d = division_record(t, i);
        std::vector<float> xsi;
        for (std::int32_t j = 1; j <= d.count; ++j) xsi.push_back(d.xsi(j));
        return xsi;
    }
    // The segments of beam i run from first_segment[i] up to first_segment[i + 1] - 1. With
    // first_segment {1, 2, 3, 11}, beam 2 has segments 3 to 10, which gives eight steps. A step of
    // -1 marks a segment that gets no evaluation points.
    std::vector<int> steps(std::int32_t i) const {
        const SegmentTable& s = segment_table();
        std::vector<int> out;
        for (int k = s.first_segment[static_cast<std::size_t>(i)]; k < s.first_segment[static_cast<std::size_t>(i + 1)];
             ++k) {
            out.push_back(s.step[static_cast<std::size_t>(k)]);
        }
        return out;
    }

    // Load records of one kind on beam `beam` with the values from word 3 on.
    std::int32_t add_loads(std::int32_t kind, std::int32_t beam, const std::vector<std::vector<float>>& values) {
        WorkArray& w = work_array();
        const auto n = static_cast<std::int32_t>(values.size());
        const std::int32_t first = place_table(t, n * kLoadRecordLength);
        for (std::int32_t k = 0; k < n * kLoadRecordLength; ++k) w.integer(first + k) = 0;
        for (std::int32_t k = 0; k < n; ++k) {
            const std::int32_t r = first + k * kLoadRecordLength;
            w.integer(r) = 1;
            w.integer(r + 1) = beam;
            const auto& v = values[static_cast<std::size_t>(k)];
            for (std::size_t j = 0; j < v.size(); ++j) w.real4(r + 3 + static_cast<std::int32_t>(j)) = v[j];
        }
        t.loads.index[static_cast<std::size_t>(kind - 1)] = first;
        t.loads.count[static_cast<std::size_t>(kind - 1)] = n;
        return first;
    }
    // Special points (beam, position), already sorted.
    void add_special_points(const std::vector<std::pair<std::int32_t, float>>& points) {
        WorkArray& w = work_array();
        const auto n = static_cast<std::int32_t>(points.size());
        t.loads.special_points = place_table(t, 5 * n);
        t.loads.special_point_count = n;
        for (std::int32_t k = 0; k < n; ++k) {
            const std::int32_t r = t.loads.special_points + 5 * k;
            w.real4(r) = static_cast<float>(points[static_cast<std::size_t>(k)].first) + 0.1f;
            w.real4(r + 1) = points[static_cast<std::size_t>(k)].second;
            for (std::int32_t j = 2; j < 5; ++j) w.real4(r + j) = -1.0f;
        }
    }
    // Words 2 and 3 of special point k.
    std::pair<float, float> location(std::int32_t k) const {
        const std::int32_t r = t.loads.special_points + 5 * k;
        return {work_array().real4(r + 2), work_array().real4(r + 3)};
    }

private:
    ScopedStopHandler stop_;
    LocalWorkArray work_;

public:
    // Declared after stop_ and work_, so that by declaration order the array t is built on already
    // exists.
    ConversionTables t{work_.array()};
};

// The sizes are asserted first, so a short result is never indexed past its end.
void expect_points(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t j = 0; j < want.size(); ++j) EXPECT_NEAR(got[j], want[j], 1e-6f) << "point " << j + 1;
}

TEST(BeamDivision, DefaultPointsAndEvaluationSteps) {
    struct Case {
        const char* what;
        Beam beam;
        std::int32_t mode, eigenmodes;
        std::vector<float> points;
        std::vector<int> steps;
    } cases[] = {
        {"plain beam: f = 10, d = 10", {}, 0, 0, {0, 1}, {1}},
        {"eigenmode imperfection in the model: d = 5", {}, 0, 1, {0, 0.5f, 1}, {2, 2}},
        {"haunched: five points, f = 15", {.haunch = 1}, 0, 0, {0, 0.25f, 0.5f, 0.75f, 1}, {2, 2, 2, 2}},
        {"mode -22 as a haunch", {}, -22, 0, {0, 0.25f, 0.5f, 0.75f, 1}, {2, 2, 2, 2}},
        {"bedded: nine points, d = 15/8 gives step 5",
         {.foundation = 1000},
         0,
         0,
         {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1},
         {5, 5, 5, 5, 5, 5, 5, 5}},
        {"internal hinge adds its point and raises f by 1.5", {.hinge_position = 2.0f}, 0, 0, {0, 0.4f, 1}, {1, 1}},
        {"start zone: its segment gets no evaluation points", {.start_zone = 0.5f}, 0, 0, {0, 0.1f, 1}, {-1, 1}},
        {"end zone", {.end_zone = 1.0f}, 0, 0, {0, 0.8f, 1}, {1, -1}},
    };
    // Each case builds a fresh one-beam model with its own work array.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Division d({c.beam}, c.mode, c.eigenmodes);
        ASSERT_EQ(d.divide(), 0);
        expect_points(d.points(0), c.points);
        EXPECT_EQ(d.steps(0), c.steps);
        // The record length comes from the node coordinates, 5 m in every case.
        EXPECT_FLOAT_EQ(division_record(d.t, 0).length, 5.0f);
    }
}

TEST(BeamDivision, DensityDecidesTheStepOfShortSegments) {
    // Hinge at 0.1 L: f = 15; segment 1 has d = 1.5 (step 5), segment 2 d = 13.5 (step 1).
    // End zones widen the density: xa = 1 m of 5 m gives f = 10 / 0.8 = 12.5.
    Division d({{.hinge_position = 0.5f}, {.start_zone = 1.0f, .hinge_position = 1.2f}});
    ASSERT_EQ(d.divide(), 0);
    EXPECT_EQ(d.steps(0), (std::vector<int>{5, 1}));
    // The zone edge is 1 m of 5 m, which gives 0.2; the hinge at 1.2 m gives 0.24.
    expect_points(d.points(1), {0, 0.2f, 0.24f, 1});
    // f = 15 / 0.8 = 18.75: d = 0.75 (step 10) and 14.25 (step 1); segment 1 is in the zone.
    EXPECT_EQ(d.steps(1), (std::vector<int>{-1, 10, 1}));
}

TEST(BeamDivision, BeamAngleAndSegmentTable) {
    Division d({{.angle = 90.0f}, {.length = 3.0f, .angle = -45.0f}, {.foundation = 1.0f}});
    ASSERT_EQ(d.divide(), 0);
    // The angles are derived back from the node coordinates written in the constructor.
    EXPECT_NEAR(work_array().real4(d.t.geometry(0) + geometry_word::angle), 90.0f, 1e-4f);
    EXPECT_NEAR(work_array().real4(d.t.geometry(1) + geometry_word::angle), -45.0f, 1e-4f);
    EXPECT_EQ(work_array().integer(d.t.geometry(1) + geometry_word::angle_flag), 0);
    const SegmentTable& s = segment_table();
    EXPECT_EQ(s.beams, 3);
    // The two plain beams have one segment each; the bedded one has eight.
    EXPECT_EQ(s.segments, 1 + 1 + 8);
    EXPECT_EQ(s.first_segment[0], 1);
    EXPECT_EQ(s.first_segment[1], 2);
    EXPECT_EQ(s.first_segment[2], 3);
    EXPECT_EQ(s.first_segment[3], 11);
    // Segment 10 is the last of the third beam; segment 2 belongs to the second.
    EXPECT_EQ(s.beam_number[10], 3);
    EXPECT_EQ(s.beam_index[10], 3);
    EXPECT_EQ(s.beam_number[2], 2);
    // Each beam's division record takes 2 words plus one per point: the two plain beams have 2
    // points each, the bedded one 9.
    EXPECT_EQ(d.t.next_free, d.t.division_table + (2 + 2) + (2 + 2) + (2 + 9));
}

TEST(BeamDivision, StopsAtTheLimitsOfBeamsAndSegments) {
    {
        // 1500 beams are the most that divide without a stop.
        Division d(std::vector<Beam>(1500));
        EXPECT_EQ(d.divide(), 0) << "1500 beams fit";
    }
    {
        Division d(std::vector<Beam>(1501));
        EXPECT_EQ(d.divide(), kMsgTooManyBeams);
    }
    {
        // 937 bedded beams of 8 segments are 7496 segments, 4 more fit.
        std::vector<Beam> beams(937, Beam{.foundation = 1.0f});
        beams.insert(beams.end(), 4, Beam{});
        Division d(beams);
        EXPECT_EQ(d.divide(), 0) << "7500 segments fit";
    }
    {
        // 937 * 8 + 5 = 7501 segments, one more than fits.
        std::vector<Beam> beams(937, Beam{.foundation = 1.0f});
        beams.insert(beams.end(), 5, Beam{});
        Division d(beams);
        EXPECT_EQ(d.divide(), kMsgTooManySegments);
    }
}

// The points are 0, 0.1 and 1 (0.5 m of 5 m); positions are passed in metres, and the tolerance is
// 0.001 L = 0.005 m.
TEST(BeamDivision, FindsDivisionPointsWithinTheTolerance) {
    Division d(std::vector<Beam>{{.start_zone = 0.5f}});
    ASSERT_EQ(d.divide(), 0);
    const DivisionRecord r = division_record(d.t, 0);
    EXPECT_EQ(SucheAb(r, 0.0f), 1);
    EXPECT_EQ(SucheAb(r, 0.5f), 2);
    EXPECT_EQ(SucheAb(r, 0.504f), 2) << "within 0.001 L";
    // 0.51 m is 0.01 m from the point 0.5 m, beyond the tolerance, so the result is n + 1 = 4 for
    // three points.
    EXPECT_EQ(SucheAb(r, 0.51f), 4) << "no point there: n + 1";
    EXPECT_EQ(SucheAb(r, 5.0f), 3);
    // Before the start the result is 0; past the end it is n + 1, as at 5.1 m.
    EXPECT_EQ(SucheAb(r, -0.01f), 0);
    EXPECT_EQ(SucheAb(r, 5.1f), 4);
}

TEST(BeamDivision, PointLoadsAreKeptOffTheEndsAndDivideTheBeam) {
    Division d(std::vector<Beam>{Beam{.length = 4.0f}});
    const std::int32_t point_loads = d.add_loads(2, 1, {{0.0f, 10.0f}, {2.0f, 5.0f}, {2.002f, 1.0f}});
    d.add_loads(3, 1, {{4.0f, 3.0f}});
    ASSERT_EQ(d.divide(), 0);
    // 0 m moves to 0.0015 L, 4 m to 0.9985 L; the load at 2.002 m lies within 0.001 L of 0.5.
    expect_points(d.points(0), {0, 0.0015f, 0.5f, 0.9985f, 1});
    // The load at 0 m is moved to 0.0015 L = 0.006 m of the 4 m beam.
    EXPECT_FLOAT_EQ(work_array().real4(point_loads + 3), 0.006f);
    // The record keeps 2.002 m; only no division point of its own is added.
    EXPECT_FLOAT_EQ(work_array().real4(point_loads + 2 * kLoadRecordLength + 3), 2.002f);
    // 4 m moves to 0.9985 L = 3.994 m.
    EXPECT_FLOAT_EQ(work_array().real4(d.t.loads.first(3) + 3), 3.994f);
    // f = 10 * 1.2^3 = 17.28: segments of 0.0015 (step 10), 0.4985 (step 1); the last one starts
    // within 0.005 of the end and gets no evaluation points.
    EXPECT_EQ(d.steps(0), (std::vector<int>{10, 1, 1, -1}));
}

TEST(BeamDivision, TrapezoidalLoadsAreSnappedToTheBeamEnds) {
    Division d(std::vector<Beam>{Beam{.length = 4.0f}});
    // a, qa, c, qe: from 1 m over 2 m; from 0.005 m over 0.008 m (a = 0, length 0); from 3.995 m.
    const std::int32_t r =
        d.add_loads(7, 1, {{1.0f, 3.0f, 2.0f, 5.0f}, {0.005f, 1.0f, 0.008f, 2.0f}, {3.5f, 1.0f, 0.495f, 1.0f}});
    ASSERT_EQ(d.divide(), 0);
    // The first load gives 0.25 (1 m) and 0.75 (1 + 2 = 3 m), the third gives 0.875 (3.5 m); the
    // second adds nothing.
    expect_points(d.points(0), {0, 0.25f, 0.75f, 0.875f, 1});
    WorkArray& w = work_array();
    // The second load starts within reach of the start, so its start and its length both become 0.
    EXPECT_FLOAT_EQ(w.real4(r + kLoadRecordLength + 3), 0.0f);
    EXPECT_FLOAT_EQ(w.real4(r + kLoadRecordLength + 5), 0.0f);
    // 3.5 + 0.495 = 3.995 m lies within reach of the end, so the length becomes 4 - 3.5 = 0.5.
    EXPECT_FLOAT_EQ(w.real4(r + 2 * kLoadRecordLength + 3), 3.5f);
    EXPECT_FLOAT_EQ(w.real4(r + 2 * kLoadRecordLength + 5), 0.5f) << "the end 3.995 m snaps to L";
}

TEST(BeamDivision, SpecialPointsFindTheirSegmentOrBecomeDivisionPoints) {
    // Points 0, 0.5, 1 (an eigenmode imperfection in the model).
    Division d({{.length = 10.0f}, {.length = 10.0f}}, 0, 1);
    // Positions are in metres on 10 m beams: 3 m becomes the new point 0.3, and 12 m lies past the
    // end of beam 1.
    d.add_special_points({{1, 0.05f}, {1, 3.0f}, {1, 5.0f}, {1, 12.0f}, {2, 5.05f}});
    ASSERT_EQ(d.divide(), 0);
    expect_points(d.points(0), {0, 0.3f, 0.5f, 1});
    // Each expected word is a whole number plus 0.1, like the words written by add_special_points.
    const std::pair<float, float> want[] = {{0.1f, 0.1f}, {0.1f, 1.1f}, {1.1f, 1.1f}, {2.1f, 1.1f}, {1.1f, 0.1f}};
    for (std::int32_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(d.location(k).first, want[k].first);
        EXPECT_FLOAT_EQ(d.location(k).second, want[k].second);
    }
    // 0.505 lies within 0.01 of the point 0.5: the start of segment 1, nothing inserted.
    expect_points(d.points(1), {0, 0.5f, 1});
}

}  // namespace
