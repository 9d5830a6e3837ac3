// The sheets and notices of the automatic generation.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/loads/generation.h"
#include "editor/loads/loads_state.h"
#include "editor/loads/sheet_frame.h"
#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::loads {

namespace {

namespace vw = platform::vemowin;
using model::DesignCheck;
using model::DesignCheckType;

// Runs whose announced total is below 11 combinations pause 50 ms at every step. For example, a
// total of 10 pauses on each step and a total of 11 never does. Every notice then stays up 1000 ms
// before it closes.
constexpr int kPauseBelowTotal = 11;
constexpr int kStepPauseMs = 50, kEndPauseMs = 1000;

// Each action of type model::special adds 1 through the bool-to-int conversion. The generators
// receive this count, and only the result message uses it.
int count_special_actions(model::Editor& editor) {
    int n = 0;
    for (const model::Action& a : editor.load_model.actions) n += a.type == model::special;
    return n;
}

// The option sheets use this to grey out the "without imperfection" boxes while no load case of
// kind 2 exists.
bool has_imperfections(model::Editor& editor) { return model::count_load_cases(editor, 2) > 0; }

// The progress notice: its count is redrawn when it changed.
class ProgressNotice {
public:
    // The total is fixed here. generate builds the notice from the first progress report, so the
    // announced_total of that report is the one shown.
    explicit ProgressNotice(double total) : total_(total) {
        vw::Init_Message_();
        vw::Fill_Message_("Moment bitte");
        vw::Fill_Message_(model::format_text("untersuche %.0f Kombinationen", total).c_str());
        vw::Fill_Message_(ui("GENERIERUNG  TRAGFÄHIGKEITSNACHWEIS").c_str());
        vw::Show_Message_();
    }
    // The small-total pause comes first, before anything else. The count line is redrawn only when
    // the number of candidates differs from the last one drawn. shown_ starts at 0, so nothing is
    // drawn until the first candidate appears.
    void step(const GenerationRun& run) {
        if (total_ < kPauseBelowTotal) vw::Pause_(kStepPauseMs);
        if (run.candidates.size() == shown_) return;
        shown_ = run.candidates.size();
        vw::Show_Busy_Text_(0, 0, model::format_text("generierte Lastkollektive %d", static_cast<int>(shown_)).c_str());
    }
    // Holds the final count for a second and then closes the message. In generate this happens at
    // the end of the inner block, before any result message opens.
    ~ProgressNotice() {
        vw::Pause_(kEndPauseMs);
        vw::Quit_Message_();
    }

private:
    double total_;
    std::size_t shown_ = 0;
};

void refuse_too_many_slots() {
    show_lines({"Zuviele Lastfälle für eine", "automatische Generierung", "von Lastkollektiven"});
}

// The result message and the take-over question; 1 when taken over.
int offer_candidates(model::Editor& editor, DesignCheck& check, int rule, const GenerationRun& run,
                     int special_actions) {
    // The count decides three cases. Below 100, the exact number is shown together with the
    // special-load note. At 100 or more, "mehr als 99" is shown. Above 99, the run is refused. For
    // example, 99 shows "99 Lastkollektive." and still reaches the question.
    const std::size_t count = run.candidates.size();
    vw::Init_Message_();
    auto line = [](const std::string& utf8) { vw::Fill_Message_(ui(utf8).c_str()); };
    line("Die komplette Liste sämtlicher");
    line("Alternativen umfaßt");
    if (count < static_cast<std::size_t>(kCandidateStop)) {
        line(model::format_text("%d Lastkollektive.", static_cast<int>(count)));
        if (special_actions > 0)
            for (const char* l : {" ", "Die Sonderlasten bleiben", "hierbei unberücksichtigt!"}) line(l);
    } else {
        line("mehr als 99 Lastkollektive.");
    }
    line(" ");
    // More than 99 candidates end with the explanation drawn as a plain message. No question is
    // asked, nothing is taken over, and 0 is returned.
    if (count > static_cast<std::size_t>(kMaxTakenOver)) {
        for (const char* l :
             {"Aus organisatorischen Gründen", "können in einem Q7-TIKO-Rechenlauf", "maximal 99 Lastkollektive ins-",
              "gesamt berüchsichtigt werden.", " ", "Um den immensen Rechenaufwand zu", "vermeiden, empfiehlt es sich,",
              "den Nachweis mit einigen ausge-", "wählten Lastkollektiven zu führen.", " ",
              "Geben Sie diese Auswahl bitte", "manuell ein."})
            line(l);
        vw::Draw_Message_();
        return 0;
    }
    line("Sollen die generierten Lastkollektive");
    line("für den Nachweis übernommen werden?");
    // The warning appears only when the check already has Lastkollektive, because
    // take_over_collectives replaces them.
    if (check.collective_count() > 0)
        for (const char* l : {" ", "WARNUNG: Die bereits definierten", "         Lastkollektive werden  ",
                              "         hierdurch gelöscht!    "})
            line(l);
    // The question gets 1 for at most 50 candidates and 0 above that. For example, 50 gives 1 and
    // 51 gives 0. Only a yes replaces the check's Lastkollektive.
    if (!vw::Answer_is_Yes_(count <= static_cast<std::size_t>(kPresetYesLimit) ? 1 : 0)) return 0;
    take_over_collectives(editor, check, rule, run.candidates);
    return 1;
}

int generate(model::Editor& editor, const GenerationOptions& options, const DesignCheckType& type, DesignCheck& check,
             int rule, int special_actions) {
    // The notice is created lazily, on the first progress report. A run that reports no step shows
    // no notice. The enclosing block destroys the notice before the refusal or result message is
    // built.
    GenerationRun run;
    {
        std::unique_ptr<ProgressNotice> notice;
        run = generate_collectives(editor, options, type, rule, [&](const GenerationRun& r) {
            if (!notice) notice = std::make_unique<ProgressNotice>(r.announced_total);
            notice->step(r);
        });
    }
    // A run with too many slots offers no candidates at all. Only the refusal is shown, and 0 is
    // returned.
    if (run.too_many_slots) {
        refuse_too_many_slots();
        return 0;
    }
    return offer_candidates(editor, check, rule, run, special_actions);
}

// One check box of an option sheet.
struct OptionBox {
    // The label is UTF-8 and is converted by ui. A "\n" in it splits the button text.
    const char* label;
    // The sheet edits a copy of this value. The option itself is written only when the sheet ends
    // with OK.
    int* option;
    // When set, the box is greyed out while the model has no imperfections.
    bool needs_imperfection;
};

// Builds a centred option sheet of the given size. It binds its check boxes and lead flags to
// local copies. The copies are written back into the options only on OK, which returns 1. Cancel
// or close return 0 and leave the options unchanged.
int run_option_sheet(model::Editor& editor, GenerationOptions& options, const char* heading, int width, int height,
                     std::vector<OptionBox> boxes, bool with_lead_flags) {
    // These are the codes Edit_Prop_Sheet_ returns. Code 1 is the sheet's own close.
    enum { close = 1, cancel = 2, ok = 3, lead_changed = 4 };
    const int x1 = (vw::_NPIXEL_X - width) / 2, y1 = (vw::_NPIXEL_Y - height) / 2;
    vw::Define_Prop_Sheet_(x1, y1, x1 + width - 1, y1 + height - 1, "Generierung");
    vw::Add_Help_to_PS_("");
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 36, heading, true);
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 52, "Angaben zur Einschränkung der Anzahl");
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 66, "der zu generierenden Lastkollektive.");
    // The sheet keeps &values.back() for each box. The reserve guarantees that the pushes below
    // never reallocate, which would move the elements those pointers refer to.
    std::vector<int> values;
    values.reserve(boxes.size() + kLeadFlags);
    int y = y1 + 80;
    for (const OptionBox& b : boxes) {
        values.push_back(*b.option);
        // The box keeps its value even when greyed out, and that value is still written back on
        // OK.
        const int activity = b.needs_imperfection && !has_imperfections(editor) ? kInactive : kActive;
        vw::Add_Logical_Button_to_PS_({x1 + 10, y, x1 + 200, y + 26}, ui(b.label).c_str(), &values.back(), 0, activity);
        y += 32;
    }
    // lead is filled completely before any &lead[i] is handed to the sheet, so the bound addresses
    // stay fixed.
    std::vector<int> lead;
    if (with_lead_flags) {
        vw::Draw_Funny_Text_to_PS_(x1 + 220, y1 + 52, "folgende Einwirkungen");
        vw::Draw_Funny_Text_to_PS_(x1 + 220, y1 + 66, ui("können führend werden:").c_str());
        // The number of 16-pixel rows that fit below 155 pixels. For example, a 768-pixel screen
        // gives (768 - 155) / 16 = 38 rows. The loop also stops at the first index with no
        // variable action.
        const int fit = std::max(0, (vw::_NPIXEL_Y - 155) / 16);
        for (int i = 0; i < kLeadFlags && i < fit; ++i) {
            const model::Action* a = variable_action_by_index(editor, i);
            if (!a) break;
            lead.push_back(options.may_lead[static_cast<std::size_t>(i)]);
        }
        for (std::size_t i = 0; i < lead.size(); ++i)
            vw::Add_Logical_Button_to_PS_(
                {x1 + 220, y1 + 80 + 16 * static_cast<int>(i), x1 + width - 10, y1 + 94 + 16 * static_cast<int>(i)},
                variable_action_by_index(editor, static_cast<int>(i))->name.data(), &lead[i], lead_changed, kActive);
    }
    add_button({x1 + 10, y1 + height - 34, x1 + 90, y1 + height - 10}, "abbrechen", cancel);
    add_button({x1 + width - 90, y1 + height - 34, x1 + width - 10, y1 + height - 10}, "OK", ok);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    for (;;) {
        code = vw::Edit_Prop_Sheet_();
        // Only these three codes end the loop. Every other code keeps the sheet open.
        if (code == ok || code == cancel || code == close) break;
        // The warning appears when every shown flag has been switched off. The flags stay as set,
        // and the sheet stays open.
        if (code == lead_changed && !lead.empty() && std::none_of(lead.begin(), lead.end(), [](int v) { return v; }))
            show_lines({"Mindestens eine Einwirkung", "muß führend werden können!"});
    }
    vw::Undefine_Prop_Sheet_();
    if (code != ok) return 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) *boxes[i].option = values[i];
    // Only the flags shown on the sheet are written back. Flags at higher indices keep their
    // earlier values.
    for (std::size_t i = 0; i < lead.size(); ++i) options.may_lead[i] = lead[i];
    return 1;
}

}  // namespace

int edit_eurocode_options(model::Editor& editor, GenerationOptions& o) {
    // The rows count all actions, while the sheet lists only the variable ones. The row count is
    // capped by the same screen fit as run_option_sheet.
    const int listed = std::min(model::count_actions(editor), std::max(0, (vw::_NPIXEL_Y - 155) / 16));
    // The height is 16 pixels per row plus 135, kept between 220 and the screen height minus 20.
    // For example, 3 rows give 183, which becomes 220, and 10 rows give 295.
    const int height = std::clamp(16 * listed + 135, 220, vw::_NPIXEL_Y - 20);
    return run_option_sheet(
        editor, o, "Lastkollektive nach Eurocode", 406, height,
        {{"ständige Lasten auch als\ngünstig wirkend untersuchen", &o.eurocode_favourable_permanent, false},
         {"Lastkollektive auch ohne\nImperfektion generieren", &o.eurocode_without_imperfection, true}},
        true);
}

int edit_din18800_options(model::Editor& editor, GenerationOptions& o) {
    return run_option_sheet(
        editor, o, "Lastkollektive nach DIN 18800", 241, 260,
        {{"ständige Lasten auch als\ngünstig wirkend untersuchen", &o.din_favourable_permanent, false},
         {"Hauptkombinationen generieren", &o.din_main_combinations, false},
         {"Nebenkombinationen generieren", &o.din_secondary_combinations, false},
         {"Lastkollektive auch ohne\nImperfektion generieren", &o.din_without_imperfection, true}},
        false);
}

int edit_old_rule_options(model::Editor& editor, GenerationOptions& o) {
    return run_option_sheet(editor, o, "Lastkollektive nach alter Norm", 228, 181,
                            {{"Lastkollektive auch ohne\nImperfektion generieren", &o.old_without_imperfection, true}},
                            false);
}

// All three generators share generate. generate_collectives chooses its enumeration by the rule
// argument and reads the options it needs.
int generate_eurocode(model::Editor& editor, const GenerationOptions& options, const DesignCheckType& type,
                      DesignCheck& check, int rule, int special_actions) {
    return generate(editor, options, type, check, rule, special_actions);
}
int generate_din18800(model::Editor& editor, const GenerationOptions& options, const DesignCheckType& type,
                      DesignCheck& check, int rule, int special_actions) {
    return generate(editor, options, type, check, rule, special_actions);
}
int generate_old_norm(model::Editor& editor, const GenerationOptions& options, const DesignCheckType& type,
                      DesignCheck& check, int rule, int special_actions) {
    return generate(editor, options, type, check, rule, special_actions);
}

// The special-action count is ignored here. The result is always 1, and a single Extremierung gets
// the singular message.
int generate_extremes(model::Editor& editor, const DesignCheckType& type, DesignCheck& check, int rule, int) {
    const int made = make_extremes(editor, type, check, rule);
    show_lines(
        {made == 1 ? std::string("Eine Extremierung erzeugt") : model::format_text("%d Extremierungen erzeugt", made)});
    return 1;
}

int start_generation(model::Editor& editor, DesignCheckType& type, DesignCheck& check) {
    GenerationOptions& options = state(editor).generation;
    enum { close = 1, cancel = 2, start = 3, more = 4, kind_changed = 5 };
    const model::ModeFilter& f = editor.load_model.mode_filter;
    // extremes and collectives mean that only that kind is possible for the check type. Each one
    // greys out the other kind's button. Otherwise kind starts on Lastkollektive.
    bool extremes = type.combination_kinds == model::over_extremisations;
    bool collectives = type.combination_kinds != model::over_extremisations &&
                       type.combination_kinds != (model::over_extremisations | model::over_collectives);
    int kind = collectives ? 1 : 0;
    // For a type allowing both kinds, the mode filter decides. kind is 0 when only extremisations
    // meet the mode. It is also 0 when both meet and mode_kind is 1 or 3. For example, both
    // meeting with mode_kind 2 gives 1, with both buttons active.
    if (type.combination_kinds == (model::over_extremisations | model::over_collectives)) {
        const bool e = model::mode_meets_extremisations(editor, type), l = model::mode_meets_collectives(editor, type);
        extremes = e && !l;
        collectives = l && !e;
        kind = extremes ? 0 : (e && l && (f.mode_kind == 3 || f.mode_kind == 1)) ? 0 : 1;
    }
    // The rule is a local copy, clamped to 0..2 so that it selects one of the three buttons. The
    // type's rule itself is not changed.
    int rule = std::clamp(type.superposition_rule, 0, 2);
    const int x1 = (vw::_NPIXEL_X - 349) / 2, y1 = (vw::_NPIXEL_Y - 245) / 2;
    vw::Define_Prop_Sheet_(x1, y1, x1 + 348, y1 + 244, "Generierung");
    vw::Add_Help_to_PS_("");
    vw::Add_Picture_to_PS_({x1 + 10, y1 + 30, x1 + 110, y1 + 200}, "extgen.bmp", vw::kGrey192Rgb);
    vw::Draw_Funny_Text_to_PS_(x1 + 120, y1 + 40, "automatische Generierung von");
    vw::Add_Alternativ_Button_to_PS_({x1 + 130, y1 + 48, x1 + 330, y1 + 64}, {"Extremierungen", "", -1, ""}, &kind, 0,
                                     kind_changed, collectives ? kInactive : kActive);
    vw::Add_Alternativ_Button_to_PS_({x1 + 130, y1 + 68, x1 + 330, y1 + 84}, {"Lastkollektiven", "", -1, ""}, &kind, 1,
                                     kind_changed, extremes ? kInactive : kActive);
    vw::Draw_Funny_Text_to_PS_(x1 + 120, y1 + 104, ui("nach der Überlagerungsregel:").c_str());
    const char* rules[] = {"Eurocode", "DIN 18800", "alte Norm"};
    for (int r = 0; r < 3; ++r)
        vw::Add_Alternativ_Button_to_PS_({x1 + 130, y1 + 112 + 20 * r, x1 + 260, y1 + 128 + 20 * r},
                                         {rules[r], "", -1, ""}, &rule, r, 0, kActive);
    // The "..." options button is active only while Lastkollektiven is chosen. A change of kind
    // updates it immediately.
    const int more_button =
        add_button({x1 + 270, y1 + 112, x1 + 330, y1 + 132}, "...", more, kind ? kActive : kInactive);
    add_button({x1 + 120, y1 + 204, x1 + 200, y1 + 228}, "abbrechen", cancel);
    add_button({x1 + 250, y1 + 204, x1 + 330, y1 + 228}, "starten", start);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    for (;;) {
        code = vw::Edit_Prop_Sheet_();
        if (code == start || code == cancel || code == close) break;
        if (code == kind_changed) vw::Change_Activity_PS_(more_button, kind ? kActive : kInactive);
        if (code == more) {
            // These sheets edit the editor's own options directly. Changes made with OK are kept
            // even when the start sheet is then cancelled.
            if (rule == model::eurocode) edit_eurocode_options(editor, options);
            if (rule == model::din18800) edit_din18800_options(editor, options);
            if (rule == model::old_rule) edit_old_rule_options(editor, options);
        }
    }
    vw::Undefine_Prop_Sheet_();
    // Only "starten" leads to generation. Cancel and close return 0.
    if (code != start) return 0;
    const int specials = count_special_actions(editor);
    // Extremierungen ignore the rule's options. A rule other than DIN 18800 or the old rule falls
    // back to Eurocode.
    if (kind == 0) return generate_extremes(editor, type, check, rule, specials);
    if (rule == model::din18800) return generate_din18800(editor, options, type, check, rule, specials);
    if (rule == model::old_rule) return generate_old_norm(editor, options, type, check, rule, specials);
    return generate_eurocode(editor, options, type, check, rule, specials);
}

}  // namespace editor::loads
