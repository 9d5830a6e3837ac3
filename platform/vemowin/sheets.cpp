// The sheets of the user-interface layer: the sheets' state of a session, the calls that define
// a sheet and its items, the queries of what a sheet shows and the choice of the back end. The
// drawing, the edit by the user's verbs, the mouse and the messages and menus lie in files of
// their own (sheet_state.h names them).

#include "platform/vemowin/sheets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/sheet_state.h"

namespace platform::vemowin {

namespace {

using platform::kvx::fail_run;
using platform::kvx::transcript;

}  // namespace

// Each session gets its own default-constructed sheets' state. ui() reaches it through the session
// bound at the time of the call, so every function below works on that session's sheets.
std::shared_ptr<Session::Sheets> Session::new_sheets() { return std::make_shared<Sheets>(); }

Ui& ui() { return bound_session().sheets(); }

// Fails the run instead of returning when no sheet is defined, so callers always get the back of
// the vector. The reference stays valid only until the next sheet is pushed, because a push may
// reallocate.
Sheet& innermost(const char* call) {
    if (ui().sheets.empty()) fail_run(std::string(call) + " without a defined sheet");
    return ui().sheets.back();
}

// Handles are 1-based positions in the innermost sheet's items, so handle 1 is items[0]. Any
// handle outside 1..size, including 0, fails the run and names the caller's call.
Item& item_of(int handle, const char* call) {
    Sheet& s = innermost(call);
    if (handle < 1 || handle > static_cast<int>(s.items.size()))
        fail_run(std::string(call) + ": no item " + std::to_string(handle) + " in sheet \"" + s.title + "\"");
    return s.items[static_cast<std::size_t>(handle - 1)];
}

// Returns the new item's handle, which is the item count after the push: the third item added gets
// 3. Every Add_ call reports a missing sheet under the same shared name.
int add_item(Item item) {
    Sheet& s = innermost("Add_..._to_PS_");
    s.items.push_back(std::move(item));
    return static_cast<int>(s.items.size());
}

std::string in_quotes(const std::string& text) { return "\"" + text + "\""; }

// Gives the four numbers in x1 y1 x2 y2 order, separated by single spaces, e.g. "10 20 110 80".
std::string rect_text(const Rect& r) {
    return std::to_string(r.x1) + " " + std::to_string(r.y1) + " " + std::to_string(r.x2) + " " + std::to_string(r.y2);
}

// snprintf's bound cuts the text to 127 characters plus the terminator.
std::string format_real(const std::string& format, double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    return buffer;
}

// Sheets ---------------------------------------------------------------------------------

void Check_Prop_Sheet_Frames_(int* x1, int* y1, int* x2, int* y2) {
    const int w = platform::screen::width(), h = platform::screen::height();
    int dx = 0, dy = 0;
    // Shifts the frame onto the screen while keeping its size. For example, on a 640-wide screen
    // with x1=600 and x2=700, dx is 639-700=-61, which gives 539..639.
    if (*x2 > w - 1) dx = w - 1 - *x2;
    // Runs after the right-edge shift and overrides it. A frame wider than the screen therefore
    // starts at 0, and the clamps below cut its right or bottom edge.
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
    // Keeps what lies under the sheet's rectangle, so that Undefine_Prop_Sheet_ can paste it back.
    s.under = platform::screen::copy_rect(x1, y1, x2, y2);
    // The ground is laid at once, so that what the program draws into the sheet before its
    // activation (panels, texts, a scroll area's first picture) lies on it; the program's
    // drawing state stays as it was.
    int vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
    platform::screen::get_viewport(&vx1, &vy1, &vx2, &vy2);
    const int colour = platform::screen::colour();
    draw_ground(s);
    platform::screen::set_viewport(vx1, vy1, vx2, vy2);
    platform::screen::set_colour(colour);
    // The sheet is pushed only after its ground is drawn, so during draw_ground ui().sheets still
    // ends with the enclosing sheet.
    ui().sheets.push_back(std::move(s));
}

void Add_Help_to_PS_(const char* help_key) { innermost("Add_Help_to_PS_").help = help_key ? help_key : ""; }

// Each Add_ call fills only the fields its kind uses and returns the handle from add_item. The
// queries below treat activity > 0 as active.
int Add_Single_Button_to_PS_(Rect r, const ButtonFace& face, int code, int activity) {
    Item it;
    it.kind = ItemKind::button;
    it.r = r, it.face = face, it.code = code, it.activity = activity;
    return add_item(std::move(it));
}

// A null format falls back to "%f", the format that format_real is later given for this field.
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

void Set_Logical_Off_Label_PS_(int item, const char* label) {
    item_of(item, "Set_Logical_Off_Label_PS_").off_label = label ? label : "";
}

int Add_Alternativ_Button_to_PS_(Rect r, const ButtonFace& face, int* variable, int value, int code, int activity) {
    Item it;
    it.kind = ItemKind::alternative;
    it.r = r, it.face = face, it.integer = variable, it.value = value, it.code = code, it.activity = activity;
    return add_item(std::move(it));
}

// String lists reuse fields: max_length holds the width, content_height the visible lines, value
// the capacity that Add_String_to_Stringlist_ checks, and integer the selected index.
int Add_Stringlist_to_PS_(Rect r, int width, int visible_lines, int capacity, int* index, int code, int activity) {
    Item it;
    it.kind = ItemKind::string_list;
    it.r = r, it.max_length = width, it.content_height = visible_lines, it.value = capacity, it.integer = index;
    it.code = code, it.activity = activity;
    return add_item(std::move(it));
}

// For symbol lists, value holds the symbol count.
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

// Returns the 0-based index of the new tab, so the first member gets 0, unlike item handles, which
// start at 1. item_shown compares the register's current value against this index.
int Add_Member_to_Register_(int reg, const char* label, int code) {
    Item& it = item_of(reg, "Add_Member_to_Register_");
    it.tabs.emplace_back(label ? label : "", code);
    return static_cast<int>(it.tabs.size()) - 1;
}

void Put_on_Register_Page_(int item, int reg, int code) {
    const char* call = "Put_on_Register_Page_";
    const Item& r = item_of(reg, call);
    Item& it = item_of(item, call);
    // The page exists only when `reg` is a register with a tab of this code. An item may not be
    // put on a page of itself.
    const bool page = r.kind == ItemKind::reg &&
                      std::any_of(r.tabs.begin(), r.tabs.end(), [&](const auto& t) { return t.second == code; });
    if (!page || item == reg)
        fail_run(std::string(call) + ": item " + std::to_string(reg) + " has no page with code " +
                 std::to_string(code) + " for item " + std::to_string(item));
    // A nonzero page_register marks the item as lying on a page; item_shown follows these links.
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

// The second argument is ignored; only the activity is stored.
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

// Items that are not scroll areas are ignored without failure.
void Redraw_Scrollable_Area_PS_(int area) {
    const Item& it = item_of(area, "Redraw_Scrollable_Area_PS_");
    if (it.kind == ItemKind::scroll_area) redraw_area(it);
}

// A label gets a one-point rectangle at its anchor. item_at never returns labels, and
// item_number_of skips them unless addressed with '@'.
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

// Strings beyond the capacity given at creation are dropped, so with capacity 0 nothing is ever
// added. string_colours stays parallel to strings.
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

// The third argument is ignored. Each column starts active (1) with an empty default, which keeps
// the three column vectors the same length.
void Add_Column_to_Tabel_(int table, const char* title, int) {
    Item& it = item_of(table, "Add_Column_to_Tabel_");
    it.columns.emplace_back(title ? title : "");
    it.column_activity.push_back(1);
    it.column_defaults.emplace_back();
}

// A column out of range is ignored.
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

// The row is padded or cut to the column count, so 5 cells in a 3-column table keep the first 3.
// Its line id is the row count after the push: the first row gets 1, and ids start again at 1
// after Clear_Tabel_.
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
// Returns 0 for a row out of range, an id no row ever gets.
int Tabel_Line_Id_(int table, int row) {
    Item& it = item_of(table, "Tabel_Line_Id_");
    return row >= 0 && row < static_cast<int>(it.line_ids.size()) ? it.line_ids[static_cast<std::size_t>(row)] : 0;
}
const std::string& Tabel_Cell_(int table, int row, int column) {
    // A static empty string keeps the returned reference valid when the row or column is out of
    // range.
    static const std::string none;
    Item& it = item_of(table, "Tabel_Cell_");
    if (row < 0 || row >= static_cast<int>(it.rows.size())) return none;
    const auto& cells = it.rows[static_cast<std::size_t>(row)];
    return column >= 0 && column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : none;
}

// Only labels change; other kinds keep their face.
void Change_Funny_Text_PS_(int item, const char* text) {
    Item& it = item_of(item, "Change_Funny_Text_PS_");
    if (it.kind == ItemKind::label) it.face.label = text ? text : "";
}

void Change_Activity_PS_(int item, int activity) { item_of(item, "Change_Activity_PS_").activity = activity; }
void Move_PS_Item_(int item, Rect r) { item_of(item, "Move_PS_Item_").r = r; }
void Name_PS_Item_(int item, const char* name) { item_of(item, "Name_PS_Item_").name = name ? name : ""; }

// s.activated is read before it is set, so the first activation passes false and draws no ground
// over what the program drew.
void Activate_Prop_Sheet_() {
    Sheet& s = innermost("Activate_Prop_Sheet_");
    // The first activation draws the controls over what the program drew since the
    // definition; an activation again draws the whole sheet anew.
    draw_sheet(s, s.activated);
    s.activated = true;
}

// Does nothing without a sheet. Only the innermost sheet can be removed, and its saved screen is
// pasted back before it leaves the vector.
void Undefine_Prop_Sheet_() {
    if (ui().sheets.empty()) return;
    const Sheet& s = ui().sheets.back();
    platform::screen::paste(s.under);
    ui().sheets.pop_back();
}

int Prop_Sheet_Depth_() { return static_cast<int>(ui().sheets.size()); }

const std::string& Prop_Sheet_Title_() {
    static const std::string none;
    return ui().sheets.empty() ? none : ui().sheets.back().title;
}

// A back end may overwrite the zeros with the user's real displacement.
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

// This overload stores the flag pointer on the innermost sheet, where take_verb reads it. The
// overload without arguments sets the session-wide request, and only while a sheet exists.
void Set_Prop_Sheet_ReturnFlag_(int* flag) { innermost("Set_Prop_Sheet_ReturnFlag_").return_flag = flag; }
void Set_Prop_Sheet_ReturnFlag_() {
    if (!ui().sheets.empty()) ui().return_request = true;
}
void Set_Prop_Sheet_Menue_Break_(bool allowed) { innermost("Set_Prop_Sheet_Menue_Break_").menu_break = allowed; }
void Set_Prop_Sheet_Outside_Code_(int code) { innermost("Set_Prop_Sheet_Outside_Code_").outside_code = code; }
// These settings are accepted and have no effect.
void Set_Prop_Sheet_Edit_Float_Auto_Mode_(bool) {}
void Set_Prop_Sheet_Shadow_(int, int, int, int) {}
void Set_Prop_Sheet_Screen_Base_(int, int, int, int) {}
void Set_Prop_Sheet_Colors_(const std::vector<int>&) {}
void Init_Prop_Sheets_() { transcript("property sheets initialised"); }
// Drops every sheet without pasting back the screen under any of them.
void Exit_Prop_Sheets_() {
    ui().sheets.clear();
    transcript("property sheets ended");
}

// One idle function per session; a later call replaces the earlier one.
void Define_Call_Allways_Function_(std::function<void()> function) { ui().idle = std::move(function); }

// Back ends -----------------------------------------------------------------------------

void install_backend(Backend* backend) { ui().backend = backend; }

// An explicit UI name decides first, and any other non-empty name gives unknown. Without a name, a
// non-empty script variable chooses headless, otherwise the window.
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

namespace {

// "#12" matches code 12. "#0" and "#x" give 0 from atoi and match nothing, since code 0 is
// excluded. "$name" matches the item's name. A lone "#" or "$" is compared as a label.
bool matches(const Item& it, const std::string& target) {
    // Items without a code (0) are reached by name or label only.
    if (target.size() > 1 && target[0] == '#') return it.code != 0 && it.code == std::atoi(target.c_str() + 1);
    if (target.size() > 1 && target[0] == '$') return it.name == target.substr(1);
    return it.face.label == target || it.face.comment == target || (!it.off_label.empty() && it.off_label == target);
}

}  // namespace

// Walks from the item up through the registers whose pages hold it. The item is shown only if each
// register's current tab carries the page code. For example, item 5 on page code 7 of register 3
// needs register 3's current tab to have code 7, then register 3 itself is checked. The step bound
// ends a cyclic chain with false.
bool item_shown(const Sheet& sheet, int number) {
    // A chain of registers on pages of registers is at most as long as the sheet's items.
    for (std::size_t steps = 0; steps <= sheet.items.size(); ++steps) {
        if (number < 1 || number > static_cast<int>(sheet.items.size())) return false;
        const Item& it = sheet.items[static_cast<std::size_t>(number - 1)];
        if (!it.page_register) return true;
        const Item& reg = sheet.items[static_cast<std::size_t>(it.page_register - 1)];
        const int current = reg.integer ? *reg.integer : 0;
        // A current value outside the tabs, such as -1, hides every item on that register's pages.
        if (current < 0 || current >= static_cast<int>(reg.tabs.size())) return false;
        if (reg.tabs[static_cast<std::size_t>(current)].second != it.page_code) return false;
        number = it.page_register;
    }
    return false;
}

namespace {

// Edges are inclusive, so rectangles that only touch overlap.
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
    // The item itself, inactive items and items that take no input never cover anything.
    if (&over == &it || over.activity <= 0 || !takes_input(over)) return false;
    if (!is_area(over)) return overlap(over.r, it.r);
    // The program draws into such an area: a panel that it shows there at times only, by
    // activating its controls, lies under it while it is active. An escape area covering
    // the whole sheet is the sheet's ground, which its controls lie on.
    const bool ground = over.kind == ItemKind::escape_area && within(s.r, over.r);
    return !ground && within(it.r, over.r);
}

}  // namespace

// An item not shown is hidden. Active items and items that take no input are otherwise never
// hidden. An inactive input item is hidden when any shown item lies over it.
bool item_hidden(const Sheet& sheet, int number) {
    if (!item_shown(sheet, number)) return true;
    const Item& it = sheet.items[static_cast<std::size_t>(number - 1)];
    if (it.activity > 0 || !takes_input(it)) return false;
    for (std::size_t i = 0; i < sheet.items.size(); ++i)
        if (item_shown(sheet, static_cast<int>(i) + 1) && lies_over(sheet, sheet.items[i], it)) return true;
    return false;
}

// Ranks are inactive escape area 0, active escape area 1, other inactive 2, other active 3. For
// example, an active button inside an active escape area wins with 3 over 1. The scan runs from
// the last item down with a strict comparison, so among equal ranks the later-added item wins.
// Returns 0 when nothing is hit.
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

// Trims spaces and takes a comma as the decimal point, so " 2,5 " gives 2.5. All spaces gives
// nothing, and "1e999" overflows to infinity and is rejected.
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
    // "@3" addresses item 3 directly, labels and pictures included; a number out of range gives 0.
    if (target.size() > 1 && target[0] == '@') {
        const int n = std::atoi(target.c_str() + 1);
        return n >= 1 && n <= static_cast<int>(sheet.items.size()) ? n : 0;
    }
    // Otherwise the first matching item in order wins, with labels and pictures skipped.
    for (std::size_t i = 0; i < sheet.items.size(); ++i) {
        const Item& it = sheet.items[i];
        if (it.kind != ItemKind::label && it.kind != ItemKind::picture && matches(it, target))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Returns the item matched by this label only if it is shown, uncovered, a button and active;
// otherwise it returns 0.
int cancel_item(const Sheet& sheet) {
    const int n = item_number_of(sheet, "abbrechen");
    if (!n || item_hidden(sheet, n)) return 0;
    const Item& it = sheet.items[static_cast<std::size_t>(n - 1)];
    return it.kind == ItemKind::button && it.activity > 0 ? n : 0;
}

}  // namespace platform::vemowin
