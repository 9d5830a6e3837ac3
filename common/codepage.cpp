#include "common/codepage.h"

#include <array>

namespace common {

namespace {

// Unicode code points of the bytes 0x80 to 0xFF; U+FFFD marks a byte the code page leaves
// undefined (cp1252 has five).
constexpr std::array<char32_t, 128> kCp850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

constexpr std::array<char32_t, 128> kCp1252 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

struct Symbol {
    unsigned char byte;
    char32_t character;
};

// The symbols of the sheet and print fonts, each found where the programs write its byte. Some
// letters have two bytes: the sheets and lists took them from two tables of the fonts. A byte
// whose use nothing in the programs explains is left out and shows its code page 850 character
// (0xCA, the angle of a concrete edge in the concrete design report, is not known as a letter).
constexpr Symbol kSymbolFont[] = {
    // The design checks' utilisation line "U = 0.689 ≤ 1 ⇒ Nachweis erfüllt" and the steel
    // interaction "M gr = ... ⇒ U σ = ..." (calc/checks/check_lines.cpp, steel_checks.cpp):
    // the conclusion drawn from the value before it.
    {0x88, U'\u21D2'},
    // The unit of the rotation column of the checks' detail tables (after "mm" of u and w,
    // calc/checks/detail_printers.cpp) and of the strains of the concrete report
    // (kPerMilleSign, calc/concrete/model/print_markup.h): per mille.
    {0x89, U'\u2030'},
    // "Grenz-Ø der Längsbew. in mm" of the system print list's concrete beam table
    // (editor/print/print_list_beam_tables.cpp): the limit bar diameter.
    {0x8C, U'\u00D8'},
    // "ΔAs aus Rissnachweis" of the concrete checks (calc/checks/concrete_checks.cpp,
    // kIncreaseSymbol of the concrete report), the displacements ΔX and ΔZ of the beam move
    // sheet (editor/sheets/beam_operation_sheets.cpp) and the trapezoid's Δl in the load
    // register (editor/loads/load_picture_tables.cpp): a difference.
    {0xA3, U'\u0394'},
    // The load register's heads of the inclination "φ [%]" and the support rotation
    // "φY [mm/m]" (editor/loads/load_picture_tables.cpp).
    {0xA5, U'\u03C6'},
    // The heads of the combination factors ψ, ψdom, ψsub of the combination editor and of the
    // check-type sheet (editor/loads/combination_editor.cpp, check_type_sheets.cpp).
    {0xB8, U'\u03C8'},
    // The load register's head of the thermal coefficient "αt" (load_picture_tables.cpp).
    {0xBA, U'\u03B1'},
    // The yield strength βS of the steel checks (calc/checks/steel_checks.cpp) and the
    // strengths βR, βS of the concrete report (kStrengthSymbol).
    {0xBB, U'\u03B2'},
    // The strains εb1u, εs2u of the concrete report (kStrainSymbol).
    {0xBE, U'\u03B5'},
    // The partial factors γM of the steel and timber checks (steel_checks.cpp,
    // timber_checks.cpp) and γB of the concrete report; the heads γF, γsup, γinf of the
    // combination editor; the load register's unit weight "γ [kN/m³]".
    {0xC0, U'\u03B3'},
    // The reinforcement ratio "μs = ... %" of the concrete checks (concrete_checks.cpp,
    // kRatioSymbol).
    {0xC6, U'\u03BC'},
    // The stresses σ, σv, σR,d of the steel checks (steel_checks.cpp), the concrete report's
    // stresses and the steel design sheet's rule "σ/σR,d ≤ 0.5" (editor/loads/beam_design_sheets.cpp).
    {0xCC, U'\u03C3'},
    // The shear stresses τ, τR,d of the steel checks and τQ of the timber checks, the concrete
    // report's τ and the same rule's "τ/τR,d".
    {0xD6, U'\u03C4'},
    // The rotation column of the checks' detail tables and the spring "Cφ" of a support
    // (calc/checks/detail_printers.cpp); the angles of the reinforcement layers in the
    // concrete report.
    {0xDA, U'\u03C6'},
    // The thermal coefficient "αt" of the load tables and sheets and of the system print list's
    // load table (editor/loads/load_picture_tables.cpp, load_picture_sheets.cpp,
    // editor/print).
    {0xE0, U'\u03B1'},
    // The unit weight "γ" of the same tables, sheets and list.
    {0xE2, U'\u03B3'},
    // The concrete stress column "σb" of the checks' detail tables (detail_printers.cpp).
    {0xE5, U'\u03C3'},
    // The inclination "φ" and the rotation "φY" of the load tables and sheets, and "φ =
    // Schiefstellung" of the system print list's imperfection table.
    {0xE8, U'\u03C6'},
    // The relation "≤" of the utilisation line (check_lines.cpp) and of the steel design
    // sheet's rule.
    {0xF3, U'\u2264'},
    // The cube of the load register's unit "kN/m³".
    {0xFA, U'\u00B3'},
};

const std::array<char32_t, 128>& upper_half(CodePage page) { return page == CodePage::cp850 ? kCp850 : kCp1252; }

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. A malformed sequence yields U+FFFD and
// consumes one byte.
char32_t next_code_point(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

char32_t to_unicode(unsigned char byte, CodePage page) {
    if (byte < 0x80) return byte;
    return upper_half(page)[byte - 0x80];
}

std::optional<unsigned char> from_unicode(char32_t cp, CodePage page) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    const auto& half = upper_half(page);
    for (std::size_t k = 0; k < half.size(); ++k) {
        if (half[k] == cp && cp != 0xFFFD) return static_cast<unsigned char>(0x80 + k);
    }
    return std::nullopt;
}

char32_t symbol_font_character(unsigned char byte) {
    for (const Symbol& s : kSymbolFont)
        if (s.byte == byte) return s.character;
    return to_unicode(byte, CodePage::cp850);
}

std::string symbol_font_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) append_utf8(out, symbol_font_character(static_cast<unsigned char>(c)));
    return out;
}

std::string to_utf8(std::string_view bytes, CodePage page) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) append_utf8(out, to_unicode(static_cast<unsigned char>(c), page));
    return out;
}

std::string from_utf8(std::string_view utf8, CodePage page, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = next_code_point(utf8, i);
        const auto b = from_unicode(cp, page);
        out += b ? static_cast<char>(*b) : replacement;
    }
    return out;
}

}  // namespace common
