// The detail print list of the example columns as the print-list tool prints it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;

// The columns' COLSNWLB.OLI in UTF-8: contents entries underlined, table titles and headings
// with their lines, the control sequences gone, the pictures and directives left out. The golden
// text was checked line by line against the list (pinned byte for byte by the checks' own
// tests): every row of its tables and texts is there, in its order, with the same numbers.
// The symbols of the print font were checked one by one against the markup that writes their
// bytes: σ (0xCC) in "σo = -9.50 MN/m2" and the other stresses of the timber and steel checks,
// τ (0xD6) in "τQ" and "τ/τR,d", γ (0xC0) in "γM = 1.10", φ (0xDA) heading the rotation column
// of the detail tables with its unit ‰ (0x89) below it and in "min φ" / "max φ", σb (0xE5)
// heading the concrete stress column, ≤ (0xF3) and ⇒ (0x88) in every "Max. Ausnutzung" line
// (U below 1 gives ≤); no box-drawing character is left but the underlines ═ ─ ▀ that the
// conversion writes.
TEST(PrintListText, TheColumnsDetailListReadsAsPlainText) {
    testsupport::ScratchDir dir;
    fs::copy(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/columns", dir.path(), fs::copy_options::recursive);
    ASSERT_EQ(testsupport::run_command("RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() + "' DATA='" +
                                           (testsupport::fixtures_dir() / "radede/DATA").string() +
                                           "' '" PLANEFRAME_CALC_EXE "' COLS > calc.out 2>&1",
                                       dir.path()),
              0)
        << read_text(dir / "calc.out");
    ASSERT_EQ(testsupport::run_command("'" PLANEFRAME_PRINT_LIST_TEXT_EXE "' COLSNWLB.OLI > text.out 2> text.err",
                                       dir.path()),
              0)
        << read_text(dir / "text.err");
    const std::string text = read_text(dir / "text.out");
    EXPECT_EQ(text.find("╬"), std::string::npos);  // no control byte (0xCE) is left
    for (const char* line : {"σo = -9.50 MN/m2", "U = 0.689  ≤  1   ⇒   Nachweis erfüllt", "γM = 1.10", "τQ = 0.23"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The code page 850 characters of the symbol bytes, which the list never means.
    for (const char* byte_shown : {"╠", "Í", "¾", "ê", "└", "┌", "Õ", "ë", "╗"})
        EXPECT_EQ(text.find(byte_shown), std::string::npos) << byte_shown;
    testsupport::expect_golden("print_list_text/COLSNWLB.txt", text);
    // A list that cannot be read is named.
    EXPECT_EQ(testsupport::run_command("'" PLANEFRAME_PRINT_LIST_TEXT_EXE "' NONE.OLI > none.out 2>&1", dir.path()), 1);
    EXPECT_NE(read_text(dir / "none.out").find("NONE.OLI cannot be read"), std::string::npos);
}

}  // namespace
