#pragma once
// The palette entries the editor defines at start-up, by their role.

namespace editor::view::palette {

inline constexpr int black = 0;
inline constexpr int white = 1;
inline constexpr int grey = 2;  // beam lines, outlines
inline constexpr int red = 3;
inline constexpr int blue = 4;
inline constexpr int dark_olive = 5;
inline constexpr int light_grey = 6;  // concrete bands
inline constexpr int dark_teal = 7;   // menu shadow, imperfection loads
inline constexpr int yellow = 8;
inline constexpr int light_green = 9;
inline constexpr int brown1 = 10;
inline constexpr int brown2 = 11;
inline constexpr int brown3 = 12;
inline constexpr int light_brown = 13;  // timber bands
inline constexpr int dark_brown = 14;
inline constexpr int background = 15;  // cream; the screen is cleared with it

}  // namespace editor::view::palette
