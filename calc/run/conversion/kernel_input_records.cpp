#include "calc/run/conversion/kernel_input_records.h"

#include <sstream>

#include "common/records.h"

namespace calc::run {

namespace {

KernelField field(KernelField::Form form) {
    KernelField f;
    f.form = form;
    return f;
}

// A right-aligned field as one value.
std::string without_leading_blanks(const std::string& field) {
    const std::size_t first = field.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : field.substr(first);
}

}  // namespace

KernelRecordBuilder& KernelRecordBuilder::add(std::int32_t value) {
    KernelField f = field(KernelField::Form::integer);
    f.integer = value;
    line_.fields.push_back(std::move(f));
    return *this;
}

KernelRecordBuilder& KernelRecordBuilder::add(float value) {
    KernelField f = field(KernelField::Form::real);
    f.real = value;
    line_.fields.push_back(std::move(f));
    return *this;
}

KernelRecordBuilder& KernelRecordBuilder::add_fixed(std::int32_t value, std::int8_t width) {
    KernelField f = field(KernelField::Form::fixed_integer);
    f.integer = value;
    f.width = width;
    line_.fields.push_back(std::move(f));
    return *this;
}

KernelRecordBuilder& KernelRecordBuilder::add_exponent(float value, std::int8_t width, std::int8_t decimals,
                                                       bool blank_before) {
    KernelField f = field(KernelField::Form::exponent);
    f.real = value;
    f.width = width;
    f.decimals = decimals;
    f.blank_before = blank_before;
    line_.fields.push_back(std::move(f));
    return *this;
}

KernelRecordBuilder& KernelRecordBuilder::add_quoted(std::string_view text) {
    KernelField f = field(KernelField::Form::quoted);
    f.text = text;
    line_.fields.push_back(std::move(f));
    return *this;
}

KernelRecordBuilder& KernelRecordBuilder::add_word(std::string_view text) {
    KernelField f = field(KernelField::Form::word);
    f.text = text;
    line_.fields.push_back(std::move(f));
    return *this;
}

KernelRecordBuilder& KernelRecordBuilder::add_text(std::string_view text) {
    KernelField f = field(KernelField::Form::text);
    f.text = text;
    line_.fields.push_back(std::move(f));
    return *this;
}

KernelRecordBuilder& KernelRecordBuilder::add_blanks(std::string_view blanks) {
    KernelField f = field(KernelField::Form::blanks);
    f.text = blanks;
    line_.fields.push_back(std::move(f));
    return *this;
}

KernelRecordBuilder& KernelRecordBuilder::add_bare_quoted(std::string_view text) {
    KernelField f = field(KernelField::Form::quoted);
    f.text = text;
    f.bare = true;
    line_.fields.push_back(std::move(f));
    return *this;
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
