/*
 * Checks argument 1 before calc or the editor builds file names from it. The first four characters
 * may hold no slash, backslash, blank or control byte. Under whole_name the rest may hold blanks,
 * but no slash, backslash or control byte.
 */
#include "common/component_id.h"

namespace common {

namespace {

constexpr std::size_t kPrefixLength = 4;

bool is_control(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

bool leaves_folder(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::optional<std::string> component_prefix(const char* argument, IdentifierUse use) {
    if (!argument) return std::nullopt;
    const std::string_view arg(argument);
    // An argument shorter than four characters is refused, the empty one included.
    if (arg.size() < kPrefixLength) return std::nullopt;
    for (char c : arg.substr(0, kPrefixLength))
        if (leaves_folder(c) || c == ' ' || is_control(c)) return std::nullopt;
    if (use == IdentifierUse::whole_name)
        for (char c : arg.substr(kPrefixLength))
            if (leaves_folder(c) || is_control(c)) return std::nullopt;
    return std::string(arg.substr(0, kPrefixLength));
}

}  // namespace common
