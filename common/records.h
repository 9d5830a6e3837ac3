#pragma once
// List-directed text records and fixed-format fields: the one reader and the one set of
// writers for every text file of calc (the calculation input <id>.EIN, the kernel input
// <id>YYTK.EIN, the section input, the listing and the message files).
//
// Record syntax read here:
//   - values are separated by one or more blanks (tabs count as blanks);
//   - a text is enclosed in single quotes ('...'; a doubled quote inside stands for one quote);
//     a text without quotes runs up to the next blank or slash;
//   - a slash ends the record, also when it is glued to a value ("100/"); whatever follows it
//     on the line is ignored, and the targets that the record did not reach stay unchanged;
//   - a record that needs more values than its line holds goes on with the next line(s);
//   - an integer target also takes a real written without a fraction ("10", "10.", "1.0E1"),
//     because a few integer fields are written as "%.0f";
//   - reals may carry an exponent with E or D ("1.5E-3", "1.5D-3").
// Lines may end in LF or CR LF. Texts are returned as the file's bytes (code page 850).
//
// A reader starts every record on a fresh line, as a list-directed READ does: the rest of the
// line on which the previous record ended is skipped.

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Lines of a text stream, with the CR of CR LF line ends removed and the lines counted.
class LineReader {
public:
    // `name` is used in error messages only (usually the file name).
    explicit LineReader(std::istream& in, std::string name = {});

    // The next line without its line end; false at the end of the stream.
    bool next_line(std::string& line);

    // The line that next_line would return, without taking it (the line number stays); false
    // at the end of the stream.
    bool peek_line(std::string& line);

    // Back to the first line.
    void rewind();

    // Number of the line last returned (1 for the first line, 0 before any or after rewind).
    std::int64_t line_number() const { return line_number_; }
    const std::string& name() const { return name_; }

private:
    bool read_line(std::string& line);

    std::istream& in_;
    std::string name_;
    std::int64_t line_number_ = 0;
    std::optional<std::string> peeked_;
};

// A text file opened for reading, with its line reader. The file is found case-insensitively
// (common/file_names.h).
class TextFile {
public:
    // nullptr when the file does not exist or cannot be opened.
    static std::unique_ptr<TextFile> open(const std::filesystem::path& path);

    LineReader& lines() { return lines_; }
    const std::filesystem::path& path() const { return path_; }

private:
    TextFile(std::filesystem::path path, std::ifstream stream);
    std::filesystem::path path_;
    std::ifstream stream_;
    LineReader lines_;
};

enum class RecordStatus {
    ok,           // every value asked for was present or the record ended early by its slash
    end_of_file,  // the file ended before the record was complete
    malformed,    // a value did not have the form of its target (see RecordReader::error())
};

// What a list-directed read makes of one value (a quoted text when `quoted`) for a target of
// type T (std::int32_t, float or double): the number, or nothing with what the target expects
// of a value, for the message ("eine ganze Zahl", "eine Zahl im Bereich ...").
template <typename T>
struct ListRead {
    std::optional<T> value;
    std::string_view expected;
};
template <typename T>
ListRead<T> list_read(std::string_view token, bool quoted);

// Reads list-directed records from a line reader.
//
//   RecordReader in(lines);
//   in.begin_record();
//   in.read(mode);            // true when the value was present and taken
//   in.read(iterations);
//   ...
//   if (in.status() != RecordStatus::ok) ... in.error() ...
//
// or in one call: `if (in.read_record(mode, iterations, tol1, tol2) != RecordStatus::ok)`.
// After a failure (end of file, malformed value) the remaining reads of the record take
// nothing, so a record can be read in full and checked once at its end.
class RecordReader {
public:
    explicit RecordReader(LineReader& lines) : lines_(lines) {}

    // Starts the next record: the next value comes from the next line of the reader.
    void begin_record();

    // Ends the record; a record from which no value was asked still consumes one line
    // (a READ without targets skips a line). Returns the record's status.
    RecordStatus end_record();

    // Each returns true when the value was present and stored; false leaves the target
    // unchanged (the record ended by its slash, or the file ended, or the value was malformed).
    bool read(std::int32_t& value);
    bool read(float& value);
    bool read(double& value);
    bool read(std::string& text);

    // begin_record, the reads, end_record.
    template <typename... Targets>
    RecordStatus read_record(Targets&... targets) {
        begin_record();
        (read(targets), ...);
        return end_record();
    }

    RecordStatus status() const { return status_; }
    // True once the slash of the current record has been met.
    bool ended() const { return ended_; }
    // True when the line of the current record holds a value behind the last one read, before
    // its slash (a record longer than its reader takes).
    bool more_values() const;
    // What went wrong, with file name, line and column: empty while the status is ok.
    const std::string& error() const { return error_; }
    LineReader& lines() { return lines_; }

private:
    enum class TokenKind { none, value, quoted };
    struct Token {
        TokenKind kind = TokenKind::none;
        std::string text;
        std::size_t column = 0;  // 1-based column of the token's first character
    };
    Token next_token();
    void fail(const Token& token, std::string_view expected);
    template <typename T>
    bool read_number(T& value);

    LineReader& lines_;
    std::string line_;
    std::size_t pos_ = 0;
    bool have_line_ = false;  // a line of the current record has been fetched
    bool ended_ = false;
    RecordStatus status_ = RecordStatus::ok;
    std::string error_;
};

// ---------------------------------------------------------------------------------------------
// Fixed-format fields. Every writer returns exactly `width` characters; a value that does not
// fit gives `width` asterisks, as a Fortran edit descriptor does.

// Iw (min_digits = 0) and Iw.m: the integer right-aligned, with at least `min_digits` digits
// (leading zeros).
std::string format_i(std::int64_t value, int width, int min_digits = 0);

// Fw.d: fixed point with `decimals` digits behind the point, right-aligned. A leading zero
// before the point is left out when the field has no room for it ("-.500" in F4.3).
std::string format_f(double value, int width, int decimals);

// Ew.d: "0.1000E-03" (E12.4 of 0.0001, right-aligned behind two blanks): a zero, the point,
// `decimals` digits and a four-character exponent ("E-03"; "-100" without the letter when
// the exponent has three digits). The leading zero is dropped when it does not fit.
std::string format_e(double value, int width, int decimals);

// Gw.d, the general numeric form: fixed point with `digits` significant digits followed by
// four blanks when the rounded magnitude is at least 0.1 and below 10^digits, else Ew.d.
std::string format_g(double value, int width, int digits);

// The same fields written into a buffer: each writer puts exactly `width` characters (none for
// a width below 1) from `out` on and returns the end of the field. The string forms above are
// made from them, so both give the same characters.
char* put_i(char* out, std::int64_t value, int width, int min_digits = 0);
char* put_f(char* out, double value, int width, int decimals);
char* put_e(char* out, double value, int width, int decimals);

// `s` right-aligned in a field of `width` characters, or `width` asterisks when it does not fit;
// returns the end of the field.
char* put_right(char* out, std::string_view s, int width);
// `count` characters from `from` or `count` blanks: cheaper than the library's calls for the few
// characters of a field. Both return the end of what they wrote.
char* copy_short(char* out, const char* from, std::size_t count);
char* put_blanks(char* out, std::size_t count);

// The decimal digits of a real as printf writes them, rounded half to even on the exact binary
// value: "%.*e" ("-1.2346e+03") and "%.*f" ("-1234.5678"). Both have the contract and give the
// characters of std::to_chars with chars_format::scientific or ::fixed and a precision; up to
// 15 significant digits and for magnitudes near 1 (about 10^-18 to 10^22) they find the digits
// with one product by a power of ten, else through std::to_chars. Every real field above and
// the postview reals take their digits from these two.
std::to_chars_result to_chars_scientific(char* first, char* last, double value, int precision);
std::to_chars_result to_chars_fixed(char* first, char* last, double value, int decimals);

// A text in a field of `width` characters: cut to the width or padded with blanks on the
// right (the form of a blank-padded text buffer).
std::string pad_text(std::string_view text, std::size_t width);

// The used part of a blank-padded text: without trailing blanks.
std::string_view trim_right(std::string_view text);

// Fixed-format fields read from one line: the field of `width` columns from column `first`
// (counted from 1); columns beyond the end of the line count as blanks.
//
// Iw: an integer with an optional sign, blanks before and after it; a blank field is 0.
// Anything else in the field (a blank inside the number, a letter, a fraction) is not an
// integer field: nullopt.
std::optional<std::int32_t> read_fixed_integer(std::string_view line, std::size_t first, std::size_t width);
// Aw: the characters of the field, padded with blanks to the width.
std::string read_fixed_text(std::string_view line, std::size_t first, std::size_t width);

// A 4-byte real in the free form of the kernel input: seven significant digits, fixed point
// when the magnitude lies in [0.1, 1.0E7), else the exponent form "0.1000000E-03"; 0 is "0.0".
std::string format_free(float value);

// Builds one free-form record: every value preceded by one blank, the record closed by " /".
//
//   RecordWriter rec;
//   rec.add(10001).add(0).add(0).add(x).add(z);
//   out << rec.finish() << '\n';            // " 10001 0 0 1.350000 0.0 /"
class RecordWriter {
public:
    RecordWriter& add(std::int32_t value);
    RecordWriter& add(float value);
    // A text in quotes (the text must not hold a quote).
    RecordWriter& add_quoted(std::string_view text);
    // Characters written as they stand, without a blank before them.
    RecordWriter& add_raw(std::string_view text);
    // The record with its closing " /".
    std::string finish() const { return text_ + " /"; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace common
