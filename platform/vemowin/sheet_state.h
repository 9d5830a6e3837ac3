#pragma once
// What the files of the sheets share (sheets.cpp, sheet_drawing.cpp, sheet_editing.cpp,
// sheet_input.cpp and messages_menus.cpp): the sheets' state of a session and the steps they
// all take. Only these files include it.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/entry.h"
#include "platform/vemowin/backend.h"
#include "platform/vemowin/script.h"
#include "platform/vemowin/session.h"
#include "platform/vemowin/sheets.h"

namespace platform::vemowin {

struct MouseEvent {
    int x = 0, y = 0, left = 0, right = 0, double_click = 0;
    long long time_ms = 0;         // virtual time of the event
    bool read_from_mouse = false;  // a back end's pointer state: `double_click` is the mouse's own
};

struct CrossCursor {
    Rect r;
    int colour = 1;
    bool active = false;
    bool drawn = false;
    int x = 0, y = 0;
};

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

using Ui = Session::Sheets;

// sheets.cpp: the sheets' state of the session bound; the innermost sheet and its item of a
// handle (`call` names the caller when there is none); the texts of the transcript's lines.
Ui& ui();
Sheet& innermost(const char* call);
Item& item_of(int handle, const char* call);
int add_item(Item item);
std::string in_quotes(const std::string& text);
std::string rect_text(const Rect& r);
std::string format_real(const std::string& format, double value);

// sheet_drawing.cpp: a sheet, a scrollable area and an alternative group drawn on the screen.
// The sheet's ground: its place in the sheets' colour; draw_sheet lays it first when `ground`.
void draw_ground(const Sheet& s);
void draw_sheet(const Sheet& s, bool ground = true);
void redraw_area(const Item& it);
void redraw_group(const Sheet& s, const int* variable);
// A logical button that reads another label when off, drawn anew after a toggle.
void redraw_switch(const Item& it);
void redraw_changed_buttons(const Sheet& s);

// sheet_input.cpp: the verbs of the user and the mouse they move.
[[noreturn]] void refuse(const Verb& v, const std::string& why, const char* call);
void need_args(const Verb& v, std::size_t count, const char* call);
int to_int(const Verb& v, const std::string& word, const char* call);
void set_mouse(const MouseEvent& event);
bool is_mouse_verb(const std::string& name);
std::vector<MouseEvent> mouse_events(const Verb& v, const char* call);
Verb take_verb(const char* call, WaitState wait = {});

// messages_menus.cpp: a message of the layer's own.
void tell(const std::vector<std::string>& lines);

}  // namespace platform::vemowin
