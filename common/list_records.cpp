// The list-directed records of records.h: lines of a text file, the syntax of the values, the
// record reader and the record writer.

#include "common/records.h"

#include "common/file_names.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace common {

// ---------------------------------------------------------------------------------------------
// Lines

LineReader::LineReader(std::istream& in, std::string name) : in_(in), name_(std::move(name)) {}

// Strips one trailing carriage return, so CRLF files read like LF files; line numbers are counted
// by the callers.
bool LineReader::read_line(std::string& line) {
    if (!std::getline(in_, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// The peeked line is handed out first. Only lines handed out here advance line_number_, so a peek
// leaves the count unchanged.
bool LineReader::next_line(std::string& line) {
    if (peeked_) {
        line = std::move(*peeked_);
        peeked_.reset();
    } else if (!read_line(line)) {
        return false;
    }
    ++line_number_;
    return true;
}

bool LineReader::peek_line(std::string& line) {
    if (!peeked_) {
        std::string next;
        if (!read_line(next)) return false;
        peeked_ = std::move(next);
    }
    line = *peeked_;
    return true;
}

// clear() drops the fail and end flags a finished getline leaves, without which seekg would do
// nothing. The peeked line belongs to the old position and is dropped.
void LineReader::rewind() {
    in_.clear();
    in_.seekg(0);
    line_number_ = 0;
    peeked_.reset();
}

TextFile::TextFile(std::filesystem::path path, std::ifstream stream)
    : path_(std::move(path)), stream_(std::move(stream)), lines_(stream_, path_.filename().string()) {}

// Opens the case-insensitive match in binary mode, so read_line sees and strips the carriage
// returns itself. Folders and missing files give nullptr; the reader's name, used in messages, is
// only the file name.
std::unique_ptr<TextFile> TextFile::open(const std::filesystem::path& path) {
    const auto found = find_existing_nocase(path);
    if (!found) return nullptr;
    std::error_code ec;
    if (std::filesystem::is_directory(*found, ec)) return nullptr;
    std::ifstream stream(*found, std::ios::binary);
    if (!stream.is_open()) return nullptr;
    return std::unique_ptr<TextFile>(new TextFile(*found, std::move(stream)));
}

// ---------------------------------------------------------------------------------------------
// Value syntax

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// [+-]digits
bool is_integer_syntax(std::string_view t) {
    // A lone sign or an empty token leaves i at the end and is refused.
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (!is_digit(t[i])) return false;
    return true;
}

// [+-](digits[.digits] | .digits)[(E|D)[+-]digits]
bool is_real_syntax(std::string_view t) {
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    std::size_t mantissa_digits = 0;
    while (i < t.size() && is_digit(t[i])) ++i, ++mantissa_digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && is_digit(t[i])) ++i, ++mantissa_digits;
    }
    // A mantissa needs a digit on one side of the point at least: "5.", ".5" and "5" pass, while
    // "." and "E3" do not.
    if (mantissa_digits == 0) return false;
    if (i == t.size()) return true;
    if (t[i] != 'E' && t[i] != 'e' && t[i] != 'D' && t[i] != 'd') return false;
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < t.size() && is_digit(t[i])) ++i, ++exponent_digits;
    // An exponent letter needs digits after its optional sign: "1E" and "1E+" fail, "1D-3" passes.
    return exponent_digits > 0 && i == t.size();
}

// The token in the form std::from_chars takes: no leading '+', 'e' for a D exponent.
std::string chars_form(std::string_view t) {
    // "+1.5D+03" becomes "1.5e+03": from_chars takes no leading plus and no D, while a minus is
    // kept.
    std::string s(t.substr(!t.empty() && t[0] == '+' ? 1 : 0));
    for (char& c : s)
        if (c == 'D' || c == 'd') c = 'e';
    return s;
}

// A real token (checked syntax) as a double; false when it overflows a double. Values below
// the smallest double become 0 or the nearest subnormal, as strtod gives them.
bool parse_double(std::string_view t, double& out) {
    const std::string s = chars_form(t);
    double v = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports underflow as out of range too; tell the two apart.
        v = std::strtod(s.c_str(), nullptr);
        if (std::isinf(v)) return false;
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

void RecordReader::begin_record() {
    // A record starts with no line read, so its first read, or end_record, pulls a fresh line; a
    // record never goes on with the rest of the previous record's line.
    line_.clear();
    pos_ = 0;
    have_line_ = false;
    ended_ = false;
    status_ = RecordStatus::ok;
    error_.clear();
}

RecordStatus RecordReader::end_record() {
    // A record that read no value still consumes one line, so an empty record skips a line. If no
    // line is left, that is end_of_file. A record that has already failed keeps its status.
    if (!have_line_ && status_ == RecordStatus::ok) {
        if (lines_.next_line(line_)) {
            have_line_ = true;
        } else {
            status_ = RecordStatus::end_of_file;
            error_ = lines_.name() + ": Dateiende nach Zeile " + std::to_string(lines_.line_number());
        }
    }
    return status_;
}

bool RecordReader::more_values() const {
    // True when a value other than the "/" ending remains on the current line; it reads no further
    // line, so values continued on later lines are not seen.
    if (status_ != RecordStatus::ok || ended_ || !have_line_) return false;
    std::size_t i = pos_;
    while (i < line_.size() && is_blank(line_[i])) ++i;
    return i < line_.size() && line_[i] != '/';
}

RecordReader::Token RecordReader::next_token() {
    Token token;
    // After an error or a "/", every read yields a none token; the read functions then return
    // false and leave the caller's variable unchanged.
    if (status_ != RecordStatus::ok || ended_) return token;
    for (;;) {
        // Blank and used-up lines are skipped, so a record's values may span any number of lines.
        if (!have_line_ || pos_ >= line_.size()) {
            // The record needs more values: it goes on with the next line.
            if (!lines_.next_line(line_)) {
                status_ = RecordStatus::end_of_file;
                error_ = lines_.name() + ": Dateiende nach Zeile " + std::to_string(lines_.line_number()) +
                         " in einem unvollstaendigen Satz";
                return token;
            }
            have_line_ = true;
            pos_ = 0;
        }
        while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
        if (pos_ < line_.size()) break;
    }
    token.column = pos_ + 1;
    const char c = line_[pos_];
    // "/" ends the record early; the values not yet read keep their old contents in the caller.
    if (c == '/') {
        ended_ = true;
        return token;
    }
    // A quoted text must close on the same line; 'it''s' reads as it's.
    if (c == '\'') {
        ++pos_;
        for (;;) {
            const std::size_t quote = line_.find('\'', pos_);
            if (quote == std::string::npos) {
                token.text = line_.substr(token.column - 1);
                fail(token, "ein Text mit abschliessendem Hochkomma");
                return Token{};
            }
            token.text.append(line_, pos_, quote - pos_);
            pos_ = quote + 1;
            if (pos_ < line_.size() && line_[pos_] == '\'') {  // '' stands for one quote
                token.text.push_back('\'');
                ++pos_;
                continue;
            }
            break;
        }
        // A closing quote must be followed by a blank, a "/" or the line end. For 'ab'c the
        // message shows the text up to and including the c.
        if (pos_ < line_.size() && !is_blank(line_[pos_]) && line_[pos_] != '/') {
            token.text = line_.substr(token.column - 1, pos_ - token.column + 2);
            fail(token, "ein Text, gefolgt von Leerzeichen oder \"/\"");
            return Token{};
        }
        token.kind = TokenKind::quoted;
        return token;
    }
    // An unquoted value runs to the next blank or "/", so "1/" yields "1" and leaves "/" to end
    // the record. A comma separates nothing: "1,2" is one token.
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !is_blank(line_[pos_]) && line_[pos_] != '/') ++pos_;
    token.text = line_.substr(start, pos_ - start);
    token.kind = TokenKind::value;
    return token;
}

// Every failure sets malformed with a message naming file, line, column, token and what was
// expected; later reads of the record then return false.
void RecordReader::fail(const Token& token, std::string_view expected) {
    status_ = RecordStatus::malformed;
    error_ = lines_.name() + ", Zeile " + std::to_string(lines_.line_number()) + ", Spalte " +
             std::to_string(token.column) + ": \"" + token.text + "\" ist nicht " + std::string(expected);
}

namespace {

// Digits are parsed through 64 bits, so 3000000000 is reported as out of the 32-bit range rather
// than as no integer; so are digit strings too long for 64 bits.
std::optional<std::int32_t> list_integer(std::string_view token, bool& out_of_range) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (is_integer_syntax(token)) {
        const std::string s = chars_form(token);
        std::int64_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec == std::errc() && end == s.data() + s.size() && v >= lo && v <= hi) return static_cast<std::int32_t>(v);
        out_of_range = true;
        return std::nullopt;
    }
    // A real without a fraction, as "%.0f" or a hand edit writes an integer field.
    double d = 0.0;
    // "5.0" and "5E2" pass as 5 and 500. "5.5", or a real beyond 32 bits, gives nullopt without
    // out_of_range, so it reads as no integer.
    if (is_real_syntax(token) && parse_double(token, d) && std::trunc(d) == d && d >= lo && d <= hi)
        return static_cast<std::int32_t>(d);
    return std::nullopt;
}

std::optional<float> list_real4(std::string_view token, bool& out_of_range) {
    if (!is_real_syntax(token)) return std::nullopt;
    // Set once the syntax is valid, so any later failure is reported as outside the float range.
    out_of_range = true;
    // Directly to float, so the value is rounded once.
    const std::string s = chars_form(token);
    float f = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), f);
    if (ec == std::errc() && end == s.data() + s.size()) return f;
    // from_chars reports overflow and underflow alike. The double tells them apart: a magnitude up
    // to the largest float means the value was only too small.
    double d = 0.0;
    if (ec == std::errc::result_out_of_range && parse_double(token, d) &&
        std::fabs(d) <= std::numeric_limits<float>::max()) {
        return static_cast<float>(d);  // below the float range: 0 or a subnormal
    }
    return std::nullopt;
}

}  // namespace

template <>
ListRead<std::int32_t> list_read<std::int32_t>(std::string_view token, bool quoted) {
    bool out_of_range = false;
    if (!quoted) {
        if (const auto v = list_integer(token, out_of_range)) return {v, {}};
    }
    return {std::nullopt, out_of_range ? "eine ganze Zahl im Bereich von 32 Bit" : "eine ganze Zahl"};
}

template <>
ListRead<float> list_read<float>(std::string_view token, bool quoted) {
    bool out_of_range = false;
    if (!quoted) {
        if (const auto v = list_real4(token, out_of_range)) return {v, {}};
    }
    return {std::nullopt, out_of_range ? "eine Zahl im Bereich einer 4-Byte-Gleitkommazahl" : "eine Zahl"};
}

template <>
ListRead<double> list_read<double>(std::string_view token, bool quoted) {
    double d = 0.0;
    // A double carries no range message: parse_double fails only on overflow, and that is reported
    // as no number.
    if (!quoted && is_real_syntax(token) && parse_double(token, d)) return {d, {}};
    return {std::nullopt, "eine Zahl"};
}

template <typename T>
bool RecordReader::read_number(T& value) {
    const Token token = next_token();
    if (token.kind == TokenKind::none) return false;
    const ListRead<T> read = list_read<T>(token.text, token.kind == TokenKind::quoted);
    if (read.value) {
        value = *read.value;
        return true;
    }
    fail(token, read.expected);
    return false;
}

bool RecordReader::read(std::int32_t& value) { return read_number(value); }
bool RecordReader::read(float& value) { return read_number(value); }
bool RecordReader::read(double& value) { return read_number(value); }

// Any token, quoted or not, is taken as text; an unquoted one keeps its raw characters, such as
// "12".
bool RecordReader::read(std::string& text) {
    Token token = next_token();
    if (token.kind == TokenKind::none) return false;
    text = std::move(token.text);
    return true;
}

// Each value is preceded by one blank, so the text of a record starts with a blank and ends right
// after its last value.
RecordWriter& RecordWriter::add(std::int32_t value) {
    text_ += ' ';
    text_ += std::to_string(value);
    return *this;
}

RecordWriter& RecordWriter::add(float value) {
    text_ += ' ';
    text_ += format_free(value);
    return *this;
}

// The text goes between the quotes exactly as given, after a blank like the numbers.
RecordWriter& RecordWriter::add_quoted(std::string_view text) {
    text_ += " '";
    text_ += text;
    text_ += '\'';
    return *this;
}

RecordWriter& RecordWriter::add_raw(std::string_view text) {
    text_ += text;
    return *this;
}

}  // namespace common
