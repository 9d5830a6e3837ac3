/*
 * Writes the concrete description blocks of the print list. print_concrete_design describes one
 * check at a beam point: bending, with shear when asked, or a serviceability check.
 * print_concrete_section writes the material grades, the section form with its dimensions, the
 * steel edge distances and any haunch angles. Both read the point's design record through
 * read_record, which takes the section form from the header; dimensions and options come from the
 * section part as floats. All text goes through print_cp850 into the file print_list_file returns,
 * and nothing is written when that file or the record is missing.
 */
#include "calc/concrete/model/print_descriptions.h"

#include <cmath>
#include <string>

#include "calc/concrete/model/bridge.h"
#include "calc/concrete/model/materials.h"
#include "calc/concrete/model/point_record.h"
#include "calc/concrete/model/print_markup.h"

namespace calc::concrete::model {

namespace {

// Form code of a user-defined section: print_concrete_design writes nothing for it, and the
// section print gives it a single naming line.
constexpr std::int32_t kUserSection = 99;

enum PrintedCheck : std::int32_t {
    kBendingCheck = 1,
    kCrackWidthCheck = 2,
    kFatigueRangeCheck = 3,
    kStateTwoCheck = 4,
    kStateTwoBaseCheck = 5,
};

enum CrackMethod : std::int32_t { kTableMethod = 1, kHeft400Method = 2, kNoakowskiMethod = 3 };

constexpr std::int32_t kSymmetric = 1;
constexpr std::int32_t kCompressionMember = 2;
constexpr std::int32_t kFlexuralMember = 1;
constexpr std::int32_t kGrasserMethod = 1;
constexpr float kStoredOffset = 0.1f;  // the record stores these values raised by 0.1

const char* indent() { return print_indent.data(); }

// Keeps the record with the form read once from its header; i truncates the stored float toward
// zero, so a stored 2.0 gives 2.
struct PrintRecord {
    PointDesignRecord rec;
    std::int32_t form = 0;
    float s(SectionPartOffset o) const { return section_value(rec, o); }
    std::int32_t i(SectionPartOffset o) const { return static_cast<std::int32_t>(section_value(rec, o)); }
};

// On false the caller writes nothing more, and r.form keeps its default of 0.
bool read_record(std::int32_t point, PrintRecord& r) {
    if (call_point_record_hook(point, r.rec) == 0) return false;
    r.form = header_word(r.rec, kSectionFormOffset);
    return true;
}

// For a circle a is the outer and b the inner reinforcement, the inner one in parentheses; every
// other form shows a as top and b as bottom.
void base_line(std::FILE* f, std::int32_t form, double a, double b) {
    if (form == kFormCircle) {
        print_cp850(f, " %sGrundbewehrung:  A╬\\s0a╬r = %.2f cm╬/2╬r  (A╬\\s0i╬r = %.2f cm╬/2╬r)\n", indent(), a, b);
    } else {
        print_cp850(f, " %sGrundbewehrung:  A╬\\s0o╬r = %.2f cm╬/2╬r,  A╬\\s0u╬r = %.2f cm╬/2╬r\n", indent(), a, b);
    }
}

// options[0] turns on the shear design, options[1] picks the shear method and options[2] the state
// II assumption for flexural members; factors[0] of 0 prints the safety factor as variable.
void bending_description(std::FILE* f, std::int32_t point, const CheckKindParams& params, const PrintRecord& r) {
    const double factor_1 = params.factors[0], factor_2 = params.factors[1];
    const std::int32_t shear = params.options[0];
    const std::string factor = factor_1 != 0.0
                                   ? format_cp850(" (%s╬\\b╬r = %.2f)", symbol(kSafetySymbol).data(), factor_1)
                                   : format_cp850(" (%s╬\\b╬r variabel)", symbol(kSafetySymbol).data());
    std::fputs(common::cp850("Biegebemessung").c_str(), f);
    std::fputs(factor.c_str(), f);
    // Starts at zero, so the line shows 0.00 for any entry the call leaves untouched; entries 1
    // and 2 are the two sides, and the return value is not used.
    double base[3] = {};
    base_reinforcement(point, base, 3);
    // This text continues the first line, before the newline that ends it below.
    if (shear != 0) {
        print_cp850(f, " und Schubbemessung (%s╬\\s╬r = %.2f,%s)", symbol(kSafetySymbol).data(), factor_2,
                    std::string(steel_grade(r.i(kShearSteelGrade)).name).c_str());
    }
    print_cp850(f, "\n %s%s, %sglied\n", indent(),
                r.i(kArrangement) == kSymmetric ? "Symmetrische Bewehrung" : "Zugbewehrung",
                r.i(kMemberKind) == kCompressionMember ? "Druck" : "Biege");
    base_line(f, r.form, base[1], base[2]);
    // Without a shear design the block ends after the base reinforcement line.
    if (shear == 0) return;
    print_cp850(f, " %sSchubbemessung: ggf. Nachweis der Hauptdruckspannungen nach %s", indent(),
                params.options[1] == kGrasserMethod ? "E.Grasser, BK'85 (Heft 320, DAfStb)" : "Heft 400, DAfStb");
    // The state II note appears only when options[2] is set and the member kind word reads exactly
    // 1.
    if (params.options[2] != 0 && r.i(kMemberKind) == kFlexuralMember) {
        print_cp850(f, "\n %sAnnahme: Biegeglied im Zustand II", indent());
        print_cp850(f, " (z = 7./8. h╬\\stat╬r)");
    }
    print_cp850(f, "\n");
}

// The method comes from the check's options[0]; an unknown method writes only the heading and its
// newline.
void crack_method(std::FILE* f, std::int32_t method, const PrintRecord& r) {
    print_cp850(f, "Rissnachweis");
    switch (method) {
        case kTableMethod:
            print_cp850(f, " nach DIN 1045: Umweltbedingung nach Tabelle 10, Zeile %d", r.i(kCrackTableRow));
            break;
        case kHeft400Method:
            print_cp850(f, " nach Heft 400, DAfStb: Rissbreite %.2f mm", r.s(kCrackWidthMethod2) - kStoredOffset);
            break;
        case kNoakowskiMethod:
            print_cp850(f, " nach P.Noakowski: Rissbreite %.2f mm", r.s(kCrackWidthMethod3) - kStoredOffset);
            break;
        default: break;
    }
    print_cp850(f, "\n");
}

// Shows the reinforcement from point_reinforcement_for_print. State II with base reinforcement is
// one self-contained line; crack width, fatigue and plain state II add the base line and the note
// about the preceding bending design; any other check type writes nothing after the indent.
void service_description(std::FILE* f, std::int32_t point, const CheckKindParams& params, const PrintRecord& r) {
    double reinforcement[2] = {};
    point_reinforcement_for_print(point, reinforcement);
    const double a = reinforcement[0], b = reinforcement[1];
    switch (params.check_type) {
        case kStateTwoBaseCheck:
            print_cp850(f,
                        "Berechnung nach Zustand II mit Grundbewehrung:  A╬\\s0o╬r = %.2f cm╬/2╬r,  A╬\\s0u╬r = "
                        "%.2f cm╬/2╬r\n",
                        a, b);
            return;
        case kCrackWidthCheck: crack_method(f, params.options[0], r); break;
        case kFatigueRangeCheck:
            print_cp850(f, "Schwingnachweis: Schwingbreite %.0f MN/m╬/2╬r\n", r.s(kFatigueStressRange) - kStoredOffset);
            break;
        case kStateTwoCheck: break;
        default: return;
    }
    base_line(f, r.form, a, b);
    print_cp850(f,
                " %sZur Kontrolle der Grundbewehrung erfolgt vorab eine Biegebemessung - der Startvektor der "
                "Bewehrung wird ggf. angepasst.\n",
                indent());
}

// Negative forms are general sections; they and user sections get no design description.
bool described_form(std::int32_t form) { return form >= 0 && form != kUserSection; }

// Dimension words map by form: a T-beam prints dimension2 as b and dimension0 as the flange width,
// and an I-beam's d is the sum of dimension0, 2 and 4, e.g. 15 + 40 + 20 = 75 cm.
void form_line(std::FILE* f, const PrintRecord& r) {
    const auto s = [&](SectionPartOffset o) { return static_cast<double>(r.s(o)); };
    switch (r.form) {
        case kFormRectangle:
            print_cp850(f, "Rechteck:  b = %.1f cm,  d = %.1f cm", s(kDimension0), s(kDimension1));
            break;
        case kFormTBeam:
            // The flange wording compares dimension2 with dimension0, choosing "Über" when
            // dimension2 is the larger.
            print_cp850(f, "Plattenbalken (%szug):  b = %.1f cm,  d = %.1f cm,  b╬\\o╬r = %.1f cm,  d╬\\o╬r = %.1f cm",
                        common::cp850(s(kDimension2) > s(kDimension0) ? "Über" : "Unter").c_str(), s(kDimension2),
                        s(kDimension1), s(kDimension0), s(kDimension3));
            break;
        case kFormIBeam:
            print_cp850(f,
                        "Doppel-T:  b = %.1f cm,  d = %.1f cm,  b╬\\o╬r = %.1f cm,  d╬\\o╬r = %.1f cm,  b╬\\u╬r = "
                        "%.1f cm,  d╬\\u╬r = %.1f cm",
                        s(kDimension3), s(kDimension0) + s(kDimension2) + s(kDimension4), s(kDimension1),
                        s(kDimension0), s(kDimension5), s(kDimension4));
            break;
        case kFormCircle:
            // An inner radius of zero or less prints a solid circle.
            if (s(kDimension1) <= 0.0) {
                print_cp850(f, "Kreis:  r = %.1f cm", s(kDimension0));
            } else {
                print_cp850(f, "Kreisring:  r╬\\a╬r = %.1f cm,   r╬\\i╬r = %.1f cm", s(kDimension0), s(kDimension1));
            }
            break;
        default: print_cp850(f, "?????"); break;
    }
    print_cp850(f, "\n");
}

// atan(1) is π/4, so the factor turns radians into degrees: a tangent of 1 gives 45°.
double degrees(float slope) { return std::atan(slope) * 45.0 / std::atan(1.0); }

// Layer angles print when either layer tangent is nonzero, and edge angles follow only when they
// differ from them; with all four tangents zero nothing is written.
void angle_lines(std::FILE* f, const PrintRecord& r) {
    const float t1 = r.s(kHaunchTopLayer), t2 = r.s(kHaunchBottomLayer);
    const float t3 = r.s(kHaunchTopEdge), t4 = r.s(kHaunchBottomEdge);
    if (t1 != 0.0f || t2 != 0.0f) {
        print_cp850(f, " %sWinkel der Bewehrungslagen:  %s╬\\o╬r = %.2f°,  %s╬\\u╬r = %.2f°\n", indent(),
                    symbol(kLayerAngleSymbol).data(), degrees(t1), symbol(kLayerAngleSymbol).data(), degrees(t2));
        if (t3 == t1 && t4 == t2) return;
    } else if (t3 == 0.0f && t4 == 0.0f) {
        return;
    }
    print_cp850(f, " %sWinkel des Betonrandes:  %s╬\\o╬r = %.2f°,  %s╬\\u╬r = %.2f°\n", indent(),
                symbol(kEdgeAngleSymbol).data(), degrees(t3), symbol(kEdgeAngleSymbol).data(), degrees(t4));
}

}  // namespace

// Takes values 2 and 3 of the point's six stored values, zero when that fetch fails, and raises
// each to base entries 1 and 2 when base reinforcement is found. The negated comparison also
// replaces a NaN. Example: stored 3.1 cm², base 4.5 cm² gives 4.5.
std::int32_t point_reinforcement_for_print(std::int32_t point, double* out) {
    if (out == nullptr) return 0;
    double v[6] = {};
    if (fetch_point_values(point, v, 6) == 0) v[2] = v[3] = 0.0;
    double base[3] = {};
    if (base_reinforcement(point, base, 3) != 0) {
        if (!(v[2] >= base[1])) v[2] = base[1];
        if (!(v[3] >= base[2])) v[3] = base[2];
    }
    out[0] = v[2];
    out[1] = v[3];
    return 1;
}

// Returns 0 in every case, written or not; the indent goes out before either description.
std::int32_t print_concrete_design(std::int32_t point, const CheckKindParams& params) {
    std::FILE* f = print_list_file();
    PrintRecord r;
    if (f == nullptr || !read_record(point, r) || !described_form(r.form)) return 0;
    print_cp850(f, " %s", indent());
    if (params.check_type == kBendingCheck) {
        bending_description(f, point, params, r);
    } else {
        service_description(f, point, params, r);
    }
    return 0;
}

// The material line is written for every form, general and user sections included, with the grade
// indices normalised by concrete_grade and steel_grade.
void print_concrete_section(std::int32_t point) {
    std::FILE* f = print_list_file();
    PrintRecord r;
    if (f == nullptr || !read_record(point, r)) return;
    const GradeName concrete = concrete_grade(header_word(r.rec, kConcreteGradeOffset));
    const GradeName steel = steel_grade(header_word(r.rec, kSteelGradeOffset));
    print_cp850(f, " %sMaterial:  Stahlbeton%s%s,  %s╬\\R╬r = %.1f MN/m╬/2╬r,  %s╬\\S╬r = %.1f MN/m╬/2╬r\n", indent(),
                std::string(concrete.name).c_str(), std::string(steel.name).c_str(), symbol(kStrengthSymbol).data(),
                concrete.strength, symbol(kStrengthSymbol).data(), steel.strength);
    print_cp850(f, " %s", indent());
    if (r.form < 0) {
        print_cp850(f, "Allgemeiner Querschnitt\n");
        return;
    }
    if (r.form == kUserSection) {
        print_cp850(f, "Benutzerdefinierter Querschnitt aus Q7-SEKA\n");
        return;
    }
    form_line(f, r);
    const double a = r.s(kEdgeDistanceA), b = r.s(kEdgeDistanceB);
    // A ring shows its outer and inner steel distances and gets no angle lines.
    if (r.form == kFormCircle) {
        print_cp850(f, " %sStahlrandabstände:  h╬\\sa╬r = %.1f cm  (h╬\\si╬r = %.1f cm)\n", indent(), a, b);
        return;
    }
    print_cp850(f, " %sStahlrandabstände:  h╬\\so╬r = %.1f cm,  h╬\\su╬r = %.1f cm\n", indent(), a, b);
    angle_lines(f, r);
}

}  // namespace calc::concrete::model
