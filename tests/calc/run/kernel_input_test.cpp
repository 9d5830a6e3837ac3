/*
 * Tests the key-line search find_block, the block listing print_block, int_to_digits and
 * calc_start. The Input fixture wraps a fixed text in a LineReader and keeps the echo and found
 * words that find_block reads and writes by reference. ListingFile opens a listing in a scratch
 * folder and closes it when its text is read. Searches in one test share one reader, so each call
 * depends on where the one before it left the position.
 */
#include "calc/run/model/kernel_input.h"
#include "calc/kernel/entry.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "calc/run/base/listing.h"
#include "calc/run/base/run_start.h"
#include "calc/run/base/run_status.h"
#include "calc/run/base/work_array.h"
#include "platform/kvx/entry.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::model;

// FEST ends in CR LF, SYSTEM01 is followed by an empty line, SCHLUSS carries a trailing blank, and
// LAST lies behind it.
const char* const kKernelInput =
    "\n\nKOOR\n 1 0.0 0.0 /\n\n\nFEST\r\n 1 1 1 /\n\n\nSYSTEM01\n\n\nSYSTEM02\n 7 /\n"
    "SCHLUSS \n\n\nLAST\n";

struct Input {
    std::istringstream stream{kKernelInput};
    common::LineReader lines{stream, "TESTYYTK.EIN"};
    std::int32_t echo = -6;
    std::int32_t found = 0;
    std::string next() {
        std::string line;
        lines.next_line(line);
        return line;
    }
};

TEST(FindBlock, PositionsBehindTheKeyLine) {
    Input in;
    // true searches from the top; found becomes 1 and the reader stands on the line behind the
    // key.
    find_block(in.lines, true, in.echo, in.found, 0, "FEST");
    EXPECT_EQ(in.found, 1);
    EXPECT_EQ(in.next(), " 1 1 1 /");  // CR LF line ends are read as well
}

TEST(FindBlock, ASearchFromTheCurrentLineFindsNothingBehindIt) {
    Input in;
    find_block(in.lines, true, in.echo, in.found, 0, "FEST");
    // false searches on from the current line, and KOOR lies before FEST, so found is -1.
    find_block(in.lines, false, in.echo, in.found, 0, "KOOR");
    EXPECT_EQ(in.found, -1);
    find_block(in.lines, true, in.echo, in.found, 0, "KOOR");
    EXPECT_EQ(in.found, 1);
}

TEST(FindBlock, EightCharacterModeAndTheEndOfData) {
    Input in;
    // Mode 100 compares eight characters and tells SYSTEM02 from SYSTEM01; mode 0 compares four,
    // so SYST matches SYSTEM01 first.
    find_block(in.lines, true, in.echo, in.found, 100, "SYSTEM02");
    EXPECT_EQ(in.found, 1);
    EXPECT_EQ(in.next(), " 7 /");
    find_block(in.lines, true, in.echo, in.found, 0, "SYST");  // four characters: the first SYST line
    EXPECT_EQ(in.found, 1);
    EXPECT_EQ(in.next(), "");
    find_block(in.lines, true, in.echo, in.found, 0, "LAST");  // behind SCHLUSS: never found
    EXPECT_EQ(in.found, -1);
    // Mode 100 does not reach LAST either.
    find_block(in.lines, true, in.echo, in.found, 100, "LAST");
    EXPECT_EQ(in.found, -1);
}

TEST(FindBlock, AMissingChapterIsFatalWhenTheModeAsksForIt) {
    testsupport::ScratchDir dir(true);
    ScopedStopHandler stop;
    set_run_identifier("KERN");
    run_status(99);
    Input in;
    testing::internal::CaptureStdout();
    // Mode 1 makes the missing LAST fatal with stop 9998, and the .ERF file named after the run
    // identifier receives the number and the key.
    EXPECT_EQ(fatal_stop_number([&] { find_block(in.lines, true, in.echo, in.found, 1, "LAST"); }), 9998);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testsupport::read_text(dir / "KERN.ERF"), " #NO 9998 LAST\n");
}

TEST(FindBlock, EchoRecordSwitchesTheCopyToTheListing) {
    testsupport::ScratchDir dir(true);
    ASSERT_TRUE(open_listing("ECHO"));
    std::istringstream stream("A\nECHO\nB\nKEY1\nC\n");
    common::LineReader lines(stream);
    std::int32_t echo = -6, found = 0;
    // The ECHO line met during the search turns echo from -6 to 6; lines after it are copied, so B
    // and KEY1 reach the listing, but A and ECHO do not.
    find_block(lines, true, echo, found, 0, "KEY1");
    close_listing();
    EXPECT_EQ(echo, 6);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(testsupport::read_text(dir / "ECHOxx.dru"), "B\nKEY1\n");
}

struct ListingFile {
    testsupport::ScratchDir dir{true};
    ListingFile() { EXPECT_TRUE(open_listing("LIST")); }
    std::string text() {
        // Closing first puts the whole listing on disk, so text() is meant to be called once per
        // fixture.
        close_listing();
        return testsupport::read_text(dir / "LISTxx.dru");
    }
};

TEST(PrintBlock, EmptyShapePrintsTheLeerLine) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    ListingFile file;
    // The name is printed cut to four characters; zero columns print the LEER line instead of
    // values.
    print_block(pass.wa, "KOORDINATEN", 7, 3, 0, 1);
    EXPECT_EQ(file.text(), "\n KOOR Index       7 Zeilen       3 Spalten       0\n BLOCK *****  LEER  ********\n");
}

TEST(PrintBlock, IntegersTenPerLineOneSequencePerRow) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    ListingFile file;
    LocalWorkArray local(20);
    for (int i = 1; i <= 24; ++i) work_array().integer(i) = i;
    // The last argument 0 selects integers. MHT prints 12 rows of one column, ten to a line. LM
    // reads 2 by 3 values column by column from index 1, so row 1 is 1, 3, 5 and row 2 is 2, 4, 6.
    print_block(pass.wa, "MHT", 1, 12, 1, 0);
    print_block(pass.wa, "LM", 1, 2, 3, 0);
    EXPECT_EQ(file.text(),
              "\n MHT  Index       1 Zeilen      12 Spalten       1\n"
              "         1         2         3         4         5         6         7         8         9        10\n"
              "        11        12\n"
              "\n LM   Index       1 Zeilen       2 Spalten       3\n"
              "         1         3         5\n"
              "         2         4         6\n");
}

TEST(PrintBlock, RealsInGeneralNumericForm) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    ListingFile file;
    LocalWorkArray local(40);
    const double values[] = {1.5, -0.25, 123456.0, 0.0};
    for (int i = 0; i < 4; ++i) work_array().real(1 + i) = values[i];
    // The last argument 1 selects reals: 1.5 and -0.25 print in fixed form, while 123456 and 0
    // print in exponent form.
    print_block(pass.wa, "VEKT", 1, 4, 1, 1);
    for (int i = 1; i <= 14; ++i) work_array().real(i) = i;
    // Only the first seven of the fourteen stored values are printed, as 1 row by 7 columns.
    print_block(pass.wa, "WIDE", 1, 1, 7, 1);
    EXPECT_EQ(file.text(),
              "\n VEKT Index       1 Zeilen       4 Spalten       1\n"
              "   1.5000    -0.25000     0.12346E+06 0.00000E+00\n"
              "\n WIDE Index       1 Zeilen       1 Spalten       7\n"
              "    1.0       2.0       3.0       4.0       5.0       6.0       7.0    \n");
}

TEST(IntToDigits, WritesAtMostFiveCharacters) {
    struct Case {
        int value, digits;
        const char* text;
    };
    // A digit outside 0 to 9 (a value too large for the count, or negative) is the character
    // 48 + d all the same: 12 gives "<" (60), -5 gives "+" (43); only a code outside 0..255 is
    // "*" (300 tens give 348).
    const Case cases[] = {{7, 3, "007"},   {7, -3, "  7"},   {0, -3, "  0"}, {123, 2, "<3"},       {-5, 2, "0+"},
                          {7, 7, "00007"}, {0, -7, "    0"}, {42, 0, ""},    {12345, -5, "12345"}, {3000, 2, "*0"}};
    for (const Case& c : cases) {
        std::string text;
        // A negative digit count pads with blanks, counts above five are cut to five, and zero
        // writes nothing.
        int_to_digits(c.value, text, c.digits);
        EXPECT_EQ(text, c.text) << c.value << " " << c.digits;
    }
    std::string key = "$K00";
    // Only the first two characters are overwritten, so $K00 becomes 0500.
    int_to_digits(5, key, 2);
    EXPECT_EQ(key, "0500") << "writes from the start of the text";
}

TEST(CalcStart, OpensTheProtocolAndTakesTheObjectName) {
    testsupport::ScratchDir dir(true);
    ScopedStopHandler stop;
    set_run_identifier("STRT");
    platform::kvx::set_current_object("STRT");
    std::int32_t counter = 3;
    std::string a = "x", b = "y";
    // calc_start opens the protocol, sets the counter to 10000000 and both texts to 0000, and pads
    // the object name to 48 characters.
    calc_start(counter, a, b);
    EXPECT_TRUE(protocol_is_open());
    EXPECT_EQ(counter, 10000000);
    EXPECT_EQ(a, "0000");
    EXPECT_EQ(b, "0000");
    EXPECT_EQ(print_header_name(), "STRT" + std::string(44, ' '));
    platform::kvx::set_current_object("");
    // With an empty object name, rereading the header leaves 48 blanks.
    get_print_header();
    EXPECT_EQ(print_header_name(), std::string(48, ' '));
}

}  // namespace
