// The drawing calls of the status windows, drawn at once or recorded, and the picture of a
// window kept of its recorded calls (draw_static_picture): the same calls on the same palette
// put the kept copy back instead of drawing it again.

#include "calc/run/screen/graphics.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "calc/run/screen/graphics_state.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"

namespace calc::run::screen {

namespace vw = platform::vemowin;

namespace {

void record(Call call, std::initializer_list<int> arguments) {
    std::vector<int>& w = g().recording->words;
    w.push_back(static_cast<int>(call));
    w.insert(w.end(), arguments);
}

}  // namespace

namespace paint {

void view(int x1, int y1, int x2, int y2) {
    if (g().recording) return record(Call::view, {x1, y1, x2, y2});
    vw::pxView_(x1, y1, x2, y2);
}
void colour(int c) {
    if (g().recording) return record(Call::colour, {c});
    vw::pxFgc_(c);
}
void rect(int x1, int y1, int x2, int y2) {
    if (g().recording) return record(Call::rect, {x1, y1, x2, y2});
    vw::pxRect_(x1, y1, x2, y2);
}
void line(int x1, int y1, int x2, int y2) {
    if (g().recording) return record(Call::line, {x1, y1, x2, y2});
    vw::pxLine_(x1, y1, x2, y2);
}
void mask(int x1, int y1, int x2, int y2, const unsigned char* rows) {
    if (Graphics& s = g(); s.recording) {
        record(Call::mask, {x1, y1, x2, y2, static_cast<int>(s.recording->masks.size())});
        s.recording->masks.push_back(rows);
        return;
    }
    vw::pxMask_(x1, y1, x2, y2, rows, 0);
}
void fill(int count, const int* xs, const int* ys) {
    if (Graphics& s = g(); s.recording) {
        record(Call::fill, {count});
        std::vector<int>& w = s.recording->words;
        w.insert(w.end(), xs, xs + count);
        w.insert(w.end(), ys, ys + count);
        return;
    }
    vw::pxFill_(count, xs, ys, 0);
}
void font(int f) {
    if (g().recording) return record(Call::font, {f});
    vw::pxSFnt_(f);
}
void text(int x, int y, const std::string& bytes) {
    if (Graphics& s = g(); s.recording) {
        record(Call::text, {x, y, static_cast<int>(bytes.size())});
        for (const char c : bytes) s.recording->words.push_back(static_cast<unsigned char>(c));
        return;
    }
    vw::pxText_(x, y, bytes.c_str(), static_cast<int>(bytes.size()));
}
void flush() {
    if (g().recording) return record(Call::flush, {});
    vw::pxFlsh_();
}

}  // namespace paint

namespace {

// Words of the call at w in a recording, its code included.
std::size_t call_words(const int* w) {
    switch (static_cast<Call>(w[0])) {
        case Call::colour:
        case Call::font: return 2;
        case Call::view:
        case Call::rect:
        case Call::line: return 5;
        case Call::mask: return 6;
        case Call::fill: return 2 + 2 * static_cast<std::size_t>(w[1]);
        case Call::text: return 4 + static_cast<std::size_t>(w[3]);
        case Call::flush: return 1;
    }
    return 1;
}

// f(call, arguments, last) for every recorded call, in their order.
template <class F>
void for_each_call(const Recording& r, F&& f) {
    const std::vector<int>& w = r.words;
    for (std::size_t i = 0; i < w.size();) {
        const std::size_t next = i + call_words(&w[i]);
        f(static_cast<Call>(w[i]), w.data() + i + 1, next == w.size());
        i = next;
    }
}

// Draws recorded calls, in their order.
void replay(const Recording& r) {
    for_each_call(r, [&r](Call call, const int* a, bool) {
        switch (call) {
            case Call::view: return vw::pxView_(a[0], a[1], a[2], a[3]);
            case Call::colour: return vw::pxFgc_(a[0]);
            case Call::rect: return vw::pxRect_(a[0], a[1], a[2], a[3]);
            case Call::line: return vw::pxLine_(a[0], a[1], a[2], a[3]);
            case Call::mask: return vw::pxMask_(a[0], a[1], a[2], a[3], r.masks[static_cast<std::size_t>(a[4])], 0);
            case Call::fill: return vw::pxFill_(a[0], a + 1, a + 1 + a[0], 0);
            case Call::font: return vw::pxSFnt_(a[0]);
            case Call::text: {
                const std::string bytes(a + 3, a + 3 + a[2]);
                return vw::pxText_(a[0], a[1], bytes.c_str(), a[2]);
            }
            case Call::flush: return vw::pxFlsh_();
        }
    });
}

// What the recorded calls leave set, for a picture put back from its copy: the viewport, the
// colour and the font of their last calls, and the flush when they end with one.
void replay_end_state(const Recording& r) {
    const int *view = nullptr, *colour = nullptr, *font = nullptr;
    bool flush = false;
    for_each_call(r, [&](Call call, const int* a, bool last) {
        if (call == Call::view) view = a;
        if (call == Call::colour) colour = a;
        if (call == Call::font) font = a;
        flush = last && call == Call::flush;
    });
    if (view) vw::pxView_(view[0], view[1], view[2], view[3]);
    if (colour) vw::pxFgc_(colour[0]);
    if (font) vw::pxSFnt_(font[0]);
    if (flush) vw::pxFlsh_();
}

// Whether the screen after the calls can stand for them: every call clipped to the rectangle
// (x1, y1, x2, y2) and a flush only as the last call (a copy cannot give the screens of
// flushes on the way).
bool picture_of_rectangle(const Recording& r, int x1, int y1, int x2, int y2) {
    bool inside = true;
    for_each_call(r, [&](Call call, const int* a, bool last) {
        if (call == Call::view)
            inside = inside && std::min(a[0], a[2]) >= x1 && std::max(a[0], a[2]) <= x2 && std::min(a[1], a[3]) >= y1 &&
                     std::max(a[1], a[3]) <= y2;
        if (call == Call::flush) inside = inside && last;
    });
    return inside;
}

}  // namespace

// Draws what has been recorded so far and records no more: before a call that changes the
// screen in another way (a palette entry, a copy, a logo), which must come after them, and when
// an interrupt leaves the picture.
void settle_recording() {
    Graphics& s = g();
    if (!s.recording) return;
    const Recording r = std::move(*s.recording);
    s.recording.reset();
    replay(r);
}

namespace {

Palette current_palette() {
    Palette p;
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = platform::screen::palette(static_cast<int>(i));
    return p;
}

}  // namespace

void draw_static_picture(int n, const std::function<void(std::int32_t code, std::int32_t n)>& draw, std::int32_t code) {
    Graphics& s = g();
    if (s.recording || !s.initialised || n < 1 || n >= kWindowCount ||
        !s.windows[static_cast<std::size_t>(n)].defined) {
        XCLW(n, 0);
        return draw(code, n);
    }
    // An interrupt stops the run inside the drawing: what was recorded up to there is drawn.
    struct Settle {
        ~Settle() { settle_recording(); }
    } settle;
    s.recording.emplace();
    XCLW(n, 0);
    draw(code, n);
    if (!s.recording) return;  // a call on the way could not wait: drawn as it came
    Recording calls = std::move(*s.recording);
    s.recording.reset();

    const Window& w = s.windows[static_cast<std::size_t>(n)];
    KeptPicture& kept = s.kept[static_cast<std::size_t>(n)];
    const bool keepable = !platform::screen::exclusive_or() && picture_of_rectangle(calls, w.x1, w.y1, w.x2, w.y2);
    Palette palette = current_palette();
    if (keepable && kept.valid && kept.calls == calls && kept.palette == palette) {
        platform::screen::paste(kept.copy);
        return replay_end_state(calls);
    }
    replay(calls);
    if (!keepable) {
        kept = KeptPicture{};
        return;
    }
    kept.valid = true;
    kept.calls = std::move(calls);
    kept.palette = palette;
    kept.copy = platform::screen::copy_rect(w.x1, w.y1, w.x2, w.y2);
}

}  // namespace calc::run::screen
