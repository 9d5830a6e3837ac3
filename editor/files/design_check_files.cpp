/*
 * Writes the design checks into the calculation input's #NACHWEISE chapter, where only writable
 * checks appear and a 0 closes the chapter. Also writes and reads the same section of the saved
 * model: base types there are only their number and check count, and other types are written in
 * full. Reading deletes all types, rereads nachweis.def, binds the saved checks to base types by
 * number or creates the saved types, and checks every count against the text that remains.
 * write_psl_checks writes the result-selection lines for every check.
 */
#include "editor/files/design_check_files.h"
#include "editor/files/check_type_file.h"
#include "editor/model/entry.h"

#include <algorithm>

#include "common/entry.h"
#include "editor/files/calc_input.h"
#include "editor/files/result_lists.h"

namespace editor::files {

using namespace model;

namespace {

// Bits of an Extremierung's type in the calculation input: rows by DIN 18800.
constexpr int kDinRuleFlag = 16;
// The saved model packs a combination's three codes in 4-bit fields.
constexpr int kPackedFieldBits = 4;
constexpr int kPackedFieldMask = 0xF;
// In the saved model the beams of a check start a new line every 20 numbers.
constexpr int kBeamsPerSavedLine = 20;
// The calculation reads at most 99 option positions.
constexpr int kMaxWrittenOptionNumber = 99;
constexpr int kSavedTypeIntegers = 12;

// Result-selection codes of the design checks.
constexpr int kPslCheckSymbol = 33;
constexpr int kPslExtremisationKind = 7, kPslExtremisationSymbol = 41;
constexpr int kPslCollectiveKind = 11, kPslCollectiveSymbol = 42;
constexpr int kPslSummaryKind = 15, kPslSummarySymbol = -1;

std::string calc_quoted(std::string_view text) { return "'" + quoted_for_calc(text) + "'"; }

// The highest option position among logical and alternative options numbered up to 99; headings
// and higher numbers do not count.
int highest_option_position(const DesignCheckType& type) {
    int m = 0;
    for (int i = 0; i < type.option_count; ++i) {
        const CheckOption& o = type.options[i];
        if ((o.kind == logical_option || o.kind == alternative_option) && o.number <= kMaxWrittenOptionNumber)
            m = std::max(m, o.number);
    }
    return m;
}

// A type without material factors writes a single 1.0, and at most kMaxMaterialFactors values are
// written.
std::string material_factor_line(const DesignCheckType& type) {
    std::string out = "    ";
    if (type.material_factor_count < 1) out += " 1.0 ";
    for (int i = 0; i < std::min(type.material_factor_count, kMaxMaterialFactors); ++i)
        out += format_text(" %f", type.gamma_m[static_cast<std::size_t>(i)]);
    return out + " /\n";
}

// Writes one value for every position from 1 to the highest, whether or not an option has that
// number.
std::string option_line(const DesignCheckType& type, const DesignCheck& check) {
    std::string out = "    ";
    const int m = highest_option_position(type);
    for (int p = 1; p <= m; ++p) out += format_text(" %d", option_position_value(type, check, p));
    return out + " /\n";
}

// Only valid rows are counted, the same test extremisation_text and collective_text use to write
// rows.
int valid_row_count(Editor& editor, const Combination& c) {
    return static_cast<int>(std::count_if(
        c.rows.begin(), c.rows.end(), [&](const CombinationRow& r) { return combination_row_valid(editor, c, r); }));
}

// A missing group letter ('\0') is written as an empty quoted text.
std::string letter_text(char letter) { return letter ? std::string(1, letter) : std::string(); }

std::string extremisation_text(Editor& editor, const Combination& c, int k) {
    // rows_are_actions, plus 16 under the DIN 18800 rule: 1 with din18800 gives 17.
    const int type_code = c.rows_are_actions + (c.superposition_rule == din18800 ? kDinRuleFlag : 0);
    std::string out =
        format_text("     %d %d %d ", k, type_code, valid_row_count(editor, c)) + calc_quoted(c.name) + " /\n";
    for (const CombinationRow& r : c.rows) {
        if (!combination_row_valid(editor, c, r)) continue;
        // Under the old rule both psi factors are written as 1.0. The favourable factor repeats
        // gamma_sup for a permanent action and is 0 otherwise.
        if (c.superposition_rule == old_rule) {
            const Action* a = row_action(editor, c, r);
            const double favourable = a && a->type == permanent ? r.gamma_sup : 0.0;
            out += format_text("         %d %f %f %f %f ", r.number, 1.0, 1.0, r.gamma_sup, favourable);
        } else {
            out += format_text("         %d %f %f %f %f ", r.number, r.psi_dom, r.psi_sub, r.gamma_sup, r.gamma_inf);
        }
        out += calc_quoted(letter_text(r.group_letter)) + " /\n";
    }
    return out;
}

std::string collective_text(Editor& editor, const Combination& c, int k) {
    std::string out =
        format_text("     %d %d %d ", k, c.rows_are_actions, valid_row_count(editor, c)) + calc_quoted(c.name) + " /\n";
    for (const CombinationRow& r : c.rows)
        if (combination_row_valid(editor, c, r))
            out += format_text("         %d %f %f /\n", r.number, c.superposition_rule == old_rule ? 1.0 : r.psi_dom,
                               r.gamma_sup);
    return out;
}

std::string check_text(Editor& editor, const DesignCheckType& type, const DesignCheck& check) {
    // A type that does not work over extremisations or collectives writes 0 of them. The check is
    // skipped entirely when it is inactive, has neither, or has no objects.
    const int e = type_over_extremisations(editor, type) ? non_empty_count(check.extremisations) : 0;
    const int l = type_over_collectives(editor, type) ? non_empty_count(check.collectives) : 0;
    const std::vector<int> objects = check_objects(editor, check, type);
    if (!check.active || e + l == 0 || objects.empty()) return {};
    std::string out = format_text(" %d %d %d %d %d ", check.number, written_type_number(editor, type), e, l,
                                  static_cast<int>(objects.size())) +
                      calc_quoted(padded(check.name, kCheckNameLength)) + " /\n";
    out += material_factor_line(type) + option_line(type, check);
    // Combinations without rows are skipped, and k numbers only those written, from 1 in each
    // list.
    int k = 0;
    if (e > 0)
        for (const Combination& c : check.extremisations)
            if (!c.rows.empty()) out += extremisation_text(editor, c, ++k);
    k = 0;
    if (l > 0)
        for (const Combination& c : check.collectives)
            if (!c.rows.empty()) out += collective_text(editor, c, ++k);
    for (int beam : objects) out += format_text("     %d /\n", beam);
    return out;
}

// Saved model --------------------------------------------------------------------------------

std::string saved_type_head(const DesignCheckType& t) {
    // The leading 0 tells read_design_checks that a type written in full follows. The packed value
    // is rule × 16 + limit state, the split the reader undoes with 4-bit fields.
    std::string out = format_text("0 %d\n", t.check_count()) + delimited(t.name) + "\n    " + delimited(t.regulation) +
                      "\n    " + delimited(t.help_key) + "\n";
    out +=
        format_text("   %d %d %d %d %d %d %d %d %d %d %d %d\n", t.is_base, t.number, t.material_mask,
                    t.combination_kinds, t.option_count, t.base_index, t.mode_mask, t.options_height, t.options_width,
                    t.material_factor_count, t.superposition_rule * 16 + t.limit_state, t.service_combinations);
    out += format_text("    %f %f %f %f %f %f\n", t.gamma_m[0], t.gamma_g_favourable, t.gamma_g_unfavourable,
                       t.gamma_q_favourable, t.gamma_q_unfavourable, t.gamma_restraint);
    for (const auto* row : {&t.psi0, &t.psi1, &t.psi2})
        out += format_text("    %f %f %f %f %f %f\n", (*row)[0], (*row)[1], (*row)[2], (*row)[3], (*row)[4], (*row)[5]);
    // Material factors beyond the first get a line only when there are any.
    if (t.material_factor_count > 1) {
        out += "   ";
        for (int i = 1; i < std::min(t.material_factor_count, kMaxMaterialFactors); ++i)
            out += format_text(" %f", t.gamma_m[static_cast<std::size_t>(i)]);
        out += "\n";
    }
    for (int i = 0; i < t.option_count; ++i) {
        const CheckOption& o = t.options[static_cast<std::size_t>(i)];
        out += format_text("    %d %d %d %d %d %d %d %d %d ", o.number, o.kind, o.group, o.value, o.default_value,
                           o.depends_on, o.depends_extra, o.indent, o.space_above) +
               delimited(o.label) + "\n";
    }
    return out;
}

std::string saved_combination(const Combination& c) {
    // Three 4-bit fields: rows_are_actions 1, rule 2 and kind 3 give 1 + 32 + 768 = 801. The
    // reader masks each field back out.
    const int packed = c.rows_are_actions + (c.superposition_rule << kPackedFieldBits) +
                       (c.combination_kind << (2 * kPackedFieldBits));
    std::string out =
        "        " + delimited(c.name) + "\n" +
        format_text("            %d %d %d %d %d\n", c.number, c.row_count(), c.is_collective, c.leading_action, packed);
    for (const CombinationRow& r : c.rows) {
        // A collective row has a number and two factors. Any other row has four factors and its
        // group letter.
        if (c.is_collective)
            out += format_text("            %d %f %f\n", r.number, r.psi_dom, r.gamma_sup);
        else
            out +=
                format_text("            %d %f %f %f %f ", r.number, r.psi_dom, r.psi_sub, r.gamma_sup, r.gamma_inf) +
                delimited(letter_text(r.group_letter)) + "\n";
    }
    return out;
}

std::string saved_check(const DesignCheckType& type, const DesignCheck& check) {
    // The order is header, option values, beams and then all extremisations before all
    // collectives, the same order read_saved_check reads.
    std::string out =
        "    " + delimited(check.name) + "\n" +
        format_text("        %d %d %d %d %d %d\n", check.number, check.active, check.explicit_beams,
                    check.extremisation_count(), check.collective_count(), static_cast<int>(check.beams.size()));
    for (int i = 0; i < type.option_count; ++i)
        out += format_text(" %d", check.option_values[static_cast<std::size_t>(i)]);
    for (std::size_t i = 0; i < check.beams.size(); ++i) {
        if (i % kBeamsPerSavedLine == 0) out += "\n       ";
        out += format_text(" %d", check.beams[i]);
    }
    out += "\n";
    for (const Combination& c : check.extremisations) out += saved_combination(c);
    for (const Combination& c : check.collectives) out += saved_combination(c);
    return out;
}

// Every item of a count takes at least two bytes: a count beyond the rest of the file is
// malformed and never sizes anything.
bool count_fits(const ModelText& text, std::int32_t count) {
    // A count of 1000 with 500 bytes left is rejected, and so is a negative count.
    return count >= 0 && static_cast<std::size_t>(count) <= text.remaining();
}

bool read_ints(ModelText& text, std::initializer_list<std::int32_t*> values) {
    for (std::int32_t* v : values)
        if (!text.read(*v)) return false;
    return true;
}

bool read_doubles(ModelText& text, std::initializer_list<double*> values) {
    for (double* v : values)
        if (!text.read(*v)) return false;
    return true;
}

bool read_row_of_six(ModelText& text, std::array<double, kLiveLoadCategories>& row) {
    return read_doubles(text, {&row[0], &row[1], &row[2], &row[3], &row[4], &row[5]});
}

bool read_saved_option(ModelText& text, CheckOption& o) {
    if (!read_ints(text, {&o.number, &o.kind, &o.group, &o.value, &o.default_value, &o.depends_on, &o.depends_extra,
                          &o.indent, &o.space_above}))
        return false;
    // An option number above kMaxOptionNumber rejects the option, and the label is capped at its
    // length.
    if (o.number > kMaxOptionNumber) return false;
    return text.read_next_name(o.label, kOptionLabelLength);
}

// Name, regulation and help key must all be non-empty. option_count is reset before the options
// and raised after each complete one, so a failure leaves only whole options counted. The factor
// count is checked before it bounds a loop.
bool read_saved_type(ModelText& text, DesignCheckType& t) {
    std::string name, regulation, help_key;
    if (!text.read_next_name(name, kCheckTypeNameLength) || !text.read_next_name(regulation, kRegulationLength) ||
        !text.read_next_name(help_key, kHelpKeyLength) || name.empty() || regulation.empty() || help_key.empty())
        return false;
    t.name = name;
    t.regulation = regulation;
    t.help_key = help_key;
    std::int32_t packed = 0;
    if (!read_ints(text, {&t.is_base, &t.number, &t.material_mask, &t.combination_kinds, &t.option_count, &t.base_index,
                          &t.mode_mask, &t.options_height, &t.options_width, &t.material_factor_count, &packed,
                          &t.service_combinations}))
        return false;
    static_assert(kSavedTypeIntegers == 12);
    t.limit_state = packed & kPackedFieldMask;
    t.superposition_rule = packed >> kPackedFieldBits;
    const int options = t.option_count;
    t.option_count = 0;
    if (options < 0 || options > kMaxCheckOptions || t.material_factor_count < 1 ||
        t.material_factor_count > kMaxMaterialFactors)
        return false;
    if (!read_doubles(text, {&t.gamma_m[0], &t.gamma_g_favourable, &t.gamma_g_unfavourable, &t.gamma_q_favourable,
                             &t.gamma_q_unfavourable, &t.gamma_restraint}) ||
        !read_row_of_six(text, t.psi0) || !read_row_of_six(text, t.psi1) || !read_row_of_six(text, t.psi2))
        return false;
    for (int i = 1; i < t.material_factor_count; ++i)
        if (!text.read(t.gamma_m[static_cast<std::size_t>(i)])) return false;
    for (int i = 0; i < options; ++i) {
        if (!read_saved_option(text, t.options[static_cast<std::size_t>(i)])) return false;
        t.option_count = i + 1;
    }
    return true;
}

bool read_saved_combination(ModelText& text, RecordList<Combination>& list) {
    std::string name;
    if (!text.read_next_name(name, kCombinationNameLength)) return false;
    // The combination is appended before its fields are read, so a failure leaves a partial entry;
    // the section is then reported damaged.
    Combination& c = *list.append();
    c.name = padded(name, kCombinationNameLength);
    std::int32_t rows = 0, packed = 0;
    if (!read_ints(text, {&c.number, &rows, &c.is_collective, &c.leading_action, &packed})) return false;
    c.rows_are_actions = packed & kPackedFieldMask;
    c.superposition_rule = (packed >> kPackedFieldBits) & kPackedFieldMask;
    c.combination_kind = (packed >> (2 * kPackedFieldBits)) & kPackedFieldMask;
    if (!count_fits(text, rows)) return false;
    for (int i = 0; i < rows; ++i) {
        CombinationRow r;
        if (c.is_collective) {
            if (!text.read(r.number) || !read_doubles(text, {&r.psi_dom, &r.gamma_sup})) return false;
        } else {
            std::string letter;
            // The group letter is read as a text of at most one character; an empty text stores
            // '\0'.
            if (!text.read(r.number) || !read_doubles(text, {&r.psi_dom, &r.psi_sub, &r.gamma_sup, &r.gamma_inf}) ||
                !text.read_next_name(letter, 2) || letter.size() > 1)
                return false;
            r.group_letter = letter.empty() ? '\0' : letter[0];
        }
        c.rows.push_back(r);
    }
    return true;
}

bool read_saved_check(Editor& editor, ModelText& text, DesignCheckType& type) {
    std::string name;
    if (!text.read_next_name(name, kCheckNameLength)) return false;
    // The check is created as soon as its name reads, and the fields are filled into it.
    DesignCheck& check = *new_design_check(editor, type);
    check.name = padded(name, kCheckNameLength);
    std::int32_t extremisations = 0, collectives = 0, beam_count = 0;
    if (!read_ints(text,
                   {&check.number, &check.active, &check.explicit_beams, &extremisations, &collectives, &beam_count}))
        return false;
    for (int i = 0; i < type.option_count; ++i)
        if (!text.read(check.option_values[static_cast<std::size_t>(i)])) return false;
    // All three counts are checked before any of them bounds a loop.
    if (!count_fits(text, beam_count) || !count_fits(text, extremisations) || !count_fits(text, collectives))
        return false;
    for (int i = 0; i < beam_count; ++i) {
        std::int32_t beam = 0;
        if (!text.read(beam)) return false;
        check.beams.push_back(beam);
    }
    for (int i = 0; i < extremisations; ++i)
        if (!read_saved_combination(text, check.extremisations)) return false;
    for (int i = 0; i < collectives; ++i)
        if (!read_saved_combination(text, check.collectives)) return false;
    return true;
}

// Only a mask with exactly one material bit maps to a code; any other mask gives 0.
int material_code(const DesignCheckType& type) {
    switch (type.material_mask) {
        case concrete_bit: return 4;
        case steel_bit: return 1;
        case timber_bit: return 2;
        default: return 0;
    }
}

}  // namespace

std::string write_design_checks(Editor& editor) {
    // Renumbers the actions so that the row numbers written match the action chapters.
    renumber_actions(editor);
    std::string out = "\n#NACHWEISE\n";
    for (const DesignCheckType& t : editor.load_model.check_types) {
        if (!type_allowed(editor, t)) continue;
        for (const DesignCheck& c : t.checks) out += check_text(editor, t, c);
    }
    // The calculation ends the chapter at a check number of 0.
    return out + " 0 /\n";
}

std::string write_design_checks_saved(Editor& editor) {
    std::string out = "\n#NACHWEISE\n";
    for (const DesignCheckType& t : editor.load_model.check_types) {
        // A base type's definition comes from nachweis.def on reading, so only its number and
        // check count are saved.
        out += t.is_base ? format_text("%d %d\n", t.number, t.check_count()) : saved_type_head(t);
        for (const DesignCheck& c : t.checks) out += saved_check(t, c);
    }
    return out;
}

SectionRead read_design_checks(Editor& editor, ModelText& text) {
    // Deleting and rereading nachweis.def provides the base types that saved numbers refer to.
    // Without the section only those base types remain.
    delete_all_check_types(editor);
    read_check_type_file(editor);
    if (!text.find_keyword("#NACHWEISE")) return SectionRead::absent;
    for (;;) {
        std::int32_t type_number = 0, checks = 0;
        // The types end at the next section; the writer always writes one, so the text's end
        // here means the section was cut.
        if (!text.read(type_number)) return text.at_end() ? SectionRead::damaged : SectionRead::whole;
        if (!text.read(checks)) return SectionRead::damaged;
        DesignCheckType* type = nullptr;
        // A nonzero number must match an existing type, and an unknown number is damage. Zero
        // creates a new type read in full.
        if (type_number != 0) {
            type = editor.load_model.check_types.find_first(
                [&](const DesignCheckType& t) { return t.number == type_number; });
            if (!type) return SectionRead::damaged;
        } else {
            type = new_design_check_type(editor);
            if (!read_saved_type(text, *type)) return SectionRead::damaged;
        }
        if (!count_fits(text, checks)) return SectionRead::damaged;
        for (int i = 0; i < checks; ++i)
            if (!read_saved_check(editor, text, *type)) return SectionRead::damaged;
    }
}

std::string write_psl_checks(Editor& editor) {
    std::string out;
    for (const DesignCheckType& t : editor.load_model.check_types) {
        const int material = material_code(t);
        for (const DesignCheck& c : t.checks) {
            // The number of groups is 0, 1 or 2: one for extremisations and one for collectives,
            // each only when present.
            const int groups = (c.extremisation_count() > 0) + (c.collective_count() > 0);
            out += write_psl_check_line(c.name, c.number, groups, kPslCheckSymbol);
            // Items are numbered from 1 in each group, and the summary line that closes each check
            // has index 0.
            int index = 0;
            if (c.extremisation_count() > 0) {
                out += write_psl_group_line("Extremierungen", kPslExtremisationKind, c.extremisation_count(),
                                            kPslExtremisationSymbol, material);
                for (const Combination& x : c.extremisations)
                    out +=
                        write_psl_item_line(x.name, ++index, kPslExtremisationKind, kPslExtremisationSymbol, material);
            }
            index = 0;
            if (c.collective_count() > 0) {
                out += write_psl_group_line("Lastkollektive", kPslCollectiveKind, c.collective_count(),
                                            kPslCollectiveSymbol, material);
                for (const Combination& x : c.collectives)
                    out += write_psl_item_line(x.name, ++index, kPslCollectiveKind, kPslCollectiveSymbol, material);
            }
            out += write_psl_item_line("Zusammenfassung", 0, kPslSummaryKind, kPslSummarySymbol, material);
        }
    }
    return out;
}

}  // namespace editor::files
