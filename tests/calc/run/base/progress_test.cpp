// The announcements of the layers below the run frame reach the observer of the run in progress.
#include "calc/run/base/progress.h"

#include "calc/run/base/pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace calc::run;

// Notes what it receives.
class NotingObserver : public RunObserver {
public:
    // One string per announcement, in the order the announcements arrive, so the test can compare
    // the whole sequence at once.
    std::vector<std::string> seen;
    void conversion_step(std::int32_t code) override { seen.push_back("conversion " + std::to_string(code)); }
    void analysis_step(std::int32_t code) override { seen.push_back("analysis " + std::to_string(code)); }
    void status_text(std::string_view text) override { seen.push_back("text " + std::string(text)); }
    void results(calc::analysis::Pass&, std::int32_t unit, std::int32_t comb) override {
        seen.push_back("results " + std::to_string(unit) + " " + std::to_string(comb));
    }
    void fatal_stop() override { seen.push_back("fatal stop"); }
};

// Makes each announcement once, so the nested observer gets five entries from six calls;
// announce_model_tables adds no note, because NotingObserver keeps the base version of that call.
void announce_a_few() {
    calc::analysis::KernelState state;
    calc::analysis::Pass pass(state, work_array());
    announce_conversion_step(3);
    announce_analysis_step(-7);
    announce_status_text("Kapitel: KOOR");
    announce_results(pass, 0, 12);
    announce_model_tables(pass);  // not overridden: the quiet default
    announce_fatal_stop();
}

// Only the innermost observed run hears an announcement. While nested exists, inner takes
// everything and outer hears nothing; once nested ends, outer hears "nachher" again. Calls made
// with no ObservedRun alive, before and after, reach neither observer.
TEST(RunObservers, AnnouncementsReachTheObservedRunAndTheOneBeforeItAgainAtItsEnd) {
    NotingObserver outer, inner;
    announce_a_few();  // no run observed: nothing happens
    {
        const ObservedRun observed(outer);
        announce_status_text("vorher");
        {
            const ObservedRun nested(inner);
            announce_a_few();
        }
        announce_status_text("nachher");
    }
    announce_a_few();
    EXPECT_EQ(inner.seen, (std::vector<std::string>{"conversion 3", "analysis -7", "text Kapitel: KOOR", "results 0 12",
                                                    "fatal stop"}));
    EXPECT_EQ(outer.seen, (std::vector<std::string>{"text vorher", "text nachher"}));
}

}  // namespace
