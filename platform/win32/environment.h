#pragma once
// Expansion of environment references in configured texts.

#include <string>
#include <string_view>

namespace platform::win32 {

// Replaces every "%NAME%" whose variable NAME is set by its value; a reference to a variable
// that is not set, and a lone "%", stay as they are.
std::string expand_environment(std::string_view text);

}  // namespace platform::win32
