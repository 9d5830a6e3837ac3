/*
 * Draws the two status screens, conversion and analysis, through the graphics layer and keeps what
 * they showed in State. setup_screen builds the three windows, logos and title. The
 * conversion_progress and status_window codes then start busy buttons (XINIBB) and finish them
 * (XEXIBB) step by step. status_window_frame and draw_static_picture draw the frame picture in
 * window 2 or put a kept copy of it back. The texts in window 2 are erased by drawing them again
 * in the window's colour 9, so each TextField remembers what it last drew.
 */
#include "calc/run/screen/status_window.h"

#include <cmath>
#include <cstdlib>

#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"
#include "calc/run/screen/frame_drawing.h"
#include "calc/run/screen/graphics.h"
#include "platform/kvx/entry.h"

namespace calc::run::screen {

using namespace calc::run::base;

namespace {

// Caption font: font 0 with the 4096 flag.
constexpr int kCaptionFont = 4096;

// Captions of conversion steps 1..10, one per row of window 1; entry k-1 belongs to step k.
constexpr const char* kConversionSteps[10] = {"Knoten",        "Stäbe",        "Bemessung",   "Knotenlasten",
                                              "Einzellasten",  "Linienlasten", "Stabteilung", "Stabgruppen",
                                              "Interpolation", "Ausgabe"};

// Two caption lines per analysis step 1..7, drawn 10 pixels apart by analysis_step_row.
constexpr const char* kAnalysisSteps[7][2] = {{"System", "einlesen"},           {"System", "aufbauen"},
                                              {"Belastung", "einlesen"},        {"Belastung", "sortieren"},
                                              {"Belastung", "aufbauen"},        {"Schnittgrößen", "berechnen"},
                                              {"(Teil)-Ergeb-", "nisse bilden"}};

// Cuts or pads a text to n characters (counted in code-page characters, not UTF-8 bytes).
std::string fit(std::string_view utf8, std::size_t n) {
    std::string out;
    std::size_t count = 0;
    // Characters are counted by UTF-8 lead byte (0xF0 gives 4 bytes, 0xE0 gives 3, 0xC0 gives 2,
    // anything else 1). For example, fit("Stäbe", 7) takes 5 characters (6 bytes) and adds 2
    // spaces. Since count never passes n, n - count is never negative.
    for (std::size_t i = 0; i < utf8.size() && count < n; ++count) {
        std::size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        out.append(utf8.substr(i, len));
        i += len;
    }
    out.append(n - count, ' ');
    return out;
}

void setup_screen(StatusWindows::State& s, bool analysis) {
    XINITS(s.width, s.height);
    default_colours();
    // Palette slot 7 is set after the defaults, so it overrides their value.
    XCOLOR(7, 113, 175, 229);
    const int theme = platform::kvx::GetKVXColor_(-1);
    // Window 1 is the step column, window 2 the picture area in colour 9 (the colour show_text
    // erases with), and window 3 the title bar. For example, on a 1024 x 768 screen window 2 spans
    // (190, 70) to (1014, 758).
    XINITW(1, 1, 10, 10, 180, s.height - 10, theme, 0);
    XINITW(2, 2, 190, 70, s.width - 10, s.height - 10, 9, 0);
    XINITW(3, 1, 190, 20, s.width - 10, 50, theme, 0);
    if (analysis) {
        WorldScale& w = world_scale();
        // Frame picture of window 2: origin (75, 75) and an extent of width - 350 by height - 230,
        // which is 674 x 538 on 1024 x 768.
        w.x0[2] = w.y0[2] = 75;
        w.width[2] = static_cast<float>(s.width - 350);
        w.height[2] = static_cast<float>(s.height - 230);
    }
    // Logos go into window 0, the whole screen, so they are not clipped to a window.
    XLOGO(0, 0, 200, 5);
    XLOGO(0, 3, s.width - 150, analysis ? 12 : 10);
    if (analysis)
        draw_embossed_text(3, 4097, 136, 19, "BERECHNUNG");
    else
        draw_embossed_text(3, 4097, 126, 19, "KONVERTIEREN");
}

// Centre y of button k, 10 pixels above its first caption line at 30k. For example, k = 5 gives
// 140, the same y that status_window's case 5 passes to XDEFBB.
int button_y(int k) { return 20 + 30 * (k - 1); }

void analysis_step_row(int k) {
    XTEXT(1, kCaptionFont, 1, 15, 30 * k, kAnalysisSteps[k - 1][0]);
    XTEXT(1, kCaptionFont, 1, 15, 30 * k + 10, kAnalysisSteps[k - 1][1]);
    XDEFBB(1, k, 135, button_y(k));
}

// Steps 3 to 7 of the analysis screen, after wiping the lower part of the step column.
void lower_analysis_steps() {
    const int theme = platform::kvx::GetKVXColor_(-1);
    // Fills and outlines the rectangle (10, 75)..(170, 270) in the theme colour. This covers the
    // captions and buttons of rows 3..7 (y from 80 to 220), so the rows can be redrawn without
    // leaving old pixels.
    start_polygon(10, 75);
    XDFPLY(10, 270);
    XDFPLY(170, 270);
    XDFPLY(170, 75);
    XFIPLY(1, theme);
    XDRPLY(1, theme);
    for (int k = 3; k <= 7; ++k) analysis_step_row(k);
}

// Draws a kept text field anew: the old text in the erasing colour, the new one in colour 0.
void show_text(StatusWindows::TextField& field, std::size_t length, int x, int y, int font, std::string_view text) {
    // Drawing the previous text again in colour 9 erases it. This works only while the window's
    // background is still colour 9 and the old text has not already been cleared.
    if (field.shown) XTEXT(2, font, 9, x, y, field.text);
    field.text = fit(text, length);
    XTEXT(2, font, 0, x, y, field.text);
    field.shown = true;
}

void memory_line(int size_in_thousands) {
    // The work version, the program text and the memory size in thousands go on one line of the
    // whole screen. The header name is cut or padded to 20 characters so that a shorter name
    // covers a longer one drawn before.
    XTEXT(0, 2, 0, 460, 65, std::string(kWorkVersion) + kWorkProgram + "*8");
    XNUMB(0, 2, 0, 602, 65, size_in_thousands);
    XTEXT(0, 2, 0, 302, 65, fit(print_header_name(), 20));
}

}  // namespace

std::string material_line(std::int32_t mode_abs) {
    switch (mode_abs) {
        case 0:
        // Each text is 15 characters, so a new mode's line fully covers the old one.
        case 20: return "Allg. Werkstoff";
        case 1:
        case 21: return "     Stahl     ";
        case 2:
        case 22: return "   Stahlbeton  ";
        default: return std::string(15, ' ');
    }
}

StatusWindows::StatusWindows(LoadCaptionSource caption_source) { s_.caption_source = caption_source; }

void StatusWindows::conversion_progress(const WorkArray& work, std::int32_t code) {
    const std::int32_t a = std::abs(code);
    State& s = s_;
    // Codes ±18 and ±19 only flush, and only when negative, with a 0.2 s spin of the running
    // buttons.
    if (a == 18 || a == 19) {
        if (code < 0) {
            XFLUSH();
            wait_spinning(20);
        }
        return;
    }
    if (a > 100) return end_graphics_server();
    // Code 0 and codes 11 and above (up to 100 in magnitude, including the negatives) build the
    // whole conversion screen.
    if (a == 0 || a >= 11) {
        setup_screen(s, false);
        for (int k = 1; k <= 10; ++k) {
            XTEXT(1, kCaptionFont, 1, 15, 30 * k, kConversionSteps[k - 1]);
            XDEFBB(1, k, 135, button_y(k));
        }
        memory_display(work);
        return;
    }
    if (code > 0) {
        // Step 1 also puts "Statik" near the bottom of window 1.
        if (code == 1) draw_embossed_text(1, 4097, 50, s.height - 30, "Statik");
        XINIBB(code, 0, 0);
        return;
    }
    if (code == -1) {
        // Code -1 starts button 1 and finishes it at once.
        XINIBB(1, 0, 0);
        XEXIBB(1);
    } else if (code == -2) {
        XEXIBB(2);
        XFLUSH();
        wait_spinning(20);
    } else {
        // For -3..-10 the screen is flushed and the buttons spin 0.2 s before button a is
        // finished.
        XFLUSH();
        wait_spinning(20);
        XEXIBB(a);
    }
}

void StatusWindows::status_window(kernel::Pass& pass, std::int32_t code) {
    const std::int32_t a = std::abs(code);
    State& s = s_;
    // Code ±18 only redraws steps 3..7.
    if (a == 18) return lower_analysis_steps();
    if (a > 100) return end_graphics_server();
    // Codes 10 to 100 in magnitude, negatives included, draw all seven steps; code 0 draws only
    // steps 1 and 2.
    if (a == 0 || a >= 10) {
        setup_screen(s, true);
        analysis_step_row(1);
        analysis_step_row(2);
        if (code != 0) lower_analysis_steps();
        return;
    }
    // The sign of kmodein is dropped, so modes 1 and -1 select the same material line and joint
    // marks.
    const std::int32_t mode = std::abs(pass.ks.kmodein);
    const auto draw_frame = [&pass](std::int32_t c, std::int32_t n) { draw_system_picture(pass, c, n); };
    switch (code) {
        case 1:
            XINIBB(1, 0, 0);
            // The caption keeps the material line padded to 30 characters. It stays in use until
            // case 3 replaces it, and only when there is a caption source.
            s.caption = fit(material_line(mode), 30);
            XTEXT(1, 1, 1, 15, s.height - 30, material_line(mode));
            break;
        case 2:
            XINIBB(2, 0, 0);
            draw_system_picture(pass, 1, 2);
            break;
        case 3:
            XINIBB(3, 0, 0);
            // The frame is the same in every load case of a pass: drawn once, then put back.
            draw_static_picture(2, draw_frame, 1);
            if (s.caption_source) s.caption = fit(s.caption_source(pass), 30);
            status_text(s.caption);
            break;
        case 4: XINIBB(4, 0, 0); break;
        case 5:
            // Buttons 5 and 6 are defined again at button_y(5) = 140 and button_y(6) = 170 before
            // step 5 starts.
            XDEFBB(1, 5, 135, 140);
            XDEFBB(1, 6, 135, 170);
            XINIBB(5, 0, 0);
            if (mode == 1 || mode == 21) draw_joint_marks(pass, 2, 2, 2);
            break;
        case 6:
            XDEFBB(1, 6, 135, 170);
            XINIBB(6, 0, 0);
            break;
        case 7:
            XDEFBB(1, 7, 135, 200);
            XINIBB(7, 0, 0);
            break;
        case 8:
            // The frame picture clears window 2, so the old status text is already gone. Marking
            // it unshown stops the next status_text from drawing it in colour 9.
            s.status.shown = false;
            draw_static_picture(2, draw_frame, 1);
            break;
        case 9: status_window_frame(pass, 1, 2); break;
        case -1:
        case -2:
            XEXIBB(a);
            XFLUSH();
            break;
        case -4:
            // A negative code keeps window 2's screen, so a later code 9 can put it back.
            status_window_frame(pass, -1, 2);
            XFLUSH();
            XEXIBB(4);
            break;
        case -3:
        case -5:
        case -6:
        case -7:
            XFLUSH();
            XEXIBB(a);
            break;
        case -8:
        case -9: XFLUSH(); break;
        default: break;
    }
}

void StatusWindows::status_window_frame(kernel::Pass& pass, std::int32_t code, std::int32_t n) {
    State& s = s_;
    if (code == 0) return draw_system_picture(pass, 0, n);
    if (code < 0) {
        // The window counts as kept only when the save returns 0; a failed save leaves the earlier
        // kept window.
        if (save_window_screen(n) == 0) s.kept_window = n;
        return;
    }
    // A restore is tried only for the window last kept. When it succeeds, the kept screen stands
    // for the picture, so only window n's world scale is set and the screen flushed.
    if (n == s.kept_window && XRSTO(n) == 0) {
        set_world_scale(n);
        XFLUSH();
        return;
    }
    draw_static_picture(
        n, [&pass](std::int32_t c, std::int32_t w) { draw_system_picture(pass, c, w); }, code);
    // A freshly drawn picture is kept as well, so the next positive code can restore it.
    if (save_window_screen(n) == 0) s.kept_window = n;
}

void StatusWindows::status_text(std::string_view title) {
    // Unlike status_text_line, the status text is flushed at once.
    show_text(s_.status, 40, 5, 15, 4097, title);
    XFLUSH();
}

void StatusWindows::status_text_line(std::string_view text) { show_text(s_.status_line, 30, 5, 28, 4098, text); }

void memory_display(const WorkArray& work) {
    const WorkArrayBounds b = work.bounds();
    // Memory size in thousands, truncated. For example, last_real_single 50000 and first 1000 give
    // (50000 - 2001) / 1000 = 47.999, shown as 47.
    const float size = (b.last_real_single - static_cast<float>(2 * b.first + 1)) / 1000.0f;
    memory_line(static_cast<int>(std::trunc(size)));
}

void analysis_memory_display(const WorkArray& work) {
    const WorkArrayBounds b = work.bounds();
    const float size = (b.last_real_single - b.first_plus_1_1) / 1000.0f;
    memory_line(static_cast<int>(std::trunc(size)));
}

}  // namespace calc::run::screen
