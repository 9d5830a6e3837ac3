#pragma once
// The back end behind the user-interface layer. The layer keeps the sheets with their
// controls and values and writes the transcript; a back end shows them and turns what the
// user does into verbs of the script language (platform/vemowin/script.h), which the layer
// runs exactly as it runs the verbs of a script. Without an installed back end the verbs
// come from the script itself (headless).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen/entry.h"
#include "platform/vemowin/script.h"
#include "platform/vemowin/sheets.h"

namespace platform::vemowin {

// A control of a sheet with the values bound to it.
struct Item {
    ItemKind kind = ItemKind::button;
    Rect r;
    ButtonFace face;
    int code = 0;
    int activity = 1;
    std::string name;
    std::string off_label;  // a logical button's label while it is off, when it has one of its own
    double* real = nullptr;
    double low = 0, high = 0;  // a slide control's range
    std::string format;
    std::string* text = nullptr;
    int max_length = 0;
    int* integer = nullptr;
    int value = 0;  // an alternative button's value; a list's capacity
    std::vector<std::string> strings;
    std::vector<int> string_colours;  // per string, a palette slot; -1 the list's own text colour
    std::vector<std::string> columns;
    std::vector<int> column_activity;          // per column, 1 active or -1 inactive
    std::vector<std::string> column_defaults;  // per column, the text of a row the user adds
    std::vector<std::vector<std::string>> rows;
    std::vector<int> line_ids;
    std::vector<std::pair<std::string, int>> tabs;
    ScrollCallback draw;
    int transparent_rgb = kMagentaRgb;  // a static picture's transparent colour
    int content_width = 0, content_height = 0, offset_x = 0, offset_y = 0;
    int vslider = 0, hslider = 0;  // 0 none, else the slider's activity
    // The register page the control lies on: the register's item number and the code of the
    // page's tab; 0 for a control on the sheet itself.
    int page_register = 0, page_code = 0;
    // How a button was last drawn on the screen (chosen, active), so that one whose bound value
    // or activity the program changed is drawn again; -1 before its first drawing.
    mutable int drawn_look = -1;
};

// The label a control reads: a switch with a label of its own for "off" reads that one while off.
inline const std::string& shown_label(const Item& it) {
    if (it.kind == ItemKind::logical && !it.off_label.empty() && it.integer && *it.integer == 0) return it.off_label;
    return it.face.label;
}

struct Sheet {
    Rect r;
    std::string title;
    std::string help;
    std::vector<Item> items;
    int* return_flag = nullptr;
    bool menu_break = false;
    int outside_code = 0;
    std::string last_listing;
    // What lay under the sheet when it was defined, put back when it goes. What the program
    // draws on the sheet's place from then on is the sheet's (the window shows it as the
    // sheet's ground), never what lies under it.
    platform::screen::ScreenCopy under;
    bool activated = false;  // the controls were drawn once
};

// What the waiting call of the layer waits for.
enum class Wait {
    sheet,        // an action on the innermost sheet
    list_choice,  // a choice in one list of the innermost sheet, or its close
    question,     // "answer yes" or "answer no"
    menu,         // "menu PATH" or "menu -"
    mouse,        // a mouse verb
};

struct WaitState {
    Wait wait = Wait::sheet;
    const char* call = "";
    int item = 0;  // list_choice: the list's item number
    const std::vector<MenuEntry>* menu = nullptr;
    int menu_width = 0, menu_x = 0, menu_y = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // The user's next action for the waiting call; nullopt when no action will come.
    virtual std::optional<Verb> next_action(const WaitState& wait) = 0;
    // A message that waits for its acknowledgement (the lines in code page 850).
    virtual void acknowledge_message(const std::vector<std::string>& lines, int symbol) = 0;
    // A notice shown without waiting; an empty list removes it.
    virtual void show_notice(const std::vector<std::string>& lines) = 0;
    // The user's move of the innermost sheet since it was defined.
    virtual void displacement(int* dx, int* dy) { *dx = *dy = 0; }
    // The mouse: placed, kept within a rectangle, shown or hidden; the longest pause between
    // the two clicks of a double click.
    virtual void warp_mouse(int, int) {}
    virtual void confine_mouse(const Rect&) {}
    virtual void show_cursor(bool) {}
    virtual void double_click_time(double) {}
    // A pause of the program's own (animations).
    virtual void pause(int) {}
};

// nullptr: headless again.
void install_backend(Backend* backend);

// The back end the environment chooses: PLANEFRAME_UI "headless" or "sdl" (the window);
// unset, a script named by PLANEFRAME_UI_SCRIPT means headless and none the window.
enum class Choice { headless, window, unknown };
Choice chosen_backend();

// The defined sheets, outermost first.
const std::vector<Sheet>& defined_sheets();
// The number (from 1) of the control of the sheet that a script's TARGET names ("#CODE",
// "$NAME", a label or comment, or "@N" for the item number itself); 0 when none does.
int item_number_of(const Sheet& sheet, const std::string& target);
// Whether the N-th control (from 1) is shown: it lies on no register page, or on the page
// its register shows while the register itself is shown. A control not shown is neither
// drawn nor takes input.
bool item_shown(const Sheet& sheet, int number);
// Whether the N-th control (from 1) is hidden: not shown, or inactive where an active control
// lies over it, or inside an active area that the program draws (a scroll area, or an escape
// area other than the sheet's own ground, the one covering the whole sheet). A hidden control
// is neither drawn nor hit.
bool item_hidden(const Sheet& sheet, int number);
// The control that takes a click at the pixel (sheet coordinates), the same for every back
// end: of the controls there that are not hidden, a control before an escape area, an active
// one before an inactive one, the one added last first; 0 when none is there. Labels,
// pictures and scroll areas take no clicks.
int item_at(const Sheet& sheet, int x, int y);
// The sheet's cancel: its button "abbrechen" (by label or comment) while it is shown and
// active, which Escape presses in every back end; 0 when the sheet has none.
int cancel_item(const Sheet& sheet);
// The number a field's text gives: blanks around it are ignored and a decimal comma is read
// as the decimal point; nullopt for any other text.
std::optional<double> number_of_text(const std::string& text);
// The lines of the message being built or shown.
const std::vector<std::string>& message_lines();
// Whether the sheets have a menu of their own for the right button (Set_Prop_Sheet_Menue_).
bool sheet_menu_defined();
// The function run between the user's actions, or an empty one.
const std::function<void()>& idle_function();

}  // namespace platform::vemowin
