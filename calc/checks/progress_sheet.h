#pragma once
// The progress sheet of the design checks: three bars ("Nachweise", "Teilnachweise",
// "Nachweispunkte") with a caption field under each, centred on the screen and drawn through
// the user-interface layer. It is opened without an abort option: no key is ever polled.
//
// Geometry in pixels, relative to the sheet's top-left corner: the sheet is 430 x 134; bar k
// spans x 132 .. 416, y 15 + 40k .. 25 + 40k; caption field k x 21 .. 416, y 32 + 40k .. 47 + 40k.

#include <array>
#include <string>

namespace calc::checks {

inline constexpr int kProgressBars = 3;

struct ProgressBar {
    int left = 0, top = 0, right = 0, bottom = 0;  // screen pixels
    int fill = 0;                                  // the next pixel column to fill
    float value = 0.0f;
    float from = 0.0f;
    float pixels_per_unit = 0.0f;
};

struct CaptionField {
    int left = 0, top = 0, right = 0, bottom = 0;  // screen pixels
    std::string text;                              // code page 850; empty: cleared
};

struct ProgressSheet {
    bool centred = false;  // the centre is taken once per calculation
    int centre_x = 0, centre_y = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // the sheet on the screen
    bool open = false;
    std::array<ProgressBar, kProgressBars> bars;
    std::array<CaptionField, kProgressBars> captions;
    bool colours_made = false;  // the ramp is made at the first drawing of the calculation
    std::array<int, 6> ramp{};
    int text_colour = 0;
};

// The sheet's state in the session in use (tests read it).
const ProgressSheet& progress_sheet();

void progress_open();
void progress_set_range(int bar, float from, float to);
void progress_step(int bar, float value);
void progress_advance(int bar);
void progress_step_points(int index);
// `cp850_text` may be null: the field is only cleared.
void progress_caption(int field, const char* cp850_text);
void progress_caption_nodes();
void progress_caption_writing();
void progress_close();

}  // namespace calc::checks
