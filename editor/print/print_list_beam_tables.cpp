// The per-beam parameter table of one design check in the system print list: a header by the
// check's type number, one row per beam whose material the type checks, and the end.

#include "editor/model/entry.h"
#include "editor/print/print_list_parts.h"

namespace editor::print {

using namespace model;

namespace {

// The mode argument of print_check_beam_tables takes these values, and a caller runs one table as
// a header (header_only or header_and_all), then rows, then table_end. one_row adds the row of one
// beam. header_only starts a table with no rows. header_and_all starts it and adds a row for every
// beam of the model. table_end closes it.
enum TableMode { one_row = 0, header_only = 1, header_and_all = 2, table_end = 3 };

// Type numbers of the tables.
constexpr int kConcreteBending = 1, kConcreteCracks = 2, kConcreteFatigue = 3, kConcreteList4 = 4, kConcreteList5 = 5,
              kSteel = 11, kFirstTimber = 21, kLastTimber = 25, kAnyBeamList = 999;
// Number lists break their line after this many numbers, and CheckBeamTable::row_counter counts
// the numbers already on the current line.
constexpr int kNumbersPerLine = 10;

// Option numbers start at 1, so option(t, 1) reads options[0]. print_check_beam_tables fills ten
// entries, which limits n to 1 to 10.
int option(const CheckBeamTable& t, int n) { return t.options[n - 1]; }

// Only types 1 to 5, 11, 21 to 25 and 999 get a table. For any other type, print_check_beam_tables
// leaves the table closed and writes no header and no rows.
bool has_table(int type) {
    return (type >= kConcreteBending && type <= kConcreteList5) || type == kSteel ||
           (type >= kFirstTimber && type <= kLastTimber) || type == kAnyBeamList;
}

// Types 4, 5 and 999 write only the numbers of the fitting beams, in place of one row of
// parameters per beam.
bool number_list(int type) { return type == kConcreteList4 || type == kConcreteList5 || type == kAnyBeamList; }

// Writes the table start, the title with the check number and the column headings. For types 1 and
// 2 the headings depend on option 2 or option 1, and these are the same options that decide which
// columns the row functions fill.
void header(ListText& out, CheckBeamTable& t, int type, int check_number) {
    out.put("#SHOWTABLE\n");
    out.put(type == kSteel ? " 0 1 5\n" : " 0 1 0\n");
    out.put(" ╬H╬_Stabverzeichnis zum Nachweis %d:╬r\n", check_number);
    // With option 2 at zero, bending_row returns after the two basic columns, so this short
    // heading and the rows stay in step.
    if (type == kConcreteBending && option(t, 2) == 0) {
        out.put(" 2 0 -1 -1 1\n 6.0\n Stab    rechnerische   Bewehrungs-  \n        Grundbewehrung   anordnung   \n");
    } else if (type == kConcreteBending) {
        out.put(" 2 0 -1 -1 2\n 6.0 37.0\n");
        out.put(" Stab    rechnerische   Bewehrungs-     Stahlgüte   Nachweis-  Schub-  gestaff.\n");
        out.put("        Grundbewehrung   anordnung       (Schub)      typ     deckung  Feldbew.\n");
    } else if (type == kConcreteCracks && option(t, 1) == 1) {
        out.put(" 3 0 -1 -1 1\n 5.4\n Stab    Grenz-î der    Erhärtung:  Erstriß-  Umweltbeding.\n");
        out.put("       Längsbew. in mm  Zeitfaktor  bildung   nach Tab 10:\n");
        out.put("         oben   unten     kz,t       unter    Zeilennummer\n");
    } else if (type == kConcreteCracks) {
        out.put(" 3 0 -1 -1 1\n 5.4\n Stab    Grenz-î der    Erhärtung:  Erstriß-  Verbund  Rißbreite\n");
        out.put("       Längsbew. in mm  Zeitfaktor  bildung   eigen-      w╬Tcal╬r\n");
        out.put("         oben   unten     kz,t       unter    schaft\n");
    } else if (type == kConcreteFatigue) {
        out.put(" 1 1 -1 -1 1\n 6.0\n Stab   Schwingbreite\n   -        N/mm╬/2╬r\n");
    } else if (number_list(type)) {
        out.put(" 1 0 -1 -1 0\n Stabnummern ...\n");
        t.row_counter = 0;
    } else if (type == kSteel) {
        // This paragraph explains columns 2 to 9 of the steel table, and steel_row fills those
        // columns from the beam's design flags.
        for (const char* line :
             {" Der Nachweistyp (Spalte 2) steuert, ob die Querschnittsausnutzung über die Schnittgrößen-Interaktion "
              "(plastisch, El.757) oder über die Grenzspannungen",
              " (elastisch, El.747) ermittelt wird. Beim plastischen Nachweis sind die Einträge der Spalten 3 bis 8 "
              "ohne Bedeutung. Beim elastischen Nachweis legen sie",
              " im einzelnen fest: (3) Normalspannungsnachweis nach Gl.31, (4) Schubspannungsnachweis Gl.32, (5) "
              "Vergleichsspannungsnachweis Gl.33. Die Spalten 6 ",
              " bis 8 legen fest, in welcher Form örtlich begrenztes Plastizieren erlaubt ist. Im Einzelnen: (6) "
              "╠/╠╬\\R,d╬r < 0,5 oder Í/Í╬\\R,d╬r < 0,5 nach El.747, (7) allgemein nach",
              " El.749, (8) für Stäbe mit ¿-Querschnitt nach El.750. Spalte 9 legt fest, ob der grenz (b/t) - "
              "Nachweis nach Tab.12-14,15,18 geführt werden soll."})
            out.utf8(line), out.put("\n");
        out.put(" 1 1 -1 -1 4\n 6.0 19.5 38.0 57.6\n");
        out.put(" Stab   Nachweistyp    ╠╬\\l╬r    Í╬\\n╬r    ╠╬\\v╬r   begrenzte Plastiz.  b/t\n");
        out.put("  (1)       (2)       (3)   (4)   (5)    (6)   (7)   (8)    (9)\n");
    } else {
        // Timber types 21 to 25 end up here. The default case of row fills the two yes/no columns
        // from design_flags[3] and design_flags[4].
        out.put(" 2 0 -1 -1 1\n 6.0\n Stab   Normal-   Schub-\n   -    spannung spannung\n");
    }
}

// Rows reach this test only for types that have a table, so the final return handles types 21 to
// 25 only. Type 999 accepts every beam, and type 1 leaves out concrete beams whose section kind is
// imported.
bool fits(const Beam& b, int type) {
    if (type == kAnyBeamList) return true;
    if (type == kConcreteBending) return b.material == concrete && b.section_kind != imported;
    if (type >= kConcreteCracks && type <= kConcreteList5) return b.material == concrete;
    if (type == kSteel) return b.material == steel;
    return b.material == timber;
}

// Each pair of strings has matching widths, so yes and no cells stay aligned in their column.
const char* yes_no(bool yes, const char* ja, const char* nein) { return yes ? ja : nein; }

// Both kinds of row read design_int_options: i[1] == 1 and i[0] decide the first two columns. When
// option 2 is set, i[2] to i[5] fill the remaining four columns.
void bending_row(ListText& out, const CheckBeamTable& t, const Beam& b) {
    const auto& i = b.design_int_options;
    out.put(i[1] == 1 ? "    Biegeglied" : "    Druckglied");
    out.put(i[0] ? "    symmetrisch   " : "    Zugbewehrung  ");
    if (option(t, 2) == 0) {
        out.put("\n");
        return;
    }
    static const char* const kSteels[] = {"  BSt 220/340", "  BSt 420 S  ", "  BSt 500 S  "};
    // Values 0, 1 and 2 of i[2] index kSteels, so 1 writes "BSt 420 S". Any other value writes a
    // placeholder of the same width, so the row never reads outside the array.
    out.put("%s", i[2] >= 0 && i[2] <= 2 ? kSteels[i[2]] : "      ???    ");
    out.put("%s", i[3] == 1 ? "  Balken" : i[3] == 2 ? "  Platte" : "   ???  ");
    out.put(i[4] ? "    voll    " : "  vermindert");
    out.put(i[5] ? "   ja \n" : "  nein\n");
}

// The first three columns come from design_real_options[0] to [2], and i[6] gives the restraint
// kind. Option 1 chooses the last column. With 1 it writes i[7] + 1, so a stored 0 prints as row
// 1. With 2 it writes bond quality i[8] with width r[3], and with 3 it writes i[9] with r[4]. Any
// other value ends the row.
void crack_row(ListText& out, const CheckBeamTable& t, const Beam& b) {
    const auto& i = b.design_int_options;
    const auto& r = b.design_real_options;
    out.put("  %4.0f", r[0]);
    out.put("   %4.0f", r[1]);
    out.put("    %7.2f", r[2]);
    out.put("%s", i[6] == 1 ? "     Biegezwang " : i[6] == 2 ? "      Zugzwang  " : "     kein Zwang ");
    auto bond = [&](int quality, double width) {
        out.put("%s", quality == 1 ? "  gut   " : quality == 2 ? "schlecht" : "  ???   ");
        out.put("  %6.2f\n", width);
    };
    switch (option(t, 1)) {
        case 1: out.put("     %d\n", i[7] + 1); break;
        case 2: bond(i[8], r[3]); break;
        case 3: bond(i[9], r[4]); break;
        default: out.put("\n"); break;
    }
}

// reset_steel_design_options runs on the beam before its flags are read, which is why this
// function and row take a non-const Beam.
void steel_row(ListText& out, Beam& b) {
    reset_steel_design_options(b, false);
    const auto& f = b.design_flags;
    // Bit 1 of f[1] wins over bit 2, so a beam with both bits set prints as plastic, with dashes
    // in columns 3 to 8. When neither bit is set, a placeholder fills the same width.
    if (f[1] & 1) {
        out.put("plastisch     --    --    --     --    --    --  ");
    } else if (f[1] & 2) {
        out.put("elastisch   ");
        out.put("%s", yes_no(f[2] & 1, "  ja  ", " nein "));
        out.put("%s", yes_no(f[2] & 2, "  ja  ", " nein "));
        out.put("%s", yes_no(f[2] & 4, "  ja   ", " nein  "));
        // Bit 8 of f[2] turns on columns 6 to 8, which then show bits 1, 2 and 4 of f[0]. Without
        // it all three columns read "nein".
        if (f[2] & 8) {
            out.put("%s", yes_no(f[0] & 1, "  ja  ", " nein "));
            out.put("%s", yes_no(f[0] & 2, "  ja  ", " nein "));
            out.put("%s", yes_no(f[0] & 4, "  ja  ", " nein "));
        } else {
            out.put(" nein  nein  nein ");
        }
    } else {
        out.put(" - kein -     --    --    --     --    --    --  ");
    }
    // Column 9 comes from bit 4 of f[1] whatever the check type is.
    out.put(f[1] & 4 ? "   ja\n" : "  nein\n");
}

// A beam that does not fit the table's type adds nothing. In a number list, 23 fitting beams give
// two full lines of ten plus three numbers, and table_end writes the newline that closes those
// three.
void row(ListText& out, CheckBeamTable& s, Beam& b) {
    if (!fits(b, s.type)) return;
    if (number_list(s.type)) {
        out.put("%5d", b.number);
        if (++s.row_counter == kNumbersPerLine) out.put("\n"), s.row_counter = 0;
        return;
    }
    switch (s.type) {
        case kConcreteBending: out.put("%5d ", b.number), bending_row(out, s, b); break;
        case kConcreteCracks: out.put("%5d ", b.number), crack_row(out, s, b); break;
        case kConcreteFatigue: out.put("%5d    %8.1f\n", b.number, b.design_real_options[5]); break;
        case kSteel: out.put("%5d    ", b.number), steel_row(out, b); break;
        default:
            out.put("%5d ", b.number);
            out.put(b.design_flags[3] ? "    ja    " : "   nein   ");
            out.put(b.design_flags[4] ? "    ja\n" : "   nein\n");
            break;
    }
}

}  // namespace

// The table's state lives in s between calls: its type, ten options, whether it is open, and the
// numbers on the current line. The header modes reset all of that. A null option_values sets all
// ten options to zero, and only the first ten values are read.
void print_check_beam_tables(Editor& editor, ListText& out, CheckBeamTable& s, int mode, int beam_number,
                             int type_number, int check_number, const int* option_values) {
    if (mode == table_end) {
        // A number list whose last line is not full is closed with a newline here, before the end
        // marker.
        if (s.row_counter) out.put("\n"), s.row_counter = 0;
        out.put("#END_OF_TEXT\n\n");
        s.open = false;
        return;
    }
    if (mode == header_only || mode == header_and_all) {
        s.type = type_number;
        for (int i = 0; i < 10; ++i) s.options[i] = option_values ? option_values[i] : 0;
        s.open = has_table(type_number);
        s.row_counter = 0;
        if (!s.open) return;
        header(out, s, type_number, check_number);
    }
    if (!s.open) return;
    if (mode == one_row) {
        // The beam is looked up by its number, and a number that matches no beam adds nothing.
        if (Beam* b = find_beam_by_number(editor, beam_number)) row(out, s, *b);
    } else if (mode == header_and_all) {
        // Rows follow the order of editor.model.beams.
        for (Beam& b : editor.model.beams) row(out, s, b);
    }
}

}  // namespace editor::print
