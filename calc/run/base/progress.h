#pragma once
// What the libraries below the run frame announce while they work: the steps of the conversion
// and analysis screens, the status texts, the memory line, the frame and load pictures. The run
// frame registers its status screens as the receiver before a pass; an announcement without a
// registered receiver does nothing (as in tests of a single library).

#include <array>
#include <cstdint>
#include <string_view>

namespace calc::run {

// One line-load symbol on a member (window 2): the symbol code (the type t as the real t + 0.1),
// the values, the member length L, the reference length D, the direction cosine and sine of the
// member in the picture's axes and the reference point (the member's middle).
struct LineLoadSymbol {
    float type = 0.0f;
    std::array<float, 4> r{};
    float length = 0.0f;
    float reference = 0.0f;
    float cos = 1.0f, sin = 0.0f;
    float x0 = 0.0f, z0 = 0.0f;
};

struct ProgressReceiver {
    void (*conversion_step)(std::int32_t code) = nullptr;  // the codes of the conversion screen
    void (*analysis_step)(std::int32_t code) = nullptr;    // the codes of the analysis screen
    void (*frame_picture)(std::int32_t code, std::int32_t window) = nullptr;
    void (*status_text)(std::string_view utf8_text) = nullptr;
    void (*analysis_memory)() = nullptr;
    // The load picture: one line-load symbol (updating the levels of the member's symbols),
    // the arrows of one node, and the end of the picture.
    void (*line_load_symbol)(const LineLoadSymbol& symbol, float& lowest, float& highest) = nullptr;
    void (*node_load_symbol)(float x0, float z0, float r1, float r2, float r3) = nullptr;
    void (*picture_done)() = nullptr;
};

// Registers `receiver` (replacing the one before) and returns the one it replaces.
ProgressReceiver set_progress_receiver(const ProgressReceiver& receiver);

void announce_conversion_step(std::int32_t code);
void announce_analysis_step(std::int32_t code);
void announce_frame_picture(std::int32_t code, std::int32_t window);
void announce_status_text(std::string_view utf8_text);
void announce_analysis_memory();
void announce_line_load_symbol(const LineLoadSymbol& symbol, float& lowest, float& highest);
void announce_node_load_symbol(float x0, float z0, float r1, float r2, float r3);
void announce_picture_done();

}  // namespace calc::run
