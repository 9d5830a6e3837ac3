// The announcements of the layers below the run frame reach the observer of the run in progress.
#include "calc/run/base/entry.h"

#include "calc/kernel/pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace calc::run;
using namespace calc::kernel;
using namespace calc::run::base;

// Notes what it receives.
class NotingObserver : public RunObserver {
public:
    std::vector<std::string> seen;
    void analysis_step(calc::kernel::Pass&, std::int32_t code) override {
        seen.push_back("analysis " + std::to_string(code));
    }
    void results(calc::kernel::Pass&, std::int32_t unit, std::int32_t comb) override {
        seen.push_back("results " + std::to_string(unit) + " " + std::to_string(comb));
    }
    void status_text(std::string_view text) override { seen.push_back("text " + std::string(text)); }
    void fatal_stop() override { seen.push_back("fatal stop"); }
};

void announce_a_few(calc::kernel::Pass& pass) {
    announce_analysis_step(pass, -7);
    announce_status_text(pass, "Kapitel: KOOR");
    announce_results(pass, 0, 12);
    announce_model_tables(pass);  // not overridden: the quiet default
}

// Each pass announces to its own observer; two passes in one process hear nothing of each
// other, and a pass made without one announces to nobody.
TEST(RunObservers, APassAnnouncesToItsOwnObserverAndAPassWithoutOneToNobody) {
    calc::kernel::KernelState state;
    NotingObserver first, second;
    calc::kernel::Pass quiet(state, work_array());
    calc::kernel::Pass one(state, work_array(), first);
    calc::kernel::Pass other(state, work_array(), second);
    announce_a_few(quiet);
    announce_a_few(one);
    announce_analysis_step(other, 3);
    EXPECT_EQ(first.seen, (std::vector<std::string>{"analysis -7", "text Kapitel: KOOR", "results 0 12"}));
    EXPECT_EQ(second.seen, (std::vector<std::string>{"analysis 3"}));
}

// A fatal stop reaches the observer of the run in which it happens, and no other.
TEST(RunObservers, AFatalStopReachesTheObserverOfItsRun) {
    NotingObserver outer, inner;
    ScopedStopHandler outer_run(outer);
    {
        ScopedStopHandler inner_run(inner);
        testing::internal::CaptureStdout();
        EXPECT_EQ(fatal_stop_number([] { run_status(9999); }), 9999);
        testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(inner.seen, (std::vector<std::string>{"fatal stop"}));
    EXPECT_TRUE(outer.seen.empty());
}

}  // namespace
