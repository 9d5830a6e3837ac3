#include "calc/run/base/signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "calc/run/base/run_status.h"
#include "calc/run/screen/graphics.h"
#include "tests/support/scratch_dir.h"

namespace {

using calc::run::base::RunSignal;
using calc::run::base::signal_code;

TEST(SignalCodes, FollowTheSignalAndTheFloatingPointSubCode) {
    struct Case {
        RunSignal signal;
        int sub;
        int code;
    };
    const Case cases[] = {
        {RunSignal::abort, 0, -1},
        {RunSignal::brk, 7, -2},
        {RunSignal::interrupt, 0, -3},
        {RunSignal::floating_point, 129, -4},
        {RunSignal::floating_point, 131, -6},
        {RunSignal::floating_point, 136, -11},
        {RunSignal::floating_point, 137, 0},
        {RunSignal::floating_point, 138, -12},
        {RunSignal::floating_point, 141, -15},
        {RunSignal::floating_point, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(signal_code(c.signal, c.sub), c.code) << c.sub;
}

// Interrupt and break requests are only counted; the next drawing call of the graphics layer stops
// the run with code -3.
TEST(Interrupt, IsCountedAndStopsTheRunAtTheNextDrawingCall) {
    // The run starts with no stop begun and no request, whatever an earlier run of this
    // process left; at its end the default handlers are back.
    testsupport::ScratchDir dir(true);
    calc::run::base::ScopedStopHandler stop;
    calc::run::base::set_run_identifier("SIGT");
    calc::run::base::run_status(99);
    testing::internal::CaptureStdout();
    calc::run::base::SIGHND("SIGTEST");
    std::raise(SIGINT);
    std::raise(SIGQUIT);  // break: counted the same way
    EXPECT_EQ(calc::run::base::interrupt_requests(), 2);
    // Before start-up too: the poll comes first.
    const std::int32_t number =
        calc::run::base::fatal_stop_number([] { calc::run::screen::XLINE(1, 1, 0, 0, 10, 10); });
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(number, -3);
    EXPECT_EQ(out, "SIGHND(SIGT)\nSignal_Handler 0x2 0\nAbbruch wegen FEHLER -3 .\n\n");
    EXPECT_EQ(testsupport::read_text(dir / "SIGT.ERF"), "#NO    -3\n");
    EXPECT_EQ(testsupport::read_text(dir / "SIGT.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

}  // namespace
