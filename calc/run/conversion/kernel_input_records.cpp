/*
 * Holds the kernel input as three flat tables: lines, fields, and texts referenced by index. A
 * KernelLine is either a key (a text index) or a contiguous run of fields. KernelRecordBuilder
 * always appends to the last line, so a record's fields must all be added before the next
 * chapter() or record() call. Text values are stored in texts_, and the field keeps only their
 * index. The formatting functions turn each line into characters, with the field's form choosing
 * blanks, padding, quoting and the record ending.
 */
#include "calc/run/conversion/kernel_input_records.h"

#include <sstream>

#include "common/entry.h"

namespace calc::run::conversion {

namespace {

// A right-aligned field as one value.
std::string without_leading_blanks(const std::string& field) {
    // For example, "   12" gives "12", and a field of only blanks gives the empty string.
    const std::size_t first = field.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : field.substr(first);
}

}  // namespace

KernelRecordBuilder& KernelRecordBuilder::push(KernelField field) {
    KernelLine& line = input_.lines_.back();
    // The first field fixes the line's start in fields_; the later ones rely on nothing else being
    // pushed in between. A line without fields keeps start 0 and count 0, which is an empty span.
    if (line.field_count == 0) line.first_field = static_cast<std::uint32_t>(input_.fields_.size());
    input_.fields_.push_back(field);
    ++line.field_count;
    return *this;
}

KernelRecordBuilder& KernelRecordBuilder::push_text(KernelField field, std::string_view text) {
    // The text goes into texts_, and the field's value becomes its index.
    field.value = input_.add_text(text);
    return push(field);
}

using Form = KernelField::Form;

KernelRecordBuilder& KernelRecordBuilder::add(std::int32_t value) {
    // Integers and reals share the 32 value bits, and the form tells which reading applies.
    return push({.form = Form::integer, .value = std::bit_cast<std::uint32_t>(value)});
}

KernelRecordBuilder& KernelRecordBuilder::add(float value) {
    return push({.form = Form::real, .value = std::bit_cast<std::uint32_t>(value)});
}

KernelRecordBuilder& KernelRecordBuilder::add_fixed(std::int32_t value, std::int8_t width) {
    return push({.form = Form::fixed_integer, .width = width, .value = std::bit_cast<std::uint32_t>(value)});
}

KernelRecordBuilder& KernelRecordBuilder::add_exponent(float value, std::int8_t width, std::int8_t decimals,
                                                       bool blank_before) {
    return push({.form = Form::exponent,
                 .width = width,
                 .decimals = decimals,
                 .blank_before = blank_before,
                 .value = std::bit_cast<std::uint32_t>(value)});
}

KernelRecordBuilder& KernelRecordBuilder::add_quoted(std::string_view text) {
    return push_text({.form = Form::quoted}, text);
}

KernelRecordBuilder& KernelRecordBuilder::add_word(std::string_view text) {
    return push_text({.form = Form::word}, text);
}

KernelRecordBuilder& KernelRecordBuilder::add_text(std::string_view text) {
    return push_text({.form = Form::text}, text);
}

KernelRecordBuilder& KernelRecordBuilder::add_blanks(std::string_view blanks) {
    return push_text({.form = Form::blanks}, blanks);
}

KernelRecordBuilder& KernelRecordBuilder::add_bare_quoted(std::string_view text) {
    // Unlike add_quoted, a bare quoted text is written without surrounding blanks and with its
    // apostrophes doubled.
    return push_text({.form = Form::quoted, .bare = true}, text);
}

KernelRecordBuilder& KernelRecordBuilder::end(KernelRecordEnd end) {
    // Sets the ending of the line last begun, which is the builder's record as long as no other
    // line has started.
    input_.lines_.back().end = end;
    return *this;
}

std::uint32_t KernelInput::add_text(std::string_view text) {
    // Every call appends, so repeated texts are stored again; the index is the new position.
    texts_.emplace_back(text);
    return static_cast<std::uint32_t>(texts_.size() - 1);
}

void KernelInput::chapter(std::string_view key) {
    KernelLine line;
    line.key = add_text(key);
    // Key lines are formatted before their ending is looked at, so the ending has no effect on
    // them.
    line.end = KernelRecordEnd::none;
    lines_.push_back(line);
}

KernelRecordBuilder KernelInput::record() {
    // A new record starts with the default " /" ending. The builder holds a reference to this
    // input and always writes to its last line.
    lines_.emplace_back();
    return KernelRecordBuilder(*this);
}

void KernelInput::shrink_to_fit() {
    lines_.shrink_to_fit();
    fields_.shrink_to_fit();
    texts_.shrink_to_fit();
}

std::string field_token(const KernelInput& input, const KernelField& field) {
    switch (field.form) {
        case KernelField::Form::integer: return std::to_string(field.integer());
        case KernelField::Form::real: return common::format_free(field.real());
        case KernelField::Form::fixed_integer:
            // Fixed and exponent fields are padded to width; their blanks are stripped so the
            // token is the value alone.
            return without_leading_blanks(common::format_i(field.integer(), field.width));
        case KernelField::Form::exponent:
            return without_leading_blanks(common::format_e(field.real(), field.width, field.decimals));
        case KernelField::Form::quoted:
        case KernelField::Form::word:
        case KernelField::Form::text:
        case KernelField::Form::blanks: return std::string(input.text(field));
    }
    return std::string();
}

std::string format_kernel_line(const KernelInput& input, const KernelLine& line) {
    // With the newline that write_kernel_input adds, every key is preceded by two empty lines.
    if (line.is_key()) return "\n\n" + std::string(input.key(line));
    std::string out;
    for (const KernelField& f : input.fields(line)) {
        switch (f.form) {
            case KernelField::Form::integer:
            case KernelField::Form::real:
            // Free values each bring one leading blank: add(3).add(7) with the slash ending gives
            // " 3 7 /".
            case KernelField::Form::word: out += ' ' + field_token(input, f); break;
            // A fixed integer brings no separator, because its right-aligned width supplies the
            // padding.
            case KernelField::Form::fixed_integer: out += common::format_i(f.integer(), f.width); break;
            case KernelField::Form::exponent:
                if (f.blank_before) out += ' ';
                out += common::format_e(f.real(), f.width, f.decimals);
                break;
            case KernelField::Form::quoted:
                if (f.bare) {
                    out += '\'';
                    // Each apostrophe in the text is doubled: ab'c is written as 'ab''c'.
                    for (const char c : input.text(f)) out += c == '\'' ? std::string("''") : std::string(1, c);
                    out += '\'';
                } else {
                    // A non-bare quoted text has a blank on each side and its apostrophes as they
                    // stand.
                    out += " '";
                    out += input.text(f);
                    out += "' ";
                }
                break;
            case KernelField::Form::text:
            case KernelField::Form::blanks: out += input.text(f); break;
        }
    }
    switch (line.end) {
        case KernelRecordEnd::slash: out += " /"; break;
        case KernelRecordEnd::glued_slash: out += '/'; break;
        case KernelRecordEnd::none: break;
    }
    return out;
}

void write_kernel_input(std::ostream& out, const KernelInput& input) {
    for (const KernelLine& line : input.lines()) out << format_kernel_line(input, line) << '\n';
}

std::string format_kernel_input(const KernelInput& input) {
    std::ostringstream out;
    write_kernel_input(out, input);
    // Moving from the rvalue stream hands over its buffer rather than copying it.
    return std::move(out).str();
}

}  // namespace calc::run::conversion
