/*
 * Scans desktop versions and program builds from text and packs each into one integer. scan_int64
 * is the one digit reader, and scan_int narrows its result, advancing the caller's view only on
 * success. The parsers chain scan_int and check the separators '.', '/' and '-' between numbers.
 * combined packs a number and a part, refusing results outside 32 bits.
 */
#include "patch/versions.h"

#include <limits>

namespace patch {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// number × scale + part, nullopt when that leaves 32 bits.
std::optional<std::int32_t> combined(std::int32_t number, std::int32_t scale, std::int32_t part) {
    // Computed in 64 bits, so 30000000 × 100 cannot overflow before the range check.
    const std::int64_t value = std::int64_t{number} * scale + part;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int64_t> scan_int64(std::string_view& text) {
    std::size_t pos = 0;
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    bool negative = false;
    // One sign is taken. "-7" gives -7, while "--7" has no digit after the sign and fails.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    const std::size_t digits = pos;
    std::int64_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Stops before value × 10 + 9 could pass the int64 maximum, so an over-long number fails
        // instead of wrapping.
        if (value > (std::numeric_limits<std::int64_t>::max() - 9) / 10) return std::nullopt;
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    // Blanks or a sign without digits is no number, and the view is left as it was.
    if (pos == digits) return std::nullopt;
    text.remove_prefix(pos);
    return negative ? -value : value;
}

std::optional<std::int32_t> scan_int(std::string_view& text) {
    // Scanning a copy leaves the caller's text unchanged when the number does not fit 32 bits.
    std::string_view rest = text;
    const auto value = scan_int64(rest);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    text = rest;
    return static_cast<std::int32_t>(*value);
}

std::int32_t letter_code_after(std::string_view rest) {
    if (rest.empty() || is_blank(rest.front())) return 0;
    return letter_code(rest.front());
}

std::optional<std::int32_t> parse_desktop_version(std::string_view text, bool minor_required) {
    const auto major = scan_int(text);
    if (!major) return std::nullopt;
    std::int32_t minor = 0;
    std::optional<std::int32_t> value;
    // A minor is read only directly after a dot. "2 .5" stops at the blank and gives 2000.
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        value = scan_int(text);
    }
    if (value) {
        minor = *value;
    } else if (minor_required) {
        return std::nullopt;
    }
    // "3.5" gives 3 × 1000 + 5 = 3005.
    return combined(*major, 1000, minor);
}

std::int32_t parse_build(std::string_view text) {
    const auto number = scan_int(text);
    const auto build = number ? combined(*number, 100, letter_code_after(text)) : std::nullopt;
    // "12c" gives 12 × 100 + 3 = 1203, and "12 " gives 1200.
    return build ? *build : letter_code(' ');
}

std::optional<ProgramVersion> parse_program_version(std::string_view text) {
    ProgramVersion result;
    const auto version = scan_int(text);
    if (!version || text.empty() || text.front() != '/') return std::nullopt;
    text.remove_prefix(1);
    const auto subversion = scan_int(text);
    if (!subversion) return std::nullopt;
    result.version = *version;
    result.subversion = *subversion;
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
        // A '-' with no number after it leaves the build at 0. Only a number that cannot be packed
        // fails the whole parse.
        if (const auto number = scan_int(text)) {
            const auto build = combined(*number, 100, letter_code_after(text));
            if (!build) return std::nullopt;
            result.build = *build;
        }
    }
    return result;
}

std::string format_desktop_version(std::int32_t version) {
    // 2010 prints as "2.10", and 2005 as "2.5", since the minor has no leading zeros.
    return std::to_string(version / 1000) + "." + std::to_string(version % 1000);
}

}  // namespace patch
