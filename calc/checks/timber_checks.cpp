/*
 * Implements the timber stress checks and their print lines for a beam point's design record.
 * Allowable stresses come from a fixed class table, scaled by a moisture factor and then by the
 * caller's factor. Section values come from the sections library, with T-beam dimensions reordered
 * and user sections sent as the general form. print_timber_check turns N, Q and M into edge,
 * normal and shear stresses, compares them with the allowable ones, appends detail lines when
 * asked and fills a TimberRowResult. store_timber_result and the summary functions then keep and
 * print the largest utilisation, held in summary slot timber_value::tension.
 */
#include "calc/checks/timber_checks.h"

#include <algorithm>
#include <cmath>

#include "calc/checks/check_lines.h"
#include "calc/checks/design_record_fields.h"
#include "calc/checks/messages.h"
#include "calc/sections/entry.h"

namespace calc::checks {

namespace {

using sections::PointSectionParts;
using namespace design_section;

// A class's printed name and its allowable stresses, in the field order compression, tension,
// bending, shear.
struct TimberClass {
    const char* name;
    TimberAllowableStresses stresses;
};

// A stress of 0.001 is one that the class does not allow.
constexpr double kNotAllowed = 0.001;
constexpr std::int32_t kTableClasses = 15;
constexpr std::int32_t kUnreducedClass = 13;  // keeps its stresses in every moisture class

// Indexed directly by the record's grade word, from 0 to kTableClasses - 1.
constexpr std::array<TimberClass, kTableClasses> kClasses{{
    {"NH S7", {6, kNotAllowed, 7, 0.9}},
    {"NH S10", {8.5, 7, 10, 0.9}},
    {"NH S13", {11, 9, 13, 0.9}},
    {"NH MS7", {6, 4, 7, 0.9}},
    {"NH MS10", {8.5, 7, 10, 0.9}},
    {"NH MS13", {11, 10, 15, 1.0}},
    {"NH MS17", {12, 12, 17, 1.0}},
    {"BSH BS11", {8.5, 8.5, 11, 1.2}},
    {"BSH BS14", {11, 10.5, 14, 1.2}},
    {"BSH BS16", {11.5, 11, 16, 1.3}},
    {"BSH BS18", {13, 13, 18, 1.3}},
    {"LH Gr. A", {10, 10, 11, 1.0}},
    {"LH Gr. B", {13, 10, 17, 1.4}},
    {"LH Gr. C", {20, 15, 25, 2.0}},
    {"Kerto", {20, 15, 25, 2.0}},
}};
constexpr const char* kFreeClass = "frei";

constexpr std::array<const char*, 3> kMoistureNames{"trocken", "allseitig bewittert", "dauernd durchfeuchtet"};
// Indexed by moisture class. For example, class 1 scales an allowable stress of 12 MN/m^2 to 10.
constexpr std::array<double, 3> kMoistureFactors{1.0, 5.0 / 6.0, 2.0 / 3.0};

// Section forms of the record (negative: a general section).
constexpr std::int32_t kRectangle = 1, kTBeam = 2, kDoubleT = 3, kCircle = 4;
// The general form of the section values: A, I, W top, W bottom in m units.
constexpr std::int32_t kGeneralForm = -1;

// N below this counts as compression, above its negative as tension (both at N = 0).
constexpr double kNoNormalForce = 0.000001;

constexpr double kForcePerArea = 10.0;        // kN/cm^2 to MN/m^2
constexpr double kMomentPerModulus = 1000.0;  // kNm/cm^3 to MN/m^2

// A zero divisor yields 0, so a section without shear area or modulus gives zero stress and no
// division by zero.
double quotient(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

std::int32_t form_of(const PointSectionParts& p) { return header_word(p, design_byte::section_type); }
bool normal_switch(const PointSectionParts& p) { return section_switch(p, design_section::plastic_or_normal) != 0; }
bool shear_switch(const PointSectionParts& p) { return section_switch(p, design_section::limit_or_shear) != 0; }

double s(const PointSectionParts& p, int offset) { return section_real(p, offset); }

// The record's grade and moisture select the stresses, and `factor` then scales all four. An
// unknown grade yields 0.001 times the factor.
TimberAllowableStresses allowable_of(const PointSectionParts& p, double factor) {
    TimberAllowableStresses a;
    timber_allowable_stress(header_word(p, design_byte::grade), header_word(p, design_byte::moisture), a);
    return {a.compression * factor, a.tension * factor, a.bending * factor, a.shear * factor};
}

}  // namespace

int timber_allowable_stress(std::int32_t timber_class, std::int32_t moisture, TimberAllowableStresses& out) {
    const bool known = timber_class >= 0 && timber_class < kTableClasses;
    // An unknown class gets kNotAllowed in every slot, and the moisture reduction below still
    // applies to it.
    out = known ? kClasses[static_cast<std::size_t>(timber_class)].stresses
                : TimberAllowableStresses{kNotAllowed, kNotAllowed, kNotAllowed, kNotAllowed};
    const bool reduced = moisture >= 0 && moisture < static_cast<std::int32_t>(kMoistureFactors.size());
    // kUnreducedClass skips the reduction even for a valid moisture. Otherwise class 6 with
    // moisture 2 gives bending 17 * 2/3 ≈ 11.33.
    if (reduced && timber_class != kUnreducedClass) {
        const double f = kMoistureFactors[static_cast<std::size_t>(moisture)];
        out = {out.compression * f, out.tension * f, out.bending * f, out.shear * f};
    }
    return known ? 1 : 0;
}

std::string_view timber_class_name(std::int32_t timber_class) {
    if (timber_class >= 0 && timber_class < kTableClasses) return kClasses[static_cast<std::size_t>(timber_class)].name;
    return kFreeClass;
}

std::string_view moisture_class_name(std::int32_t moisture) {
    if (moisture >= 0 && moisture < static_cast<std::int32_t>(kMoistureNames.size())) {
        return kMoistureNames[static_cast<std::size_t>(moisture)];
    }
    return "?????";
}

TimberSectionValues timber_section_values(const PointSectionParts& p) {
    const std::int32_t form = form_of(p);
    std::array<float, 6> dims{};
    // The record's dimension slots pass as they stand for every form except the T-beam, which is
    // reordered below.
    for (std::size_t i = 0; i < dims.size(); ++i) dims[i] = static_cast<float>(s(p, dimension(static_cast<int>(i))));
    std::int32_t library_form = form;
    if (form == kTBeam) {
        // The library's T-beam is b, d0, b0, web height.
        const auto at = [&](int offset) { return static_cast<float>(s(p, offset)); };
        dims = {at(t_beam_width), at(t_beam_flange), at(t_beam_web_width), at(t_beam_web_height), 0.0f, 0.0f};
    } else if (form < 0 || std::abs(form) == kUserSectionType) {
        // A user section's record holds A, I, W top and W bottom, as a general section's does.
        library_form = kGeneralForm;
    }
    std::array<double, sections::solid_result::count> r{};
    sections::eval_timber_section(library_form, dims, r);
    // The library's result slots are numbered from 1, hence n - 1. Both moduli are then taken as
    // magnitudes.
    const auto value = [&](std::int32_t n) { return r[static_cast<std::size_t>(n - 1)]; };
    return {value(sections::solid_result::area), std::abs(value(sections::solid_result::w_top)),
            std::abs(value(sections::solid_result::w_bottom)), value(sections::solid_result::shear_area_z)};
}

TimberRowResult print_timber_check(double n, double q, double m, const PointSectionParts& p, double factor,
                                   std::string* detail) {
    const auto emit = [&](const std::string& line) {
        if (detail != nullptr) *detail += line;
    };
    emit(internal_forces_line(kDetailIndent, n, q, m));
    const TimberSectionValues v = timber_section_values(p);
    const TimberAllowableStresses zul = allowable_of(p, factor);
    // Example: N = -100 kN on A = 200 cm^2 gives sigma_n = -5 MN/m^2. M = 10 kNm on W = 1000 cm^3
    // gives -10 at the top edge and +10 at the bottom.
    const double sigma_n = quotient(kForcePerArea * n, v.area);
    const double sigma_mo = -quotient(kMomentPerModulus * m, v.w_top);
    const double sigma_mu = quotient(kMomentPerModulus * m, v.w_bottom);
    const double tau = quotient(kForcePerArea * std::abs(q), v.shear_area);

    TimberRowResult r;
    // Shear is checked only with the switch on and a shear area present; otherwise tau is computed
    // but not judged.
    const bool shear = shear_switch(p) && v.shear_area > 0.0;
    // For |N| below kNoNormalForce both flags are set, so a row of pure bending is checked against
    // tension and compression alike.
    const bool tension = normal_switch(p) && n > -kNoNormalForce;
    const bool compression = normal_switch(p) && n < kNoNormalForce;
    if (v.shear_area > 0.0) r.word |= timber_result::shear_area;
    // The moment's share of a normal stress check counts with the ratio of the allowable stresses.
    const auto combined = [&](double allowed) {
        // With allowable tension 7 and bending 10, k = 0.7. For sigma_n = 2 and edge stresses -10
        // and +10, the result is max(|-7 + 2|, |7 + 2|) = 9.
        const double k = quotient(allowed, zul.bending);
        return std::max(std::abs(sigma_mo * k + sigma_n), std::abs(sigma_mu * k + sigma_n));
    };
    const double sigma_z = tension ? combined(zul.tension) : 0.0;
    const double sigma_d = compression ? combined(zul.compression) : 0.0;
    const double upper = sigma_mo + sigma_n;
    const double lower = sigma_mu + sigma_n;
    if (normal_switch(p) || shear) r.word |= timber_result::checked;
    // u is the largest ratio among the checks that ran, and 0 when none ran.
    double u = 0.0;
    if (compression) u = std::max(u, sigma_d / zul.compression);
    if (tension) u = std::max(u, sigma_z / zul.tension);
    if (shear) u = std::max(u, tau / zul.shear);

    // The edge stresses printed here are the unscaled sums, while sigma_z and sigma_d carry the
    // bending share scaled by k.
    std::string line =
        format_text("%sSpannungen:  ╠╬\\o╬r = %.2f MN/m╬/2╬r,  ╠╬\\u╬r = %.2f MN/m╬/2╬r", kDetailIndent, upper, lower);
    if ((r.word & timber_result::shear_area) != 0) line += format_text(",  Í╬\\Q╬r = %.2f MN/m╬/2╬r", tau);
    emit(line + "\n");
    // The ratio line appears only when at least one check ran.
    if (tension || compression || shear) {
        ItemList items;
        if (tension) {
            items.add(
                format_text("╠╬\\Z╬r/zul ╠╬\\Z╬r = %.2f/%.2f = %.3f", sigma_z, zul.tension, sigma_z / zul.tension));
        }
        if (compression) {
            items.add(format_text("╠╬\\D╬r/zul ╠╬\\D╬r = %.2f/%.2f = %.3f", sigma_d, zul.compression,
                                  sigma_d / zul.compression));
        }
        if (shear) items.add(format_text("Í╬\\Q╬r/zul Í╬\\Q╬r = %.2f/%.2f = %.3f", tau, zul.shear, tau / zul.shear));
        emit(kDetailIndent + items.text() + "\n");
    }

    using namespace timber_value;
    r.values[timber_value::upper] = upper;
    r.values[timber_value::lower] = lower;
    r.values[timber_value::tau] = tau;
    r.values[utilisation] = u;
    r.values[extreme] = std::max(std::abs(upper), std::abs(lower));
    // Compression and tension stay 0 for a direction that was not checked.
    r.values[timber_value::compression] = sigma_d;
    r.values[timber_value::tension] = sigma_z;
    return r;
}

std::string timber_check_heading(const PointSectionParts& p, double factor) {
    const bool normal = normal_switch(p);
    // Uses the same shear condition as print_timber_check, so the heading names only the checks
    // that the rows perform.
    const bool shear = shear_switch(p) && timber_section_values(p).shear_area > 0.0;
    const TimberAllowableStresses zul = allowable_of(p, factor);
    std::string text = format_text(" %sBemessung für ", kPrintIndent);
    if (normal) text += format_text("Zug/Druck/Biegung%s", shear ? "/" : "");
    if (shear) text += format_text("Querkraft");
    text += format_text(":  └╬\\M╬r = %.2f\n", factor);
    text += format_text(" %sZulässige Spannungen:  ", kPrintIndent);
    if (normal) {
        text += format_text("zul ╠╬\\Z╬r = %.1f, zul ╠╬\\D╬r = %.1f, zul ╠╬\\B╬r = %.1f%s", zul.tension,
                            zul.compression, zul.bending, shear ? ", " : "");
    }
    if (shear) text += format_text("zul Í╬\\Q╬r = %.1f", zul.shear);
    return text + format_text(" MN/m╬/2╬r\n");
}

std::string timber_section_lines(const PointSectionParts& p) {
    const std::int32_t form = form_of(p);
    std::string text = format_text(" %s", kPrintIndent);
    // A negative form is tested first, so every general section prints as one regardless of its
    // magnitude.
    if (form < 0) {
        text += format_text("Allgemeiner Querschnitt");
    } else if (form == kRectangle) {
        text += format_text("Rechteck:  b = %.1f cm,  d = %.1f cm", s(p, rectangle_width), s(p, rectangle_depth));
    } else if (form == kTBeam) {
        // The printed d is the total depth, web height plus flange; for example, 40 + 12 gives d =
        // 52 cm.
        text += format_text("Plattenbalken:  b = %.1f cm,  d = %.1f cm,  b╬\\o╬r = %.1f cm,  d╬\\o╬r = %.1f cm",
                            s(p, t_beam_web_width), s(p, t_beam_web_height) + s(p, t_beam_flange), s(p, t_beam_width),
                            s(p, t_beam_flange));
    } else if (form == kDoubleT) {
        // For the double-T, d is likewise the sum of the top, web and bottom depths.
        text += format_text(
            "Doppel-T:  b = %.1f cm,  d = %.1f cm,  b╬\\o╬r = %.1f cm,  d╬\\o╬r = %.1f cm,  b╬\\u╬r = %.1f cm,  "
            "d╬\\u╬r = %.1f cm",
            s(p, double_t_web_width), s(p, double_t_top_depth) + s(p, double_t_web_depth) + s(p, double_t_bottom_depth),
            s(p, double_t_top_width), s(p, double_t_top_depth), s(p, double_t_bottom_width),
            s(p, double_t_bottom_depth));
    } else if (form == kCircle) {
        text += format_text("Kreis:     d = %.1f cm", s(p, circle_diameter));
    } else if (form == kUserSectionType) {
        text += format_text("Benutzerdefinierter Querschnitt aus Q7-SEKA");
    } else {
        text += "?????";
    }
    const TimberSectionValues v = timber_section_values(p);
    text += format_text("\n %sKennwerte: ", kPrintIndent) + format_text("A = %.1f cm╬/2╬r", v.area);
    text += format_text(",  W╬\\o╬r = %.1f cm╬/3╬r,  W╬\\u╬r = %.1f cm╬/3╬r", v.w_top, v.w_bottom);
    if (v.shear_area > 0.0) text += format_text(",  A╬\\Q╬r = %.1f cm╬/2╬r", v.shear_area);
    return text + "\n";
}

std::string timber_material_description(const PointSectionParts& p) {
    const std::string name(timber_class_name(header_word(p, design_byte::grade)));
    const std::string moisture(moisture_class_name(header_word(p, design_byte::moisture)));
    return format_text(" %sMaterial:  Holz %s %s\n", kPrintIndent, name.c_str(), moisture.c_str()) +
           timber_section_lines(p);
}

std::uint32_t store_timber_result(int first, const double* values, double* summary_row) {
    // Keeps the largest utilisation in the tension slot. A zero `first` overwrites whatever the
    // slot held, so rows with u = 0.4, 0.9 and 0.7 leave 0.9.
    double& kept = summary_row[timber_value::tension];
    const double u = values[timber_value::utilisation];
    if (first == 0 || u > kept) kept = u;
    return timber_result::checked;
}

std::string timber_summary_table(const double* summary_row) {
    return utilisation_line(kPrintIndent, summary_row[timber_value::tension]);
}

// `largest` is a row in timber_value order. The shear stress is printed only when item_word
// carries the shear_area bit.
std::string timber_summary_text(const double* largest, std::uint32_t item_word) {
    using namespace timber_value;
    std::string text = format_text("%sSpannungen:  ╠╬\\Z╬r = %.2f MN/m╬/2╬r,  ╠╬\\D╬r = %.2f MN/m╬/2╬r", kDetailIndent,
                                   largest[tension], largest[compression]);
    if ((item_word & timber_result::shear_area) != 0) text += format_text(",  Í = %.2f MN/m╬/2╬r", largest[tau]);
    return text + "\n" + utilisation_line(kDetailIndent, largest[utilisation]);
}

}  // namespace calc::checks
