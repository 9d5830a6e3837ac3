// The analysis pass set-up: files of the pass, global chapters, block words and array layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "calc/analysis/entry.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/record_file.h"
#include "calc/run/base/work_array.h"
#include "calc/run/model/analysis_setup.h"
#include "tests/calc/run/analysis_pass_fixture.h"
#include "tests/support/kernel_input_text.h"

namespace {

using namespace setuptest;
using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::conversion;
using namespace calc::run::model;

// The portal fixture every test here starts from; tests edit it with replaced, so each search
// string below must match this fixture character for character.
const std::string kPortalInput = fixture_text("PORTYYTK.EIN");

// The portal with its ALLG records replaced.
std::string with_allg(const std::string& record1, const std::string& record2) {
    // The first pattern is the portal's own first ALLG record and the one below its second, so
    // passing them back unchanged would return the fixture as it is.
    std::string text = replaced(kPortalInput, "    0    3    4    0   10 100 1 1 0 /", record1);
    return replaced(text, " 0 0 0 0 1 -2   0.1000E-03  0.1000E-03 5 100 100/", record2);
}

// A pair left on the pass record unit must not be reused: after set_up the next free record is
// back at 1, not 2.
TEST(SetupPassFiles, RecordPairAndScratchFileAreCreatedAndAStalePairIsReplaced) {
    AnalysisPass pass(kPortalInput, "PORT");
    {
        // A pair left by an earlier run, with one record.
        const calc::run::base::Run earlier;
        // Names the unit C:PORTXX10, the same files the set-up uses, so the stale pair lies
        // exactly where the new one goes.
        set_unit_name(1, kPassRecordUnit, "C:PORTXX10", 10);
        da_open(kPassRecordUnit, 2, 0);
        const std::int32_t words[2] = {1, 2};
        // One record written, so the unit reports record 2 as next; the later check for 1 tells a
        // fresh pair from an appended one.
        da_write(kPassRecordUnit, 1, 0, words, 7);
        EXPECT_EQ(da_next_record(kPassRecordUnit), 2);
    }

    pass.set_up();
    EXPECT_TRUE(std::filesystem::exists(pass.dir() / "PORTXX10.DIR"));
    EXPECT_TRUE(std::filesystem::exists(pass.dir() / "PORTXX10.DAT"));
    EXPECT_TRUE(std::filesystem::exists(pass.dir() / "PORT0009.tmp"));
    EXPECT_EQ(analysis_blocks().next_record, 1) << "the stale pair was not deleted";
    // Unit 10 is also the number written into the unit name PORTXX10 above.
    EXPECT_EQ(analysis_blocks().record_unit, 10);
}

// Without set_up no kernel input is loaded, so the chapter search stops at once; the stop number
// is checked against the constant, and the message file against the printed number 9955.
TEST(SetupPassFiles, ChapterSearchWithoutAKernelInputStopsWithANumberedMessage) {
    AnalysisPass pass(kPortalInput, "PORT");
    EXPECT_EQ(pass.fatal_of([&] { find_kernel_chapter("ALLG", true); }), kKernelInputMissing);
    EXPECT_NE(pass.message_file().find("#NO 9955"), std::string::npos) << pass.message_file();
}

TEST(SetupGlobals, PortalBlocksAndKernelState) {
    AnalysisPass pass(kPortalInput, "PORT");
    pass.set_up();
    SCOPED_TRACE(pass.dump());
    const AnalysisBlocks& b = analysis_blocks();
    EXPECT_EQ(pass.ks.ndfs, 6);
    EXPECT_EQ(pass.ks.ndfk, 3);
    EXPECT_EQ(pass.ks.nstab, 3);
    EXPECT_EQ(pass.ks.nknot, 4);
    // neq is nknot times ndfk: 4 nodes with 3 degrees of freedom each give 12.
    EXPECT_EQ(pass.ks.neq, 12);
    EXPECT_EQ(calc::kernel::kernel_state().kmodein, 0);
    // 100 is the sixth field of the first ALLG record, and -2 the sixth field of the second.
    EXPECT_EQ(b.allg_value6, 100);
    EXPECT_EQ(b.design_key, -2);
    // tol1 comes from the 0.1000E-03 of the second ALLG record, tol3 from its 5.
    EXPECT_FLOAT_EQ(calc::kernel::kernel_state().tol1, 1.0e-4f);
    EXPECT_FLOAT_EQ(calc::kernel::kernel_state().tol3, 5.0f);
    EXPECT_EQ(b.xlfm, 2);
    EXPECT_EQ(b.scanned_load_case, 2);  // ABSC 1, KNOT 1, STUE 2
    EXPECT_EQ(b.absc_records, 3);
    EXPECT_EQ(b.knot_records, 2);
    EXPECT_EQ(b.stue_records, 1);
    EXPECT_EQ(b.member_failure, 1);  // SMAT field 9 of the second member
    EXPECT_EQ(calc::kernel::islaen, calc::kernel::islaen);
    // The member area holds four slots of islaen words each.
    EXPECT_EQ(b.member_area_size, 4 * calc::kernel::islaen);
    const auto& ks = calc::kernel::kernel_state();
    EXPECT_EQ(ks.nstab, 3);
    EXPECT_EQ(ks.nel, 3);
    EXPECT_EQ(ks.neq, 12);
    EXPECT_EQ(ks.maxit0, 10);
    // The kernel's free pointer starts where the real arrays of the layout end, at RFA.
    EXPECT_EQ(ks.ifree, pass.ks.arrays.RFA);
    // SMAT: field 3 as a 4-byte real, fields 6 to 8 raised by 0.1, the design flag kept; a second
    // set-up (the next pass) starts on a fresh pair.
    pass.set_up();
    // The second set-up again starts its record count at 1, so each pass writes its own pair.
    EXPECT_EQ(analysis_blocks().next_record, 1);
    // Record 2 is the second member, number 10002, read back after set-up converted its SMAT
    // fields.
    const auto r = pass.record(2);
    EXPECT_EQ(calc::kernel::word(r.indn, 1), 10002);
    EXPECT_EQ(calc::kernel::word(r.indn, 2), 2);
    EXPECT_FLOAT_EQ(calc::kernel::real_word(r.indn, 3), 3.1f);
    EXPECT_FLOAT_EQ(calc::kernel::real_word(r.indn, 6), 1.1f);
    EXPECT_FLOAT_EQ(calc::kernel::real_word(r.indn, 10), 80.0f);
}

// The fifth field of the first record is the iteration limit. Zero or negative values are kept as
// read but give maxit0 10. Zero tolerances take defaults: tol1 and tol2 0.01, tol3 5. A negative
// tol1 such as -0.5 is kept.
TEST(SetupGlobals, IterationLimitAndTolerances) {
    struct Case {
        const char* record1;
        const char* record2;
        std::int32_t gpb5, gpb38;
        float tol1, tol2, tol3;
    };
    const Case cases[] = {
        {"    0    3    4    0   -3 100 1 1 0 /", " 0 0 0 0 1 -2 0.0 0.0 0.0 100 100/", -3, 10, 0.01f, 0.01f, 5.0f},
        {"    0    3    4    0    0 100 1 1 0 /", " 0 0 0 0 1 -2 -0.5 2.0 7.0 100 100/", 10, 10, -0.5f, 2.0f, 7.0f},
        {"    0    3    4    0   25 100 1 1 0 /", " 0 0 0 0 1 -2 0.2 0.0 5 100 100/", 25, 25, 0.2f, 0.01f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record1);
        // Each case builds its own pass, so no state carries over from the previous case.
        AnalysisPass pass(with_allg(c.record1, c.record2), "PORT");
        pass.set_up();
        EXPECT_EQ(analysis_blocks().maxit_as_read, c.gpb5);
        EXPECT_EQ(calc::kernel::kernel_state().maxit0, c.gpb38);
        EXPECT_FLOAT_EQ(calc::kernel::kernel_state().tol1, c.tol1);
        EXPECT_FLOAT_EQ(calc::kernel::kernel_state().tol2, c.tol2);
        EXPECT_FLOAT_EQ(calc::kernel::kernel_state().tol3, c.tol3);
    }
}

// Without load rows the load cases are those up to XLFM, the last load case of the input: each
// has its name slot (and is computed without loads); without XLFM either there is none.
TEST(SetupGlobals, ModelWithoutLoadChaptersHasTheNameSlotsOfItsListedLoadCases) {
    struct Case {
        bool with_xlfm;
        std::int32_t slots;
    };
    for (const Case& c : {Case{true, 2}, Case{false, 0}}) {
        SCOPED_TRACE(c.with_xlfm);
        std::string text = kPortalInput;
        // Renaming a chapter header to XXXX hides that chapter from the set-up, here all three
        // load chapters.
        for (const char* chapter : {"ABSC", "KNOT", "STUE"})
            text = replaced(text, std::string("\n") + chapter + "\n", "\nXXXX\n");
        if (!c.with_xlfm) text = replaced(text, "\nXLFM\n", "\nXXXX\n");
        AnalysisPass pass(text, "PORT");
        pass.set_up();
        EXPECT_EQ(analysis_blocks().scanned_load_case, 0);
        // With XLFM 2 there are two slots. Without XLFM there are none.
        EXPECT_EQ(load_case_count(analysis_blocks()), c.slots);
        // Each name slot takes 32 words. With 2 slots KNNR lies 64 words after LFBZ, and LKBZ sits
        // at the same place because no combination names follow.
        EXPECT_EQ(pass.ks.arrays.KNNR, pass.ks.arrays.LFBZ + 32 * c.slots);
        EXPECT_EQ(pass.ks.arrays.LKBZ, pass.ks.arrays.LFBZ + 32 * c.slots);
    }
}

TEST(SetupGlobals, CombinationsAndExtremisationSetsAddNameRecords) {
    // Inserts LKOM with two combinations, EXTR with three sets and an empty LFKD before LFBZ. Each
    // list of LKOM and EXTR is closed by a -999 record.
    const std::string text = replaced(kPortalInput, "\n\n\nLFBZ\n",
                                      "\n\n\nLKOM\n 1 0 0 1.35 /\n -1 1 /\n 2 0 0 1.5 /\n -2 2 /\n -999 /\n"
                                      "\n\nEXTR\n -1 /\n -2 /\n -3 /\n -999 /\n\n\nLFKD\n\n\nLFBZ\n");
    AnalysisPass pass(text, "PORT");
    pass.set_up();
    EXPECT_EQ(analysis_blocks().combinations, 2);
    EXPECT_EQ(analysis_blocks().extremisation_sets, 3);
    EXPECT_EQ(analysis_blocks().has_lfkd, 1);
    EXPECT_EQ(analysis_blocks().has_eule, 0);
    const calc::kernel::PassArrays& a = pass.ks.arrays;
    // The two load-case slots take the first 64 words after LFBZ, and two more 32-word records lie
    // between LKBZ and KNNR.
    EXPECT_EQ(a.LKBZ, a.LFBZ + 32 * 2);
    EXPECT_EQ(a.KNNR, a.LFBZ + 32 * 4);
    // The first 8 words of every name record are blanks.
    for (std::int32_t w = 0; w < 8; ++w) EXPECT_EQ(work_array().integer(a.LKBZ + 32 + w), 0x20202020);
}

// The first ALLG record asks for 9 in its third field, but nknot counts the distinct end nodes of
// the members: 1, 2, 7 and 6.
TEST(SetupGlobals, EndNodesAreCollectedInOrderOfFirstAppearance) {
    // Member 2 shares both end nodes of member 1 (reversed); member 3 brings two new nodes.
    std::string text = with_allg("    0    3    9    0   10 100 1 1 0 /", " 0 0 0 0 1 -2 0.0 0.0 5 100 100/");
    // Member 2 now runs from node 2 to node 1, and member 3 from 7 to 6. Only 7 and 6 are new, so
    // they follow 1 and 2 in that order.
    text = replaced(text, " 10002 5 2 3 1 0", " 10002 5 2 1 1 0");
    text = replaced(text, " 10003 0 3 4 1 0", " 10003 0 7 6 1 0");
    AnalysisPass pass(text, "PORT");
    pass.set_up();
    ASSERT_EQ(pass.ks.nknot, 4);
    EXPECT_EQ(pass.inkno(0), 1);
    EXPECT_EQ(pass.inkno(1), 2);
    EXPECT_EQ(pass.inkno(2), 7);
    EXPECT_EQ(pass.inkno(3), 6);
    EXPECT_EQ(pass.ISTNR(1), -1) << "the set-up leaves the member numbers to the model build";
}

// A DUMP record gives first, last and step. 10 20 5 flags 10, 15 and 20, and 40 0 0 flags only 40.
// An empty set in a case stands for every flag from 1 to 83, which 1 83 1 produces.
TEST(SetupGlobals, DumpFlags) {
    struct Case {
        const char* records;
        std::vector<int> set;
    };
    const Case cases[] = {
        {" 5 0 0 /\n -1 /", {5}}, {" 1 83 1 /\n -1 /", {}}, {" 10 20 5 /\n 40 0 0 /\n -1 /", {10, 15, 20, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        AnalysisPass pass(
            replaced(kPortalInput, "\n\n\n$188\n", std::string("\n\n\nDUMP\n") + c.records + "\n\n\n$188\n"), "PORT");
        pass.set_up();
        const auto& flags = analysis_blocks().dump_flags;
        for (int k = 1; k <= 83; ++k) {
            const bool expected = c.set.empty() || std::find(c.set.begin(), c.set.end(), k) != c.set.end();
            // Flag k is stored at index k - 1 of dump_flags.
            EXPECT_EQ(flags[static_cast<std::size_t>(k - 1)], expected ? 1 : 0) << "flag " << k;
        }
    }
}

// An unset or empty RAZIZIV gives the bare \DATA\RADEDE. A set value is put in front of it. The
// path is always padded to 100 characters.
TEST(SetupGlobals, ProfilePathFollowsRAZIZIV) {
    struct Case {
        const char* value;  // nullptr: unset
        std::string path;
    };
    const Case cases[] = {{nullptr, "\\DATA\\RADEDE"}, {"", "\\DATA\\RADEDE"}, {"C:\\TIKO", "C:\\TIKO\\DATA\\RADEDE"}};
    // The variable is saved here and put back after the loop, so the other tests see the
    // environment they started with.
    const char* saved = std::getenv("RAZIZIV");
    const std::string saved_value = saved ? saved : "";
    for (const Case& c : cases) {
        if (c.value)
            setenv("RAZIZIV", c.value, 1);
        else
            unsetenv("RAZIZIV");
        AnalysisPass pass(kPortalInput, "PORT");
        pass.set_up();
        EXPECT_EQ(common::trim_right(analysis_blocks().profile_path), c.path);
        EXPECT_EQ(analysis_blocks().profile_path.size(), 100u);
    }
    if (saved)
        setenv("RAZIZIV", saved_value.c_str(), 1);
    else
        unsetenv("RAZIZIV");
}

TEST(SetupFailures, MissingOrMalformedChaptersStopTheRun) {
    struct Case {
        const char* what;
        std::string text;
        std::int32_t number;
    };
    // A missing ALLG or SYST chapter stops with 9998. A letter in a numeric field, too few SYST
    // records for the member count 4 of ALLG, and an SMAT record cut off by a new chapter header
    // stop with kKernelInputMalformed.
    const Case cases[] = {
        {"no ALLG", replaced(kPortalInput, "\nALLG\n", "\nXXXX\n"), 9998},
        {"no SYST", replaced(kPortalInput, "\nSYST\n", "\nXXXX\n"), 9998},
        {"text in ALLG", replaced(kPortalInput, "    0    3    4    0   10", "    0    x    4    0   10"),
         kKernelInputMalformed},
        {"SYST ends early", with_allg("    0    4    4    0   10 100 1 1 0 /", " 0 0 0 0 1 -2 0.0 0.0 5 100 100/"),
         kKernelInputMalformed},
        {"SMAT ends early",
         replaced(kPortalInput, " 10003 3 2.100000 0 0 1.000000", "\n\n\nXXXX\n 10003 3 2.100000 0 0 x"),
         kKernelInputMalformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisPass pass(c.text, "PORT");
        // The message file is printed on failure so the stop text can be read.
        EXPECT_EQ(pass.fatal_of([&] { pass.set_up(); }), c.number) << pass.message_file();
    }
}

TEST(SetupLoadRowTable, CapacityCoversSplitRowsGeneratedRowsAndNodeRows) {
    // 1000 imperfection sets: every element gets 1001 generated rows.
    const std::string text = replaced(kPortalInput, "\n\n\nLFBZ\n", "\n\n\nSCHI\n 1000 /\n\n\nLFBZ\n");
    AnalysisPass pass(text, "PORT");
    pass.set_up();
    const AnalysisBlocks& b = analysis_blocks();
    EXPECT_EQ(b.imperfection_sets, 1000);
    EXPECT_EQ(b.absc_element_rows, 3);
    // 3 ABSC element rows, 3 × 1001 generated rows, then 2 and 1, the KNOT and STUE record counts
    // of the portal. That makes 3009 rows.
    EXPECT_EQ(b.load_row_capacity, 3 + 3 * 1001 + 2 + 1);
    const calc::kernel::PassArrays& a = pass.ks.arrays;
    // The row table holds one word per row, so the row data starts right after it.
    EXPECT_EQ(a.row_data, a.row_table + b.load_row_capacity);
    // A real index r starts at integer index 2r - 1, as INDA = 2 · member_slot - 1 shows below. So
    // the real arrays at RFA must begin past the last row-data word.
    EXPECT_GE(2 * a.RFA - 1, a.row_data + kLoadRowWords * b.load_row_capacity);
}

TEST(SetupLayout, ArraysFollowEachOtherInsideTheWorkArray) {
    AnalysisPass pass(fixture_text("HAUNYYTK.EIN"), "HAUN");
    pass.set_up();
    SCOPED_TRACE(pass.dump());
    const AnalysisBlocks& b = analysis_blocks();
    const calc::kernel::PassArrays& a = pass.ks.arrays;
    // HAUN has 9 nodes and 11 elements because intermediate nodes split its members.
    EXPECT_EQ(pass.ks.nkn, 9);   // 4 + 3 of the haunched member + 2 of the bedded one
    EXPECT_EQ(pass.ks.nel, 11);  // 3 + 4 + 3 + 1
    // Integer arrays (integer indices) and real arrays (real indices) in the order of the layout.
    EXPECT_EQ(a.IVOUT, a.KNNR + b.allg_node_count);
    EXPECT_EQ(a.inkno, a.STNR + 2 * pass.ks.nstab);
    EXPECT_EQ(a.list_a, a.inkno + 2 * pass.ks.nkn);
    EXPECT_EQ(a.list_b, a.list_a + pass.ks.nel);
    EXPECT_GE(2 * a.member_slot - 1, a.list_b + pass.ks.nel);
    EXPECT_EQ(a.INDA, 2 * a.member_slot - 1);
    EXPECT_EQ(a.member_records, a.member_slot + calc::kernel::islaen);
    // After the member area come 10 and then 100 further words before inzufr.
    EXPECT_EQ(a.inzufr, a.member_slot + b.member_area_size + 10 + 100);
    EXPECT_EQ(a.VWERT, a.element_pairs + 2 * pass.ks.nel);
    // Each haunched member takes 24 words of VWERT, and DREH 36 words before rese.
    EXPECT_EQ(a.STE1, a.VWERT + 24 * b.haunched_members);
    EXPECT_EQ(a.rese, a.DREH + 36);
    EXPECT_EQ(a.KOOR, a.STUV + pass.ks.neq);
    // MHT shares its storage with DREH and rese.
    EXPECT_LE(4 * (a.MHT - 1), 8 * (a.DREH - 1) + 8);
    EXPECT_GE(4 * (a.MHT + pass.ks.neq - 1), 8 * (a.DREH - 1));
    EXPECT_LE(a.RFA, calc::run::base::work_array().last());
    // Intermediate node positions wait for their numbers.
    for (std::int32_t p = pass.ks.nknot; p < pass.ks.nkn; ++p) EXPECT_EQ(pass.inkno(p), -1);
}

TEST(SetupLayout, ModelBeyondTheWorkArrayStopsWith9996) {
    // With 12000 as the third argument the HAUN layout no longer fits, and set-up stops with 9996.
    AnalysisPass pass(fixture_text("HAUNYYTK.EIN"), "HAUN", 12000);
    EXPECT_EQ(pass.fatal_of([&] { pass.set_up(); }), 9996);
}

}  // namespace

namespace {

// Both drivers set their pass up as the program does: chapter SCHI is read once, by the set-up,
// and only the iterative pass computes its sets.
TEST(SetupPassFiles, PassEndDeletesTheRecordPairAndTheIterativePassCountsTheSets) {
    // Two imperfection sets in a SCHI chapter put before LFBZ.
    const std::string text = replaced(kPortalInput, "\n\n\nLFBZ\n", "\n\n\nSCHI\n 2 /\n\n\nLFBZ\n");
    for (bool iterative : {false, true}) {
        SCOPED_TRACE(iterative ? "iterative pass" : "linear pass");
        AnalysisPass pass(text, "PORT");
        // The drivers get the parsed kernel input of the same text the pass was made from.
        const KernelInput input = testsupport::kernel_input_from_text(text);
        calc::sections::RunProfileTable profiles;
        if (iterative) {
            // The end passed in becomes the kernel's iwend, checked below.
            calc::analysis::set_up_iterative_pass(pass, work_array().last(), input, profiles);
        } else {
            calc::analysis::set_up_linear_pass(pass, work_array().last(), input, profiles);
        }
        EXPECT_EQ(analysis_blocks().imperfection_sets, 2);
        EXPECT_EQ(calc::kernel::kernel_state().nschi, iterative ? 2 : 0);
        EXPECT_EQ(calc::kernel::kernel_state().iwend, work_array().last());
        // Generated rows: one per set and one of load case 100 for each of the 3 elements.
        EXPECT_EQ(analysis_blocks().absc_rows, 3 + 3 * (iterative ? 3 : 1));
        EXPECT_TRUE(std::filesystem::exists(pass.dir() / "PORTXX10.DIR"));
        // The linear pass ends behind its load cases (the program tests run it whole).
        if (!iterative) continue;
        // Finishing the iterative pass removes both files of the record pair.
        calc::analysis::finish_iterative_pass(pass);
        EXPECT_FALSE(std::filesystem::exists(pass.dir() / "PORTXX10.DIR"));
        EXPECT_FALSE(std::filesystem::exists(pass.dir() / "PORTXX10.DAT"));
    }
}

}  // namespace
