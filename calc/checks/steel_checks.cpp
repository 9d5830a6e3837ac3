/*
 * Runs the steel design checks for one combination row of a design record and builds the printed
 * heading, section and material texts and summaries for those checks. SteelRow::run prints the
 * internal forces and then takes one of three paths: a general section computed from record values
 * alone, a section the library cannot determine, or a library section. For a library section it
 * derives stresses, design strengths and edge stresses, then runs the plastic interaction or the
 * elastic checks chosen by steel_check_flags, optionally the b/t limits, and packs the results
 * into SteelValues with a result word. The section library is shared state: get_values loads the
 * current section, and results() and extremes() read from it, so that call must come before those
 * reads. store_steel_result and the summary functions fold row results into one summary row.
 */
#include "calc/checks/steel_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "calc/checks/check_lines.h"
#include "calc/checks/check_session.h"
#include "calc/checks/design_record_fields.h"
#include "calc/checks/messages.h"
#include "calc/sections/entry.h"

namespace calc::checks {

namespace {

using sections::PointSectionParts;

constexpr std::int32_t kPlaneMode = 4;        // the section library's mode of the plane checks
constexpr double kLibraryStress = 10.0;       // kN/cm^2 to MN/m^2
constexpr double kMomentToLibrary = 100.0;    // kNm to kNcm
constexpr double kPlateThicknessToMm = 10.0;  // cm to mm
constexpr double kToMegaPascal = 0.001;       // kN/m^2 to MN/m^2
constexpr double kYieldToRecord = 1000.0;     // MN/m^2 to the record's kN/m^2
constexpr double kAreaCm2PerM2 = 10000.0;
constexpr double kModulusCm3PerM3 = 1000000.0;
constexpr double kFullUtilisation = 0.999;  // a plastic check this full asks for plastic plates
// A comparison stress above 1.001 times σ_R,d moves the plate-limit selector to at least table 15
// (see plastic_check).
constexpr double kComparisonMargin = 1.001;
// When σ or τ is at most half its design strength, El. 747 applies and no comparison-stress ratio
// is formed.
constexpr double kEl747Share = 0.5;
constexpr double kEl749Share = 0.8;
constexpr double kEl749Raise = 1.1;
constexpr std::int32_t kGroupPlasticPlates = 4;  // bit of a collective's group part

// Selectors of the b/t tables.
enum PlateTable : std::int32_t { tables_12_to_14 = 0, table_15 = 1, table_18 = 2 };

// Any selector that is neither table_15 nor table_18, including tables_12_to_14, prints as
// "12-14".
const char* plate_table_name(std::int32_t selector) {
    switch (selector) {
        case table_15: return "15";
        case table_18: return "18";
        default: return "12-14";
    }
}

// Returns zero for a zero divisor, so a missing area or modulus adds no stress instead of an
// infinite one.
double reciprocal(double d) { return d == 0.0 ? 0.0 : 1.0 / d; }

std::int32_t grade_of(const PointSectionParts& p) { return header_word(p, design_byte::grade); }
std::int32_t type_of(const PointSectionParts& p) { return header_word(p, design_byte::section_type); }
bool rolled(const PointSectionParts& p) { return header_word(p, design_byte::rolled_profile) > 0; }
std::int32_t condition_of(const PointSectionParts& p) { return header_word(p, design_byte::interaction); }
// Interaction conditions 1 to 5 match the five entries of kConditions, which interaction_lines
// indexes with c - 1.
bool valid_condition(std::int32_t c) { return c >= 1 && c <= 5; }

// El. 750 applies to rolled profiles of the H, I, S and W families (the first name character).
bool el750_family(const PointSectionParts& p) {
    // The first character of the name is compared case-insensitively, so "hea" counts like "HEA".
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(p.text[kNameStart])));
    return rolled(p) && (c == 'H' || c == 'I' || c == 'S' || c == 'W');
}

double el750_modulus(const PointSectionParts& p) { return section_real(p, design_section::el750_modulus); }

// f_y,k for the section's thickest plate (mm), from the current section.
double thickest_plate_mm() {
    // Reads the thickness from the section the library currently holds, so it is only meaningful
    // after get_values has loaded this record's section; 1.7 cm gives 17 mm.
    return kPlateThicknessToMm * sections::section_library().results()[sections::result::greatest_thickness];
}

double yield_strength(const PointSectionParts& p, double thickness_mm) {
    return sections::steel_yield_strength(grade_of(p), thickness_mm);
}

std::int32_t get_values(const PointSectionParts& p, common::LineReader* user_sections,
                        sections::RunProfileTable* profiles) {
    // A result above 0 means the library could not determine the section, and callers treat it
    // that way. As a side effect the section is loaded into the library. The profile table's image
    // is passed only when a table is given.
    return sections::get_section_values(p, kPlaneMode, user_sections, nullptr,
                                        profiles != nullptr ? &profiles->image() : nullptr);
}

// The offset of interaction value i (from 0), and the place of the yield strength among them.
int interaction_value(std::size_t i) { return design_section::interaction_values + 4 * static_cast<int>(i); }
// Interaction values lie 4 bytes apart, so the yield value's offset divided by 4 gives its index
// among the six values.
constexpr std::size_t kYieldValue = design_section::yield_value / 4;

// The interaction values as the plastic interaction takes them: the fifth is the design
// strength of the section's thickest plate, not the record's value for thin plates.
std::array<double, 6> interaction_values(const PointSectionParts& p, double fy, double gamma_m) {
    std::array<double, 6> v{};
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = section_real(p, interaction_value(i));
    // f_y in MN/m^2 times 1000 gives kN/m^2, which is then divided by γ_M: 235 with γ_M 1.1 gives
    // 213636.4.
    v[kYieldValue] = fy * kYieldToRecord / gamma_m;
    return v;
}

// ---- One combination row ----------------------------------------------------------------------

class SteelRow {
public:
    // The row keeps references to the input and the record, so both must outlive it; a null out_
    // suppresses all text.
    SteelRow(const SteelRowInput& in, const PointSectionParts& p, common::LineReader* sections,
             sections::RunProfileTable* profiles, std::string* out)
        : in_(in), p_(p), sections_(sections), profiles_(profiles), out_(out) {}

    SteelRowResult run() {
        emit(internal_forces_line(kDetailIndent, in_.n, in_.q, in_.m));
        // A negative section type marks a general section, which is computed from the record's A
        // and W values without the library.
        if (type_of(p_) < 0) {
            general_section();
        } else if (get_values(p_, sections_, profiles_) > 0) {
            not_determinable();
        } else {
            // design_strengths sets flags_, which every later step branches on, so it must run
            // before them; edge_stresses needs the extremes from section_stresses.
            section_stresses();
            design_strengths();
            edge_stresses();
            if ((flags_ & steel_switch::plastic) != 0) plastic_check();
            // A failed interaction clears plastic and sets elastic_range, so the elastic checks
            // then run instead.
            if ((flags_ & steel_switch::elastic_range) != 0) elastic_checks();
            if ((flags_ & steel_switch::plastic) == 0) {
                // Without a plastic check, including after a failed one, the governing stress is
                // the utilisation times σ_R,d: 0.8 × 213.6 gives 170.9.
                governing_ = utilisation_ * sigma_rd_;
                word_ |= steel_result::governing;
            }
            if ((flags_ & steel_switch::width_thickness) != 0) plate_limits();
            fill_values();
        }
        return SteelRowResult{word_, values_};
    }

private:
    void emit(const std::string& line) {
        if (out_ != nullptr) *out_ += line;
    }

    // A general section: A, W top and W bottom of the record (m units), no library.
    void general_section() {
        // A thickness of 0 selects the yield strength of the thinnest plate class.
        sigma_rd_ = yield_strength(p_, 0.0) / in_.gamma_m;
        const double a = section_real(p_, design_section::general_area);
        const double w_top = section_real(p_, design_section::general_w_top);
        const double w_bottom = section_real(p_, design_section::general_w_bottom);
        const double ra = reciprocal(a);
        // Edge stresses are N/A minus or plus M/|W| in kN/m^2, scaled to MN/m^2. Example: N = -100
        // kN, A = 0.01 m^2, M = 20 kNm, W = 2e-4 m^3 give -110 above and 90 below. With σ_R,d
        // 213.6 the utilisation is 110/213.6 = 0.515.
        upper_ = kToMegaPascal * (in_.n * ra - in_.m * std::abs(reciprocal(w_top)));
        lower_ = kToMegaPascal * (in_.n * ra + in_.m * std::abs(reciprocal(w_bottom)));
        governing_ = std::max(std::abs(upper_), std::abs(lower_));
        utilisation_ = governing_ / sigma_rd_;
        // The word is assigned here, not or-ed, so it holds only these two bits; without the
        // width_thickness bit, fill_values keeps the plain utilisation.
        word_ = steel_result::governing | steel_result::stresses;
        emit(format_text("%sSpannungen (elast.):  ╠╬\\o╬r = %.2f MN/m╬/2╬r,  ╠╬\\u╬r = %.2f MN/m╬/2╬r", kDetailIndent,
                         upper_, lower_));
        emit(format_text(",  ╠/╠╬\\R,d╬r = %.1f/%.1f = %.3f\n", governing_, sigma_rd_, utilisation_));
        fill_values();
    }

    void not_determinable() {
        // Every value becomes -1, and store_steel_result lets a negative utilisation replace any
        // non-negative one, so such a row marks the whole summary.
        values_.fill(-1.0);
        word_ = steel_result::not_determinable;
    }

    void section_stresses() {
        // The moment goes to the library in kNcm; the stresses it returns in kN/cm^2 are
        // multiplied by 10 to give MN/m^2. σ and τ keep only their magnitudes.
        sections::evaluate_section_forces(
            sections::SectionForces{.n = in_.n, .v_z = in_.q, .m_y = in_.m * kMomentToLibrary}, nullptr);
        const sections::StressExtremes& x = sections::section_library().extremes();
        sigma_max_ = kLibraryStress * x.sigma_max.value;
        sigma_min_ = kLibraryStress * x.sigma_min.value;
        sigma_ = kLibraryStress * std::abs(x.sigma_abs.value);
        tau_ = kLibraryStress * std::abs(x.tau_abs.value);
        sigma_v_ = kLibraryStress * x.sigma_v_max.value;
        emit(format_text("%sNormalspannungen (elast.):  ╠╬\\max╬r = %.2f MN/m╬/2╬r,  ╠╬\\min╬r = %.2f MN/m╬/2╬r\n",
                         kDetailIndent, sigma_max_, sigma_min_));
        emit(format_text(
            "%sextr. Spannungen (elast.):  ╠ = %.2f MN/m╬/2╬r,  Í = %.2f MN/m╬/2╬r,  ╠╬\\v╬r = %.2f MN/m╬/2╬r\n",
            kDetailIndent, sigma_, tau_, sigma_v_));
    }

    void design_strengths() {
        fy_ = yield_strength(p_, thickest_plate_mm());
        sigma_rd_ = fy_ / in_.gamma_m;
        // τ_R,d is σ_R,d / √3, e.g. 213.6 / 1.732 = 123.3.
        tau_rd_ = sigma_rd_ / std::sqrt(3.0);
        flags_ = steel_check_flags(p_);
        area_ = sections::section_library().results()[sections::result::area];
        el750_available_ = rolled(p_) && el750_modulus(p_) > 0.0;
        // El. 750 needs a rolled profile with a positive El. 750 modulus in the record; otherwise
        // its switch is dropped here.
        if (!el750_available_) flags_ &= ~steel_switch::el750;
    }

    // A positive moment puts the larger stress at the lower edge.
    void edge_stresses() {
        upper_ = sigma_max_;
        lower_ = sigma_min_;
        // A swap happens when the moment's sign does not match which edge is larger. With M = +20,
        // σ_max 150 and σ_min -80, the upper edge becomes -80 and the lower 150. A zero moment
        // never swaps.
        if ((lower_ - upper_) * in_.m < 0.0) std::swap(upper_, lower_);
        word_ |= steel_result::stresses | steel_result::shear | steel_result::comparison;
    }

    void plastic_check() {
        const std::array<double, 6> v = interaction_values(p_, fy_, in_.gamma_m);
        const sections::InteractionResult r = sections::eval_steel_section(in_.n, in_.m, in_.q, v, condition_of(p_));
        if (r.code != sections::interaction_computed) {
            interaction_failed(r);
            return;
        }
        utilisation_ = r.ratio;
        limit_moment_ = r.reduced_moment;
        // Above 0.999 utilisation with the group's plastic-plates bit, the selector reaches table
        // 18; otherwise a full utilisation or a comparison stress over 1.001 σ_R,d gives at least
        // table 15. std::max keeps the selector from dropping.
        if (utilisation_ > kFullUtilisation && (in_.group_part & kGroupPlasticPlates) != 0) {
            selector_ = std::max<std::int32_t>(selector_, table_18);
        } else if (utilisation_ > kFullUtilisation || sigma_v_ > kComparisonMargin * sigma_rd_) {
            selector_ = std::max<std::int32_t>(selector_, table_15);
        }
        word_ |= steel_result::limit_moment | steel_result::utilisation;
        emit(format_text("%sAusnutzung aus Interaktion:  M╬\\gr╬r = %.2f kNm  ê  U╬\\╠╬r = %.3f\n", kDetailIndent,
                         limit_moment_, utilisation_));
    }

    // The elastic checks with every relaxation take the place of a failed interaction.
    void interaction_failed(const sections::InteractionResult& r) {
        word_ |= steel_result::interaction_failed;
        // Clearing plastic and setting elastic_range makes run() call elastic_checks and form the
        // governing stress from the elastic utilisation.
        flags_ &= ~steel_switch::plastic;
        flags_ |= steel_switch::elastic_range;
        if (!el750_available_) flags_ &= ~steel_switch::el750;
        std::string reason;
        switch (r.code) {
            case sections::interaction_normal_force: reason = "N / N╬\\pl╬r = %.2f > %.2f"; break;
            case sections::interaction_shear: reason = "Q / Q╬\\pl╬r = %.2f > %.2f"; break;
            case sections::interaction_flange_force: reason = "N╬\\0╬r / N╬\\pl╬r = %.2f > %.2f"; break;
            case sections::interaction_moment: reason = "M / M╬\\pl╬r = %.2f > %.2f"; break;
            default: reason = "unbekannter Fehler !!!"; break;
        }
        emit(format_text("%s╬bFehler╬r in Interaktion:  ", kDetailIndent));
        // The reason text is itself the format for the two values of the pair; the default text
        // has no placeholders, so the pair is not shown.
        emit(format_text(reason, r.pair[0], r.pair[1]));
        emit("\n");
    }

    void elastic_checks() {
        // Checks that are switched off keep a ratio of 0 and so never govern the maximum at the
        // end.
        double u_sigma = 0, u_tau = 0, u_v = 0, u_sigma750 = 0, u_v750 = 0;
        double sigma_vrd = sigma_rd_;
        const bool with750 = (flags_ & steel_switch::el750) != 0;
        if ((flags_ & steel_switch::sigma) != 0) {
            u_sigma = sigma_ / sigma_rd_;
            if (with750) {
                // The library's area is in cm^2, so N times 10000 / A gives kN/m^2; the El. 750
                // comparison ratio combines this stress with 3τ^2.
                const double s750 = kToMegaPascal * (std::abs(in_.m) / el750_modulus(p_) +
                                                     std::abs(in_.n) * kAreaCm2PerM2 * reciprocal(area_));
                u_sigma750 = s750 / sigma_rd_;
                u_v750 = std::sqrt(s750 * s750 + 3.0 * tau_ * tau_) / sigma_rd_;
                // The El. 750 bit is cleared here and set again only when take_el750 actually uses
                // El. 750, so the printed line names it only then.
                flags_ &= ~steel_switch::el750;
            }
        }
        if ((flags_ & steel_switch::tau) != 0) u_tau = tau_ / tau_rd_;
        if ((flags_ & steel_switch::sigma_v) != 0) {
            // Under El. 747 the El. 749 bit is dropped and u_v stays 0, while the El. 747 bit
            // stays set so elastic_line omits the σ_v term and names El. 747.
            if ((flags_ & steel_switch::el747) != 0 &&
                (sigma_ <= kEl747Share * sigma_rd_ || tau_ <= kEl747Share * tau_rd_)) {
                flags_ &= ~steel_switch::el749;
            } else if ((flags_ & steel_switch::el749) != 0 && sigma_ <= kEl749Share * sigma_rd_) {
                sigma_vrd = kEl749Raise * sigma_rd_;
                u_v = sigma_v_ / sigma_vrd;
                flags_ &= ~steel_switch::el747;
            } else {
                u_v = sigma_v_ / sigma_rd_;
                // The plain comparison check clears both relaxation bits so neither is named on
                // the printed line.
                flags_ &= ~(steel_switch::el747 | steel_switch::el749);
            }
        }
        if (with750 && (flags_ & steel_switch::sigma) != 0) {
            // El. 750 replaces a ratio only when that ratio exceeds 1 and El. 750 gives a smaller
            // one. The comparison then uses the plain σ_R,d again, not the El. 749 raised one.
            if (u_sigma > 1.0 && u_sigma750 < u_sigma) {
                u_sigma = u_sigma750;
                take_el750();
            }
            if (u_v > 1.0 && u_v750 < u_v) {
                u_v = u_v750;
                sigma_vrd = sigma_rd_;
                take_el750();
            }
        }
        utilisation_ = std::max({u_sigma, u_tau, u_v});
        word_ |= steel_result::utilisation;
        elastic_line(u_sigma, u_tau, u_v, sigma_vrd);
    }

    void take_el750() {
        flags_ |= steel_switch::el750;
        // Using El. 750 raises the plate-limit selector to at least table 15.
        selector_ = std::max<std::int32_t>(selector_, table_15);
    }

    void elastic_line(double u_sigma, double u_tau, double u_v, double sigma_vrd) {
        ItemList items;
        if ((flags_ & steel_switch::sigma) != 0) {
            // The stress is printed as σ_R,d × u, so after El. 750 it shows the El. 750 stress,
            // not the elastic σ.
            items.add(format_text("╠/╠╬\\R,d╬r = %.1f/%.1f = %.3f", sigma_rd_ * u_sigma, sigma_rd_, u_sigma));
        }
        if ((flags_ & steel_switch::tau) != 0) {
            items.add(format_text("Í/Í╬\\R,d╬r = %.1f/%.1f = %.3f", tau_rd_ * u_tau, tau_rd_, u_tau));
        }
        if ((flags_ & steel_switch::sigma_v) != 0 && (flags_ & steel_switch::el747) == 0) {
            items.add(format_text("╠╬\\v╬r/╠╬\\vR,d╬r = %.1f/%.1f = %.3f", sigma_vrd * u_v, sigma_vrd, u_v));
        }
        std::string line = kDetailIndent + items.text();
        if ((flags_ & steel_switch::el747) != 0) line += "  (El. 747)";
        if ((flags_ & steel_switch::el749) != 0) line += "  (El. 749)";
        if ((flags_ & steel_switch::el750) != 0) line += "  (El. 750)";
        emit(line + "\n");
    }

    void plate_limits() {
        // Runs after the plastic and elastic steps because both can raise selector_, which chooses
        // the b/t table.
        sections::eval_steel_section_b(selector_, in_.gamma_m, fy_, internal_, outstand_, nullptr);
        word_ |= steel_result::width_thickness;
        emit(format_text("%sGrenzwerte b/t (DIN 18800, Tab. %s):  b/t╬\\o-o╬r = %.3f,  b/t╬\\--o╬r = %.3f\n",
                         kDetailIndent, plate_table_name(selector_), internal_, outstand_));
    }

    void fill_values() {
        using namespace steel_value;
        values_[upper] = upper_;
        values_[lower] = lower_;
        values_[tau] = tau_;
        values_[comparison] = sigma_v_;
        values_[extreme] = std::max(std::abs(upper_), std::abs(lower_));
        values_[governing] = governing_;
        values_[limit_moment] = std::abs(limit_moment_);
        // The elastic utilisation keeps the check's own ratio, while the overall utilisation may
        // be raised by the plate limits below.
        values_[utilisation] = values_[elastic_utilisation] = utilisation_;
        values_[internal_plates] = internal_;
        values_[outstands] = outstand_;
        if ((word_ & steel_result::width_thickness) != 0) {
            // With b/t limits the overall utilisation is the largest of the three ratios: 0.82,
            // 0.91 and 0.60 give 0.91.
            values_[utilisation] = std::max({utilisation_, internal_, outstand_});
        }
    }

    const SteelRowInput& in_;
    const PointSectionParts& p_;
    common::LineReader* sections_;
    sections::RunProfileTable* profiles_;
    std::string* out_;

    // Bits of steel_result, or-ed in as each step runs, that say which values are meaningful.
    std::uint32_t word_ = 0;
    SteelValues values_{};
    // Starts from the record's switches and is changed during run() by El. 750 availability, a
    // failed interaction and the relaxation choice.
    SteelCheckFlags flags_ = 0;
    double sigma_max_ = 0, sigma_min_ = 0, sigma_ = 0, tau_ = 0, sigma_v_ = 0;
    double upper_ = 0, lower_ = 0;
    double fy_ = 0, sigma_rd_ = 0, tau_rd_ = 0, area_ = 0;
    bool el750_available_ = false;
    double utilisation_ = 0, governing_ = 0, limit_moment_ = 0;
    double internal_ = 0, outstand_ = 0;
    // Only raised, through std::max, so the strictest table reached in the row is the one used.
    std::int32_t selector_ = tables_12_to_14;
};

}  // namespace

SteelCheckFlags steel_check_flags(const PointSectionParts& p) {
    using namespace steel_switch;
    const std::int32_t stresses = section_switch(p, design_section::stress_checks);
    // A general section only offers the σ check, taken from bit 1 of the stress switch.
    if (type_of(p) < 0) return (stresses & 1) != 0 ? sigma : 0;
    SteelCheckFlags f = 0;
    if (section_switch(p, design_section::plastic_or_normal) == 1) f |= plastic;
    if (section_switch(p, design_section::limit_or_shear) != 0) f |= width_thickness;
    const std::int32_t relax = section_switch(p, design_section::plastification);
    // Bits 1, 2 and 4 of the stress switch give σ, τ and σ_v; the same bits of the plastification
    // switch give El. 747, 749 and 750.
    for (const auto& [bits, bit, flag] :
         {std::tuple{stresses, 1, sigma}, std::tuple{stresses, 2, tau}, std::tuple{stresses, 4, sigma_v},
          std::tuple{relax, 1, el747}, std::tuple{relax, 2, el749}, std::tuple{relax, 4, el750}}) {
        if ((bits & bit) != 0) f |= flag;
    }
    if ((f & plastic) != 0) {
        if (valid_condition(condition_of(p))) {
            f &= ~elastic_range;  // the plastic check replaces the elastic ones
        } else {
            // A plastic check without a valid interaction condition falls back to the elastic
            // checks.
            f = (f & ~plastic) | elastic_range;
        }
    }
    if ((f & relaxations) != 0) {
        // Any relaxation switches on the stress_checks bits, and El. 750 is kept only for H, I, S
        // and W rolled profiles.
        f |= stress_checks;
        if (!el750_family(p)) f &= ~el750;
    }
    return f;
}

SteelRowResult evaluate_steel_row(const SteelRowInput& row, const PointSectionParts& record,
                                  common::LineReader* user_sections, std::string* detail,
                                  sections::RunProfileTable* profiles) {
    // Each row gets a fresh SteelRow, so no state carries over between rows except what the
    // section library holds.
    return SteelRow(row, record, user_sections, profiles, detail).run();
}

// ---- Heading and description ------------------------------------------------------------------

std::string steel_check_heading(const PointSectionParts& p, double gamma_m, common::LineReader* user_sections,
                                sections::RunProfileTable* profiles) {
    using namespace steel_switch;
    const SteelCheckFlags f = steel_check_flags(p);
    std::string text;
    if ((f & plastic) != 0) {
        // A section the library cannot determine uses thickness 0; get_values also loads the
        // section used by thickest_plate_mm.
        const double t = get_values(p, user_sections, profiles) > 0 ? 0.0 : thickest_plate_mm();
        const double handed = interaction_values(p, yield_strength(p, t), gamma_m)[kYieldValue];
        text = format_text(" %sPlastischer Nachweis (El. 757):  Interaktion %d", kPrintIndent, condition_of(p));
        // The design strength in kN/m^2 times 0.001 gives MN/m^2: 213636 is shown as 213.6.
        text += format_text(",  └╬\\M╬r = %.2f,  ╗╬\\S,d╬r = %.1f MN/m╬/2╬r\n", gamma_m, kToMegaPascal * handed);
    } else {
        text = format_text(" %sElastischer Nachweis (El. 747):  └╬\\M╬r = %.2f", kPrintIndent, gamma_m);
        if ((f & stress_checks) != 0) {
            std::string checks;
            for (const auto& [bit, name] :
                 {std::pair{sigma, "╠"}, std::pair{tau, "Í"}, std::pair{sigma_v, "╠╬\\v╬r"}}) {
                if ((f & bit) == 0) continue;
                // Enabled checks are joined with ", " in the order σ, τ, σ_v.
                if (!checks.empty()) checks += ", ";
                checks += common::cp850(name);
            }
            text += format_text(",  Ausnutzung aus ") + checks;
        }
        if ((f & 0x00E0) != 0) {
            std::string rules;
            for (const auto& [bit, name] :
                 {std::pair{el747, "El. 747"}, std::pair{el749, "El. 749"}, std::pair{el750, "El. 750"}}) {
                if ((f & bit) == 0) continue;
                if (!rules.empty()) rules += ", ";
                rules += name;
            }
            text += format_text("\n %sÖrtlich begrenzte Plastizierung nach ", kPrintIndent) + rules;
        }
        text += "\n";
    }
    // "keine " is put before the text when the b/t limit check is off.
    text += format_text(" %s%sGrenzwerte grenz (b/t)\n", kPrintIndent, (f & width_thickness) != 0 ? "" : "keine ");
    return text;
}

namespace {

// The dimension line of a typed steel section and the number it is shown with (0: unknown).
struct TypedLine {
    std::int32_t shown = 0;
    std::string text;
};

TypedLine typed_section_line(const PointSectionParts& p) {
    // d(k): the k-th dimension of the record, in the order of the section type.
    const auto d = [&](std::size_t k) { return section_real(p, design_section::dimension(static_cast<int>(k))); };
    const char* plain = "h = %.1f cm,  s = %.1f cm,  b = %.1f cm,  t = %.1f cm";
    const char* with_lip = "h = %.1f cm,  s = %.1f cm,  b╬\\o╬r = %.1f cm,  b╬\\oü╬r = %.1f cm,  t╬\\o╬r = %.1f cm\n";
    const std::int32_t type = type_of(p);
    switch (type) {
        case 1:
        case 2:
        case 3:
        case 5:
        case 6:
        case 4:
        case 14: {
            // Types 1 to 6 and 14 share one layout with the dimensions in the order 0, 2, 1, 3.
            // Type 4 is shown as 2, type 14 as 7, and the others keep their number.
            const std::int32_t shown = type == 4 ? 2 : type == 14 ? 7 : type;
            return {shown, format_text(plain, d(0), d(2), d(1), d(3))};
        }
        case 7: {
            // Half of d(0) is the outer radius and the inner one is that minus d(2): 20 and 1 give
            // 10.0 and 9.0.
            const double outer = d(0) * 0.5;
            return {8, format_text("r╬\\a╬r = %.1f cm,  r╬\\i╬r = %.1f cm", outer, outer - d(2))};
        }
        case 8:
            return {6, format_text("h = %.1f cm,  s = %.1f cm,  b = %.1f cm,  b╬\\ü╬r = %.1f cm,  t = %.1f cm", d(7),
                                   d(6) * 0.5, d(4), d(2), d(5))};
        case 9:
            // with_lip ends in a line break, so the lower dimensions follow on an indented second
            // line.
            return {4, format_text(with_lip, d(7), d(6) * 0.5, d(4), d(2), d(5)) +
                           format_text(" %s    b╬\\u╬r = %.1f cm,  b╬\\uü╬r = %.1f cm,  t╬\\u╬r = %.1f cm",
                                       kPrintIndent, d(0), d(3), d(1))};
        case 10:
            return {5, format_text(with_lip, d(7), d(6) * 0.5, d(4), d(2), d(5)) +
                           format_text(" %s    t╬\\uü╬r = %.1f cm,  t╬\\u╬r = %.1f cm", kPrintIndent, d(3), d(1))};
        case 11: return {9, format_text("h = %.1f cm,  b = %.1f cm", d(0), d(1))};
        case 12: return {10, format_text("d = %.1f cm", d(0))};
        case 13:
            return {3, format_text("h = %.1f cm,  s = %.1f cm,  b╬\\o╬r = %.1f cm,  t╬\\o╬r = %.1f cm\n", d(0), d(3),
                                   d(4), d(1)) +
                           format_text(" %s    b╬\\u╬r = %.2f cm,  t╬\\u╬r = %.1f cm", kPrintIndent, d(5), d(2))};
        // An unknown type keeps its own number and prints placeholder text.
        default: return {type, "?????"};
    }
}

// The interaction conditions: their texts, value lines and the factors of values 1 to 4.
struct ConditionText {
    const char* text;
    const char* values;
    // The factors turn record values in metres into the centimetre units printed: 1e4 for areas,
    // 1e2 for lengths and 1e6 for moduli, so 0.0053 m^2 prints as 53.0 cm^2; a zero factor marks
    // an unused value.
    std::array<double, 4> factors;
};

constexpr std::array<ConditionText, 5> kConditions{{
    {"  Biegung um y-Achse - doppeltsymmetrische I-Profile",
     "A = %.1f cm╬/2╬r,  h = %.1f cm,  s = %.1f cm,  W╬\\pl╬r = %.1f cm╬/3╬r",
     {1e4, 1e2, 1e2, 1e6}},
    {"  Biegung um y-Achse - einfachsymmetrisch",
     "A╬\\1╬r = %.1f cm╬/2╬r,  A╬\\2╬r = %.1f cm╬/2╬r,  A╬\\3╬r = %.1f cm╬/2╬r,  h = %.1f cm",
     {1e4, 1e4, 1e4, 1e2}},
    {"  Biegung um y-Achse - doppeltsymmetrisch",
     "A = %.1f cm╬/2╬r,  A╬\\S╬r = %.1f cm╬/2╬r,  h = %.1f cm",
     {1e4, 1e4, 1e2, 0}},
    {"  Biegung um z-Achse - doppeltsymmetrisch",
     "A╬\\G╬r = %.1f cm╬/2╬r,  A╬\\S╬r = %.1f cm╬/2╬r,  b = %.1f cm",
     {1e4, 1e4, 1e2, 0}},
    {"  Biegung um y- und z-Achse - Kreisring", "d = %.1f cm,  t = %.1f cm", {1e2, 1e2, 0, 0}},
}};

std::string interaction_lines(const PointSectionParts& p, double t) {
    const std::int32_t c = condition_of(p);
    // c is in 1 to 5 here because the only caller reaches this under the plastic flag, which
    // steel_check_flags keeps only for valid conditions.
    const ConditionText& k = kConditions[static_cast<std::size_t>(c - 1)];
    std::array<double, 4> v{};
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i] = section_real(p, interaction_value(i)) * k.factors[i];
    }
    std::string text = format_text(" %sInteraktionsbedingung %d:", kPrintIndent, c) + format_text(k.text);
    text += format_text("\n %sInteraktionswerte:  ", kPrintIndent) + format_text(k.values, v[0], v[1], v[2], v[3]);
    // The characteristic f_y,k at thickness t is printed, not the design value that the
    // interaction uses.
    text += format_text(",  ╗╬\\S╬r = %.1f MN/m╬/2╬r\n", yield_strength(p, t));
    return text;
}

}  // namespace

std::string steel_section_lines(const PointSectionParts& p, common::LineReader* user_sections,
                                sections::RunProfileTable* profiles) {
    // An empty result means the library could not determine the section; otherwise the section
    // stays loaded for the caller.
    if (get_values(p, user_sections, profiles) > 0) return {};
    const sections::SectionLibrary& lib = sections::section_library();
    const std::int32_t type = type_of(p);
    std::string text = format_text(" %s", kPrintIndent);
    if (type < 0) {
        text += format_text(
            "Allgemeiner Querschnitt:  A = %.1f cm╬/2╬r,  W╬\\o╬r = %.1f cm╬/3╬r,  W╬\\u╬r = %.1f cm╬/3╬r\n",
            section_real(p, design_section::general_area) * kAreaCm2PerM2,
            std::abs(section_real(p, design_section::general_w_top) * kModulusCm3PerM3),
            std::abs(section_real(p, design_section::general_w_bottom) * kModulusCm3PerM3));
    } else if (type == kUserSectionType) {
        text += format_text("Benutzerdefinierter Querschnitt aus Q7-SEKA: %s\n", lib.name().c_str());
    } else if (rolled(p)) {
        text += format_text("Profil %s", lib.name().c_str());
        // A '-' at the sign position of the name means bending about the z axis.
        text += format_text(", Biegung um die %s-Achse\n", p.text[kNameSign] == '-' ? "z" : "y");
    } else {
        const TypedLine line = typed_section_line(p);
        text += format_text("Querschnitts-Typ %d:  ", line.shown) + line.text + "\n";
    }
    return text;
}

std::string steel_material_description(const PointSectionParts& p, common::LineReader* user_sections,
                                       sections::RunProfileTable* profiles) {
    // Thickness 0 stands for an undetermined section, as in the heading.
    const double t = get_values(p, user_sections, profiles) > 0 ? 0.0 : thickest_plate_mm();
    const std::string grade(sections::steel_grade_name(grade_of(p)));
    std::string text = format_text(" %sMaterial:  Stahl %s,  t╬\\max╬r = %.0f mm,  f╬\\y,k╬r = %.0f MN/m╬/2╬r\n",
                                   kPrintIndent, grade.c_str(), t, yield_strength(p, t));
    const std::string lines = steel_section_lines(p, user_sections, profiles);
    text += lines;
    // Section values appear only when the section was determined, since steel_section_lines then
    // left it loaded in the library.
    if (!lines.empty() && type_of(p) > 0) {
        const sections::SectionResults& r = sections::section_library().results();
        text += format_text(" %sQuerschnittswerte:  ", kPrintIndent) +
                format_text("A = %.1f cm╬/2╬r,  I╬\\m╬r = %.1f cm╬/4╬r\n", r[sections::result::area],
                            r[sections::result::i1]);
    }
    if ((steel_check_flags(p) & steel_switch::plastic) != 0) text += interaction_lines(p, t);
    return text;
}

// ---- Result store and summaries -----------------------------------------------------------------

std::uint32_t store_steel_result(int first, const double* values, double* summary_row) {
    double& kept = summary_row[steel_value::comparison];
    const double u = values[steel_value::utilisation];
    // The first row sets the kept value, and later rows replace it when it is non-negative and
    // they are larger or negative. Example: 0.7 then 0.9 keeps 0.9; a following -1 keeps -1, and a
    // later 1.2 no longer replaces it.
    if (first == 0 || (kept >= 0.0 && (u < 0.0 || u > kept))) kept = u;
    return steel_result::stresses;
}

std::string steel_summary_table(const double* summary_row) {
    return utilisation_line(kPrintIndent, summary_row[steel_value::comparison]);
}

std::string steel_summary_text(const double* largest, std::uint32_t item_word) {
    using namespace steel_value;
    // The shear and comparison parts appear only when some item's word carries those bits.
    std::string text = format_text("%sSpannungen (elast.):  ╠ = %.2f MN/m╬/2╬r", kDetailIndent, largest[extreme]);
    if ((item_word & steel_result::shear) != 0) text += format_text(",  Í = %.2f MN/m╬/2╬r", largest[tau]);
    if ((item_word & steel_result::comparison) != 0) {
        text += format_text(",  ╠╬\\v╬r = %.2f MN/m╬/2╬r", largest[comparison]);
    }
    text += "\n";
    const bool utilised = (item_word & steel_result::utilisation) != 0;
    const bool plates = (item_word & steel_result::width_thickness) != 0;
    if (utilised || plates) {
        text += format_text("%sAusnutzungen:", kDetailIndent);
        if (utilised) text += format_text("  U╬\\╠╬r = %.3f", largest[elastic_utilisation]);
        if (plates) {
            text += format_text("%s  grenz(b/t)╬\\o-o╬r = %.3f,  grenz(b/t)╬\\--o╬r = %.3f", utilised ? "," : "",
                                largest[internal_plates], largest[outstands]);
        }
        text += "\n";
    }
    // The closing line shows the overall utilisation, which may include the b/t ratios.
    return text + utilisation_line(kDetailIndent, largest[utilisation]);
}

}  // namespace calc::checks
