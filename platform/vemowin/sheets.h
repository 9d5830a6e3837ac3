#pragma once
// Our user-interface layer of the editor: modal property sheets with their controls,
// messages and questions, pop-up menus, mouse events, busy bars, help viewer and calculator.
//
// The sheets, their controls and the values bound to them live here; what the user does
// comes from a back end (platform/vemowin/backend.h). The one back end so far is headless:
// it reads a script of user actions and writes a transcript (platform/vemowin/transcript.h).
//
// Texts are code page 850 bytes, as the editor keeps them. Items are numbered per sheet
// from 1 in the order they were added; an item handle is valid while its sheet is defined.
// Activity: 1 active, -1 inactive (greyed).

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace platform::vemowin {

struct Rect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

enum class ItemKind {
    button,       // ends the edit with its code
    float_field,  // a number shown and entered with a printf format
    text_field,   // a text
    logical,      // a check box 0 / 1
    alternative,  // one button of a group sharing a variable; choosing stores the button's value
    string_list,  // a list of entries, the bound index is the chosen one
    symbol_list,  // a list of symbols, the bound index is the chosen one
    table,        // rows of text cells with line ids
    reg,          // a register of tabs, each with a code
    escape_area,  // a screen area that ends the edit with its code when clicked
    scroll_area,  // an area drawn by a callback, with optional sliders
    slide,        // a slide control over a range of reals; the bound value stays inside it
    label,        // a static text
    picture,      // a static picture
};

// A button's face: a text label, or picture n of a picture strip with a comment (tool tip).
// A strip is a Windows bitmap of pictures side by side, each as wide as the button; its
// pixels of pure magenta (255, 0, 255) are transparent. A missing strip or picture draws a
// frame with the file's name.
struct ButtonFace {
    std::string label;
    std::string picture_file;
    int picture_index = -1;
    std::string comment;
};

// Sheets ---------------------------------------------------------------------------------

// Keeps the rectangle on the screen: moved in, and shrunk when larger than the screen.
void Check_Prop_Sheet_Frames_(int* x1, int* y1, int* x2, int* y2);
// A new innermost sheet; an empty title means a frameless sheet without close box.
void Define_Prop_Sheet_(int x1, int y1, int x2, int y2, const char* title);
void Add_Help_to_PS_(const char* help_key);
int Add_Single_Button_to_PS_(Rect r, const ButtonFace& face, int code, int activity);
int Add_Float_to_PS_(Rect r, double* value, const char* format, int code, int activity);
int Add_Text_to_PS_(Rect r, std::string* text, int max_length, int code, int activity);
// A horizontal slide control from `low` to `high`; the script sets it like a float field.
int Add_Slide_Control_to_PS_(Rect r, double* value, double low, double high, int code, int activity);
int Add_Logical_Button_to_PS_(Rect r, const char* label, int* value, int code, int activity);
int Add_Alternativ_Button_to_PS_(Rect r, const ButtonFace& face, int* variable, int value, int code, int activity);
int Add_Stringlist_to_PS_(Rect r, int width, int visible_lines, int capacity, int* index, int code, int activity);
int Add_Symbollist_to_PS_(Rect r, int symbol_count, int* index, int code, int activity);
int Add_Register_to_PS_(Rect r, int* current, int activity);
int Add_Member_to_Register_(int reg, const char* label, int code);
// Puts a control on the page of the register whose tab returns `code`: it is shown and takes
// input only while the register shows that page (the bound current tab). A register may lie
// on a page of another one.
void Put_on_Register_Page_(int item, int reg, int code);
int Add_Escape_Area_to_PS_(Rect r, int code);
// Scrollable area: `draw` gets (only_redraw, offset x, offset y, visible rectangle).
using ScrollCallback = std::function<void(int, int, int, Rect)>;
int Add_Scrollable_Area_to_PS_(Rect r, int content_width, int content_height, ScrollCallback draw, int activity);
void Add_VSlider_to_Scrollable_Area_(int area, int width, int activity);
void Add_HSlider_to_Scrollable_Area_(int area, int width, int activity);
// Activity of an area's vertical (true) or horizontal slider.
void Change_Slider_Activity_PS_(int area, bool vertical, int activity);
void Resize_Origin_of_Scrollable_Area_PS_(int area, int content_width, int content_height);
void Set_Scrollable_Area_PS_(int area, int offset_x, int offset_y);
// Asks the area to draw itself again at its scroll position (its callback with only_redraw 1).
void Redraw_Scrollable_Area_PS_(int area);
// A static text of the sheet (label style, or value style when `value_style`).
int Draw_Funny_Text_to_PS_(int x, int y, const char* text, bool value_style = false);
// Gives a text of the sheet another text; the screen shows it when the sheet is drawn again
// (Activate_Prop_Sheet_).
void Change_Funny_Text_PS_(int item, const char* text);
// A static picture at the top left of the rectangle, cut to it; the pixels of a bitmap in the
// transparent colour (0xRRGGBB) are left out. A name without an extension draws nothing: the
// program draws there itself.
constexpr int kMagentaRgb = 0xFF00FF, kGrey192Rgb = 0xC0C0C0;
int Add_Picture_to_PS_(Rect r, const char* file, int transparent_rgb = kMagentaRgb);

// Strings of a string list; a colour (a palette slot) draws the string in it, -1 in the
// list's own text colour.
void Add_String_to_Stringlist_(int list, const char* text, int colour = -1);
void Clear_Stringlist_(int list);

// Tables: columns of texts; each row carries a line id: n for a row filled from the n-th
// record, 0 for a row the user added, -n for a row the user made as a copy of row n's line.
int Add_Tabel_to_PS_(Rect r, int visible_rows, int code, int activity);
void Add_Column_to_Tabel_(int table, const char* title, int width);
// An inactive column is shown greyed and takes no input; its cells keep their texts.
void Change_Column_Activity_Tabel_(int table, int column, int activity);
// The text a row that the user adds holds in the column (empty unless set).
void Set_Column_Default_Tabel_(int table, int column, const char* text);
void Add_Row_to_Tabel_(int table, const std::vector<std::string>& cells);
// Removes every row.
void Clear_Tabel_(int table);
int Tabel_Row_Count_(int table);
int Tabel_Line_Id_(int table, int row);
const std::string& Tabel_Cell_(int table, int row, int column);

void Change_Activity_PS_(int item, int activity);
// A logical button that reads `label` while it is off and its own label while on (a switch
// whose label says its state).
void Set_Logical_Off_Label_PS_(int item, const char* label);
// Places a control of the sheet anew (sheets whose layouts share their fields move them).
void Move_PS_Item_(int item, Rect r);
// Names the value bound to an item, so a script can reach the item as "$name".
void Name_PS_Item_(int item, const char* name);
void Activate_Prop_Sheet_();
// Runs the user's actions on the innermost sheet until one ends the edit; returns its code.
// The sheet's own close returns 1; a return flag or a return request returns 0.
int Edit_Prop_Sheet_();
// Runs only the given item (a list or table) until it is chosen; returns its bound value,
// -1 when the user left it without a choice.
int Quick_Edit_Prop_Sheet_(int item);
// Runs one action of the user on the innermost sheet (the second press of a double click
// first, as an edit does); the code it ended with, 0 for none or for a pending return request,
// which it takes. The sheet is listed as for an edit; the function run between actions is not.
int Quick_Check_Prop_Sheet_();
void Undefine_Prop_Sheet_();
int Prop_Sheet_Depth_();
const std::string& Prop_Sheet_Title_();
// The user's displacement of the innermost sheet since it was defined.
void Prop_Sheet_Displacement_(int* dx, int* dy);
void Inquire_Prop_Sheet_Displacement_(int* dx, int* dy);
// A framed area of the sheet in one of the library's styles.
int Draw_Funny_Area_to_PS_(Rect r, int style);
// A variable whose becoming non-zero ends the running edits of the innermost sheet.
void Set_Prop_Sheet_ReturnFlag_(int* flag);
// Ends the running edit once, whichever sheet it belongs to.
void Set_Prop_Sheet_ReturnFlag_();
// Menus of the user may end an edit of the innermost sheet (with code 0, right button down).
void Set_Prop_Sheet_Menue_Break_(bool allowed);
// A click outside the innermost sheet ends its edit with this code (0: such a click is refused).
void Set_Prop_Sheet_Outside_Code_(int code);
void Set_Prop_Sheet_Edit_Float_Auto_Mode_(bool automatic);
void Set_Prop_Sheet_Shadow_(int a, int b, int c, int d);
void Set_Prop_Sheet_Screen_Base_(int x1, int y1, int x2, int y2);
void Set_Prop_Sheet_Colors_(const std::vector<int>& colours);
void Init_Prop_Sheets_();
void Exit_Prop_Sheets_();

// The function run between the user's actions while a sheet is edited; none: nullptr.
void Define_Call_Allways_Function_(std::function<void()> function);

// Messages ------------------------------------------------------------------------------
void Init_Message_();
void Set_Message_Symbol_(int symbol);
void Set_Message_Help_(const char* help_key);
void Fill_Message_(const char* line);
// Shows the message and waits for its acknowledgement.
void Draw_Message_();
// Asks the message as a question; `preset` 1 makes yes the default; non-zero result = yes.
int Answer_is_Yes_(int preset);
// A notice that stays without waiting, until Quit_Message_.
void Show_Message_();
void Quit_Message_();

// Menus ---------------------------------------------------------------------------------
struct MenuEntry {
    std::string label;
    bool enabled = true;
    std::vector<MenuEntry>* submenu = nullptr;
    std::string help_key;
    int argument = 0;
    std::function<void(int)> callback;
    int submenu_width = 0;
};
// Runs a pop-up menu; returns 1 when an entry's callback ran, 0 when the user left it.
int Menue_Manager_(std::vector<MenuEntry>& entries, int width, int x, int y);
// The library's own menu, run by a right click in a sheet whose edit no menu of the program
// may break; an empty list: none.
void Set_Prop_Sheet_Menue_(std::vector<MenuEntry> entries, int width);
void Set_Menue_Spaces_(int a, int b, int c, int d, int e);
void Set_Menue_Font_(int font);
void Set_Menue_Colors_(const std::vector<int>& colours, const std::vector<int>& shadow);

// Mouse ---------------------------------------------------------------------------------
extern int _M_XPOS, _M_YPOS, _M_LEFT, _M_RIGHT, _DOUBLE_CLICK;
// Waits for the next mouse event and updates the mouse globals. Time is virtual: each verb of
// the script lasts a second, the two presses of a double click lie a tenth apart, and a
// press within the double-click time at the place of the last one sets _DOUBLE_CLICK.
void Get_Mouse_Event_();
// The desktop's input events, read as mouse events.
void InitKVXMessage_();
void GetKVXMessage_();
void Config_Mouse_Event_(double double_click_seconds, int click_key);
void msStCu_(int x, int y);
// -1 hides the mouse cursor, 0 shows it.
void msVisi_(int visible);
bool cursor_visible();
// Confines the mouse to the rectangle; Push_ lifts the innermost confinement again (the
// first one, the screen's, stays).
void Pop_Mouse_Move_Restriction_(int x1, int y1, int x2, int y2);
void Push_Mouse_Move_Restriction_();
// The cross-hair cursor: exclusive-or lines through the mouse across its rectangle.
void SetCrossCursorRectangle_(int x1, int y1, int x2, int y2);
void SetCrossCursorColor_(int colour);
void SetCrossCursorActivity_(int on);
// The back end's view of model points: pixels of a point in metres (registered by the editor).
void set_model_transform(std::function<void(double, double, int*, int*)> to_screen);

// Busy bars, help, calculator, screen saver, fonts, pauses -------------------------------
void Init_Busy_(const char* title, int steps);
// The look of the busy bar set up next: its seven colours (background, light, line, button,
// shadow, frame, bar; palette indices), the rectangle of its scale and the place of its symbol
// (none when symbol_x is negative).
struct BusyLook {
    std::array<int, 7> colours = {};
    Rect scale;
    int symbol_x = -1, symbol_y = -1;
};
void Set_Busy_Look_(const BusyLook& look);
// The menu colours of a busy bar, black and yellow, in the order of `BusyLook::colours`.
std::array<int, 7> Menu_Busy_Colours_();
void Show_Busy_(int step);
// The text above a busy bar, replacing the previous one; what the texts covered comes back
// when the notice ends (Quit_Message_).
void Show_Busy_Text_(int x, int y, const char* text);
void Init_Helpview_(const char* help_file);
// The help viewer's table of one-bit pictures that help texts show by slot number. A picture
// is rows of (width + 7) / 8 bytes, high bit first; the rows stay the caller's.
inline constexpr int kHelpPictureSlots = 80;
struct HelpPicture {
    int width = 0, height = 0;
    const unsigned char* rows = nullptr;  // null: no picture
};
// Slots 1 to kHelpPictureSlots; another slot is refused.
void Set_Help_Picture_(int slot, HelpPicture picture);
HelpPicture Help_Picture_(int slot);
void Append_Helpfile_(const char* help_file);
void Helpview_(const char* help_key);
void Calculator_(int x, int y);
void Define_Screen_Care_Function_(int function, int delay_seconds);
void Reset_Screen_Care_Intervall_();
void Init_Raster_Fonts_();
// Around a program the editor starts itself: the graphics state kept and given back.
void Save_Server_State_();
void Restore_Server_State_();
// Whether the desktop's break button may interrupt (nothing to interrupt here), and where it
// sits; listed in the transcript.
void Set_Windows_Break_Button_(int on, int x = 0, int y = 0);
// A pause of the program's own (animations): virtual time, nothing waits.
void Pause_(int milliseconds);
long long virtual_time_ms();

}  // namespace platform::vemowin
