/*
 * Exercises the kernel's entry points on one shared design section. It covers korven_compute with
 * its mode, six input values, four control words and result array, and korven_open and
 * korven_close with report files. It also covers korven_error_word and the trace blocks written by
 * section_report. The kernel keeps its state in the block returned by korven_common, so the
 * section, error word and output unit carry over from call to call. For that reason each test
 * first rebuilds the section with design_section or starts a KernelRun. The checks cover refused
 * requests, text sent to stdout or a file, and result arrays that must hold nothing from an
 * earlier computation.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calc/concrete/kernel/entries.h"
#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/report.h"
#include "calc/concrete/kernel/section.h"
#include "section_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::concrete::kernel;
using Results = std::array<double, kResultCount>;

// Builds a 0.30 x 0.50 B25 rectangle referred to its concrete centroid, with two BSt 500 bar
// groups: 10 cm² at z = 0.20 and 2 cm² at z = −0.20. The polygon is group 1 and the two bar groups
// are 2 and 3, which is why the design ranges below must lie within 1..3 and avoid group 1.
KorvenCommon& design_section() {
    kerneltest::SectionBuilder b;
    const int concrete = b.add_line(kerneltest::kB25);
    const int steel = b.add_line(kerneltest::kBSt500);
    b.add_polygon(concrete, kerneltest::rectangle(0.30, 0.50));
    b.add_bars(steel, {{0, 0.20, 10e-4}});
    b.add_bars(steel, {{0, -0.20, 2e-4}});
    KorvenCommon& c = b.finish(kConcreteCentroid);
    c.design_flag[1] = 1;
    return c;
}

// Every request here must be refused with return 1, and the result array, pre-filled with 42, must
// keep entries 0 and 534 unchanged. By these cases: modes 0 and 5 are out of range; mode 1 needs
// fibre choice 1 or 2 in control[2]; the detail switch control[0] may not be 2; the trace level
// control[1] may not be −2 or 4. A mode 4 design range control[2]..control[3] must start at 1 or
// above, must not pass group 3, must not be reversed and must not include the concrete group 1.
TEST(KernelEntries, RefusedRequestsLeaveTheResultUntouched) {
    struct Case {
        const char* name;
        std::int32_t mode;
        std::array<std::int32_t, 4> control;
    } cases[] = {
        {"mode 0", 0, {0, -1, 1, 0}},
        {"mode 5", 5, {0, -1, 1, 0}},
        {"mode 1 without fibre choice", 1, {0, -1, 0, 0}},
        {"mode 1 fibre choice 3", 1, {0, -1, 3, 0}},
        {"detail switch 2", 2, {2, -1, 0, 0}},
        {"trace level 4", 3, {0, 4, 0, 0}},
        {"trace level -2", 3, {0, -2, 0, 0}},
        {"design from group 0", 4, {0, -1, 0, 2}},
        {"design beyond the groups", 4, {0, -1, 2, 4}},
        {"design range reversed", 4, {0, -1, 3, 2}},
        {"design over the concrete", 4, {0, -1, 1, 2}},
    };
    for (const auto& k : cases) {
        // The section is rebuilt for every case, so a refusal cannot be masked by state that the
        // previous case left in the common block.
        design_section();
        Results r;
        r.fill(42.0);
        std::int32_t mode = k.mode;
        const double values[6] = {0, 100, 0, 1.75, 0.1, 2.0};
        EXPECT_EQ(korven_compute(mode, values, k.control, r), 1) << k.name;
        EXPECT_EQ(r[0], 42.0) << k.name;
        EXPECT_EQ(r[534], 42.0) << k.name;
    }
}

// Range 1..3 includes the concrete group, so the design is refused at both trace levels. Trace −1
// keeps stdout empty, while trace 0 prints the two-line input error followed by a line of 74
// asterisks.
TEST(KernelEntries, ADesignRangeWithConcreteIsReportedUnlessSilent) {
    for (const int trace : {-1, 0}) {
        design_section();
        Results r{};
        std::int32_t mode = kModeDesign;
        const double values[6] = {0, 100, 0, 1.75, 0.1, 2.0};
        const std::array<std::int32_t, 4> control{0, trace, 1, 3};
        testing::internal::CaptureStdout();
        EXPECT_EQ(korven_compute(mode, values, control, r), 1);
        const std::string out = testing::internal::GetCapturedStdout();
        if (trace == -1) {
            EXPECT_EQ(out, "");
        } else {
            EXPECT_EQ(out,
                      "\n *** Eingabefehler: Querschnittsgruppe  1 ist keine Bemessungsgruppe !! ***\n"
                      " *(d.h. keine Gruppe punktfoermiger Einzelflaechen aus zugfestem Material)*\n " +
                          std::string(74, '*') + "\n");
        }
    }
}

// A detailed design and then a mode 1 computation write into two separate arrays. Entries that the
// design filled (6, 18, 19, 27, 534) must be zero in the second array. Entries 20 and 21 of both
// arrays match result_at(21) and result_at(22) of the section, and the latter is zero because the
// section is symmetric about y.
TEST(KernelEntries, ConsecutiveComputationsDoNotShowEachOthersResults) {
    KorvenCommon& c = design_section();
    const double ref_y = c.result_at(21), ref_z = c.result_at(22);
    EXPECT_NEAR(ref_z, 0.0, 1e-12);
    Results design{}, resultants{};
    std::int32_t mode = kModeDesign;
    const double dvalues[6] = {0, 100, 0, 1.75, 0.1, 2.0};
    // Detail switch 1, silent trace, design of group 2 only, which is the 10 cm² bar group at z =
    // 0.20.
    ASSERT_EQ(korven_compute(mode, dvalues, std::array<std::int32_t, 4>{1, -1, 2, 2}, design), 0);
    EXPECT_NE(design[19], 0.0);
    EXPECT_NE(design[22 + 5], 0.0);  // detailed point stresses
    mode = kModeResultants;
    const double values[6] = {90.0, -3.5, 5.0};
    ASSERT_EQ(korven_compute(mode, values, std::array<std::int32_t, 4>{0, -1, 2, 0}, resultants), 0);
    // The mode is passed by reference, and after a resultant computation it must still read 1.
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(resultants[18], 0.0);
    EXPECT_EQ(resultants[19], 0.0);
    EXPECT_EQ(resultants[6], 0.0);
    EXPECT_EQ(resultants[22 + 5], 0.0);
    EXPECT_EQ(resultants[534], 0.0);
    EXPECT_EQ(resultants[20], ref_y);
    EXPECT_EQ(resultants[21], ref_z);
    EXPECT_EQ(design[20], ref_y);
    EXPECT_EQ(c.mue, 1.0);
    // Mode 1 with the fibre 2 on the steel: the plane from the concrete edge to the bar.
    EXPECT_EQ(resultants[1], 5.0);
    EXPECT_NEAR(resultants[15], -3.5, 1e-9);
    EXPECT_NEAR(resultants[17], 5.0, 1e-9);
}

// With value 0 on the chosen fibre, the gradient in r[14] is the 3.5 of the second value spread
// over the distance from the compressed edge at z = −0.25. On the concrete the distance is 0.5 m,
// giving 7.0. On the bar at 0.20 it is 0.45 m, giving about 7.78.
TEST(KernelEntries, FibreTwoOnTheConcreteOrOnTheSteel) {
    KorvenCommon& c = design_section();
    Results r{};
    std::int32_t mode = kModeResultants;
    const double values[6] = {90.0, -3.5, 0.0};
    // On the concrete: the far concrete edge at 0.
    ASSERT_EQ(korven_compute(mode, values, std::array<std::int32_t, 4>{0, -1, 1, 0}, r), 0);
    EXPECT_NEAR(r[16], 0.0, 1e-9);
    EXPECT_NEAR(r[14], 3.5 / 0.5, 1e-9);
    // On the steel: the bar at 0, which stays "not given" for the tensile strength.
    mode = kModeResultants;
    ASSERT_EQ(korven_compute(mode, values, std::array<std::int32_t, 4>{0, -1, 2, 0}, r), 0);
    EXPECT_NEAR(r[17], 0.0, 1e-9);
    EXPECT_NEAR(r[14], 3.5 / 0.45, 1e-9);
    EXPECT_EQ(r[1], 0.0);
    (void)c;
}

// A safety computation with all values zero fails numerically, yet korven_compute still returns 0.
// The failure shows only as error word 1, and r[6] stays 0. The next valid call sets the word back
// to 0, and its r[6] exceeds 1.
TEST(KernelEntries, NumericalFailureIsReportedInTheErrorWordOnly) {
    design_section();
    Results r{};
    std::int32_t mode = kModeSafety;
    const double values[6] = {0, 0, 0};
    EXPECT_EQ(korven_compute(mode, values, std::array<std::int32_t, 4>{0, -1, 0, 0}, r), 0);
    EXPECT_EQ(korven_error_word(), 1);
    EXPECT_EQ(r[6], 0.0);
    mode = kModeSafety;
    const double fine[6] = {0, 100, 0};
    EXPECT_EQ(korven_compute(mode, fine, std::array<std::int32_t, 4>{0, -1, 0, 0}, r), 0);
    EXPECT_EQ(korven_error_word(), 0);
    EXPECT_GT(r[6], 1.0);
}

// Two runs of the kernel in one process: the first ends without closing its report (as a
// design that stops does); its file is whole at its end, and the second run, which opens no
// file, starts with its own storage and error word and reports on the screen, not into the
// first run's file.
TEST(KernelRuns, ASecondRunInTheProcessStartsCleanAndWritesNothingIntoTheFirstRunsFile) {
    testsupport::ScratchDir dir(true);
    {
        // The first run is scoped, so it ends with its report still open before the file is read
        // back below.
        KernelRun first;
        ASSERT_EQ(korven_open("", (dir / "first.out").string(), "Erster", 8), 0);
        report_line(8, " erster Lauf");
        testing::internal::CaptureStdout();
        // A second open into a directory that does not exist returns 1, prints its message
        // (captured and dropped) and sets the error word. The first report stays open.
        EXPECT_EQ(korven_open("", (dir / "missing" / "first.out").string(), "Erster", 9), 1);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(korven_error_word(), 1);
    }
    const std::string first = testsupport::read_text(dir / "first.out");
    EXPECT_NE(first.find(" erster Lauf"), std::string::npos);

    // A new run starts with error word 0, an empty project name and output unit 0.
    KernelRun second;
    EXPECT_EQ(korven_error_word(), 0);
    EXPECT_EQ(korven_common().project_name, "");
    EXPECT_EQ(korven_common().output_unit, 0);
    // With an empty report path, lines written to unit 8 go to stdout.
    EXPECT_EQ(korven_open("", "", "Zweiter", 8), 0);
    testing::internal::CaptureStdout();
    report_line(8, " zweiter Lauf");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " zweiter Lauf\n");
    EXPECT_EQ(korven_close(), 0);
    // The first run's file must be unchanged byte for byte by everything the second run did.
    EXPECT_EQ(testsupport::read_text(dir / "first.out"), first);
}

// A negative fourth argument to korven_open sets trace level −1, while 8 sets 0. Without a path,
// open and close create nothing in the directory. With a path, the report holds " akn= 8".
TEST(KernelEntries, OpenWithoutOutputTouchesNoFileAndCloseIsQuiet) {
    testsupport::ScratchDir dir(true);
    EXPECT_EQ(korven_open("", "", "Projekt", -1), 0);
    EXPECT_EQ(korven_common().trace_level, -1);
    EXPECT_EQ(korven_close(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // With a report file: opened, written and closed.
    EXPECT_EQ(korven_open("", (dir / "kernel.out").string(), "Projekt", 8), 0);
    EXPECT_EQ(korven_common().trace_level, 0);
    EXPECT_EQ(korven_common().project_name, "Projekt");
    EXPECT_EQ(korven_close(), 0);
    EXPECT_NE(testsupport::read_text(dir / "kernel.out").find(" akn= 8"), std::string::npos);

    // A report file that cannot be created.
    testing::internal::CaptureStdout();
    EXPECT_EQ(korven_open("", (dir / "missing" / "kernel.out").string(), "Projekt", 8), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("kann nicht geoeffnet werden!!"), std::string::npos);
    // Sets output_unit to −1 in the shared block after the failed open, as the report test at the
    // end does after closing.
    korven_common().output_unit = -1;
}

}  // namespace

namespace {

// For each trace level 0..3, the section report and one computation per mode go into a fresh file.
// The file must hold every block heading. The entry trace " einsprung programm" appears only above
// level 0.
TEST(KernelReport, EveryModeAtEveryTraceLevelWritesItsBlocks) {
    testsupport::ScratchDir dir;
    for (int level = 0; level <= 3; ++level) {
        const auto file = dir / ("trace" + std::to_string(level) + ".txt");
        design_section();
        ASSERT_EQ(korven_open("", file.string(), "Projekt", 8), 0);
        // Switches the reference to the ideal centroid before section_report; the file is then
        // checked for the "IDEELLEN SCHWERPUNKT:" heading.
        calc::concrete::kernel::korven_common().reference_option = kIdealCentroid;
        section_report(8, 1);
        Results r{};
        const double v1[6] = {90.0, -3.5, 5.0};
        const double v2[6] = {-300, 80, 10};
        const double v4[6] = {0, 100, 0, 1.75, 0.05, 4.0};
        std::int32_t mode = kModeResultants;
        EXPECT_EQ(korven_compute(mode, v1, std::array<std::int32_t, 4>{1, level, 2, 0}, r), 0);
        // The strain-state and safety modes share the inputs v2, and each must leave error word 0.
        for (std::int32_t m : {kModeStrainState, kModeSafety}) {
            mode = m;
            EXPECT_EQ(korven_compute(mode, v2, std::array<std::int32_t, 4>{1, level, 0, 0}, r), 0);
            EXPECT_EQ(korven_error_word(), 0) << m << " at " << level;
        }
        mode = kModeDesign;
        EXPECT_EQ(korven_compute(mode, v4, std::array<std::int32_t, 4>{1, level, 2, 2}, r), 0);
        EXPECT_EQ(korven_error_word(), 0) << "design at " << level;
        // The design's r[6] must come out at the fourth input value, 1.75, within 0.001.
        EXPECT_NEAR(r[6], 1.75, 0.001);
        EXPECT_EQ(korven_close(), 0);
        const std::string text = testsupport::read_text(file);
        for (const char* heading : {"SPANNUNGSRESULTIERENDE", "DEHNUNGSZUSTAND", "SICHERHEITSNACHWEIS", "BEMESSUNG",
                                    "MATERIALDEHNUNGEN UND ZG. SPANNUNGEN:", "IDEELLEN SCHWERPUNKT:", "R.U/R"})
            EXPECT_NE(text.find(heading), std::string::npos) << heading << " at " << level;
        if (level > 0) {
            EXPECT_NE(text.find(" einsprung programm sicher"), std::string::npos);
        } else {
            EXPECT_EQ(text.find(" einsprung programm"), std::string::npos);
        }
    }
    calc::concrete::kernel::korven_common().output_unit = -1;
}

}  // namespace
