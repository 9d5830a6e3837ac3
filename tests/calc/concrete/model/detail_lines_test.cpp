/*
 * Checks the detail lines that the design and serviceability checks write, against golden text
 * files. SetUp points the check services' record reader, detail-flag query and caption printers at
 * the stubs below, so every line written at a detail point goes into a Capture whose text is
 * compared. Tests either call print_design_detail and print_service_summary directly on a prepared
 * KorvenState, or run korven_bridge on force rows with section values taken from the record store.
 * TearDown puts back default CheckServices, so the stubs of one test never reach the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calc/concrete/model/bridge.h"
#include "calc/concrete/model/detail_lines.h"
#include "calc/concrete/model/korven_state.h"
#include "point_rows.h"
#include "record_store.h"
#include "state_fixture.h"
#include "tests/support/golden.h"

namespace {

using namespace modeltest;

// The design checks' side of the detail list: every caption makes the capture the current
// detail file at a detail point.
Capture* detail_list = nullptr;
// The services get the address of this pointer, so whatever it points at when they write receives
// their output.
std::FILE* current_detail = nullptr;
// Returned for every point as its detail flags. Zero makes open_at_detail_point fail, so nothing
// is written.
std::int32_t detail_flags = 0xffff;

// Ignores the point number. All points share detail_flags.
std::int32_t flags_of(std::int32_t) { return detail_flags; }
// Chooses the detail file again on each call. It takes the detail list's file when the flags are
// nonzero and a list is set, and null otherwise. It reports whether writing may go on.
bool open_at_detail_point() {
    current_detail = detail_flags != 0 && detail_list != nullptr ? detail_list->file : nullptr;
    return current_detail != nullptr;
}
// Writes only at a detail point and only for non-null text. The literal is split after the first
// \xCE so the escape cannot take the following b as one more hex digit.
void detail_caption(std::int32_t, const char* text) {
    if (open_at_detail_point() && text != nullptr)
        std::fprintf(current_detail,
                     "  \xCE"
                     "b%s\xCE"
                     "r\n",
                     text);
}
// Writes a fixed marker in place of the collective caption. The bridge test expects this marker at
// the very start of the captured text.
void collective_caption(std::int32_t, const CaptionData*) {
    if (open_at_detail_point()) std::fputs("  [collective]\n", current_detail);
}

class DetailLines : public ::testing::Test {
protected:
    // detail_list starts at the fixture's own capture. Tests that need a separate text switch it
    // or current_detail to their own Capture.
    void SetUp() override {
        detail_list = &capture;
        detail_flags = 0xffff;
        current_detail = capture.file;
        CheckServices& s = check_services();
        s.read_point_design_record = read_record;
        s.point_detail_flags = flags_of;
        s.print_detail_caption = detail_caption;
        s.print_collective_caption = collective_caption;
        s.detail_file = &current_detail;
        // The bridge tests read their section from this readable 30 × 60 rectangle record.
        store.readable = true;
        store.rectangle(30, 60);
    }
    void TearDown() override {
        // Assigning a default CheckServices drops every stub installed in SetUp.
        check_services() = CheckServices{};
        detail_list = nullptr;
        current_detail = nullptr;
    }
    Capture capture;
};

// A single golden case. setup edits the state, the result row and the check values after the
// shared defaults are set, and sides is passed on to the printer.
struct RowCase {
    const char* name;
    std::function<void(KorvenState&, ResultRow&, CheckRowResult&)> setup;
    DetailSides sides;
};

TEST_F(DetailLines, DesignRowsMatchTheirGoldenFiles) {
    const RowCase cases[] = {
        {"failed_row",
         [](KorvenState&, ResultRow& R, CheckRowResult&) { R.flags = kStrainStateNotFound | kRatioAboveMaximum; },
         {}},
        {"bending_without_shear",
         [](KorvenState& s, ResultRow& R, CheckRowResult& v) {
             s.minmue = 0.8;
             R.flags = kMinimumRatioApplied | kCompressionAboveTension;
             v[kAsdA] = 1.11;
         },
         {}},
        {"shear_compressed_grasser",
         [](KorvenState& s, ResultRow& R, CheckRowResult&) {
             s.schub = 1;
             s.check_option2 = 1;
             R.flags = kFullyCompressed;
             R.sigma_II_2 = -3.25;
         },
         {}},
        {"shear_in_tension",
         [](KorvenState& s, ResultRow& R, CheckRowResult&) {
             s.schub = 1;
             R.flags = kFullyInTension;
         },
         {}},
        {"shear_limits_exceeded",
         [](KorvenState& s, ResultRow& R, CheckRowResult&) {
             s.schub = 1;
             R.flags = kShearLimitExceeded | kNoShearStrainState;
             R.TAU0[0] = 1.8;
         },
         {}},
        {"ring_with_shear", [](KorvenState& s, ResultRow&, CheckRowResult&) { s.schub = 1; }, {true, true}},
        {"circle_with_shear", [](KorvenState& s, ResultRow&, CheckRowResult&) { s.schub = 1; }, {true, false}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same rectangle, result row and check values. Two golden files
        // therefore differ only by what their setups change.
        KorvenState s = rectangle(60, 30);
        s.Ab = 0.18;
        ResultRow R;
        R.gamma_B = 1.75;
        R.eps_b1u = -2.6;
        R.eps_s2u = 5.0;
        R.eps_b2u = 5.69;
        R.sigma_b_min = -17500.0;
        R.sigma_s_1 = 434783.0;
        R.sigma_s_2 = -120000.0;
        CheckRowResult v;
        v[kAsbA] = 0.5;
        v[kAsbB] = 14.71;
        v[kAsA] = 1.8;
        v[kAsB] = 14.71;
        v[kTau] = 1.234;
        v[kTau0] = 0.75;
        v[kShearRange] = 2.0;
        v[kAsbShear] = 6.28;
        // Runs after the defaults, so a setup overrides them rather than being overwritten.
        c.setup(s, R, v);
        Capture out;
        // Sends this case's lines to its own capture and not to the fixture's.
        current_detail = out.file;
        // Going by the case names, {true, true} prints a ring and {true, false} a circle. An empty
        // DetailSides prints the rectangle.
        print_design_detail(s, R, v, {-20.0, 150.0, 200.0, 30.0}, c.sides);
        testsupport::expect_golden(std::string("concrete/detail/") + c.name + ".txt", out.text());
    }
}

TEST_F(DetailLines, ServiceSummariesMatchTheirGoldenFiles) {
    struct Case {
        const char* name;
        std::function<void(KorvenState&)> setup;
        DetailSides sides;
        bool raised;
    };
    // Fills the crack-check results of the first two layers and the given areas of both layers.
    const auto crack = [](KorvenState& s) {
        s.riss = 1;
        s.minAs = {3.06, 2.5, 0, 0};
        s.sigma_max = {141.8, 20.0, 0, 0};
        s.lim_ds = {33.6, 12.0, 0, 0};
        s.dASR = {1.25, 0.0, 0, 0};
        s.AS0_1 = 14.71;
        s.AS0_2 = 1.8;
    };
    // Fills the fatigue stresses, with base and required values for two layers, and the added
    // areas of the first layer.
    const auto fatigue = [](KorvenState& s) {
        s.swing = 1;
        s.dsig_max_base = {250000.0, 40000.0, 0, 0};
        s.dsig_min_base = {-20500.0, 10000.0, 0, 0};
        s.dsig_max_req = {200000.0, 40000.0, 0, 0};
        s.dsig_min_req = {-16400.0, 10000.0, 0, 0};
        s.dASS = {3.5, 0.0, 0, 0};
        s.AS0_1 = 14.71;
        s.AS0_2 = 1.8;
    };
    const Case cases[] = {
        {"crack_rectangle_raised_base", crack, {}, true},
        {"crack_ring_layer_1_only", crack, {true, true}, false},
        {"fatigue_rectangle", fatigue, {}, false},
        {"fatigue_ring_raised_base", fatigue, {true, true}, true},
        {"fatigue_circle_base_only",
         [&](KorvenState& s) {
             fatigue(s);
             s.dASS = {0, 0, 0, 0};
         },
         {true, false},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Capture out;
        // Pointing detail_list here makes open_at_detail_point pick this case's capture as the
        // detail file.
        detail_list = &out;
        KorvenState s = rectangle(60, 30);
        c.setup(s);
        // The last argument follows the names of the cases marked "raised_base".
        print_service_summary(1, s, c.sides, c.raised);
        testsupport::expect_golden(std::string("concrete/detail/summary_") + c.name + ".txt", out.text());
    }
}

TEST_F(DetailLines, PointWithoutDetailFlagsWritesNothing) {
    // With zero flags, open_at_detail_point never opens a file, so even an active crack summary
    // writes nothing.
    detail_flags = 0;
    KorvenState s = rectangle(60, 30);
    s.riss = 1;
    print_service_summary(1, s, {}, true);
    EXPECT_EQ(capture.text(), "");
}

TEST_F(DetailLines, BridgeWritesTheLinesOfADetailPoint) {
    // This depth of 0.30 shows up in the caption as "z = 30.0 cm", which the search below checks.
    store.value(kMemberAxisDepth, 0.30f);
    std::array<double, 2> factors{0.0, 1.75};
    std::array<std::int32_t, 4> options{1, 0, 0, 0};
    Rows rows({{0.0, 150.0, 200.0}});
    // The leading 2 of the request in the next test matches its two rows, and here it is 1 for one
    // row.
    korven_bridge({1, factors.data(), options.data()}, 1, rows.list);
    const std::string text = capture.text();
    testsupport::expect_golden("concrete/detail/bridge_bending_with_shear.txt", text);
    EXPECT_NE(text.find("(Lastangriff bei z\xCE\\s\xCEr = 30.0 cm)"), std::string::npos);
    EXPECT_NE(text.find("A\xCE\\sbu\xCEr = 14.71"), std::string::npos);
    // The collective caption has to come first, with the design forces line directly after it.
    EXPECT_EQ(text.find("  [collective]\n   Bemessungsschnittgr"), 0u);
}

TEST_F(DetailLines, FailedServiceRunWritesItsRowsButNoSummary) {
    // Row 2 of the crack table and a limit diameter of 40.1 are stored for the point. The run is
    // expected to return 1, and its golden file holds the rows with no service summary.
    store.value(kCrackTableRow, 2.0f);
    store.value(kLimitDiameter1, 40.1f);
    std::array<double, 2> factors{0.0, 1.75};
    std::array<std::int32_t, 4> options{1, 0, 0, 0};
    Rows rows({{0.0, 0.0, 100.0}, {-10.0, 0.0, 80.0}});
    EXPECT_EQ(korven_bridge({2, factors.data(), options.data()}, 1, rows.list), 1);
    testsupport::expect_golden("concrete/detail/bridge_failed_crack_check.txt", capture.text());
}

}  // namespace
