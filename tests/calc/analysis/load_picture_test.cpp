// The load picture of the status window during the first-order pass: every member load reaches
// the picture as the symbol of its load type with its values, placed at the middle of its element
// and stacked away from the axis; node loads and settlements as arrows at their nodes; and the
// status text names the load case in work while the pass shows its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calc/analysis/linear_pass.h"
#include "calc/extracts/entry.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/screen/entry.h"
#include "common/entry.h"
#include "tests/calc/analysis/frame_pass_fixture.h"
#include "tests/calc/draw_trace.h"

namespace {

using namespace passtest;

// A cantilever knee: member 10001 rises from node 1 (0, 0) to node 2 (4, -3) (length 5, in the
// picture's axes cos 0.8 and sin 0.6), member 10002 runs level from node 2 to the pin at node 3.
Frame knee() {
    Frame f;
    f.nodes = {{1, 0.0, 0.0, {kFixed, kFixed, kFixed}}, {2, 4.0, -3.0, {}}, {3, 8.0, -3.0, {0.0, 0.0, kFixed}}};
    f.members = {{10001, 0, 1, 2}, {10002, 0, 2, 3}};
    f.names = {{1, "Alle Lastarten"}, {2, "Schnee"}};
    return f;
}

// What the picture should draw for one member load.
struct Expected {
    float code;
    std::array<float, 4> r;
};

struct MemberLoadCase {
    FrameMemberLoad load;
    Expected symbol;
};

// Load case 1 carries every load type; load case 2 only the uniform load on the beam.
const MemberLoadCase kMemberLoads[] = {
    {{10001, 1, 1, {5.0, 0, 0, 0}}, {1.1f, {5.0f, 0, 0, 0}}},
    {{10001, 1, 1, {-3.0, 0, 0, 0}}, {1.1f, {-3.0f, 0, 0, 0}}},
    // A bow imperfection: its amplitude draws the arc; the segment positions stay out.
    {{10001, 1, 1, {0.0, 0.02, 0.0, 1.0}}, {2.1f, {0.0f, 0.02f, 0, 0}}},
    {{10002, 1, 2, {4.0, 0, 0, 0}}, {3.1f, {4.0f, 0, 0, 0}}},
    {{10002, 1, 3, {6.0, 0, 0, 0}}, {4.1f, {6.0f, 0, 0, 0}}},
    {{10002, 1, 4, {1.5, 10.0, 0, 0}}, {5.1f, {1.5f, 10.0f, 0, 0}}},
    {{10002, 1, 5, {2.0, 7.0, 0, 0}}, {6.1f, {2.0f, 7.0f, 0, 0}}},
    {{10002, 1, 6, {10.0, -5.0, 1.0e-5, 0.24}}, {7.1f, {10.0f, -5.0f, 1.0e-5f, 0.24f}}},
    // A sway imperfection in percent reaches the picture as a ratio.
    {{10002, 1, 7, {0.5, 0, 0, 0}}, {8.1f, {0.005f, 0, 0, 0}}},
    {{10002, 1, 8, {0.5, 3.0, 2.0, 6.0}}, {9.1f, {0.5f, 3.0f, 2.0f, 6.0f}}},
    {{10002, 2, 1, {9.0, 0, 0, 0}}, {1.1f, {9.0f, 0, 0, 0}}},
};

Frame loaded_knee() {
    Frame f = knee();
    for (const MemberLoadCase& c : kMemberLoads) f.member_loads.push_back(c.load);
    f.node_loads = {{2, 1, {2.0, 3.0, -4.0}}};
    f.settlements = {{3, 1, {0.0, 0.0, 0.01}}};
    return f;
}

// The picture of load case lc drawn by hand from the expected symbols: per element its symbols
// in load order, stacked from the axis; then the node arrows; then the flush.
void draw_expected_picture(calc::kernel::Pass&, std::int32_t lc) {
    struct Element {
        std::int32_t member;
        float x0, z0, dx, dz;  // start point and projections in the picture's axes (z' = -z)
    };
    const Element elements[] = {{10001, 0.0f, 0.0f, 4.0f, 3.0f}, {10002, 4.0f, 3.0f, 4.0f, 0.0f}};
    for (const Element& e : elements) {
        calc::run::base::LineLoadSymbol s;
        s.length = s.reference = std::hypot(e.dx, e.dz);
        s.cos = e.dx / s.length;
        s.sin = e.dz / s.length;
        s.x0 = e.x0 + e.dx / 2.0f;
        s.z0 = e.z0 + e.dz / 2.0f;
        float lowest = 0.0f, highest = 0.0f;
        for (const MemberLoadCase& c : kMemberLoads) {
            if (c.load.member != e.member || c.load.load_case != lc) continue;
            s.type = c.symbol.code;
            s.r = c.symbol.r;
            calc::run::screen::draw_symbol_by_type(s, lowest, highest);
        }
    }
    if (lc == 1) {
        calc::run::screen::draw_symbol_outlines(4.0f, 3.0f, 2.0f, 3.0f, -4.0f);
        calc::run::screen::draw_symbol_outlines(8.0f, 3.0f, 0.0f, 0.0f, 0.01f);
    }
    calc::run::screen::XFLUSH();
}

std::vector<std::string> picture_of(testsupport::DrawTrace& trace, calc::kernel::Pass& pass,
                                    void (*draw)(calc::kernel::Pass&, std::int32_t), std::int32_t lc) {
    trace.mark();
    draw(pass, lc);
    return trace.calls();
}

void set_factors(std::initializer_list<std::pair<std::int32_t, double>> factors) {
    const calc::kernel::KernelState& ks = calc::kernel::kernel_state();
    const std::int32_t n = ks.nfakt > 0 ? ks.nfakt : 101;
    for (std::int32_t k = 0; k < n; ++k) calc::run::base::work_array().real(ks.arrays.FAKT + k) = 0.0;
    for (const auto& [lc, f] : factors) calc::run::base::work_array().real(ks.arrays.FAKT + lc - 1) = f;
}

TEST(LoadPicture, EveryLoadOfALoadCaseReachesThePictureAsItsSymbolOnItsElementOrNode) {
    testsupport::DrawTrace trace;
    FramePass pass(loaded_knee());
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();
    ASSERT_GT(calc::run::model::frame_picture().HMAX, 0.0f);

    for (std::int32_t lc : {1, 2}) {
        const auto drawn = picture_of(trace, pass, calc::analysis::draw_load_picture, lc);
        const auto expected = picture_of(trace, pass, draw_expected_picture, lc);
        ASSERT_GT(expected.size(), 1u);
        EXPECT_EQ(drawn, expected) << "load case " << lc;
    }

    // A combination draws the loads of every load case with a factor, and nothing else.
    set_factors({{2, 1.35}});
    EXPECT_EQ(picture_of(trace, pass, calc::analysis::draw_load_picture, 0),
              picture_of(trace, pass, draw_expected_picture, 2));
    // A combination whose factors are all 0 draws nothing, but the window is still brought up to date.
    set_factors({});
    EXPECT_EQ(picture_of(trace, pass, calc::analysis::draw_load_picture, 0), std::vector<std::string>{"pxFlsh_"});
}

TEST(AnalysisScreen, PassShowsTheMemoryLineTheFrameAndTheLoadCaseInWork) {
    testsupport::DrawTrace trace;
    Frame f = knee();
    f.member_loads = {{10002, 1, 1, {5.0, 0, 0, 0}}, {10002, 3, 1, {2.0, 0, 0, 0}}};  // none in load case 2
    FramePass pass(f);
    const auto result = pass.run();
    ASSERT_EQ(result, std::nullopt) << pass.message_file();
    const auto calls = trace.all();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "pxText_ 460 65 \"2/2000-1  DI-DOZ*8\""), 1);
    // The picture spans the frame's nodes (z' = -z).
    const calc::run::model::FramePicture& picture = calc::run::model::frame_picture();
    EXPECT_EQ(picture.XMIN, 0.0f);
    EXPECT_EQ(picture.XMAX, 8.0f);
    EXPECT_EQ(picture.ZMIN, 0.0f);
    EXPECT_EQ(picture.ZMAX, 3.0f);
    // "LF", the number in 4 columns, ": ", the name in 20 and two blanks; shown as the status
    // text of window 2 at (5, 15), 40 characters.
    const auto shown = [&](std::int32_t lc, const std::string& name) {
        const std::string caption = "LF   " + std::to_string(lc) + ": " + name + std::string(22 - name.size(), ' ');
        const std::string line = "pxText_ 195 85 \"" + common::cp850(caption + std::string(10, ' ')) + "\"";
        return std::count(calls.begin(), calls.end(), line);
    };
    EXPECT_GE(shown(1, "Alle Lastarten"), 1);
    EXPECT_GE(shown(2, "Schnee"), 1) << "also for a load case without loads";
}

}  // namespace
