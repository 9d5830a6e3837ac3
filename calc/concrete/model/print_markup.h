#pragma once
// Writing the texts of the concrete engine into the print list and the detail list: formats
// written in UTF-8 here and put out in code page 850 (the control byte of the markup, "╬",
// becomes 0xCE), with the symbols of the print system passed as one-byte strings.

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/entry.h"

namespace calc::concrete::model {

// Symbol bytes of the print system.
enum PrintSymbol : unsigned char {
    kPerMilleSign = 0x89,
    kIncreaseSymbol = 0xA3,    // Δ
    kStrengthSymbol = 0xBB,    // β
    kStrainSymbol = 0xBE,      // ε
    kSafetySymbol = 0xC0,      // γ
    kRatioSymbol = 0xC6,       // μ
    kEdgeAngleSymbol = 0xCA,   // angle of the concrete edges
    kStressSymbol = 0xCC,      // σ
    kShearSymbol = 0xD6,       // τ
    kLayerAngleSymbol = 0xDA,  // angle of the reinforcement layers
};

// The symbol as a string of one byte.
inline std::array<char, 2> symbol(PrintSymbol s) { return {static_cast<char>(s), '\0'}; }

// Writes the UTF-8 format with printf arguments in code page 850.
template <typename... Args>
void print_cp850(std::FILE* file, std::string_view format, Args... args) {
    if (file == nullptr) return;
    const std::string bytes = common::cp850(format);
    if constexpr (sizeof...(Args) == 0) {
        std::fputs(bytes.c_str(), file);
    } else {
        std::fprintf(file, bytes.c_str(), args...);
    }
}

// The same into a string, for the parts of a line that are formed before the line.
template <typename... Args>
std::string format_cp850(std::string_view format, Args... args) {
    const std::string bytes = common::cp850(format);
    const int size = std::snprintf(nullptr, 0, bytes.c_str(), args...);
    if (size <= 0) return {};
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), bytes.c_str(), args...);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

}  // namespace calc::concrete::model
