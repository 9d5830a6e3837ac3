// The edit of a sheet by the user's verbs: the sheet listed into the transcript, the verbs
// that press, set, toggle and choose its controls and edit its tables, the mouse on the sheet,
// and the edit calls of the program.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <optional>

#include "platform/kvx/entry.h"
#include "platform/vemowin/sheet_state.h"

namespace platform::vemowin {

namespace {

using platform::kvx::fail_run;
using platform::kvx::transcript;

std::string activity_text(int activity) { return activity > 0 ? "active" : "inactive"; }

std::string face_text(const ButtonFace& f) {
    std::string out;
    if (!f.picture_file.empty()) out += "[" + f.picture_file + " " + std::to_string(f.picture_index) + "] ";
    if (!f.label.empty()) out += in_quotes(f.label) + " ";
    if (!f.comment.empty()) {
        std::string c = f.comment;
        // Each newline becomes the two characters \n, so an item keeps to one listing line.
        for (std::size_t p = c.find('\n'); p != std::string::npos; p = c.find('\n', p)) c.replace(p, 1, "\\n");
        out += "comment " + in_quotes(c) + " ";
    }
    return out;
}

std::string item_line(const Item& it) {
    // "#CODE " appears only for a nonzero code and "$NAME " only for a named value, matching the
    // target forms the verbs accept.
    const std::string code = it.code ? "#" + std::to_string(it.code) + " " : "";
    const std::string name = it.name.empty() ? "" : "$" + it.name + " ";
    switch (it.kind) {
        case ItemKind::button: return "button " + code + face_text(it.face) + activity_text(it.activity);
        case ItemKind::alternative:
            return "alternative " + code + name + face_text(it.face) + "value " + std::to_string(it.value) +
                   (it.integer && *it.integer == it.value ? " chosen " : " ") + activity_text(it.activity);
        case ItemKind::float_field:
            // Float, slide, text, logical, string-list and symbol-list items are listed through
            // their bound pointer, so it must be set. A register with none is listed as current 0.
            return "float " + code + name + in_quotes(it.format) + " = " + format_real(it.format, *it.real) + " " +
                   activity_text(it.activity);
        case ItemKind::slide:
            return "slide " + code + name + format_real("%g", it.low) + ".." + format_real("%g", it.high) + " = " +
                   format_real("%g", *it.real) + " " + activity_text(it.activity);
        case ItemKind::text_field:
            return "text " + code + name + "= " + in_quotes(*it.text) + " " + activity_text(it.activity);
        case ItemKind::logical:
            return "logical " + code + name + in_quotes(shown_label(it)) + " = " + std::to_string(*it.integer) + " " +
                   activity_text(it.activity);
        case ItemKind::string_list: {
            std::string out = "stringlist " + code + name + "width " + std::to_string(it.max_length) + " lines " +
                              std::to_string(it.content_height) + " index " + std::to_string(*it.integer) + " " +
                              activity_text(it.activity) + ":";
            for (std::size_t e = 0; e < it.strings.size(); ++e) {
                out += " " + in_quotes(it.strings[e]);
                // A string of its own colour is listed with its palette slot.
                const int colour = e < it.string_colours.size() ? it.string_colours[e] : -1;
                if (colour >= 0) out += ":" + std::to_string(colour);
            }
            return out;
        }
        case ItemKind::symbol_list:
            return "symbollist " + code + name + "index " + std::to_string(*it.integer) + " " +
                   activity_text(it.activity);
        case ItemKind::table: {
            std::string out = "table " + code + name + activity_text(it.activity) + " columns";
            for (std::size_t c = 0; c < it.columns.size(); ++c)
                out += " " + in_quotes(it.columns[c]) + (it.column_activity[c] > 0 ? "" : "(inactive)");
            for (std::size_t r = 0; r < it.rows.size(); ++r) {
                // line_ids runs parallel to rows. A table spans several transcript lines, one per
                // row.
                out += "\n    row id " + std::to_string(it.line_ids[r]) + ":";
                for (const auto& c : it.rows[r]) out += " " + in_quotes(c);
            }
            return out;
        }
        case ItemKind::reg: {
            std::string out = "register " + name + "current " + std::to_string(it.integer ? *it.integer : 0) + ":";
            for (const auto& t : it.tabs) out += " #" + std::to_string(t.second) + " " + in_quotes(t.first);
            return out;
        }
        case ItemKind::escape_area: return "area " + code + rect_text(it.r);
        case ItemKind::scroll_area:
            return "scrollarea " + rect_text(it.r) + " content " + std::to_string(it.content_width) + "x" +
                   std::to_string(it.content_height) + (it.vslider ? " vslider " + activity_text(it.vslider) : "") +
                   (it.hslider ? " hslider " + activity_text(it.hslider) : "");
        case ItemKind::label: return "label " + in_quotes(it.face.label);
        case ItemKind::picture: return "picture " + it.face.picture_file + " " + rect_text(it.r);
    }
    return "item";
}

// Lists the sheet into the transcript when anything changed since its last listing.
void list_sheet(Sheet& s) {
    // The whole listing is compared with the last one. An unchanged sheet leaves only "edit
    // TITLE", so repeated edits do not repeat it.
    std::string listing = "sheet " + in_quotes(s.title) + " " + rect_text(s.r);
    if (!s.help.empty()) listing += " help " + in_quotes(s.help);
    for (const auto& it : s.items) listing += "\n  " + item_line(it);
    if (listing == s.last_listing) {
        transcript("edit " + in_quotes(s.title));
        return;
    }
    s.last_listing = listing;
    transcript(listing);
}

Item* find_target(Sheet& s, const std::string& target) {
    const int number = item_number_of(s, target);
    // item_number_of counts items from 1; 0 means no such target.
    return number ? &s.items[static_cast<std::size_t>(number - 1)] : nullptr;
}

// The checks run in order: the target exists, its kind takes this verb, it is active, and it lies
// on a shown register page. The first that fails refuses the verb with its reason.
Item& target_of(Sheet& s, const Verb& v, std::initializer_list<ItemKind> kinds, const char* call) {
    need_args(v, 1, call);
    Item* it = find_target(s, v.args[0]);
    if (!it) refuse(v, "no control " + in_quotes(v.args[0]), call);
    if (std::find(kinds.begin(), kinds.end(), it->kind) == kinds.end())
        refuse(v, "control " + in_quotes(v.args[0]) + " does not take \"" + v.name + "\"", call);
    if (it->activity <= 0) refuse(v, "control " + in_quotes(v.args[0]) + " is inactive", call);
    if (!item_shown(s, static_cast<int>(it - s.items.data()) + 1))
        refuse(v, "control " + in_quotes(v.args[0]) + " lies on a register page not shown", call);
    return *it;
}

bool pressable(const Item& it) {
    return it.kind == ItemKind::button || it.kind == ItemKind::alternative || it.kind == ItemKind::escape_area ||
           it.kind == ItemKind::logical;
}

// Arguments: TABLE, then ROW (and COL VALUE for cell). row_of demands argument at and a row index
// inside the table.
void edit_table(Item& t, const Verb& v, const char* call) {
    auto row_of = [&](std::size_t at) {
        need_args(v, at + 1, call);
        const int r = to_int(v, v.args[at], call);
        if (r < 0 || r >= static_cast<int>(t.rows.size())) refuse(v, "no row " + v.args[at], call);
        return static_cast<std::size_t>(r);
    };
    if (v.name == "cell") {
        const std::size_t r = row_of(1);
        need_args(v, 4, call);
        const int c = to_int(v, v.args[2], call);
        if (c < 0 || c >= static_cast<int>(t.columns.size())) refuse(v, "no column " + v.args[2], call);
        if (t.column_activity[static_cast<std::size_t>(c)] <= 0)
            refuse(v, "column " + v.args[2] + " is inactive", call);
        t.rows[r][static_cast<std::size_t>(c)] = v.args[3];
    } else if (v.name == "addrow") {
        // A row the user adds starts from the column defaults with id 0.
        t.rows.push_back(t.column_defaults);
        t.line_ids.push_back(0);
    } else if (v.name == "copyrow") {
        const std::size_t r = row_of(1);
        t.rows.push_back(t.rows[r]);
        // A copy names its original by a negative id; a copy of a copy names the same original.
        t.line_ids.push_back(-std::abs(t.line_ids[r]));
    } else {
        // Only delrow reaches here, since run_sheet_verb sends just the four table verbs.
        const std::size_t r = row_of(1);
        t.rows.erase(t.rows.begin() + static_cast<std::ptrdiff_t>(r));
        t.line_ids.erase(t.line_ids.begin() + static_cast<std::ptrdiff_t>(r));
    }
}

// The user moves a scrollable area's vertical slider (or turns the wheel over it) by DY pixels:
// its picture is drawn again at the new place, kept within the content's height.
void scroll_area(Item& area, const Verb& v, const char* call) {
    need_args(v, 2, call);
    if (area.vslider <= 0) refuse(v, "the area has no active vertical slider", call);
    const int visible = area.r.y2 - area.r.y1 + 1;
    // The offset stays within 0 and content height minus visible height. Example: rows y 0..99
    // (100 visible), content 250, offset 120 and DY 50 give clamp(170, 0, 150) = 150. Content no
    // taller than the area keeps the offset at 0.
    const int offset =
        std::clamp(area.offset_y + to_int(v, v.args[1], call), 0, std::max(0, area.content_height - visible));
    // With no draw callback the offset is not changed either.
    if (offset == area.offset_y || !area.draw) return;
    area.offset_y = offset;
    // Calling a local copy keeps the callable alive even if the callback changes the sheet's
    // items.
    const ScrollCallback draw = area.draw;
    draw(0, area.offset_x, area.offset_y, area.r);
}

// The events of a mouse verb on the sheet: the first is the state when the action starts,
// the rest follow through Get_Mouse_Event_ (or the next edit, for a double click's second
// press).
std::optional<int> run_mouse_on_sheet(Sheet& s, std::vector<MouseEvent> events, const Verb& v, const char* call) {
    using K = ItemKind;
    // events must not be empty.
    const MouseEvent first = events.front();
    // With no button down the verb only moves the pointer and the edit goes on.
    if (!first.left && !first.right) {
        set_mouse(first);
        return std::nullopt;
    }
    if (first.right) {
        set_mouse(first);
        // On a sheet with a menu break the edit ends with 0 and leaves the menu to the program.
        // Otherwise the sheet menu runs here and the edit goes on.
        if (s.menu_break) return 0;
        if (ui().sheet_menu.empty()) refuse(v, "no menu can be opened here", call);
        Menue_Manager_(ui().sheet_menu, ui().sheet_menu_width, first.x, first.y);
        return std::nullopt;
    }
    const int number = item_at(s, first.x, first.y);
    Item* it = number ? &s.items[static_cast<std::size_t>(number - 1)] : nullptr;
    if (it && !pressable(*it)) {
        // A field, list or table takes the click as its focus; the edit goes on.
        set_mouse(events.back());
        ui().mouse_events.clear();
        return std::nullopt;
    }
    if (!it) {
        // A press on no control ends the edit with outside_code only when the sheet has one and
        // the press lies outside the sheet. Any other press on nothing is refused.
        if (s.outside_code && !s.r.contains(first.x, first.y)) {
            set_mouse(events.back());
            ui().mouse_events.clear();
            return s.outside_code;
        }
        refuse(v, "no control at " + std::to_string(first.x) + " " + std::to_string(first.y), call);
    }
    if (it->activity <= 0) refuse(v, "the control there is inactive", call);
    set_mouse(first);
    // The events after the first wait for Get_Mouse_Event_, or for run_pending_press when one of
    // them is a second press.
    ui().mouse_events.assign(events.begin() + 1, events.end());
    if (it->kind == K::logical) {
        *it->integer = *it->integer ? 0 : 1;
        redraw_switch(*it);
        // A switch without a code only toggles. A switch with a code, an alternative and any other
        // pressable return their code, and that ends the edit.
        if (!it->code) return std::nullopt;
    }
    if (it->kind == K::alternative) {
        *it->integer = it->value;
        redraw_group(s, it->integer);
    }
    return it->code;
}

// A press on a tab, named by its label or "#CODE", of a register shown: the register shows
// that page and the tab's code ends the edit; nullopt when no such tab is shown.
std::optional<int> press_tab(Sheet& s, const std::string& name) {
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        Item& it = s.items[i];
        if (it.kind != ItemKind::reg || !item_shown(s, static_cast<int>(i) + 1)) continue;
        for (std::size_t t = 0; t < it.tabs.size(); ++t)
            if (it.tabs[t].first == name || "#" + std::to_string(it.tabs[t].second) == name) {
                if (it.integer) *it.integer = static_cast<int>(t);
                return it.tabs[t].second;
            }
    }
    return std::nullopt;
}

// A text typed into a number field that is no number: the field keeps its value and a message
// says so, naming what was typed and the value kept.
void refuse_number(const Item& it, const std::string& typed) {
    // A slide's kept value shows in %g and a float field's in its own format. Leading blanks that
    // the format pads with are cut off.
    const std::string kept =
        it.kind == ItemKind::slide ? format_real("%g", *it.real) : format_real(it.format, *it.real);
    std::string shown = kept;
    shown.erase(0, shown.find_first_not_of(' '));
    tell({"Keine Zahl: " + in_quotes(typed), "Der Wert bleibt " + shown + "."});
}

// Runs one verb on the sheet; the code that ends the edit, or nullopt to go on.
std::optional<int> run_sheet_verb(Sheet& s, const Verb& v, const char* call) {
    using K = ItemKind;
    if (v.name == "press") {
        need_args(v, 1, call);
        if (std::optional<int> code = press_tab(s, v.args[0])) return code;
        Item& it = target_of(s, v, {K::button, K::alternative, K::escape_area}, call);
        if (it.kind == K::alternative) {
            *it.integer = it.value;
            redraw_group(s, it.integer);
        }
        // The pointer is set to the area's centre so the program reads a point inside it. Example:
        // x 10..30 and y 20..40 give 20,30.
        if (it.kind == K::escape_area) set_mouse({(it.r.x1 + it.r.x2) / 2, (it.r.y1 + it.r.y2) / 2, 0, 0, 0});
        // An alternative without a code only sets the choice. Buttons and areas return their code
        // even when it is 0.
        if (it.code == 0 && it.kind == K::alternative) return std::nullopt;
        return it.code;
    }
    if (v.name == "set") {
        Item& it = target_of(s, v, {K::float_field, K::text_field, K::slide}, call);
        need_args(v, 2, call);
        if (it.kind == K::float_field || it.kind == K::slide) {
            const std::optional<double> value = number_of_text(v.args[1]);
            if (!value) {
                refuse_number(it, v.args[1]);
                // A text that is no number leaves the value as it was and the edit goes on after
                // the message.
                return std::nullopt;
            }
            // A slide cannot be moved past its ends.
            *it.real = it.kind == K::slide ? std::clamp(*value, it.low, it.high) : *value;
        } else {
            *it.text = it.max_length > 0 ? v.args[1].substr(0, static_cast<std::size_t>(it.max_length)) : v.args[1];
        }
        if (it.code) return it.code;
        return std::nullopt;
    }
    if (v.name == "toggle") {
        Item& it = target_of(s, v, {K::logical}, call);
        *it.integer = *it.integer ? 0 : 1;
        redraw_switch(it);
        if (it.code) return it.code;
        return std::nullopt;
    }
    if (v.name == "choose") {
        Item& it = target_of(s, v, {K::string_list, K::symbol_list, K::reg}, call);
        need_args(v, 2, call);
        const int n = to_int(v, v.args[1], call);
        // A symbol list's entry count is its value field. Example: a string list of 3 accepts 0 to
        // 2 and refuses 3.
        const int count = it.kind == K::string_list ? static_cast<int>(it.strings.size())
                          : it.kind == K::reg       ? static_cast<int>(it.tabs.size())
                                                    : it.value;
        if (n < 0 || n >= count) refuse(v, "no entry " + v.args[1], call);
        if (it.integer) *it.integer = n;
        // Choosing a register page returns that tab's code, which ends the edit.
        if (it.kind == K::reg) return it.tabs[static_cast<std::size_t>(n)].second;
        if (it.code) return it.code;
        return std::nullopt;
    }
    if (v.name == "scroll") {
        scroll_area(target_of(s, v, {K::scroll_area}, call), v, call);
        return std::nullopt;
    }
    if (v.name == "cell" || v.name == "addrow" || v.name == "copyrow" || v.name == "delrow") {
        edit_table(target_of(s, v, {K::table}, call), v, call);
        return std::nullopt;
    }
    if (v.name == "menu") {
        if (!s.menu_break) refuse(v, "no menu can be opened here", call);
        // The verb is put back and the edit ends with 0. The program then opens its menu, and
        // Menue_Manager_ takes the same verb.
        unread_verb(v);
        set_mouse({_M_XPOS, _M_YPOS, 0, 1, 0});
        return 0;
    }
    if (v.name == "close") {
        // A sheet without a title has no close box. Its close ends the edit with 1.
        if (s.title.empty()) refuse(v, "the sheet has no close box", call);
        return 1;
    }
    // Escape is the sheet's cancel where it has one; elsewhere it does nothing.
    if (v.name == "escape") {
        // cancel_item counts from 1; 0 means the sheet has no cancel.
        const int cancel = cancel_item(s);
        return cancel ? std::optional<int>(s.items[static_cast<std::size_t>(cancel - 1)].code) : std::nullopt;
    }
    if (is_mouse_verb(v.name)) {
        // Kept so a second press left waiting can be run later as part of this same verb.
        ui().last_mouse_verb = v;
        return run_mouse_on_sheet(s, mouse_events(v, call), v, call);
    }
    refuse(v, "the verb does not fit", call);
}

// A press still waiting from the last mouse verb (the second press of a double click) acts
// on the sheet before the next verb is taken; releases and moves left over are dropped.
std::optional<int> run_pending_press(Sheet& s, const char* call) {
    // Moves and releases before the first press only place the pointer. The events from that press
    // on are run as a fresh mouse verb.
    std::deque<MouseEvent>& pending = ui().mouse_events;
    while (!pending.empty() && !pending.front().left && !pending.front().right) {
        set_mouse(pending.front());
        pending.pop_front();
    }
    if (pending.empty()) return std::nullopt;
    std::vector<MouseEvent> events(pending.begin(), pending.end());
    pending.clear();
    return run_mouse_on_sheet(s, std::move(events), ui().last_mouse_verb, call);
}

}  // namespace

// Each pass checks, in order: a return request (cleared, ends with 0), the program's return flag,
// the idle callback, a waiting press and the next verb. The innermost sheet is taken afresh for
// each run, so a change to the sheet list by idle or by callbacks is followed.
int Edit_Prop_Sheet_() {
    const char* call = "Edit_Prop_Sheet_";
    Sheet& s = innermost(call);
    redraw_changed_buttons(s);
    list_sheet(s);
    for (;;) {
        if (ui().return_request) {
            ui().return_request = false;
            transcript("edit ended by request");
            return 0;
        }
        // The flag is the program's; a nonzero value ends the edit with 0 and is not cleared here.
        if (s.return_flag && *s.return_flag) return 0;
        if (ui().idle) ui().idle();
        if (std::optional<int> code = run_pending_press(ui().sheets.back(), call)) {
            transcript("edit ended with code " + std::to_string(*code));
            return *code;
        }
        const Verb v = take_verb(call);
        if (v.name.empty()) continue;
        if (std::optional<int> code = run_sheet_verb(ui().sheets.back(), v, call)) {
            transcript("edit ended with code " + std::to_string(*code));
            return *code;
        }
    }
}

// Returns the chosen index of the list item, or -1 for close or escape. The list named in the verb
// is not compared with item.
int Quick_Edit_Prop_Sheet_(int item) {
    const char* call = "Quick_Edit_Prop_Sheet_";
    Item& it = item_of(item, call);
    list_sheet(innermost(call));
    for (;;) {
        const Verb v = take_verb(call, {Wait::list_choice, call, item});
        if (v.name.empty()) continue;
        if (v.name == "close" || v.name == "escape") return -1;
        if (v.name != "choose") refuse(v, "only a choice fits", call);
        need_args(v, 2, call);
        const int n = to_int(v, v.args[1], call);
        if (n < 0 || n >= static_cast<int>(it.strings.size())) refuse(v, "no entry " + v.args[1], call);
        if (it.integer) *it.integer = n;
        return n;
    }
}

// Runs at most one verb and returns 0 when nothing ended the edit, which cannot be told apart from
// a control's code 0.
int Quick_Check_Prop_Sheet_() {
    const char* call = "Quick_Check_Prop_Sheet_";
    list_sheet(innermost(call));
    if (ui().return_request) {
        ui().return_request = false;
        transcript("edit ended by request");
        return 0;
    }
    if (std::optional<int> code = run_pending_press(ui().sheets.back(), call)) return *code;
    const Verb v = take_verb(call);
    // A verb with an empty name counts as nothing done.
    if (v.name.empty()) return 0;
    return run_sheet_verb(ui().sheets.back(), v, call).value_or(0);
}

}  // namespace platform::vemowin
