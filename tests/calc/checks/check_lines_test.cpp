// The lines that every member check shares: the verdict of a utilisation.
#include <gtest/gtest.h>

#include "calc/checks/check_lines.h"
#include "common/entry.h"

namespace {

using namespace calc::checks;

// 1.0004 and 1.0005 both print as 1.000, yet only the first holds, so the verdict is not read off
// the printed digits. A negative utilisation gives the not-determinable line, and a null indent
// drops the prefix.
TEST(CheckLines, UtilisationLineSaysWhetherTheCheckHolds) {
    struct Case {
        double u;
        const char* line;
    };
    const Case cases[] = {
        {0.5, "   Max. Ausnutzung:  U = 0.500  ¾  1   ê   ╬bNachweis erfüllt╬r\n"},
        {1.0004, "   Max. Ausnutzung:  U = 1.000  ¾  1   ê   ╬bNachweis erfüllt╬r\n"},
        {1.0005, "   Max. Ausnutzung:  U = 1.000  >  1   ê   ╬bNachweis nicht erfüllt╬r\n"},
        {0.0, "   Max. Ausnutzung:  U = 0.000  ¾  1   ê   ╬bNachweis erfüllt╬r\n"},
        {-1.0, "   Max. Ausnutzung nicht ermittelbar !\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        // utilisation_line produces code page 850 text; it is converted to UTF-8 to compare with
        // the literals.
        EXPECT_EQ(common::to_utf8(utilisation_line("   ", c.u), common::CodePage::cp850), c.line);
    }
    EXPECT_EQ(utilisation_line(nullptr, -1.0), "Max. Ausnutzung nicht ermittelbar !\n");
}

}  // namespace
