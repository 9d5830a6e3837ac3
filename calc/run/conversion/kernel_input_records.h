#pragma once
// The kernel input of one pass as a value: the lines of <id>YYTK.EIN in their order, each a
// chapter's key line or a record of fields as the conversion computed them. The conversion
// fills it, the model build of the pass reads it, and format_kernel_input gives the file's
// characters from it.
//
// A field keeps the number it was written from; what a list-directed read of the file gives
// for it (a 4-byte real rounded to seven digits, a tolerance to four) is `field_token` read as
// the target asks, so that a reader of the value gets the numbers a reader of the file would.

#include <bit>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calc::run::conversion {

struct KernelField {
    enum class Form : std::uint8_t {
        integer,        // a blank and the digits
        real,           // a blank and the free form of a 4-byte real (seven significant digits)
        fixed_integer,  // right-aligned in `width` characters
        exponent,       // the exponent form of `width` characters with `decimals` digits
        quoted,         // a blank, the text in apostrophes, a blank
        word,           // a blank and the text as it stands (one value of the record)
        text,           // the text as it stands, without a blank (the names of LFBZ)
        blanks,         // blanks between values, as they stand; no value
    };
    // Eight bytes: a large frame's kernel input holds some hundred thousand fields, and the
    // value lives beside the pass's work array.
    Form form = Form::integer;
    std::int8_t width = 0;
    std::int8_t decimals = 0;
    bool blank_before : 1 = false;  // an exponent field behind a blank
    bool bare : 1 = false;          // a quoted text or a word without the blanks around it
    // As the form says: an integer, the bits of a 4-byte real, or the index of a text in its
    // input (KernelInput::text).
    std::uint32_t value = 0;

    std::int32_t integer() const { return std::bit_cast<std::int32_t>(value); }
    float real() const { return std::bit_cast<float>(value); }
    std::uint32_t text() const { return value; }
};

static_assert(sizeof(KernelField) == 8);

// How a record ends: " /", a slash glued to its last value, or not at all (a line of fixed
// fields).
enum class KernelRecordEnd : std::uint8_t { slash, glued_slash, none };

// A line: its fields are `field_count` fields of its input from `first_field` on
// (KernelInput::fields); a key line has none and the index of its key.
struct KernelLine {
    static constexpr std::uint32_t no_key = 0xffffffffu;
    std::uint32_t first_field = 0;
    std::uint32_t field_count = 0;
    std::uint32_t key = no_key;
    KernelRecordEnd end = KernelRecordEnd::slash;
    bool is_key() const { return key != no_key; }
};

class KernelInput;

// Appends the fields of the record last begun (KernelInput::record); a record is complete
// before the next line begins.
class KernelRecordBuilder {
public:
    explicit KernelRecordBuilder(KernelInput& input) : input_(input) {}
    KernelRecordBuilder& add(std::int32_t value);
    KernelRecordBuilder& add(float value);
    KernelRecordBuilder& add_fixed(std::int32_t value, std::int8_t width);
    KernelRecordBuilder& add_exponent(float value, std::int8_t width, std::int8_t decimals, bool blank_before);
    KernelRecordBuilder& add_quoted(std::string_view text);
    KernelRecordBuilder& add_word(std::string_view text);
    KernelRecordBuilder& add_text(std::string_view text);
    // Values as a line of the file holds them: the blanks between them, a word or a quoted
    // text without blanks of its own.
    KernelRecordBuilder& add_blanks(std::string_view blanks);
    KernelRecordBuilder& add_bare_quoted(std::string_view text);
    KernelRecordBuilder& end(KernelRecordEnd end);

private:
    KernelRecordBuilder& push(KernelField field);
    KernelRecordBuilder& push_text(KernelField field, std::string_view text);

    KernelInput& input_;
};

class KernelInput {
public:
    void chapter(std::string_view key);
    KernelRecordBuilder record();
    // The end record " <value> /" of a chapter.
    void end_record(std::int32_t value) { record().add(value); }
    // Gives back what the growth of the tables left unused, once the input is complete.
    void shrink_to_fit();

    const std::vector<KernelLine>& lines() const { return lines_; }
    std::span<const KernelField> fields(const KernelLine& line) const {
        return std::span<const KernelField>(fields_).subspan(line.first_field, line.field_count);
    }
    std::string_view key(const KernelLine& line) const { return line.is_key() ? texts_[line.key] : std::string_view(); }
    std::string_view text(const KernelField& field) const { return texts_[field.text()]; }

private:
    friend class KernelRecordBuilder;
    std::uint32_t add_text(std::string_view text);

    std::vector<KernelLine> lines_;
    std::vector<KernelField> fields_;
    std::vector<std::string> texts_;
};

// The characters of one value as a reader of the file meets them (without the blanks around it).
std::string field_token(const KernelInput& input, const KernelField& field);

// The characters of a line without its line end; a key line with the two empty lines before it.
std::string format_kernel_line(const KernelInput& input, const KernelLine& line);
// The file's characters.
void write_kernel_input(std::ostream& out, const KernelInput& input);
std::string format_kernel_input(const KernelInput& input);

}  // namespace calc::run::conversion
