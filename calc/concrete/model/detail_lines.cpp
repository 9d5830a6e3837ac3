/*
 * Writes the detail lines of the concrete checks into the current detail file through print_cp850.
 * print_design_detail prints one design row's forces, then either the abort reasons or the
 * bending, strain, stress, shear and base-reinforcement lines. print_service_detail prints the
 * forces of one service row, and print_service_summary prints the base, crack or fatigue summary
 * under captions. Each Lines reads detail_file() once when it is made, so a Lines made after
 * caption() writes into whatever file that caption's callback left selected. In the layer values,
 * index 0 is printed as the bottom or outer side and index 1 as the top or inner side.
 */
#include "calc/concrete/model/detail_lines.h"

#include <string>

#include "calc/concrete/model/print_markup.h"

namespace calc::concrete::model {

namespace {

// The minmue setting counts as off at or below this threshold.
constexpr double kTol = 0.001;
constexpr double kToMega = 0.001;  // kN/m² to MN/m²

// The shared prefix that starts each detail line; pieces appended to a line already begun leave it
// out.
const char* indent() { return detail_indent.data(); }

// Every line of one block goes to the same detail file.
struct Lines {
    // Captured once when the Lines is made. It may be null: print_design_detail tests for that
    // before writing, and fatigue_summary does so before range_line.
    std::FILE* f = detail_file();

    template <typename... Args>
    void operator()(std::string_view format, Args... args) const {
        print_cp850(f, format, args...);
    }
};

// Returns true when the bending design failed, after printing one line for each reason flag that
// is set. A failure with none of the three reason flags prints nothing but still stops the rest of
// the row.
bool design_failed(const Lines& out, const ResultRow& R) {
    if ((R.flags & kBendingFailed) == 0) return false;
    if ((R.flags & kStrainStateNotFound) != 0)
        out("%sAbbruch der Biegebemessung:  Bruchdehnungszustand nicht ermittelbar !\n", indent());
    if ((R.flags & kIterationLimit) != 0) out("%sAbbruch der Biegebemessung:  Iterationsgrenze erreicht !\n", indent());
    if ((R.flags & kRatioAboveMaximum) != 0) {
        // The doubled %% prints a literal percent sign.
        out("%sAbbruch der Biegebemessung:  Gesamtbewehrungsgrad (max %s╬\\0╬r = 9%%) überschritten !\n", indent(),
            symbol(kRatioSymbol).data());
    }
    return true;
}

// Ring sections print only the areas and the safety factor, then return early. The
// compression-reinforcement line and both hints below are therefore written only for sections with
// a top and a bottom side.
void bending_lines(const Lines& out, const KorvenState& s, const ResultRow& R, RowValues v, DetailSides sides) {
    const auto gamma = symbol(kSafetySymbol);
    if (sides.ring && sides.inner_layer) {
        out("%sBiegebemessung:  A╬\\sba╬r = %.2f cm╬/2╬r  (A╬\\sbi╬r = %.2f cm╬/2╬r),  %s╬\\B╬r = %.2f\n", indent(),
            v[kAsbA], v[kAsbB], gamma.data(), R.gamma_B);
        return;
    }
    if (sides.ring) {
        out("%sBiegebemessung:  A╬\\sba╬r = %.2f cm╬/2╬r,  %s╬\\B╬r = %.2f\n", indent(), v[kAsbA], gamma.data(),
            R.gamma_B);
        return;
    }
    out("%sBiegebemessung:  A╬\\sbo╬r = %.2f cm╬/2╬r,  A╬\\sbu╬r = %.2f cm╬/2╬r,  %s╬\\B╬r = %.2f\n", indent(),
        v[kAsbA], v[kAsbB], gamma.data(), R.gamma_B);
    // Printed only when at least one side needs compression reinforcement.
    if (v[kAsdA] > 0.0 || v[kAsdB] > 0.0) {
        out("%sDruckbewehrung:  A╬\\sdo╬r = %.2f cm╬/2╬r,  A╬\\sdu╬r = %.2f cm╬/2╬r\n", indent(), v[kAsdA], v[kAsdB]);
    }
    // The note needs both a minmue setting above kTol and the row's flag saying the minimum ratio
    // was applied.
    if (s.minmue > kTol && (R.flags & kMinimumRatioApplied) != 0) {
        out("%sHinweis: Bewehrung bezogen auf den statisch erforderlichen Querschnitt (min %s╬\\0╬r = 0.8%%) !\n",
            indent(), symbol(kRatioSymbol).data());
    }
    if ((R.flags & kCompressionAboveTension) != 0)
        out("%sAchtung: Bewehrungsanteil auf der Druckseite größer als auf der Zugseite !\n", indent());
}

void strain_and_stress_lines(const Lines& out, const ResultRow& R, DetailSides sides) {
    const auto eps = symbol(kStrainSymbol), mille = symbol(kPerMilleSign), sigma = symbol(kStressSymbol);
    out("%sDehnungen:  %s╬\\b1u╬r = %.2f %s,  %s╬\\s2u╬r = %.2f %s,  %s╬\\b2u╬r = %.2f %s\n", indent(), eps.data(),
        R.eps_b1u, mille.data(), eps.data(), R.eps_s2u, mille.data(), eps.data(), R.eps_b2u, mille.data());
    if ((R.flags & kNoShearStrainState) != 0)
        out("%sAchtung: Dehnungszustand nicht ermittelbar (keine Schubbemessung) !\n", indent());
    // Converts kN/m² to N/mm², which is the same number as MN/m². For example, -12500 kN/m² prints
    // as -12.50.
    const double b = R.sigma_b_min * kToMega, s1 = R.sigma_s_1 * kToMega, s2 = R.sigma_s_2 * kToMega;
    // A ring lists sigma_s_1 for the outer bars and sigma_s_2 in brackets for the inner bars.
    // Otherwise sigma_s_2 is printed as the top value and sigma_s_1 as the bottom value.
    if (sides.ring) {
        out("%sSpannungen:  min %s╬\\b╬r = %.2f N/mm╬/2╬r,  %s╬\\sa╬r = %.2f N/mm╬/2╬r  (%s╬\\si╬r = %.2f N/mm╬/2╬r)\n",
            indent(), sigma.data(), b, sigma.data(), s1, sigma.data(), s2);
    } else {
        out("%sSpannungen:  min %s╬\\b╬r = %.2f N/mm╬/2╬r,  %s╬\\so╬r = %.2f N/mm╬/2╬r,  %s╬\\su╬r = %.2f N/mm╬/2╬r\n",
            indent(), sigma.data(), b, sigma.data(), s2, sigma.data(), s1);
    }
}

// Prints one shear line shaped by the flags. Exceeded limits show only the governing stress. A
// fully compressed section shows its principal stress against a limit. Any other section shows the
// shear range SB and the stirrup area.
void shear_lines(const Lines& out, const KorvenState& s, const ResultRow& R, RowValues v) {
    const auto sigma = symbol(kStressSymbol), tau = symbol(kShearSymbol);
    const bool compressed = (R.flags & kFullyCompressed) != 0;
    if ((R.flags & kShearLimitExceeded) != 0) {
        out("%sSchubbemessung:  Grenzspannungen überschritten ", indent());
        if (compressed) {
            out("(%s╬/II╬r╬\\2╬r = %.3f MN/m╬/2╬r) !\n", sigma.data(), R.sigma_II_2);
        } else {
            out("(%s╬\\0╬r = %.3f MN/m╬/2╬r) !\n", tau.data(), R.TAU0[0]);
        }
    } else {
        out("%sSchubbemessung:  ", indent());
        if (compressed) {
            // The limit term depends on check_option2. It is built in full by format_cp850 and
            // later written unchanged with std::fputs.
            const std::string limit = s.check_option2 != 0
                                          ? format_cp850("0.25%s╬\\WN╬r", symbol(kStrengthSymbol).data())
                                          : format_cp850("2%s╬\\03╬r", tau.data());
            out("%s = %s╬/I╬r╬\\1╬r = %.3f MN/m╬/2╬r,  a╬\\sbü╬r = %.2f cm╬/2╬r/m  (%s╬/II╬r╬\\2╬r = %.3f MN/m╬/2╬r < ",
                tau.data(), sigma.data(), v[kTau], v[kAsbShear], sigma.data(), R.sigma_II_2);
            // Writes straight to out.f. This is reached only from print_design_detail, which has
            // already returned on a null file.
            std::fputs(limit.c_str(), out.f);
            out(")\n");
        } else {
            out("%s╬\\0╬r = %.3f MN/m╬/2╬r,  SB %d,  %s = %.3f MN/m╬/2╬r,  a╬\\sbü╬r = %.2f cm╬/2╬r/m\n", tau.data(),
                v[kTau0], static_cast<int>(v[kShearRange] + 0.1), tau.data(), v[kTau], v[kAsbShear]);
            if ((R.flags & kFullyInTension) != 0) out("%sQuerschnitt überzogen !\n", indent());
        }
    }
    // Printed after either branch, so a compressed section always ends with this note.
    if (compressed) out("%sQuerschnitt überdrückt !\n", indent());
}

void base_included_line(const Lines& out, const KorvenState& s, RowValues v, DetailSides sides) {
    if (sides.ring && sides.inner_layer) {
        out("%sincl. Grundbewehrung:  A╬\\sa╬r = %.2f cm╬/2╬r  (A╬\\si╬r = %.2f cm╬/2╬r)", indent(), v[kAsA], v[kAsB]);
    } else if (sides.ring) {
        out("%sincl. Grundbewehrung:  A╬\\sa╬r = %.2f cm╬/2╬r", indent(), v[kAsA]);
    } else {
        out("%sincl. Grundbewehrung:  A╬\\so╬r = %.2f cm╬/2╬r,  A╬\\su╬r = %.2f cm╬/2╬r", indent(), v[kAsA], v[kAsB]);
    }
    // The overall ratio is the cm² sum over Ab times 0.01. For example, 12 + 8 cm² over Ab = 0.5
    // gives 0.40 %.
    out(",  %s╬\\s╬r = %.2f %%\n", symbol(kRatioSymbol).data(), (v[kAsA] + v[kAsB]) / s.Ab * 0.01);
}

// A caption of the summary, which also decides the detail file of the lines after it.
Lines caption(std::int32_t point, std::string_view text) {
    // The caption goes through the optional callback before the Lines is made. The callback may
    // select a new detail file, which the returned Lines then captures.
    const auto print = check_services().print_detail_caption;
    if (print != nullptr) print(point, common::cp850(text).c_str());
    return Lines{};
}

void base_summary(std::int32_t point, const KorvenState& s, DetailSides sides) {
    const Lines out = caption(point, "Eingangsbewehrung:");
    // The ring's inner value is appended only when there is an inner layer. The closing note is
    // added on every path.
    if (sides.ring) {
        out("%sA╬\\s0a╬r = %.2f cm╬/2╬r", indent(), s.AS0_1);
        if (sides.inner_layer) out(",  A╬\\s0i╬r = %.2f cm╬/2╬r", s.AS0_2);
    } else {
        out("%sA╬\\s0o╬r = %.2f cm╬/2╬r,  A╬\\s0u╬r = %.2f cm╬/2╬r", indent(), s.AS0_2, s.AS0_1);
    }
    out(" (vgl. Grundbewehrung !)\n");
}

void crack_summary(std::int32_t point, const KorvenState& s, DetailSides sides) {
    const auto sigma = symbol(kStressSymbol), delta = symbol(kIncreaseSymbol);
    if (sides.ring) {
        // Each value gets its own caption and a fresh Lines, so each line lands in the file its
        // own caption chose.
        caption(point, "Mindestbewehrung:")("%smin A╬\\sra╬r = %.2f cm╬/2╬r\n", indent(), s.minAs[0]);
        caption(point, "Maximale Stahlspannungen:")("%s%s╬\\ra╬r = %.2f MN/m╬/2╬r\n", indent(), sigma.data(),
                                                    s.sigma_max[0]);
        caption(point, "Grenzdurchmesser:")("%slim d╬\\sra╬r = %.2f mm\n", indent(), s.lim_ds[0]);
        caption(point, "Bewehrungszuwachs:")("%s%sA╬\\sra╬r = %.2f cm╬/2╬r\n", indent(), delta.data(), s.dASR[0]);
        return;
    }
    caption(point, "Mindestbewehrung:")("%smin A╬\\sro╬r = %.2f cm╬/2╬r,  min A╬\\sru╬r = %.2f cm╬/2╬r\n", indent(),
                                        s.minAs[1], s.minAs[0]);
    caption(point, "Maximale Stahlspannungen:")("%s%s╬\\ro╬r = %.2f MN/m╬/2╬r,  %s╬\\ru╬r = %.2f MN/m╬/2╬r\n", indent(),
                                                sigma.data(), s.sigma_max[1], sigma.data(), s.sigma_max[0]);
    caption(point, "Grenzdurchmesser:")("%slim d╬\\sro╬r = %.2f mm,  lim d╬\\sru╬r = %.2f mm\n", indent(), s.lim_ds[1],
                                        s.lim_ds[0]);
    caption(point, "Bewehrungszuwachs:")("%s%sA╬\\sro╬r = %.2f cm╬/2╬r,  %sA╬\\sru╬r = %.2f cm╬/2╬r\n", indent(),
                                         delta.data(), s.dASR[1], delta.data(), s.dASR[0]);
}

// "Δσ<label> = max - min = range", a negative stress in brackets; the stresses are rounded to
// the precision of the print list's numbers before their difference is formed.
std::string range_term(const char* label, double largest, double smallest) {
    // Example: largest 123456 and smallest -20000 kN/m² print as 123.46 - (-20.00) = 143.46.
    const auto a = static_cast<float>(largest * kToMega);
    const auto b = static_cast<float>(smallest * kToMega);
    const auto open = [](float v) { return v < 0.0f ? "(" : ""; };
    const auto close = [](float v) { return v < 0.0f ? ")" : ""; };
    // The label becomes part of the format itself, so it must hold no % sign; the callers pass a
    // single letter.
    const std::string format = std::string("%s%s╬\\") + label + "╬r = %s%.2f%s - %s%.2f%s = %.2f";
    return format_cp850(format, symbol(kIncreaseSymbol).data(), symbol(kStressSymbol).data(), open(a),
                        static_cast<double>(a), close(a), open(b), static_cast<double>(b), close(b),
                        static_cast<double>(a) - static_cast<double>(b));
}

// Writes the source text, then the prebuilt range terms with std::fputs. A ring gives outer then
// optional inner; other sections give top (index 1) then bottom (index 0).
void range_line(const Lines& out, const char* source, const LayerValues& largest, const LayerValues& smallest,
                DetailSides sides) {
    out("%s%s", indent(), source);
    if (sides.ring) {
        std::fputs(range_term("a", largest[0], smallest[0]).c_str(), out.f);
        if (sides.inner_layer) {
            out(",  ");
            std::fputs(range_term("i", largest[1], smallest[1]).c_str(), out.f);
        }
    } else {
        std::fputs(range_term("o", largest[1], smallest[1]).c_str(), out.f);
        out(",  ");
        std::fputs(range_term("u", largest[0], smallest[0]).c_str(), out.f);
    }
    out("\n");
}

void fatigue_summary(std::int32_t point, const KorvenState& s, DetailSides sides) {
    const Lines out = caption(point, "Stahlspannungen in MN/m╬/2╬r:");
    // range_line writes with std::fputs straight to out.f, so it runs only when the caption left a
    // detail file set.
    if (out.f != nullptr) {
        range_line(out, "aus Grundbewehrung:  ", s.dsig_max_base, s.dsig_min_base, sides);
        // The second line appears only when the iteration added reinforcement to some layer.
        if (s.dASS[0] > 0.0 || s.dASS[1] > 0.0)
            range_line(out, "aus erf. Bewehrung:  ", s.dsig_max_req, s.dsig_min_req, sides);
    }
    // The increase gets its own caption and so its own Lines, which may point to a different file
    // than the stress lines.
    const Lines increase = caption(point, "Bewehrungszuwachs:");
    const auto delta = symbol(kIncreaseSymbol);
    if (sides.ring && sides.inner_layer) {
        increase("%s%sA╬\\ssa╬r = %.2f cm╬/2╬r  (%sA╬\\ssi╬r = %.2f cm╬/2╬r)\n", indent(), delta.data(), s.dASS[0],
                 delta.data(), s.dASS[1]);
    } else if (sides.ring) {
        increase("%s%sA╬\\ssa╬r = %.2f cm╬/2╬r\n", indent(), delta.data(), s.dASS[0]);
    } else {
        increase("%s%sA╬\\sso╬r = %.2f cm╬/2╬r,  %sA╬\\ssu╬r = %.2f cm╬/2╬r\n", indent(), delta.data(), s.dASS[1],
                 delta.data(), s.dASS[0]);
    }
}

}  // namespace

// The force line comes first. An aborted design stops after its reasons. Rows with schub == 0 end
// after strains and stresses, without the shear line and the base-included line.
void print_design_detail(const KorvenState& s, const ResultRow& R, RowValues v, const DetailForces& F,
                         DetailSides sides) {
    const Lines out;
    if (out.f == nullptr) return;
    out("%sBemessungsschnittgrößen:  N = %.2f kN,  Q = %.2f kN,  M = %.2f kNm  (Lastangriff bei z╬\\s╬r = %.1f cm)\n",
        indent(), F.N, F.Q, F.M, F.z_axis);
    if (design_failed(out, R)) return;
    bending_lines(out, s, R, v, sides);
    strain_and_stress_lines(out, R, sides);
    if (s.schub == 0) return;
    shear_lines(out, s, R, v);
    base_included_line(out, s, v, sides);
}

void print_service_detail(const DetailForces& F) {
    const Lines out;
    out("%sNachweisschnittgrößen:  N = %.2f kN,  Q = %.2f kN,  M = %.2f kNm\n", indent(), F.N, F.Q, F.M);
}

// The base summary comes first when base_raised is set. Then riss == 1 selects the crack summary,
// and only otherwise does swing == 1 select the fatigue summary, so at most one of the two is
// printed.
void print_service_summary(std::int32_t point, const KorvenState& s, DetailSides sides, bool base_raised) {
    if (base_raised) base_summary(point, s, sides);
    if (s.riss == 1) {
        crack_summary(point, s, sides);
    } else if (s.swing == 1) {
        fatigue_summary(point, s, sides);
    }
}

}  // namespace calc::concrete::model
