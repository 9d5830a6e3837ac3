#pragma once
// What view.cpp (the sheets, the waits' windows, the frame) and view_controls.cpp (the
// controls) share: the view's state of the session, the offset of a sheet moved by the user,
// the context a control is laid out in and the small steps of both. Only these files include
// it.

#include <imgui.h>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/view.h"
#include "platform/vemowin/entry.h"

namespace platform::sdl {

namespace vw = platform::vemowin;
using vw::Item;
using vw::ItemKind;
using vw::Verb;

struct Offset {
    float dx = 0, dy = 0;
};

struct ViewState {
    std::map<std::string, Box> boxes, next;
    std::map<std::string, std::string> buffers;    // edit texts of fields and cells, UTF-8
    std::set<std::string> editing;                 // the keys of the fields being edited
    std::vector<Offset> displacement;              // per sheet depth
    std::map<int, int> selected_row;               // per table item of the innermost sheet
    std::map<ImGuiID, int> list_index_seen;        // per list box: the chosen entry last laid out
    std::map<int, std::string> shown, next_shown;  // per list of the innermost sheet: its entry shown
    bool wait_started = true;
    bool popup_opened = false;
    float mouse_x = -1, mouse_y = -1;
    bool mouse_left = false, mouse_right = false;
};

struct ItemContext {
    int number = 0;  // from 1
    Offset offset;
    std::optional<Verb>* action = nullptr;
    bool sheet_active = false;     // the sheet takes the user's input (else it lies inert below)
    bool blocked = false;          // the mouse is over the control, but another one takes it there
    ImTextureID ground = nullptr;  // the picture the sheet's ground is cut from (screen-sized)
};

// view.cpp: the view's state of the session bound; a code page 850 text in UTF-8; the key of
// the innermost sheet's item N; the place ImGui gave the last item kept under a key.
ViewState& st();
std::string utf8(const std::string& cp850);
// A text the program wrote for the sheet (a label, a button's face, a column head, a tab) in
// UTF-8: the sheet font's symbol bytes as their symbols. What the user typed (fields, cells,
// list entries) and the messages are plain code page 850.
std::string sheet_text(const std::string& bytes);
std::string item_ref(int number);
void keep(const std::string& key);
void tooltip(const std::string& comment);
bool key_pressed(int key);
ImVec2 size_of(const vw::Rect& r);
void place(const vw::Rect& r, const Offset& o);
// A pointer verb at the mouse, in the sheet's own coordinates.
Verb pointer_verb(const Offset& o, bool left, bool right, bool double_click);

// view_controls.cpp: one item of a sheet; a list entry in its own colour.
void lay_out_item(const ItemContext& c, const Item& it);
bool coloured_selectable(const Item& it, std::size_t e, bool chosen);

}  // namespace platform::sdl
