// The messages and questions of the user-interface layer, its pop-up menus, busy bars, help
// pictures and viewer, and the calls that only leave a line in the transcript.

#include <algorithm>
#include <array>
#include <optional>

#include "common/entry.h"
#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/sheet_state.h"
#include "platform/vemowin/vemowin.h"

namespace platform::vemowin {

namespace {

using platform::kvx::fail_run;
using platform::kvx::transcript;

}  // namespace

// A message of the layer's own, shown and acknowledged like the program's; the message that
// the program is building stays as it was.
void tell(const std::vector<std::string>& lines) {
    // Moves the program's half-built message (lines, symbol, help key) aside, shows these lines
    // with no symbol and no help key, then moves the saved parts back. A sequence of Fill_Message_
    // calls running around a tell therefore keeps its lines.
    Ui& u = ui();
    std::vector<std::string> message = std::move(u.message);
    const int symbol = u.message_symbol;
    std::string help = std::move(u.message_help);
    u.message = lines, u.message_symbol = 0, u.message_help.clear();
    Draw_Message_();
    u.message = std::move(message), u.message_symbol = symbol, u.message_help = std::move(help);
}

// Messages ----------------------------------------------------------------------------------

namespace {

// Builds the transcript form of the current message: "[symbol N] " only for a nonzero symbol,
// "[help KEY] " only for a non-empty key, then each line through in_quotes, joined by " | ".
// Example: symbol 3 and lines a and b give "[symbol 3] " followed by the quoted a, " | " and the
// quoted b.
std::string message_text() {
    std::string out;
    if (ui().message_symbol) out += "[symbol " + std::to_string(ui().message_symbol) + "] ";
    if (!ui().message_help.empty()) out += "[help " + ui().message_help + "] ";
    for (std::size_t i = 0; i < ui().message.size(); ++i) out += (i ? " | " : "") + in_quotes(ui().message[i]);
    return out;
}

}  // namespace

// A message is built by Init_Message_, then one Fill_Message_ per line, then Draw_Message_,
// Show_Message_ or Answer_is_Yes_. Each Fill call appends to the lines left by the previous ones.
void Init_Message_() {
    ui().message.clear();
    ui().message_symbol = 0;
    ui().message_help.clear();
}
void Set_Message_Symbol_(int symbol) { ui().message_symbol = symbol; }
// A null key clears the help key.
void Set_Message_Help_(const char* help_key) { ui().message_help = help_key ? help_key : ""; }
// A null line still adds a line, an empty one.
void Fill_Message_(const char* line) { ui().message.emplace_back(line ? line : ""); }

void Draw_Message_() {
    // The headless user acknowledges every message at once.
    transcript("message " + message_text());
    // With no back end set, the message only leaves its transcript line.
    if (ui().backend) ui().backend->acknowledge_message(ui().message, ui().message_symbol);
}

// Returns 1 for "answer yes" and 0 for "answer no". The preset is written to the transcript only
// and never chooses the answer.
int Answer_is_Yes_(int preset) {
    const char* call = "Answer_is_Yes_";
    transcript("question " + message_text() + (preset ? " (yes preset)" : " (no preset)"));
    for (;;) {
        const Verb v = take_verb(call, {Wait::question, call});
        // A verb with an empty name carries nothing for the question, so the wait is repeated.
        if (v.name.empty()) continue;
        if (v.name != "answer" || v.args.empty() || (v.args[0] != "yes" && v.args[0] != "no"))
            refuse(v, "a question takes \"answer yes\" or \"answer no\"", call);
        return v.args[0] == "yes" ? 1 : 0;
    }
}

// A notice stays up without being acknowledged until Quit_Message_ removes it.
void Show_Message_() {
    transcript("notice " + message_text());
    if (ui().backend) ui().backend->show_notice(ui().message);
}
void Quit_Message_() {
    transcript("notice removed");
    // Also restores the screen under the last busy text and forgets that copy, so the next
    // Show_Busy_Text_ takes a fresh one. The back end is given an empty list to clear its notice.
    if (ui().under_busy_text) platform::screen::paste(*ui().under_busy_text);
    ui().under_busy_text.reset();
    if (ui().backend) ui().backend->show_notice({});
}

// Menus -------------------------------------------------------------------------------------

namespace {

// Cuts the label before the first '/' from path and leaves the rest in path. Example: "File/Save
// as" returns "File" and leaves "Save as". The next call returns "Save as" and leaves an empty
// path.
std::string split_first(std::string& path) {
    const std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    path = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    return first;
}

// One transcript line per menu level shown: a disabled entry gets "(off)" and an entry opening a
// submenu gets ">".
void list_menu(const std::vector<MenuEntry>& entries, int width) {
    std::string line = "menu width " + std::to_string(width) + ":";
    for (const auto& e : entries)
        line += " " + in_quotes(e.label) + (e.enabled ? "" : "(off)") + (e.submenu ? ">" : "");
    transcript(line);
}

}  // namespace

// Returns 1 once a leaf entry is chosen, after its callback has run, and 0 for "menu -". Each
// submenu walked through is listed as it opens. Every other path is refused.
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
    // The parser splits on blanks, so the words are joined again with one blank each. Example:
    // menu File/Save as arrives as "File/Save" and "as" and becomes "File/Save as".
    for (std::size_t i = 1; i < v.args.size(); ++i) path += " " + v.args[i];
    std::vector<MenuEntry>* level = &entries;
    for (;;) {
        const std::string label = split_first(path);
        // With duplicate labels on one level, the first entry wins.
        auto e = std::find_if(level->begin(), level->end(), [&](const MenuEntry& m) { return m.label == label; });
        if (e == level->end()) refuse(v, "no menu entry " + in_quotes(label), call);
        if (!e->enabled) refuse(v, "menu entry " + in_quotes(label) + " is disabled", call);
        if (e->submenu) {
            // A path has to end on a leaf: stopping at a submenu is refused here, and going on
            // past a leaf is refused below.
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

// This menu is the one a right press on a sheet opens when the sheet has no menu break (see
// run_mouse_on_sheet).
void Set_Prop_Sheet_Menue_(std::vector<MenuEntry> entries, int width) {
    ui().sheet_menu = std::move(entries);
    ui().sheet_menu_width = width;
}

void Set_Menue_Spaces_(int a, int b, int c, int d, int e) {
    transcript("menu spaces " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
               std::to_string(d) + " " + std::to_string(e));
}
void Set_Menue_Font_(int font) { transcript("menu font " + std::to_string(font)); }
// The colours are ignored.
void Set_Menue_Colors_(const std::vector<int>&, const std::vector<int>&) {}

// Busy bars, help, calculator, screen saver, fonts, pauses ----------------------------------

void Init_Busy_(const char* title, int steps) {
    transcript(std::string("busy ") + in_quotes(title ? title : "") + " " + std::to_string(steps));
}
void Set_Busy_Look_(const BusyLook& look) {
    std::string line = "busy look colours";
    for (int c : look.colours) line += " " + std::to_string(c);
    line += " scale " + std::to_string(look.scale.x1) + " " + std::to_string(look.scale.y1) + " " +
            std::to_string(look.scale.x2) + " " + std::to_string(look.scale.y2);
    // A negative symbol_x leaves the symbol position out of the line.
    if (look.symbol_x >= 0) line += " symbol " + std::to_string(look.symbol_x) + " " + std::to_string(look.symbol_y);
    transcript(line);
}
std::array<int, 7> Menu_Busy_Colours_() {
    return {_MENUE_CI, _MENUE_SUN_CI, _MENUE_LIN_CI, _BUTTON_CI, _MENUE_SHAD_CI, _BLACK_CI, _YELLOW_CI};
}
void Show_Busy_(int) {}
// Consecutive texts at one place reuse the first copy, because pasting it brings the screen back
// to what it held before any busy text.
void Show_Busy_Text_(int x, int y, const char* text) {
    namespace scr = platform::screen;
    std::optional<scr::ScreenCopy>& under = ui().under_busy_text;
    // The previous text goes by what lay under it coming back: filled in the background colour,
    // its place would hide whatever the screen showed there (the labels of a sheet below).
    const int x1 = x - 1, y1 = y - _RFONT_HEIGHT;
    if (under) scr::paste(*under);
    // When the text moves, the old copy is dropped after it is pasted, so the new copy shows the
    // screen without any busy text.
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
    // Slots count from 1 to kHelpPictureSlots. Setting an unknown slot fails the run, while
    // reading one gives a default picture.
    if (slot < 1 || slot > kHelpPictureSlots) fail_run("Set_Help_Picture_: no slot " + std::to_string(slot));
    help_pictures()[static_cast<std::size_t>(slot - 1)] = picture;
}

HelpPicture Help_Picture_(int slot) {
    if (slot < 1 || slot > kHelpPictureSlots) return {};
    return help_pictures()[static_cast<std::size_t>(slot - 1)];
}

void Init_Helpview_(const char* help_file) {
    ui().help_file = help_file ? help_file : "";
    // Clearing the flag lets a missing file named here be reported once again.
    ui().help_missing_said = false;
    transcript("help file " + ui().help_file);
}
void Append_Helpfile_(const char* help_file) {
    // Only the transcript learns of the added file; the file that Helpview_ checks stays the one
    // set by Init_Helpview_.
    transcript(std::string("help file added ") + (help_file ? help_file : ""));
}
void Helpview_(const char* help_key) {
    transcript(std::string("help ") + in_quotes(help_key ? help_key : ""));
    // No viewer without its file: the user hears of it once, with the file's name.
    Ui& u = ui();
    // Returns quietly when the missing file was already reported, when no help file is set, or
    // when find_existing_nocase yields it.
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
    // Pauses add to the virtual clock that virtual_time_ms reads, whether or not a back end really
    // waits.
    ui().time_ms += milliseconds;
    transcript("pause " + std::to_string(milliseconds) + " ms");
    if (ui().backend) ui().backend->pause(milliseconds);
}
long long virtual_time_ms() { return ui().time_ms; }

}  // namespace platform::vemowin
