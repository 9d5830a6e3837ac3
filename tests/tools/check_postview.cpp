/*
 * Parses the text of a check's index file and of its result files line by line through a cursor
 * that hands out lines in order and turns every mismatch into a CheckPostviewError carrying the
 * file name and the number of the last line taken. Both readers first demand the same head line,
 * then walk the fixed sequence of lines the format prescribes, checking each literal and count as
 * it comes. A result reader needs the expected row count from its caller, since the file does not
 * state it. A third function maps a row width and the envelope flag to a check family and the
 * column of its utilisation.
 */
#include "tests/tools/check_postview.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "tests/tools/tool_files.h"

namespace check_postview {

namespace {

// The bytes that open and close a name; a name must start at the opening byte and ends at the
// first closing byte after it.
constexpr char kNameOpen = '\xAE', kNameClose = '\xAF';

// Only trailing blanks go; leading blanks stay, so "  A  " gives "  A".
std::string trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// The words of a line, split at blanks.
std::vector<std::string_view> words(std::string_view line) {
    // Runs of blanks count as one separator and leading or trailing blanks yield no word, so "  1
    // 25 " gives "1" and "25", and an all-blank line gives none.
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
        std::size_t end = line.find(' ', at);
        if (end == std::string_view::npos) end = line.size();
        out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}

// Only signs and digits, at most 20 of them, reach strtoll, which must then consume the whole
// word: "1-2" passes the filter but stops at the minus and is refused, and a value beyond long
// long is refused through ERANGE.
std::optional<long long> integer_word(std::string_view w) {
    if (w.empty() || w.size() > 20 || w.find_first_not_of("+-0123456789") != std::string_view::npos)
        return std::nullopt;
    const std::string s(w);
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (end != s.c_str() + s.size() || errno == ERANGE) return std::nullopt;
    return v;
}

// at_ is the index of the next line, so after next() it equals the 1-based number of the line just
// taken, which is what fail() reports (0 before any line is read).
class Lines {
public:
    Lines(std::string_view bytes, std::string name) : name_(std::move(name)), lines_(tool_files::lines_of(bytes)) {}
    bool more() const { return at_ < lines_.size(); }
    std::string_view peek() const { return more() ? lines_[at_] : std::string_view(); }
    // Throws instead of returning when the lines are used up, so callers need not check more()
    // before a line they require.
    std::string_view next(const char* what) {
        if (!more()) fail(std::string("ends before ") + what);
        return lines_[at_++];
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw CheckPostviewError(name_ + ", line " + std::to_string(at_) + ": " + what);
    }
    long long integer(std::string_view w, const char* what) const {
        const auto v = integer_word(w);
        if (!v) fail(std::string(what) + ": \"" + std::string(w) + "\" is not an integer");
        return *v;
    }
    // Accepts any finite number strtod reads to its end; an empty word, trailing text, overflow,
    // infinity and NaN all fail.
    double number(std::string_view w, const char* what) const {
        const std::string s(w);
        errno = 0;
        char* end = nullptr;
        const double v = std::strtod(s.c_str(), &end);
        if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v))
            fail(std::string(what) + ": \"" + s + "\" is not a number");
        return v;
    }
    // «name» at the start of `text`; the rest behind it in `rest`.
    std::string name_in(std::string_view text, const char* what, std::string_view* rest = nullptr) const {
        // Only the first closing byte counts, so a name cannot contain it; rest receives
        // everything after it, blanks included, for the caller to judge.
        const std::size_t close = text.find(kNameClose);
        if (text.empty() || text.front() != kNameOpen || close == std::string_view::npos)
            fail(std::string("no name in guillemets for ") + what);
        if (rest) *rest = text.substr(close + 1);
        return trimmed(text.substr(1, close - 1));
    }
    // A name that fills its line alone: any text after the closing byte fails.
    std::string name(const char* what) {
        const std::string_view line = next(what);
        std::string_view rest;
        std::string n = name_in(line, what, &rest);
        if (!rest.empty()) fail(std::string("text behind the name of ") + what);
        return n;
    }

private:
    std::string name_;
    std::vector<std::string_view> lines_;
    std::size_t at_ = 0;
};

void header(Lines& in) {
    // The head line must match exactly; trailing blanks or another number fail.
    if (in.next("its first line") != "POSTVIEW 200") in.fail("not a postview file (no \"POSTVIEW 200\")");
}

// A row's first line: its number and the item word, two integers.
bool is_row_head(std::string_view line) {
    // Exactly two words, both integers by integer_word, such as "12 3"; a line of decimal values
    // does not qualify.
    const auto w = words(line);
    return w.size() == 2 && integer_word(w[0]) && integer_word(w[1]);
}

}  // namespace

// Reads the head line, a line "0", the check line, then sections each opened by "1" and closed by
// "-1", the check itself closed by a further "-1"; entries are appended to files in file order,
// each tagged with its section's kind.
CheckIndex read_check_index(std::string_view bytes, const std::string& name) {
    Lines in(bytes, name);
    header(in);
    if (in.integer(in.next("the index's zero"), "the index's zero") != 0) in.fail("no 0 behind the head line");
    // "%d «Nachweis %d» «%s»"
    const std::string_view head = in.next("the check");
    // The number is what precedes the first blank; everything after it must be the two names.
    const std::size_t blank = head.find(' ');
    if (blank == std::string_view::npos) in.fail("the check's line has no number");
    CheckIndex index;
    const long long number = in.integer(head.substr(0, blank), "the check's number");
    // Kept within the non-negative range of int32_t, so the cast below keeps the value.
    if (number < 0 || number > 2147483647) in.fail("the check's number is out of range");
    index.number = static_cast<std::int32_t>(number);
    std::string_view rest;
    const std::string nachweis = in.name_in(head.substr(blank + 1), "the check", &rest);
    // For check 3 the first name must read exactly "Nachweis 3"; the comparison is on text, so a
    // leading zero or another number fails.
    if (nachweis != "Nachweis " + std::to_string(index.number)) in.fail("the check's line names another check");
    // rest must begin with a blank and hold at least one more character, which name_in then
    // requires to open the second name.
    if (rest.size() < 2 || rest.front() != ' ') in.fail("the check's line has no name");
    index.name = in.name_in(rest.substr(1), "the check's name", &rest);
    if (!rest.empty()) in.fail("text behind the check's name");
    for (;;) {
        const std::string_view line = in.next("the end of the check (-1)");
        // The terminator is parsed as an integer here, so only -1 ends the check and only 1 opens
        // a section; any other value or text fails.
        const long long opens = in.integer(line, "a section");
        if (opens == -1) break;
        if (opens != 1) in.fail("a section does not begin with 1");
        const std::string_view kind_line = in.next("a section's kind");
        const std::size_t space = kind_line.find(' ');
        if (space == std::string_view::npos) in.fail("a section's kind has no code");
        // The code in front of the kind must be an integer, but its value is not kept.
        in.integer(kind_line.substr(0, space), "a section's code");
        const std::string kind = in.name_in(kind_line.substr(space + 1), "a section's kind", &rest);
        if (!rest.empty()) in.fail("text behind a section's kind");
        // The default stands for "Zusammenfassung Nachweis"; a kind other than the three names
        // fails.
        Section section = Section::summary;
        if (kind == "Extremierung") {
            section = Section::extremisation;
        } else if (kind == "Lastkollektiv") {
            section = Section::collective;
        } else if (kind != "Zusammenfassung Nachweis") {
            in.fail("unknown section \"" + kind + "\"");
        }
        for (;;) {
            const std::string_view entry = in.next("the end of a section (-1)");
            // Inside a section the terminator is compared as text, so the line must be exactly
            // "-1".
            if (entry == "-1") break;
            // An entry is "0", one blank and a non-empty name with nothing behind it.
            if (!entry.starts_with("0 ")) in.fail("an entry does not begin with 0");
            const std::string file = in.name_in(entry.substr(2), "a file", &rest);
            if (!rest.empty() || file.empty()) in.fail("an entry names no file");
            index.files.push_back({section, file});
        }
    }
    return index;
}

// Reads the head line and three name lines (a number held as a name, the title, and a subtitle
// that is read but neither checked nor kept), then exactly `rows` rows; lines after the last row
// stay unread.
CheckResult read_check_result(std::string_view bytes, std::size_t rows, const std::string& name) {
    Lines in(bytes, name);
    header(in);
    CheckResult r;
    const std::string number = in.name("the number");
    // The number stands inside name bytes, so it is parsed from the name's text; a leading blank
    // makes integer_word refuse it.
    const long long n = in.integer(number, "the number");
    if (n < 0 || n > 2147483647) in.fail("the number is out of range");
    r.number = static_cast<std::int32_t>(n);
    r.name = in.name("the name");
    in.name("the blank subtitle");
    // Unset until the first row is read; that row's value count then fixes the width every later
    // row must match.
    std::optional<std::size_t> width;
    for (std::size_t k = 0; k < rows; ++k) {
        const std::string_view head = in.next("a beam-point row");
        const auto w = words(head);
        if (!is_row_head(head)) in.fail("not the first line of a beam-point row");
        // Rows must be numbered 1, 2, ... in file order, so row k lands at index k - 1 of rows.
        if (in.integer(w[0], "a row number") != static_cast<long long>(k + 1)) in.fail("beam-point rows out of order");
        ResultRow row;
        row.item = static_cast<std::uint32_t>(in.integer(w[1], "an item word"));
        // The values, ten to a line: up to the next row, or as many as the first row held.
        while (in.more() && (!width || row.values.size() < *width) && !is_row_head(in.peek())) {
            const std::string_view line = in.next("a row's values");
            const auto values = words(line);
            // A line with no word, such as a blank line inside a row, fails, as does one with more
            // than ten.
            if (values.empty() || values.size() > 10) in.fail("a line of a row holds no values or more than ten");
            for (const std::string_view v : values) row.values.push_back(in.number(v, "a value"));
        }
        if (row.values.empty()) in.fail("a beam-point row without values");
        if (width && row.values.size() != *width)
            in.fail("a beam-point row of " + std::to_string(row.values.size()) + " values, the first had " +
                    std::to_string(*width));
        // Assigned after every row, but only the first assignment changes it, since later rows
        // were checked equal.
        width = row.values.size();
        r.rows.push_back(std::move(row));
    }
    return r;
}

Layout layout_of(std::size_t width, bool envelope) {
    // A collective's row: the 8 result values, then the check's row (steel 11, timber 7 values,
    // the utilisation the fourth). An envelope row: the minima and maxima of 7 results, then
    // the minima of the check values (steel 3, timber 2) and their maxima, the fourth the
    // largest utilisation.
    if (!envelope && width == 19) return {Family::steel, 8 + 3};
    if (!envelope && width == 15) return {Family::timber, 8 + 3};
    // An envelope row of 27 values is steel with the utilisation at index 14 + 3 + 3 = 20; a
    // timber envelope of 23 values has it at 14 + 2 + 3 = 19.
    if (envelope && width == 27) return {Family::steel, 14 + 3 + 3};
    if (envelope && width == 23) return {Family::timber, 14 + 2 + 3};
    // Any other width, or a known width with the other envelope flag, gives Family::other and no
    // utilisation column.
    return {};
}

}  // namespace check_postview
