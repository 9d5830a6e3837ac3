// The conversion shows its progress on the conversion screen: each step's busy button starts
// before the step and finishes after it, and the screen ends with the conversion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/run/base/run_status.h"
#include "calc/run/base/work_array.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/run/main_program.h"
#include "calc/run/screen/graphics.h"
#include "platform/vemowin/entry.h"
#include "tests/calc/draw_trace.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::conversion;
using namespace calc::run::model;
using namespace calc::run::screen;

using testsupport::fixtures_dir;

// A busy button is drawn as three masks at its place; the last one, its body, is in colour 6
// while it turns and in the finished colour once it is done. Button k of the step column
// (window 1 at (10, 10)) has its masks at (147, 32 + 30 (k - 1)).
std::vector<std::string> button_events(const std::vector<std::string>& calls) {
    std::vector<std::string> events;
    const std::string started = "pxFgc_ 6", finished = "pxFgc_ " + std::to_string(platform::vemowin::_YELLOW_CI);
    for (std::size_t i = 1; i < calls.size(); ++i) {
        if (calls[i - 1] != started && calls[i - 1] != finished) continue;
        for (int k = 1; k <= 10; ++k) {
            const std::string at = "pxMask_ 147 " + std::to_string(32 + 30 * (k - 1)) + " ";
            if (calls[i].rfind(at, 0) == 0) events.push_back((calls[i - 1] == started ? "+" : "-") + std::to_string(k));
        }
    }
    return events;
}

TEST(ConversionScreen, EveryConversionStepStartsAndFinishesItsButton) {
    setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1);
    const std::string model = testsupport::read_text(fixtures_dir() / "conversion" / "groups" / "GRUP.EIN");
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> events;
    } cases[] = {
        // Step 1 is finished by starting and ending it at once.
        {"with load pictures",
         model,
         {"+1", "+1", "-1", "+2", "-2", "+3", "-3", "+4", "-4", "+7", "-7", "+8", "-8", "+9", "-9", "+10", "-10"}},
        // Without the chapter the load step stays idle.
        {"without load pictures",
         std::string(model).replace(model.find("\nLOADPICTURES"), 13, "\nNOPICTURES"),
         {"+1", "+1", "-1", "+2", "-2", "+3", "-3", "+7", "-7", "+8", "-8", "+9", "-9", "+10", "-10"}},
    };
    for (const auto& c : cases) {
        testsupport::DrawTrace trace;
        testsupport::ScratchDir dir(true);
        // The conversion announces its steps to the run's screens, as in the program.
        CalculationObserver observer;
        testsupport::write_text(dir / "GRUP.EIN", c.text);
        ScopedStopHandler stop(observer);
        LocalWorkArray work(200000);
        set_run_identifier("GRUP");
        std::int32_t count = 0, success = -1;
        KernelInput kernel_input;
        calc::sections::RunProfileTable profiles;
        convert_model(work_array(), 0, AnalysisKind::linear, count, success, kernel_input, profiles, observer);
        EXPECT_EQ(success, 1) << c.what;
        EXPECT_EQ(button_events(trace.all()), c.events) << c.what;
        EXPECT_FALSE(graphics_initialised()) << c.what << ": the screen ends with the conversion";
    }
}

}  // namespace
