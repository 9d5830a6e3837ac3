#pragma once
// The kernel input of one pass as a value: the lines of <id>YYTK.EIN in their order, each a
// chapter's key line or a record of fields as the conversion computed them. The conversion
// fills it, the model build of the pass reads it, and format_kernel_input gives the file's
// characters from it.
//
// A field keeps the number it was written from; what a list-directed read of the file gives
// for it (a 4-byte real rounded to seven digits, a tolerance to four) is `field_token` read as
// the target asks, so that a reader of the value gets the numbers a reader of the file would.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace calc::run {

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
    Form form = Form::integer;
    bool blank_before = false;  // an exponent field behind a blank
    bool bare = false;          // a quoted text or a word without the blanks around it
    std::int8_t width = 0;
    std::int8_t decimals = 0;
    std::int32_t integer = 0;
    float real = 0.0f;
    std::string text{};
};

// How a record ends: " /", a slash glued to its last value, or not at all (a line of fixed
// fields).
enum class KernelRecordEnd : std::uint8_t { slash, glued_slash, none };

struct KernelLine {
    std::string key;  // a chapter's key line when not empty (behind two empty lines)
    std::vector<KernelField> fields;
    KernelRecordEnd end = KernelRecordEnd::slash;
};

// Appends the fields of one record.
class KernelRecordBuilder {
public:
    explicit KernelRecordBuilder(KernelLine& line) : line_(line) {}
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

    KernelLine& line_;
};

struct KernelInput {
    std::vector<KernelLine> lines;

    void chapter(std::string_view key);
    KernelRecordBuilder record();
    // The end record " <value> /" of a chapter.
    void end_record(std::int32_t value) { record().add(value); }
};

// The characters of one value as a reader of the file meets them (without the blanks around it).
std::string field_token(const KernelField& field);

// The characters of a line without its line end; a key line with the two empty lines before it.
std::string format_kernel_line(const KernelLine& line);
// The file's characters.
void write_kernel_input(std::ostream& out, const KernelInput& input);
std::string format_kernel_input(const KernelInput& input);

}  // namespace calc::run
