/*
 * Tests the report formatting helpers: page_control's page breaks, print_decimals for
 * nine-character fields, safe_atan2, and format_values' label lines, in which 1.0e9 marks an
 * absent value. It also tests the Fortran-style fields fmt_f, fmt_i and fmt_e, which print
 * asterisks on overflow. The text section picture is covered through picture_scale and through
 * section_picture's set-up, outline and point-number passes, all on one PictureGrid sharing a
 * PictureFrame. plot_cell's clipping to the grid is checked as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/report.h"
#include "calc/concrete/kernel/section.h"
#include "section_fixture.h"

namespace {

using namespace calc::concrete::kernel;

// Pages hold 64 lines, and lines returns 99 when a new page starts. At a multiple of 64, count
// stays as it is. Otherwise, a block that does not fit moves count to the next multiple: 60 + 5
// leaves 4 lines free, so count becomes 64. 60 + 4 fits.
TEST(PageControl, NewPageAtTheBoundaryAndWhenTheBlockDoesNotFit) {
    struct Case {
        int line_count, lines;
        int answer, new_count;
    } cases[] = {
        {0, 10, 99, 0},   // at a page boundary
        {60, 5, 99, 64},  // 4 lines free: to the next page
        {60, 4, 4, 60},   // fits exactly
        {10, 54, 54, 10}, {10, 55, 99, 64}, {128, 1, 99, 128}, {130, 3, 3, 130},
    };
    for (const auto& k : cases) {
        std::int32_t lines = k.lines, count = k.line_count;
        page_control(7, lines, count, "");
        EXPECT_EQ(lines, k.answer) << k.line_count << "+" << k.lines;
        EXPECT_EQ(count, k.new_count) << k.line_count << "+" << k.lines;
    }
}

// Below 100 gives 4 decimals, below 1000 gives 3, below 10000 gives 2, below 100000 gives 1, and
// anything above gives 0. The sign is ignored, and 0 gives 4.
TEST(PrintDecimals, DecimalsForAFieldOfNine) {
    const std::pair<double, int> cases[] = {
        {0.5, 4},   {7.5, 4},   {12.3, 4},   {99.9, 4},   {123.4, 3},  {2500, 2},
        {12345, 1}, {99999, 1}, {100000, 0}, {250000, 0}, {-123.4, 3}, {0.0, 4},
    };
    for (const auto& [x, d] : cases) EXPECT_EQ(print_decimals(x), d) << x;
}

// When both components are about 1e-13 or smaller, the result is 0 rather than an angle. Otherwise
// it matches atan2 with the first argument as the numerator, so (1, 0) gives π/2.
TEST(SafeAtan2, ZeroForAVanishingVector) {
    EXPECT_EQ(safe_atan2(0, 0), 0.0);
    EXPECT_EQ(safe_atan2(1e-13, -1e-13), 0.0);
    EXPECT_DOUBLE_EQ(safe_atan2(1, 0), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(safe_atan2(-1, -1), -3 * std::numbers::pi / 4);
}

// label in 7 characters, the separator and a blank, the value field of 9 characters.
std::string pair(const std::string& label, const std::string& field) {
    std::string l = label;
    l.resize(7, ' ');
    return l + "= " + field;
}

// Each line starts with 9 blanks. Pairs of 18 characters follow, with 6 blanks before the second
// pair and 5 before the third. An absent value blanks its whole pair and gap, so a missing first
// pair puts ALF.M at column 33, or 9 + 18 + 6. A label in parentheses keeps its 7 characters
// without "= " or a value. A blank-padded group label is printed after "Gruppe = ", and a range
// label after "Gruppen=".
TEST(ValueLine, LayoutsOfPresentAndAbsentValues) {
    const double absent = 1.0e9;
    const std::string in(9, ' ');
    EXPECT_EQ(format_values("N", "M.Y", "M.Z", "=", -287.5, 236.18, 0),
              in + pair("N", " -287.500") + std::string(6, ' ') + pair("M.Y", "  236.180") + std::string(5, ' ') +
                  pair("M.Z", "   0.0000"));
    EXPECT_EQ(format_values("", "ALF.M", "ALF.K", "=", absent, 90, 45),
              std::string(33, ' ') + pair("ALF.M", "  90.0000") + std::string(5, ' ') + pair("ALF.K", "  45.0000"));
    EXPECT_EQ(format_values("ALF.0", "Y.0", "Z.0", "=", 0, absent, 0.25),
              in + pair("ALF.0", "   0.0000") + std::string(29, ' ') + pair("Z.0", "   0.2500"));
    EXPECT_EQ(format_values("ALF.0", "Y.0", "Z.0", "=", 0, 0.25, absent),
              in + pair("ALF.0", "   0.0000") + std::string(6, ' ') + pair("Y.0", "   0.2500"));
    EXPECT_EQ(format_values("ALF.0", "Y.0", "Z.0", "=", 1.5, absent, absent), in + pair("ALF.0", "   1.5000"));
    EXPECT_EQ(
        format_values("(s)", "A", "B", "=", 0, 1, 2),
        in + "(s)    " + std::string(17, ' ') + pair("A", "   1.0000") + std::string(5, ' ') + pair("B", "   2.0000"));
    EXPECT_EQ(format_values("      3", "FAKTOR", "MUE (%)", "=", 1, 0.5, 1.25),
              in + "Gruppe = " + "      3  " + std::string(6, ' ') + pair("FAKTOR", "   0.5000") + std::string(5, ' ') +
                  pair("MUE (%)", "   1.2500"));
    EXPECT_EQ(format_values(" 3-  5", "FAKTOR", "MUE (%)", "=", 3, 2500, 1.25).substr(9, 18), "Gruppen=  3-  5   ");
}

// A value wider than the field prints as asterisks filling the whole width. fmt_e writes a
// mantissa below 1 with a signed two-digit exponent, so 1234.5 gives 0.1235E+04.
TEST(Fields, FortranStyleFieldsAndOverflow) {
    EXPECT_EQ(fmt_f(3.14159, 8, 3), "   3.142");
    EXPECT_EQ(fmt_f(123456.0, 5, 1), "*****");
    EXPECT_EQ(fmt_i(7, 3), "  7");
    EXPECT_EQ(fmt_i(1234, 3), "***");
    EXPECT_EQ(fmt_e(1234.5, 10, 4), "0.1235E+04");
    EXPECT_EQ(fmt_e(-0.00012, 11, 4), "-0.1200E-03");
    EXPECT_EQ(fmt_e(0.0, 10, 4), "0.0000E+00");
}

// A 0.30 extent gives a scale of about 118.11 rows per metre. A zero extent still gives a finite,
// positive scale.
TEST(SectionPicture, ScaleOfASquareOfThirtyCentimetres) {
    EXPECT_NEAR(picture_scale(0.30), 118.11, 0.005);
    // One point or coinciding points have no extent and still get a finite scale.
    EXPECT_TRUE(std::isfinite(picture_scale(0.0)));
    EXPECT_GT(picture_scale(0.0), 0.0);

    const double y[] = {-0.15, 0.15, 0.15, -0.15};
    const double z[] = {-0.15, -0.15, 0.15, 0.15};
    PictureGrid grid;
    PictureFrame frame;
    // The set-up pass writes the heading and puts the origin at row 21, column 33. It writes Y at
    // column 1 of that row and Z at row 40, and the vertical axis mark stops before row 30.
    section_picture(grid, y, z, 1, 4, kPictureSetUp, ' ', frame);
    EXPECT_NEAR(frame.scale, 118.11, 0.005);
    EXPECT_EQ(grid[0].substr(0, 17), "QUERSCHNITTSBILD:");
    EXPECT_EQ(grid[20][32], '0');  // the origin in the middle: row 21, column 33
    EXPECT_EQ(grid[20][0], 'Y');
    EXPECT_EQ(grid[39][32], 'Z');
    EXPECT_EQ(grid[29][32], ' ');  // the vertical axis mark ends at row 29
    // Columns count at scale/0.6 per metre. The 0.30 square spans about 0.30·118.11 ≈ 35 rows and
    // 35.4/0.6 ≈ 59 columns, drawn here as 37 by 61 cells centred on the origin.
    section_picture(grid, y, z, 1, 4, kPictureOutline, '*', frame);
    int top = 41, bottom = 0, left = 65, right = 0;
    for (int r = 0; r < kPictureRows; ++r)
        for (int col = 0; col < kPictureColumns; ++col)
            if (grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] == '*') {
                top = std::min(top, r + 1), bottom = std::max(bottom, r + 1);
                left = std::min(left, col + 1), right = std::max(right, col + 1);
            }
    EXPECT_EQ(bottom - top + 1, 37);  // about 35 rows and 59 columns around row 21, column 33
    EXPECT_EQ(right - left + 1, 61);
    EXPECT_EQ((top + bottom) / 2, 21);
    EXPECT_EQ((left + right) / 2, 33);
}

// With every point at negative y and positive z, the axes cross outside the section, and exactly
// one '+' is drawn.
TEST(SectionPicture, OriginMarkAndPointNumbers) {
    PictureGrid grid;
    PictureFrame frame;
    // Entirely at negative y (positive −y) and positive z: the axes cross outside.
    const double y[] = {-0.2, -0.4};
    const double z[] = {0.1, 0.3};
    section_picture(grid, y, z, 1, 2, kPictureSetUp, ' ', frame);
    int crossings = 0;
    for (const auto& row : grid) crossings += static_cast<int>(std::count(row.begin(), row.end(), '+'));
    EXPECT_EQ(crossings, 1);

    std::vector<double> py(100, -0.3), pz(100, 0.2);
    section_picture(grid, py.data(), pz.data(), 9, 9, kPicturePoints, ' ', frame);
    // The row is (z − zoff)·scale and the column is (−y − yoff)·scale/0.6, both rounded. Point
    // numbers are right-aligned to end in that column, so 10 and 100 start one and two columns to
    // its left.
    const int r = static_cast<int>(std::trunc((0.2 - frame.zoff) * frame.scale + 0.5));
    const int c = static_cast<int>(std::trunc((0.3 - frame.yoff) * frame.scale / 0.6 + 0.5));
    EXPECT_EQ(grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], '9');
    section_picture(grid, py.data(), pz.data(), 10, 10, kPicturePoints, ' ', frame);
    EXPECT_EQ(grid[static_cast<std::size_t>(r)].substr(static_cast<std::size_t>(c - 1), 2), "10");
    section_picture(grid, py.data(), pz.data(), 100, 100, kPicturePoints, ' ', frame);
    EXPECT_EQ(grid[static_cast<std::size_t>(r)].substr(static_cast<std::size_t>(c - 2), 3), "100");
}

// Rows run from 1 to 40 and columns from 1 to 64. Rows 0 and 41 and columns wholly outside draw
// nothing. A partly outside range is cut, so −3..2 fills columns 1–2 and 62..90 fills 62–64. A
// reversed range draws nothing.
TEST(SectionPicture, CellsOutsideThePictureAreCut) {
    PictureGrid grid;
    for (auto& row : grid) row.assign(kPictureColumns, ' ');
    plot_cell(grid, 0, 1, 5, 'x');
    plot_cell(grid, 41, 1, 5, 'x');
    plot_cell(grid, 3, -5, -1, 'x');
    plot_cell(grid, 3, 70, 80, 'x');
    for (const auto& row : grid) EXPECT_EQ(row, std::string(64, ' '));
    plot_cell(grid, 2, -3, 2, 'a');
    plot_cell(grid, 2, 62, 90, 'b');
    EXPECT_EQ(grid[1].substr(0, 3), "aa ");
    EXPECT_EQ(grid[1].substr(60), " bbb");
    plot_cell(grid, 4, 5, 3, 'c');  // reversed: nothing
    EXPECT_EQ(grid[3], std::string(64, ' '));

    // An outline with a vertex far outside is cut at the picture's edges.
    const double y[] = {0.0, -1.0e9, 0.1};
    const double z[] = {0.0, 0.05, 1.0e12};
    PictureFrame frame{118.11, -0.16, -0.17};
    section_picture(grid, y, z, 1, 3, kPictureOutline, '*', frame);
    for (const auto& row : grid) EXPECT_EQ(row.size(), 64u);
    EXPECT_EQ(print_decimals(std::numeric_limits<double>::infinity()), 0);
}

}  // namespace
