#include "calc/run/conversion/kernel_input_records.h"

#include <sstream>

#include "common/records.h"

namespace calc::run {

namespace {

// A right-aligned field as one value.
std::string without_leading_blanks(const std::string& field) {
    const std::size_t first = field.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : field.substr(first);
}

}  // namespace

KernelRecordBuilder& KernelRecordBuilder::push(KernelField field) {
    line_.fields.push_back(std::move(field));
    return *this;
}

using Form = KernelField::Form;

KernelRecordBuilder& KernelRecordBuilder::add(std::int32_t value) {
    return push({.form = Form::integer, .integer = value});
}

KernelRecordBuilder& KernelRecordBuilder::add(float value) { return push({.form = Form::real, .real = value}); }

KernelRecordBuilder& KernelRecordBuilder::add_fixed(std::int32_t value, std::int8_t width) {
    return push({.form = Form::fixed_integer, .width = width, .integer = value});
}

KernelRecordBuilder& KernelRecordBuilder::add_exponent(float value, std::int8_t width, std::int8_t decimals,
                                                       bool blank_before) {
    return push(
        {.form = Form::exponent, .blank_before = blank_before, .width = width, .decimals = decimals, .real = value});
}

KernelRecordBuilder& KernelRecordBuilder::add_quoted(std::string_view text) {
    return push({.form = Form::quoted, .text = std::string(text)});
}

KernelRecordBuilder& KernelRecordBuilder::add_word(std::string_view text) {
    return push({.form = Form::word, .text = std::string(text)});
}

KernelRecordBuilder& KernelRecordBuilder::add_text(std::string_view text) {
    return push({.form = Form::text, .text = std::string(text)});
}

KernelRecordBuilder& KernelRecordBuilder::add_blanks(std::string_view blanks) {
    return push({.form = Form::blanks, .text = std::string(blanks)});
}

KernelRecordBuilder& KernelRecordBuilder::add_bare_quoted(std::string_view text) {
    return push({.form = Form::quoted, .bare = true, .text = std::string(text)});
}

KernelRecordBuilder& KernelRecordBuilder::end(KernelRecordEnd end) {
    line_.end = end;
    return *this;
}

void KernelInput::chapter(std::string_view key) {
    KernelLine line;
    line.key = key;
    line.end = KernelRecordEnd::none;
    lines.push_back(std::move(line));
}

KernelRecordBuilder KernelInput::record() {
    lines.emplace_back();
    return KernelRecordBuilder(lines.back());
}

std::string field_token(const KernelField& field) {
    switch (field.form) {
        case KernelField::Form::integer: return std::to_string(field.integer);
        case KernelField::Form::real: return common::format_free(field.real);
        case KernelField::Form::fixed_integer:
            return without_leading_blanks(common::format_i(field.integer, field.width));
        case KernelField::Form::exponent:
            return without_leading_blanks(common::format_e(field.real, field.width, field.decimals));
        case KernelField::Form::quoted:
        case KernelField::Form::word:
        case KernelField::Form::text:
        case KernelField::Form::blanks: return field.text;
    }
    return field.text;
}

std::string format_kernel_line(const KernelLine& line) {
    if (!line.key.empty()) return "\n\n" + line.key;
    std::string out;
    for (const KernelField& f : line.fields) {
        switch (f.form) {
            case KernelField::Form::integer:
            case KernelField::Form::real:
            case KernelField::Form::word: out += ' ' + field_token(f); break;
            case KernelField::Form::fixed_integer: out += common::format_i(f.integer, f.width); break;
            case KernelField::Form::exponent:
                if (f.blank_before) out += ' ';
                out += common::format_e(f.real, f.width, f.decimals);
                break;
            case KernelField::Form::quoted:
                if (f.bare) {
                    out += '\'';
                    for (const char c : f.text) out += c == '\'' ? std::string("''") : std::string(1, c);
                    out += '\'';
                } else {
                    out += " '" + f.text + "' ";
                }
                break;
            case KernelField::Form::text:
            case KernelField::Form::blanks: out += f.text; break;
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
    for (const KernelLine& line : input.lines) out << format_kernel_line(line) << '\n';
}

std::string format_kernel_input(const KernelInput& input) {
    std::ostringstream out;
    write_kernel_input(out, input);
    return std::move(out).str();
}

}  // namespace calc::run
