// The sheets of one design check: its options, its beam table, and the copy of another check's
// combinations.

#include <algorithm>
#include <array>
#include <vector>

#include "editor/loads/combinations.h"
#include "editor/loads/design_check_sheets.h"
#include "editor/loads/loads_state.h"
#include "editor/loads/sheet_frame.h"
#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::loads {

namespace {

namespace vw = platform::vemowin;
using model::DesignCheck;
using model::DesignCheckType;

// The value an option's dependency reads: that of the first L or A option with the number.
int option_index_by_number(const DesignCheckType& type, int number) {
    // Scans in declaration order and returns -1 when no option matches; text and heading options
    // never match, even when they carry the number.
    for (int i = 0; i < type.option_count; ++i) {
        const model::CheckOption& o = type.options[static_cast<std::size_t>(i)];
        if (o.number == number && (o.kind == model::logical_option || o.kind == model::alternative_option)) return i;
    }
    return -1;
}

// The entry of an A option's group: that of the group's first option.
int group_entry(const DesignCheckType& type, int index) {
    const model::CheckOption& o = type.options[static_cast<std::size_t>(index)];
    // Only A options share a value slot; any other option is its own entry.
    if (o.kind != model::alternative_option) return index;
    // The first earlier A option of the same group is the entry. With A options at 2, 3 and 4 in
    // one group, all three map to 2; an option with no earlier partner maps to itself.
    for (int i = 0; i < index; ++i) {
        const model::CheckOption& p = type.options[static_cast<std::size_t>(i)];
        if (p.kind == model::alternative_option && p.group == o.group) return i;
    }
    return index;
}

// End codes of the copy sheet's two buttons; both run_copy_sheet's loop and copy_combinations test
// for them.
constexpr int kCopyCancel = 8, kCopyConfirm = 12;

// Copy sheet ----------------------------------------------------------------------------------

// Which kinds the target check may take from the source.
struct Copyable {
    bool extremisations = false;
    bool collectives = false;
    bool any() const { return extremisations || collectives; }
};

Copyable copyable(model::Editor& editor, const DesignCheckType& target_type, const DesignCheck& target,
                  const DesignCheck& source) {
    // A check never offers copies to itself: both kinds stay false, so its boxes are drawn
    // inactive.
    if (&source == &target) return {};
    // Each kind needs all three: the target type accepts it, the editor's mode meets it for that
    // type, and the source holds at least one.
    return {(target_type.combination_kinds & model::over_extremisations) &&
                model::mode_meets_extremisations(editor, target_type) && source.extremisation_count() > 0,
            (target_type.combination_kinds & model::over_collectives) &&
                model::mode_meets_collectives(editor, target_type) && source.collective_count() > 0};
}

// The shown choices of the copy sheet.
struct CopyChoice {
    // Index into the sources list. Both boxes start ticked even when inactive, so
    // copy_combinations tests the Copyable again before copying.
    int source = 0;
    int extremisations = 1;
    int collectives = 1;
    int delete_first = 0;
};

// Defines and runs the sheet once; its end code.
int run_copy_sheet(SheetPlace& place, CopyChoice& c, const std::vector<DesignCheck*>& sources,
                   const std::vector<Copyable>& kinds, const DesignCheck& target) {
    // source_list is also an end code, so picking another source closes the sheet and the caller
    // rebuilds it with that source's counts.
    enum { source_list = 2, delete_box = 10, extremes_box = 13, collectives_box = 14 };
    const vw::Rect s = define_placed_sheet(place, 343, 219, "Lastkombinationen kopieren", "NCHW_COPYKOMBI");
    // c.source must index sources; the counts and box activity shown are those of the chosen
    // source.
    const DesignCheck& from = *sources[static_cast<std::size_t>(c.source)];
    const Copyable& k = kinds[static_cast<std::size_t>(c.source)];
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 44, "von");
    const int list = vw::Add_Stringlist_to_PS_({s.x1 + 40, s.y1 + 30, s.x1 + 200, s.y1 + 50}, model::kCheckNameLength,
                                               16, 999, &c.source, source_list, kActive);
    vw::Name_PS_Item_(list, "copy_source");
    for (const DesignCheck* d : sources) vw::Add_String_to_Stringlist_(list, d->name.c_str());
    vw::Name_PS_Item_(
        vw::Add_Logical_Button_to_PS_({s.x1 + 210, s.y1 + 30, s.x2 - 10, s.y1 + 46},
                                      model::format_text("%4d Extremierungen", from.extremisation_count()).c_str(),
                                      &c.extremisations, extremes_box, k.extremisations ? kActive : kInactive),
        "copy_extremisations");
    vw::Name_PS_Item_(
        vw::Add_Logical_Button_to_PS_({s.x1 + 210, s.y1 + 52, s.x2 - 10, s.y1 + 68},
                                      model::format_text("%4d Lastkollektive", from.collective_count()).c_str(),
                                      &c.collectives, collectives_box, k.collectives ? kActive : kInactive),
        "copy_collectives");
    // Deleting first is only offered when the target already has extremisations or collectives.
    const bool target_has = target.extremisation_count() + target.collective_count() > 0;
    vw::Name_PS_Item_(vw::Add_Logical_Button_to_PS_({s.x1 + 10, s.y1 + 100, s.x2 - 10, s.y1 + 130},
                                                    ui("bereits definierte Lastkombinationen\nzum aktuellen "
                                                       "Nachweis vorher löschen")
                                                        .c_str(),
                                                    &c.delete_first, delete_box, target_has ? kActive : kInactive),
                      "copy_delete_first");
    add_button({s.x1 + 10, s.y2 - 34, s.x1 + 90, s.y2 - 10}, "abbrechen", kCopyCancel);
    add_button({s.x2 - 90, s.y2 - 34, s.x2 - 10, s.y2 - 10}, "OK", kCopyConfirm);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    do code = vw::Edit_Prop_Sheet_();
    while (code != kCopyConfirm && code != kCopyCancel && code != 1 && code != source_list);
    // Stored before undefining, so the next copy sheet opens at the same place.
    remember_place(place);
    vw::Undefine_Prop_Sheet_();
    return code;
}

}  // namespace

std::vector<bool> option_activity(const DesignCheckType& type,
                                  const std::array<std::int32_t, model::kMaxCheckOptions>& values) {
    // The clamp keeps a negative or oversized option_count from sizing the vector or running past
    // values.
    const int n = std::clamp(type.option_count, 0, model::kMaxCheckOptions);
    std::vector<bool> active(static_cast<std::size_t>(n), true);
    // Repeats until a pass changes nothing, so a dependency chain in any order settles. Entries
    // only go from true to false, since values are fixed and a false dependency stays false, so
    // the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < n; ++i) {
            const int on = type.options[static_cast<std::size_t>(i)].depends_on;
            // An option without a dependency stays active.
            if (on == 0) continue;
            const int d = option_index_by_number(type, on);
            // Active only when the dependency exists, is not the option itself, is active, and its
            // value is nonzero. The value is read at the group entry, because that is where an A
            // group stores its choice.
            const bool now = d >= 0 && d != i && active[static_cast<std::size_t>(d)] &&
                             values[static_cast<std::size_t>(group_entry(type, d))] != 0;
            if (now != active[static_cast<std::size_t>(i)]) {
                active[static_cast<std::size_t>(i)] = now;
                changed = true;
            }
        }
    }
    return active;
}

void edit_check_options(model::Editor& editor, DesignCheckType& type, DesignCheck* check) {
    enum { close = 1, confirm = 999, cancel = 1000 };
    // Options with no options show a message and change nothing.
    if (type.option_count == 0) {
        show_lines({"Für den aktuell ausgewählten", "Nachweis sind keine optionalen", "Einstellungen verfügbar"});
        return;
    }
    // A null check edits the type's defaults. The values are worked on in a copy, so cancel or
    // close leaves both the check and the type untouched.
    std::array<std::int32_t, model::kMaxCheckOptions> values{};
    for (int i = 0; i < type.option_count; ++i)
        values[static_cast<std::size_t>(i)] = check ? check->option_values[static_cast<std::size_t>(i)]
                                                    : type.options[static_cast<std::size_t>(i)].default_value;
    SheetPlace& place = state(editor).places.check_options;
    const vw::Rect s = define_placed_sheet(place, type.options_width, type.options_height,
                                           check ? "Aktueller Nachweis" : "Voreinstellungen", nullptr);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 15, s.y1 + 40, "NACHWEISOPTIONEN", true);
    std::vector<int> items;
    int y = s.y1 + 71;
    for (int i = 0; i < type.option_count; ++i) {
        const model::CheckOption& o = type.options[static_cast<std::size_t>(i)];
        const vw::Rect r{s.x1 + o.indent + 15, y, s.x2 - 10, y + 16};
        // Every A option of a group points at the entry's slot, and each alternative button writes
        // its own o.value there. Item codes are i+2, which keeps them off close.
        std::int32_t* value = &values[static_cast<std::size_t>(group_entry(type, i))];
        if (o.kind == model::logical_option)
            items.push_back(vw::Add_Logical_Button_to_PS_(r, o.label.c_str(), value, i + 2, kActive));
        else if (o.kind == model::alternative_option)
            items.push_back(vw::Add_Alternativ_Button_to_PS_(r, {o.label, "", -1, ""}, value, o.value, i + 2, kActive));
        else {
            // Headings get their extra space above. Texts and headings are pushed to items too, so
            // items[i] stays aligned with option i for refresh.
            if (o.kind == model::text_heading) y += o.space_above;
            items.push_back(vw::Draw_Funny_Text_to_PS_(r.x1, y + 12, o.label.c_str(), true));
        }
        y += 19;
    }
    add_button({s.x1 + 10, s.y2 - 34, s.x1 + 90, s.y2 - 10}, "abbrechen", cancel);
    add_button({s.x2 - 90, s.y2 - 34, s.x2 - 10, s.y2 - 10}, "OK", confirm);
    // Re-derives activity from the current values after every click, so a dependency turns on or
    // off as soon as its option changes.
    auto refresh = [&] {
        const std::vector<bool> active = option_activity(type, values);
        for (std::size_t i = 0; i < items.size(); ++i)
            vw::Change_Activity_PS_(items[i], active[i] ? kActive : kInactive);
    };
    refresh();
    vw::Activate_Prop_Sheet_();
    int code = 0;
    for (;;) {
        code = vw::Edit_Prop_Sheet_();
        // Any other code is an option click.
        if (code == confirm || code == cancel || code == close) break;
        refresh();
    }
    remember_place(place);
    vw::Undefine_Prop_Sheet_();
    // Only OK writes back, copying every slot into the check or into the type's defaults.
    if (code != confirm) return;
    for (int i = 0; i < type.option_count; ++i) {
        const std::int32_t v = values[static_cast<std::size_t>(i)];
        if (check)
            check->option_values[static_cast<std::size_t>(i)] = v;
        else
            type.options[static_cast<std::size_t>(i)].default_value = v;
    }
}

void edit_check_beams(model::Editor& editor, DesignCheckType& type, DesignCheck& check) {
    enum { close = 1, cancel = 3, confirm = 5, fill = 6 };
    SheetPlace& place = state(editor).places.check_beams;
    // Works on a copy; check.beams changes only on OK.
    std::vector<std::int32_t> rows = check.beams;
    int table = 0, code = 0;
    // The sheet is defined anew whenever "alle" ends it, so the refilled rows are shown.
    for (bool refill = true; refill;) {
        refill = false;
        const vw::Rect s = define_placed_sheet(place, 147, 348, "Stabauswahl", "NCHW_BEAMTAB");
        table = vw::Add_Tabel_to_PS_({s.x1 + 10, s.y1 + 30, s.x2 - 10, s.y2 - 80}, 14, 0, kActive);
        vw::Name_PS_Item_(table, "check_beams");
        vw::Add_Column_to_Tabel_(table, "Stab", 4);
        // Beam numbers are shown as whole numbers through %4.0f.
        for (int b : rows) vw::Add_Row_to_Tabel_(table, {model::format_text("%4.0f", static_cast<double>(b))});
        add_button({s.x1 + 10, s.y2 - 70, s.x2 - 10, s.y2 - 46}, "alle", fill);
        add_button({s.x1 + 10, s.y2 - 34, s.x1 + 65, s.y2 - 10}, "abbrechen", cancel);
        add_button({s.x2 - 65, s.y2 - 34, s.x2 - 10, s.y2 - 10}, "OK", confirm);
        vw::Activate_Prop_Sheet_();
        do code = vw::Edit_Prop_Sheet_();
        while (code != confirm && code != cancel && code != close && code != fill);
        // The table is read back on every exit, so edits the user made survive a refill that is
        // declined.
        rows.clear();
        for (int r = 0; r < vw::Tabel_Row_Count_(table); ++r)
            rows.push_back(static_cast<std::int32_t>(std::atof(vw::Tabel_Cell_(table, r, 0).c_str())));
        remember_place(place);
        vw::Undefine_Prop_Sheet_();
        // "alle" always reopens the sheet. Only when the question is confirmed are the rows
        // replaced by every model beam that fits the type, in model order.
        if (code == fill) {
            refill = true;
            if (ask_lines({"Tabelle mit allen für den", "Nachweis relevanten Stäben", "füllen?"}, 1)) {
                rows.clear();
                for (const model::Beam& b : editor.model.beams)
                    if (model::beam_fits_type(b, type)) rows.push_back(b.number);
            }
        }
    }
    if (code == confirm) check.beams = rows;
}

// Returns 1 when a copy was confirmed and applied, 0 otherwise.
int copy_combinations(model::Editor& editor, DesignCheckType& type, DesignCheck& check) {
    std::vector<DesignCheck*> sources = model::all_design_checks(editor);
    std::vector<Copyable> kinds;
    for (const DesignCheck* d : sources) kinds.push_back(copyable(editor, type, check, *d));
    // When no source offers any kind, only a message is shown.
    if (std::none_of(kinds.begin(), kinds.end(), [](const Copyable& k) { return k.any(); })) {
        show_lines({"Es existieren keine Lastkombinationen,", "die sinnvoll an den aktuell ausgewählten",
                    "Nachweis kopiert werden könnten!"});
        return 0;
    }
    CopyChoice choice;
    // Preselects the first source that offers something; the earlier check guarantees one exists.
    choice.source = static_cast<int>(
        std::find_if(kinds.begin(), kinds.end(), [](const Copyable& k) { return k.any(); }) - kinds.begin());
    int code = 0;
    // Choosing another source shows its counts: the sheet is built anew.
    do code = run_copy_sheet(state(editor).places.check_copy, choice, sources, kinds, check);
    while (code != kCopyConfirm && code != kCopyCancel && code != 1);
    if (code != kCopyConfirm) return 0;
    const DesignCheck& from = *sources[static_cast<std::size_t>(choice.source)];
    const Copyable& k = kinds[static_cast<std::size_t>(choice.source)];
    // Deleting comes before appending, so the copies are not deleted along with the old
    // combinations.
    if (choice.delete_first) free_combinations(check);
    // The k test keeps a ticked but inactive box from copying a kind the target may not take.
    if (choice.extremisations && k.extremisations)
        append_combination_copies(from, check, CombinationKind::extremisations);
    if (choice.collectives && k.collectives) append_combination_copies(from, check, CombinationKind::collectives);
    return 1;
}

}  // namespace editor::loads
