// The controls of a sheet laid out as Dear ImGui widgets over the sheet's ground (the software
// screen's pixels of its place): buttons with their faces or pictures, fields edited as text,
// lists, tables and registers, each kept under its key for the verbs of a script.

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/screen/entry.h"
#include "platform/sdl/view_parts.h"
#include "platform/sdl/window.h"
#include "platform/vemowin/entry.h"

namespace platform::sdl {

namespace {

// A text button without a label shows the first line of its comment.
std::string face_label(const vw::ButtonFace& f) {
    if (!f.label.empty()) return sheet_text(f.label);
    if (!f.comment.empty()) return sheet_text(f.comment.substr(0, f.comment.find('\n')));
    return f.picture_file + " " + std::to_string(f.picture_index);
}

std::string format_real(const std::string& format, double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    return buffer;
}

// The characters a number field takes as they are typed; any other ends the typing at once.
constexpr const char* kNumberCharacters = "0123456789+-.,eE ";

struct TypedCharacter {
    ImWchar refused = 0;
    std::string text;  // the field's text with the refused character typed in, UTF-8
};

// The text of the field being edited as it would be with `c` typed: in place of the selected
// text (all of it after a click or Tab into the field), else at the cursor.
std::string text_typed_with(ImWchar c) {
    const ImGuiInputTextState& state = GImGui->InputTextState;
    ImVector<ImWchar> text;
    for (int i = 0; i < state.CurLenW && i < state.TextW.Size; ++i) text.push_back(state.TextW[i]);
    const int length = text.Size;
    int from = std::clamp(std::min(state.Stb.select_start, state.Stb.select_end), 0, length);
    int to = std::clamp(std::max(state.Stb.select_start, state.Stb.select_end), 0, length);
    if (from == to) from = to = std::clamp(state.Stb.cursor, 0, length);
    text.erase(text.begin() + from, text.begin() + to);
    text.insert(text.begin() + from, c);
    text.push_back(0);
    std::string out(static_cast<std::size_t>(text.Size) * 4 + 1, '\0');
    out.resize(static_cast<std::size_t>(
        ImTextStrToUtf8(out.data(), static_cast<int>(out.size()), text.Data, text.Data + text.Size - 1)));
    return out;
}

int filter_number_character(ImGuiInputTextCallbackData* data) {
    if (data->EventChar < 128 && std::strchr(kNumberCharacters, static_cast<int>(data->EventChar))) return 0;
    auto* typed = static_cast<TypedCharacter*>(data->UserData);
    if (!typed->refused) typed->refused = data->EventChar, typed->text = text_typed_with(data->EventChar);
    return 1;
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
        *c.action = make_verb("set", {item_ref(c.number), common::cp850(typed.text)});
        return;
    }
    if (ImGui::IsItemActive()) st().editing.insert(key);
    if (!ImGui::IsItemDeactivated()) return;
    const bool edited = editing(key) && buffer != shown;
    st().editing.erase(key);
    if (edited) *c.action = make_verb("set", {item_ref(c.number), common::cp850(buffer)});
}

}  // namespace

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

// A list drops down where its box cannot show the lines it is given (a line partly shown
// counts from its half on), or where it is given one line.
bool drops_down(const Item& it) {
    if (it.kind != ItemKind::string_list) return false;
    if (it.content_height <= 1) return true;
    const ImGuiStyle& style = ImGui::GetStyle();
    const float room = size_of(it.r).y - style.FramePadding.y * 2 + style.ItemSpacing.y + ImGui::GetFontSize() / 2;
    return static_cast<int>(room / ImGui::GetTextLineHeightWithSpacing()) < it.content_height;
}

namespace {

// The height of a drop-down list showing `rows` entries.
float drop_down_height(int rows) {
    const ImGuiStyle& style = ImGui::GetStyle();
    return ImGui::GetTextLineHeightWithSpacing() * static_cast<float>(rows) - style.ItemSpacing.y +
           style.WindowPadding.y * 2;
}

// A list that drops down: closed it shows the chosen entry, open it lies over the sheet with
// up to its number of visible lines (ImGui's own height where the list gives one line).
void drop_down_list(const ItemContext& c, const Item& it, int current) {
    ImGui::SetNextItemWidth(size_of(it.r).x);
    const std::string shown = current >= 0 && current < static_cast<int>(it.strings.size())
                                  ? utf8(it.strings[static_cast<std::size_t>(current)])
                                  : std::string();
    if (c.sheet_active) st().next_shown[c.number] = shown;
    if (it.content_height > 1)
        ImGui::SetNextWindowSizeConstraints(ImVec2(size_of(it.r).x, 0),
                                            ImVec2(FLT_MAX, drop_down_height(it.content_height)));
    const bool open = ImGui::BeginCombo("##list", shown.c_str());
    keep("item " + std::to_string(c.number));
    if (!open) return;
    for (std::size_t e = 0; e < it.strings.size(); ++e) {
        const bool chosen = static_cast<int>(e) == current;
        if (coloured_selectable(it, e, chosen))
            *c.action = make_verb("choose", {item_ref(c.number), std::to_string(e)});
        if (chosen && ImGui::IsWindowAppearing()) ImGui::SetScrollHereY();
        keep("entry " + std::to_string(c.number) + " " + std::to_string(e));
    }
    // Escape closes the list and leaves the choice as it was.
    if (key_pressed(ImGuiKey_Escape)) ImGui::CloseCurrentPopup();
    ImGui::EndCombo();
}

// A list in its box: the chosen entry is brought into view when the list appears or the
// choice changes; the user may scroll it away.
void list_box(const ItemContext& c, const Item& it, int current) {
    const bool open = ImGui::BeginListBox("##list", size_of(it.r));
    keep("item " + std::to_string(c.number));
    if (!open) return;
    const ImGuiID id = ImGui::GetID("##chosen");
    const auto seen = st().list_index_seen.find(id);
    const bool changed = ImGui::IsWindowAppearing() || seen == st().list_index_seen.end() || seen->second != current;
    st().list_index_seen[id] = current;
    for (std::size_t e = 0; e < it.strings.size(); ++e) {
        const bool chosen = static_cast<int>(e) == current;
        if (coloured_selectable(it, e, chosen))
            *c.action = make_verb("choose", {item_ref(c.number), std::to_string(e)});
        keep("entry " + std::to_string(c.number) + " " + std::to_string(e));
        if (!chosen) continue;
        const bool in_view = ImGui::IsItemVisible();
        if (c.sheet_active && in_view) st().next_shown[c.number] = utf8(it.strings[e]);
        // Scrolled to, the entry is in view from the next frame on: this one tells nothing.
        if (changed && !in_view) ImGui::SetScrollHereY(), st().next_shown.erase(c.number);
    }
    ImGui::EndListBox();
}

void string_list(const ItemContext& c, const Item& it) {
    const int current = it.integer ? *it.integer : -1;
    if (c.sheet_active) st().next_shown[c.number] = std::string();
    if (drops_down(it))
        drop_down_list(c, it, current);
    else
        list_box(c, it, current);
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

// What the table's keys do, shown where the mouse rests on its head or on a row's number.
constexpr const char* kTableKeys =
    "Einfg: neue Zeile anfügen\n"
    "Strg+Einfg: gewählte Zeile kopieren\n"
    "Entf: gewählte Zeile löschen\n"
    "(die Zeile an ihrer Nummer wählen; die Maus über der Tabelle)\n"
    "Tab, Umschalt+Tab: nächste, vorige Zelle; Eingabe: Wert übernehmen";

void table_keys_tooltip(const ItemContext& c) {
    if (c.sheet_active && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", kTableKeys);
}

// A table: the row numbers first; Ins adds a row, Del deletes the chosen row and Ctrl+Ins
// copies it, while the mouse is over the table. Tab and Shift+Tab walk the cells row by row.
void table(const ItemContext& c, const Item& it) {
    const int columns = static_cast<int>(it.columns.size()) + 1;
    const ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY;
    if (!ImGui::BeginTable("##table", columns, flags, size_of(it.r))) return;
    int& chosen = st().selected_row[c.number];
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 28.0f);
    for (const auto& title : it.columns) ImGui::TableSetupColumn(sheet_text(title).c_str());
    ImGui::TableNextRow(ImGuiTableRowFlags_Headers);
    for (int col = 0; col < columns; ++col) {
        ImGui::TableSetColumnIndex(col);
        ImGui::PushID(col);
        ImGui::TableHeader(ImGui::TableGetColumnName(col));
        ImGui::PopID();
        table_keys_tooltip(c);
    }
    for (std::size_t r = 0; r < it.rows.size(); ++r) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::PushID(static_cast<int>(r));
        if (ImGui::Selectable(std::to_string(r + 1).c_str(), chosen == static_cast<int>(r)))
            chosen = static_cast<int>(r);
        table_keys_tooltip(c);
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
            // As in a spreadsheet, a click or Tab into a cell selects its text: typing replaces it.
            ImGui::InputText("##cell", &buffer, ImGuiInputTextFlags_AutoSelectAll);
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
    std::string label = sheet_text(cp850);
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

// A scrollable area whose content is higher than the area: the wheel over it and a slider at
// its right edge move the content (the layer draws it again at its new place).
void area_slider(const ItemContext& c, const Item& it) {
    constexpr float kWheelStep = 30, kSliderWidth = 12;
    const int range = std::max(0, it.content_height - (it.r.y2 - it.r.y1 + 1));
    if (range == 0) return;
    const auto scroll_by = [&](int dy) {
        if (dy) *c.action = make_verb("scroll", {item_ref(c.number), std::to_string(dy)});
    };
    const float wheel = ImGui::GetIO().MouseWheel;
    if (ImGui::IsItemHovered() && wheel != 0) scroll_by(static_cast<int>(-wheel * kWheelStep));
    ImGui::SetCursorScreenPos(ImVec2(it.r.x2 + c.offset.dx - kSliderWidth + 1, it.r.y1 + c.offset.dy));
    int offset = it.offset_y;
    // The top of the slider is the top of the content.
    if (ImGui::VSliderInt("##slider", ImVec2(kSliderWidth, size_of(it.r).y), &offset, range, 0, ""))
        scroll_by(offset - it.offset_y);
    keep("slider " + std::to_string(c.number));
}

// A picture button shows its picture as the sheet drew it onto the software screen (cut
// from its strip, the transparent colour left out); true when pressed.
bool picture_button(const Item& it, ImTextureID ground) {
    const float w = static_cast<float>(platform::screen::width()), h = static_cast<float>(platform::screen::height());
    const vw::Rect& r = it.r;
    return ImGui::ImageButton(ground, size_of(r), ImVec2(r.x1 / w, r.y1 / h), ImVec2((r.x2 + 1) / w, (r.y2 + 1) / h),
                              0);
}

// A control that ImGui draws with its own face (a text button, a check box, a text of an
// alternative group) lies on the sheet's colour, over the layer's drawing of it on the screen,
// which the ground shows; its colours are opaque over that colour.
bool own_face(const Item& it) {
    if (it.kind == ItemKind::logical) return true;
    return (it.kind == ItemKind::button || it.kind == ItemKind::alternative) &&
           !(!it.face.picture_file.empty() && it.face.label.empty());
}

ImVec4 sheet_colour() {
    const platform::screen::Rgb c = platform::screen::palette(vw::_MENUE_CI);
    return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
}

void cover(const Item& it, const Offset& o) {
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(it.r.x1 + o.dx, it.r.y1 + o.dy),
                                              ImVec2(it.r.x2 + 1 + o.dx, it.r.y2 + 1 + o.dy),
                                              ImGui::ColorConvertFloat4ToU32(sheet_colour()));
}

void push_opaque_button_colours() {
    const ImVec4 sheet = sheet_colour();
    for (ImGuiCol c : {ImGuiCol_Button, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive}) {
        const ImVec4 b = ImGui::GetStyleColorVec4(c);
        const auto over = [&](float on, float under) { return b.w * on + (1.0f - b.w) * under; };
        ImGui::PushStyleColor(c, ImVec4(over(b.x, sheet.x), over(b.y, sheet.y), over(b.z, sheet.z), 1.0f));
    }
}

bool face_button(const Item& it, bool chosen, ImTextureID ground) {
    if (!it.face.picture_file.empty() && it.face.label.empty()) {
        if (chosen) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        const bool pressed = picture_button(it, ground);
        if (chosen) ImGui::PopStyleColor();
        return pressed;
    }
    if (it.kind == ItemKind::alternative)
        return ImGui::Selectable((face_label(it.face) + "##alternative").c_str(), chosen, 0, size_of(it.r));
    push_opaque_button_colours();
    const bool pressed = ImGui::Button((face_label(it.face) + "##button").c_str(), size_of(it.r));
    ImGui::PopStyleColor(3);
    return pressed;
}

}  // namespace

void lay_out_item(const ItemContext& c, const Item& it) {
    const std::string key = "item " + std::to_string(c.number);
    const ImVec2 size = size_of(it.r);
    ImGui::BeginDisabled(it.activity <= 0);
    // Where another control takes the mouse, this one takes nothing and lets the mouse pass on
    // (ImGui would give it to the first one laid out).
    if (c.blocked) ImGui::PushItemFlag(ImGuiItemFlags_Disabled, true);
    place(it.r, c.offset);
    if (own_face(it)) cover(it, c.offset);
    switch (it.kind) {
        case ItemKind::button:
        case ItemKind::alternative:
            if (face_button(it, it.kind == ItemKind::alternative && it.integer && *it.integer == it.value, c.ground))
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
            if (ImGui::Checkbox((sheet_text(vw::shown_label(it)) + "##logical").c_str(), &on))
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
        // The sheet's ground shows what the program drew into the area, the labels and the
        // pictures as the layer drew them; the area keeps its place for a script.
        case ItemKind::scroll_area:
            ImGui::Dummy(size);
            keep(key);
            if (c.sheet_active && !c.blocked && it.activity > 0 && it.vslider > 0) area_slider(c, it);
            break;
        case ItemKind::label:
        case ItemKind::picture: break;
    }
    if (c.blocked) {
        ImGui::SetItemAllowOverlap();
        ImGui::PopItemFlag();
    }
    ImGui::EndDisabled();
}

}  // namespace platform::sdl
