#pragma once
// What the section sheets share: centred and remembered sheet places, texts and messages,
// the haunch switch with its three copy buttons, and the two-column layout of start and end
// values that the typed, timber and concrete sheets draw for their shapes.

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sections {

namespace vw = platform::vemowin;

inline constexpr int kActive = 1, kInactive = -1;

// A system text (UTF-8 in the code) as the library takes it.
std::string ui(std::string_view utf8);
// A message of the lines, waiting for its acknowledgement.
void show_lines(std::initializer_list<std::string_view> utf8_lines, int symbol = 0);
int add_button(vw::Rect r, std::string_view utf8_label, int code, int activity = kActive);
// A text drawn straight into the sheet (layouts draw again at every change, so their texts
// are no items of the sheet).
void draw_text(int x, int y, std::string_view utf8, int colour);

// A sheet of the size centred on the screen, with its title and help key; the rectangle.
vw::Rect define_centred_sheet(int width, int height, std::string_view title, const char* help_key);
// The centre a sheet is shown at: first the screen's centre, then where the user moved it.
struct SheetPlace {
    bool placed = false;
    int cx = 0, cy = 0;
};
vw::Rect define_placed_sheet(SheetPlace& place, int width, int height, std::string_view title, const char* help_key);
void remember_place(SheetPlace& place);

// The copy buttons of a haunched section: every end value := its start value, every start
// value := its end value, or start and end exchanged.
enum class EndCopy { start_to_end, end_to_start, exchange };
void copy_ends(std::span<model::EndPair* const> pairs, EndCopy how);
// The copy of the button code: codes first, first + 1, first + 2 in the order above.
EndCopy end_copy_of(int code, int first_code);

// "Der Stab ist" and the switch bound to `haunched` (named "$haunched"), then the three copy
// buttons with the codes first_copy_code .. + 2, selectable only while haunched.
struct HaunchControls {
    int switch_item = 0;
    std::array<int, 3> copy_buttons = {};
};
HaunchControls add_haunch_controls(const vw::Rect& sheet, int x, int y, int* haunched, int switch_code,
                                   int first_copy_code);
void set_copy_buttons_activity(const HaunchControls& controls, int haunched);

// The fields of one element, at the start and at the end.
struct FieldPair {
    int start = 0, end = 0;
};
// One row of a layout: its label, the fields it shows and the unit after them.
struct LayoutRow {
    std::string label;  // UTF-8
    FieldPair fields;
    std::string unit = "cm";
};
// Where a layout puts its columns, relative to its origin.
struct ColumnPlaces {
    int label_x = 10, start_x = 82, end_x = 197;
    int unit_start_x = 151, unit_end_x = 266;
    int first_row_y = 60, row_step = 25;
    int field_width = 55, field_height = 18;
};
// Moves the rows' fields into the two columns, names them after their labels ("$h_start",
// "$h_end"), makes the start fields active and the end fields active only while haunched,
// and draws the labels and units. The y of the row after the last.
int place_rows(int origin_x, int origin_y, const ColumnPlaces& places, std::span<const LayoutRow> rows, int haunched);
// Every field inactive and unnamed (before another shape's layout).
void retire_fields(std::span<const FieldPair> fields);
// The heads "STABANFANG" and "STABENDE" with a rule under them and a frame around the rows.
void draw_column_heads(int origin_x, int origin_y, const ColumnPlaces& places, int rows_end_y);
// Clears a layout area to the menu colour.
void clear_area(const vw::Rect& r);

}  // namespace editor::sections
