// The bridge from the concrete checks to the concrete engine (bridge.h): per beam point it reads
// the point's record, lays its section, materials and base reinforcement into the engine's state,
// fills the force rows, runs the ultimate design and, for the crack and fatigue checks, the
// serviceability run on top of it, and writes the results into the check rows. It stays one file
// of about 650 lines: every step works on the point's section (PointSection) and the check rows
// through the same small helpers, and the serviceability steps, the one part that could stand
// alone, would take a dozen of them into a header of their own.

#include "calc/concrete/model/bridge.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "calc/concrete/model/design_entry.h"
#include "calc/concrete/model/detail_lines.h"
#include "calc/concrete/model/korven_state.h"
#include "calc/concrete/model/materials.h"
#include "calc/concrete/model/point_record.h"

namespace calc::concrete::model {

namespace {

// Threshold below which dimensions, distances, areas and haunch values count as zero. It is also
// subtracted from maxmue, so a ratio within kTol of the maximum already counts as exceeded.
constexpr double kTol = 0.001;
// A row whose N and M (and Q, outside the crack check) all stay below this is not designed.
constexpr double kNegligible = 0.1;  // kN, kNm
// Used as the row's gQ whenever the second factor of the check kind is below kTol.
constexpr double kDefaultShearFactor = 1.75;
// Passed as maxmue. Ratios from ratio_of are compared against it in the same percent unit.
constexpr double kMaximumRatio = 9.0;            // percent
// Minimum ratio, applied only to members whose kind value in the record is 2.
constexpr double kCompressionMemberRatio = 0.8;  // percent
// A first-layer increase below this value marks the serviceability check as failed for the row.
constexpr double kMarker = -0.1;
constexpr double kDensity = 2200.0;
// Compression reinforcement is reported while the tension steel stays below this strain (‰).
constexpr double kCompressionSteelStrain = 3.001;

// Selects the bits that mark_rows_failed sets. Any other value leaves the rows untouched.
enum ErrorMark : std::int32_t { kMarkSection = 2, kMarkCrack = 4, kMarkFatigue = 5, kMarkNotPossible = 6 };
enum CheckType : std::int32_t { kUltimateCheck = 1, kCrackCheck = 2, kFatigueCheck = 3 };

double pi() { return 4.0 * std::atan(1.0); }

// Haunch values read from the record. `present` is true when any of t1..t4 exceeds kTol in
// magnitude, and only then does design_forces correct the shear.
struct Haunch {
    double t1 = 0, t2 = 0, t3 = 0, t4 = 0;
    double z_axis = 0;  // cm
    bool present = false;
};

// What the bridge keeps of the point for the whole call.
struct PointSection {
    std::int32_t form = 0;
    // For the circle form, R is the outer radius and r the inner one; r = 0 is a full circle.
    // Other forms keep r at 0.
    double R = 0, r = 0;  // circle or ring
    Haunch haunch;
    // Base reinforcement per row side. For the ultimate check it comes from the record; otherwise
    // it comes from the stored point values.
    double base_a = 0, base_b = 0;  // cm²
    float arrangement = 0, member_kind = 0;
};

// A ring is the circle form. Whether it has an inner layer is decided by r alone.
bool is_ring_form(const PointSection& p) { return p.form == kFormCircle; }
bool has_inner_layer(const PointSection& p) { return p.r > kTol; }
DetailSides detail_sides(const PointSection& p) { return {is_ring_form(p), is_ring_form(p) && has_inner_layer(p)}; }

// Visits the rows in buffer order, skipping those that concrete_row_applies rejects. The write
// steps depend on this order matching the one fill_force_rows used, so the j-th result belongs to
// the j-th row filled.
template <typename F>
void for_concrete_rows(PointBuffer& rows, F&& f) {
    for (std::int32_t i = 0; i < rows.row_count; ++i) {
        BufferRow& row = rows.rows[static_cast<std::size_t>(i)];
        if (concrete_row_applies(row) != 0) f(row);
    }
}

// Returns false both when the hook fails and when the point's material code is not concrete.
bool read_concrete_record(std::int32_t point, PointDesignRecord& record) {
    if (call_point_record_hook(point, record) == 0) return false;  // a failed read is no record
    return header_word(record, kMaterialCodeOffset) == kConcretePoint;
}

// The concrete area of the record's form (m²); false for an unknown form.
bool section_dimensions(const PointDesignRecord& rec, std::int32_t form, KorvenState& s) {
    // Record dimensions are in cm, so products are scaled by 0.0001 to get m². Example: a 30 x 60
    // rectangle gives 1800 * 0.0001 = 0.18.
    const auto v = [&](SectionPartOffset o) { return static_cast<double>(section_value(rec, o)); };
    auto& q = s.Q_a;
    q.fill(0.0);
    switch (form) {
        case kFormRectangle:
            s.section_type = kRectangle;
            q[kHeight] = v(kDimension1);
            q[kWebWidth] = v(kDimension0);
            s.Ab = q[kHeight] * q[kWebWidth] * 0.0001;
            return true;
        case kFormTBeam:
            s.section_type = kTBeam;
            q[kHeight] = v(kDimension1);
            q[kTopFlangeThickness] = v(kDimension3);
            q[kWebWidth] = v(kDimension2);
            q[kTopFlangeWidth] = v(kDimension0);
            s.Ab =
                ((q[kHeight] - q[kTopFlangeThickness]) * q[kWebWidth] + q[kTopFlangeThickness] * q[kTopFlangeWidth]) *
                0.0001;
            return true;
        case kFormIBeam:
            s.section_type = kIBeam;
            // The I-beam height is the sum of the top flange, web and bottom flange depths.
            q[kHeight] = v(kDimension0) + v(kDimension2) + v(kDimension4);
            q[kTopFlangeThickness] = v(kDimension0);
            q[kBottomFlangeThickness] = v(kDimension4);
            q[kWebWidth] = v(kDimension3);
            q[kTopFlangeWidth] = v(kDimension1);
            q[kBottomFlangeWidth] = v(kDimension5);
            s.Ab = (q[kTopFlangeThickness] * q[kTopFlangeWidth] + q[kBottomFlangeThickness] * q[kBottomFlangeWidth] +
                    (q[kHeight] - q[kTopFlangeThickness] - q[kBottomFlangeThickness]) * q[kWebWidth]) *
                   0.0001;
            return true;
        case kFormCircle: {
            s.section_type = kCircleOrRing;
            const double R = v(kDimension0), r = v(kDimension1);
            // The radii are parked in the height and top flange slots; prepare_section reads them
            // back from there into p.R and p.r.
            q[kHeight] = R;
            q[kTopFlangeThickness] = r;
            s.Ab = (R * R - r * r) * pi() * 0.0001;
            return true;
        }
        default: return false;
    }
}

// For non-ring forms, A is the top layer and B the bottom. For a ring, A is the outer (bottom)
// layer, and B is read only when an inner radius exists.
void edge_distances(const PointDesignRecord& rec, const PointSection& p, KorvenState& s) {
    if (!is_ring_form(p)) {
        s.hs[kTopLayerDistance] = section_value(rec, kEdgeDistanceA);
        s.hs[kBottomLayerDistance] = section_value(rec, kEdgeDistanceB);
        return;
    }
    s.hs[kBottomLayerDistance] = section_value(rec, kEdgeDistanceA);
    s.hs[kTopLayerDistance] = p.r >= kTol ? section_value(rec, kEdgeDistanceB) : 0.0;
    // With arrangement 0 and no inner distance given, the distance is derived from the wall.
    // Example: R = 50, bottom = 5, r = 30 gives (50 - 5 - 30) * 0.1 = 1.5.
    if (static_cast<std::int32_t>(p.arrangement) == 0 && s.hs[kTopLayerDistance] < kTol) {
        s.hs[kTopLayerDistance] = (p.R - s.hs[kBottomLayerDistance] - p.r) * 0.1;
    }
}

// Every part of a flanged section needs a width and a depth; a ring needs a wall that holds
// both layers.
bool geometry_valid(const KorvenState& s, const PointSection& p) {
    const auto& q = s.Q_a;
    const double top = s.hs[kTopLayerDistance], bottom = s.hs[kBottomLayerDistance];
    if (is_ring_form(p)) {
        // A ring with an inner layer needs both distances to fit within the wall thickness R - r.
        // A full circle only needs the bottom distance below R.
        if (p.R < kTol || bottom < kTol) return false;
        if (p.r > kTol) return top >= kTol && p.R - p.r >= kTol && top + bottom <= p.R - p.r;
        return bottom < p.R;
    }
    if (q[kHeight] < kTol || q[kWebWidth] < kTol || top < kTol || bottom < kTol || top + bottom > q[kHeight])
        return false;
    const auto part = [](double depth, double width) { return depth >= kTol && width >= kTol; };
    const double h = q[kHeight], to = q[kTopFlangeThickness], tu = q[kBottomFlangeThickness];
    // Each flange and the web must have both depth and width at least kTol. A rectangle passes
    // once the common checks above hold.
    if (s.section_type == kTBeam) return part(h - to, q[kWebWidth]) && part(to, q[kTopFlangeWidth]);
    if (s.section_type == kIBeam) {
        return part(tu, q[kBottomFlangeWidth]) && part(h - to - tu, q[kWebWidth]) && part(to, q[kTopFlangeWidth]);
    }
    return true;
}

Haunch haunch_of(const PointDesignRecord& rec) {
    Haunch h;
    h.t1 = section_value(rec, kHaunchTopLayer);
    h.t2 = section_value(rec, kHaunchBottomLayer);
    h.t3 = section_value(rec, kHaunchTopEdge);
    h.t4 = section_value(rec, kHaunchBottomEdge);
    h.z_axis = section_value(rec, kMemberAxisDepth) * 100.0;
    h.present = std::fabs(h.t1) > kTol || std::fabs(h.t2) > kTol || std::fabs(h.t3) > kTol || std::fabs(h.t4) > kTol;
    return h;
}

// A non-negative value is a ratio applied to the concrete area; a negative value is an area whose
// sign is dropped. Example: Ab = 0.18 with value 0.5 gives 9, and value -12 gives 12.
double base_from_record(double ab, float value) { return value >= 0.0f ? ab * value * 100.0 : -value; }

// The row vectors are sized only while korven_first_call is 0; later calls overwrite the same
// rows. Both steel rows get the same grade, and korven_materials sees the rows only after they are
// filled.
void set_materials(const PointDesignRecord& rec, KorvenState& s, KorvenGlobals& g) {
    MaterialPart& m = s.material;
    if (g.korven_first_call == 0) {
        m.concrete_count = 1;
        m.steel_count = 2;
        m.concrete_rows.assign(1, ConcreteRow{});
        m.steel_rows.assign(2, SteelRow{});
    }
    m.code = 0;
    m.steel_factor = 1.0;
    m.concrete_factor = 1.0;
    m.concrete_rows[0].btg = header_word(rec, kConcreteGradeOffset);
    m.concrete_rows[0].lightweight = 0;
    m.concrete_rows[0].density = kDensity;
    m.concrete_rows[0].spare = 0.0;
    for (SteelRow& row : m.steel_rows) {
        row.bstg = header_word(rec, kSteelGradeOffset);
        row.spare = 0.0;
    }
    korven_materials(m);
}

struct RowForces {
    double N, M, Q;
};

// N and M are scaled by f but Q is not. For a non-ring section with a haunch, the shear correction
// is computed from the already scaled M and N.
RowForces design_forces(const BufferRow& row, const KorvenState& s, const PointSection& p, double f) {
    const CheckRowForces given = row_forces(row);
    RowForces out{f * given.N, f * given.M, given.Q};
    if (s.section_type != kCircleOrRing && p.haunch.present) {
        const Haunch& h = p.haunch;
        out.Q += haunch_shear_correction(s.Q_a[kHeight], s.hs[kTopLayerDistance], s.hs[kBottomLayerDistance], h.z_axis,
                                         out.M, out.N, h.t1, h.t2, h.t3, h.t4);
    }
    return out;
}

// Outside the crack check a row is negligible only when N, M and Q are all small. The crack check
// ignores Q and needs only N and M to be small.
bool negligible(const RowForces& r, std::int32_t check_type) {
    const bool small_nm = std::fabs(r.N) < kNegligible && std::fabs(r.M) < kNegligible;
    if (small_nm && std::fabs(r.Q) < kNegligible) return true;
    return check_type == kCrackCheck && small_nm;
}

// Writes one force row per applicable, non-negligible buffer row, in buffer order. s.rows must
// already have room, which reserve_force_rows provides. Negligible rows get their done bits
// instead, so the write steps skip them and the result index stays aligned.
void fill_force_rows(const CheckKindParams& params, PointBuffer& rows, KorvenState& s, const PointSection& p) {
    KorvenGlobals& g = korven_globals();
    const double factor_1 = params.factors[0], factor_2 = params.factors[1];
    s.row_count = 0;
    for_concrete_rows(rows, [&](BufferRow& row) {
        const RowForces r = design_forces(row, s, p, g.korven_force_factor);
        if (negligible(r, params.check_type)) {
            mark_row_negligible(row, params.check_type, s.schub);
            return;
        }
        ForceRow& F = s.rows[static_cast<std::size_t>(s.row_count++)];
        F = ForceRow{};
        F.g = factor_1;
        F.N = r.N;
        F.M = r.M;
        F.gQ = factor_2 >= kTol ? factor_2 : kDefaultShearFactor;
        F.Q = r.Q;
    });
}

// The count handed to the engine can be smaller than the room allocated (stress rows: 1 of 2).
// Every row starts with g = 1.
void reset_extra_rows(ForceRowList& list, std::int32_t count, std::size_t room) {
    list.count = count;
    list.rows.assign(room, ForceRow{});
    for (ForceRow& row : list.rows) row.g = 1.0;
}

void ultimate_parameters(const CheckKindParams& params, const PointDesignRecord& rec, const PointSection& p,
                         KorvenState& s) {
    const auto iv = [&](SectionPartOffset o) { return static_cast<std::int32_t>(section_value(rec, o)); };
    const std::int32_t* opt = params.options;
    korven_globals().korven_general_section = 0;
    s.run_kind = 0;
    // Member kind 2 gets the minimum ratio here and also has check_option3 cleared below.
    s.minmue = iv(kMemberKind) == 2 ? kCompressionMemberRatio : 0.0;
    s.maxmue = kMaximumRatio;
    s.AS0_1 = s.AS0_2 = 0.0;
    const bool symmetric = iv(kArrangement) == 1;
    // A ring uses druck 3 only when it is symmetric and has an inner layer, and 0 otherwise. Other
    // forms use 3 when symmetric and 1 when not.
    if (is_ring_form(p)) {
        s.druck = has_inner_layer(p) && symmetric ? 3 : 0;
    } else {
        s.druck = symmetric ? 3 : 1;
    }
    s.typ = iv(kMemberKindGiven) == 1 ? 0 : iv(kMemberKindNumber) + 1;
    s.bstg = iv(kShearSteelGrade);
    // Record values 0 and 1 are swapped, and other values pass through unchanged. With typ > 0, a
    // result of 0 becomes 2. Example: record 1 with typ 2 gives 0 and then 2.
    std::int32_t coverage = iv(kShearCoverage);
    if (coverage == 0) {
        coverage = 1;
    } else if (coverage == 1) {
        coverage = 0;
    }
    if (s.typ > 0 && coverage == 0) coverage = 2;
    s.abmindern = coverage;
    s.check_option2 = opt[1];
    s.check_option3 = iv(kMemberKind) == 2 ? 0 : opt[2];
    s.check_option4 = opt[3];
    s.further_values = {-1.0, -1.0};
    s.riss = s.swing = 0;
    reset_extra_rows(s.crack_rows, 1, 1);
    reset_extra_rows(s.fatigue_rows, 2, 2);
    reset_extra_rows(s.stress_rows, 1, 2);
    s.minmue_eff = s.maxmue_eff = 0.0;
    s.layer_area_1 = s.layer_area_2 = 0.0;
    s.kernel_values = {0.0, 0.0, 0.0};
}

// The design once more on the general section; its result.
std::int32_t retry_on_general_section(KorvenState& s) {
    KorvenGlobals& g = korven_globals();
    g.korven_general_section = 1;
    const std::int32_t result = korven_design(s);
    g.korven_general_section = 0;
    return result;
}

// One design, retried once on the general section; 0 when either succeeded.
std::int32_t design_with_retry(KorvenState& s) {
    // When the first design fails, s holds whatever the retry left.
    if (korven_design(s) == 0) return 0;
    return retry_on_general_section(s);
}

// Either print hook may be absent; a null hook prints nothing.
void print_caption(std::int32_t point, const BufferRow& row) {
    const CheckServices& services = check_services();
    if (row.component == kCollectiveRow) {
        if (services.print_collective_caption != nullptr) services.print_collective_caption(point, row.caption);
    } else if (services.print_combination_caption != nullptr) {
        services.print_combination_caption(point, row.component, row.bound, row.caption);
    }
}

// Sums cm² over m², giving a ratio in percent. Example: 18 / 0.18 * 0.01 = 1.
double ratio_of(RowValues out, double ab) { return (out[kAsA] + out[kAsB]) / ab * 0.01; }

// For a ring, layer 1 goes to side A. For other forms, layer 2 goes to A and layer 1 to B. While
// eps_s2u stays below the limit, the smaller non-zero side is also reported as compression steel.
// The totals keep the larger of base and designed area.
void bending_values(const ResultRow& R, const PointSection& p, RowValues out) {
    if (is_ring_form(p)) {
        out[kAsbA] = R.As_1;
        if (has_inner_layer(p)) out[kAsbB] = R.As_2;
    } else {
        out[kAsbA] = R.As_2;
        out[kAsbB] = R.As_1;
        if (R.eps_s2u < kCompressionSteelStrain) {
            if (out[kAsbB] > kTol && out[kAsbA] > out[kAsbB]) out[kAsdB] = out[kAsbB];
            if (out[kAsbA] > kTol && out[kAsbB] > out[kAsbA]) out[kAsdA] = out[kAsbA];
        }
    }
    out[kAsA] = std::max(out[kAsA], out[kAsbA]);
    out[kAsB] = std::max(out[kAsB], out[kAsbB]);
}

// A fully compressed section has tau0 and the range zeroed. An exceeded shear limit reports -1 for
// both tau and the shear steel. A reported failure reports -1 for the shear steel only.
void shear_values(const ResultRow& R, RowValues out) {
    double tau0 = R.TAU0[0], tau = R.TAU[0], asq = R.ASQ[0];
    double range = R.SB[0];
    if ((R.flags & kFullyCompressed) != 0) {
        tau0 = 0.0;
        range = 0.0;
    }
    if ((R.flags & kShearLimitExceeded) != 0) {
        tau = -1.0;
        asq = -1.0;
    } else if ((R.flags & kShearReportedFailed) != 0) {
        asq = -1.0;
    }
    out[kTau0] = tau0;
    out[kTau] = tau;
    out[kShearRange] = range;
    out[kAsbShear] = asq;
}

// When several flags are set, the iteration limit wins over the ratio, and the ratio wins over
// "not possible".
std::int32_t failure_bits(std::int32_t flags) {
    if ((flags & kIterationLimit) != 0) return kIterationLimitReached;
    if ((flags & kRatioAboveMaximum) != 0) return kRatioExceeded;
    return kDesignNotPossible;
}

void write_ultimate_rows(std::int32_t point, PointBuffer& rows, const KorvenState& s, const PointSection& p) {
    std::int32_t j = 0;
    for_concrete_rows(rows, [&](BufferRow& row) {
        // Rows marked designed were negligible and have no result; skipping them keeps j on the
        // matching result. j also never passes row_count.
        if ((row_bits(row) & kBendingDesigned) != 0 || j >= s.row_count) return;
        const ResultRow& R = s.results[static_cast<std::size_t>(j++)];
        const RowValues out = row_values(row);
        add_row_bits(row, kBendingDesigned);
        bending_values(R, p, out);
        if (s.schub != 0) {
            add_row_bits(row, kShearDesigned);
            shear_values(R, out);
        }
        out[kRhoTotal] = ratio_of(out, s.Ab);
        // The ratio test comes first, so an exceeded maximum hides bending and shear failures of
        // the same row.
        if (out[kRhoTotal] > s.maxmue - kTol) {
            add_row_bits(row, kRatioExceeded);
        } else if ((R.flags & kBendingFailed) != 0) {
            add_row_bits(row, failure_bits(R.flags));
        } else if (s.schub != 0 && (R.flags & kShearLimitExceeded) != 0) {
            add_row_bits(row, kShearLimitsExceeded);
        }
        print_caption(point, row);
        // Forces are recomputed exactly as fill_force_rows did, so the detail print shows the
        // values that were designed.
        const RowForces F = design_forces(row, s, p, korven_globals().korven_force_factor);
        print_design_detail(s, R, out, {F.N, F.Q, F.M, p.haunch.z_axis}, detail_sides(p));
    });
}

// Per layer of the state (layer 1 first) the side of the check row it lands on.
struct LayerSides {
    CheckResultValue layer_1, layer_2;
};
LayerSides sides_of(const PointSection& p) {
    if (is_ring_form(p)) return {kAsA, kAsB};
    return {kAsB, kAsA};
}

// The starting areas for the serviceability run, given per engine layer rather than per row side.
struct ServiceBase {
    double layer_1 = 0, layer_2 = 0;
    bool raised = false;  // above the point's base reinforcement
};

std::int32_t visited_bit(std::int32_t check_type) {
    return check_type == kCrackCheck ? kCrackChecked : kFatigueChecked;
}

// Starts from the point's base areas mapped onto the engine layers, then raises each layer to the
// ultimate design's ASB where that is larger. Rows with a failed bending result get failure bits,
// and `raised` tells the summary that the base was exceeded.
ServiceBase lift_base(PointBuffer& rows, std::int32_t check_type, const KorvenState& s, const PointSection& p) {
    ServiceBase base;
    const bool ring = is_ring_form(p);
    base.layer_1 = ring ? p.base_a : p.base_b;
    base.layer_2 = ring ? p.base_b : p.base_a;
    std::int32_t j = 0;
    for_concrete_rows(rows, [&](BufferRow& row) {
        if ((row_bits(row) & visited_bit(check_type)) != 0 || j >= s.row_count) return;
        const ResultRow& R = s.results[static_cast<std::size_t>(j++)];
        if ((R.flags & kBendingFailed) != 0) {
            add_row_bits(row, failure_bits(R.flags));
            return;
        }
        if (s.ASB[0] > base.layer_1) {
            base.layer_1 = s.ASB[0];
            base.raised = true;
        }
        if (s.ASB[1] > base.layer_2) {
            base.layer_2 = s.ASB[1];
            base.raised = true;
        }
    });
    return base;
}

// Without an inner layer a ring gets no second-layer base. Table indices are clamped: a crack
// column below 1 gives 2, otherwise column - 1 is limited to 0..2. Example: column 5 gives 2,
// column 2 gives 1. Method 1 uses 0.25 for a non-zero row index and 0.4 for row 0.
void service_parameters(const CheckKindParams& params, const PointDesignRecord& rec, const PointSection& p,
                        const ServiceBase& base, KorvenState& s) {
    const auto v = [&](SectionPartOffset o) { return static_cast<double>(section_value(rec, o)); };
    const auto iv = [&](SectionPartOffset o) { return static_cast<std::int32_t>(section_value(rec, o)); };
    s.AS0_1 = base.layer_1;
    s.AS0_2 = is_ring_form(p) && !has_inner_layer(p) ? 0.0 : base.layer_2;
    s.riss = params.check_type == kCrackCheck ? 1 : 0;
    s.modus = params.options[0];
    // Table indices from the record stay inside their tables.
    s.k0 = iv(kCrackTableColumn) < 1 ? 2 : std::clamp(iv(kCrackTableColumn) - 1, 0, 2);
    s.zeile = iv(kCrackTableRow) - 1;
    s.verbund = 0;
    if (s.modus == 2) s.verbund = std::clamp(iv(kBondMethod2) - 1, 0, 1);
    if (s.modus == 3) s.verbund = std::clamp(iv(kBondMethod3) - 1, 0, 1);
    s.grenzstab = {v(kLimitDiameter1) - 0.1, v(kLimitDiameter2) - 0.1};
    s.kzt = v(kCrackFactor) - 0.1;
    s.wcal = 0.0;
    if (s.modus == 1) s.wcal = s.zeile != 0 ? 0.25 : 0.4;
    if (s.modus == 2) s.wcal = v(kCrackWidthMethod2) - 0.1;
    if (s.modus == 3) s.wcal = v(kCrackWidthMethod3) - 0.1;
    s.swing = params.check_type == kFatigueCheck ? 1 : 0;
    s.fatigue_setting_1 = 0;
    s.fatigue_setting_2 = 1;
    s.fatigue_setting_3 = 1;
    s.age_days = 28;
    s.zuldsigma_given = v(kFatigueStressRange) - 0.1;
    s.zuldsigma = 0.0;
}

// The increase of one check on top of the base; false when the check failed.
bool add_increase(RowValues out, const LayerValues& increase, const PointSection& p, CheckResultValue side_a,
                  CheckResultValue side_b, double maxmue, double ab, BufferRow& row) {
    // Maps a row side to the engine layer that lands on it. For a ring, side A takes increase[0];
    // for other forms, it takes increase[1].
    const LayerSides sides = sides_of(p);
    const auto side_value = [&](CheckResultValue side) { return side == sides.layer_1 ? increase[0] : increase[1]; };
    out[side_a] = side_value(kAsA);
    if (!is_ring_form(p) || has_inner_layer(p)) out[side_b] = side_value(kAsB);
    out[kAsA] += out[side_a];
    out[kAsB] += out[side_b];
    out[kRhoTotal] = ratio_of(out, ab);
    // When the total exceeds maxmue less kTol, the row is flagged as a service failure and the
    // caller's result becomes 1.
    if (out[kRhoTotal] > maxmue - kTol) {
        add_row_bits(row, kRatioExceeded | kServiceFailure);
        return false;
    }
    return true;
}

// Each unvisited row is reset to the lifted base and then receives the same state increase, dASR
// for cracks or dASS for fatigue. The result is 1 when any row fails.
std::int32_t write_service_rows(std::int32_t point, PointBuffer& rows, std::int32_t check_type, const KorvenState& s,
                                const PointSection& p, const ServiceBase& base) {
    std::int32_t result = 0;
    const LayerSides sides = sides_of(p);
    const double side_a = sides.layer_1 == kAsA ? base.layer_1 : base.layer_2;
    const double side_b = sides.layer_1 == kAsB ? base.layer_1 : base.layer_2;
    const bool crack = check_type == kCrackCheck;
    for_concrete_rows(rows, [&](BufferRow& row) {
        if ((row_bits(row) & visited_bit(check_type)) != 0) return;
        const RowValues out = row_values(row);
        out[kAsA] = out[kAsbA] = side_a;
        if (!is_ring_form(p) || has_inner_layer(p)) out[kAsB] = out[kAsbB] = side_b;
        add_row_bits(row, visited_bit(check_type));
        const LayerValues& increase = crack ? s.dASR : s.dASS;
        // Values at or above the marker count as a computed increase. A smaller first value marks
        // the row with the check's failure bits.
        if (increase[0] >= kMarker) {
            if (!add_increase(out, increase, p, crack ? kDAsrA : kDAssA, crack ? kDAsrB : kDAssB, s.maxmue, s.Ab, row))
                result = 1;
        } else {
            add_row_bits(row, (crack ? kShearLimitsExceeded : kIterationLimitReached) | kServiceFailure);
            result = 1;
        }
        print_caption(point, row);
        const double f = korven_globals().korven_force_factor;
        const CheckRowForces given = row_forces(row);
        print_service_detail({f * given.N, given.Q, f * given.M});
    });
    return result;
}

// The base is lifted before the ultimate result is looked at, so rows with a failed bending result
// get failure bits either way. When the ultimate design failed, every row is marked with the
// check's failure kind and 1 is returned.
std::int32_t serviceability_run(const CheckKindParams& params, std::int32_t point, PointBuffer& rows,
                                const PointDesignRecord& rec, const PointSection& p, std::int32_t result,
                                KorvenState& s) {
    s.run_kind = 4;
    const ServiceBase base = lift_base(rows, params.check_type, s, p);
    if (result != 0) {
        mark_rows_failed(params.check_type == kCrackCheck ? kMarkCrack : kMarkFatigue, rows);
        return 1;
    }
    service_parameters(params, rec, p, base, s);
    // A failed run is retried on the general section for the rows' values; it stays failed.
    result = korven_design(s) != 0 ? 1 : 0;
    // The retry only refreshes the engine values that the rows are written from; its result is
    // ignored.
    if (result != 0) retry_on_general_section(s);
    const std::int32_t rows_result = write_service_rows(point, rows, params.check_type, s, p, base);
    result = result != 0 ? 1 : rows_result;
    // The summary is printed only when the run and every row succeeded and the point asks for
    // details.
    if (result == 0 && point_detail_flags(point) != 0) print_service_summary(point, s, detail_sides(p), base.raised);
    return result;
}

// Fails without marking rows for an unknown form, and marks every row with the section failure for
// invalid geometry. p.R and p.r are read back from the slots section_dimensions filled.
bool prepare_section(const PointDesignRecord& rec, PointBuffer& rows, PointSection& p, KorvenState& s) {
    p.form = header_word(rec, kSectionFormOffset);
    if (!section_dimensions(rec, p.form, s)) return false;
    p.R = s.Q_a[kHeight];
    p.r = is_ring_form(p) ? s.Q_a[kTopFlangeThickness] : 0.0;
    p.arrangement = section_value(rec, kArrangement);
    p.member_kind = section_value(rec, kMemberKind);
    edge_distances(rec, p, s);
    s.second_moment = s.centroid_depth = 0.0;
    if (!geometry_valid(s, p)) {
        mark_rows_failed(kMarkSection, rows);
        return false;
    }
    return true;
}

// For the serviceability checks, values 2 and 3 of the stored point values serve as base areas,
// and both are zero when the fetch fails. Every applicable row starts from the base and its ratio.
void base_values(const CheckKindParams& params, std::int32_t point, const PointDesignRecord& rec, PointBuffer& rows,
                 PointSection& p, const KorvenState& s) {
    if (params.check_type == kUltimateCheck) {
        p.base_a = base_from_record(s.Ab, section_value(rec, kBaseReinforcementA));
        p.base_b = base_from_record(s.Ab, section_value(rec, kBaseReinforcementB));
    } else {
        double stored[6] = {};
        if (fetch_point_values(point, stored, 6) == 0) stored[2] = stored[3] = 0.0;
        p.base_a = stored[2];
        p.base_b = stored[3];
    }
    for_concrete_rows(rows, [&](BufferRow& row) {
        const RowValues out = row_values(row);
        out[kAsA] = p.base_a;
        out[kAsB] = p.base_b;
        out[kRhoTotal] = (p.base_a + p.base_b) / s.Ab * 0.01;
    });
}

}  // namespace

// A row applies only when it carries forces and is a collective row or component 3, 4 or 5.
std::int32_t concrete_row_applies(const BufferRow& row) {
    if (!row_has_forces(row)) return 0;
    const std::int32_t k = row.component;
    return k == kCollectiveRow || k == 3 || k == 4 || k == 5 ? 1 : 0;
}

void mark_row_negligible(BufferRow& row, std::int32_t check_type, std::int32_t shear) {
    if (check_type == kUltimateCheck) {
        add_row_bits(row, kBendingDesigned);
        if (shear != 0) add_row_bits(row, kShearDesigned);
    } else if (check_type == kCrackCheck) {
        add_row_bits(row, kCrackChecked);
    } else if (check_type == kFatigueCheck) {
        add_row_bits(row, kFatigueChecked);
    }
}

// Always returns kind. An unknown kind sets no bits.
std::int32_t mark_rows_failed(std::int32_t kind, PointBuffer& rows) {
    std::int32_t bits = 0;
    switch (kind) {
        case kMarkSection: bits = kServiceFailure; break;
        case kMarkCrack: bits = kCrackChecked | kShearLimitsExceeded | kServiceFailure; break;
        case kMarkFatigue: bits = kFatigueChecked | kIterationLimitReached | kServiceFailure; break;
        case kMarkNotPossible: bits = kDesignNotPossible; break;
        default: return kind;
    }
    for_concrete_rows(rows, [&](BufferRow& row) { add_row_bits(row, bits); });
    return kind;
}

// Lengths in cm are converted by 0.01. A negative M is referred to the top layer, otherwise the
// bottom layer, and the sign of the shifted moment Ms picks the haunch pair. Example: M = -100, N
// = 0, h = 60, hs_a = 5 give d = 0.55 and a result of about 181.8 * (t1 + t4).
double haunch_shear_correction(double h, double hs_a, double hs_b, double z_axis, double M, double N, double t1,
                               double t2, double t3, double t4) {
    double Ms = M, d = 0.0;
    if (M < 0.0) {
        const double e = (z_axis - hs_a) * 0.01;
        if (std::fabs(N) > kTol && e > kTol) Ms = M + N * e;
        d = (h - hs_a) * 0.01;
    } else {
        const double e = (h - z_axis - hs_b) * 0.01;
        if (std::fabs(N) > kTol && e > kTol) Ms = M - N * e;
        d = (h - hs_b) * 0.01;
    }
    if (Ms < 0.0) {
        const double c = d > kTol ? -Ms / d * (t1 + t4) : 0.0;
        if (N < kTol) return c - N * t3;
        if (N > kTol) return c - N * t1;
        return c;
    }
    const double c = d > kTol ? -Ms / d * (t3 + t2) : 0.0;
    if (N < kTol) return c - N * t4;
    if (N > kTol) return c - N * t2;
    return c;
}

// Writes Ab, base A and base B, up to count values. Returns 0, leaving zeros in out, when count is
// outside 1..3, the record is not concrete, or the form is unknown.
std::int32_t base_reinforcement(std::int32_t point, double* out, std::int32_t count) {
    if (count < 1 || count > 3 || out == nullptr) return 0;
    std::fill(out, out + count, 0.0);
    PointDesignRecord rec{};
    if (!read_concrete_record(point, rec)) return 0;
    KorvenState probe;
    if (!section_dimensions(rec, header_word(rec, kSectionFormOffset), probe)) return 0;
    const double values[3] = {probe.Ab, base_from_record(probe.Ab, section_value(rec, kBaseReinforcementA)),
                              base_from_record(probe.Ab, section_value(rec, kBaseReinforcementB))};
    std::copy(values, values + count, out);
    return 1;
}

namespace {

// Order matters: materials are set before the section, and the haunch is read before the forces
// are filled, because design_forces uses it. Rows are reserved before they are filled. Storage is
// cleared only on the first call. The ultimate check always returns 0 once its rows are written.
std::int32_t bridge_point(const CheckKindParams& params, std::int32_t point, const PointDesignRecord& rec,
                          PointBuffer& rows) {
    KorvenState& s = korven_state();
    KorvenGlobals& g = korven_globals();
    set_materials(rec, s, g);
    PointSection p;
    if (!prepare_section(rec, rows, p, s)) return 0;
    p.haunch = haunch_of(rec);
    base_values(params, point, rec, rows, p, s);
    g.korven_force_factor = 1.0;
    if (g.korven_first_call == 0) {
        g.row_capacity = 0;
        s.rows.clear();
        s.results.clear();
        g.korven_first_call = 1;
    }
    reserve_force_rows(s, g, rows.row_count);
    s.schub = params.check_type == kUltimateCheck ? params.options[0] : 0;
    fill_force_rows(params, rows, s, p);
    // With only negligible rows, nothing is designed.
    if (s.row_count == 0) return 0;
    if (params.check_type == kFatigueCheck && s.row_count == 1) {
        // One state has no stress range: the check is not made.
        for_concrete_rows(rows, [](BufferRow& row) { add_row_bits(row, kFatigueChecked); });
        return 0;
    }
    ultimate_parameters(params, rec, p, s);
    g.korven_stress_results = params.check_type == kUltimateCheck && point_detail_flags(point) != 0 ? 1 : 0;
    const std::int32_t ultimate = design_with_retry(s);
    // An ultimate failure matters only to a serviceability check, which then marks its rows as
    // failed.
    const std::int32_t result = ultimate != 0 && params.check_type != kUltimateCheck ? 1 : 0;
    if (params.check_type == kUltimateCheck) {
        write_ultimate_rows(point, rows, s, p);
        return 0;
    }
    return serviceability_run(params, point, rows, rec, p, result, s);
}

}  // namespace

// Returns 0 for points that are not concrete. After an allocation failure the general-section flag
// is reset, since a retry may have left it set, and every row is marked as not designable.
std::int32_t korven_bridge(const CheckKindParams& params, std::int32_t point, PointBuffer& rows) {
    PointDesignRecord rec{};
    if (!read_concrete_record(point, rec)) return 0;
    try {
        return bridge_point(params, point, rec, rows);
    } catch (const std::bad_alloc&) {
        // The materials, the force and result rows or the section could not be allocated.
        korven_globals().korven_general_section = 0;
        mark_rows_failed(kMarkNotPossible, rows);
        return 0;
    }
}

}  // namespace calc::concrete::model
