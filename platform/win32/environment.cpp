#include "platform/win32/environment.h"

#include <cstdlib>

namespace platform::win32 {

std::string expand_environment(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('%', pos);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('%', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text.substr(pos, open - pos));
        const std::string name(text.substr(open + 1, close - open - 1));
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (value) {
            out += value;
            pos = close + 1;
        } else {
            // Not a reference: keep the first "%" and look again from the second one, which
            // may open a reference of its own.
            out += '%';
            out.append(text.substr(open + 1, close - open - 1));
            pos = close;
        }
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace platform::win32
