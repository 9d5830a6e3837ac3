#pragma once
// Status windows of the calculation: the conversion screen "KONVERTIEREN" and the analysis
// screen "BERECHNUNG", each a step column with busy buttons (window 1), a picture area with the
// status texts (window 2) and a title bar (window 3), drawn through the graphics layer.

#include <cstdint>
#include <string>
#include <string_view>

namespace calc::kernel {
class Pass;  // calc/kernel/pass.h
}

namespace calc::run::base {
class WorkArray;  // calc/run/base/work_array.h
}

namespace calc::run::screen {

// The caption of the load case in work of a pass, formed by the analysis (its load caption
// routine).
using LoadCaptionSource = std::string (*)(kernel::Pass& pass);

// The status windows of one run: what they show and keep (the texts drawn, which they erase
// before the next, the caption of the load case in work, the window whose screen is kept).
class StatusWindows {
public:
    // The analysis screen shows what `caption_source` returns as the load case in work, 30
    // characters; without a source it shows the material line of the mode.
    explicit StatusWindows(LoadCaptionSource caption_source = nullptr);

    // The conversion screen: 0 or 11..100 set-up (with the memory line of `work`), 1..10 start
    // step k, -1..-10 finish it, +-18/19 flush, above 100 in magnitude the end of the graphics
    // system.
    void conversion_progress(const base::WorkArray& work, std::int32_t code);
    // The analysis screen of `pass` (its mode, its model in the frame picture): 0 set-up (steps 1
    // and 2), 10..100 set-up with all steps, 18 the lower steps again, +-1..+-9 the step codes,
    // above 100 in magnitude the end of the graphics system.
    void status_window(kernel::Pass& pass, std::int32_t code);
    // Frame picture of `pass` in window n: 0 computes its extent, below 0 keeps the window's
    // screen, above 0 puts the kept screen back or draws the picture anew.
    void status_window_frame(kernel::Pass& pass, std::int32_t code, std::int32_t n);
    // The status text (40 characters, window 2 at (5, 15)) and the status text line (30
    // characters, at (5, 28)); each erases the text it drew before. UTF-8 in, code page 850
    // drawn.
    void status_text(std::string_view title);
    void status_text_line(std::string_view text);

    // The caption of the load case in work as last shown, 30 characters.
    const std::string& load_caption() const { return s_.caption; }

    struct TextField {
        std::string text;
        bool shown = false;
    };
    struct State {
        int width = 0, height = 0;
        TextField status;       // 40 characters
        TextField status_line;  // 30 characters
        std::string caption = std::string(30, ' ');
        int kept_window = -1;
        LoadCaptionSource caption_source = nullptr;
    };

private:
    State s_;
};

// The memory line of the conversion and of the analysis, from the bounds of `work`.
void memory_display(const base::WorkArray& work);
void analysis_memory_display(const base::WorkArray& work);

// The 15-character material line of a calculation mode (blank for a mode without one).
std::string material_line(std::int32_t mode_abs);

}  // namespace calc::run::screen
