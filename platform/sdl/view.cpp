#include "platform/sdl/view.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "common/entry.h"
#include "platform/screen/entry.h"
#include "platform/sdl/session.h"
#include "platform/sdl/window.h"

namespace platform::sdl {

namespace {

namespace vw = platform::vemowin;
using vw::Item;
using vw::ItemKind;
using vw::Verb;

struct Offset {
    float dx = 0, dy = 0;
};

struct ViewState {
    std::map<std::string, Box> boxes, next;
    std::map<std::string, std::string> buffers;  // edit texts of fields and cells, UTF-8
    std::set<std::string> editing;               // the keys of the fields being edited
    std::vector<Offset> displacement;            // per sheet depth
    std::map<int, int> selected_row;             // per table item of the innermost sheet
    bool wait_started = true;
    bool popup_opened = false;
    float mouse_x = -1, mouse_y = -1;
    bool mouse_left = false, mouse_right = false;
};

}  // namespace

struct Session::View {
    ViewState state;
};

std::shared_ptr<Session::View> Session::new_view() { return std::make_shared<View>(); }

namespace {

ViewState& st() { return bound_session().view().state; }

std::string utf8(const std::string& cp850) { return common::to_utf8(cp850, common::CodePage::cp850); }

std::string item_ref(int number) { return "@" + std::to_string(number); }

void keep(const std::string& key) {
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    st().next[key] = Box{a.x, a.y, b.x, b.y};
}

void tooltip(const std::string& comment) {
    if (!comment.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        ImGui::SetTooltip("%s", utf8(comment).c_str());
}

bool key_pressed(int key) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), false); }

ImVec2 size_of(const vw::Rect& r) {
    return ImVec2(static_cast<float>(r.x2 - r.x1 + 1), static_cast<float>(r.y2 - r.y1 + 1));
}

void place(const vw::Rect& r, const Offset& o) {
    ImGui::SetCursorScreenPos(ImVec2(static_cast<float>(r.x1) + o.dx, static_cast<float>(r.y1) + o.dy));
}

// A text button without a label shows the first line of its comment.
std::string face_label(const vw::ButtonFace& f) {
    if (!f.label.empty()) return utf8(f.label);
    if (!f.comment.empty()) return utf8(f.comment.substr(0, f.comment.find('\n')));
    return f.picture_file + " " + std::to_string(f.picture_index);
}

// A pointer verb at the mouse, in the sheet's own coordinates.
Verb pointer_verb(const Offset& o, bool left, bool right, bool double_click) {
    const ImVec2 m = ImGui::GetMousePos();
    return make_verb("pointer",
                     {std::to_string(static_cast<int>(m.x - o.dx)), std::to_string(static_cast<int>(m.y - o.dy)),
                      left ? "1" : "0", right ? "1" : "0", double_click ? "1" : "0"});
}

std::string format_real(const std::string& format, double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    return buffer;
}

struct ItemContext {
    int number = 0;  // from 1
    Offset offset;
    std::optional<Verb>* action = nullptr;
    bool sheet_active = false;  // the sheet takes the user's input (else it lies inert below)
    bool frameless = false;     // the sheet lies on the software screen, which shows through it
    bool blocked = false;       // the mouse is over the control, but another one takes it there
    bool on_picture = false;    // the item lies on a static picture, which shows the screen there
};

// The characters a number field takes as they are typed; any other ends the typing at once.
constexpr const char* kNumberCharacters = "0123456789+-.,eE ";

struct TypedCharacter {
    ImWchar refused = 0;
};

int filter_number_character(ImGuiInputTextCallbackData* data) {
    if (data->EventChar < 128 && std::strchr(kNumberCharacters, static_cast<int>(data->EventChar))) return 0;
    auto* typed = static_cast<TypedCharacter*>(data->UserData);
    if (!typed->refused) typed->refused = data->EventChar;
    return 1;
}

std::string utf8_of(ImWchar c) {
    char out[5] = {};
    return ImTextCharToUtf8(out, c);
}

bool editing(const std::string& key) { return st().editing.count(key) != 0; }

// A field edited as text: the bound value shown while not edited; the typed text goes to the
// layer however the field is left (Tab, Enter, a click elsewhere), and a number field's text
// at once when a character comes that no number holds, so the layer can refuse it.
void field(const ItemContext& c, const Item& it, const std::string& shown, bool numeric) {
    const std::string key = "item " + std::to_string(c.number);
    std::string& buffer = st().buffers[key];
    if (!editing(key)) buffer = shown;
    ImGui::SetNextItemWidth(size_of(it.r).x);
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_AutoSelectAll;
    TypedCharacter typed;
    if (numeric) flags |= ImGuiInputTextFlags_CallbackCharFilter;
    ImGui::InputText("##field", &buffer, flags, numeric ? filter_number_character : nullptr, &typed);
    keep(key);
    if (typed.refused) {
        ImGui::ClearActiveID();
        st().editing.erase(key);
        *c.action = make_verb("set", {item_ref(c.number), common::cp850(buffer + utf8_of(typed.refused))});
        return;
    }
    if (ImGui::IsItemActive()) st().editing.insert(key);
    if (!ImGui::IsItemDeactivated()) return;
    const bool edited = editing(key) && buffer != shown;
    st().editing.erase(key);
    if (edited) *c.action = make_verb("set", {item_ref(c.number), common::cp850(buffer)});
}

// A list entry of its own colour (a palette slot) is drawn in it.
bool coloured_selectable(const Item& it, std::size_t e, bool chosen) {
    const int colour = e < it.string_colours.size() ? it.string_colours[e] : -1;
    if (colour >= 0) {
        const platform::screen::Rgb rgb = platform::screen::palette(colour);
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(rgb.r, rgb.g, rgb.b, 255));
    }
    const bool pressed = ImGui::Selectable(utf8(it.strings[e]).c_str(), chosen);
    if (colour >= 0) ImGui::PopStyleColor();
    return pressed;
}

void string_list(const ItemContext& c, const Item& it) {
    const int current = it.integer ? *it.integer : -1;
    const auto entry = [&](int e, const std::string&) {
        if (coloured_selectable(it, static_cast<std::size_t>(e), e == current))
            *c.action = make_verb("choose", {item_ref(c.number), std::to_string(e)});
        keep("entry " + std::to_string(c.number) + " " + std::to_string(e));
    };
    // A list of one visible line drops down in place of a field.
    if (it.content_height <= 1) {
        ImGui::SetNextItemWidth(size_of(it.r).x);
        const std::string shown = current >= 0 && current < static_cast<int>(it.strings.size())
                                      ? utf8(it.strings[static_cast<std::size_t>(current)])
                                      : std::string();
        const bool open = ImGui::BeginCombo("##list", shown.c_str());
        keep("item " + std::to_string(c.number));
        if (!open) return;
        for (std::size_t e = 0; e < it.strings.size(); ++e) entry(static_cast<int>(e), it.strings[e]);
        ImGui::EndCombo();
        return;
    }
    const bool open = ImGui::BeginListBox("##list", size_of(it.r));
    keep("item " + std::to_string(c.number));
    if (!open) return;
    for (std::size_t e = 0; e < it.strings.size(); ++e) entry(static_cast<int>(e), it.strings[e]);
    ImGui::EndListBox();
}

void symbol_list(const ItemContext& c, const Item& it) {
    const bool open = ImGui::BeginListBox("##symbols", size_of(it.r));
    keep("item " + std::to_string(c.number));
    if (!open) return;
    for (int e = 0; e < it.value; ++e) {
        if (ImGui::Selectable(std::to_string(e + 1).c_str(), it.integer && *it.integer == e))
            *c.action = make_verb("choose", {item_ref(c.number), std::to_string(e)});
        keep("entry " + std::to_string(c.number) + " " + std::to_string(e));
    }
    ImGui::EndListBox();
}

// A table: the row numbers first; Ins adds a row, Del deletes the chosen row and Ctrl+Ins
// copies it, while the mouse is over the table.
void table(const ItemContext& c, const Item& it) {
    const int columns = static_cast<int>(it.columns.size()) + 1;
    const ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY;
    if (!ImGui::BeginTable("##table", columns, flags, size_of(it.r))) return;
    int& chosen = st().selected_row[c.number];
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 28.0f);
    for (const auto& title : it.columns) ImGui::TableSetupColumn(utf8(title).c_str());
    ImGui::TableHeadersRow();
    for (std::size_t r = 0; r < it.rows.size(); ++r) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::PushID(static_cast<int>(r));
        if (ImGui::Selectable(std::to_string(r + 1).c_str(), chosen == static_cast<int>(r)))
            chosen = static_cast<int>(r);
        for (std::size_t col = 0; col + 1 < static_cast<std::size_t>(columns) && col < it.rows[r].size(); ++col) {
            ImGui::TableSetColumnIndex(static_cast<int>(col) + 1);
            ImGui::PushID(static_cast<int>(col));
            const std::string key =
                "cell " + std::to_string(c.number) + " " + std::to_string(r) + " " + std::to_string(col);
            std::string& buffer = st().buffers[key];
            if (!editing(key)) buffer = utf8(it.rows[r][col]);
            ImGui::SetNextItemWidth(-1);
            const bool inactive = col < it.column_activity.size() && it.column_activity[col] <= 0;
            ImGui::BeginDisabled(inactive);
            ImGui::InputText("##cell", &buffer);
            ImGui::EndDisabled();
            keep(key);
            if (ImGui::IsItemActive()) st().editing.insert(key);
            if (ImGui::IsItemDeactivated()) {
                st().editing.erase(key);
                if (ImGui::IsItemDeactivatedAfterEdit())
                    *c.action = make_verb(
                        "cell", {item_ref(c.number), std::to_string(r), std::to_string(col), common::cp850(buffer)});
            }
            ImGui::PopID();
        }
        ImGui::PopID();
    }
    const bool hovered = ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows);
    ImGui::EndTable();
    keep("item " + std::to_string(c.number));
    if (!hovered || !st().editing.empty()) return;
    const bool have_row = chosen >= 0 && chosen < static_cast<int>(it.rows.size());
    if (key_pressed(ImGuiKey_Insert) && ImGui::GetIO().KeyCtrl && have_row)
        *c.action = make_verb("copyrow", {item_ref(c.number), std::to_string(chosen)});
    else if (key_pressed(ImGuiKey_Insert))
        *c.action = make_verb("addrow", {item_ref(c.number)});
    else if (key_pressed(ImGuiKey_Delete) && have_row)
        *c.action = make_verb("delrow", {item_ref(c.number), std::to_string(chosen)});
}

// A tab shows the lines of its label side by side.
std::string tab_label(const std::string& cp850) {
    std::string label = utf8(cp850);
    for (char& c : label)
        if (c == '\n') c = ' ';
    return label;
}

// A register: a tab bar within the register's rectangle, which scrolls its tabs with arrows
// when they do not fit; the tab the layer shows is the selected one, and a click on another
// tab chooses it (the bar then shows it too, so the two never disagree for long).
// A register whose tab titles are part of a picture behind it: its pages lie side by side
// across the register's width, the page shown framed; a click on another one chooses it.
void pictured_register(const ItemContext& c, const Item& it) {
    const int current = it.integer ? *it.integer : 0;
    const int count = static_cast<int>(it.tabs.size());
    const ImVec2 size = size_of(it.r);
    const float width = size.x / static_cast<float>(count);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    for (int t = 0; t < count; ++t) {
        ImGui::PushID(t);
        ImGui::SetCursorScreenPos(ImVec2(origin.x + width * static_cast<float>(t), origin.y));
        if (ImGui::InvisibleButton("##page", ImVec2(width, size.y)) && t != current)
            *c.action = make_verb("choose", {item_ref(c.number), std::to_string(t)});
        keep("tab " + std::to_string(c.number) + " " + std::to_string(t));
        if (t == current)
            ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                                IM_COL32(0, 0, 0, 255), 0.0f, 0, 2.0f);
        ImGui::PopID();
    }
}

void register_tabs(const ItemContext& c, const Item& it) {
    const int current = it.integer ? *it.integer : 0;
    const bool pictured =
        !it.tabs.empty() && std::all_of(it.tabs.begin(), it.tabs.end(), [](const auto& t) { return t.first.empty(); });
    if (pictured) {
        pictured_register(c, it);
        return;
    }
    ImGui::BeginChild("##register", size_of(it.r), false, ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoBackground);
    if (ImGui::BeginTabBar("##tabs", ImGuiTabBarFlags_FittingPolicyScroll)) {
        for (std::size_t t = 0; t < it.tabs.size(); ++t) {
            const bool shown = static_cast<int>(t) == current;
            ImGui::PushID(static_cast<int>(t));
            const std::string label = tab_label(it.tabs[t].first) + "##tab";
            if (ImGui::BeginTabItem(label.c_str(), nullptr, shown ? ImGuiTabItemFlags_SetSelected : 0))
                ImGui::EndTabItem();
            if (ImGui::IsItemClicked() && !shown)
                *c.action = make_verb("choose", {item_ref(c.number), std::to_string(t)});
            keep("tab " + std::to_string(c.number) + " " + std::to_string(t));
            ImGui::PopID();
        }
        ImGui::EndTabBar();
    }
    ImGui::EndChild();
}

// What the layer drew on the software screen within the item's rectangle: a scrollable
// area's drawing, a static picture.
void screen_part(const Item& it) {
    const float w = static_cast<float>(platform::screen::width()), h = static_cast<float>(platform::screen::height());
    const vw::Rect& r = it.r;
    ImGui::Image(static_cast<ImTextureID>(screen_texture()), size_of(r), ImVec2(r.x1 / w, r.y1 / h),
                 ImVec2((r.x2 + 1) / w, (r.y2 + 1) / h));
}

// A picture button shows its picture as the sheet drew it onto the software screen (cut
// from its strip, the transparent colour left out); true when pressed.
bool picture_button(const Item& it) {
    const float w = static_cast<float>(platform::screen::width()), h = static_cast<float>(platform::screen::height());
    const vw::Rect& r = it.r;
    return ImGui::ImageButton(static_cast<ImTextureID>(screen_texture()), size_of(r), ImVec2(r.x1 / w, r.y1 / h),
                              ImVec2((r.x2 + 1) / w, (r.y2 + 1) / h), 0);
}

// A text button on a static picture covers it whole, in the colours it has over the sheet: the
// picture shows the screen, where the layer drew the button with its own label, which would
// show through the button's translucent colours.
void push_opaque_button_colours() {
    const ImVec4 sheet = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
    for (ImGuiCol c : {ImGuiCol_Button, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive}) {
        const ImVec4 b = ImGui::GetStyleColorVec4(c);
        const auto over = [&](float on, float under) { return b.w * on + (1.0f - b.w) * under; };
        ImGui::PushStyleColor(c, ImVec4(over(b.x, sheet.x), over(b.y, sheet.y), over(b.z, sheet.z), 1.0f));
    }
}

bool face_button(const Item& it, bool chosen, bool on_picture) {
    if (!it.face.picture_file.empty() && it.face.label.empty()) {
        if (chosen) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        const bool pressed = picture_button(it);
        if (chosen) ImGui::PopStyleColor();
        return pressed;
    }
    if (it.kind == ItemKind::alternative)
        return ImGui::Selectable((face_label(it.face) + "##alternative").c_str(), chosen, 0, size_of(it.r));
    if (on_picture) push_opaque_button_colours();
    const bool pressed = ImGui::Button((face_label(it.face) + "##button").c_str(), size_of(it.r));
    if (on_picture) ImGui::PopStyleColor(3);
    return pressed;
}

void lay_out_item(const ItemContext& c, const Item& it) {
    const std::string key = "item " + std::to_string(c.number);
    const ImVec2 size = size_of(it.r);
    ImGui::BeginDisabled(it.activity <= 0);
    // Where another control takes the mouse, this one takes nothing and lets the mouse pass on
    // (ImGui would give it to the first one laid out).
    if (c.blocked) ImGui::PushItemFlag(ImGuiItemFlags_Disabled, true);
    place(it.r, c.offset);
    switch (it.kind) {
        case ItemKind::button:
        case ItemKind::alternative:
            if (face_button(it, it.kind == ItemKind::alternative && it.integer && *it.integer == it.value,
                            c.on_picture))
                *c.action = make_verb("press", {item_ref(c.number)});
            keep(key);
            if (c.sheet_active && !c.blocked) tooltip(it.face.comment);
            break;
        case ItemKind::float_field: field(c, it, format_real(it.format, *it.real), true); break;
        // The window shows a slide control as a number field; the layer keeps it in its range.
        case ItemKind::slide: field(c, it, format_real("%g", *it.real), true); break;
        case ItemKind::text_field: field(c, it, utf8(*it.text), false); break;
        case ItemKind::logical: {
            bool on = *it.integer != 0;
            if (ImGui::Checkbox((utf8(it.face.label) + "##logical").c_str(), &on))
                *c.action = make_verb("toggle", {item_ref(c.number)});
            keep(key);
            break;
        }
        case ItemKind::string_list: string_list(c, it); break;
        case ItemKind::symbol_list: symbol_list(c, it); break;
        case ItemKind::table: table(c, it); break;
        case ItemKind::reg: register_tabs(c, it); break;
        case ItemKind::escape_area:
            ImGui::InvisibleButton("##escape", size);
            keep(key);
            if (!c.blocked && ImGui::IsItemActivated())
                *c.action = pointer_verb(c.offset, true, false, double_click_held());
            break;
        case ItemKind::scroll_area:
            screen_part(it);
            keep(key);
            break;
        case ItemKind::label:
            // On a frameless sheet or a picture the screen shows the label as the layer drew it there.
            if (c.frameless || c.on_picture) break;
            ImGui::SetCursorScreenPos(ImVec2(it.r.x1 + c.offset.dx, it.r.y1 + c.offset.dy - ImGui::GetFontSize()));
            ImGui::TextUnformatted(utf8(it.face.label).c_str());
            break;
        // On a frameless sheet the screen shows the picture through the sheet.
        case ItemKind::picture:
            if (!c.frameless) screen_part(it);
            break;
    }
    if (c.blocked) {
        ImGui::SetItemAllowOverlap();
        ImGui::PopItemFlag();
    }
    ImGui::EndDisabled();
}

bool within(const vw::Rect& inner, const vw::Rect& outer) {
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

bool on_picture(const vw::Sheet& s, const Item& it) {
    return std::any_of(s.items.begin(), s.items.end(),
                       [&](const Item& p) { return p.kind == ItemKind::picture && &p != &it && within(it.r, p.r); });
}

void keep_close_box() {
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    const ImGuiStyle& style = ImGui::GetStyle();
    const float f = ImGui::GetFontSize();
    const float x2 = pos.x + size.x - style.FramePadding.x, y1 = pos.y + style.FramePadding.y;
    st().next["close"] = Box{x2 - f, y1, x2, y1 + f};
}

// The clicks on a sheet that are no control's: the right button opens the user's menu where
// the sheet allows it, the left one outside the sheet ends it with its outside code.
void sheet_clicks(const vw::Sheet& s, const Offset& o, std::optional<Verb>* action) {
    if (*action) return;
    const ImVec2 m = ImGui::GetMousePos();
    const bool inside = s.r.contains(static_cast<int>(m.x - o.dx), static_cast<int>(m.y - o.dy));
    const bool menu = s.menu_break || vw::sheet_menu_defined();
    if (menu && inside && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) *action = pointer_verb(o, false, true, false);
    if (s.outside_code && !inside && ImGui::IsMouseClicked(ImGuiMouseButton_Left))
        *action = pointer_verb(o, true, false, false);
}

void lay_out_sheet(const vw::Sheet& s, std::size_t depth, bool active, std::optional<Verb>* action) {
    ViewState& v = st();
    if (v.displacement.size() <= depth) v.displacement.resize(depth + 1);
    const bool framed = !s.title.empty();
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                             ImGuiWindowFlags_NoScrollWithMouse;
    // A frameless sheet lies on the software screen, which shows through it.
    if (!framed)
        flags |= ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground |
                 ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (!active) flags |= ImGuiWindowFlags_NoMove;
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(s.r.x1), static_cast<float>(s.r.y1)),
                            framed ? ImGuiCond_Appearing : ImGuiCond_Always);
    ImGui::SetNextWindowSize(size_of(s.r), ImGuiCond_Always);
    if (active && v.wait_started) ImGui::SetNextWindowFocus();
    bool open = true;
    const std::string name =
        utf8(s.title) + "##sheet" + std::to_string(depth) + " " + std::to_string(s.r.x1) + " " + std::to_string(s.r.y1);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin(name.c_str(), framed && active ? &open : nullptr, flags);
    ImGui::PopStyleVar();
    // ImGui puts a window that never comes to the front behind all others when it is made;
    // a frameless sheet lies over the sheets below it all the same.
    if (!framed && ImGui::IsWindowAppearing()) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    const ImVec2 pos = ImGui::GetWindowPos();
    const Offset o{pos.x - s.r.x1, pos.y - s.r.y1};
    v.displacement[depth] = o;
    if (framed && active) keep_close_box();
    const ImVec2 m = ImGui::GetMousePos();
    const int mx = static_cast<int>(m.x - o.dx), my = static_cast<int>(m.y - o.dy);
    const int hit = active && ImGui::IsMousePosValid() ? vw::item_at(s, mx, my) : 0;
    ImGui::BeginDisabled(!active);
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (vw::item_hidden(s, number)) continue;
        const bool blocked = hit && hit != number && s.items[i].r.contains(mx, my);
        ImGui::PushID(static_cast<int>(i));
        lay_out_item({number, o, action, active, !framed, blocked, on_picture(s, s.items[i])}, s.items[i]);
        ImGui::PopID();
    }
    ImGui::EndDisabled();
    if (active) sheet_clicks(s, o, action);
    ImGui::End();
    if (!open) *action = make_verb("close", {});
}

void centred_window(const char* name) {
    const ImVec2 centre(platform::screen::width() / 2.0f, platform::screen::height() / 2.0f);
    ImGui::SetNextWindowPos(centre, ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowFocus();
    ImGui::Begin(name, nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove);
}

void message_lines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) ImGui::TextUnformatted(utf8(line).c_str());
}

void question(std::optional<Verb>* action) {
    centred_window("##question");
    message_lines(vw::message_lines());
    if (ImGui::Button("Ja", ImVec2(80, 0))) *action = make_verb("answer", {"yes"});
    keep("answer yes");
    ImGui::SameLine();
    if (ImGui::Button("Nein", ImVec2(80, 0)) || key_pressed(ImGuiKey_Escape)) *action = make_verb("answer", {"no"});
    keep("answer no");
    ImGui::End();
}

void acknowledgement(const std::vector<std::string>& lines, std::optional<Verb>* action) {
    centred_window("##message");
    message_lines(lines);
    if (ImGui::Button("OK", ImVec2(80, 0)) || key_pressed(ImGuiKey_Enter) || key_pressed(ImGuiKey_Escape))
        *action = make_verb(kAcknowledge, {});
    keep("message ok");
    ImGui::End();
}

void notice(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    ImGui::SetNextWindowPos(ImVec2(platform::screen::width() / 2.0f, platform::screen::height() / 3.0f),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::Begin("##notice", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoInputs);
    message_lines(lines);
    ImGui::End();
}

void menu_entries(const std::vector<vw::MenuEntry>& entries, const std::string& prefix, std::optional<Verb>* action) {
    for (const auto& e : entries) {
        const std::string path = prefix.empty() ? e.label : prefix + "/" + e.label;
        if (e.submenu) {
            const bool open = ImGui::BeginMenu(utf8(e.label).c_str(), e.enabled);
            keep("menu " + path);
            if (!open) continue;
            menu_entries(*e.submenu, path, action);
            ImGui::EndMenu();
            continue;
        }
        if (ImGui::MenuItem(utf8(e.label).c_str(), nullptr, false, e.enabled)) *action = make_verb("menu", {path});
        keep("menu " + path);
    }
}

// A pop-up of the wait (menu, list choice): opened when the wait starts; closed without a
// choice, it gives `left`.
template <typename Body>
void popup(const char* name, float x, float y, Verb left, Body body, std::optional<Verb>* action) {
    ViewState& v = st();
    if (v.wait_started) {
        ImGui::SetNextWindowPos(ImVec2(x, y));
        ImGui::OpenPopup(name);
        v.popup_opened = true;
    }
    if (ImGui::BeginPopup(name, ImGuiWindowFlags_NoSavedSettings)) {
        body();
        ImGui::EndPopup();
        return;
    }
    if (v.popup_opened && !*action) *action = std::move(left);
}

void list_choice(const vw::WaitState& wait, std::optional<Verb>* action) {
    const auto& sheets = vw::defined_sheets();
    if (sheets.empty() || wait.item < 1 || wait.item > static_cast<int>(sheets.back().items.size())) return;
    const Item& it = sheets.back().items[static_cast<std::size_t>(wait.item - 1)];
    const Offset o = st().displacement.empty() ? Offset{} : st().displacement.back();
    popup(
        "##choice", it.r.x1 + o.dx, it.r.y1 + o.dy, make_verb("close", {}),
        [&] {
            for (std::size_t e = 0; e < it.strings.size(); ++e) {
                if (coloured_selectable(it, e, it.integer && *it.integer == static_cast<int>(e)))
                    *action = make_verb("choose", {item_ref(wait.item), std::to_string(e)});
                keep("entry " + std::to_string(wait.item) + " " + std::to_string(e));
            }
        },
        action);
}

// While a mouse event is awaited, every change of the mouse is one.
void mouse_change(std::optional<Verb>* action) {
    ViewState& v = st();
    const ImGuiIO& io = ImGui::GetIO();
    const bool left = io.MouseDown[0], right = io.MouseDown[1];
    const bool moved = io.MousePos.x != v.mouse_x || io.MousePos.y != v.mouse_y;
    if (!ImGui::IsMousePosValid() || (!moved && left == v.mouse_left && right == v.mouse_right)) return;
    v.mouse_x = io.MousePos.x, v.mouse_y = io.MousePos.y, v.mouse_left = left, v.mouse_right = right;
    if (v.wait_started) return;  // the state the wait began with is no event
    *action = pointer_verb({}, left, right, double_click_held());
}

}  // namespace

Verb make_verb(const std::string& name, const std::vector<std::string>& cp850_args) {
    Verb v;
    v.name = name;
    v.args = cp850_args;
    v.text = name;
    for (const auto& a : cp850_args) {
        const std::string word = utf8(a);
        v.text += word.empty() || word.find_first_of(" \t#") != std::string::npos ? " \"" + word + "\"" : " " + word;
    }
    return v;
}

std::optional<Verb> lay_out(const vw::WaitState& wait, const Overlay& overlay) {
    ViewState& v = st();
    v.next.clear();
    std::optional<Verb> action;
    const auto& sheets = vw::defined_sheets();
    const bool sheet_takes_input = wait.wait == vw::Wait::sheet && !overlay.message;
    for (std::size_t d = 0; d < sheets.size(); ++d)
        lay_out_sheet(sheets[d], d, sheet_takes_input && d + 1 == sheets.size(), &action);
    notice(overlay.notice);
    std::optional<Verb> overlay_action;
    if (overlay.message) {
        acknowledgement(*overlay.message, &overlay_action);
    } else {
        switch (wait.wait) {
            case vw::Wait::sheet: break;
            case vw::Wait::list_choice: list_choice(wait, &overlay_action); break;
            case vw::Wait::question: question(&overlay_action); break;
            case vw::Wait::menu:
                popup(
                    "##menu", static_cast<float>(wait.menu_x), static_cast<float>(wait.menu_y),
                    make_verb("menu", {"-"}), [&] { menu_entries(*wait.menu, "", &overlay_action); }, &overlay_action);
                break;
            case vw::Wait::mouse: mouse_change(&overlay_action); break;
        }
    }
    v.wait_started = false;
    v.boxes.swap(v.next);
    if (overlay_action) return overlay_action;
    return action;
}

const Box* box_of(const std::string& key) {
    auto found = st().boxes.find(key);
    return found == st().boxes.end() ? nullptr : &found->second;
}

void innermost_displacement(int* dx, int* dy) {
    const auto& d = st().displacement;
    const std::size_t depth = vw::defined_sheets().size();
    const Offset o = depth >= 1 && depth <= d.size() ? d[depth - 1] : Offset{};
    *dx = static_cast<int>(o.dx);
    *dy = static_cast<int>(o.dy);
}

void start_wait() {
    st().wait_started = true;
    st().popup_opened = false;
}

}  // namespace platform::sdl
