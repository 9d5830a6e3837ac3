/*
 * Edits a design check's load collectives or extremisations in one property sheet.
 * CombinationEditor keeps the shown combination's values in members, loads them from a Combination
 * with load() and writes them back with store(); the sheet's controls are bound to these members
 * by pointer. A combination has one of three states: none shown, selecting actions or load cases
 * in the SelectionArea, or showing a table of rows generated from that selection. apply_activity
 * enables only the controls of the current state. Rows edited in the table stay in the widget
 * until capture_table copies them into table_, which must happen before the sheet is removed;
 * selection marks are kept on the Action and LoadCase objects themselves.
 */
#include "editor/loads/combination_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "editor/loads/combination_factors.h"
#include "editor/loads/combinations.h"
#include "editor/loads/loads_state.h"
#include "editor/loads/sheet_frame.h"
#include "editor/model/entry.h"
#include "editor/sheets/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::loads {

namespace {

namespace vw = platform::vemowin;
using model::Action;
using model::Combination;
using model::CombinationRow;
using model::DesignCheck;
using model::DesignCheckType;
using model::LoadCase;

// Offset between an imperfection load case's number and the number shown for it.
constexpr int kImperfectionBase = model::kImperfectionBase;

// The selection area -------------------------------------------------------------------------

// One row of the selection area: an action or a load case.
struct SelectionRow {
    // mark() and factor_choice() need one of the two pointers set: they read the action when it is
    // present, else the load case.
    Action* action = nullptr;
    LoadCase* load_case = nullptr;
    int& mark() const { return action ? action->mark : load_case->mark; }
    int& factor_choice() const { return action ? action->factor_choice : load_case->factor_choice; }
};

// rows_are_actions is the int flag of the sheet's selection list: nonzero lists every action, zero
// the load cases.
std::vector<SelectionRow> selection_rows(model::Editor& editor, bool collectives, int rows_are_actions) {
    std::vector<SelectionRow> rows;
    if (rows_are_actions) {
        for (Action& a : editor.load_model.actions) rows.push_back({&a, nullptr});
        return rows;
    }
    // Extremierungen take load cases only; Lastkollektive also imperfections.
    for (LoadCase& c : editor.load_model.load_cases)
        if (c.number > 0 && (collectives || c.number < kImperfectionBase)) rows.push_back({nullptr, &c});
    return rows;
}

// Row geometry in pixels: 16 rows of 15 give the area's 240-pixel height. The factor symbol sits 8
// to 23 pixels from the left edge, the span press tests for clicks on it.
constexpr int kRowHeight = 15, kVisibleRows = 16, kSymbolLeft = 8, kSymbolRight = 23, kSymbolRoom = 15;

std::string row_text(const SelectionRow& r) {
    if (r.action) return model::format_text("%2d: %s", r.action->number, r.action->name.data());
    // Imperfections show their offset from kImperfectionBase negated, so the case numbered
    // kImperfectionBase + 3 reads as -3; give_up maps the number back.
    const int n = is_imperfection(*r.load_case) ? -(r.load_case->number - kImperfectionBase) : r.load_case->number;
    return model::format_text("%2d: %s", n, r.load_case->name.data());
}

// The text cut with " ..." to the width.
std::string fitted(std::string text, int width) {
    // Text that fits is returned unchanged; otherwise one character at a time is dropped until
    // text plus " ..." fits, which can leave only " ...".
    if (vw::pxQTxX_(text.c_str()) <= width) return text;
    while (!text.empty() && vw::pxQTxX_((text + " ...").c_str()) > width) text.pop_back();
    return text + " ...";
}

int row_colour(const SelectionRow& r) {
    // A load case takes its colour from its action, which may be missing.
    const Action* a = r.action ? r.action : r.load_case->action;
    // Imperfections are checked first; then no action or a permanent one gives black, a special
    // one red, and any other type blue.
    if (r.load_case && is_imperfection(*r.load_case)) return view::palette::light_green;
    if (!a || a->type == model::permanent) return view::palette::black;
    return a->type == model::special ? view::palette::red : view::palette::blue;
}

void fill_rect(int x1, int y1, int x2, int y2) {
    // The rectangle's four corners, passed to pxFill_ as a polygon.
    const int xs[] = {x1, x2, x2, x1}, ys[] = {y1, y1, y2, y2};
    vw::pxFill_(4, xs, ys, 0);
}

// The symbol of a factor choice: an up arrow for unfavourable, a down arrow for favourable,
// a bar for a single factor.
void draw_choice_symbol(int x, int y, int choice) {
    vw::pxFgc_(view::palette::black);
    // With these constants cx = x + 11, and with a 15-pixel row the stroke runs from y + 3 to y +
    // 11.
    const int cx = x + (kSymbolLeft + kSymbolRight) / 2 - 4, top = y + 3, bottom = y + kRowHeight - 4;
    if (choice == kNoChoice) {
        vw::pxLine_(cx - 4, (top + bottom) / 2, cx + 4, (top + bottom) / 2);
        return;
    }
    // Choice 1 puts the tip at the top, an up arrow; any other choice except kNoChoice points
    // down.
    const int tip = choice == 1 ? top : bottom, base = choice == 1 ? bottom : top;
    vw::pxLine_(cx, top, cx, bottom);
    // The arrowhead strokes reach a third of the way from tip to base: 8 / 3 = 2 pixels with
    // integer division.
    vw::pxLine_(cx - 3, tip + (base - tip) / 3, cx, tip);
    vw::pxLine_(cx + 3, tip + (base - tip) / 3, cx, tip);
}

class SelectionArea {
public:
    SelectionArea(model::Editor& editor, const SelectionShown& shown) : editor_(editor), shown_(shown) {}
    // inner_ leaves room for the slider on the right. The scrolled content is as tall as all rows,
    // and the slider works only when that is taller than the visible part and the area is active.
    void define(vw::Rect r, int code, int activity) {
        rect_ = r;
        inner_ = {r.x1, r.y1, r.x2 - sheets::kSliderWidth, r.y2};
        rows_ = selection_rows(editor_, shown_.collectives, shown_.rows_are_actions);
        const int height = static_cast<int>(rows_.size()) * kRowHeight;
        area_ = vw::Add_Scrollable_Area_to_PS_(
            inner_, inner_.x2 - inner_.x1, height, [this](int, int, int oy, vw::Rect v) { draw(oy, v); }, activity);
        vw::Add_VSlider_to_Scrollable_Area_(area_, kRowHeight, activity);
        vw::Change_Slider_Activity_PS_(area_, true,
                                       activity > 0 && height > inner_.y2 - inner_.y1 ? kActive : kInactive);
        // A press over the rows reports code, which the editor routes back to press().
        escape_ = vw::Add_Escape_Area_to_PS_(inner_, code);
        vw::Change_Activity_PS_(escape_, activity);
    }
    // Same slider rule as in define: 10 rows are 150 pixels, less than the 240 visible, so the
    // slider stays inactive.
    void set_activity(int activity) {
        vw::Change_Activity_PS_(area_, activity);
        vw::Change_Activity_PS_(escape_, activity);
        const int height = static_cast<int>(rows_.size()) * kRowHeight;
        vw::Change_Slider_Activity_PS_(area_, true,
                                       activity > 0 && height > inner_.y2 - inner_.y1 ? kActive : kInactive);
    }
    // Fetches the rows anew, scrolls back to the top and resizes the content before redrawing.
    void reload() {
        rows_ = selection_rows(editor_, shown_.collectives, shown_.rows_are_actions);
        offset_ = 0;
        vw::Resize_Origin_of_Scrollable_Area_PS_(area_, inner_.x2 - inner_.x1,
                                                 static_cast<int>(rows_.size()) * kRowHeight);
        vw::Set_Scrollable_Area_PS_(area_, 0, 0);
        redraw();
    }
    void redraw() { draw(offset_, inner_); }
    bool contains(int x, int y) const { return inner_.contains(x, y); }

    // A click toggles the row's mark, or its factor choice on the symbol; a drag toggles the
    // marks from the pressed row to the released one.
    void press() {
        // Starts from the mouse position of the press that produced the escape code.
        const int x0 = vw::_M_XPOS, y0 = vw::_M_YPOS;
        int x1 = x0, y1 = y0;
        // follow_press tracks the drag inside the area; true means a band was dragged, with its
        // end in x1 and y1.
        const bool band = view::follow_press(x0, y0, inner_.x1, inner_.y1, inner_.x2, inner_.y2, &x1, &y1);
        const int pressed = row_at(y0);
        if (band) {
            toggle_range(pressed, row_at(y1));
        } else if (pressed >= 0) {
            const SelectionRow& r = rows_[static_cast<std::size_t>(pressed)];
            const int dx = x0 - inner_.x1;
            // In collectives, a click on the symbol column flips the factor choice between 1 and
            // 0; rows without a choice and clicks elsewhere toggle the mark.
            if (shown_.collectives && dx >= kSymbolLeft && dx <= kSymbolRight && r.factor_choice() != kNoChoice)
                r.factor_choice() = r.factor_choice() == 1 ? 0 : 1;
            else
                r.mark() = r.mark() ? 0 : 1;
        }
        redraw();
    }

private:
    int row_at(int y) const {
        // y is clamped into the area, shifted by the scroll offset and divided by the row height:
        // y = inner_.y1 + 40 at offset 30 gives 70 / 15 = row 4. Below the last row the last row
        // is returned, and with no rows the result is -1.
        const int row = (std::clamp(y, inner_.y1, inner_.y2) - inner_.y1 + offset_) / kRowHeight;
        return row < static_cast<int>(rows_.size()) ? row : static_cast<int>(rows_.size()) - 1;
    }
    void toggle_range(int from, int to) {
        // -1 comes only from an empty row list; nothing toggles then.
        if (from < 0 || to < 0) return;
        // Both ends count, and the drag direction does not matter; each row in between flips, so
        // marked rows in the range become unmarked.
        for (int i = std::min(from, to); i <= std::max(from, to); ++i) {
            int& m = rows_[static_cast<std::size_t>(i)].mark();
            m = m ? 0 : 1;
        }
    }
    void draw(int offset, vw::Rect v) {
        // Remembers the offset so row_at and redraw use the scrolled position.
        offset_ = offset;
        const bool symbols = shown_.collectives;
        // With symbols, the text starts 27 pixels in, after the symbol column.
        const int text_x = v.x1 + 4 + (symbols ? kSymbolRoom + kSymbolLeft : 0);
        // Clips drawing to the view rectangle; the last line resets the clip to the whole screen.
        vw::pxView_(v.x1, v.y1, v.x2, v.y2);
        vw::pxFgc_(view::palette::background);
        fill_rect(v.x1, v.y1, v.x2, v.y2);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const int y = v.y1 + static_cast<int>(i) * kRowHeight - offset;
            // Skips rows wholly outside the view.
            if (y + kRowHeight < v.y1 || y > v.y2) continue;
            const SelectionRow& r = rows_[i];
            // Marked rows are drawn on yellow.
            vw::pxFgc_(r.mark() ? view::palette::yellow : view::palette::background);
            fill_rect(v.x1, y, v.x2, y + kRowHeight - 1);
            if (symbols) draw_choice_symbol(v.x1, y, r.factor_choice());
            vw::pxFgc_(row_colour(r));
            const std::string text = fitted(row_text(r), v.x2 - text_x - 2);
            vw::pxText_(text_x, y + kRowHeight - 3, text.c_str(), static_cast<int>(text.size()));
        }
        vw::pxView_(0, 0, vw::_NPIXEL_X - 1, vw::_NPIXEL_Y - 1);
    }

    vw::Rect rect_, inner_;
    std::vector<SelectionRow> rows_;
    model::Editor& editor_;
    // Held by reference, so changes to the loads state's selection_shown reach the next define or
    // reload.
    const SelectionShown& shown_;
    // Sheet item handles and the current scroll offset in pixels.
    int area_ = 0, escape_ = 0, offset_ = 0;
};

}  // namespace

// Sets or clears the mark of every row the selection area would list now, using the kind shown in
// the loads state.
void set_all_selected(model::Editor& editor, int on) {
    const SelectionShown& shown = state(editor).selection_shown;
    for (const SelectionRow& r : selection_rows(editor, shown.collectives, shown.rows_are_actions)) r.mark() = on;
}

// The editor -----------------------------------------------------------------------------------

namespace {

enum EditorCode {
    ed_close = 1,
    ed_list = 2,
    ed_name = 3,
    ed_drop_down = 4,
    ed_number = 5,
    ed_delete = 6,
    ed_new = 7,
    ed_selection_kind = 8,
    ed_rule = 9,
    ed_leading = 10,
    ed_kind = 11,
    ed_generate = 12,
    ed_give_up = 13,
    ed_area = 14,
    ed_cancel = 15,
    ed_ok = 16,
};

// no_combination: nothing to edit; selecting: rows are chosen in the selection area; tabled: the
// generated table is edited.
enum EditorState { no_combination = 0, selecting = 1, tabled = 2 };

// In the order of the rule values; rule_ is clamped to 0..2 so it can index them.
const char* const kRuleNames[] = {"Eurocode", "DIN 18800", "alte Norm"};

// Two decimals, as the table shows factors; capture_table reads them back with atof.
std::string factor_text(double v) { return model::format_text("%4.2f", v); }

class CombinationEditor {
public:
    // The check's list of collectives or extremisations is chosen once here. loads_ must be set up
    // before area_, which takes its selection_shown by reference, and the member order ensures
    // that.
    CombinationEditor(model::Editor& editor, DesignCheckType& type, DesignCheck& check, bool collectives)
        : editor_(editor),
          loads_(state(editor)),
          area_(editor, loads_.selection_shown),
          type_(type),
          check_(check),
          collectives_(collectives),
          list_(combinations_of(check, collectives ? CombinationKind::collectives : CombinationKind::extremisations)) {}

    void run() {
        // Actions and factor choices are prepared before the first combination is loaded and
        // drawn.
        model::renumber_actions(editor_);
        prepare_factor_choices(editor_, type_, collectives_);
        // Starts on the first combination, or in the no-combination state when the list is empty.
        load(list_.head());
        define();
        for (;;) {
            const int code = vw::Edit_Prop_Sheet_();
            // OK and close both end the loop and keep the edits through store below; the cancel
            // button is added inactive.
            if (code == ed_ok || code == ed_close) break;
            // A true result rebuilds the sheet so it follows the new state.
            if (handle(code)) redefine();
        }
        // Runs before the sheet is undefined, while the table widget still exists for
        // capture_table.
        store();
        remember_place(place());
        vw::Undefine_Prop_Sheet_();
        // Combinations are renumbered after all edits.
        renumber_combinations(list_);
    }

private:
    SheetPlace& place() { return loads_.places.combinations; }

    // The shown combination and its fields ------------------------------------------------
    void load(Combination* c) {
        current_ = c;
        table_.clear();
        table_item_ = 0;  // the sheet's table shows another combination
        if (!c) {
            // No combination: a blank name and defaults taken from the check type.
            name_ = std::string(model::kCombinationNameLength, ' ');
            rows_are_actions_ = collectives_ ? 0 : 1;
            rule_ = std::clamp(type_.superposition_rule, 0, 2);
            kind_ = 0;
            leading_ = first_variable_action(editor_);
            state_ = no_combination;
        } else {
            name_ = c->name;
            rows_are_actions_ = c->rows_are_actions;
            rule_ = std::clamp(c->superposition_rule, 0, 2);
            kind_ = c->combination_kind;
            // Only collectives store a leading action; otherwise the first variable action is
            // shown.
            leading_ = c->is_collective ? c->leading_action : first_variable_action(editor_);
            table_ = c->rows;
            // A combination without rows is still being selected; one with rows shows its table.
            state_ = c->rows.empty() ? selecting : tabled;
        }
        // position_ is 1-based for the number field and 0 without a combination; list_index_ is
        // its 0-based form, never below 0.
        position_ = c ? combination_index(list_, c) + 1 : 0;
        list_index_ = std::max(0, static_cast<int>(position_) - 1);
        // Tells the selection area which rows to list for this combination.
        loads_.selection_shown = {collectives_, rows_are_actions_};
    }
    void store() {
        if (!current_) return;
        // Copies the table widget's edits into table_ first; without this, typed values would be
        // lost.
        capture_table();
        // Padded to the fixed length and cut to it, so a longer typed name is truncated.
        current_->name = model::padded(name_, model::kCombinationNameLength).substr(0, model::kCombinationNameLength);
        current_->rows_are_actions = rows_are_actions_;
        current_->superposition_rule = rule_;
        current_->combination_kind = kind_;
        if (collectives_) current_->leading_action = leading_;
        // Rows are kept only in the table state; a combination still being selected keeps none.
        keep_rows(editor_, *current_, state_ == tabled ? table_ : std::vector<CombinationRow>{});
        table_.clear();
    }

    // The table --------------------------------------------------------------------------
    void capture_table() {
        // 0 means no widget shows table_, because another combination was loaded or the rows were
        // replaced, so table_ already holds what must be kept.
        if (!table_item_) return;
        table_.clear();
        for (int r = 0; r < vw::Tabel_Row_Count_(table_item_); ++r) {
            auto cell = [&](int col) { return std::atof(vw::Tabel_Cell_(table_item_, r, col).c_str()); };
            CombinationRow row;
            // Numbers are truncated, so a typed 3.7 becomes 3; negative numbers name
            // imperfections.
            row.number = static_cast<std::int32_t>(std::trunc(cell(0)));
            if (collectives_) {
                // Collectives have three columns: number, psi and gamma F.
                row.psi_dom = cell(1), row.gamma_sup = cell(2), row.group_letter = 0;
            } else {
                // Extremisations have six. Column 5 holds the group letter: its first non-blank
                // character is kept, and a blank cell gives ' '.
                row.psi_dom = cell(1), row.psi_sub = cell(2), row.gamma_sup = cell(3), row.gamma_inf = cell(4);
                const std::string& letter = vw::Tabel_Cell_(table_item_, r, 5);
                const std::string_view t = model::trimmed(letter);
                row.group_letter = t.empty() ? ' ' : t.front();
            }
            table_.push_back(row);
        }
    }
    // The inverse of capture_table, with the same column order; a zero group letter is shown as a
    // blank.
    void fill_table() {
        vw::Clear_Tabel_(table_item_);
        for (const CombinationRow& r : table_) {
            std::vector<std::string> cells{model::format_text("%3.0f", static_cast<double>(r.number))};
            if (collectives_) {
                cells.push_back(factor_text(r.psi_dom));
                cells.push_back(factor_text(r.gamma_sup));
            } else {
                for (double v : {r.psi_dom, r.psi_sub, r.gamma_sup, r.gamma_inf}) cells.push_back(factor_text(v));
                cells.push_back(std::string(1, r.group_letter ? r.group_letter : ' '));
            }
            vw::Add_Row_to_Tabel_(table_item_, cells);
        }
    }

    // The sheet ----------------------------------------------------------------------------
    void define() {
        // Extremisations need the wider sheet for their six table columns.
        const int width = collectives_ ? 561 : 615, height = 456;
        const vw::Rect s = define_placed_sheet(place(), width, height,
                                               collectives_ ? "Lastkollektive" : "Extremierungen", "NEW_EXTREMES");
        vw::Set_Prop_Sheet_Menue_Break_(true);
        const char* what = collectives_ ? "Lastkollektiv" : "Extremierung";
        // The list and the name field share one rectangle; the list starts inactive, and the
        // drop-down button makes it active and the name field inactive.
        list_item_ = vw::Add_Stringlist_to_PS_({s.x1 + 10, s.y1 + 30, s.x1 + 190, s.y1 + 50}, 20, 16, 999, &list_index_,
                                               ed_list, kInactive);
        vw::Name_PS_Item_(list_item_, "combination_list");
        for (const Combination& c : list_) vw::Add_String_to_Stringlist_(list_item_, c.name.c_str());
        // Typed names go to name_, and ed_name copies them into the combination at once.
        name_item_ = vw::Add_Text_to_PS_({s.x1 + 10, s.y1 + 30, s.x1 + 190, s.y1 + 50}, &name_,
                                         model::kCombinationNameLength, ed_name, kActive);
        vw::Name_PS_Item_(name_item_, "combination_name");
        drop_down_ = add_button({s.x1 + 192, s.y1 + 30, s.x1 + 210, s.y1 + 50}, "v", ed_drop_down);
        vw::Draw_Funny_Text_to_PS_(s.x1 + 220, s.y1 + 44, "lfd.Nr.");
        // The 1-based position is editable; ed_number moves the combination there.
        number_item_ = vw::Add_Float_to_PS_({s.x1 + 265, s.y1 + 30, s.x1 + 310, s.y1 + 50}, &position_, "%4.0f",
                                            ed_number, kActive);
        vw::Name_PS_Item_(number_item_, "combination_position");
        delete_item_ = vw::Add_Single_Button_to_PS_(
            {s.x1 + 315, s.y1 + 30, s.x1 + 340, s.y1 + 50},
            {"", "extrbuts.bmp", 0, ui(std::string("aktuelle\n") + what + "\nlöschen")}, ed_delete, kActive);
        new_item_ =
            vw::Add_Single_Button_to_PS_({s.x1 + 345, s.y1 + 30, s.x1 + 395, s.y1 + 50},
                                         {"neu", "", -1, std::string("neue\n") + what + "\nerzeugen"}, ed_new, kActive);
        vw::Add_Picture_to_PS_({s.x1 + 405, s.y1 + 28, s.x2 - 10, s.y1 + 60}, "extrbuts.bmp");
        vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 74, ui("für den Nachweis:").c_str());
        vw::Draw_Funny_Text_to_PS_(s.x1 + 130, s.y1 + 74, check_.name.c_str(), true);
        define_middle(s);
        define_bottom(s);
        // Activity is set after all items exist, since it uses their handles.
        apply_activity();
        vw::Activate_Prop_Sheet_();
        // The area paints itself directly with pixel calls, so it is drawn after the sheet is
        // active.
        area_.redraw();
    }
    void define_middle(const vw::Rect& s) {
        vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 104, "Auswahl");
        selection_kind_item_ = vw::Add_Stringlist_to_PS_({s.x1 + 70, s.y1 + 90, s.x1 + 180, s.y1 + 110}, 12, 2, 2,
                                                         &rows_are_actions_, ed_selection_kind, kActive);
        vw::Name_PS_Item_(selection_kind_item_, "selection_kind");
        vw::Add_String_to_Stringlist_(selection_kind_item_, ui("Lastfälle   ").c_str());
        vw::Add_String_to_Stringlist_(selection_kind_item_, "Einwirkungen");
        vw::Draw_Funny_Text_to_PS_(s.x1 + 200, s.y1 + 104, ui("Überlagerungsregel").c_str());
        rule_item_ = vw::Add_Stringlist_to_PS_({s.x1 + 330, s.y1 + 90, s.x1 + 430, s.y1 + 110}, 9, 3, 3, &rule_,
                                               ed_rule, kActive);
        vw::Name_PS_Item_(rule_item_, "rule");
        for (const char* r : kRuleNames) vw::Add_String_to_Stringlist_(rule_item_, r);
        // 0 marks that no role control exists; apply_activity skips it.
        role_item_ = 0;
        // The role control depends on rule_, which is why a rule change rebuilds the sheet:
        // Eurocode collectives pick a leading action, DIN 18800 collectives a main or secondary
        // combination, and all other cases show none.
        if (collectives_ && rule_ == model::eurocode) {
            vw::Draw_Funny_Text_to_PS_(s.x1 + 200, s.y1 + 134, ui("führende Einwirkung").c_str());
            role_item_ = vw::Add_Stringlist_to_PS_({s.x1 + 330, s.y1 + 120, s.x2 - 10, s.y1 + 140},
                                                   model::kActionNameLength, 16, 999, &leading_, ed_leading, kActive);
            vw::Name_PS_Item_(role_item_, "leading_action");
            // Lists every action in order, so leading_ is an index into the action list.
            for (const Action& a : editor_.load_model.actions) vw::Add_String_to_Stringlist_(role_item_, a.name.data());
        } else if (collectives_ && rule_ == model::din18800) {
            vw::Draw_Funny_Text_to_PS_(s.x1 + 200, s.y1 + 134, "Kombination");
            role_item_ = vw::Add_Stringlist_to_PS_({s.x1 + 330, s.y1 + 120, s.x2 - 10, s.y1 + 140}, 16, 2, 2, &kind_,
                                                   ed_kind, kActive);
            vw::Name_PS_Item_(role_item_, "combination_kind");
            vw::Add_String_to_Stringlist_(role_item_, "Hauptkombination");
            vw::Add_String_to_Stringlist_(role_item_, "Nebenkombination");
        }
        generate_item_ = vw::Add_Single_Button_to_PS_(
            {s.x1 + 10, s.y1 + 148, s.x1 + 60, s.y1 + 174},
            {"", "extrbuts.bmp", 1, "Auswahl beenden,\nTabelleninhalt generieren"}, ed_generate, kActive);
        give_up_item_ = vw::Add_Single_Button_to_PS_(
            {s.x1 + 70, s.y1 + 148, s.x1 + 120, s.y1 + 174},
            {"", "extrbuts.bmp", 2, "Tabelleninhalt aufgeben,\nAuswahl aktivieren"}, ed_give_up, kActive);
    }
    void define_bottom(const vw::Rect& s) {
        const int top = s.y1 + 182;
        // Sixteen rows of 15 pixels high.
        area_.define({s.x1 + 10, top, s.x1 + 250, top + kVisibleRows * kRowHeight}, ed_area, kActive);
        // A new table handle; the one from the previous definition no longer exists.
        table_item_ = vw::Add_Tabel_to_PS_({s.x1 + 260, top, s.x2 - 10, s.y2 - 44}, 14, 0, kActive);
        vw::Name_PS_Item_(table_item_, "combination_rows");
        // The number column's heading follows the selection kind: actions or load cases.
        vw::Add_Column_to_Tabel_(table_item_, rows_are_actions_ ? "Einw." : "LF", 3);
        // The headings: the symbol bytes of psi and gamma with their subscripts.
        const std::string psi = "\xB8", gamma = "\xC0";
        // This column order must match the cell indices in capture_table, fill_table and
        // apply_activity.
        if (collectives_) {
            vw::Add_Column_to_Tabel_(table_item_, psi.c_str(), 4);
            vw::Add_Column_to_Tabel_(table_item_, (gamma + "F").c_str(), 4);
        } else {
            vw::Add_Column_to_Tabel_(table_item_, (psi + "dom").c_str(), 4);
            vw::Add_Column_to_Tabel_(table_item_, (psi + "sub").c_str(), 4);
            vw::Add_Column_to_Tabel_(table_item_, (gamma + "sup").c_str(), 4);
            vw::Add_Column_to_Tabel_(table_item_, (gamma + "inf").c_str(), 4);
            vw::Add_Column_to_Tabel_(table_item_, "Typ", 3);
        }
        // Refills from table_, which capture_table or generate set before the rebuild.
        fill_table();
        add_button({s.x1 + 260, s.y2 - 34, s.x1 + 340, s.y2 - 10}, "abbrechen", ed_cancel, kInactive);
        add_button({s.x2 - 90, s.y2 - 34, s.x2 - 10, s.y2 - 10}, "OK", ed_ok);
    }
    void redefine() {
        // Captures the table edits while the old widget still exists; if table_item_ was reset,
        // table_ is kept as it was set.
        capture_table();
        remember_place(place());
        vw::Undefine_Prop_Sheet_();
        define();
    }

    // Activity by state: 0 no combination, 1 selection, 2 table.
    void apply_activity() {
        const auto on = [](bool b) { return b ? kActive : kInactive; };
        const bool any = state_ != no_combination, selection = state_ == selecting, table = state_ == tabled;
        // Number, name and delete need a combination.
        for (int item : {number_item_, name_item_, delete_item_}) vw::Change_Activity_PS_(item, on(any));
        vw::Change_Activity_PS_(drop_down_, on(table));
        // New is blocked only while selecting.
        vw::Change_Activity_PS_(new_item_, on(!selection));
        for (int item : {rule_item_, role_item_, selection_kind_item_, generate_item_})
            if (item) vw::Change_Activity_PS_(item, on(selection));
        area_.set_activity(on(selection));
        vw::Change_Activity_PS_(give_up_item_, on(table));
        vw::Change_Activity_PS_(table_item_, on(table));
        // Under the old rule, the psi and gamma_inf columns stay read-only; the number column and
        // gamma F or gamma_sup are editable whenever the table is shown.
        const bool factors = table && rule_ != model::old_rule;
        vw::Change_Column_Activity_Tabel_(table_item_, 0, on(table));
        if (collectives_) {
            vw::Change_Column_Activity_Tabel_(table_item_, 1, on(factors));
            vw::Change_Column_Activity_Tabel_(table_item_, 2, on(table));
        } else {
            vw::Change_Column_Activity_Tabel_(table_item_, 1, on(factors));
            vw::Change_Column_Activity_Tabel_(table_item_, 2, on(factors));
            vw::Change_Column_Activity_Tabel_(table_item_, 3, on(table));
            vw::Change_Column_Activity_Tabel_(table_item_, 4, on(factors));
            // The group letter is never editable.
            vw::Change_Column_Activity_Tabel_(table_item_, 5, kInactive);
        }
    }

    // The controls; true when the sheet is to be built anew.
    bool handle(int code) {
        switch (code) {
            // Code 0 goes to open_menu, which acts only on a right press inside the selection area
            // while selecting.
            case 0: return open_menu();
            case ed_name:
                // The name is written at once; store pads it again later.
                if (current_) current_->name = model::padded(name_, model::kCombinationNameLength);
                return false;
            case ed_drop_down:
                // Shows the list in place of the name field without a rebuild.
                vw::Change_Activity_PS_(list_item_, kActive);
                vw::Change_Activity_PS_(name_item_, kInactive);
                return false;
            case ed_list:
                // The shown combination is stored before list_index_, already set by the list,
                // loads another one.
                store();
                load(combination_at(list_, list_index_));
                return true;
            case ed_number: return move_current();
            case ed_new: return make_new();
            case ed_delete: return delete_current();
            case ed_selection_kind:
                // Switching between load cases and actions clears every mark on both, so no hidden
                // selection carries over.
                for (Action& a : editor_.load_model.actions) a.mark = 0;
                for (LoadCase& c : editor_.load_model.load_cases) c.mark = 0;
                // The area lists the other kind after the rebuild.
                loads_.selection_shown.rows_are_actions = rows_are_actions_;
                return true;
            // A rule change only rebuilds, which swaps the role control.
            case ed_rule: return true;
            // The leading action is kept even when the warning shows.
            case ed_leading: warn_if_not_variable(); return false;
            case ed_generate: return generate();
            case ed_give_up: return give_up();
            // The escape code from the selection area.
            case ed_area: area_.press(); return false;
            default: return false;
        }
    }
    bool open_menu() {
        if (!vw::_M_RIGHT || state_ != selecting || !area_.contains(vw::_M_XPOS, vw::_M_YPOS)) return false;
        std::vector<vw::MenuEntry> entries(2);
        entries[0].label = ui("alle auswählen");
        entries[0].argument = 1;
        entries[1].label = ui("alle abwählen");
        entries[1].argument = 0;
        // Both entries call set_all_selected with their argument: 1 marks every listed row, 0
        // clears them.
        for (vw::MenuEntry& e : entries) e.callback = [this](int on) { set_all_selected(editor_, on); };
        // Redraws only when the menu manager returns true.
        if (vw::Menue_Manager_(entries, 15, vw::_M_XPOS, vw::_M_YPOS)) area_.redraw();
        return false;
    }
    bool move_current() {
        if (!current_) return false;
        // The typed position is truncated and clamped to 1..count: 7.6 with five combinations
        // gives 5, and 0 gives 1.
        position_ = std::clamp(std::trunc(position_), 1.0, static_cast<double>(list_.count()));
        // combination_index gives the current 0-based place; the target is position - 1.
        move_combination(list_, combination_index(list_, current_), static_cast<int>(position_) - 1);
        list_index_ = static_cast<int>(position_) - 1;
        // Rebuild so the list shows the new order.
        return true;
    }
    bool make_new() {
        // Stores the shown combination before switching to the new one.
        store();
        Combination* c = new_combination(list_);
        // Numbered with the list's count once the new combination is added.
        c->name =
            model::padded(model::format_text(collectives_ ? "Lastkollektiv %d" : "Extremierung %d", list_.count()),
                          model::kCombinationNameLength);
        c->is_collective = collectives_ ? 1 : 0;
        c->superposition_rule = std::clamp(type_.superposition_rule, 0, 2);
        // Collectives start on load cases and extremisations on actions, as in load() without a
        // combination.
        c->rows_are_actions = collectives_ ? 0 : 1;
        if (collectives_) c->leading_action = first_variable_action(editor_);
        load(c);
        return true;
    }
    bool delete_current() {
        if (!current_) return false;
        const bool ok = collectives_ ? ask_lines({"aktuelles", "Lastkollektiv", "löschen?"}, 1)
                                     : ask_lines({"aktuelle", "Extremierung", "löschen?"}, 1);
        if (!ok) return false;
        // Shows a neighbour next: the following one when the head is deleted, else the preceding
        // one; null when the list becomes empty.
        Combination* next = current_ == list_.head() ? current_->next : current_->prev;
        delete_combination(list_, current_);
        // Cleared so nothing refers to the deleted combination.
        current_ = nullptr;
        load(next);
        // With the list empty, the selection kind is set to actions.
        if (!next) rows_are_actions_ = 1;
        return true;
    }
    void warn_if_not_variable() {
        // leading_ is an index into the action list; an index that matches no action also warns.
        const Action* a = model::action_by_index(editor_, leading_);
        if (a && a->type == model::variable) return;
        show_lines({"Warnung:", "Nur Einwirkungen vom Typ", "\"veränderliche Lasten\"", "können führend werden!"});
    }
    bool generate() {
        // Builds rows from the current marks and settings; no value means nothing could be
        // generated, and the state stays unchanged.
        const std::optional<std::vector<CombinationRow>> rows =
            fill_table_from_selection(editor_, type_, {collectives_, rows_are_actions_, rule_, leading_, kind_});
        // The old rows are dropped in either case.
        table_.clear();
        if (rows) {
            table_ = *rows;
            state_ = tabled;
        }
        table_item_ = 0;  // what the table showed is replaced
        return true;
    }
    bool give_up() {
        // Keeps the table edits before their numbers are read.
        capture_table();
        // Marks the action or load case each row names, so the selection resumes from the table;
        // existing marks are not cleared.
        for (const CombinationRow& r : table_) {
            if (rows_are_actions_) {
                if (Action* a =
                        editor_.load_model.actions.find_first([&](const Action& x) { return x.number == r.number; }))
                    a->mark = 1;
            } else {
                // Negative row numbers are imperfections: -3 maps back to kImperfectionBase + 3.
                const int number = r.number < 0 ? kImperfectionBase - r.number : r.number;
                if (LoadCase* c =
                        editor_.load_model.load_cases.find_first([&](const LoadCase& x) { return x.number == number; }))
                    c->mark = 1;
            }
        }
        table_.clear();
        // Reset so the rebuild does not capture the old table again.
        table_item_ = 0;
        state_ = selecting;
        return true;
    }

    model::Editor& editor_;
    // The editor's loads state, with the sheet places and the selection kind shown.
    LoadsState& loads_;
    SelectionArea area_;
    DesignCheckType& type_;
    DesignCheck& check_;
    bool collectives_;
    // The check's list being edited; current_ points into it.
    CombinationList& list_;
    Combination* current_ = nullptr;
    // Rows of the shown combination while the sheet runs; store writes them into the combination.
    std::vector<CombinationRow> table_;
    EditorState state_ = no_combination;
    std::string name_;
    // A double because a float field edits it.
    double position_ = 0;
    // Values bound to the sheet's controls.
    int list_index_ = 0, rows_are_actions_ = 0, rule_ = 0, kind_ = 0, leading_ = 0;
    // Item handles from the current sheet definition; each define replaces them.
    int list_item_ = 0, name_item_ = 0, drop_down_ = 0, number_item_ = 0, delete_item_ = 0, new_item_ = 0;
    int selection_kind_item_ = 0, rule_item_ = 0, role_item_ = 0, generate_item_ = 0, give_up_item_ = 0;
    // 0 whenever no table widget shows table_, which tells capture_table to leave table_ alone.
    int table_item_ = 0;
};

}  // namespace

void edit_combinations(model::Editor& editor, DesignCheckType& type, DesignCheck& check) {
    // A negative result means nothing was chosen; kCollectivesKind selects collectives, and any
    // other value extremisations.
    const int kind = choose_combination_kind(editor, type);
    if (kind < 0) return;
    CombinationEditor(editor, type, check, kind == kCollectivesKind).run();
}

}  // namespace editor::loads
