#pragma once
// The component identifier of argument 1, as calc and editor take it.
//
// Both programs build their file names from the first four characters, so those must be
// usable as the start of a file name in the working folder: no path separator, no blank and
// no control byte. The editor also names its saved model after the whole argument, so for
// it the rest of the argument must not leave the working folder either.

#include <optional>
#include <string>
#include <string_view>

namespace common {

enum class IdentifierUse {
    prefix_only,  // only the first four characters name files (calc)
    whole_name,   // the whole argument names a file as well (editor's saved model)
};

// The four-character component prefix, or nullopt when the argument cannot serve.
std::optional<std::string> component_prefix(const char* argument, IdentifierUse use);

}  // namespace common
