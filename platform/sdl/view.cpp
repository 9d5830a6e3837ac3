// The sheets of the user-interface layer laid out once per frame (view.h): each sheet with its
// clicks besides the controls, the waits' windows (question, message, notice, menu, list
// choice), the mouse awaited and the places kept; the controls of a sheet lie in
// view_controls.cpp.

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
#include "platform/sdl/view_parts.h"
#include "platform/sdl/window.h"

namespace platform::sdl {

struct Session::View {
    ViewState state;
};

std::shared_ptr<Session::View> Session::new_view() { return std::make_shared<View>(); }

ViewState& st() { return bound_session().view().state; }

std::string utf8(const std::string& cp850) { return common::to_utf8(cp850, common::CodePage::cp850); }

std::string sheet_text(const std::string& bytes) { return common::symbol_font_utf8(bytes); }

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

// A pointer verb at the mouse, in the sheet's own coordinates.
Verb pointer_verb(const Offset& o, bool left, bool right, bool double_click) {
    const ImVec2 m = ImGui::GetMousePos();
    return make_verb("pointer",
                     {std::to_string(static_cast<int>(m.x - o.dx)), std::to_string(static_cast<int>(m.y - o.dy)),
                      left ? "1" : "0", right ? "1" : "0", double_click ? "1" : "0"});
}

namespace {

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

// A framed sheet's title bar lies above the sheet's place, as far as the screen has room, so
// that the whole place shows what the layer and the program drew there.
float title_lift(const vw::Sheet& s) {
    if (s.title.empty()) return 0;
    return std::min(ImGui::GetFrameHeight(), static_cast<float>(std::max(s.r.y1, 0)));
}

// The sheet's ground: the picture's pixels of the sheet's place, under its controls.
void draw_ground(const vw::Sheet& s, const Offset& o, ImTextureID ground) {
    const float w = static_cast<float>(platform::screen::width()), h = static_cast<float>(platform::screen::height());
    const vw::Rect& r = s.r;
    ImGui::GetWindowDrawList()->AddImage(ground, ImVec2(r.x1 + o.dx, r.y1 + o.dy),
                                         ImVec2(r.x2 + 1 + o.dx, r.y2 + 1 + o.dy), ImVec2(r.x1 / w, r.y1 / h),
                                         ImVec2((r.x2 + 1) / w, (r.y2 + 1) / h));
}

void lay_out_sheet(const vw::Sheet& s, std::size_t depth, bool active, ImTextureID ground,
                   std::optional<Verb>* action) {
    ViewState& v = st();
    if (v.displacement.size() <= depth) v.displacement.resize(depth + 1);
    const bool framed = !s.title.empty();
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                             ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBackground;
    if (!framed)
        flags |= ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (!active) flags |= ImGuiWindowFlags_NoMove;
    const float lift = title_lift(s);
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(s.r.x1), static_cast<float>(s.r.y1) - lift),
                            framed ? ImGuiCond_Appearing : ImGuiCond_Always);
    ImVec2 size = size_of(s.r);
    size.y += lift;
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    bool open = true;
    const std::string name =
        utf8(s.title) + "##sheet" + std::to_string(depth) + " " + std::to_string(s.r.x1) + " " + std::to_string(s.r.y1);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin(name.c_str(), framed && active ? &open : nullptr, flags);
    ImGui::PopStyleVar();
    // A new wait gives the sheet the keyboard, unless it has it already in a control of its own
    // child windows (a table's cell, which Tab goes on from).
    if (active && v.wait_started && !ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows))
        ImGui::FocusWindow(ImGui::GetCurrentWindow());
    // ImGui puts a window that never comes to the front behind all others when it is made;
    // a frameless sheet lies over the sheets below it all the same.
    if (!framed && ImGui::IsWindowAppearing()) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    const ImVec2 pos = ImGui::GetWindowPos();
    const Offset o{pos.x - s.r.x1, pos.y + lift - s.r.y1};
    v.displacement[depth] = o;
    draw_ground(s, o, ground);
    if (framed && active) keep_close_box();
    const ImVec2 m = ImGui::GetMousePos();
    const int mx = static_cast<int>(m.x - o.dx), my = static_cast<int>(m.y - o.dy);
    const int hit = active && ImGui::IsMousePosValid() ? vw::item_at(s, mx, my) : 0;
    // Escape is the sheet's cancel, unless it closes a list dropped down.
    const bool escape = active && key_pressed(ImGuiKey_Escape) && !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
    ImGui::BeginDisabled(!active);
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (vw::item_hidden(s, number)) continue;
        const bool blocked = hit && hit != number && s.items[i].r.contains(mx, my);
        ImGui::PushID(static_cast<int>(i));
        lay_out_item({number, o, action, active, blocked, ground}, s.items[i]);
        ImGui::PopID();
    }
    ImGui::EndDisabled();
    // The cancel goes before what the field or cell that Escape left gives.
    if (escape)
        if (const int cancel = vw::cancel_item(s)) *action = make_verb("press", {item_ref(cancel)});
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

namespace {

// The screen as it is, with the sheets from `depth` on (innermost first) given back what lay
// under them where `given_back` holds.
template <typename GivenBack>
std::vector<platform::screen::Rgb> screen_without(const std::vector<vw::Sheet>& sheets, std::size_t depth,
                                                  GivenBack given_back) {
    std::vector<platform::screen::Rgb> pixels = platform::screen::pixels();
    for (std::size_t k = sheets.size(); k-- > depth;)
        if (given_back(k))
            platform::screen::paste_into(sheets[k].under, pixels, platform::screen::width(),
                                         platform::screen::height());
    return pixels;
}

// The pictures the frame is made of. The screen holds every sheet at the place the program
// drew it; the window shows the sheets where the user moved them. So the frame's own ground
// is the screen with each moved sheet's place given back what lay under it, and a sheet's
// ground is the screen without the sheets above it, where one of them or the sheet itself was
// moved (else those lie over it at their places in the window, and the screen itself serves).
std::vector<ImTextureID> lay_grounds(const std::vector<vw::Sheet>& sheets) {
    const auto& d = st().displacement;
    const auto moved = [&](std::size_t k) { return k < d.size() && (d[k].dx != 0 || d[k].dy != 0); };
    const auto screen = static_cast<ImTextureID>(screen_texture());
    std::vector<ImTextureID> grounds(sheets.size(), screen);
    bool any_moved = false;
    for (std::size_t k = sheets.size(); k-- > 0;) {
        any_moved = any_moved || moved(k);
        if (!any_moved || k + 1 == sheets.size()) continue;
        grounds[k] = static_cast<ImTextureID>(
            picture_texture(k + 1, screen_without(sheets, k + 1, [](std::size_t) { return true; })));
    }
    set_frame_ground(any_moved ? picture_texture(0, screen_without(sheets, 0, moved)) : nullptr);
    return grounds;
}

}  // namespace

std::optional<Verb> lay_out(const vw::WaitState& wait, const Overlay& overlay) {
    ViewState& v = st();
    v.next.clear();
    std::optional<Verb> action;
    const auto& sheets = vw::defined_sheets();
    const bool sheet_takes_input = wait.wait == vw::Wait::sheet && !overlay.message;
    const std::vector<ImTextureID> grounds = lay_grounds(sheets);
    for (std::size_t d = 0; d < sheets.size(); ++d)
        lay_out_sheet(sheets[d], d, sheet_takes_input && d + 1 == sheets.size(), grounds[d], &action);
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
    v.shown.swap(v.next_shown);
    v.next_shown.clear();
    if (overlay_action) return overlay_action;
    return action;
}

const Box* box_of(const std::string& key) {
    auto found = st().boxes.find(key);
    return found == st().boxes.end() ? nullptr : &found->second;
}

const std::map<int, std::string>& shown_entries() { return st().shown; }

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