#pragma once
// The load-symbol layer of the status window: the symbol code and values the analysis sets
// before each call, the position and normal of a member symbol, and the two drawing calls.
// Over the headless graphics stand-in the calls only count what they are given.

#include <array>
#include <cstdint>

namespace calc::run {

struct LoadSymbols {
    float code = 0.0f;                    // 1.1 .. 11.1
    std::array<float, 4> values{};        // the symbol's values
    float x = 0.0f, z = 0.0f;             // position of a member symbol (screen axes)
    float normal_x = 0.0f, normal_z = 0.0f;
    float scale = 1.0f;                   // drawing scale of the status window
    std::int32_t member_symbols = 0;      // member-load symbols drawn of the current picture
    std::int32_t drawn = 0;               // calls since the layer was cleared (both kinds)
};

LoadSymbols& load_symbols();

// A member-load symbol of the current code along an element (effect code, dz/L, dx/L, L, L).
void draw_symbol_by_type(std::int32_t effect, float dz_by_l, float dx_by_l, float length, float length2, float a,
                         float b);
// A node symbol of the current code at a screen position.
void draw_symbol_outlines(float x, float z);

}  // namespace calc::run
