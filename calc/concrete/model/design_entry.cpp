/*
 * Checks and completes the design parameters, clears the result record, builds the strip section
 * or the general section through the kernel, and runs korven_design_driver on it.
 * check_design_input must run first because it also resets the results that the driver and
 * report_not_designed write into. report_not_designed turns a rejected input, a failed build or a
 * failed design into markers on the rows and maxima, so no stale or zero value passes for a
 * result.
 */
#include "calc/concrete/model/design_entry.h"

#include "calc/concrete/model/design_driver.h"
#include "calc/concrete/model/general_section.h"
#include "calc/concrete/model/kernel_glue.h"

namespace calc::concrete::model {

namespace {

constexpr double kTol = 0.001;
constexpr double kMaxRatio = 100.0;  // percent
// The layer area of a run kind 0 design, and the factor the given areas are scaled by in a
// serviceability run.
constexpr double kReferenceArea = 0.0001;
constexpr double kMarker = -0.1;
constexpr double kNotPossible = -1.0;

bool serviceability_run(const KorvenState& s) { return s.run_kind == 4; }

// A design that never ran must not read as a pass: every row that does not report a failure of
// its own gets the markers of a failed row, and the maxima read "not possible".
void report_not_designed(KorvenState& s) {
    if (serviceability_run(s)) {
        // A serviceability run has no ultimate rows to mark; only the first crack and fatigue
        // areas get -1, and only when they carry no code below -0.1.
        if (s.riss != 0 && s.dASR[0] >= kMarker) s.dASR[0] = kNotPossible;
        if (s.swing != 0 && s.dASS[0] >= kMarker) s.dASS[0] = kNotPossible;
        return;
    }
    for (std::int32_t i = 0; i < s.row_count && i < static_cast<std::int32_t>(s.results.size()); ++i) {
        ResultRow& R = s.results[static_cast<std::size_t>(i)];
        // Rows the design already marked as failed keep their own flags and values.
        if ((R.flags & kBendingFailed) != 0) continue;
        R.flags |= kStrainStateNotFound;
        R.eps_b1u = R.eps_s2u = R.eps_b2u = 0.0;
        R.As_1 = R.As_2 = -1.0;
        R.xd = R.zd = -1.0;
        R.d_eff = 0.0;
        R.gamma_B = s.rows[static_cast<std::size_t>(i)].g;
    }
    s.ASB.fill(kNotPossible);
    s.total_reinforcement = kNotPossible;
}

std::int32_t design_on_general_section(KorvenState& s) {
    GroupSlots slots{};
    GeneralSection* section = build_general_section(s, slots);
    std::int32_t kind = kSectionNotStarted;
    // A null section or a failed start leaves kSectionNotStarted; korven_stop runs only after a
    // successful start.
    if (section != nullptr && korven_start(section, 1) != 0) {
        kind = korven_design_driver(s, section, DriverSection{nullptr, section, &slots}, 1, 2);
        korven_stop();
    }
    // The glue lets go of the section when the kernel stops; a failed start never took it.
    if (glue_state().korven_section != section) general_section_free(section);
    return kind;
}

std::int32_t design_on_strip_section(KorvenState& s) {
    const std::unique_ptr<StripSection> strips = build_parametric_section(s);
    if (!strips) return kSectionNotStarted;
    return korven_design_driver(s, nullptr, DriverSection{strips.get(), nullptr, nullptr}, 1, 2);
}

}  // namespace

// Any kind outside 1 to 6, kDesignDone included, gives 0.
std::int32_t design_outcome(std::int32_t kind) { return kind >= 1 && kind <= 6 ? 1 : 0; }

void clear_design_results(KorvenState& s) {
    s.ASB.fill(0.0);
    s.minAs.fill(0.0);
    s.dASR.fill(0.0);
    s.dASS.fill(0.0);
    s.total_reinforcement = 0.0;
    s.sigma_max.fill(0.0);
    s.lim_ds.fill(0.0);
    s.dsig_max_req.fill(0.0);
    s.dsig_min_req.fill(0.0);
    s.dsig_max_base.fill(0.0);
    s.dsig_min_base.fill(0.0);
    s.sigma_s_check.fill(0.0);
    s.sigma_s_check_first.fill(0.0);
    s.sigma_b_check.fill(0.0);
    s.sigma_b_check_first.fill(0.0);
    // A negative row_count clears nothing, and at most results.size() rows are reset.
    const auto count = static_cast<std::size_t>(std::max(0, s.row_count));
    for (std::size_t i = 0; i < count && i < s.results.size(); ++i) s.results[i] = ResultRow{};
}

std::int32_t check_design_input(KorvenState& s) {
    std::int32_t error = 0;
    // The minimum ratio applies only in run kind 0 and never above the maximum, which is itself
    // capped at 100 percent.
    s.minmue_eff = s.run_kind == 0 ? s.minmue : 0.0;
    s.maxmue_eff = s.maxmue > kMaxRatio ? kMaxRatio : s.maxmue;
    if (s.minmue_eff > s.maxmue_eff) s.minmue_eff = s.maxmue_eff;
    if (s.run_kind == 0) s.layer_area_1 = s.layer_area_2 = kReferenceArea;
    if (s.riss != 0) {
        // Mode 0 needs a limiting diameter and every other mode a crack width; either below 0.001
        // rejects the input.
        if (s.modus == 0 && s.grenzstab[0] < kTol) error = 1;
        if (s.modus > 0 && s.wcal < kTol) error = 1;
    }
    if (s.swing != 0) {
        s.zuldsigma = s.zuldsigma_given;
        if (s.zuldsigma < kTol) error = 1;
    }
    LayerValues& given = korven_globals().given_reinforcement;
    given = {s.AS0_1, s.AS0_2, 0.0, 0.0};
    if (serviceability_run(s)) {
        s.layer_area_1 = kReferenceArea * given[0];
        s.layer_area_2 = kReferenceArea * given[1];
    }
    // A layer with no edge distance gets no area, whatever the run kind set.
    if (s.hs[kTopLayerDistance] < kTol) s.layer_area_2 = 0.0;
    if (s.hs[kBottomLayerDistance] < kTol) s.layer_area_1 = 0.0;
    // Results are cleared even for rejected input, so report_not_designed marks cleared values.
    clear_design_results(s);
    return error;
}

std::int32_t korven_design(KorvenState& s) {
    if (check_design_input(s) != 0) {
        report_not_designed(s);
        return 1;
    }
    const std::int32_t kind =
        korven_globals().korven_general_section == 1 ? design_on_general_section(s) : design_on_strip_section(s);
    // Kinds 2 to 6 mark the record as not designed, while kind 1 keeps what the driver wrote; both
    // read as failure.
    if (kind >= kSectionNotStarted && kind <= kDesignFailed) report_not_designed(s);
    return design_outcome(kind);
}

}  // namespace calc::concrete::model
