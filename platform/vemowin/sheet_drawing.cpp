// A sheet drawn on the screen: its buttons with their pictures, labels and static pictures,
// and the areas the program draws into itself.

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/screen/entry.h"
#include "platform/vemowin/sheet_state.h"
#include "platform/vemowin/vemowin.h"

namespace platform::vemowin {

namespace {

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
    platform::screen::text(it.r.x1 + 2, it.r.y2 - 3, shown_label(it));
}

bool ends_with(const std::string& name, const char* end) {
    const std::string tail = end;
    if (name.size() < tail.size()) return false;
    return std::equal(
        tail.begin(), tail.end(), name.end() - static_cast<std::ptrdiff_t>(tail.size()),
        [](char end_char, char name_char) { return std::tolower(static_cast<unsigned char>(name_char)) == end_char; });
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

// How a button looks: chosen, active.
int look_of(const Item& it) {
    const bool chosen = it.kind == ItemKind::alternative && it.integer && *it.integer == it.value;
    return (chosen ? 2 : 0) + (it.activity > 0 ? 1 : 0);
}

// A button on the sheet's colour: its picture, or its label below; the chosen button of an
// alternative group lies on the light colour in a dark frame, so the choice shows through the
// picture's transparent pixels.
void draw_button(const Item& it) {
    namespace scr = platform::screen;
    const bool chosen = it.kind == ItemKind::alternative && it.integer && *it.integer == it.value;
    it.drawn_look = look_of(it);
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

// A strip the sheet's buttons take their pictures from lies behind them: the buttons show it,
// each its own picture where it lies, so the strip itself is not drawn.
bool strip_of_buttons(const Sheet& s, const std::string& file) {
    return std::any_of(s.items.begin(), s.items.end(), [&](const Item& it) {
        return (it.kind == ItemKind::button || it.kind == ItemKind::alternative) && it.face.picture_file == file;
    });
}

}  // namespace

// A scrollable area draws itself through its callback, at its scroll position as it is.
void redraw_area(const Item& it) {
    if (it.kind != ItemKind::scroll_area || it.activity <= 0 || !it.draw) return;
    const ScrollCallback draw = it.draw;
    draw(1, it.offset_x, it.offset_y, it.r);
}

void draw_ground(const Sheet& s) {
    namespace scr = platform::screen;
    scr::set_viewport(0, 0, scr::width() - 1, scr::height() - 1);
    scr::set_colour(_MENUE_CI);
    scr::fill_rect(s.r.x1, s.r.y1, s.r.x2, s.r.y2);
}

void draw_sheet(const Sheet& s, bool ground) {
    namespace scr = platform::screen;
    if (ground) draw_ground(s);
    scr::set_viewport(0, 0, scr::width() - 1, scr::height() - 1);
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const Item& it = s.items[i];
        if (it.kind == ItemKind::picture && item_shown(s, static_cast<int>(i) + 1) &&
            !strip_of_buttons(s, it.face.picture_file))
            draw_static_picture(it);
    }
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const Item& it = s.items[i];
        // A control on a register page that is not shown is not drawn.
        if (!item_shown(s, static_cast<int>(i) + 1)) continue;
        if (it.kind == ItemKind::button || it.kind == ItemKind::alternative)
            draw_button(it);
        else if (it.kind != ItemKind::picture)
            draw_label(it);
    }
    // The areas last: what the program draws there lies over the sheet.
    const std::vector<Item> items = s.items;
    for (const auto& it : items) redraw_area(it);
}

// The buttons whose bound value or activity changed since they were drawn (the program set
// the value of a group, or greyed a button), drawn as they are now.
void redraw_changed_buttons(const Sheet& s) {
    if (!s.activated) return;
    namespace scr = platform::screen;
    scr::set_viewport(0, 0, scr::width() - 1, scr::height() - 1);
    for (const auto& it : s.items) {
        const bool button = it.kind == ItemKind::button || it.kind == ItemKind::alternative;
        if (button && it.drawn_look >= 0 && it.drawn_look != look_of(it)) draw_button(it);
    }
}

// After a choice in an alternative group, every button of the group is drawn again.
void redraw_switch(const Item& it) {
    if (it.kind != ItemKind::logical || it.off_label.empty()) return;
    namespace scr = platform::screen;
    scr::set_viewport(0, 0, scr::width() - 1, scr::height() - 1);
    scr::set_colour(_MENUE_CI);
    scr::fill_rect(it.r.x1, it.r.y1, it.r.x2, it.r.y2);
    draw_label(it);
}

void redraw_group(const Sheet& s, const int* variable) {
    namespace scr = platform::screen;
    scr::set_viewport(0, 0, scr::width() - 1, scr::height() - 1);
    for (const auto& it : s.items)
        if (it.kind == ItemKind::alternative && it.integer == variable) draw_button(it);
}

}  // namespace platform::vemowin
