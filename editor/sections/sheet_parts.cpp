/*
 * Wraps the platform library's property-sheet calls for the section sheets. Texts are converted by
 * ui() before they reach the library. A sheet is defined around a centre, and the library's frame
 * check may move its corners. Buttons and fields are then added relative to the returned
 * rectangle. The layout helpers draw directly onto the defined sheet: place_rows moves fields that
 * already exist into two columns, draw_column_heads frames them, and clear_area wipes the area
 * before a different layout is drawn. SheetPlace keeps a centre between calls, which
 * remember_place advances by the displacement the library reports.
 */
#include "editor/sections/sheet_parts.h"

#include <algorithm>
#include <utility>

#include "common/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sections {

// Converts through common::cp850. The labels, titles and message lines below pass through here;
// file names, item names and help keys do not.
std::string ui(std::string_view utf8) { return common::cp850(utf8); }

// Each line is filled in the given order and the message is drawn after the last one. A symbol of
// 0 skips Set_Message_Symbol_.
void show_lines(std::initializer_list<std::string_view> lines, int symbol) {
    vw::Init_Message_();
    if (symbol) vw::Set_Message_Symbol_(symbol);
    for (std::string_view line : lines) vw::Fill_Message_(ui(line).c_str());
    vw::Draw_Message_();
}

// The converted label is the button's text. The descriptor's second and fourth entries stay empty
// and the third is -1; add_haunch_controls fills the same descriptor with a picture file and index
// instead.
int add_button(vw::Rect r, std::string_view label, int code, int activity) {
    return vw::Add_Single_Button_to_PS_(r, {ui(label), "", -1, ""}, code, activity);
}

// Splits a unit at its first superscript four, so that draw_text can draw the 4 as a separate,
// raised text. For example, "cm⁴" gives base "cm" and power "4". Anything after the ⁴ is dropped.
// Without a ⁴, the whole unit is the base and the power is empty.
RaisedPower raised_power(std::string_view utf8_unit) {
    constexpr std::string_view kFourth = "⁴";
    const std::size_t at = utf8_unit.find(kFourth);
    if (at == std::string_view::npos) return {ui(utf8_unit), ""};
    return {ui(utf8_unit.substr(0, at)), "4"};
}

// The colour is set once for both texts. The power, drawn only if one was split off, is shifted
// right by the base's measured width and up by kPowerRaise. Example: "cm⁴" at (100, 50) draws "cm"
// there and "4" at (100 + width of "cm", 50 - kPowerRaise).
void draw_text(int x, int y, std::string_view utf8, int colour) {
    const RaisedPower text = raised_power(utf8);
    vw::pxFgc_(colour);
    vw::pxText_(x, y, text.base.c_str(), static_cast<int>(text.base.size()));
    if (!text.power.empty())
        vw::pxText_(x + vw::pxQTxX_(text.base.c_str()), y - kPowerRaise, text.power.c_str(),
                    static_cast<int>(text.power.size()));
}

namespace {

// Centres a width × height rectangle on (cx, cy) with inclusive corners. For width 331 and cx 400,
// x1 = 400 - 165 = 235 and x2 = 235 + 330 = 565. The frame check may change the corners, and the
// checked rectangle is returned, so callers place their items in the space the sheet really got.
vw::Rect define_sheet_at(int cx, int cy, int width, int height, std::string_view title, const char* help_key) {
    int x1 = cx - width / 2, y1 = cy - height / 2, x2 = x1 + width - 1, y2 = y1 + height - 1;
    vw::Check_Prop_Sheet_Frames_(&x1, &y1, &x2, &y2);
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, ui(title).c_str());
    // A null help key leaves the sheet without help.
    if (help_key) vw::Add_Help_to_PS_(help_key);
    return {x1, y1, x2, y2};
}

}  // namespace

vw::Rect define_centred_sheet(int width, int height, std::string_view title, const char* help_key) {
    return define_sheet_at(vw::_NPIXEL_X / 2, vw::_NPIXEL_Y / 2, width, height, title, help_key);
}

// On first use the place becomes the screen centre and is marked placed. Later calls reuse the
// stored centre, as remember_place left it.
vw::Rect define_placed_sheet(SheetPlace& place, int width, int height, std::string_view title, const char* help_key) {
    if (!place.placed) place = {true, vw::_NPIXEL_X / 2, vw::_NPIXEL_Y / 2};
    return define_sheet_at(place.cx, place.cy, width, height, title, help_key);
}

// Adds the displacement reported for the sheet to the stored centre. The next define_placed_sheet
// then centres the sheet at the moved position.
void remember_place(SheetPlace& place) {
    int dx = 0, dy = 0;
    vw::Prop_Sheet_Displacement_(&dx, &dy);
    place.cx += dx;
    place.cy += dy;
}

// Changes each pair in place through its pointer, so every pointer must be non-null. An empty span
// changes nothing.
void copy_ends(std::span<model::EndPair* const> pairs, EndCopy how) {
    for (model::EndPair* p : pairs) {
        switch (how) {
            case EndCopy::start_to_end: p->end = p->start; break;
            case EndCopy::end_to_start: p->start = p->end; break;
            case EndCopy::exchange: std::swap(p->start, p->end); break;
        }
    }
}

// first_code maps to start_to_end and first_code + 1 to end_to_start. Any other code, even one
// outside the three, becomes exchange, so callers check the range before calling.
EndCopy end_copy_of(int code, int first_code) {
    if (code == first_code) return EndCopy::start_to_end;
    return code == first_code + 1 ? EndCopy::end_to_start : EndCopy::exchange;
}

// x and y are offsets from the sheet's top-left corner. The switch sits 100 pixels right of x and
// writes *haunched; its off label is set separately. The copy buttons sit above y, because their
// offsets are negative.
HaunchControls add_haunch_controls(const vw::Rect& sheet, int x, int y, int* haunched, int switch_code,
                                   int first_copy_code) {
    constexpr int kCopyButtonWidth = 50, kCopyButtonHeight = 18;
    HaunchControls c;
    vw::Draw_Funny_Text_to_PS_(sheet.x1 + x, sheet.y1 + y + 15, ui("Der Stab ist").c_str());
    c.switch_item =
        vw::Add_Logical_Button_to_PS_({sheet.x1 + x + 100, sheet.y1 + y, sheet.x1 + x + 200, sheet.y1 + y + 20},
                                      ui("   gevoutet   ").c_str(), haunched, switch_code, kActive);
    vw::Set_Logical_Off_Label_PS_(c.switch_item, ui("nicht gevoutet").c_str());
    vw::Name_PS_Item_(c.switch_item, "haunched");
    // Only the value 1 counts as haunched; any other value starts the copy buttons inactive.
    // set_copy_buttons_activity uses the same test.
    const int activity = *haunched == 1 ? kActive : kInactive;
    // Offsets from (x, y), in code order start_to_end, end_to_start, exchange. The first two are
    // stacked at x + 190, and the third sits beside the upper one at x + 245.
    const std::array<std::pair<int, int>, 3> places = {{{190, -43}, {190, -23}, {245, -43}}};
    // The buttons keep a margin to the sheet's right edge: on a narrow sheet they move left.
    constexpr int kMargin = 4;
    // This is the right edge of the third, rightmost button. Example: x1 = 235 and x = 20 give 235
    // + 20 + 245 + 49 = 549. With x2 = 565 the room is 565 - 4 - 549 = 12, so shift is 0. Only a
    // negative room moves the buttons; they never move right.
    const int right_end = sheet.x1 + x + places[2].first + kCopyButtonWidth - 1;
    const int shift = std::min(0, sheet.x2 - kMargin - right_end);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int bx = sheet.x1 + x + places[i].first + shift, by = sheet.y1 + y + places[i].second;
        // Button i shows picture index i of voutbuts.bmp and returns code first_copy_code + i.
        c.copy_buttons[i] = vw::Add_Single_Button_to_PS_(
            {bx, by, bx + kCopyButtonWidth - 1, by + kCopyButtonHeight - 1},
            {"", "voutbuts.bmp", static_cast<int>(i), ""}, first_copy_code + static_cast<int>(i), activity);
    }
    return c;
}

// Call this after the switch has changed the flag; only the value 1 makes the buttons selectable.
void set_copy_buttons_activity(const HaunchControls& controls, int haunched) {
    for (int item : controls.copy_buttons) vw::Change_Activity_PS_(item, haunched == 1 ? kActive : kInactive);
}

// Rows run down from origin_y + first_row_y in steps of row_step. Each row's two fields share one
// y, and the text baseline lies 4 pixels above the fields' bottom. Example with the defaults: the
// first row's fields span origin_y + 60 to origin_y + 77, its texts sit at origin_y + 74, and two
// rows return origin_y + 110.
int place_rows(int origin_x, int origin_y, const ColumnPlaces& p, std::span<const LayoutRow> rows, int haunched) {
    int y = origin_y + p.first_row_y;
    for (const LayoutRow& row : rows) {
        // Named without the label's colon: "$h_start" for "h:".
        std::string name = ui(row.label);
        // Only one trailing colon is stripped. A label without a colon is used whole, so "b" gives
        // "b_start". The name is built from the converted text.
        if (!name.empty() && name.back() == ':') name.pop_back();
        vw::Move_PS_Item_(row.fields.start,
                          {origin_x + p.start_x, y, origin_x + p.start_x + p.field_width - 1, y + p.field_height - 1});
        vw::Move_PS_Item_(row.fields.end,
                          {origin_x + p.end_x, y, origin_x + p.end_x + p.field_width - 1, y + p.field_height - 1});
        vw::Name_PS_Item_(row.fields.start, (name + "_start").c_str());
        vw::Name_PS_Item_(row.fields.end, (name + "_end").c_str());
        vw::Change_Activity_PS_(row.fields.start, kActive);
        // Start fields are always active, while end fields follow the flag. Names and activity are
        // set on every call, so fields that retire_fields made inactive come back.
        vw::Change_Activity_PS_(row.fields.end, haunched == 1 ? kActive : kInactive);
        const int text_y = y + p.field_height - 4;
        draw_text(origin_x + p.label_x, text_y, row.label, vw::_BLACK_CI);
        draw_text(origin_x + p.unit_start_x, text_y, row.unit, vw::_BLACK_CI);
        draw_text(origin_x + p.unit_end_x, text_y, row.unit, vw::_BLACK_CI);
        y += p.row_step;
    }
    return y;
}

// Every start and end field becomes inactive and loses its name, which frees the names for the
// next layout. The items themselves are kept, for the next place_rows to move.
void retire_fields(std::span<const FieldPair> fields) {
    for (const FieldPair& f : fields) {
        for (int item : {f.start, f.end}) {
            vw::Change_Activity_PS_(item, kInactive);
            vw::Name_PS_Item_(item, "");
        }
    }
}

// The heads sit 14 pixels above the first row. The frame spans from 8 pixels left of the start
// column to 20 pixels right of the end unit, and from 14 pixels above the heads down to
// rows_end_y. It has a rule 5 pixels below the heads and a divider 8 pixels left of the end
// column. Pass place_rows' result, or a lower y when more rows follow.
void draw_column_heads(int origin_x, int origin_y, const ColumnPlaces& p, int rows_end_y) {
    const int head_y = origin_y + p.first_row_y - 14;
    draw_text(origin_x + p.start_x - 2, head_y, "STABANFANG", vw::_BLACK_CI);
    draw_text(origin_x + p.end_x - 2, head_y, "STABENDE", vw::_BLACK_CI);
    vw::pxFgc_(vw::_MENUE_LIN_CI);
    const int left = origin_x + p.start_x - 8, right = origin_x + p.unit_end_x + 20, top = head_y - 14;
    vw::pxLine_(left, head_y + 5, right, head_y + 5);
    vw::pxLine_(left, top, right, top);
    vw::pxLine_(left, rows_end_y, right, rows_end_y);
    vw::pxLine_(left, top, left, rows_end_y);
    vw::pxLine_(origin_x + p.end_x - 8, top, origin_x + p.end_x - 8, rows_end_y);
    vw::pxLine_(right, top, right, rows_end_y);
}

// Afterwards the foreground colour remains the menu colour, so later drawing sets its own colour,
// as draw_text does.
void clear_area(const vw::Rect& r) {
    vw::pxFgc_(vw::_MENUE_CI);
    vw::pxRect_(r.x1, r.y1, r.x2, r.y2);
}

}  // namespace editor::sections
