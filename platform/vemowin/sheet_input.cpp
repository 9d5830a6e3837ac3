// The verbs of the user for a waiting call, from the back end or else the script, with the
// verbs that fit everywhere; the mouse they move (its events, double clicks, confinement and the
// cross hair) and the mouse calls of the program.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "common/entry.h"
#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/sheet_state.h"
#include "platform/vemowin/vemowin.h"

namespace platform::vemowin {

int _M_XPOS = 0, _M_YPOS = 0, _M_LEFT = 0, _M_RIGHT = 0, _DOUBLE_CLICK = 0;

namespace {

using platform::kvx::fail_run;
using platform::kvx::transcript;

// Virtual time: every verb of the script is a step of the user a second long; the second
// press of a double click follows the first after a tenth of a second.
constexpr long long kVerbMs = 1000, kDoubleClickGapMs = 100;
constexpr int kDoubleClickDistance = 2;  // pixels the second press may lie from the first

std::string waiting_in(const char* call) {
    std::string out = std::string(call) + " waits";
    if (!ui().sheets.empty()) out += " in sheet " + in_quotes(ui().sheets.back().title);
    return out;
}

}  // namespace

[[noreturn]] void refuse(const Verb& v, const std::string& why, const char* call) {
    fail_run("script line " + std::to_string(v.line) + " \"" + common::cp850(v.text) + "\": " + why + " (" +
             waiting_in(call) + ")");
}

void need_args(const Verb& v, std::size_t count, const char* call) {
    if (v.args.size() < count) refuse(v, "too few words", call);
}

int to_int(const Verb& v, const std::string& word, const char* call) {
    char* end = nullptr;
    const long n = std::strtol(word.c_str(), &end, 10);
    if (end == word.c_str() || *end) refuse(v, "\"" + word + "\" is no whole number", call);
    return static_cast<int>(n);
}

namespace {

// A pixel pair, or a model point in metres ("2.5m") through the editor's transform.
void to_pixel(const Verb& v, std::size_t at, int* x, int* y, const char* call) {
    const std::string& a = v.args[at];
    const std::string& b = v.args[at + 1];
    const bool metres = (!a.empty() && a.back() == 'm') || (!b.empty() && b.back() == 'm');
    if (!metres) {
        *x = to_int(v, a, call);
        *y = to_int(v, b, call);
        return;
    }
    if (!ui().to_screen) refuse(v, "no model transform is registered", call);
    ui().to_screen(std::strtod(a.c_str(), nullptr), std::strtod(b.c_str(), nullptr), x, y);
}

// The cross hair: two exclusive-or lines through the mouse across its rectangle, so that
// drawing them again removes them.
void draw_cross(const CrossCursor& c) {
    namespace scr = platform::screen;
    const bool xor_before = scr::exclusive_or();
    const int colour_before = scr::colour();
    scr::set_exclusive_or(true);
    scr::set_colour(c.colour);
    if (c.y >= c.r.y1 && c.y <= c.r.y2) scr::line(c.r.x1, c.y, c.r.x2, c.y);
    if (c.x >= c.r.x1 && c.x <= c.r.x2) scr::line(c.x, c.r.y1, c.x, c.r.y2);
    scr::set_exclusive_or(xor_before);
    scr::set_colour(colour_before);
}

void move_cross(int x, int y) {
    CrossCursor& c = ui().cross;
    if (c.drawn) draw_cross(c);
    c.x = x, c.y = y;
    c.drawn = c.active;
    if (c.drawn) draw_cross(c);
}

// A press is a double click when it follows the last press at about the same place within
// the double-click time; its release carries the same flag.
int double_click_of(const MouseEvent& e) {
    Ui& u = ui();
    const bool press = (e.left && !_M_LEFT) || (e.right && !_M_RIGHT);
    if (!press) return _M_LEFT || _M_RIGHT ? _DOUBLE_CLICK : 0;
    // A back end measured the real clicks' time; the virtual time knows nothing of it.
    if (e.read_from_mouse) {
        u.last_press = e;
        return e.double_click ? 1 : 0;
    }
    const bool near = u.last_press && std::abs(u.last_press->x - e.x) <= kDoubleClickDistance &&
                      std::abs(u.last_press->y - e.y) <= kDoubleClickDistance;
    const bool soon = u.last_press && e.time_ms - u.last_press->time_ms <= u.double_click_ms;
    u.last_press = e;
    return near && soon ? 1 : 0;
}

}  // namespace

void set_mouse(const MouseEvent& event) {
    MouseEvent e = event;
    if (!ui().confinements.empty()) {
        const Rect& r = ui().confinements.back();
        e.x = std::clamp(e.x, std::min(r.x1, r.x2), std::max(r.x1, r.x2));
        e.y = std::clamp(e.y, std::min(r.y1, r.y2), std::max(r.y1, r.y2));
    }
    const int double_click = double_click_of(e);
    _M_XPOS = e.x;
    _M_YPOS = e.y;
    _M_LEFT = e.left;
    _M_RIGHT = e.right;
    _DOUBLE_CLICK = double_click;
    move_cross(e.x, e.y);
}

bool is_mouse_verb(const std::string& name) {
    return name == "click" || name == "dclick" || name == "rclick" || name == "drag" || name == "move" ||
           name == "pointer";
}

// The events of a mouse verb: the first is the state when the verb's action starts, the
// rest follow through Get_Mouse_Event_.
std::vector<MouseEvent> mouse_events(const Verb& v, const char* call) {
    const std::size_t words = v.name == "drag" ? 4 : v.name == "pointer" ? 5 : 2;
    need_args(v, words, call);
    MouseEvent a;
    ui().time_ms += kVerbMs;
    a.time_ms = ui().time_ms;
    to_pixel(v, 0, &a.x, &a.y, call);
    if (v.name == "move") return {a};
    if (v.name == "pointer") {
        a.left = to_int(v, v.args[2], call);
        a.right = to_int(v, v.args[3], call);
        a.double_click = to_int(v, v.args[4], call);
        a.read_from_mouse = true;
        return {a};
    }
    if (v.name == "rclick") {
        a.right = 1;
        MouseEvent up = a;
        up.right = 0;
        return {a, up};
    }
    a.left = 1;
    MouseEvent up = a;
    up.left = 0;
    if (v.name == "click") return {a, up};
    if (v.name == "dclick") {
        MouseEvent second = a;
        second.time_ms += kDoubleClickGapMs;
        MouseEvent second_up = up;
        second_up.time_ms = second.time_ms;
        return {a, up, second, second_up};
    }
    MouseEvent to;
    to_pixel(v, 2, &to.x, &to.y, call);
    to.left = 1;
    MouseEvent release = to;
    release.left = 0;
    return {a, to, release};
}

namespace {

// Verbs that fit every waiting call; true when the verb was one of them.
bool run_common_verb(const Verb& v, const char* call) {
    if (v.name == "png") {
        need_args(v, 1, call);
        if (!platform::screen::write_png(v.args[0])) refuse(v, "the picture cannot be written", call);
        trace_mark("png " + v.args[0]);
        return true;
    }
    if (v.name == "expect") {
        need_args(v, 2, call);
        const std::string& what = v.args[0];
        if (what == "sheet") {
            const std::string title = ui().sheets.empty() ? std::string() : ui().sheets.back().title;
            if (title != v.args[1]) refuse(v, "the sheet is " + in_quotes(title), call);
        } else if (what == "file" || what == "nofile") {
            const bool there = common::find_existing_nocase(v.args[1]).has_value();
            if (there != (what == "file")) refuse(v, there ? "the file exists" : "the file is missing", call);
        } else {
            refuse(v, "unknown expectation", call);
        }
        return true;
    }
    if (v.name == "quit") {
        platform::kvx::request_close();
        return true;
    }
    if (v.name == "resize") {
        need_args(v, 2, call);
        platform::kvx::request_resize(to_int(v, v.args[0], call), to_int(v, v.args[1], call));
        return true;
    }
    return false;
}

}  // namespace

// The next verb for a waiting call, from the back end or else the script; the verbs that
// fit everywhere run here.
Verb take_verb(const char* call, WaitState wait) {
    wait.call = call;
    for (;;) {
        std::optional<Verb> v = ui().backend ? ui().backend->next_action(wait) : next_verb();
        if (!v) fail_run("the script ended while " + waiting_in(call));
        transcript("> " + common::cp850(v->text));
        if (!run_common_verb(*v, call)) return *v;
        if (ui().return_request ||
            (!ui().sheets.empty() && ui().sheets.back().return_flag && *ui().sheets.back().return_flag)) {
            // A resize or a menu asked the running edit to end; the caller sees it first.
            return Verb{"", {}, v->line, ""};
        }
    }
}

// Mouse -------------------------------------------------------------------------------------

void Get_Mouse_Event_() {
    const char* call = "Get_Mouse_Event_";
    if (!ui().mouse_events.empty()) {
        set_mouse(ui().mouse_events.front());
        ui().mouse_events.pop_front();
        return;
    }
    for (;;) {
        const Verb v = take_verb(call, {Wait::mouse, call});
        if (v.name.empty()) continue;
        if (!is_mouse_verb(v.name)) refuse(v, "a mouse action is awaited", call);
        std::vector<MouseEvent> events = mouse_events(v, call);
        set_mouse(events.front());
        ui().mouse_events.assign(events.begin() + 1, events.end());
        return;
    }
}

void InitKVXMessage_() {}
void GetKVXMessage_() { Get_Mouse_Event_(); }

void Config_Mouse_Event_(double double_click_seconds, int click_key) {
    ui().double_click_ms = std::llround(double_click_seconds * 1000);
    char line[96];
    std::snprintf(line, sizeof line, "mouse double-click %.1f s key %d", double_click_seconds, click_key);
    transcript(line);
    if (ui().backend) ui().backend->double_click_time(double_click_seconds);
}
void msStCu_(int x, int y) {
    _M_XPOS = x;
    _M_YPOS = y;
    move_cross(x, y);
    transcript("cursor to " + std::to_string(x) + " " + std::to_string(y));
    if (ui().backend) ui().backend->warp_mouse(x, y);
}
void msVisi_(int visible) {
    ui().cursor_visible = visible >= 0;
    if (ui().backend) ui().backend->show_cursor(visible >= 0);
}
bool cursor_visible() { return ui().cursor_visible; }
void Pop_Mouse_Move_Restriction_(int x1, int y1, int x2, int y2) {
    ui().confinements.push_back({x1, y1, x2, y2});
    transcript("mouse restricted to " + rect_text({x1, y1, x2, y2}));
    if (ui().backend) ui().backend->confine_mouse({x1, y1, x2, y2});
}
void Push_Mouse_Move_Restriction_() {
    if (ui().confinements.size() > 1) ui().confinements.pop_back();
    transcript("mouse restriction lifted");
    if (ui().backend && !ui().confinements.empty()) ui().backend->confine_mouse(ui().confinements.back());
}
void SetCrossCursorRectangle_(int x1, int y1, int x2, int y2) { ui().cross.r = {x1, y1, x2, y2}; }
void SetCrossCursorColor_(int colour) { ui().cross.colour = colour; }
void SetCrossCursorActivity_(int on) {
    ui().cross.active = on != 0;
    move_cross(_M_XPOS, _M_YPOS);
}
void set_model_transform(std::function<void(double, double, int*, int*)> to_screen) {
    ui().to_screen = std::move(to_screen);
}

}  // namespace platform::vemowin
