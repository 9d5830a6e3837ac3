/*
 * Draws the two rulers in the frame around the drawing area and the exclusive-or marks that show
 * the mouse position in them, and converts between screen columns or rows and the model's x and z.
 * All state sits in a per-editor Rulers record. set_ruler_geometry and set_ruler_colours fill it,
 * draw_rulers reads it on each repaint, and the mark functions track whether a mark is on screen.
 * draw_rulers clears the bands and turns the inner edges into model ranges. It then lets
 * choose_step pick one tick step for both axes through nice_step and ruler_label_format, and draws
 * the top and left ticks. A mark is erased by drawing it again, so draw_rulers resets the mark
 * flag after painting over the bands.
 */
#include "editor/view/rulers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/model/entry.h"
#include "editor/view/palette.h"
#include "editor/view/view.h"
#include "platform/vemowin/entry.h"

namespace editor::view {

using namespace model;

namespace vw = platform::vemowin;

namespace {

// Screen positions computed from model values are clamped to plus or minus this many pixels before
// the cast to int, so a point far outside the view cannot overflow.
constexpr double kColumnLimit = 1000000;
// Starting guess, in characters, of the room one label needs; choose_step widens it when the
// labels turn out longer.
constexpr int kLabelCharacters = 10;
// choose_step computes the step at most this many times.
constexpr int kStepAttempts = 3;
// Each major step is split into this many parts, so minor ticks sit a fifth of a step apart (the
// 0.2f factor in the draw loops).
constexpr int kMinorSteps = 5;
constexpr int kRulerFont = 2;
// Alignments of the library: centred above a point, and turned upwards centred beside it.
constexpr int kTopLabelAlignment = 210, kLeftLabelAlignment = 1234, kLeftLabelMeasure = 466;

// Per-editor ruler state; the geometry stays all zero until set_ruler_geometry runs.
struct Rulers {
    // Band width in pixels, one less than the w given to set_ruler_geometry.
    int band = 16;
    int left = 0, top = 0, right = 0, bottom = 0;  // the frame rectangle
    int background = palette::white, lines = palette::black, mark = palette::red;
    // True while an exclusive-or mark is on screen; each draw_ruler_marks call that draws flips
    // it, since a second draw at the same place erases the first.
    bool mark_drawn = false;
    // Position passed to the last draw_ruler_marks call, so the mark there can be erased by
    // drawing at it again.
    int mark_x = -1, mark_y = -1;
    // Inner edges: the drawing area widened by one pixel.
    int xl() const { return left + band; }
    int yt() const { return top + band; }
    int xr() const { return right - band; }
    int yb() const { return bottom - band; }
};

// Defined at the end of the file, once RulerParts is complete.
Rulers& rulers(Editor& editor);

// Pixels per model unit: the column and row formulas multiply a model distance by it.
double scale(Editor& editor) { return editor.view.base_scale * editor.view.zoom; }

// Example: 2.5e9 is clamped to 1000000 before the cast.
int limited(double p) { return static_cast<int>(std::clamp(p, -kColumnLimit, kColumnLimit)); }

// Formats into a 64-byte buffer, which snprintf truncates rather than overruns; the float is
// widened because %f takes a double.
std::string label(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    // A tick a rounding error below zero is labelled 0, not -0.
    std::string out = text;
    // Example: "-0.00" becomes "0.00", while "-0.25" keeps its sign because a digit other than 0
    // follows.
    if (out.size() > 1 && out[0] == '-' && out.find_first_not_of("0.", 1) == std::string::npos) out.erase(0, 1);
    return out;
}

// The first and last tick of a range: one step beyond each end, on whole steps.
float first_tick(double lo, float step) { return static_cast<float>((lo - step) - std::fmod(lo - step, step)); }
// Example with step 1: lo 3.7 gives 2.7 - 0.7 = 2, lo -3.7 gives -4.7 - (-0.7) = -4 because fmod
// keeps the sign of its first argument, and hi 3.7 gives 4.7 - 0.7 = 4.
float last_tick(double hi, float step) { return static_cast<float>((hi + step) - std::fmod(hi + step, step)); }

// A model interval with lo <= hi, as built by ordered.
struct Range {
    double lo = 0, hi = 0;
};

// One step shared by both rulers and the printf format of its labels; a step of 0 means no ticks.
struct Ticks {
    double step = 0;
    const char* format = "%.0f";
};

// Finds a step that gives each axis about one tick per label width, taking the larger of the two
// axes' steps so both rulers share it. After the labels of the outermost ticks are formatted, a
// width of longest * 5 / 3 characters is tried if it exceeds the current one. Example: with 10
// characters and a longest label of 7, wanted is 11, so the step is computed again with
// 11-character spacing; with 6, wanted is 10 and the loop ends.
Ticks choose_step(Editor& editor, const Range& x, const Range& z) {
    const Rulers& r = rulers(editor);
    int cw = std::abs(vw::pxQTxX_("0"));
    // Keeps the division below from dividing by zero when the font reports no width.
    if (cw == 0) cw = 5;
    Ticks t;
    int n = kLabelCharacters;
    for (int attempt = 0; attempt < kStepAttempts; ++attempt) {
        // An area narrower than one label gives 0 divisions, which nice_step takes as no division
        // at all.
        t.step = std::max(nice_step(x.hi - x.lo, (r.xr() - r.xl()) / (n * cw)),
                          nice_step(z.hi - z.lo, (r.yb() - r.yt()) / (n * cw)));
        // nice_step gives 0 for an empty or non-finite range; draw_rulers then draws no ticks.
        if (t.step <= 0) return t;
        t.format = ruler_label_format(t.step);
        const float step = static_cast<float>(t.step);
        std::size_t longest = 0;
        // The outermost ticks hold the largest magnitudes, so their labels are taken as the
        // longest.
        for (double v : {double(first_tick(x.lo, step)), double(last_tick(x.hi, step)), double(first_tick(z.lo, step)),
                         double(last_tick(z.hi, step))})
            longest = std::max(longest, label(t.format, static_cast<float>(v)).size());
        const int wanted = static_cast<int>(longest) * 5 / 3;
        if (wanted <= n) break;
        n = wanted;
    }
    return t;
}

struct TickSizes {
    int long_tick, label_offset, short_tick;
};

// Sizes follow the band width: a band of 15 gives a long tick of 5, labels 11 pixels off the inner
// edge and short ticks of 2.
TickSizes tick_sizes(Editor& editor) {
    const int band = rulers(editor).band;
    return {band / 3, (band / 3) * 2 + 1, band / 6};
}

// Walks the major ticks from first_tick to last_tick. Each major tick inside the inner edges gets
// a long line up from the edge and a label centred above it. Four minor ticks follow each major
// one, and v moves on by five minor steps per major step.
void draw_top_ruler(Editor& editor, const Range& x, const Ticks& t) {
    const Rulers& r = rulers(editor);
    const TickSizes sz = tick_sizes(editor);
    const float step = static_cast<float>(t.step), minor = step * 0.2f;
    const float end = last_tick(x.hi, step);
    for (float v = first_tick(x.lo, step); v <= end;) {
        const int c = x_to_column(editor, v);
        if (c >= r.xl() && c <= r.xr()) {
            vw::pxLine_(c, r.yt() - 1, c, r.yt() - sz.long_tick);
            const std::string text = label(t.format, v);
            int box[4] = {};
            const int y = r.yt() - sz.label_offset;
            // The label is drawn only when measuring it returns 0 and its box lies within the
            // inner edges widened by a long tick; labels near the ends are left out rather than
            // cut.
            if (vw::pxBTxX_(c, y, text.c_str(), kTopLabelAlignment, box) == 0 && box[0] >= r.xl() - sz.long_tick &&
                box[2] <= r.xr() + sz.long_tick)
                vw::pxBTxt_(c, y, text.c_str(), kTopLabelAlignment);
        }
        for (int k = 1; k < kMinorSteps; ++k) {
            v += minor;
            const int cm = x_to_column(editor, v);
            if (cm >= r.xl() && cm <= r.xr()) vw::pxLine_(cm, r.yt() - 1, cm, r.yt() - sz.short_tick);
        }
        v += minor;
    }
}

// Mirrors draw_top_ruler along z: ticks point left from the inner edge at each row, and labels are
// measured with one alignment and drawn turned upwards with another. The fit test uses the box's
// vertical extent.
void draw_left_ruler(Editor& editor, const Range& z, const Ticks& t) {
    const Rulers& r = rulers(editor);
    const TickSizes sz = tick_sizes(editor);
    const float step = static_cast<float>(t.step), minor = step * 0.2f;
    const float end = last_tick(z.hi, step);
    for (float v = first_tick(z.lo, step); v <= end;) {
        const int row = z_to_row(editor, v);
        if (row >= r.yt() && row <= r.yb()) {
            vw::pxLine_(r.xl() - 1, row, r.xl() - sz.long_tick, row);
            const std::string text = label(t.format, v);
            int box[4] = {};
            const int x = r.xl() - sz.label_offset;
            if (vw::pxBTxX_(x, row, text.c_str(), kLeftLabelMeasure, box) == 0 && box[1] >= r.yt() - sz.long_tick &&
                box[3] <= r.yb() + sz.long_tick)
                vw::pxBTxt_(x, row, text.c_str(), kLeftLabelAlignment);
        }
        for (int k = 1; k < kMinorSteps; ++k) {
            v += minor;
            const int rm = z_to_row(editor, v);
            if (rm >= r.yt() && rm <= r.yb()) vw::pxLine_(r.xl() - 1, rm, r.xl() - sz.short_tick, rm);
        }
        v += minor;
    }
}

// A label may stand out of its band by a long tick beyond the drawing area's right or bottom
// edge; the bands are cleared that far, so that a repaint leaves no piece of an old label.
void draw_bands(Editor& editor) {
    const Rulers& r = rulers(editor);
    const int overhang = tick_sizes(editor).long_tick;
    vw::pxFgc_(r.background);
    // Top band, from the frame's left edge across to the overhang.
    vw::pxRect_(r.left, r.top, r.xr() + overhang, r.yt() - 1);
    // Left band, from below the top band down to the overhang.
    vw::pxRect_(r.left, r.yt(), r.xl() - 1, r.yb() + overhang);
    vw::pxFgc_(r.lines);
    // Edge lines along the inner left and top edges.
    vw::pxLine_(r.xl(), r.yt(), r.xl(), r.yb() - 1);
    vw::pxLine_(r.xr(), r.yt(), r.xl() + 1, r.yt());
}

// Gives lo <= hi whichever way the mapping from screen to model runs.
Range ordered(double a, double b) { return a <= b ? Range{a, b} : Range{b, a}; }

}  // namespace

// Stores a frame w pixels wider than the given drawing area on each side; the band is w - 1, so
// the inner edges sit one pixel outside the area. Example: w 16 and left 100 give a frame left of
// 84 and an inner edge xl of 99.
void set_ruler_geometry(Editor& editor, int w, int left, int top, int right, int bottom) {
    Rulers& r = rulers(editor);
    r.band = w - 1;
    r.left = left - w;
    r.top = top - w;
    r.right = right + w;
    r.bottom = bottom + w;
}

// Palette indices: draw_bands uses the first two for the band fill and edge lines,
// draw_ruler_marks the third for the marks.
void set_ruler_colours(Editor& editor, int background, int lines, int mark) {
    Rulers& r = rulers(editor);
    r.background = background;
    r.lines = lines;
    r.mark = mark;
}

// Inverse of x_to_column. Example: screen centre 400, scale 50 and view centre x 2 map column 450
// to 50 / 50 + 2 = 3.
double column_to_x(Editor& editor, int column) {
    return (column - editor.view.screen_centre_x) / scale(editor) + editor.view.centre_x;
}
double row_to_z(Editor& editor, int row) {
    return (row - editor.view.screen_centre_y) / scale(editor) + editor.view.centre_z;
}
// Takes a float, so the model value is rounded to float precision before scaling.
int x_to_column(Editor& editor, float x) {
    return limited(scale(editor) * (x - editor.view.centre_x) + editor.view.screen_centre_x);
}
int z_to_row(Editor& editor, float z) {
    return limited(scale(editor) * (z - editor.view.centre_z) + editor.view.screen_centre_y);
}

// Scales d into [1, 10) while counting the power of ten in e, snaps it to the nearest of 10, 5,
// 2.5 and 1, and scales back. Example: 37 over 5 divisions gives 7.4, nearest to 5 (2.4 against
// 2.6 for 10), so the step is 5. A value exactly between two candidates stays as it is: 3.75 lies
// 1.25 from both 2.5 and 5.
double nice_step(double value, int divisions) {
    float d = std::fabs(static_cast<float>(value));
    if (!std::isfinite(d) || d == 0) return 0;
    // With 0 or fewer divisions the value is used undivided.
    if (divisions > 0) d /= static_cast<float>(divisions);
    int e = 0;
    while (d >= 10) {
        d *= 0.1f;
        ++e;
    }
    while (d < 1) {
        d *= 10;
        --e;
    }
    // The strictly nearest of the candidates; halfway between two it stays as it is.
    const float candidates[] = {10, 5, 2.5f, 1};
    float best = candidates[0], best_distance = std::fabs(d - best);
    // Set when a later candidate matches the best distance, cleared whenever a strictly nearer one
    // turns up.
    bool tie = false;
    for (float c : candidates) {
        const float distance = std::fabs(d - c);
        if (distance < best_distance) {
            best = c;
            best_distance = distance;
            tie = false;
        } else if (distance == best_distance && c != best) {
            tie = true;
        }
    }
    if (!tie) d = best;
    for (; e > 0; --e) d *= 10;
    for (; e < 0; ++e) d *= 0.1f;
    // The arithmetic ran on the magnitude; the sign of value is put back here.
    return value < 0 ? -d : d;
}

namespace {

// The decimals that show every multiple of the step apart from its neighbours: those of the
// step itself (0.0025 has four).
int step_decimals(double step) {
    constexpr int kMostDecimals = 9;
    double scaled = std::fabs(step);
    for (int n = 0; n < kMostDecimals; ++n, scaled *= 10)
        if (std::fabs(scaled - std::round(scaled)) <= 1e-4 * std::max(1.0, scaled)) return n;
    return kMostDecimals;
}

}  // namespace

// Takes the larger of the step's own decimals and those of the first table row whose threshold the
// step exceeds. Example: 0.25 exceeds 0.24, which gives 2, as does the step itself, so "%.2f".
// 3.75 exceeds 2.4, which gives 1, but its own 2 wins. 0.005 exceeds no row and keeps its own 3.
const char* ruler_label_format(double step) {
    static constexpr const char* fixed[] = {"%.0f", "%.1f", "%.2f", "%.3f", "%.4f",
                                            "%.5f", "%.6f", "%.7f", "%.8f", "%.9f"};
    const struct {
        double above;
        int decimals;
    } formats[] = {{4.9, 0}, {2.4, 1}, {0.99, 0}, {0.49, 1}, {0.24, 2}, {0.099, 1}, {0.049, 2}, {0.024, 3}, {0.009, 2}};
    // A step the table has no room for (a step that stayed halfway between the round ones, a
    // step below a hundredth) gets as many decimals as it has itself: no two ticks read the
    // same, and a tick at zero reads 0, not a power of ten of its rounding error.
    int decimals = step_decimals(step);
    for (const auto& f : formats)
        if (step > f.above) {
            decimals = std::max(decimals, f.decimals);
            break;
        }
    // decimals is at most 9, the last index of fixed.
    return fixed[decimals];
}

// The viewport and font are pushed and popped in matching order, so the caller's settings are back
// afterwards.
void draw_rulers(Editor& editor) {
    const Rulers& r = rulers(editor);
    push_viewport(editor, kWholeWindow);
    vw::Push_RFont_(kRulerFont);
    draw_bands(editor);
    // The ranges span the inner edges; the bands were cleared first, so old ticks vanish even when
    // no step is found.
    const Range x = ordered(column_to_x(editor, r.xl()), column_to_x(editor, r.xr()));
    const Range z = ordered(row_to_z(editor, r.yt()), row_to_z(editor, r.yb()));
    const Ticks t = choose_step(editor, x, z);
    if (t.step > 0) {
        draw_top_ruler(editor, x, t);
        draw_left_ruler(editor, z, t);
    }
    vw::Pop_RFont_();
    pop_viewport(editor);
    // Clearing the bands painted over any mark, so the flag is reset and the next update draws a
    // mark rather than erasing one.
    rulers(editor).mark_drawn = false;
}

// Draws in exclusive-or mode, so a call at the same (x, y) as the last one erases that mark;
// update_ruler_marks moves a mark this way. The position is stored even when it lies outside both
// ranges, but then nothing is drawn and the flag keeps its value. The raster operation, colour and
// viewport are put back afterwards.
int draw_ruler_marks(Editor& editor, int x, int y) {
    Rulers& r = rulers(editor);
    r.mark_x = x;
    r.mark_y = y;
    const bool in_columns = x >= r.xl() && x <= r.xr(), in_rows = y >= r.yt() && y <= r.yb();
    if (!in_columns && !in_rows) return 0;
    const int operation = vw::pxSBop_(vw::kRasterXor);
    const int colour = vw::pxQFgc_();
    vw::pxFgc_(r.mark);
    // Clips to the whole frame, so the marks can reach into the bands outside the drawing
    // viewport.
    vw::pxView_(r.left, r.top, r.right, r.bottom);
    if (in_rows) {
        // A short line across the left band at row y.
        vw::pxLine_(r.left, y, r.left + r.band - 1, y);
        vw::pxFlsh_();
    }
    if (in_columns) {
        // A short line down the top band at column x.
        vw::pxLine_(x, r.top, x, r.top + r.band - 1);
        vw::pxFlsh_();
    }
    reapply_viewport(editor);
    vw::pxFgc_(colour);
    vw::pxSBop_(operation);
    r.mark_drawn = !r.mark_drawn;
    return 1;
}

// Compares the mouse position with the stored one. It draws when no mark is shown, erases the old
// mark and draws the new one when the mouse has moved, and erases when switched off. Example: a
// mark at (120, 80) and the mouse at (125, 80) give calls at (120, 80) and then at (125, 80).
void update_ruler_marks(Editor& editor, int on) {
    Rulers& r = rulers(editor);
    const int mx = vw::_M_XPOS, my = vw::_M_YPOS;
    if (on && !r.mark_drawn) {
        draw_ruler_marks(editor, mx, my);
    } else if (on && (mx != r.mark_x || my != r.mark_y)) {
        draw_ruler_marks(editor, r.mark_x, r.mark_y);
        draw_ruler_marks(editor, mx, my);
    } else if (!on && r.mark_drawn) {
        draw_ruler_marks(editor, r.mark_x, r.mark_y);
    }
}

bool ruler_marks_drawn(Editor& editor) { return rulers(editor).mark_drawn; }

// The rulers of an editor.
struct RulerParts {
    Rulers rulers;
};

namespace {

// The rulers live in the RulerParts that the editor reaches through its rulers member.
Rulers& rulers(Editor& editor) { return editor.rulers.get().rulers; }

}  // namespace

}  // namespace editor::view
