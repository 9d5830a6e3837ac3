/*
 * Checks how the run entry point picks a run identifier from its argument and which steps each run
 * mode takes, in which order. The mode tests pass fake steps to run_passes, and each step appends
 * one line to the shared g_log, so the log is the order of the calls with their arguments.
 * passes() clears the log before each run. g_nothing_to_iterate makes the iterative conversion
 * report failure. The last test uses that flag to check that the run stops after the failed
 * conversion and writes a warning to the run's status and message files.
 */
#include "calc/run/main_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/run/base/run_status.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::conversion;

// The cases show the rules. The first four characters are taken when none of them is a slash,
// backslash, space or tab, and dots are allowed. Anything after the fourth character is ignored,
// so "ABCD EF" gives "ABCD". Null, empty or shorter input gives an empty identifier.
TEST(ComponentIdentifier, FirstFourUsableCharacters) {
    struct Case {
        const char* arg;
        const char* id;
    };
    const Case cases[] = {{"PORTAL1", "PORT"}, {"ABCD", "ABCD"}, {"..ab", "..ab"},   {nullptr, ""},
                          {"ABC", ""},         {"", ""},         {"../x", ""},       {"a\\bc", ""},
                          {"AB C", ""},        {"AB\tC", ""},    {"ABCD EF", "ABCD"}};
    // A null argument is printed as "(none)", because streaming a null char pointer is undefined
    // behaviour.
    for (const Case& c : cases) EXPECT_EQ(component_identifier(c.arg), c.id) << (c.arg ? c.arg : "(none)");
}

// A log of the pass steps, with a conversion that fails for iterative passes on request.
std::vector<std::string> g_log;
// The flag is global and lasts between tests, so every test that sets it resets it afterwards.
bool g_nothing_to_iterate = false;

std::int32_t fake_allocate() {
    g_log.push_back("allocate");
    // The returned 1000 shows up as the "last" value in each logged conversion.
    return 1000;
}
void fake_convert(WorkArray&, std::int32_t last, AnalysisKind kind, std::int32_t& count, std::int32_t& success,
                  KernelInput&, calc::sections::RunProfileTable&) {
    g_log.push_back("convert " + std::to_string(static_cast<std::int32_t>(kind)) + " " + std::to_string(count) + " " +
                    std::to_string(last));
    // The count of 1 set here shows up in the next conversion of the same run, as in "convert 1 1
    // 1000" for mode -22, so run_passes passes the count from one conversion on to the next.
    count = 1;
    success = (kind == AnalysisKind::iterative && g_nothing_to_iterate) ? 0 : 1;
}
// "linear alone": no iterative analysis follows in the pass, which releases the kernel input
// once its model is built.
void fake_linear(calc::kernel::Pass&, std::int32_t, KernelInput&, calc::sections::RunProfileTable&,
                 calc::analysis::KernelInputUse use) {
    g_log.push_back(use == calc::analysis::KernelInputUse::released_after_set_up ? "linear alone" : "linear");
}
void fake_iterative(calc::kernel::Pass&, std::int32_t, const KernelInput&, calc::sections::RunProfileTable&) {
    g_log.push_back("iterative");
}
void fake_window(std::int32_t code) { g_log.push_back("window " + std::to_string(code)); }
void fake_checks(calc::checks::CheckSession&, std::string_view title, std::int32_t code) {
    g_log.push_back("checks " + std::to_string(code) + " " + std::string(title));
}

// Each call starts with an empty log, so a run sees nothing from an earlier one.
std::vector<std::string> passes(std::int32_t mode) {
    g_log.clear();
    run_passes(mode, {fake_allocate, fake_convert, fake_linear, fake_iterative, fake_window, fake_checks});
    return g_log;
}

// The expected logs give the table of modes. 0 runs the linear step on its own. 20, 21 and 22 run
// only the iterative step, with check codes 2, 4 and 8. 2, -20 and -21 run both steps, separated
// by the window step. -22 runs two allocations one after the other.
TEST(Modes, RunTheirPassesInOrder) {
    using Log = std::vector<std::string>;
    g_nothing_to_iterate = false;
    const Log linear{"allocate", "convert 0 0 1000", "linear alone", "checks 1 Nachweise"};
    EXPECT_EQ(passes(0), linear);
    EXPECT_EQ(passes(20), (Log{"allocate", "convert 1 0 1000", "iterative", "checks 2 Nachweise"}));
    EXPECT_EQ(passes(21), (Log{"allocate", "convert 1 0 1000", "iterative", "checks 4 Nachweise"}));
    EXPECT_EQ(passes(22), (Log{"allocate", "convert 1 0 1000", "iterative", "checks 8 Nachweise"}));
    const Log both{"allocate", "convert 2 0 1000", "linear", "window 999", "iterative", "checks 3 Nachweise"};
    EXPECT_EQ(passes(2), both);
    EXPECT_EQ(passes(-20), both);
    EXPECT_EQ(passes(-21),
              (Log{"allocate", "convert 2 0 1000", "linear", "window 999", "iterative", "checks 5 Nachweise"}));
    EXPECT_EQ(passes(-22), (Log{"allocate", "convert 0 0 1000", "linear alone", "checks 1 Nachweise", "window 999",
                                "allocate", "convert 1 1 1000", "iterative", "checks 8 Nachweise (Zustand II)"}));
    // A mode outside the table runs no step at all.
    for (int mode : {1, 7, -1, 99}) EXPECT_TRUE(passes(mode).empty()) << mode;
}

TEST(Modes, IterativePassWithNothingToIterateEndsWithAWarning) {
    testsupport::ScratchDir dir(true);
    ScopedStopHandler stop;
    set_run_identifier("ITER");
    run_status(99);
    g_nothing_to_iterate = true;
    // The failed iterative conversion ends the second pass, so neither the iterative step nor its
    // checks appear in the log.
    EXPECT_EQ(passes(-22),
              (std::vector<std::string>{"allocate", "convert 0 0 1000", "linear alone", "checks 1 Nachweise",
                                        "window 999", "allocate", "convert 1 1 1000"}));
    g_nothing_to_iterate = false;
    run_status(-99);
    // The status and message files are named after the identifier set above. These files are
    // checked only after run_status(-99).
    EXPECT_EQ(testsupport::read_text(dir / "ITER.RTI"), "STAT 2\nHIST Berechnung bedingt durchgef\x81hrt\n");
    EXPECT_EQ(testsupport::read_text(dir / "ITER.ERF"),
              "#TX\nKeine Berechnung nach Theorie II. Ordnung: das System hat weder Imperfektionen noch "
              "Lastkollektive\n");
}

}  // namespace
