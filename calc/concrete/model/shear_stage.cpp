// The shear design of every force row after the bending design: the shear record filled from
// the section, the row and its bending results, and the result bits turned into row flags.

#include <cmath>

#include "calc/concrete/model/design_driver.h"
#include "calc/concrete/model/shear_design.h"

namespace calc::concrete::model {

namespace {

// Below this a shear force counts as zero and a ring's inner radius as none.
constexpr double kTol = 0.001;

// 0 for layer 1 (bottom), 1 for layer 2; equal areas follow the moment, and without a moment
// alternate from row to row.
std::size_t tension_layer(const ForceRow& F, const ResultRow& R, std::int32_t i) {
    if (R.As_1 > R.As_2) return 0;
    if (R.As_1 < R.As_2) return 1;
    if (F.M > 0.0) return 0;
    if (F.M < 0.0) return 1;
    // Equal areas and no moment: even rows take layer 1, odd rows layer 2.
    return static_cast<std::size_t>(i % 2);
}

// The width of a circle or ring at the depth of its compression zone.
double chord_width(const KorvenState& s, const ResultRow& R, double h) {
    // Starts at the full diameter. When the strains change sign, it takes the chord at the
    // compression depth c, clamped to at least the bottom layer distance and at most d_eff.
    // h·sin(2·asin√(c/h)) equals 2√(c(h−c)); example: h = 60, c = 15 gives 51.96.
    double b = h;
    if (R.eps_b2u >= 0.0 && R.eps_b1u <= 0.0) {
        const double x = R.xd * R.d_eff;
        const double edge = s.hs[kBottomLayerDistance];
        const double c = x >= edge ? std::min(x, R.d_eff) : edge;
        b = h * std::sin(2.0 * std::asin(std::sqrt(c / h)));
    }
    const double ri = s.Q_a[kTopFlangeThickness];
    // A ring cannot be wider than its two walls together, h minus twice the inner radius.
    if (ri > kTol) b = std::min(b, h - 2.0 * ri);
    return b;
}

void fill_shape(ShearDesignRecord& rec, const KorvenState& s, const ForceRow& F, const ResultRow& R, double h) {
    const auto& q = s.Q_a;
    const double top = s.hs[kTopLayerDistance], bottom = s.hs[kBottomLayerDistance];
    rec.height = h;
    rec.flange2_width = q[kBottomFlangeWidth];
    rec.moment = F.M;
    if (s.section_type == kCircleOrRing) {
        rec.shape = kShearCircle;
        rec.web_width = chord_width(s, R, h);
        rec.flange1_width = 0.0;
        rec.flange1_thickness = q[kHeight];
        rec.flange2_thickness = q[kTopFlangeThickness];
        rec.edge_top = rec.edge_side1 = bottom;
        rec.edge_bottom = rec.edge_side2 = bottom;
    } else if (s.section_type == kTBeam && q[kWebWidth] > q[kTopFlangeWidth]) {
        // The narrow top is designed as the web of a T standing on its wide part.
        rec.shape = kShearTBeam;
        rec.web_width = q[kTopFlangeWidth];
        rec.flange1_width = q[kWebWidth];
        rec.flange1_thickness = h - q[kTopFlangeThickness];
        rec.flange2_thickness = q[kBottomFlangeThickness];
        rec.edge_top = rec.edge_side1 = bottom;
        rec.edge_bottom = rec.edge_side2 = top;
        rec.moment = -F.M;
    } else {
        rec.shape = s.section_type;
        rec.web_width = q[kWebWidth];
        rec.flange1_width = q[kTopFlangeWidth];
        rec.flange1_thickness = q[kTopFlangeThickness];
        rec.flange2_thickness = q[kBottomFlangeThickness];
        rec.edge_top = rec.edge_side1 = top;
        rec.edge_bottom = rec.edge_side2 = bottom;
    }
}

void fill_record(ShearDesignRecord& rec, const KorvenState& s, const ForceRow& F, const ResultRow& R, std::int32_t i,
                 double h) {
    fill_shape(rec, s, F, R, h);
    double xd = R.xd, zd = R.zd;
    // With option 3, a compressed row counts as fully compressed, and its zero lever-arm ratio
    // makes lever_arm use its default.
    if (s.check_option3 != 0 && F.N < 0.0) {
        xd = 1.0;
        zd = 0.0;
    }
    const std::size_t t = tension_layer(F, R, i);
    const double area_t = t == 0 ? R.As_1 : R.As_2;
    // Given reinforcement larger than the designed tension layer also drops the bending lever arm.
    if (korven_globals().given_reinforcement[t] > area_t) zd = 0.0;
    rec.neutral_axis_ratio = xd;
    rec.lever_arm_ratio = zd;
    rec.effective_depth = R.d_eff;
    // Area comes from m²; the second moment undoes the 0.0001 factor of stiffness.cpp, giving cm².
    rec.area = 10000.0 * s.Ab;
    rec.moment_of_inertia = 10000.0 * s.second_moment;
    rec.centroid_depth = s.centroid_depth;
    rec.normal_force = F.N;
    rec.load_factor = F.gQ;
    rec.shear_force = rec.reduced_shear_force = F.Q;
    rec.material = &s.material;
    rec.member_kind = s.typ;
    rec.steel_grade = s.bstg;
    rec.coverage = s.abmindern;
    rec.principal_mode = s.check_option2;
    rec.use_effective_depth = s.check_option4;
    rec.flange_share = s.further_values;
}

void copy_back(const ShearDesignRecord& rec, std::int32_t bits, ResultRow& R) {
    for (std::size_t k = 0; k < 3; ++k) {
        R.TAU0[k] = rec.tau0[k];
        R.SB[k] = rec.range[k];
        R.TAU[k] = rec.tau[k];
        R.ASQ[k] = rec.stirrups[k];
    }
    R.sigma_II_2 = rec.strut_stress;
    // A breached limit discards all stirrups and flags the row.
    if ((bits & kShearBitLimit) != 0) {
        R.ASQ.fill(0.0);
        R.flags |= kShearLimitExceeded;
    }
    if ((bits & kShearBitTension) != 0) R.flags |= kFullyInTension;
    if ((bits & kShearBitCompressed) != 0) R.flags |= kFullyCompressed;
}

void mark_shear_failed(ResultRow& R) {
    R.TAU0.fill(-1.0);
    R.TAU.fill(-1.0);
    R.ASQ.fill(-1.0);
    R.SB.fill(-1);
    R.sigma_II_2 = -1.0;
}

}  // namespace

// One record serves all rows: fill_record rewrites every input and section_shear_design clears the
// outputs first. Skipped rows keep their earlier shear values, and a bending failure overwrites
// even a fresh design with -1.
void shear_design_stage(KorvenState& s, double h) {
    ShearDesignRecord rec{};
    for (std::int32_t i = 0; i < s.row_count; ++i) {
        const ForceRow& F = s.rows[static_cast<std::size_t>(i)];
        ResultRow& R = s.results[static_cast<std::size_t>(i)];
        if ((R.flags & kStrainStateNotFound) == 0 && std::fabs(F.Q) >= kTol) {
            fill_record(rec, s, F, R, i, h);
            const std::int32_t bits = section_shear_design(s.material.code, rec);
            copy_back(rec, bits, R);
        }
        if ((R.flags & kBendingFailed) != 0) mark_shear_failed(R);
    }
}

}  // namespace calc::concrete::model
