// The action and group tables of the system print list, the description of the design checks
// and the per-beam parameter tables of each check.

#include <algorithm>
#include <array>

#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/print/print_list_parts.h"

namespace editor::print {

using namespace model;

namespace {

constexpr int kNumbersPerLine = 10;

// ---- actions and groups

void action_type_column(ListText& out, const Action& a) {
    // Permanent, variable and restraint actions print G, V and Z. Any other type prints S. Only
    // variable actions show their category, and the others show a dash.
    switch (a.type) {
        case permanent: out.put("   G  -"); break;
        case variable: out.put("   V  %d", a.category); break;
        case restraint: out.put("   Z  -"); break;
        default: out.put("   S  -"); break;
    }
}

// Groups 1 to kAltGroupCount become letters, so group 3 prints 'C'. Group 0 and any value out of
// range print '-'.
char group_letter(const LoadCase& c) { return c.group >= 1 && c.group <= kAltGroupCount ? 'A' + c.group - 1 : '-'; }

// The name is read up to its first NUL, and the array holds one extra character for it. A name
// that is empty after trimming counts as unnamed.
bool group_named(const std::array<char, kAltGroupNameLength + 1>& name) {
    return !trimmed(std::string_view(name.data())).empty();
}

// ---- the checks

void legend(ListText& out) {
    // The symbol legend is written once, before all check descriptions, and it covers the columns
    // of the extremisation tables.
    out.put("\n#CONTENTS\n Beschreibung der geforderten Nachweise\n#SETFLAGS\n80\n\n\n#SHOWTABLE\n 0 1 0\n");
    out.put(" Im Nachfolgenden bedeuten:\n 0 0 -1 -1 0\n");
    // └ (0xC0) is the print system's gamma, © (0xB8) its psi.
    out.put("   └╬H╬TM╬r    Materialsicherheitsbeiwert\n");
    out.put(
        "   ©╬H╬Tdom╬r  bei Überlagerungsregel 'Eurocode':  Kombinationsbeiwert für eine führende "
        "Verkehrslasteinwirkung\n");
    out.put("         bei Überlagerungsregel DIN '18800': Kombinationsbeiwert für eine Nebenkombination\n");
    out.put(
        "   ©╬H╬Tsub╬r  bei Überlagerungsregel 'Eurocode':  Kombinationsbeiwert für eine nichtführende "
        "Verkehrslasteinwirkung\n");
    out.put("         bei Überlagerungsregel DIN '18800': Kombinationsbeiwert für eine Hauptkombination\n");
    out.put("   └╬H╬Tsup╬r  Teilsicherheitsbeiwert für ungünstig wirkende Laststellungen\n");
    out.put("   └╬H╬Tinf╬r  Teilsicherheitsbeiwert für günstig wirkende Laststellungen\n");
    out.put("#END_OF_TEXT\n\n");
}

// Combinations count only if they are non-empty and the type evaluates over that kind. Otherwise
// the result is 0, so unused collectives or extremisations never make a check printable.
int evaluated_count(Editor& editor, const DesignCheckType& t, const DesignCheck& c, bool collectives) {
    if (collectives) return type_over_collectives(editor, t) ? non_empty_count(c.collectives) : 0;
    return type_over_extremisations(editor, t) ? non_empty_count(c.extremisations) : 0;
}

// A check is described only if it is active, has at least one counted combination of either kind,
// and check_objects returns something for it.
bool printed(Editor& editor, const DesignCheckType& t, const DesignCheck& c) {
    return c.active && evaluated_count(editor, t, c, false) + evaluated_count(editor, t, c, true) > 0 &&
           !check_objects(editor, c, t).empty();
}

void check_head(ListText& out, const DesignCheckType& t, const DesignCheck& c) {
    out.put("\n#SHOWTABLE\n 1 2 0\n Nachweis %d:  %s\n  \n", c.number, c.name.c_str());
    out.put(" ╬H╬_%s:╬r ", std::string(trimmed(t.name)).c_str());
    // The number of factors is capped at kMaxMaterialFactors. Three factors 1.10, 1.10 and 1.25
    // print as " 1.10, 1.10, 1.25" and then a newline, and a count below 1 prints only the
    // newline.
    const int factors = std::min(t.material_factor_count, kMaxMaterialFactors);
    if (factors < 1) {
        out.put("\n");
    } else {
        out.put("   %s  mit  └╬TM╬r = ", t.regulation.c_str());
        for (int i = 0; i < factors; ++i)
            out.put(i + 1 < factors ? " %.2f," : " %.2f\n", t.gamma_m[static_cast<std::size_t>(i)]);
    }
    out.put(" 0 0 0 0 0\n");
}

// The entry of an A option's group holds the group's value: that of its first option.
int group_value(const DesignCheckType& t, const DesignCheck& c, int index) {
    // For an alternative option the loop finds the first earlier option of the same group. With
    // group members at indices 2, 3 and 4, asking for index 4 returns option_values[2].
    const CheckOption& o = t.options[static_cast<std::size_t>(index)];
    if (o.kind == alternative_option)
        for (int i = 0; i < index; ++i) {
            const CheckOption& p = t.options[static_cast<std::size_t>(i)];
            if (p.kind == alternative_option && p.group == o.group) return c.option_values[static_cast<std::size_t>(i)];
        }
    return c.option_values[static_cast<std::size_t>(index)];
}

bool option_shown(const DesignCheckType& t, const DesignCheck& c, int index) {
    // An option with depends_on 0 is always shown. Otherwise the logical or alternative option
    // with that number must have a nonzero value, which is the group value for an alternative. If
    // no such option exists, the option is shown.
    const int on = t.options[static_cast<std::size_t>(index)].depends_on;
    if (on == 0) return true;
    for (int i = 0; i < t.option_count; ++i) {
        const CheckOption& o = t.options[static_cast<std::size_t>(i)];
        if (o.number == on && (o.kind == logical_option || o.kind == alternative_option))
            return group_value(t, c, i) != 0;
    }
    return true;
}

void options_picture(ListText& out, const DesignCheckType& t, const DesignCheck& c) {
    // The clamp keeps a negative count or one above kMaxCheckOptions from indexing outside
    // options.
    const int n = std::clamp(t.option_count, 0, kMaxCheckOptions);
    if (n == 0) return;
    int shown = 0;
    for (int i = 0; i < n; ++i) shown += option_shown(t, c, i);
    out.put("#SETFLAGS\n0\n\n#SHOWGRAFIC\n 0 1 0\n ╬H╬_Nachweisoptionen:╬r\n 0 0 0\n -1\n");
    // The graphic's height is 0.45 per shown option plus 0.2, so 4 shown options give 2.0. The y
    // loop below uses the same 0.45 step, starting at 0.5.
    out.put(" 0 16.3 %f 0\n 7 4\n", 0.45 * shown + 0.2);
    double y = 0.5;
    for (int i = 0; i < n; ++i) {
        if (!option_shown(t, c, i)) continue;
        const CheckOption& o = t.options[static_cast<std::size_t>(i)];
        // Indent and heading space are in thirtieths. A heading moves down by its space_above
        // before it is drawn, and every label sits 0.1 above its row, 0.6 right of the box.
        const double x = o.indent / 30.0 + 0.1;
        if (o.kind == text_heading) {
            y += o.space_above / 30.0;
            out.put("2 %f %f «%s»\n", x, y - 0.1, o.label.c_str());
        } else {
            // A logical option is ticked by its own nonzero value. An alternative is ticked when
            // its value equals the value of its group.
            const bool ticked = o.kind == logical_option ? c.option_values[static_cast<std::size_t>(i)] != 0
                                                         : o.value == group_value(t, c, i);
            if (ticked)
                out.put("34 %f %f Okay_Box\n", x, y);
            else
                out.put("34 %f %f Empty_Box\n", x, y);
            out.put("2 %f %f «%s»\n", x + 0.6, y - 0.1, o.label.c_str());
        }
        y += 0.45;
    }
    out.put("0\n");
}

void extremisation_table(Editor& editor, ListText& out, const Combination& e, int k, int check_number) {
    out.put("#SHOWTABLE\n0 1 1\n ╬H╬_Extremierung %d zum Nachweis %d╬r:     %s\n", k, check_number, e.name.c_str());
    static const char* const kRules[] = {" Überlagerungsregel: 'Eurocode'\n", " Überlagerungsregel: 'DIN 18800'\n",
                                         " Überlagerungsregel: 'alte Norm'\n"};
    // Clamping the rule index means a value outside 0 to 2 selects the first or last text instead
    // of reading outside kRules.
    out.utf8(kRules[std::clamp(e.superposition_rule, 0, 2)]);
    out.put("1 0 -1 -1 2\n6.0 18.5\n");
    out.put(e.rows_are_actions ? " Einw." : "  LF  ");
    const bool old = e.superposition_rule == old_rule;
    // Under the old rule only gamma_sup is listed. Otherwise variable actions show both psi values
    // and other actions show dashes. Rows whose action row_action cannot resolve are left out.
    out.put(old ? "    └\n" : "  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r\n");
    for (const CombinationRow& r : e.rows) {
        const Action* a = row_action(editor, e, r);
        if (!a) continue;
        if (old)
            out.put("%4d   %5.2f\n", r.number, r.gamma_sup);
        else if (a->type == variable)
            out.put("%4d   %5.2f %5.2f  %5.2f %5.2f\n", r.number, r.psi_dom, r.psi_sub, r.gamma_sup, r.gamma_inf);
        else
            out.put("%4d     --    --   %5.2f %5.2f\n", r.number, r.gamma_sup, r.gamma_inf);
    }
    out.put("#END_OF_TEXT\n\n");
}

void collective_table(Editor& editor, ListText& out, const Combination& l, int k, int check_number) {
    out.put("#SHOWTABLE\n0 1 1\n ╬H╬_Lastkollektiv %d zum Nachweis %d╬r:     %s\n", k, check_number, l.name.c_str());
    out.put(" negative Lastfallnummern verweisen auf eine Imperfektion\n1 0 -1 -1 1\n7.0 0.0\n");
    out.put(l.rows_are_actions ? " Einw." : "   LF ");
    // Rules from old_rule upward list only gamma_sup under gamma F, and the others also list
    // psi_dom. Rows that combination_row_valid rejects are left out.
    const bool plain = l.superposition_rule >= old_rule;
    out.put(plain ? "   └╬TF╬r\n" : "    ©      └╬TF╬r\n");
    for (const CombinationRow& r : l.rows) {
        if (!combination_row_valid(editor, l, r)) continue;
        if (plain)
            out.put("%5d   %5.2f\n", r.number, r.gamma_sup);
        else
            out.put("%5d   %5.2f  %5.2f\n", r.number, r.psi_dom, r.gamma_sup);
    }
    out.put("#END_OF_TEXT\n\n");
}

void check_beam_tables_of(Editor& editor, ListText& out, const DesignCheckType& t, const DesignCheck& c) {
    // Options are gathered by position, 1 to kMaxOptionNumber, and print_check_beam_tables reads
    // the first ten.
    std::array<int, kMaxOptionNumber> options{};
    for (int p = 1; p <= kMaxOptionNumber; ++p)
        options[static_cast<std::size_t>(p - 1)] = option_position_value(t, c, p);
    const int type_number = written_type_number(editor, t);
    CheckBeamTable table;
    // When explicit_beams is 1, a header comes first and then one row per listed beam, in the
    // order of the list. Otherwise a single call writes the header and every beam. A fresh local
    // table is closed in either case.
    if (c.explicit_beams == 1) {
        print_check_beam_tables(editor, out, table, 1, 0, type_number, c.number, options.data());
        for (int beam : c.beams)
            print_check_beam_tables(editor, out, table, 0, beam, type_number, c.number, options.data());
    } else {
        print_check_beam_tables(editor, out, table, 2, 0, type_number, c.number, options.data());
    }
    print_check_beam_tables(editor, out, table, 3, 0, 0, 0, nullptr);
}

void check_description(Editor& editor, ListText& out, const DesignCheckType& t, const DesignCheck& c) {
    check_head(out, t, c);
    options_picture(out, t, c);
    // Each numbering counts only non-empty combinations and starts again at 1 for collectives.
    // With an empty second of three extremisations, the others are numbered 1 and 2.
    int k = 0;
    if (evaluated_count(editor, t, c, false) > 0)
        for (const Combination& e : c.extremisations)
            if (!e.rows.empty()) extremisation_table(editor, out, e, ++k, c.number);
    k = 0;
    if (evaluated_count(editor, t, c, true) > 0)
        for (const Combination& l : c.collectives)
            if (!l.rows.empty()) collective_table(editor, out, l, ++k, c.number);
    check_beam_tables_of(editor, out, t, c);
}

}  // namespace

void print_action_table(Editor& editor, ListText& out) {
    out.put("#SHOWTABLE\n1 0 6\n Tabelle der Einwirkungen, Zusammenfassung der Lastfälle\n\n");
    out.put(
        " Die nachfolgende Tabelle listet die definierten Einwirkungen mit den ihnen zugeordneten Lastfällen "
        "auf.  Hierin bedeuten:  Einwirkungstyp (╬HTyp╬r):\n");
    out.put(
        " ╬HG╬r=ständige Lasten, ╬HV╬r=veränderliche Lasten, ╬HZ╬r=Zwangslasten, ╬HS╬r=Sonderlasten. "
        "Klassifizierung der Verkehrslasten:   ╬HK=1╬r: Wohnräume; Büroräume;\n");
    out.put(
        " Verkaufsräume bis 50 m╬/2╬r; Flure; Balkone; Räume in Krankenhäusern.  ╬HK=2╬r: Versammlungsräume; "
        "Garagen und Parkhäuser; Turnhallen; Tribünen;\n");
    out.put(
        " Flure in Lehrgebäuden; Büchereien, Archive.   ╬HK=3╬r: Ausstellungs- und Verkaufsräume; Geschäfts- "
        "und Warenhäuser.   ╬HK=4╬r: Windlasten;\n");
    out.put(
        " ╬HK=5╬r: Schneelasten;  ╬HK=6╬r: sonstige Lasten.  In der Spalte ╬HGr╬r ist die Zuordnung des "
        "Lastfalls zur alternativen Lastgruppe angegeben.\n");
    out.put(" 1 0 -1 -1 4\n 3.7 26.0 34.0 34.15\n Nr.  Bezeichnung           Typ K   LFNr  Gr  LF-Bezeichnung\n");
    // Actions without any listed load case print no line and take no running number.
    int counter = 0;
    for (const Action& a : editor.load_model.actions) {
        bool first = true;
        for (const LoadCase& c : editor.load_model.load_cases) {
            // A load case belongs to an action when its pointer matches the action. Numbers from
            // kImperfectionBase upward are left out.
            if (c.action != &a || c.number >= kImperfectionBase) continue;
            if (first) {
                out.put("%3d   %s", ++counter, a.name.data());
                action_type_column(out, a);
            } else {
                // Continuation lines are padded with blanks, so the load case columns line up
                // under those of the first line.
                out.put("%33s", "");
            }
            first = false;
            out.put("   %3d   %c   %s\n", c.number, group_letter(c), c.name.data());
        }
    }
    out.put("#END_OF_TEXT\n\n");
}

void print_alt_group_table(Editor& editor, ListText& out) {
    const auto& names = editor.load_model.alt_group_names;
    // The table is left out when every group name is blank. Letters come from the array index, so
    // when only the third group is named it still prints as 'C'.
    if (std::none_of(names.begin(), names.end(), group_named)) return;
    out.put("#SHOWTABLE\n0 1 0\n Bezeichnungen der alternativen Lastfallgruppen\n 1 0 -1 -1 1\n 7.0\n");
    out.put(" Gruppe  Bezeichnung\n");
    for (std::size_t g = 0; g < names.size(); ++g)
        if (group_named(names[g])) out.put("    %c    %s\n", static_cast<char>('A' + g), names[g].data());
    out.put("#END_OF_TEXT\n\n");
}

void print_design_check_description(Editor& editor, ListText& out) {
    // The legend is always written. Checks then follow in order of check number, from 1 to the
    // highest number of any check, and for each number the types are taken in list order. Types
    // that type_allowed rejects are skipped, and checks sharing a number are all printed. With no
    // checks, only the legend appears.
    legend(out);
    int highest = 0;
    for (const DesignCheck* c : all_design_checks(editor)) highest = std::max(highest, c->number);
    for (int n = 1; n <= highest; ++n)
        for (DesignCheckType& t : editor.load_model.check_types) {
            if (!type_allowed(editor, t)) continue;
            for (const DesignCheck& c : t.checks)
                if (c.number == n && printed(editor, t, c)) check_description(editor, out, t, c);
        }
}

}  // namespace editor::print
