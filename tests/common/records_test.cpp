/*
 * Tests the record files of the common library from both sides. On the reading side a LineReader
 * yields the lines of a stream, and a RecordReader on top of it reads typed values up to a slash.
 * Each record is begun, its targets are read in order, and it is ended with a RecordStatus; on
 * failure an error text names the file, line and column. On the writing side, format_* return
 * fixed-width fields as strings, put_* write the same fields into a buffer, and RecordWriter
 * builds free-form records. The writers are checked against worked examples and against reference
 * texts built from printf over large generated value sets.
 */
#include "common/records.h"

#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <variant>
#include <vector>

namespace {

using common::LineReader;
using common::RecordReader;
using common::RecordStatus;

// ---------------------------------------------------------------------------------------------
// Reading: a table of record texts, the targets asked for, and what each target holds after.

using Value = std::variant<std::int32_t, float, double, std::string>;

// One row of the parameterized read table: the alternative held by each entry of initial decides
// which read overload is used for that target.
struct ReadCase {
    const char* name;
    const char* text;
    std::vector<Value> initial;   // targets before the read (their types say what is asked)
    std::vector<Value> expected;  // targets after the read
    RecordStatus status;
};

// Lets gtest name a case by its name field when it prints the parameter, rather than dumping the
// struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class RecordReading : public ::testing::TestWithParam<ReadCase> {};

// Begins a record, reads every target in table order, ends the record, then compares the status
// and each target. Failing cases must also name the file given to the LineReader in their error
// text.
TEST_P(RecordReading, TargetsHoldTheValuesOfTheRecord) {
    const ReadCase& c = GetParam();
    std::istringstream in(c.text);
    LineReader lines(in, "test.ein");
    RecordReader reader(lines);
    // A copy, so the table stays unchanged and any target the record never reaches keeps its
    // marker value.
    std::vector<Value> targets = c.initial;
    reader.begin_record();
    // std::visit calls the read overload for the held type (int32, float, double or string); each
    // read's result is ignored because the outcome is judged by end_record.
    for (auto& target : targets) std::visit([&](auto& v) { reader.read(v); }, target);
    EXPECT_EQ(reader.end_record(), c.status) << reader.error();
    ASSERT_EQ(targets.size(), c.expected.size());
    for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i], c.expected[i]) << "target " << i;
    // A successful record leaves no error text; a failed one must carry the name "test.ein".
    if (c.status == RecordStatus::ok)
        EXPECT_TRUE(reader.error().empty());
    else
        EXPECT_NE(reader.error().find("test.ein"), std::string::npos) << reader.error();
}

// None of the case texts contains these marker values, so a target that still holds one was never
// written; F0 and S0 below serve the same purpose for float and string targets.
const std::int32_t I0 = -777;  // marks an integer target that must stay unchanged
const float F0 = -7.5f;
const std::string S0 = "unchanged";

// The trailing lambda turns each case's name into its test name. The ok cases show that a slash
// ends the record even when glued to a value, and that text behind it is ignored. A record may
// also run over several lines, skipping empty ones. Quotes allow blanks and slashes, and a doubled
// quote stands for one quote. D works as an exponent letter (1.5D2 gives 150). The failure cases
// show that the bad value and every target after it stay at their markers.
INSTANTIATE_TEST_SUITE_P(
    Syntax, RecordReading,
    ::testing::Values(
        ReadCase{"globals_record",
                 " 20 10 0.000100 0.010000 /\n",
                 {I0, I0, F0, F0},
                 {20, 10, 0.0001f, 0.01f},
                 RecordStatus::ok},
        ReadCase{"many_blanks_and_tabs", "   1 \t  2\t3   /", {I0, I0, I0}, {1, 2, 3}, RecordStatus::ok},
        ReadCase{"slash_glued_to_value", " 100/ trailing words", {I0, I0}, {100, I0}, RecordStatus::ok},
        ReadCase{
            "slash_glued_to_real", "        0.300000 0.150000/ ", {F0, F0, F0}, {0.3f, 0.15f, F0}, RecordStatus::ok},
        ReadCase{"missing_values_stay_unchanged", " 5 / Schiefstellungen", {I0, F0, S0}, {5, F0, S0}, RecordStatus::ok},
        ReadCase{"empty_record_leaves_all", " /", {I0, S0}, {I0, S0}, RecordStatus::ok},
        ReadCase{"continues_on_next_line", " 1 2\n 3 4 /\n", {I0, I0, I0, I0}, {1, 2, 3, 4}, RecordStatus::ok},
        ReadCase{"skips_empty_lines_when_more_is_needed", " 1\n\n\r\n 2 /", {I0, I0}, {1, 2}, RecordStatus::ok},
        ReadCase{"crlf_line_ends", " 7 'Wind' /\r\n", {I0, S0}, {7, std::string("Wind")}, RecordStatus::ok},
        ReadCase{"quoted_text_with_blanks",
                 "  3 1 1 6 'Eigengewicht Dach' /",
                 {I0, I0, I0, I0, S0},
                 {3, 1, 1, 6, std::string("Eigengewicht Dach")},
                 RecordStatus::ok},
        ReadCase{"quoted_text_holding_a_slash", " 'a / b' 4 /", {S0, I0}, {std::string("a / b"), 4}, RecordStatus::ok},
        ReadCase{"quoted_text_glued_to_slash", " 'IPE 300'/", {S0, I0}, {std::string("IPE 300"), I0}, RecordStatus::ok},
        ReadCase{"empty_quoted_text", " '' 2 /", {S0, I0}, {std::string(""), 2}, RecordStatus::ok},
        ReadCase{"doubled_quote_is_one_quote", " 'O''Neil' /", {S0}, {std::string("O'Neil")}, RecordStatus::ok},
        ReadCase{"unquoted_text", " HEB200 /", {S0}, {std::string("HEB200")}, RecordStatus::ok},
        ReadCase{"code_page_850_bytes_pass", " 'St\x81tze' /", {S0}, {std::string("St\x81tze")}, RecordStatus::ok},
        ReadCase{
            "integral_reals_into_integers", " 10. 1.0E1 -0 +12 /", {I0, I0, I0, I0}, {10, 10, 0, 12}, RecordStatus::ok},
        ReadCase{"integer_into_real", " 3 -2 /", {F0, F0}, {3.0f, -2.0f}, RecordStatus::ok},
        ReadCase{"exponent_forms",
                 " 0.1000E-03 1.5D2 .5 5. -1e+1 /",
                 {F0, F0, F0, F0, F0},
                 {0.0001f, 150.0f, 0.5f, 5.0f, -10.0f},
                 RecordStatus::ok},
        ReadCase{"double_keeps_full_precision", " 0.1 /", {0.0}, {0.1}, RecordStatus::ok},
        ReadCase{"float_underflow_is_zero", " 1.0E-60 /", {F0}, {0.0f}, RecordStatus::ok},
        ReadCase{"extremes_of_int32",
                 " -2147483648 2147483647 /",
                 {I0, I0},
                 {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
                 RecordStatus::ok},
        ReadCase{"no_slash_at_all_ends_at_last_target", " 1 2 3", {I0, I0}, {1, 2}, RecordStatus::ok},
        // Failures: the value in error and everything behind it stay unchanged.
        ReadCase{"fraction_into_integer", " 10.5 2 /", {I0, I0}, {I0, I0}, RecordStatus::malformed},
        ReadCase{"decimal_comma", " 1,5 /", {F0}, {F0}, RecordStatus::malformed},
        ReadCase{"letters_for_a_number", " 1 abc 3 /", {I0, I0, I0}, {1, I0, I0}, RecordStatus::malformed},
        ReadCase{"quoted_text_for_a_number", " '12' /", {I0}, {I0}, RecordStatus::malformed},
        ReadCase{"exponent_without_digits", " 1.5E /", {F0}, {F0}, RecordStatus::malformed},
        ReadCase{"lone_sign", " - /", {F0}, {F0}, RecordStatus::malformed},
        ReadCase{"lone_point", " . /", {F0}, {F0}, RecordStatus::malformed},
        ReadCase{"infinity_word", " inf nan /", {F0, F0}, {F0, F0}, RecordStatus::malformed},
        ReadCase{"repeat_count_is_not_read", " 3*0 /", {I0}, {I0}, RecordStatus::malformed},
        ReadCase{"integer_overflow", " 2147483648 /", {I0}, {I0}, RecordStatus::malformed},
        ReadCase{"integral_real_overflow", " 1.0E10 /", {I0}, {I0}, RecordStatus::malformed},
        ReadCase{"float_overflow", " 1.0E39 /", {F0}, {F0}, RecordStatus::malformed},
        ReadCase{"double_overflow", " 1.0E999 /", {0.5}, {0.5}, RecordStatus::malformed},
        ReadCase{"unterminated_quote", " 'Wind /\n 'x' /", {S0, S0}, {S0, S0}, RecordStatus::malformed},
        ReadCase{"text_glued_behind_quote", " 'ab'cd /", {S0}, {S0}, RecordStatus::malformed},
        ReadCase{"end_of_file_inside_record", " 1 2\n", {I0, I0, I0}, {1, 2, I0}, RecordStatus::end_of_file},
        ReadCase{"empty_file", "", {I0}, {I0}, RecordStatus::end_of_file},
        ReadCase{"only_blank_lines", "\n   \n\t\n", {S0}, {S0}, RecordStatus::end_of_file}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Checks that each read_record starts on a new line. " 1 2 3 /" fills a with 1 and drops 2 and 3,
// so the next record reads 4 and 5 from the second line.
TEST(RecordReader, EveryRecordStartsOnAFreshLine) {
    // The rest of the line behind the values a record asked for is not read by the next record.
    std::istringstream in(" 1 2 3 /\n 4 5 /\n 6 /\n");
    // Built without a file name; the error text is not checked here.
    LineReader lines(in);
    RecordReader reader(lines);
    std::int32_t a = 0, b = 0;
    ASSERT_EQ(reader.read_record(a), RecordStatus::ok);
    EXPECT_EQ(a, 1);
    ASSERT_EQ(reader.read_record(a, b), RecordStatus::ok);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
    ASSERT_EQ(reader.read_record(a), RecordStatus::ok);
    EXPECT_EQ(a, 6);
    // Once the input is used up, end_of_file leaves the target as it was (still 6).
    EXPECT_EQ(reader.read_record(a), RecordStatus::end_of_file);
    EXPECT_EQ(a, 6);
}

// A read_record with no targets still uses up exactly one line, even a line without a slash. After
// two such calls the third call reads 3, and line_number 3 shows that no line was skipped or read
// twice.
TEST(RecordReader, ARecordWithoutTargetsSkipsOneLine) {
    std::istringstream in(" Q7-TIKO\n V1.0\n 3 /\n");
    LineReader lines(in);
    RecordReader reader(lines);
    EXPECT_EQ(reader.read_record(), RecordStatus::ok);
    EXPECT_EQ(reader.read_record(), RecordStatus::ok);
    std::int32_t n = 0;
    EXPECT_EQ(reader.read_record(n), RecordStatus::ok);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(lines.line_number(), 3);
}

// Checks that once the slash is seen, read returns false without reading ahead.
TEST(RecordReader, AfterTheSlashNoFurtherLineIsTouched) {
    // Asking for more values than the record holds must not pull the next line in.
    std::istringstream in(" 2 /\n 99 /\n");
    LineReader lines(in);
    RecordReader reader(lines);
    std::int32_t count = 0, extra = -1;
    reader.begin_record();
    EXPECT_TRUE(reader.read(count));
    // The second read finds the record already ended, so it returns false and leaves extra at -1.
    EXPECT_FALSE(reader.read(extra));
    EXPECT_TRUE(reader.ended());
    EXPECT_EQ(reader.end_record(), RecordStatus::ok);
    EXPECT_EQ(extra, -1);
    EXPECT_EQ(lines.line_number(), 1);
    ASSERT_EQ(reader.read_record(extra), RecordStatus::ok);
    EXPECT_EQ(extra, 99);
}

TEST(RecordReader, MalformedValueNamesFileLineColumnAndToken) {
    std::istringstream in("\n 1 2\n 3 x4 /\n");
    LineReader lines(in, "ABCD.ein");
    RecordReader reader(lines);
    std::int32_t v[4] = {};
    EXPECT_EQ(reader.read_record(v[0], v[1], v[2], v[3]), RecordStatus::malformed);
    // The error text has the form file, "Zeile" line, "Spalte" column, then the token in double
    // quotes.
    EXPECT_EQ(reader.error(), "ABCD.ein, Zeile 3, Spalte 4: \"x4\" ist nicht eine ganze Zahl");
    // The next record reads on behind the failed line.
    EXPECT_EQ(reader.read_record(v[0]), RecordStatus::end_of_file);
}

// Checks that a CR before the line end is removed ("a\r\n" gives "a"). next_line returns false
// after the last line, and rewind resets line_number to 0 and reads from the first line again.
TEST(LineReader, RewindStartsAgainAtTheFirstLine) {
    std::istringstream in("a\r\nb\n");
    LineReader lines(in);
    std::string line;
    ASSERT_TRUE(lines.next_line(line));
    ASSERT_TRUE(lines.next_line(line));
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(lines.next_line(line));
    lines.rewind();
    EXPECT_EQ(lines.line_number(), 0);
    ASSERT_TRUE(lines.next_line(line));
    EXPECT_EQ(line, "a");
}

// Asking for "abcd.ein" opens "ABCD.EIN", and path() reports the spelling found on disk. The first
// line read is the empty one before "GLOBALS".
TEST(TextFile, OpensTheFileWhateverTheCaseOfItsName) {
    testsupport::ScratchDir dir;
    testsupport::write_text(dir / "ABCD.EIN", "\r\nGLOBALS\r\n 0 10 0.0001 0.01 /\r\n");
    auto file = common::TextFile::open(dir / "abcd.ein");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->path().filename(), "ABCD.EIN");
    std::string line;
    ASSERT_TRUE(file->lines().next_line(line));
    ASSERT_TRUE(file->lines().next_line(line));
    EXPECT_EQ(line, "GLOBALS");
    // A name with no matching file and a directory path both give nullptr.
    EXPECT_EQ(common::TextFile::open(dir / "none.ein"), nullptr);
    EXPECT_EQ(common::TextFile::open(dir.path()), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Writing

struct FieldCase {
    // Holds the writer's output, computed when the array is built, so the loop only compares
    // strings.
    std::string actual;
    const char* expected;
};

// format_i(value, width, min_digits) right-aligns the number. If the text is wider than the field,
// the whole field becomes asterisks: -12345 needs 6 characters for width 5. The third argument
// pads with zeros after the sign, so -3 with width 5 and 3 digits gives " -003". The int64 minimum
// needs exactly 20 characters and fits.
TEST(FixedFields, IntegerFields) {
    const FieldCase cases[] = {
        {common::format_i(20, 5), "   20"},
        {common::format_i(-22, 5), "  -22"},
        {common::format_i(0, 5), "    0"},
        {common::format_i(12345, 5), "12345"},
        {common::format_i(123456, 5), "*****"},
        {common::format_i(-1234, 5), "-1234"},
        {common::format_i(-12345, 5), "*****"},
        {common::format_i(7, 5, 5), "00007"},
        {common::format_i(42, 6, 6), "000042"},
        {common::format_i(-3, 5, 3), " -003"},
        {common::format_i(std::numeric_limits<std::int64_t>::min(), 20), "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// format_e writes a 0.dddd mantissa. The exponent is E±dd while it fits in two digits; beyond that
// the E is dropped for a sign and three digits (1e-120 gives "0.1000-119"). Rounding can raise the
// exponent: 0.99996 to four digits gives 0.1000E+01. Negative zero prints without a sign. When the
// field is one character short, the leading zero goes ("-.1000E-03" in 10); one character shorter
// still gives asterisks. NaN and infinity are right-aligned words.
TEST(FixedFields, ExponentFields) {
    const FieldCase cases[] = {
        {common::format_e(0.0001, 12, 4), "  0.1000E-03"},
        {common::format_e(0.01, 12, 4), "  0.1000E-01"},
        {common::format_e(0.0, 12, 4), "  0.0000E+00"},
        {common::format_e(-0.0, 12, 4), "  0.0000E+00"},
        {common::format_e(-123.456, 12, 4), " -0.1235E+03"},
        {common::format_e(0.99996, 12, 4), "  0.1000E+01"},
        {common::format_e(1.0, 12, 4), "  0.1000E+01"},
        {common::format_e(6.02e23, 12, 4), "  0.6020E+24"},
        {common::format_e(1.0e-120, 12, 4), "  0.1000-119"},
        {common::format_e(1.0e200, 12, 4), "  0.1000+201"},
        {common::format_e(-0.0001, 10, 4), "-.1000E-03"},
        {common::format_e(-0.0001, 9, 4), "*********"},
        {common::format_e(1.0 / 3.0, 14, 6), "  0.333333E+00"},
        {common::format_e(std::numeric_limits<double>::quiet_NaN(), 12, 4), "         NaN"},
        {common::format_e(-std::numeric_limits<double>::infinity(), 12, 4), "   -Infinity"},
        // E13.5 of the result pictures has a writer of its own: its edges, as printf gives them.
        {common::format_e(-1e-100, 13, 5), " -0.10000E-99"},
        {common::format_e(9.999996e98, 13, 5), "  0.10000+100"},
        {common::format_e(0.999995, 13, 5), "  0.99999E+00"},
        {common::format_e(-9.99995e-5, 13, 5), " -0.99999E-04"},
        {common::format_e(-0.0, 13, 5), "  0.00000E+00"},
        {common::format_e(std::numeric_limits<double>::denorm_min(), 13, 5), "  0.49407-323"},
        {common::format_e(std::numeric_limits<double>::quiet_NaN(), 13, 5), "          NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// format_f drops the leading zero only when the field is too narrow for it ("-.500" in 5, ".500"
// in 4). A value that rounds to zero loses its minus sign (-0.0004 gives "0.000"). Zero decimals
// still write a point ("2."). Overflow and infinity fill the field with asterisks.
TEST(FixedFields, FixedPointFields) {
    const FieldCase cases[] = {
        {common::format_f(3.14159, 10, 3), "     3.142"},
        {common::format_f(-0.5, 6, 3), "-0.500"},
        {common::format_f(-0.5, 5, 3), "-.500"},
        {common::format_f(0.5, 4, 3), ".500"},
        {common::format_f(-0.0004, 8, 3), "   0.000"},
        {common::format_f(12345.6, 6, 2), "******"},
        {common::format_f(2.4, 6, 0), "    2."},
        {common::format_f(1.0e30, 10, 2), "**********"},
        {common::format_f(std::numeric_limits<double>::infinity(), 3, 1), "***"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FixedFields, GeneralFieldsSwitchBetweenFixedAndExponentForm) {
    const FieldCase cases[] = {
        {common::format_g(1.5, 12, 5), "  1.5000    "},       {common::format_g(0.1, 12, 5), " 0.10000    "},
        {common::format_g(12345.0, 12, 5), "  12345.    "},   {common::format_g(99999.4, 12, 5), "  99999.    "},
        {common::format_g(99999.6, 12, 5), " 0.10000E+06"},   {common::format_g(9.99996, 12, 5), "  10.000    "},
        {common::format_g(0.0999996, 12, 5), " 0.10000    "}, {common::format_g(0.099999, 12, 5), " 0.99999E-01"},
        {common::format_g(0.0999, 12, 5), " 0.99900E-01"},    {common::format_g(0.0, 12, 5), " 0.00000E+00"},
        {common::format_g(-2.0, 10, 2), "  -2.0    "},        {common::format_g(1234.0, 10, 2), "  0.12E+04"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// pad_text cuts or blank-pads on the right to exactly the width; trim_right removes trailing
// blanks only and keeps leading and inner ones.
TEST(FixedFields, TextFields) {
    EXPECT_EQ(common::pad_text("H1131", 6), "H1131 ");
    EXPECT_EQ(common::pad_text("Berechnung", 4), "Bere");
    EXPECT_EQ(common::pad_text("", 3), "   ");
    EXPECT_EQ(common::trim_right("Wind    "), "Wind");
    EXPECT_EQ(common::trim_right("    "), "");
    EXPECT_EQ(common::trim_right(" a b "), " a b");
}

// read_fixed_integer(line, first, width) reads the columns starting at the 1-based column first:
// "xx  17" with 3 and 4 reads "  17". Blank fields and columns past the line end count as blanks
// and give 0. A blank inside the digits, letters, a point, a lone sign or two signs give nullopt.
TEST(FixedFields, IntegerFieldsReadBack) {
    struct Case {
        const char* line;
        std::size_t first, width;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {"    1Eigengewicht", 1, 5, 1},
        {" -999", 1, 5, -999},
        {"   +7", 1, 5, 7},
        {"12345678", 1, 5, 12345},  // only the field's columns count
        {"  42", 1, 5, 42},         // a short line: the missing columns are blanks
        {"", 1, 5, 0},              // a blank field is 0
        {"     Name", 1, 5, 0},
        {"xx  17", 3, 4, 17},
        {"  1 2", 1, 5, std::nullopt},  // a blank inside the number
        {"   1a", 1, 5, std::nullopt},
        {"  1.5", 1, 5, std::nullopt},
        {"    -", 1, 5, std::nullopt},
        {"  +-3", 1, 5, std::nullopt},
        {"ab", 5, 3, 0},  // a field behind the end of the line
    };
    for (const auto& c : cases) EXPECT_EQ(common::read_fixed_integer(c.line, c.first, c.width), c.expected) << c.line;
}

// read_fixed_text always returns exactly width characters. It cuts text that is longer and fills
// with blanks where the line is short or ends early.
TEST(FixedFields, TextFieldsReadBackPaddedToTheirWidth) {
    EXPECT_EQ(common::read_fixed_text("    1Wind", 6, 8), "Wind    ");
    EXPECT_EQ(common::read_fixed_text("    1Eigengewicht und Ausbau", 6, 12), "Eigengewicht");
    EXPECT_EQ(common::read_fixed_text("    1", 6, 4), "    ");
    EXPECT_EQ(common::read_fixed_text("", 1, 2), "  ");
}

// format_free writes a float to seven significant digits. For decimal exponents k (0.ddd form)
// from 0 to 6 it uses the fixed form with 7-k decimals, so 51.8806 with k=2 gives "51.88060". At
// k=7 it writes the integer with a trailing point. Otherwise it writes the 0.ddddddd exponent form
// with no leading blanks. Both zeros give "0.0".
TEST(FreeForm, RealsKeepSevenSignificantDigits) {
    const FieldCase cases[] = {
        {common::format_free(1.35f), "1.350000"},
        {common::format_free(-0.002f), "-0.2000000E-02"},
        {common::format_free(0.1f), "0.1000000"},
        {common::format_free(51.8806f), "51.88060"},
        {common::format_free(123456.0f), "123456.0"},
        {common::format_free(1234567.0f), "1234567."},
        {common::format_free(1.0e7f), "0.1000000E+08"},
        {common::format_free(1.0e8f), "0.1000000E+09"},
        {common::format_free(0.0f), "0.0"},
        {common::format_free(-0.0f), "0.0"},
        {common::format_free(0.01f), "0.1000000E-01"},  // 0.0099999998 rounds up
        {common::format_free(0.99999994f), "0.9999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Writes an integer, floats from 3e-12 to 6.02e23 (including the subnormal -4.2e-39) and a quoted
// name, then reads them back. Each float must come back within a relative distance of 1e-6.
TEST(FreeForm, WrittenRecordsReadBackToTheSameFloats) {
    // What the conversion writes the analysis reads: every value within one unit of the
    // seventh significant digit.
    const float values[] = {1.35f, -0.002f, 3.0e-12f, 6.02e23f, 0.1f, 9.999999e6f, 1.0e7f, -4.2e-39f};
    common::RecordWriter rec;
    rec.add(10001);
    for (float v : values) rec.add(v);
    rec.add_quoted("IPE 300");
    // finish returns the record without a line end, so one is appended before it is read back.
    std::istringstream in(rec.finish() + "\n");
    LineReader lines(in);
    RecordReader reader(lines);
    reader.begin_record();
    std::int32_t number = 0;
    ASSERT_TRUE(reader.read(number));
    EXPECT_EQ(number, 10001);
    for (float v : values) {
        float back = 0;
        ASSERT_TRUE(reader.read(back)) << reader.error();
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-6f) << v;
    }
    std::string name;
    ASSERT_TRUE(reader.read(name));
    EXPECT_EQ(name, "IPE 300");
    // Only the slash is left after the name, so a further read fails and the record counts as
    // ended.
    EXPECT_FALSE(reader.read(number));
    EXPECT_TRUE(reader.ended());
    EXPECT_EQ(reader.end_record(), RecordStatus::ok);
}

// Each add writes one blank and then its value, and returns the writer so calls can be chained;
// finish appends " /". add_raw appends its text as given with no blank of its own, so " 'W' " ends
// up with two blanks before the slash.
TEST(FreeForm, RecordWriterLayout) {
    common::RecordWriter rec;
    rec.add(10001).add(0).add(0).add(2.5f).add(0.0f);
    EXPECT_EQ(rec.finish(), " 10001 0 0 2.500000 0.0 /");
    common::RecordWriter absc;
    absc.add(10002).add(1).add(8).add(0.0f).add_raw(" 'W' ");
    EXPECT_EQ(absc.finish(), " 10002 1 8 0.0 'W'  /");
    common::RecordWriter end;
    end.add(-1);
    EXPECT_EQ(end.finish(), " -1 /");
}

// ---------------------------------------------------------------------------------------------
// The fields against printf: the writers take their digits from to_chars, whose rounding must
// give printf's characters for every value, digit count and width the files use.

// Ew.d from printf's "%.*e" digits.
std::string printf_e(double v, int width, int decimals) {
    // Big enough for any "%.*e" text at the digit counts used by the tests.
    char buf[64];
    // With decimals-1 digits after the point, "%e" gives decimals significant digits. The absolute
    // value is used so that the sign can be added in front of the "0." later.
    std::snprintf(buf, sizeof buf, "%.*e", decimals - 1, std::fabs(v));
    const std::string s(buf);
    const std::size_t e = s.find('e');
    // Collects the mantissa digits without the point: "1.235e+02" becomes "1235".
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    // printf's d.ddd exponent is one less than the exponent of the 0.ddd form. -123.456 with 4
    // digits gives "1.235e+02", so k=3 and the result is "0.1235E+03". Zero gets k=0.
    const int k = v == 0.0 ? 0 : std::atoi(s.c_str() + e + 1) + 1;
    char exponent[8];
    // Exponents up to 99 are written with E and two digits; larger ones use a sign and three
    // digits without E, so k=-119 gives "-119".
    std::snprintf(exponent, sizeof exponent, std::abs(k) <= 99 ? "E%c%02d" : "%c%03d", k < 0 ? '-' : '+', std::abs(k));
    std::string body = std::string(v < 0 ? "-" : "") + "0." + digits + exponent;
    // Removes the "0" of "0." (after the minus for negatives), but only when the body does not fit
    // otherwise.
    if (static_cast<int>(body.size()) > width) body.erase(v < 0 ? 1 : 0, 1);
    // If it still does not fit, the whole field becomes asterisks.
    if (static_cast<int>(body.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

// Fw.d from printf's "%.*f".
std::string printf_f(double v, int width, int decimals) {
    char buf[400];
    // The buffer has room for the 309 integer digits of the largest doubles plus the decimals used
    // here.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s(buf);
    // A field with no decimals keeps its point: "2" becomes "2.".
    if (decimals == 0) s += '.';
    // A minus is dropped when no nonzero digit is left: -0.0004 with 3 decimals gives "-0.000",
    // which becomes "0.000".
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    const std::size_t zero = s[0] == '-' ? 1 : 0;
    // Removes the leading zero before the point only when the text is too wide for the field.
    if (static_cast<int>(s.size()) > width && s.compare(zero, 2, "0.") == 0) s.erase(zero, 1);
    if (static_cast<int>(s.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

// The free form of a 4-byte real from printf's "%.6e", "%.*f" and "%.0f".
std::string printf_free(float value) {
    const double v = value;
    // Zero of either sign is written as "0.0".
    if (v == 0.0) return "0.0";
    char buf[64];
    // Rounding to seven digits first means the exponent k already includes any carry: 9999999.5
    // becomes 1.000000e+07.
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(v));
    const int k = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    // k from 0 to 6 takes 7-k decimals, giving seven significant digits in total. k=7 prints the
    // integer and adds a point. Every other k takes the 16-wide, 7-digit exponent field with its
    // leading blanks cut.
    if (k >= 0 && k <= 6)
        std::snprintf(buf, sizeof buf, "%.*f", 7 - k, v);
    else if (k == 7)
        std::snprintf(buf, sizeof buf, "%.0f.", v);
    else {
        const std::string e = printf_e(v, 16, 7);
        return e.substr(e.find_first_not_of(' '));
    }
    return buf;
}

// Values on which a fast digit path breaks, each with its sign and its two neighbours on either
// side: the doubles nearest to the rounding halves d.dd..d5 x 10^k of every digit count up to 16
// (and so of every decimal count of a fixed field), 9.99..95 x 10^k, which rounds up to the next
// power of ten, the powers of ten themselves, the ends of the exponent range (three-digit
// exponents, the largest double, subnormals), the zeros and a random sweep over 10^-30 .. 10^30.
std::vector<double> rounding_edge_values() {
    // A fixed seed, so every run builds the same list.
    std::mt19937_64 random(99995);
    std::vector<double> values;
    // Adds v and -v, plus two steps from v toward zero and two steps toward infinity, each with
    // both signs. Upward steps that reach infinity, as they do from the largest double, are
    // skipped.
    const auto with_neighbours = [&](double v) {
        double down = v, up = v;
        values.insert(values.end(), {v, -v});
        for (int i = 0; i < 2; ++i) {
            down = std::nextafter(down, 0.0);
            up = std::nextafter(up, std::numeric_limits<double>::infinity());
            values.insert(values.end(), {down, -down});
            if (std::isfinite(up)) values.insert(values.end(), {up, -up});
        }
    };
    const auto from_text = [](const std::string& text) { return std::strtod(text.c_str(), nullptr); };
    std::uniform_int_distribution<int> digit(0, 9);
    // For each digit count from 1 to 16 and each exponent from -30 to 30, builds three random
    // halfway texts, each followed by "5e" and the exponent. For example, 3 digits and k=2 could
    // give "4.27" + "5e2", which is 427.5.
    for (int digits = 1; digits <= 16; ++digits) {
        for (int k = -30; k <= 30; ++k) {
            const std::string exponent = "5e" + std::to_string(k);
            for (int j = 0; j < 3; ++j) {
                // '1' plus a value from 0 to 8 gives a leading digit from 1 to 9, never 0.
                std::string half(1, static_cast<char>('1' + digit(random) % 9));
                half += '.';
                for (int i = 1; i < digits; ++i) half += static_cast<char>('0' + digit(random));
                with_neighbours(from_text(half + exponent));
            }
            // Texts of the form 9.99...95 x 10^k, which round up to the next power of ten.
            with_neighbours(from_text("9." + std::string(static_cast<std::size_t>(digits - 1), '9') + exponent));
        }
    }
    // Powers of ten from the subnormal range (1e-323) up to 1e308, with their neighbours.
    for (int k = -323; k <= 308; ++k) with_neighbours(from_text("1e" + std::to_string(k)));
    for (double v :
         {1e-300, 1e300, 1.5e-100, 9.9999995e-101, 9.99995e99, std::numeric_limits<double>::max(),
          std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(), 1e-310, 2.5e-320, 0.0})
        with_neighbours(v);
    // 200 random mantissas from 1 to 10 for each exponent from -30 to 30, alternating in sign.
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (int k = -30; k <= 30; ++k)
        for (int i = 0; i < 200; ++i) values.push_back((i % 2 == 0 ? 1 : -1) * mantissa(random) * std::pow(10.0, k));
    return values;
}

// Finite values of every kind: random bit patterns (subnormals and the extremes included),
// decimal mantissas over the whole exponent range, binary fractions that are exact ties of
// the decimal rounding (0.125, 1.5, 0.03125), and the neighbours of the powers of ten, where
// the exponent of a rounded value steps.
std::vector<double> printf_test_values(std::size_t random_count) {
    // A fixed seed, so the list is the same in every test that calls this function.
    std::mt19937_64 random(20261216);
    std::vector<double> values;
    // Each pass adds up to two values, so the list can end one value past random_count.
    while (values.size() < random_count) {
        // Reading 64 random bits as a double reaches subnormals and huge magnitudes; NaN and
        // infinity are left out.
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits)) values.push_back(bits);
        std::uniform_real_distribution<double> mantissa(1.0, 10.0);
        std::uniform_int_distribution<int> exponent(-320, 307);
        // Exponents down to -320 also give subnormal results.
        const double decimal = mantissa(random) * std::pow(10.0, exponent(random));
        values.push_back(random() % 2 == 0 ? decimal : -decimal);
    }
    // k/2^j for k from 1 to 1024 and j from 0 to 14. These are exact binary fractions, many of
    // them exact decimal ties such as 0.125.
    for (int k = 1; k <= 1024; ++k)
        for (int j = 0; j <= 14; ++j) values.push_back(std::ldexp(static_cast<double>(k), -j));
    // Each power of ten times factors just below one, plus the neighbours of those products, both
    // signs. These are the values whose rounded exponent steps up.
    for (int e = -30; e <= 30; ++e) {
        const double p = std::pow(10.0, e);
        for (double f : {1.0, 0.999995, 0.9999995, 0.99999995, 0.999999995, 0.99995, 0.9995})
            for (double v : {p * f, std::nextafter(p * f, 0.0), std::nextafter(p * f, 2.0 * p)})
                values.insert(values.end(), {v, -v});
    }
    values.insert(values.end(), {0.0, -0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::max()});
    const std::vector<double> edges = rounding_edge_values();
    values.insert(values.end(), edges.begin(), edges.end());
    return values;
}

// printf's text of one value, as std::string.
std::string printf_text(const char* format, int precision, double v) {
    // format must take an int precision and then the double.
    char buf[400];
    std::snprintf(buf, sizeof buf, format, precision, v);
    return buf;
}

// Compares to_chars_scientific and to_chars_fixed with printf at precisions 0 to 16 for every edge
// value. On failure the value is printed in hexfloat so that its exact bits are shown.
TEST(DecimalDigits, ScientificAndFixedTextsMatchPrintfAtEveryPrecision) {
    // Past 15 significant digits the writers take to_chars's way: the precisions around that
    // limit are compared as well as those of the files.
    char room[400];
    // The 400-character buffer has room for "%.16f" of the largest doubles.
    for (double v : rounding_edge_values()) {
        for (int precision = 0; precision <= 16; ++precision) {
            const std::to_chars_result e = common::to_chars_scientific(room, room + sizeof room, v, precision);
            ASSERT_EQ(e.ec, std::errc());
            ASSERT_EQ(std::string(room, e.ptr), printf_text("%.*e", precision, v))
                << std::hexfloat << v << " precision " << precision;
            const std::to_chars_result f = common::to_chars_fixed(room, room + sizeof room, v, precision);
            ASSERT_EQ(f.ec, std::errc());
            ASSERT_EQ(std::string(room, f.ptr), printf_text("%.*f", precision, v))
                << std::hexfloat << v << " decimals " << precision;
        }
    }
}

// For infinities, NaN, and buffers of 0, 3, 8 and 400 characters, the error code must equal
// std::to_chars's, and the text must match whenever both succeed. On failure only the error codes
// are compared.
TEST(DecimalDigits, NonFiniteValuesAndShortBuffersGiveWhatToCharsGives) {
    const double values[] = {std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             1.25,
                             -99999.5,
                             1e300,
                             0.0};
    for (double v : values) {
        for (int precision : {0, 4, 7}) {
            for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{8}, std::size_t{400}}) {
                std::string ours(size, '#'), theirs(size, '#');
                const auto scientific_ours = common::to_chars_scientific(ours.data(), ours.data() + size, v, precision);
                const auto scientific_theirs =
                    std::to_chars(theirs.data(), theirs.data() + size, v, std::chars_format::scientific, precision);
                ASSERT_EQ(scientific_ours.ec, scientific_theirs.ec) << v << " size " << size;
                if (scientific_ours.ec == std::errc()) {
                    ASSERT_EQ(std::string(ours.data(), scientific_ours.ptr),
                              std::string(theirs.data(), scientific_theirs.ptr));
                }
                const auto fixed_ours = common::to_chars_fixed(ours.data(), ours.data() + size, v, precision);
                const auto fixed_theirs =
                    std::to_chars(theirs.data(), theirs.data() + size, v, std::chars_format::fixed, precision);
                ASSERT_EQ(fixed_ours.ec, fixed_theirs.ec) << v << " size " << size;
                if (fixed_ours.ec == std::errc()) {
                    ASSERT_EQ(std::string(ours.data(), fixed_ours.ptr), std::string(theirs.data(), fixed_theirs.ptr));
                }
            }
        }
    }
}

// For each picture shape, checks format_e and put_e against printf_e. put_e must return the end of
// the field. The field is reused from value to value, so any character it failed to write would
// keep the previous value's text and the comparison would fail.
TEST(FixedFields, ExponentFieldsMatchPrintfOverManyValues) {
    struct Shape {
        int width, decimals;
    };
    // The shapes of the result pictures, extracts, messages, the kernel input and the listing,
    // and the narrow fields where the leading zero or the whole field gives way.
    const Shape shapes[] = {{13, 5}, {13, 4}, {12, 4}, {12, 5}, {16, 7}, {16, 8}, {10, 3},
                            {11, 4}, {9, 2},  {10, 4}, {9, 4},  {8, 1},  {10, 2}};
    const std::vector<double> values = printf_test_values(40000);
    for (const Shape& shape : shapes) {
        std::string field(static_cast<std::size_t>(shape.width), '#');
        for (double v : values) {
            const std::string expected = printf_e(v, shape.width, shape.decimals);
            ASSERT_EQ(common::format_e(v, shape.width, shape.decimals), expected)
                << std::hexfloat << v << " E" << shape.width << "." << shape.decimals;
            ASSERT_EQ(common::put_e(field.data(), v, shape.width, shape.decimals), field.data() + field.size());
            ASSERT_EQ(field, expected) << std::hexfloat << v;
        }
    }
}

// Tests values around each power of ten, the int64 extremes, and random values of mixed
// magnitudes, at widths 0 to 21 and 0 to 3 minimum digits.
TEST(FixedFields, IntegerFieldsMatchPrintfOverManyValues) {
    std::vector<std::int64_t> values{0, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max()};
    // The bound max/10 keeps p*=10 from overflowing. The last p is 10^17, which then steps to
    // 10^18 and stops the loop.
    for (std::int64_t p = 1; p <= std::numeric_limits<std::int64_t>::max() / 10; p *= 10)
        for (std::int64_t v : {p - 1, p, p + 1, 2 * p + 7}) values.insert(values.end(), {v, -v});
    std::mt19937_64 random(4711);
    for (int i = 0; i < 2000; ++i) {
        // A shift of 1 to 63 bits keeps the value non-negative and varies its size.
        const std::int64_t v = static_cast<std::int64_t>(random() >> (1 + random() % 63));
        values.insert(values.end(), {v, -v});
    }
    std::string field(24, '#');
    for (std::int64_t v : values) {
        for (int width = 0; width <= 21; ++width) {
            for (int min_digits = 0; min_digits <= 3; ++min_digits) {
                char buf[64];
                // printf is given at least one digit of precision, because a precision of 0 prints
                // nothing for 0. The test expects put_i to write "0" when min_digits is 0.
                std::snprintf(buf, sizeof buf, "%*.*lld", width, std::max(min_digits, 1), static_cast<long long>(v));
                std::string expected = buf;
                // Like the field writers, printf text that does not fit is turned into asterisks
                // of the full width; at width 0 the expected text is empty.
                if (static_cast<int>(expected.size()) > width) expected.assign(static_cast<std::size_t>(width), '*');
                ASSERT_EQ(common::put_i(field.data(), v, width, min_digits), field.data() + width) << v;
                ASSERT_EQ(field.substr(0, static_cast<std::size_t>(width)), expected)
                    << v << " I" << width << "." << min_digits;
            }
        }
    }
}

// Checks format_f and put_f against printf_f for each shape; the reused field catches characters
// left unwritten.
TEST(FixedFields, FixedPointFieldsMatchPrintfOverManyValues) {
    struct Shape {
        int width, decimals;
    };
    const Shape shapes[] = {{8, 2}, {9, 2}, {10, 0}, {10, 1}, {10, 2}, {10, 4}, {7, 2}, {6, 2}, {6, 3}, {5, 3}, {4, 3}};
    std::vector<double> values = printf_test_values(20000);
    // Most of the random values fill a field with asterisks: add values of the fields' own range.
    std::mt19937_64 random(850);
    std::uniform_real_distribution<double> in_range(-20000.0, 20000.0);
    // Divides by 10^0 to 10^5 in turn, so the values cover each shape's decimals inside the range
    // that fits.
    for (int i = 0; i < 40000; ++i) values.push_back(in_range(random) / std::pow(10.0, i % 6));
    for (const Shape& shape : shapes) {
        std::string field(static_cast<std::size_t>(shape.width), '#');
        for (double v : values) {
            const std::string expected = printf_f(v, shape.width, shape.decimals);
            ASSERT_EQ(common::format_f(v, shape.width, shape.decimals), expected)
                << std::hexfloat << v << " F" << shape.width << "." << shape.decimals;
            ASSERT_EQ(common::put_f(field.data(), v, shape.width, shape.decimals), field.data() + field.size());
            ASSERT_EQ(field, expected) << std::hexfloat << v;
        }
    }
}

TEST(FixedFields, GeneralFieldsMatchPrintfOverManyValues) {
    // Gw.d from printf: the exponent of "%.*e" chooses between "%.*f" and the exponent field.
    const auto printf_g = [](double v, int width, int digits) {
        const std::string e = printf_text("%.*e", digits - 1, v);
        const int k = std::atoi(e.c_str() + e.find('e') + 1) + 1;
        if (v != 0.0 && k >= 0 && k <= digits) return printf_f(v, width - 4, digits - k) + "    ";
        return printf_e(v, width, digits);
    };
    struct Shape {
        int width, digits;
    };
    const Shape shapes[] = {{13, 4}, {12, 5}, {10, 2}};
    // printf_test_values has a fixed seed, so each shape sees the same 10000-plus values.
    for (const Shape& shape : shapes)
        for (double v : printf_test_values(10000))
            ASSERT_EQ(common::format_g(v, shape.width, shape.digits), printf_g(v, shape.width, shape.digits))
                << std::hexfloat << v << " G" << shape.width << "." << shape.digits;
}

TEST(FreeForm, RealsMatchPrintfOverManyValues) {
    std::vector<float> values;
    // The double test values that stay finite as floats, plus random float bit patterns under a
    // mask.
    for (double v : printf_test_values(40000)) {
        const float f = static_cast<float>(v);
        if (std::isfinite(f)) values.push_back(f);
    }
    std::mt19937 random(7);
    for (int i = 0; i < 40000; ++i)
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random()) & 0x7f7fffffu));
    for (float v : values) ASSERT_EQ(common::format_free(v), printf_free(v)) << std::hexfloat << v;
}

// For every width from 1 to 40, put_e and put_f must match printf and must leave the 8 guard
// characters behind the field untouched.
TEST(FixedFields, EveryWidthPadsAndCopiesLikePrintf) {
    // The blanks before a field and its characters are copied in pieces by their count: every
    // width from a field that gives way to one of 40 columns, against printf.
    const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, -123.456789, 98765.4321, 1.0e-5, -9.99995e12, 3.0e150};
    for (double v : values) {
        for (int width = 1; width <= 40; ++width) {
            for (int decimals : {1, 2, 5, 7, 12}) {
                std::string field(static_cast<std::size_t>(width) + 8, '#');
                EXPECT_EQ(common::put_e(field.data(), v, width, decimals), field.data() + width);
                EXPECT_EQ(field.substr(0, static_cast<std::size_t>(width)), printf_e(v, width, decimals))
                    << v << " E" << width << "." << decimals;
                EXPECT_EQ(field.substr(static_cast<std::size_t>(width)), std::string(8, '#'));
                EXPECT_EQ(common::put_f(field.data(), v, width, decimals), field.data() + width);
                EXPECT_EQ(field.substr(0, static_cast<std::size_t>(width)), printf_f(v, width, decimals))
                    << v << " F" << width << "." << decimals;
                EXPECT_EQ(field.substr(static_cast<std::size_t>(width)), std::string(8, '#'));
            }
        }
    }
}

// Fields with an extreme value, NaN, infinity, a width of 0 or a negative width must write exactly
// max(width, 0) characters.
TEST(FixedFields, BufferWritersFillExactlyTheirWidth) {
    // Fields that give way (asterisks, non-finite values, widths of 0 and below) write no more
    // and no less than their width.
    struct Case {
        double value;
        int width;
    };
    const Case cases[] = {{1.0e300, 8},
                          {-1.0e-300, 3},
                          {std::numeric_limits<double>::quiet_NaN(), 2},
                          {-std::numeric_limits<double>::infinity(), 5},
                          {1.5, 0},
                          {1.5, -3},
                          {-12345.678, 40}};
    for (const Case& c : cases) {
        const std::size_t width = static_cast<std::size_t>(std::max(c.width, 0));
        // Magnitudes of 1e18 and above are replaced by a fixed integer, so the cast to int64 stays
        // in range.
        const std::int64_t integer = std::fabs(c.value) < 1e18 ? static_cast<std::int64_t>(c.value) : -1234567;
        // The return value must equal room plus width. The first '#' left in the buffer must also
        // sit at width, which shows that every character before it was written and none after it.
        const auto fills_its_width = [&](auto put) {
            std::string room(48, '#');
            EXPECT_EQ(put(room.data()), room.data() + width) << c.value << " width " << c.width;
            EXPECT_EQ(room.find_first_of('#'), width) << c.value << " width " << c.width;
        };
        fills_its_width([&](char* out) { return common::put_e(out, c.value, c.width, 4); });
        fills_its_width([&](char* out) { return common::put_f(out, c.value, c.width, 2); });
        fills_its_width([&](char* out) { return common::put_i(out, integer, c.width, 3); });
    }
}

}  // namespace
