/*
 * Converts a standard cross-section form, given in cm, into the StripSection model used by the
 * design routines: a stack of horizontal strips with linear width laws, two reinforcement levels
 * or two ring radii, and the concrete and steel laws. init_strip_section is the entry point, and
 * build_parametric_section feeds it the dimensions held in the design state. Circle and ring forms
 * go through circle_strip_model, which replaces the circle by an equal-area polygon. Every other
 * form goes through set_strips as one to three rectangles. Strengths are scaled from MN/m² to
 * kN/m² and strains from per mille to ratios.
 */
#include "calc/concrete/model/strip_section.h"

#include <cmath>
#include <new>
#include <numbers>

namespace calc::concrete::model {

namespace {

// Every input dimension is multiplied by this, so 60 cm becomes 0.6 m.
constexpr double kCm = 0.01;  // cm to m
// With 128 vertices, 64 strips span angles 0 to π, from the top vertex down to the bottom vertex;
// this count must not exceed kMaxStrips, which sizes the arrays.
constexpr int kCircleStrips = 64;
constexpr int kCircleVertices = 128;

// A rectangle band between two levels measured downward from the top fibre.
struct Strip {
    double top, bottom, width;
};

// A strip of constant width.
void set_strip(StripSection& s, int i, const Strip& strip) {
    const auto k = static_cast<std::size_t>(i);
    s.strip_top[k] = strip.top;
    s.strip_bottom[k] = strip.bottom;
    s.width_top[k] = strip.width;
    s.width_bottom[k] = strip.width;
    // A zero slope with the intercept equal to the width gives b(z) = width at every level of the
    // strip.
    s.width_slope[k] = 0.0;
    s.width_at_zero[k] = strip.width;
}

// A T-beam gets the top flange (t1 deep, b1 wide) above the web; an I-beam also gets a bottom
// flange t2 deep and b2 wide; any other form is one h by b rectangle. For example, a T-beam with h
// = 0.6 and t1 = 0.15 gives the strips [0, 0.15] of width b1 and [0.15, 0.6] of width b.
void set_strips(StripSection& s, std::int32_t form, double h, double b, double t1, double b1, double t2, double b2) {
    switch (form) {
        case kTBeam:
            s.strip_count = 2;
            set_strip(s, 0, {0.0, t1, b1});
            set_strip(s, 1, {t1, h, b});
            break;
        case kIBeam:
            s.strip_count = 3;
            set_strip(s, 0, {0.0, t1, b1});
            set_strip(s, 1, {t1, h - t2, b});
            set_strip(s, 2, {h - t2, h, b2});
            break;
        default:
            s.strip_count = 1;
            set_strip(s, 0, {0.0, h, b});
            break;
    }
}

}  // namespace

SteelLaw steel_law_of(const SteelRow& row) {
    return SteelLaw{row.betaS * 1000.0, row.betaZ / row.betaS, row.epssu * 0.001, row.epss2 * 0.001, row.Es * 1000.0};
}

std::int32_t init_strip_section(StripSection& section, std::int32_t form, double h, double b, double t1, double b1,
                                double t2, double b2, double d1, double d2, double reference_level,
                                const MaterialPart& materials) {
    h *= kCm;
    b *= kCm;
    t1 *= kCm;
    b1 *= kCm;
    t2 *= kCm;
    b2 *= kCm;
    d1 *= kCm;
    d2 *= kCm;
    // Only circle_strip_model sets a nonzero offset, so a section reused for another form must
    // start from 0 here.
    section.circle_offset = 0.0;
    // For circles, h is the outer radius R and t1 the inner radius r; the axis level comes from
    // circle_strip_model, not from reference_level.
    if (form == kCircleOrRing) {
        circle_strip_model(section, h, t1);
        section.layer1_level = 0.0;
        section.layer2_level = 0.0;
        // The outer bar ring lies d2 inside the outer surface, so R = 0.3 m and d2 = 0.05 m give
        // 0.25 m; the inner ring lies d1 outside the hole.
        section.ring_radius_1 = h - d2;
        section.ring_radius_2 = t1 + d1;
    } else {
        set_strips(section, form, h, b, t1, b1, t2, b2);
        section.height = h;
        section.axis_level = reference_level * kCm;
        section.layer1_level = d1;
        // The lower layer is measured up from the bottom edge, so h = 0.6 and d2 = 0.05 give the
        // level 0.55.
        section.layer2_level = h - d2;
        section.ring_radius_1 = 0.0;
        section.ring_radius_2 = 0.0;
    }

    // at() throws std::out_of_range when the row is missing; likewise at least two steel rows are
    // needed below.
    const ConcreteRow& concrete = materials.concrete_rows.at(0);
    // Strengths are multiplied by 1000 (MN/m² to kN/m²) and strains by 0.001 (per mille to ratio).
    section.concrete_strength = concrete.betaR * 1000.0;
    section.concrete_limit_strain = concrete.epsc2u * 0.001;
    section.parabola_strain = concrete.epsc2 * 0.001;
    section.parabola_exponent = concrete.expc;

    // The upper layer takes the law of layer 2 (second steel row), the lower one that of layer 1.
    section.layer1_steel = steel_law_of(materials.steel_rows.at(1));
    section.layer2_steel = steel_law_of(materials.steel_rows.at(0));
    // The bar law of the rings is the law of the first steel row.
    section.bar_steel = section.layer2_steel;

    section.min_ratio = 0.0;
    section.inner_bar_fraction = 0.0;
    // Clearing the flags makes the design routines rebuild their mirrored copy and kernel tables
    // for this section.
    section.flags = 0;
    return 1;
}

std::unique_ptr<StripSection> build_parametric_section(const KorvenState& state) {
    // nothrow new, so a failed allocation yields nullptr instead of an exception.
    std::unique_ptr<StripSection> section(new (std::nothrow) StripSection{});
    if (!section) return nullptr;
    const auto& q = state.Q_a;
    // The reference level -1.0 cm becomes -0.01 m inside init_strip_section.
    init_strip_section(*section, state.section_type, q[kHeight], q[kWebWidth], q[kTopFlangeThickness],
                       q[kTopFlangeWidth], q[kBottomFlangeThickness], q[kBottomFlangeWidth],
                       state.hs[kTopLayerDistance], state.hs[kBottomLayerDistance], -1.0, state.material);
    return section;
}

std::int32_t circle_strip_model(StripSection& section, double R, double r) {
    section.strip_count = kCircleStrips;
    const double a = 2.0 * std::numbers::pi / kCircleVertices;
    // A regular n-gon on radius ro has area (n/2)·ro²·sin a; setting this equal to πR², with a =
    // 2π/n, gives ro = R·sqrt(a / sin a). For n = 128, f is about 1.0002, so R = 0.3 gives ro of
    // about 0.30006.
    const double f = std::sqrt(a / std::sin(a));
    const double ro = f * R;
    const double ri = f * r;
    section.height = 2.0 * ro;
    section.axis_level = ro;
    // The polygon is centred at depth ro, and its top vertex lies ro - R above the circle's top.
    section.circle_offset = ro - R;

    std::array<double, kCircleStrips + 1> level{};
    std::array<double, kCircleStrips + 1> width{};
    double t = 0.0;
    for (int k = 0; k <= kCircleStrips; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The vertex at angle t from the top lies at depth ro(1 - cos t), where the polygon's
        // chord is 2·ro·sin t.
        level[i] = ro * (1.0 - std::cos(t));
        width[i] = 2.0 * ro * std::sin(t);
        // Inside the hole's depth band, the hole chord 2·sqrt(ri² - (ro - z)²) is subtracted; the
        // last vertex (k = 64, at the bottom point) is skipped. The hole is scaled by the same
        // factor f as the outer circle.
        if (k < kCircleStrips && ri > 0.0 && ro - ri < level[i] && level[i] < ro + ri) {
            width[i] -= 2.0 * ri * std::sin(std::acos(std::fabs(ro - level[i]) / ri));
        }
        t += a;
    }
    // Strip i runs from vertex level i to level i + 1, with its width varying linearly between the
    // two vertex widths.
    for (std::size_t i = 0; i < kCircleStrips; ++i) {
        section.strip_top[i] = level[i];
        section.width_top[i] = width[i];
        section.strip_bottom[i] = level[i + 1];
        section.width_bottom[i] = width[i + 1];
        const double depth = section.strip_bottom[i] - section.strip_top[i];
        // Levels differ whenever ro is nonzero, because cos falls strictly on [0, π]; a zero depth
        // therefore only arises for R = 0, and the slope is set to 0 to avoid dividing by zero.
        if (depth == 0.0) {
            section.width_slope[i] = 0.0;
            section.width_at_zero[i] = 1e100;
            continue;
        }
        section.width_slope[i] = (section.width_bottom[i] - section.width_top[i]) / depth;
        // The intercept at z = 0 makes b(z) = width_at_zero + width_slope·z pass through both
        // strip edges.
        section.width_at_zero[i] = section.width_top[i] - section.width_slope[i] * section.strip_top[i];
    }
    return 1;
}

}  // namespace calc::concrete::model
