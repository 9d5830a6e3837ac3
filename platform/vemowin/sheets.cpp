#include "platform/vemowin/sheets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>

#include "common/entry.h"
#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/backend.h"
#include "platform/vemowin/script.h"
#include "platform/vemowin/session.h"
#include "platform/vemowin/vemowin.h"

namespace platform::vemowin {

int _M_XPOS = 0, _M_YPOS = 0, _M_LEFT = 0, _M_RIGHT = 0, _DOUBLE_CLICK = 0;

namespace {

using platform::kvx::fail_run;
using platform::kvx::transcript;

struct MouseEvent {
    int x = 0, y = 0, left = 0, right = 0, double_click = 0;
    long long time_ms = 0;         // virtual time of the event
    bool read_from_mouse = false;  // a back end's pointer state: `double_click` is the mouse's own
};

// Virtual time: every verb of the script is a step of the user a second long; the second
// press of a double click follows the first after a tenth of a second.
constexpr long long kVerbMs = 1000, kDoubleClickGapMs = 100;
constexpr int kDoubleClickDistance = 2;  // pixels the second press may lie from the first

struct CrossCursor {
    Rect r;
    int colour = 1;
    bool active = false;
    bool drawn = false;
    int x = 0, y = 0;
};

}  // namespace

// The sheets of a session: those defined, the mouse, the cursor, the message shown, the
// virtual time, the back end and the help pictures.
struct Session::Sheets {
    std::vector<Sheet> sheets;
    bool return_request = false;
    std::function<void()> idle;
    std::function<void(double, double, int*, int*)> to_screen;
    std::deque<MouseEvent> mouse_events;
    long long double_click_ms = 300;
    std::optional<MouseEvent> last_press;
    std::vector<Rect> confinements;  // the innermost last
    bool cursor_visible = true;
    CrossCursor cross;
    Verb last_mouse_verb;
    std::vector<MenuEntry> sheet_menu;
    int sheet_menu_width = 0;
    std::vector<std::string> message;
    int message_symbol = 0;
    std::string message_help;
    long long time_ms = 0;
    Backend* backend = nullptr;
    std::string help_file;
    bool help_missing_said = false;
    // What lay under the busy texts of the notice shown, from their place to the screen's right
    // edge: each text is drawn on it, and the notice's end puts it back.
    std::optional<platform::screen::ScreenCopy> under_busy_text;
    std::array<HelpPicture, kHelpPictureSlots> help_pictures{};
};

std::shared_ptr<Session::Sheets> Session::new_sheets() { return std::make_shared<Sheets>(); }

namespace {

using Ui = Session::Sheets;

Ui& ui() { return bound_session().sheets(); }

Sheet& innermost(const char* call) {
    if (ui().sheets.empty()) fail_run(std::string(call) + " without a defined sheet");
    return ui().sheets.back();
}

Item& item_of(int handle, const char* call) {
    Sheet& s = innermost(call);
    if (handle < 1 || handle > static_cast<int>(s.items.size()))
        fail_run(std::string(call) + ": no item " + std::to_string(handle) + " in sheet \"" + s.title + "\"");
    return s.items[static_cast<std::size_t>(handle - 1)];
}

int add_item(Item item) {
    Sheet& s = innermost("Add_..._to_PS_");
    s.items.push_back(std::move(item));
    return static_cast<int>(s.items.size());
}

std::string in_quotes(const std::string& text) { return "\"" + text + "\""; }

std::string rect_text(const Rect& r) {
    return std::to_string(r.x1) + " " + std::to_string(r.y1) + " " + std::to_string(r.x2) + " " + std::to_string(r.y2);
}

std::string activity_text(int activity) { return activity > 0 ? "active" : "inactive"; }

std::string format_real(const std::string& format, double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    return buffer;
}

std::string face_text(const ButtonFace& f) {
    std::string out;
    if (!f.picture_file.empty()) out += "[" + f.picture_file + " " + std::to_string(f.picture_index) + "] ";
    if (!f.label.empty()) out += in_quotes(f.label) + " ";
    if (!f.comment.empty()) {
        std::string c = f.comment;
        for (std::size_t p = c.find('\n'); p != std::string::npos; p = c.find('\n', p)) c.replace(p, 1, "\\n");
        out += "comment " + in_quotes(c) + " ";
    }
    return out;
}

std::string item_line(const Item& it) {
    const std::string code = it.code ? "#" + std::to_string(it.code) + " " : "";
    const std::string name = it.name.empty() ? "" : "$" + it.name + " ";
    switch (it.kind) {
        case ItemKind::button: return "button " + code + face_text(it.face) + activity_text(it.activity);
        case ItemKind::alternative:
            return "alternative " + code + name + face_text(it.face) + "value " + std::to_string(it.value) +
                   (it.integer && *it.integer == it.value ? " chosen " : " ") + activity_text(it.activity);
        case ItemKind::float_field:
            return "float " + code + name + in_quotes(it.format) + " = " + format_real(it.format, *it.real) + " " +
                   activity_text(it.activity);
        case ItemKind::slide:
            return "slide " + code + name + format_real("%g", it.low) + ".." + format_real("%g", it.high) + " = " +
                   format_real("%g", *it.real) + " " + activity_text(it.activity);
        case ItemKind::text_field:
            return "text " + code + name + "= " + in_quotes(*it.text) + " " + activity_text(it.activity);
        case ItemKind::logical:
            return "logical " + code + name + in_quotes(it.face.label) + " = " + std::to_string(*it.integer) + " " +
                   activity_text(it.activity);
        case ItemKind::string_list: {
            std::string out = "stringlist " + code + name + "width " + std::to_string(it.max_length) + " lines " +
                              std::to_string(it.content_height) + " index " + std::to_string(*it.integer) + " " +
                              activity_text(it.activity) + ":";
            for (std::size_t e = 0; e < it.strings.size(); ++e) {
                out += " " + in_quotes(it.strings[e]);
                // A string of its own colour is listed with its palette slot.
                const int colour = e < it.string_colours.size() ? it.string_colours[e] : -1;
                if (colour >= 0) out += ":" + std::to_string(colour);
            }
            return out;
        }
        case ItemKind::symbol_list:
            return "symbollist " + code + name + "index " + std::to_string(*it.integer) + " " +
                   activity_text(it.activity);
        case ItemKind::table: {
            std::string out = "table " + code + name + activity_text(it.activity) + " columns";
            for (std::size_t c = 0; c < it.columns.size(); ++c)
                out += " " + in_quotes(it.columns[c]) + (it.column_activity[c] > 0 ? "" : "(inactive)");
            for (std::size_t r = 0; r < it.rows.size(); ++r) {
                out += "\n    row id " + std::to_string(it.line_ids[r]) + ":";
                for (const auto& c : it.rows[r]) out += " " + in_quotes(c);
            }
            return out;
        }
        case ItemKind::reg: {
            std::string out = "register " + name + "current " + std::to_string(it.integer ? *it.integer : 0) + ":";
            for (const auto& t : it.tabs) out += " #" + std::to_string(t.second) + " " + in_quotes(t.first);
            return out;
        }
        case ItemKind::escape_area: return "area " + code + rect_text(it.r);
        case ItemKind::scroll_area:
            return "scrollarea " + rect_text(it.r) + " content " + std::to_string(it.content_width) + "x" +
                   std::to_string(it.content_height) + (it.vslider ? " vslider " + activity_text(it.vslider) : "") +
                   (it.hslider ? " hslider " + activity_text(it.hslider) : "");
        case ItemKind::label: return "label " + in_quotes(it.face.label);
        case ItemKind::picture: return "picture " + it.face.picture_file + " " + rect_text(it.r);
    }
    return "item";
}

// Lists the sheet into the transcript when anything changed since its last listing.
void list_sheet(Sheet& s) {
    std::string listing = "sheet " + in_quotes(s.title) + " " + rect_text(s.r);
    if (!s.help.empty()) listing += " help " + in_quotes(s.help);
    for (const auto& it : s.items) listing += "\n  " + item_line(it);
    if (listing == s.last_listing) {
        transcript("edit " + in_quotes(s.title));
        return;
    }
    s.last_listing = listing;
    transcript(listing);
}

std::string waiting_in(const char* call) {
    std::string out = std::string(call) + " waits";
    if (!ui().sheets.empty()) out += " in sheet " + in_quotes(ui().sheets.back().title);
    return out;
}

[[noreturn]] void refuse(const Verb& v, const std::string& why, const char* call) {
    fail_run("script line " + std::to_string(v.line) + " \"" + common::cp850(v.text) + "\": " + why + " (" +
             waiting_in(call) + ")");
}

// A message of the layer's own, shown and acknowledged like the program's; the message that
// the program is building stays as it was.
void tell(const std::vector<std::string>& lines) {
    Ui& u = ui();
    std::vector<std::string> message = std::move(u.message);
    const int symbol = u.message_symbol;
    std::string help = std::move(u.message_help);
    u.message = lines, u.message_symbol = 0, u.message_help.clear();
    Draw_Message_();
    u.message = std::move(message), u.message_symbol = symbol, u.message_help = std::move(help);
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

bool matches(const Item& it, const std::string& target) {
    // Items without a code (0) are reached by name or label only.
    if (target.size() > 1 && target[0] == '#') return it.code != 0 && it.code == std::atoi(target.c_str() + 1);
    if (target.size() > 1 && target[0] == '$') return it.name == target.substr(1);
    return it.face.label == target || it.face.comment == target;
}

Item* find_target(Sheet& s, const std::string& target) {
    const int number = item_number_of(s, target);
    return number ? &s.items[static_cast<std::size_t>(number - 1)] : nullptr;
}

Item& target_of(Sheet& s, const Verb& v, std::initializer_list<ItemKind> kinds, const char* call) {
    need_args(v, 1, call);
    Item* it = find_target(s, v.args[0]);
    if (!it) refuse(v, "no control " + in_quotes(v.args[0]), call);
    if (std::find(kinds.begin(), kinds.end(), it->kind) == kinds.end())
        refuse(v, "control " + in_quotes(v.args[0]) + " does not take \"" + v.name + "\"", call);
    if (it->activity <= 0) refuse(v, "control " + in_quotes(v.args[0]) + " is inactive", call);
    if (!item_shown(s, static_cast<int>(it - s.items.data()) + 1))
        refuse(v, "control " + in_quotes(v.args[0]) + " lies on a register page not shown", call);
    return *it;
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

// Verbs that fit every waiting call; true when the verb was one of them.
bool run_common_verb(const Verb& v, const char* call) {
    if (v.name == "png") {
        need_args(v, 1, call);
        if (!platform::screen::write_png(v.args[0])) refuse(v, "the picture cannot be written", call);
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

// The next verb for a waiting call, from the back end or else the script; the verbs that
// fit everywhere run here.
Verb take_verb(const char* call, WaitState wait = {}) {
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

constexpr platform::screen::Rgb kStripTransparent{255, 0, 255};

// Picture n of a button's strip, or a labelled frame when the strip or the picture is missing.
void draw_button_picture(const Item& it) {
    namespace scr = platform::screen;
    const int w = it.r.x2 - it.r.x1 + 1, h = it.r.y2 - it.r.y1 + 1;
    const auto file = scr::find_picture(it.face.picture_file);
    const auto strip = file ? scr::read_bmp(*file) : std::nullopt;
    const int from = it.face.picture_index * w;
    if (!strip || it.face.picture_index < 0 || from + w > strip->width) {
        scr::set_colour(_BLACK_CI);
        scr::draw_missing_picture(it.r.x1, it.r.y1, w, h,
                                  it.face.picture_file + " " + std::to_string(it.face.picture_index));
        return;
    }
    scr::draw_picture_part(it.r.x1, it.r.y1, *strip, from, 0, w, h, kStripTransparent);
}

void draw_label(const Item& it) {
    if (it.face.label.empty() || it.kind == ItemKind::table) return;
    platform::screen::set_colour(_BLACK_CI);
    platform::screen::text(it.r.x1 + 2, it.r.y2 - 3, it.face.label);
}

bool ends_with(const std::string& name, const char* end) {
    const std::string tail = end;
    if (name.size() < tail.size()) return false;
    return std::equal(tail.begin(), tail.end(), name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// A static picture of the sheet at the top left of its rectangle, cut to it: an RPC picture in
// the colours set for RPC pictures, a bitmap without its transparent colour. A name without an
// extension names a place the program draws on itself (a door, a framed area).
void draw_static_picture(const Item& it) {
    namespace scr = platform::screen;
    const std::string& name = it.face.picture_file;
    if (name.find('.') == std::string::npos) return;
    if (ends_with(name, ".rpc")) {
        scr::set_viewport(it.r.x1, it.r.y1, it.r.x2, it.r.y2);
        Draw_RPC_File_(name.c_str(), it.r.x1, it.r.y1);
        scr::set_viewport(0, 0, scr::width() - 1, scr::height() - 1);
        return;
    }
    const int w = it.r.x2 - it.r.x1 + 1, h = it.r.y2 - it.r.y1 + 1;
    const auto file = scr::find_picture(name);
    const auto picture = file ? scr::read_bmp(*file) : std::nullopt;
    if (!picture) {
        scr::set_colour(_BLACK_CI);
        scr::draw_missing_picture(it.r.x1, it.r.y1, w, h, name);
        return;
    }
    const scr::Rgb transparent{static_cast<unsigned char>(it.transparent_rgb >> 16),
                               static_cast<unsigned char>((it.transparent_rgb >> 8) & 0xFF),
                               static_cast<unsigned char>(it.transparent_rgb & 0xFF)};
    scr::draw_picture_part(it.r.x1, it.r.y1, *picture, 0, 0, std::min(w, picture->width), std::min(h, picture->height),
                           transparent);
}

// A button on the sheet's colour: its picture, or its label below; the chosen button of an
// alternative group lies on the light colour in a dark frame, so the choice shows through the
// picture's transparent pixels.
void draw_button(const Item& it) {
    namespace scr = platform::screen;
    const bool chosen = it.kind == ItemKind::alternative && it.integer && *it.integer == it.value;
    scr::set_colour(chosen ? _MENUE_SUN_CI : it.activity > 0 ? _BUTTON_CI : _MENUE_SHAD_CI);
    scr::fill_rect(it.r.x1, it.r.y1, it.r.x2, it.r.y2);
    if (!it.face.picture_file.empty()) draw_button_picture(it);
    if (chosen) {
        scr::set_colour(_BLACK_CI);
        for (int t = 0; t < 2; ++t) {
            scr::line(it.r.x1 + t, it.r.y1 + t, it.r.x2 - t, it.r.y1 + t);
            scr::line(it.r.x2 - t, it.r.y1 + t, it.r.x2 - t, it.r.y2 - t);
            scr::line(it.r.x2 - t, it.r.y2 - t, it.r.x1 + t, it.r.y2 - t);
            scr::line(it.r.x1 + t, it.r.y2 - t, it.r.x1 + t, it.r.y1 + t);
        }
    }
    draw_label(it);
}

// A scrollable area draws itself through its callback, at its scroll position as it is.
void redraw_area(const Item& it) {
    if (it.kind != ItemKind::scroll_area || it.activity <= 0 || !it.draw) return;
    const ScrollCallback draw = it.draw;
    draw(1, it.offset_x, it.offset_y, it.r);
}

// A strip the sheet's buttons take their pictures from lies behind them: the buttons show it,
// each its own picture where it lies, so the strip itself is not drawn.
bool strip_of_buttons(const Sheet& s, const std::string& file) {
    return std::any_of(s.items.begin(), s.items.end(), [&](const Item& it) {
        return (it.kind == ItemKind::button || it.kind == ItemKind::alternative) && it.face.picture_file == file;
    });
}

void draw_sheet(const Sheet& s) {
    namespace scr = platform::screen;
    scr::set_viewport(0, 0, scr::width() - 1, scr::height() - 1);
    scr::set_colour(_MENUE_CI);
    scr::fill_rect(s.r.x1, s.r.y1, s.r.x2, s.r.y2);
    for (const auto& it : s.items)
        if (it.kind == ItemKind::picture && !strip_of_buttons(s, it.face.picture_file)) draw_static_picture(it);
    for (const auto& it : s.items) {
        if (it.kind == ItemKind::button || it.kind == ItemKind::alternative)
            draw_button(it);
        else if (it.kind != ItemKind::picture)
            draw_label(it);
    }
    // The areas last: what the program draws there lies over the sheet.
    const std::vector<Item> items = s.items;
    for (const auto& it : items) redraw_area(it);
}

// After a choice in an alternative group, every button of the group is drawn again.
void redraw_group(const Sheet& s, const int* variable) {
    namespace scr = platform::screen;
    scr::set_viewport(0, 0, scr::width() - 1, scr::height() - 1);
    for (const auto& it : s.items)
        if (it.kind == ItemKind::alternative && it.integer == variable) draw_button(it);
}

bool pressable(const Item& it) {
    return it.kind == ItemKind::button || it.kind == ItemKind::alternative || it.kind == ItemKind::escape_area ||
           it.kind == ItemKind::logical;
}

}  // namespace

// Sheets -----------------------------------------------------------------------------------

void Check_Prop_Sheet_Frames_(int* x1, int* y1, int* x2, int* y2) {
    const int w = platform::screen::width(), h = platform::screen::height();
    int dx = 0, dy = 0;
    if (*x2 > w - 1) dx = w - 1 - *x2;
    if (*x1 + dx < 0) dx = -*x1;
    if (*y2 > h - 1) dy = h - 1 - *y2;
    if (*y1 + dy < 0) dy = -*y1;
    *x1 += dx, *x2 += dx, *y1 += dy, *y2 += dy;
    *x2 = std::min(*x2, w - 1);
    *y2 = std::min(*y2, h - 1);
}

void Define_Prop_Sheet_(int x1, int y1, int x2, int y2, const char* title) {
    Sheet s;
    s.r = {x1, y1, x2, y2};
    s.title = title ? title : "";
    ui().sheets.push_back(std::move(s));
}

void Add_Help_to_PS_(const char* help_key) { innermost("Add_Help_to_PS_").help = help_key ? help_key : ""; }

int Add_Single_Button_to_PS_(Rect r, const ButtonFace& face, int code, int activity) {
    Item it;
    it.kind = ItemKind::button;
    it.r = r, it.face = face, it.code = code, it.activity = activity;
    return add_item(std::move(it));
}

int Add_Float_to_PS_(Rect r, double* value, const char* format, int code, int activity) {
    Item it;
    it.kind = ItemKind::float_field;
    it.r = r, it.real = value, it.format = format ? format : "%f", it.code = code, it.activity = activity;
    return add_item(std::move(it));
}

int Add_Slide_Control_to_PS_(Rect r, double* value, double low, double high, int code, int activity) {
    Item it;
    it.kind = ItemKind::slide;
    it.r = r, it.real = value, it.low = low, it.high = high, it.code = code, it.activity = activity;
    return add_item(std::move(it));
}

int Add_Text_to_PS_(Rect r, std::string* text, int max_length, int code, int activity) {
    Item it;
    it.kind = ItemKind::text_field;
    it.r = r, it.text = text, it.max_length = max_length, it.code = code, it.activity = activity;
    return add_item(std::move(it));
}

int Add_Logical_Button_to_PS_(Rect r, const char* label, int* value, int code, int activity) {
    Item it;
    it.kind = ItemKind::logical;
    it.r = r, it.face.label = label ? label : "", it.integer = value, it.code = code, it.activity = activity;
    return add_item(std::move(it));
}

int Add_Alternativ_Button_to_PS_(Rect r, const ButtonFace& face, int* variable, int value, int code, int activity) {
    Item it;
    it.kind = ItemKind::alternative;
    it.r = r, it.face = face, it.integer = variable, it.value = value, it.code = code, it.activity = activity;
    return add_item(std::move(it));
}

int Add_Stringlist_to_PS_(Rect r, int width, int visible_lines, int capacity, int* index, int code, int activity) {
    Item it;
    it.kind = ItemKind::string_list;
    it.r = r, it.max_length = width, it.content_height = visible_lines, it.value = capacity, it.integer = index;
    it.code = code, it.activity = activity;
    return add_item(std::move(it));
}

int Add_Symbollist_to_PS_(Rect r, int symbol_count, int* index, int code, int activity) {
    Item it;
    it.kind = ItemKind::symbol_list;
    it.r = r, it.value = symbol_count, it.integer = index, it.code = code, it.activity = activity;
    return add_item(std::move(it));
}

int Add_Register_to_PS_(Rect r, int* current, int activity) {
    Item it;
    it.kind = ItemKind::reg;
    it.r = r, it.integer = current, it.activity = activity;
    return add_item(std::move(it));
}

int Add_Member_to_Register_(int reg, const char* label, int code) {
    Item& it = item_of(reg, "Add_Member_to_Register_");
    it.tabs.emplace_back(label ? label : "", code);
    return static_cast<int>(it.tabs.size()) - 1;
}

void Put_on_Register_Page_(int item, int reg, int code) {
    const char* call = "Put_on_Register_Page_";
    const Item& r = item_of(reg, call);
    Item& it = item_of(item, call);
    const bool page = r.kind == ItemKind::reg &&
                      std::any_of(r.tabs.begin(), r.tabs.end(), [&](const auto& t) { return t.second == code; });
    if (!page || item == reg)
        fail_run(std::string(call) + ": item " + std::to_string(reg) + " has no page with code " +
                 std::to_string(code) + " for item " + std::to_string(item));
    it.page_register = reg;
    it.page_code = code;
}

int Add_Escape_Area_to_PS_(Rect r, int code) {
    Item it;
    it.kind = ItemKind::escape_area;
    it.r = r, it.code = code;
    return add_item(std::move(it));
}

int Add_Scrollable_Area_to_PS_(Rect r, int content_width, int content_height, ScrollCallback draw, int activity) {
    Item it;
    it.kind = ItemKind::scroll_area;
    it.r = r, it.content_width = content_width, it.content_height = content_height, it.draw = std::move(draw);
    it.activity = activity;
    return add_item(std::move(it));
}

void Add_VSlider_to_Scrollable_Area_(int area, int, int activity) { item_of(area, "Add_VSlider").vslider = activity; }
void Add_HSlider_to_Scrollable_Area_(int area, int, int activity) { item_of(area, "Add_HSlider").hslider = activity; }

void Change_Slider_Activity_PS_(int area, bool vertical, int activity) {
    Item& it = item_of(area, "Change_Slider_Activity_PS_");
    (vertical ? it.vslider : it.hslider) = activity;
}

void Resize_Origin_of_Scrollable_Area_PS_(int area, int content_width, int content_height) {
    Item& it = item_of(area, "Resize_Origin_of_Scrollable_Area_PS_");
    it.content_width = content_width, it.content_height = content_height;
}

void Set_Scrollable_Area_PS_(int area, int offset_x, int offset_y) {
    Item& it = item_of(area, "Set_Scrollable_Area_PS_");
    it.offset_x = offset_x, it.offset_y = offset_y;
}

void Redraw_Scrollable_Area_PS_(int area) {
    const Item& it = item_of(area, "Redraw_Scrollable_Area_PS_");
    if (it.kind == ItemKind::scroll_area) redraw_area(it);
}

int Draw_Funny_Text_to_PS_(int x, int y, const char* text, bool) {
    Item it;
    it.kind = ItemKind::label;
    it.r = {x, y, x, y}, it.face.label = text ? text : "";
    return add_item(std::move(it));
}

int Add_Picture_to_PS_(Rect r, const char* file, int transparent_rgb) {
    Item it;
    it.kind = ItemKind::picture;
    it.r = r, it.face.picture_file = file ? file : "", it.transparent_rgb = transparent_rgb;
    return add_item(std::move(it));
}

void Add_String_to_Stringlist_(int list, const char* text, int colour) {
    Item& it = item_of(list, "Add_String_to_Stringlist_");
    if (static_cast<int>(it.strings.size()) >= it.value) return;
    it.strings.emplace_back(text ? text : "");
    it.string_colours.push_back(colour);
}

void Clear_Stringlist_(int list) {
    Item& it = item_of(list, "Clear_Stringlist_");
    it.strings.clear();
    it.string_colours.clear();
}

int Add_Tabel_to_PS_(Rect r, int visible_rows, int code, int activity) {
    Item it;
    it.kind = ItemKind::table;
    it.r = r, it.content_height = visible_rows, it.code = code, it.activity = activity;
    return add_item(std::move(it));
}

void Add_Column_to_Tabel_(int table, const char* title, int) {
    Item& it = item_of(table, "Add_Column_to_Tabel_");
    it.columns.emplace_back(title ? title : "");
    it.column_activity.push_back(1);
    it.column_defaults.emplace_back();
}

void Set_Column_Default_Tabel_(int table, int column, const char* text) {
    Item& it = item_of(table, "Set_Column_Default_Tabel_");
    if (column >= 0 && column < static_cast<int>(it.column_defaults.size()))
        it.column_defaults[static_cast<std::size_t>(column)] = text ? text : "";
}

void Change_Column_Activity_Tabel_(int table, int column, int activity) {
    Item& it = item_of(table, "Change_Column_Activity_Tabel_");
    if (column >= 0 && column < static_cast<int>(it.column_activity.size()))
        it.column_activity[static_cast<std::size_t>(column)] = activity;
}

void Add_Row_to_Tabel_(int table, const std::vector<std::string>& cells) {
    Item& it = item_of(table, "Add_Row_to_Tabel_");
    it.rows.push_back(cells);
    it.rows.back().resize(it.columns.size());
    it.line_ids.push_back(static_cast<int>(it.rows.size()));
}

void Clear_Tabel_(int table) {
    Item& it = item_of(table, "Clear_Tabel_");
    it.rows.clear();
    it.line_ids.clear();
}

int Tabel_Row_Count_(int table) { return static_cast<int>(item_of(table, "Tabel_Row_Count_").rows.size()); }
int Tabel_Line_Id_(int table, int row) {
    Item& it = item_of(table, "Tabel_Line_Id_");
    return row >= 0 && row < static_cast<int>(it.line_ids.size()) ? it.line_ids[static_cast<std::size_t>(row)] : 0;
}
const std::string& Tabel_Cell_(int table, int row, int column) {
    static const std::string none;
    Item& it = item_of(table, "Tabel_Cell_");
    if (row < 0 || row >= static_cast<int>(it.rows.size())) return none;
    const auto& cells = it.rows[static_cast<std::size_t>(row)];
    return column >= 0 && column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : none;
}

void Change_Activity_PS_(int item, int activity) { item_of(item, "Change_Activity_PS_").activity = activity; }
void Move_PS_Item_(int item, Rect r) { item_of(item, "Move_PS_Item_").r = r; }
void Name_PS_Item_(int item, const char* name) { item_of(item, "Name_PS_Item_").name = name ? name : ""; }

void Activate_Prop_Sheet_() {
    Sheet& s = innermost("Activate_Prop_Sheet_");
    if (!s.screen_kept) platform::screen::save_rect(s.r.x1, s.r.y1, s.r.x2, s.r.y2);
    s.screen_kept = true;
    draw_sheet(s);
}

namespace {

void edit_table(Item& t, const Verb& v, const char* call) {
    auto row_of = [&](std::size_t at) {
        need_args(v, at + 1, call);
        const int r = to_int(v, v.args[at], call);
        if (r < 0 || r >= static_cast<int>(t.rows.size())) refuse(v, "no row " + v.args[at], call);
        return static_cast<std::size_t>(r);
    };
    if (v.name == "cell") {
        const std::size_t r = row_of(1);
        need_args(v, 4, call);
        const int c = to_int(v, v.args[2], call);
        if (c < 0 || c >= static_cast<int>(t.columns.size())) refuse(v, "no column " + v.args[2], call);
        if (t.column_activity[static_cast<std::size_t>(c)] <= 0)
            refuse(v, "column " + v.args[2] + " is inactive", call);
        t.rows[r][static_cast<std::size_t>(c)] = v.args[3];
    } else if (v.name == "addrow") {
        t.rows.push_back(t.column_defaults);
        t.line_ids.push_back(0);
    } else if (v.name == "copyrow") {
        const std::size_t r = row_of(1);
        t.rows.push_back(t.rows[r]);
        // A copy names its original by a negative id; a copy of a copy names the same original.
        t.line_ids.push_back(-std::abs(t.line_ids[r]));
    } else {
        const std::size_t r = row_of(1);
        t.rows.erase(t.rows.begin() + static_cast<std::ptrdiff_t>(r));
        t.line_ids.erase(t.line_ids.begin() + static_cast<std::ptrdiff_t>(r));
    }
}

// The events of a mouse verb on the sheet: the first is the state when the action starts,
// the rest follow through Get_Mouse_Event_ (or the next edit, for a double click's second
// press).
std::optional<int> run_mouse_on_sheet(Sheet& s, std::vector<MouseEvent> events, const Verb& v, const char* call) {
    using K = ItemKind;
    const MouseEvent first = events.front();
    if (!first.left && !first.right) {
        set_mouse(first);
        return std::nullopt;
    }
    if (first.right) {
        set_mouse(first);
        if (s.menu_break) return 0;
        if (ui().sheet_menu.empty()) refuse(v, "no menu can be opened here", call);
        Menue_Manager_(ui().sheet_menu, ui().sheet_menu_width, first.x, first.y);
        return std::nullopt;
    }
    const int number = item_at(s, first.x, first.y);
    Item* it = number ? &s.items[static_cast<std::size_t>(number - 1)] : nullptr;
    if (it && !pressable(*it)) {
        // A field, list or table takes the click as its focus; the edit goes on.
        set_mouse(events.back());
        ui().mouse_events.clear();
        return std::nullopt;
    }
    if (!it) {
        if (s.outside_code && !s.r.contains(first.x, first.y)) {
            set_mouse(events.back());
            ui().mouse_events.clear();
            return s.outside_code;
        }
        refuse(v, "no control at " + std::to_string(first.x) + " " + std::to_string(first.y), call);
    }
    if (it->activity <= 0) refuse(v, "the control there is inactive", call);
    set_mouse(first);
    ui().mouse_events.assign(events.begin() + 1, events.end());
    if (it->kind == K::logical) {
        *it->integer = *it->integer ? 0 : 1;
        if (!it->code) return std::nullopt;
    }
    if (it->kind == K::alternative) {
        *it->integer = it->value;
        redraw_group(s, it->integer);
    }
    return it->code;
}

// A press on a tab, named by its label or "#CODE", of a register shown: the register shows
// that page and the tab's code ends the edit; nullopt when no such tab is shown.
std::optional<int> press_tab(Sheet& s, const std::string& name) {
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        Item& it = s.items[i];
        if (it.kind != ItemKind::reg || !item_shown(s, static_cast<int>(i) + 1)) continue;
        for (std::size_t t = 0; t < it.tabs.size(); ++t)
            if (it.tabs[t].first == name || "#" + std::to_string(it.tabs[t].second) == name) {
                if (it.integer) *it.integer = static_cast<int>(t);
                return it.tabs[t].second;
            }
    }
    return std::nullopt;
}

// A text typed into a number field that is no number: the field keeps its value and a message
// says so, naming what was typed and the value kept.
void refuse_number(const Item& it, const std::string& typed) {
    const std::string kept =
        it.kind == ItemKind::slide ? format_real("%g", *it.real) : format_real(it.format, *it.real);
    std::string shown = kept;
    shown.erase(0, shown.find_first_not_of(' '));
    tell({"Keine Zahl: " + in_quotes(typed), "Der Wert bleibt " + shown + "."});
}

// Runs one verb on the sheet; the code that ends the edit, or nullopt to go on.
std::optional<int> run_sheet_verb(Sheet& s, const Verb& v, const char* call) {
    using K = ItemKind;
    if (v.name == "press") {
        need_args(v, 1, call);
        if (std::optional<int> code = press_tab(s, v.args[0])) return code;
        Item& it = target_of(s, v, {K::button, K::alternative, K::escape_area}, call);
        if (it.kind == K::alternative) {
            *it.integer = it.value;
            redraw_group(s, it.integer);
        }
        if (it.kind == K::escape_area) set_mouse({(it.r.x1 + it.r.x2) / 2, (it.r.y1 + it.r.y2) / 2, 0, 0, 0});
        if (it.code == 0 && it.kind == K::alternative) return std::nullopt;
        return it.code;
    }
    if (v.name == "set") {
        Item& it = target_of(s, v, {K::float_field, K::text_field, K::slide}, call);
        need_args(v, 2, call);
        if (it.kind == K::float_field || it.kind == K::slide) {
            const std::optional<double> value = number_of_text(v.args[1]);
            if (!value) {
                refuse_number(it, v.args[1]);
                return std::nullopt;
            }
            // A slide cannot be moved past its ends.
            *it.real = it.kind == K::slide ? std::clamp(*value, it.low, it.high) : *value;
        } else {
            *it.text = it.max_length > 0 ? v.args[1].substr(0, static_cast<std::size_t>(it.max_length)) : v.args[1];
        }
        if (it.code) return it.code;
        return std::nullopt;
    }
    if (v.name == "toggle") {
        Item& it = target_of(s, v, {K::logical}, call);
        *it.integer = *it.integer ? 0 : 1;
        if (it.code) return it.code;
        return std::nullopt;
    }
    if (v.name == "choose") {
        Item& it = target_of(s, v, {K::string_list, K::symbol_list, K::reg}, call);
        need_args(v, 2, call);
        const int n = to_int(v, v.args[1], call);
        const int count = it.kind == K::string_list ? static_cast<int>(it.strings.size())
                          : it.kind == K::reg       ? static_cast<int>(it.tabs.size())
                                                    : it.value;
        if (n < 0 || n >= count) refuse(v, "no entry " + v.args[1], call);
        if (it.integer) *it.integer = n;
        if (it.kind == K::reg) return it.tabs[static_cast<std::size_t>(n)].second;
        if (it.code) return it.code;
        return std::nullopt;
    }
    if (v.name == "cell" || v.name == "addrow" || v.name == "copyrow" || v.name == "delrow") {
        edit_table(target_of(s, v, {K::table}, call), v, call);
        return std::nullopt;
    }
    if (v.name == "menu") {
        if (!s.menu_break) refuse(v, "no menu can be opened here", call);
        unread_verb(v);
        set_mouse({_M_XPOS, _M_YPOS, 0, 1, 0});
        return 0;
    }
    if (v.name == "close") {
        if (s.title.empty()) refuse(v, "the sheet has no close box", call);
        return 1;
    }
    if (is_mouse_verb(v.name)) {
        ui().last_mouse_verb = v;
        return run_mouse_on_sheet(s, mouse_events(v, call), v, call);
    }
    refuse(v, "the verb does not fit", call);
}

// A press still waiting from the last mouse verb (the second press of a double click) acts
// on the sheet before the next verb is taken; releases and moves left over are dropped.
std::optional<int> run_pending_press(Sheet& s, const char* call) {
    std::deque<MouseEvent>& pending = ui().mouse_events;
    while (!pending.empty() && !pending.front().left && !pending.front().right) {
        set_mouse(pending.front());
        pending.pop_front();
    }
    if (pending.empty()) return std::nullopt;
    std::vector<MouseEvent> events(pending.begin(), pending.end());
    pending.clear();
    return run_mouse_on_sheet(s, std::move(events), ui().last_mouse_verb, call);
}

}  // namespace

int Edit_Prop_Sheet_() {
    const char* call = "Edit_Prop_Sheet_";
    Sheet& s = innermost(call);
    list_sheet(s);
    for (;;) {
        if (ui().return_request) {
            ui().return_request = false;
            transcript("edit ended by request");
            return 0;
        }
        if (s.return_flag && *s.return_flag) return 0;
        if (ui().idle) ui().idle();
        if (std::optional<int> code = run_pending_press(ui().sheets.back(), call)) {
            transcript("edit ended with code " + std::to_string(*code));
            return *code;
        }
        const Verb v = take_verb(call);
        if (v.name.empty()) continue;
        if (std::optional<int> code = run_sheet_verb(ui().sheets.back(), v, call)) {
            transcript("edit ended with code " + std::to_string(*code));
            return *code;
        }
    }
}

int Quick_Edit_Prop_Sheet_(int item) {
    const char* call = "Quick_Edit_Prop_Sheet_";
    Item& it = item_of(item, call);
    list_sheet(innermost(call));
    for (;;) {
        const Verb v = take_verb(call, {Wait::list_choice, call, item});
        if (v.name.empty()) continue;
        if (v.name == "close") return -1;
        if (v.name != "choose") refuse(v, "only a choice fits", call);
        need_args(v, 2, call);
        const int n = to_int(v, v.args[1], call);
        if (n < 0 || n >= static_cast<int>(it.strings.size())) refuse(v, "no entry " + v.args[1], call);
        if (it.integer) *it.integer = n;
        return n;
    }
}

int Quick_Check_Prop_Sheet_() {
    const char* call = "Quick_Check_Prop_Sheet_";
    list_sheet(innermost(call));
    if (ui().return_request) {
        ui().return_request = false;
        transcript("edit ended by request");
        return 0;
    }
    if (std::optional<int> code = run_pending_press(ui().sheets.back(), call)) return *code;
    const Verb v = take_verb(call);
    if (v.name.empty()) return 0;
    return run_sheet_verb(ui().sheets.back(), v, call).value_or(0);
}

void Undefine_Prop_Sheet_() {
    if (ui().sheets.empty()) return;
    const Sheet& s = ui().sheets.back();
    if (s.screen_kept) platform::screen::restore_rect(s.r.x1, s.r.y1, s.r.x2, s.r.y2);
    ui().sheets.pop_back();
}

int Prop_Sheet_Depth_() { return static_cast<int>(ui().sheets.size()); }

const std::string& Prop_Sheet_Title_() {
    static const std::string none;
    return ui().sheets.empty() ? none : ui().sheets.back().title;
}

void Prop_Sheet_Displacement_(int* dx, int* dy) {
    // The headless user never moves a sheet.
    *dx = 0;
    *dy = 0;
    if (ui().backend) ui().backend->displacement(dx, dy);
}

void Inquire_Prop_Sheet_Displacement_(int* dx, int* dy) { Prop_Sheet_Displacement_(dx, dy); }

int Draw_Funny_Area_to_PS_(Rect r, int) {
    Item it;
    it.kind = ItemKind::picture;
    it.r = r, it.face.picture_file = "area";
    return add_item(std::move(it));
}

void Set_Prop_Sheet_ReturnFlag_(int* flag) { innermost("Set_Prop_Sheet_ReturnFlag_").return_flag = flag; }
void Set_Prop_Sheet_ReturnFlag_() {
    if (!ui().sheets.empty()) ui().return_request = true;
}
void Set_Prop_Sheet_Menue_Break_(bool allowed) { innermost("Set_Prop_Sheet_Menue_Break_").menu_break = allowed; }
void Set_Prop_Sheet_Outside_Code_(int code) { innermost("Set_Prop_Sheet_Outside_Code_").outside_code = code; }
void Set_Prop_Sheet_Edit_Float_Auto_Mode_(bool) {}
void Set_Prop_Sheet_Shadow_(int, int, int, int) {}
void Set_Prop_Sheet_Screen_Base_(int, int, int, int) {}
void Set_Prop_Sheet_Colors_(const std::vector<int>&) {}
void Init_Prop_Sheets_() { transcript("property sheets initialised"); }
void Exit_Prop_Sheets_() {
    ui().sheets.clear();
    transcript("property sheets ended");
}

void Define_Call_Allways_Function_(std::function<void()> function) { ui().idle = std::move(function); }

// Messages ----------------------------------------------------------------------------------

namespace {

std::string message_text() {
    std::string out;
    if (ui().message_symbol) out += "[symbol " + std::to_string(ui().message_symbol) + "] ";
    if (!ui().message_help.empty()) out += "[help " + ui().message_help + "] ";
    for (std::size_t i = 0; i < ui().message.size(); ++i) out += (i ? " | " : "") + in_quotes(ui().message[i]);
    return out;
}

}  // namespace

void Init_Message_() {
    ui().message.clear();
    ui().message_symbol = 0;
    ui().message_help.clear();
}
void Set_Message_Symbol_(int symbol) { ui().message_symbol = symbol; }
void Set_Message_Help_(const char* help_key) { ui().message_help = help_key ? help_key : ""; }
void Fill_Message_(const char* line) { ui().message.emplace_back(line ? line : ""); }

void Draw_Message_() {
    // The headless user acknowledges every message at once.
    transcript("message " + message_text());
    if (ui().backend) ui().backend->acknowledge_message(ui().message, ui().message_symbol);
}

int Answer_is_Yes_(int preset) {
    const char* call = "Answer_is_Yes_";
    transcript("question " + message_text() + (preset ? " (yes preset)" : " (no preset)"));
    for (;;) {
        const Verb v = take_verb(call, {Wait::question, call});
        if (v.name.empty()) continue;
        if (v.name != "answer" || v.args.empty() || (v.args[0] != "yes" && v.args[0] != "no"))
            refuse(v, "a question takes \"answer yes\" or \"answer no\"", call);
        return v.args[0] == "yes" ? 1 : 0;
    }
}

void Show_Message_() {
    transcript("notice " + message_text());
    if (ui().backend) ui().backend->show_notice(ui().message);
}
void Quit_Message_() {
    transcript("notice removed");
    if (ui().under_busy_text) platform::screen::paste(*ui().under_busy_text);
    ui().under_busy_text.reset();
    if (ui().backend) ui().backend->show_notice({});
}

// Menus -------------------------------------------------------------------------------------

namespace {

std::string split_first(std::string& path) {
    const std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    path = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    return first;
}

void list_menu(const std::vector<MenuEntry>& entries, int width) {
    std::string line = "menu width " + std::to_string(width) + ":";
    for (const auto& e : entries)
        line += " " + in_quotes(e.label) + (e.enabled ? "" : "(off)") + (e.submenu ? ">" : "");
    transcript(line);
}

}  // namespace

int Menue_Manager_(std::vector<MenuEntry>& entries, int width, int x, int y) {
    const char* call = "Menue_Manager_";
    list_menu(entries, width);
    Verb v;
    for (;;) {
        v = take_verb(call, {Wait::menu, call, 0, &entries, width, x, y});
        if (!v.name.empty()) break;
    }
    _M_RIGHT = 0;
    if (v.name != "menu" || v.args.empty()) refuse(v, "a menu takes \"menu PATH\"", call);
    if (v.args[0] == "-") return 0;
    // The path is the rest of the line: labels may hold blanks.
    std::string path = v.args[0];
    for (std::size_t i = 1; i < v.args.size(); ++i) path += " " + v.args[i];
    std::vector<MenuEntry>* level = &entries;
    for (;;) {
        const std::string label = split_first(path);
        auto e = std::find_if(level->begin(), level->end(), [&](const MenuEntry& m) { return m.label == label; });
        if (e == level->end()) refuse(v, "no menu entry " + in_quotes(label), call);
        if (!e->enabled) refuse(v, "menu entry " + in_quotes(label) + " is disabled", call);
        if (e->submenu) {
            if (path.empty()) refuse(v, "menu entry " + in_quotes(label) + " opens a submenu", call);
            level = e->submenu;
            list_menu(*level, e->submenu_width);
            continue;
        }
        if (!path.empty()) refuse(v, "menu entry " + in_quotes(label) + " has no submenu", call);
        transcript("menu chose " + in_quotes(label));
        if (e->callback) e->callback(e->argument);
        return 1;
    }
}

void Set_Prop_Sheet_Menue_(std::vector<MenuEntry> entries, int width) {
    ui().sheet_menu = std::move(entries);
    ui().sheet_menu_width = width;
}

void Set_Menue_Spaces_(int a, int b, int c, int d, int e) {
    transcript("menu spaces " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
               std::to_string(d) + " " + std::to_string(e));
}
void Set_Menue_Font_(int font) { transcript("menu font " + std::to_string(font)); }
void Set_Menue_Colors_(const std::vector<int>&, const std::vector<int>&) {}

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

// Busy bars, help, calculator, screen saver, fonts, pauses ----------------------------------

void Init_Busy_(const char* title, int steps) {
    transcript(std::string("busy ") + in_quotes(title ? title : "") + " " + std::to_string(steps));
}
void Set_Busy_Look_(const BusyLook& look) {
    std::string line = "busy look colours";
    for (int c : look.colours) line += " " + std::to_string(c);
    line += " scale " + std::to_string(look.scale.x1) + " " + std::to_string(look.scale.y1) + " " +
            std::to_string(look.scale.x2) + " " + std::to_string(look.scale.y2);
    if (look.symbol_x >= 0) line += " symbol " + std::to_string(look.symbol_x) + " " + std::to_string(look.symbol_y);
    transcript(line);
}
std::array<int, 7> Menu_Busy_Colours_() {
    return {_MENUE_CI, _MENUE_SUN_CI, _MENUE_LIN_CI, _BUTTON_CI, _MENUE_SHAD_CI, _BLACK_CI, _YELLOW_CI};
}
void Show_Busy_(int) {}
void Show_Busy_Text_(int x, int y, const char* text) {
    namespace scr = platform::screen;
    std::optional<scr::ScreenCopy>& under = ui().under_busy_text;
    // The previous text goes by what lay under it coming back: filled in the background colour,
    // its place would hide whatever the screen showed there (the labels of a sheet below).
    const int x1 = x - 1, y1 = y - _RFONT_HEIGHT;
    if (under) scr::paste(*under);
    if (under && (under->x1 != x1 || under->y1 != y1)) under.reset();
    if (!under) under = scr::copy_rect(x1, y1, scr::width() - 1, y + _RFONT_HEIGHT / 2);
    const std::string shown = text ? text : "";
    scr::set_colour(_BLACK_CI);
    scr::text(x, y, shown);
    transcript("busy text " + in_quotes(shown));
}
namespace {

std::array<HelpPicture, kHelpPictureSlots>& help_pictures() { return ui().help_pictures; }

}  // namespace

void Set_Help_Picture_(int slot, HelpPicture picture) {
    if (slot < 1 || slot > kHelpPictureSlots) fail_run("Set_Help_Picture_: no slot " + std::to_string(slot));
    help_pictures()[static_cast<std::size_t>(slot - 1)] = picture;
}

HelpPicture Help_Picture_(int slot) {
    if (slot < 1 || slot > kHelpPictureSlots) return {};
    return help_pictures()[static_cast<std::size_t>(slot - 1)];
}

void Init_Helpview_(const char* help_file) {
    ui().help_file = help_file ? help_file : "";
    ui().help_missing_said = false;
    transcript("help file " + ui().help_file);
}
void Append_Helpfile_(const char* help_file) {
    transcript(std::string("help file added ") + (help_file ? help_file : ""));
}
void Helpview_(const char* help_key) {
    transcript(std::string("help ") + in_quotes(help_key ? help_key : ""));
    // No viewer without its file: the user hears of it once, with the file's name.
    Ui& u = ui();
    if (u.help_missing_said || u.help_file.empty() || common::find_existing_nocase(u.help_file)) return;
    u.help_missing_said = true;
    tell({"Die Hilfedatei", u.help_file, "ist nicht vorhanden."});
}
void Calculator_(int x, int y) { transcript("calculator at " + std::to_string(x) + " " + std::to_string(y)); }
void Define_Screen_Care_Function_(int function, int delay_seconds) {
    transcript("screen saver " + std::to_string(function) + " delay " + std::to_string(delay_seconds));
}
void Reset_Screen_Care_Intervall_() { transcript("screen saver interval reset"); }
void Init_Raster_Fonts_() {}
void Save_Server_State_() { transcript("graphics state saved"); }
void Restore_Server_State_() { transcript("graphics state restored"); }
void Set_Windows_Break_Button_(int on, int x, int y) {
    transcript("break button " + std::to_string(on) + " " + std::to_string(x) + " " + std::to_string(y));
}
void Pause_(int milliseconds) {
    ui().time_ms += milliseconds;
    transcript("pause " + std::to_string(milliseconds) + " ms");
    if (ui().backend) ui().backend->pause(milliseconds);
}
long long virtual_time_ms() { return ui().time_ms; }

// Back ends -----------------------------------------------------------------------------

void install_backend(Backend* backend) { ui().backend = backend; }

Choice chosen_backend() {
    const char* ui_name = std::getenv("PLANEFRAME_UI");
    const std::string name = ui_name ? ui_name : "";
    if (name == "headless") return Choice::headless;
    if (name == "sdl") return Choice::window;
    if (!name.empty()) return Choice::unknown;
    const char* script_name = std::getenv("PLANEFRAME_UI_SCRIPT");
    return script_name && *script_name ? Choice::headless : Choice::window;
}
const std::vector<Sheet>& defined_sheets() { return ui().sheets; }
const std::vector<std::string>& message_lines() { return ui().message; }
const std::function<void()>& idle_function() { return ui().idle; }
bool sheet_menu_defined() { return !ui().sheet_menu.empty(); }

bool item_shown(const Sheet& sheet, int number) {
    // A chain of registers on pages of registers is at most as long as the sheet's items.
    for (std::size_t steps = 0; steps <= sheet.items.size(); ++steps) {
        if (number < 1 || number > static_cast<int>(sheet.items.size())) return false;
        const Item& it = sheet.items[static_cast<std::size_t>(number - 1)];
        if (!it.page_register) return true;
        const Item& reg = sheet.items[static_cast<std::size_t>(it.page_register - 1)];
        const int current = reg.integer ? *reg.integer : 0;
        if (current < 0 || current >= static_cast<int>(reg.tabs.size())) return false;
        if (reg.tabs[static_cast<std::size_t>(current)].second != it.page_code) return false;
        number = it.page_register;
    }
    return false;
}

namespace {

bool overlap(const Rect& a, const Rect& b) { return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2; }

bool within(const Rect& inner, const Rect& outer) {
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

bool is_area(const Item& it) { return it.kind == ItemKind::escape_area || it.kind == ItemKind::scroll_area; }

// Static texts, pictures and registers' tab strips take no part in what covers what.
bool takes_input(const Item& it) {
    return it.kind != ItemKind::label && it.kind != ItemKind::picture && it.kind != ItemKind::reg;
}

// Whether an active item lies over the inactive control `it`.
bool lies_over(const Sheet& s, const Item& over, const Item& it) {
    if (&over == &it || over.activity <= 0 || !takes_input(over)) return false;
    if (!is_area(over)) return overlap(over.r, it.r);
    // The program draws into such an area: a panel that it shows there at times only, by
    // activating its controls, lies under it while it is active. An escape area covering
    // the whole sheet is the sheet's ground, which its controls lie on.
    const bool ground = over.kind == ItemKind::escape_area && within(s.r, over.r);
    return !ground && within(it.r, over.r);
}

}  // namespace

bool item_hidden(const Sheet& sheet, int number) {
    if (!item_shown(sheet, number)) return true;
    const Item& it = sheet.items[static_cast<std::size_t>(number - 1)];
    if (it.activity > 0 || !takes_input(it)) return false;
    for (std::size_t i = 0; i < sheet.items.size(); ++i)
        if (item_shown(sheet, static_cast<int>(i) + 1) && lies_over(sheet, sheet.items[i], it)) return true;
    return false;
}

int item_at(const Sheet& sheet, int x, int y) {
    int best = 0, best_rank = -1;
    for (int n = static_cast<int>(sheet.items.size()); n >= 1; --n) {
        const Item& it = sheet.items[static_cast<std::size_t>(n - 1)];
        // What the program draws into a scroll area takes no click of its own.
        const bool clickable =
            it.kind != ItemKind::label && it.kind != ItemKind::picture && it.kind != ItemKind::scroll_area;
        if (!clickable || !it.r.contains(x, y) || item_hidden(sheet, n)) continue;
        const int rank = (it.kind == ItemKind::escape_area ? 0 : 2) + (it.activity > 0 ? 1 : 0);
        if (rank > best_rank) best = n, best_rank = rank;
    }
    return best;
}

std::optional<double> number_of_text(const std::string& text) {
    const std::size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos) return std::nullopt;
    std::string word = text.substr(from, text.find_last_not_of(' ') - from + 1);
    for (char& c : word)
        if (c == ',') c = '.';
    // Only what a person types as a number: no hexadecimal, no "inf" or "nan".
    if (word.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end || !std::isfinite(value)) return std::nullopt;
    return value;
}

int item_number_of(const Sheet& sheet, const std::string& target) {
    if (target.size() > 1 && target[0] == '@') {
        const int n = std::atoi(target.c_str() + 1);
        return n >= 1 && n <= static_cast<int>(sheet.items.size()) ? n : 0;
    }
    for (std::size_t i = 0; i < sheet.items.size(); ++i) {
        const Item& it = sheet.items[i];
        if (it.kind != ItemKind::label && it.kind != ItemKind::picture && matches(it, target))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace platform::vemowin
