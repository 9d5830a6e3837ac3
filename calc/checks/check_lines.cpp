#include "calc/checks/check_lines.h"

#include "calc/checks/messages.h"

namespace calc::checks {

namespace {

// At this utilisation and above a check fails: the printed value would read 1.001.
constexpr double kFailingUtilisation = 1.0005;

}  // namespace

std::string internal_forces_line(const char* prefix, double n, double q, double m) {
    return format_text("%sSchnittgrößen:  N = %.2f kN,  Q = %.2f kN,  M = %.2f kNm\n", prefix, n, q, m);
}

std::string utilisation_line(const char* prefix, double utilisation) {
    if (prefix == nullptr) prefix = "";
    if (utilisation < 0.0) return format_text("%sMax. Ausnutzung nicht ermittelbar !\n", prefix);
    const bool holds = utilisation < kFailingUtilisation;
    // "¾" (0xF3) is the print system's "less or equal"; "ê" (0x88) one of its symbols.
    return format_text("%sMax. Ausnutzung:  U = %.3f  %s  1   ê   ╬bNachweis %serfüllt╬r\n", prefix, utilisation,
                       holds ? common::cp850("¾").c_str() : ">", holds ? "" : "nicht ");
}

void ItemList::add(std::string_view item) {
    if (!text_.empty()) text_ += ",  ";
    text_ += item;
}

}  // namespace calc::checks
