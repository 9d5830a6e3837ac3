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

constexpr int kExtremisationsKind = 0, kCollectivesKind = 1;
constexpr int kNoChoice = -1;
constexpr int kImperfectionBase = model::kImperfectionBase;

// Questions ----------------------------------------------------------------------------------

int run_radio_question(const char* title, const char* help_key, int width, int height, const char* heading,
                       std::initializer_list<const char*> labels, std::vector<int> activity, int* choice) {
    enum { close = 1, cancel = 2, ok = 3 };
    const int x1 = (vw::_NPIXEL_X - width) / 2, y1 = (vw::_NPIXEL_Y - height) / 2;
    vw::Define_Prop_Sheet_(x1, y1, x1 + width - 1, y1 + height - 1, ui(title).c_str());
    vw::Add_Help_to_PS_(help_key);
    int y = y1 + 36;
    if (heading) vw::Draw_Funny_Text_to_PS_(x1 + 10, y, ui(heading).c_str());
    int value = 0;
    for (const char* label : labels) {
        y += 22;
        vw::Add_Alternativ_Button_to_PS_({x1 + 20, y - 14, x1 + width - 20, y + 2}, {ui(label), "", -1, ""}, choice,
                                         value, 0, activity[static_cast<std::size_t>(value)]);
        ++value;
    }
    add_button({x1 + 10, y1 + height - 34, x1 + 90, y1 + height - 10}, "abbrechen", cancel);
    add_button({x1 + width - 90, y1 + height - 34, x1 + width - 10, y1 + height - 10}, "OK", ok);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    do code = vw::Edit_Prop_Sheet_();
    while (code != ok && code != cancel && code != close);
    vw::Undefine_Prop_Sheet_();
    return code;
}

// Factor choices ---------------------------------------------------------------------------

// 1 (unfavourable) when the action's two partial factors differ and the favourable one is not
// 0, so the user may choose between them; -1 for a single factor.
int factor_choice_of(const DesignCheckType& type, const Action& a, bool collectives) {
    const auto choosable = [&](double favourable, double unfavourable) {
        return collectives && favourable != unfavourable && favourable != 0 ? 1 : kNoChoice;
    };
    if (a.type == model::permanent) return choosable(type.gamma_g_favourable, type.gamma_g_unfavourable);
    if (a.type == model::variable) return choosable(type.gamma_q_favourable, type.gamma_q_unfavourable);
    return kNoChoice;
}

void prepare_factor_choices(model::Editor& editor, const DesignCheckType& type, bool collectives) {
    for (Action& a : editor.load_model.actions) a.factor_choice = factor_choice_of(type, a, collectives);
    for (LoadCase& c : editor.load_model.load_cases)
        c.factor_choice = c.number < kImperfectionBase && c.action ? c.action->factor_choice : kNoChoice;
}

int first_variable_action(model::Editor& editor) {
    int i = 0;
    for (const Action& a : editor.load_model.actions) {
        if (a.type == model::variable) return i;
        ++i;
    }
    return 0;
}

// The selection area -------------------------------------------------------------------------

// One row of the selection area: an action or a load case.
struct SelectionRow {
    Action* action = nullptr;
    LoadCase* load_case = nullptr;
    int& mark() const { return action ? action->mark : load_case->mark; }
    int& factor_choice() const { return action ? action->factor_choice : load_case->factor_choice; }
};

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

constexpr int kRowHeight = 15, kVisibleRows = 16, kSymbolLeft = 8, kSymbolRight = 23, kSymbolRoom = 15;

std::string row_text(const SelectionRow& r) {
    if (r.action) return model::format_text("%2d: %s", r.action->number, r.action->name.data());
    const int n = is_imperfection(*r.load_case) ? -(r.load_case->number - kImperfectionBase) : r.load_case->number;
    return model::format_text("%2d: %s", n, r.load_case->name.data());
}

// The text cut with " ..." to the width.
std::string fitted(std::string text, int width) {
    if (vw::pxQTxX_(text.c_str()) <= width) return text;
    while (!text.empty() && vw::pxQTxX_((text + " ...").c_str()) > width) text.pop_back();
    return text + " ...";
}

int row_colour(const SelectionRow& r) {
    const Action* a = r.action ? r.action : r.load_case->action;
    if (r.load_case && is_imperfection(*r.load_case)) return view::palette::light_green;
    if (!a || a->type == model::permanent) return view::palette::black;
    return a->type == model::special ? view::palette::red : view::palette::blue;
}

void fill_rect(int x1, int y1, int x2, int y2) {
    const int xs[] = {x1, x2, x2, x1}, ys[] = {y1, y1, y2, y2};
    vw::pxFill_(4, xs, ys, 0);
}

// The symbol of a factor choice: an up arrow for unfavourable, a down arrow for favourable,
// a bar for a single factor.
void draw_choice_symbol(int x, int y, int choice) {
    vw::pxFgc_(view::palette::black);
    const int cx = x + (kSymbolLeft + kSymbolRight) / 2 - 4, top = y + 3, bottom = y + kRowHeight - 4;
    if (choice == kNoChoice) {
        vw::pxLine_(cx - 4, (top + bottom) / 2, cx + 4, (top + bottom) / 2);
        return;
    }
    const int tip = choice == 1 ? top : bottom, base = choice == 1 ? bottom : top;
    vw::pxLine_(cx, top, cx, bottom);
    vw::pxLine_(cx - 3, tip + (base - tip) / 3, cx, tip);
    vw::pxLine_(cx + 3, tip + (base - tip) / 3, cx, tip);
}

class SelectionArea {
public:
    SelectionArea(model::Editor& editor, const SelectionShown& shown) : editor_(editor), shown_(shown) {}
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
        escape_ = vw::Add_Escape_Area_to_PS_(inner_, code);
        vw::Change_Activity_PS_(escape_, activity);
    }
    void set_activity(int activity) {
        vw::Change_Activity_PS_(area_, activity);
        vw::Change_Activity_PS_(escape_, activity);
        const int height = static_cast<int>(rows_.size()) * kRowHeight;
        vw::Change_Slider_Activity_PS_(area_, true,
                                       activity > 0 && height > inner_.y2 - inner_.y1 ? kActive : kInactive);
    }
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
        const int x0 = vw::_M_XPOS, y0 = vw::_M_YPOS;
        int x1 = x0, y1 = y0;
        const bool band = view::follow_press(x0, y0, inner_.x1, inner_.y1, inner_.x2, inner_.y2, &x1, &y1);
        const int pressed = row_at(y0);
        if (band) {
            toggle_range(pressed, row_at(y1));
        } else if (pressed >= 0) {
            const SelectionRow& r = rows_[static_cast<std::size_t>(pressed)];
            const int dx = x0 - inner_.x1;
            if (shown_.collectives && dx >= kSymbolLeft && dx <= kSymbolRight && r.factor_choice() != kNoChoice)
                r.factor_choice() = r.factor_choice() == 1 ? 0 : 1;
            else
                r.mark() = r.mark() ? 0 : 1;
        }
        redraw();
    }

private:
    int row_at(int y) const {
        const int row = (std::clamp(y, inner_.y1, inner_.y2) - inner_.y1 + offset_) / kRowHeight;
        return row < static_cast<int>(rows_.size()) ? row : static_cast<int>(rows_.size()) - 1;
    }
    void toggle_range(int from, int to) {
        if (from < 0 || to < 0) return;
        for (int i = std::min(from, to); i <= std::max(from, to); ++i) {
            int& m = rows_[static_cast<std::size_t>(i)].mark();
            m = m ? 0 : 1;
        }
    }
    void draw(int offset, vw::Rect v) {
        offset_ = offset;
        const bool symbols = shown_.collectives;
        const int text_x = v.x1 + 4 + (symbols ? kSymbolRoom + kSymbolLeft : 0);
        vw::pxView_(v.x1, v.y1, v.x2, v.y2);
        vw::pxFgc_(view::palette::background);
        fill_rect(v.x1, v.y1, v.x2, v.y2);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const int y = v.y1 + static_cast<int>(i) * kRowHeight - offset;
            if (y + kRowHeight < v.y1 || y > v.y2) continue;
            const SelectionRow& r = rows_[i];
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
    const SelectionShown& shown_;
    int area_ = 0, escape_ = 0, offset_ = 0;
};

// Filling the table ----------------------------------------------------------------------------

bool has_special_load(model::Editor& editor, const SelectionSettings& s) {
    if (s.rows_are_actions) {
        for (const Action& a : editor.load_model.actions)
            if (a.mark && a.type == model::special) return true;
        return false;
    }
    for (const LoadCase& c : editor.load_model.load_cases)
        if (c.mark && c.number > 0 && c.number < kImperfectionBase && c.action && c.action->type == model::special)
            return true;
    return false;
}

int marked_variable_actions(model::Editor& editor) {
    int n = 0;
    for (const Action& a : editor.load_model.actions)
        n += a.mark && (a.type == model::variable || a.type == model::restraint);
    return n;
}

// The design situation of the marked records; 0 when the user cancelled the question.
int situation_of(model::Editor& editor, const DesignCheckType& type, const SelectionSettings& s) {
    if (type.limit_state != model::kUltimateLimitState) {
        const int kind = ask_combination_kind(type);
        return kind == 0 ? 0 : accidental + kind;
    }
    if (!has_special_load(editor, s)) return persistent;
    if (s.rule != model::old_rule)
        show_lines({"Die Sonderlast bewirkt", "eine außergewöhnliche", "Bemesungssituation!"});
    return accidental;
}

CombinationRow action_row(const DesignCheckType& type, const Action& a, int situation, int rule) {
    const Factors f = factors_by_rule(type, a, situation, rule);
    CombinationRow row{a.number, ' ', f.psi_dom, f.psi_sub, f.gamma_sup, f.gamma_inf};
    if (rule == model::old_rule) row.gamma_inf = a.type == model::permanent ? f.gamma_sup : 0.0;
    return row;
}

CombinationRow load_case_row(const DesignCheckType& type, const LoadCase& c, int situation, int rule) {
    const bool imperfection = is_imperfection(c);
    CombinationRow row{imperfection ? -(c.number - kImperfectionBase) : c.number, '-', 1.0, 1.0, 1.0, 1.0};
    if (!imperfection && c.group >= 1 && c.group <= model::kAltGroupCount)
        row.group_letter = static_cast<char>('A' + c.group - 1);
    if (imperfection || !c.action) return row;
    const Factors f = factors_by_rule(type, *c.action, situation, rule);
    row.psi_dom = f.psi_dom, row.psi_sub = f.psi_sub, row.gamma_sup = f.gamma_sup, row.gamma_inf = f.gamma_inf;
    return row;
}

// A Lastkollektiv row keeps one combination factor and one partial factor (in psi_dom and
// gamma_sup): the leading one for the leading action (every row of a Nebenkombination), the
// favourable one when the user chose it.
CombinationRow collective_row(CombinationRow row, bool leading, int factor_choice) {
    const double psi = leading ? row.psi_dom : row.psi_sub;
    const double gamma = factor_choice == 0 ? row.gamma_inf : row.gamma_sup;
    return {row.number, 0, psi, 1.0, gamma, 1.0};
}

}  // namespace

// Questions ------------------------------------------------------------------------------------

int ask_combination_type(model::Editor& editor) {
    int& last = state(editor).last_combination_type;
    int choice = last;
    const int code = run_radio_question("Überlagerungstyp", "ASK_ETR_TYPE", 240, 140, nullptr,
                                        {"Extremierung", "Lastkollektiv"}, {kActive, kActive}, &choice);
    if (code != 3 && code != 1) return -1;
    return last = choice;
}

int ask_combination_kind(const DesignCheckType& type) {
    switch (type.service_combinations) {
        case model::rare_combination: return 1;
        case model::frequent_combination: return 2;
        case model::quasi_permanent: return 3;
        default: break;
    }
    const int bits[] = {model::rare_combination, model::frequent_combination, model::quasi_permanent};
    std::vector<int> activity;
    int choice = -1;
    for (int i = 0; i < 3; ++i) {
        const bool allowed = (type.service_combinations & bits[i]) != 0;
        activity.push_back(allowed ? kActive : kInactive);
        if (allowed && choice < 0) choice = i;
    }
    const int code = run_radio_question("Zusatzinformation", "ASK_KOMBINATION", 260, 170, "Bewertung der Kombination",
                                        {"seltene Kombination", "häufige Kombination", "quasi-ständige Kombination"},
                                        activity, &choice);
    // Without an admissible combination nothing can be chosen: as cancelled.
    if ((code != 3 && code != 1) || choice < 0) return 0;
    return choice + 1;
}

int choose_combination_kind(model::Editor& editor, const DesignCheckType& type) {
    constexpr int both = model::over_extremisations | model::over_collectives;
    if (type.combination_kinds == model::over_extremisations) return kExtremisationsKind;
    if (type.combination_kinds != both) return kCollectivesKind;
    const bool e = model::mode_meets_extremisations(editor, type), l = model::mode_meets_collectives(editor, type);
    if (e && !l) return kExtremisationsKind;
    if (!e || !l) return kCollectivesKind;
    const int mode_kind = editor.load_model.mode_filter.mode_kind;
    if (mode_kind == both) return ask_combination_type(editor);
    return mode_kind == model::over_extremisations ? kExtremisationsKind : kCollectivesKind;
}

void set_all_selected(model::Editor& editor, int on) {
    const SelectionShown& shown = state(editor).selection_shown;
    for (const SelectionRow& r : selection_rows(editor, shown.collectives, shown.rows_are_actions)) r.mark() = on;
}

std::optional<std::vector<CombinationRow>> fill_table_from_selection(model::Editor& editor, const DesignCheckType& type,
                                                                     const SelectionSettings& s) {
    const int situation = situation_of(editor, type, s);
    if (situation == 0) return std::nullopt;
    const bool secondary = s.collectives && s.rule == model::din18800 && s.kind == 1;
    if (s.rows_are_actions && secondary && situation != accidental && marked_variable_actions(editor) != 1)
        show_lines({"Nach DIN 18800 sollte bei", "Nebenkombinationen genau eine", "veränderliche Einwirkung",
                    "angegeben werden!"});
    const Action* leading = model::action_by_index(editor, s.leading_action);
    const bool by_leading = s.rule != model::din18800;
    std::vector<CombinationRow> rows;
    if (s.rows_are_actions) {
        for (const Action& a : editor.load_model.actions) {
            if (!a.mark) continue;
            const CombinationRow row = action_row(type, a, situation, s.rule);
            rows.push_back(
                s.collectives ? collective_row(row, secondary || (by_leading && &a == leading), a.factor_choice) : row);
        }
        return rows;
    }
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (!c.mark || c.number <= 0 || (!s.collectives && c.number >= kImperfectionBase)) continue;
        const CombinationRow row = load_case_row(type, c, situation, s.rule);
        const bool leads = secondary || (by_leading && c.action && c.action->number == s.leading_action + 1);
        rows.push_back(s.collectives ? collective_row(row, leads, c.factor_choice) : row);
    }
    return rows;
}

void keep_rows(model::Editor& editor, Combination& combination, std::vector<CombinationRow> rows) {
    for (CombinationRow& r : rows) {
        const Action* a = nullptr;
        if (combination.rows_are_actions) {
            a = editor.load_model.actions.find_first([&](const Action& x) { return x.number == r.number; });
        } else if (r.number > 0) {
            const LoadCase* c =
                editor.load_model.load_cases.find_first([&](const LoadCase& x) { return x.number == r.number; });
            a = c ? c->action : nullptr;
        }
        if (!a || a->type != model::variable) r.psi_dom = r.psi_sub = 1.0;
    }
    combination.rows = std::move(rows);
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

enum EditorState { no_combination = 0, selecting = 1, tabled = 2 };

const char* const kRuleNames[] = {"Eurocode", "DIN 18800", "alte Norm"};

std::string factor_text(double v) { return model::format_text("%4.2f", v); }

class CombinationEditor {
public:
    CombinationEditor(model::Editor& editor, DesignCheckType& type, DesignCheck& check, bool collectives)
        : editor_(editor),
          loads_(state(editor)),
          area_(editor, loads_.selection_shown),
          type_(type),
          check_(check),
          collectives_(collectives),
          list_(combinations_of(check, collectives ? CombinationKind::collectives : CombinationKind::extremisations)) {}

    void run() {
        model::renumber_actions(editor_);
        prepare_factor_choices(editor_, type_, collectives_);
        load(list_.head());
        define();
        for (;;) {
            const int code = vw::Edit_Prop_Sheet_();
            if (code == ed_ok || code == ed_close) break;
            if (handle(code)) redefine();
        }
        store();
        remember_place(place());
        vw::Undefine_Prop_Sheet_();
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
            leading_ = c->is_collective ? c->leading_action : first_variable_action(editor_);
            table_ = c->rows;
            state_ = c->rows.empty() ? selecting : tabled;
        }
        position_ = c ? combination_index(list_, c) + 1 : 0;
        list_index_ = std::max(0, static_cast<int>(position_) - 1);
        loads_.selection_shown = {collectives_, rows_are_actions_};
    }
    void store() {
        if (!current_) return;
        capture_table();
        current_->name = model::padded(name_, model::kCombinationNameLength).substr(0, model::kCombinationNameLength);
        current_->rows_are_actions = rows_are_actions_;
        current_->superposition_rule = rule_;
        current_->combination_kind = kind_;
        if (collectives_) current_->leading_action = leading_;
        keep_rows(editor_, *current_, state_ == tabled ? table_ : std::vector<CombinationRow>{});
        table_.clear();
    }

    // The table --------------------------------------------------------------------------
    void capture_table() {
        if (!table_item_) return;
        table_.clear();
        for (int r = 0; r < vw::Tabel_Row_Count_(table_item_); ++r) {
            auto cell = [&](int col) { return std::atof(vw::Tabel_Cell_(table_item_, r, col).c_str()); };
            CombinationRow row;
            row.number = static_cast<std::int32_t>(std::trunc(cell(0)));
            if (collectives_) {
                row.psi_dom = cell(1), row.gamma_sup = cell(2), row.group_letter = 0;
            } else {
                row.psi_dom = cell(1), row.psi_sub = cell(2), row.gamma_sup = cell(3), row.gamma_inf = cell(4);
                const std::string& letter = vw::Tabel_Cell_(table_item_, r, 5);
                const std::string_view t = model::trimmed(letter);
                row.group_letter = t.empty() ? ' ' : t.front();
            }
            table_.push_back(row);
        }
    }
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
        const int width = collectives_ ? 561 : 615, height = 456;
        const vw::Rect s = define_placed_sheet(place(), width, height,
                                               collectives_ ? "Lastkollektive" : "Extremierungen", "NEW_EXTREMES");
        vw::Set_Prop_Sheet_Menue_Break_(true);
        const char* what = collectives_ ? "Lastkollektiv" : "Extremierung";
        list_item_ = vw::Add_Stringlist_to_PS_({s.x1 + 10, s.y1 + 30, s.x1 + 190, s.y1 + 50}, 20, 16, 999, &list_index_,
                                               ed_list, kInactive);
        vw::Name_PS_Item_(list_item_, "combination_list");
        for (const Combination& c : list_) vw::Add_String_to_Stringlist_(list_item_, c.name.c_str());
        name_item_ = vw::Add_Text_to_PS_({s.x1 + 10, s.y1 + 30, s.x1 + 190, s.y1 + 50}, &name_,
                                         model::kCombinationNameLength, ed_name, kActive);
        vw::Name_PS_Item_(name_item_, "combination_name");
        drop_down_ = add_button({s.x1 + 192, s.y1 + 30, s.x1 + 210, s.y1 + 50}, "v", ed_drop_down);
        vw::Draw_Funny_Text_to_PS_(s.x1 + 220, s.y1 + 44, "lfd.Nr.");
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
        apply_activity();
        vw::Activate_Prop_Sheet_();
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
        role_item_ = 0;
        if (collectives_ && rule_ == model::eurocode) {
            vw::Draw_Funny_Text_to_PS_(s.x1 + 200, s.y1 + 134, ui("führende Einwirkung").c_str());
            role_item_ = vw::Add_Stringlist_to_PS_({s.x1 + 330, s.y1 + 120, s.x2 - 10, s.y1 + 140},
                                                   model::kActionNameLength, 16, 999, &leading_, ed_leading, kActive);
            vw::Name_PS_Item_(role_item_, "leading_action");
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
        area_.define({s.x1 + 10, top, s.x1 + 250, top + kVisibleRows * kRowHeight}, ed_area, kActive);
        table_item_ = vw::Add_Tabel_to_PS_({s.x1 + 260, top, s.x2 - 10, s.y2 - 44}, 14, 0, kActive);
        vw::Name_PS_Item_(table_item_, "combination_rows");
        vw::Add_Column_to_Tabel_(table_item_, rows_are_actions_ ? "Einw." : "LF", 3);
        // The headings: the symbol bytes of psi and gamma with their subscripts.
        const std::string psi = "\xB8", gamma = "\xC0";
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
        fill_table();
        add_button({s.x1 + 260, s.y2 - 34, s.x1 + 340, s.y2 - 10}, "abbrechen", ed_cancel, kInactive);
        add_button({s.x2 - 90, s.y2 - 34, s.x2 - 10, s.y2 - 10}, "OK", ed_ok);
    }
    void redefine() {
        capture_table();
        remember_place(place());
        vw::Undefine_Prop_Sheet_();
        define();
    }

    // Activity by state: 0 no combination, 1 selection, 2 table.
    void apply_activity() {
        const auto on = [](bool b) { return b ? kActive : kInactive; };
        const bool any = state_ != no_combination, selection = state_ == selecting, table = state_ == tabled;
        for (int item : {number_item_, name_item_, delete_item_}) vw::Change_Activity_PS_(item, on(any));
        vw::Change_Activity_PS_(drop_down_, on(table));
        vw::Change_Activity_PS_(new_item_, on(!selection));
        for (int item : {rule_item_, role_item_, selection_kind_item_, generate_item_})
            if (item) vw::Change_Activity_PS_(item, on(selection));
        area_.set_activity(on(selection));
        vw::Change_Activity_PS_(give_up_item_, on(table));
        vw::Change_Activity_PS_(table_item_, on(table));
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
            vw::Change_Column_Activity_Tabel_(table_item_, 5, kInactive);
        }
    }

    // The controls; true when the sheet is to be built anew.
    bool handle(int code) {
        switch (code) {
            case 0: return open_menu();
            case ed_name:
                if (current_) current_->name = model::padded(name_, model::kCombinationNameLength);
                return false;
            case ed_drop_down:
                vw::Change_Activity_PS_(list_item_, kActive);
                vw::Change_Activity_PS_(name_item_, kInactive);
                return false;
            case ed_list:
                store();
                load(combination_at(list_, list_index_));
                return true;
            case ed_number: return move_current();
            case ed_new: return make_new();
            case ed_delete: return delete_current();
            case ed_selection_kind:
                for (Action& a : editor_.load_model.actions) a.mark = 0;
                for (LoadCase& c : editor_.load_model.load_cases) c.mark = 0;
                loads_.selection_shown.rows_are_actions = rows_are_actions_;
                return true;
            case ed_rule: return true;
            case ed_leading: warn_if_not_variable(); return false;
            case ed_generate: return generate();
            case ed_give_up: return give_up();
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
        for (vw::MenuEntry& e : entries) e.callback = [this](int on) { set_all_selected(editor_, on); };
        if (vw::Menue_Manager_(entries, 15, vw::_M_XPOS, vw::_M_YPOS)) area_.redraw();
        return false;
    }
    bool move_current() {
        if (!current_) return false;
        position_ = std::clamp(std::trunc(position_), 1.0, static_cast<double>(list_.count()));
        move_combination(list_, combination_index(list_, current_), static_cast<int>(position_) - 1);
        list_index_ = static_cast<int>(position_) - 1;
        return true;
    }
    bool make_new() {
        store();
        Combination* c = new_combination(list_);
        c->name =
            model::padded(model::format_text(collectives_ ? "Lastkollektiv %d" : "Extremierung %d", list_.count()),
                          model::kCombinationNameLength);
        c->is_collective = collectives_ ? 1 : 0;
        c->superposition_rule = std::clamp(type_.superposition_rule, 0, 2);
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
        Combination* next = current_ == list_.head() ? current_->next : current_->prev;
        delete_combination(list_, current_);
        current_ = nullptr;
        load(next);
        if (!next) rows_are_actions_ = 1;
        return true;
    }
    void warn_if_not_variable() {
        const Action* a = model::action_by_index(editor_, leading_);
        if (a && a->type == model::variable) return;
        show_lines({"Warnung:", "Nur Einwirkungen vom Typ", "\"veränderliche Lasten\"", "können führend werden!"});
    }
    bool generate() {
        const std::optional<std::vector<CombinationRow>> rows =
            fill_table_from_selection(editor_, type_, {collectives_, rows_are_actions_, rule_, leading_, kind_});
        table_.clear();
        if (rows) {
            table_ = *rows;
            state_ = tabled;
        }
        table_item_ = 0;  // what the table showed is replaced
        return true;
    }
    bool give_up() {
        capture_table();
        for (const CombinationRow& r : table_) {
            if (rows_are_actions_) {
                if (Action* a =
                        editor_.load_model.actions.find_first([&](const Action& x) { return x.number == r.number; }))
                    a->mark = 1;
            } else {
                const int number = r.number < 0 ? kImperfectionBase - r.number : r.number;
                if (LoadCase* c =
                        editor_.load_model.load_cases.find_first([&](const LoadCase& x) { return x.number == number; }))
                    c->mark = 1;
            }
        }
        table_.clear();
        table_item_ = 0;
        state_ = selecting;
        return true;
    }

    model::Editor& editor_;
    LoadsState& loads_;
    SelectionArea area_;
    DesignCheckType& type_;
    DesignCheck& check_;
    bool collectives_;
    CombinationList& list_;
    Combination* current_ = nullptr;
    std::vector<CombinationRow> table_;
    EditorState state_ = no_combination;
    std::string name_;
    double position_ = 0;
    int list_index_ = 0, rows_are_actions_ = 0, rule_ = 0, kind_ = 0, leading_ = 0;
    int list_item_ = 0, name_item_ = 0, drop_down_ = 0, number_item_ = 0, delete_item_ = 0, new_item_ = 0;
    int selection_kind_item_ = 0, rule_item_ = 0, role_item_ = 0, generate_item_ = 0, give_up_item_ = 0;
    int table_item_ = 0;
};

}  // namespace

void edit_combinations(model::Editor& editor, DesignCheckType& type, DesignCheck& check) {
    const int kind = choose_combination_kind(editor, type);
    if (kind < 0) return;
    CombinationEditor(editor, type, check, kind == kCollectivesKind).run();
}

}  // namespace editor::loads
