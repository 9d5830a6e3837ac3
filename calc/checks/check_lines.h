#pragma once
// Lines that the member checks write for every combination row and summary: the internal
// forces of a row, the maximum utilisation with its verdict, and lists of items joined by
// ",  ". Texts come back in code page 850 with the print-list markup.

#include <string>
#include <string_view>

namespace calc::checks {

// Indents of the member checks' lines: combination details, headings and descriptions.
inline constexpr const char* kDetailIndent = "   ";
inline constexpr const char* kPrintIndent = "  ";

// "%sSchnittgrößen:  N = %.2f kN,  Q = %.2f kN,  M = %.2f kNm\n" (kN, kN, kNm).
std::string internal_forces_line(const char* prefix, double n, double q, double m);

// The maximum utilisation and whether the check holds: U below 1.0005 holds. A negative U marks
// a utilisation that could not be determined and never says that the check holds.
std::string utilisation_line(const char* prefix, double utilisation);

// Items of one line: the first as it stands, every further one behind ",  ".
class ItemList {
public:
    void add(std::string_view item);
    bool empty() const { return text_.empty(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace calc::checks
