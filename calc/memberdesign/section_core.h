#pragma once
// Building blocks of the reinforced-concrete design inside the analysis: the section model
// (trapezoidal strips, or a circle or ring), the parabola-rectangle concrete law, the
// compression-zone resultant, the resultants of a circular section with bars smeared on rings,
// the mirrored section for negative moments and the forward-difference Newton step that every
// strain search uses.
//
// Everything works in 4-byte reals. Strains in per mille (compression negative), lengths m,
// forces kN, stresses kN/m². The concrete law is normalised by its strength, so strength 1
// turns a resultant into a pure area.

#include <array>
#include <cstdint>

namespace calc::memberdesign {

// Marker of a search that gave no result (areas and strains of a design).
inline constexpr float kNoResult = 1.0e10f;

// Strip count of a section type outside 1..5: nothing about such a member is settled.
inline constexpr std::int32_t kUnknownSectionStrips = -9999;

// Section types of the member record.
inline constexpr std::int32_t kRectangle = 1;
inline constexpr std::int32_t kTWebFirst = 2;   // two strips, the lower one is the web
inline constexpr std::int32_t kTWebSecond = 3;  // two strips, the web for shear is the upper one
inline constexpr std::int32_t kISection = 4;
inline constexpr std::int32_t kCircle = 5;

// Threshold below which an inner radius or an inner cover counts as absent.
inline constexpr float kRadiusTolerance = 0.001f;

// A trapezoidal strip: lower and upper coordinate above the bottom fibre and the widths there.
struct Strip {
    float y1 = 0.0f;
    float y2 = 0.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
};

inline constexpr std::int32_t kMaxStrips = 3;

// A concrete section at a member point: strips in ascending y (types 1..4) or the radii of a
// circle or ring (type 5), with the edge distances of the top and bottom reinforcement.
struct RcSection {
    std::int32_t type = kRectangle;
    std::int32_t nstrips = 1;  // 0 for a circle, kUnknownSectionStrips for an unknown type
    std::array<Strip, kMaxStrips> strips{};
    float radius = 0.0f;        // R (type 5)
    float inner_radius = 0.0f;  // Ri (type 5; 0 for a solid circle)
    float a_o = 0.0f;           // top reinforcement below the top fibre
    float a_u = 0.0f;           // bottom reinforcement above the bottom fibre

    bool is_circle() const { return type == kCircle; }
    bool is_ring() const { return is_circle() && inner_radius > kRadiusTolerance; }
    // h: the top of the last strip, or 2R.
    float height() const;
};

// Materials of a section: Es in kN/m² per per mille (210000 gives 210000 MN/m²), the concrete
// strength βR and the steel yield strength βS in kN/m².
struct RcMaterials {
    float Es = 210000.0f;
    float beta_r = 0.0f;
    float beta_s = 0.0f;
    // Yield strain of the steel in per mille.
    float yield_strain() const { return beta_s / Es; }
};

// Shared working values of one design point: the section values the caller sets before a
// search (Ac, I, E/1000) and what the bending design leaves for the shear design.
struct SectionCoreState {
    float Ac = 0.0f;
    float I = 0.0f;
    float E_per_mille = 0.0f;  // E/1000, so that a stress over it is a strain in per mille
    float z = 0.0f;
    float zeta = 0.0f;
    float x = 0.0f;
    float xi = 0.0f;
    float compression_width = 0.0f;  // width of the compression zone of a circle
    // Reinforcement of the last bending design before its minimum rules.
    float required_top = 0.0f;
    float required_bottom = 0.0f;
};

// Magnitude of the parabola-rectangle concrete stress at strain e for strength f.
float concrete_stress(float e, float f);

// A resultant force with the height of its line of action above the bottom fibre.
struct Resultant {
    float force = 0.0f;
    float height = 0.0f;
};

// One strip of a section of height h under the strain plane e0 (y = 0) .. eh (y = h):
// the compression force (>= 0) and its height (both 0 below 1e-4).
Resultant strip_block_resultant(const Strip& strip, float h, float e0, float eh, float f);

// The whole strip section: D >= 0 and zD (0 when D < 1e-4). With e0 = eh = -3.5 and f = 1 it is
// the area and the centroid height.
Resultant strips_compression_resultant(const RcSection& section, float e0, float eh, float f);

// Area and centroid height of a strip section.
Resultant strips_area(const RcSection& section);

// The section turned upside down, the edge distances exchanged; mirroring twice gives the
// section back. Searches for a negative moment work on the mirrored copy with |M|.
RcSection mirror_section(const RcSection& section);

// arccos for |c| < 1; 0 for c >= 1, pi for c <= -1.
float safe_arccos(float c);

// Force (tension positive) and height of web reinforcement ρw·b·h spread evenly between the
// bottom and the top layer, b and h being the width and height of the first strip.
Resultant web_steel_resultant(float eps_top, float eps_bottom, const RcSection& section, const RcMaterials& materials,
                              float rho_w);

// Force (kN, tension positive) of a steel layer of the given area (m²): elastic with Es up to the
// yield strain, ±βS·area beyond it, with the sign of the strain.
float steel_layer_force(float area, float eps, const RcMaterials& materials);

// The strip section with every width replaced by `width` (a reduced rectangle).
RcSection with_width(const RcSection& section, float width);

// Forward-difference Newton machinery for up to three unknowns.
class NewtonWorkspace {
public:
    static constexpr std::int32_t kMaxUnknowns = 3;

    std::array<float, kMaxUnknowns> x{};
    std::array<float, kMaxUnknowns> step{};
    // Trial j (0-based): x, then x with unknown j-1 increased by its step.
    std::array<std::array<float, kMaxUnknowns>, kMaxUnknowns + 1> trial{};
    // Residuals per trial.
    std::array<std::array<float, kMaxUnknowns>, kMaxUnknowns + 1> residual{};
    std::array<float, kMaxUnknowns> delta{};
    std::array<std::array<float, kMaxUnknowns>, kMaxUnknowns> matrix{};

    // Sets the m + 1 trial points from x and step.
    void newton_trial_points(std::int32_t m);
    // Δ = J⁻¹·(−F(trial 1)).
    void newton_step(std::int32_t m);
    // Δ = J⁻¹·r.
    void state_newton_step(std::int32_t m, const std::array<float, kMaxUnknowns>& r);

    // Forms the forward-difference Jacobian and inverts it in place (see the .cpp).
    void invert_jacobian(std::int32_t m);
};

// A correction that changes sign against the previous one and exceeds it becomes -0.9 times
// the previous one; then it is cut to ±limit.
float damped_step(float delta, float previous, float limit);

// Safety factor of the limit-strain design from the strain of the tension steel: 2.1 at 0 per
// mille or less, 1.75 from 3 per mille on, linear between; a positive given factor replaces it.
float safety_factor(float steel_strain, float gamma_in);

// ---- Circular and annular sections ---------------------------------------------------------

// Circle model: outer radius R, inner radius Ri (0: solid), the outer bar ring at radius rs
// and an optional inner bar ring at radius ri (0: none), with the mechanical ratios of each
// ring relative to π·A2 (A2 = R², or R² − Ri² for a ring).
struct CircleModel {
    float R = 0.0f;
    float Ri = 0.0f;
    float rs = 0.0f;
    float ri = 0.0f;
    float omega_outer = 0.0f;
    float omega_inner = 0.0f;
    float eps_y = 0.0f;  // yield strain of the bars (per mille)
    float A2() const;
};

// Resultants of a circle model under the strain plane εc at the compressed edge and εo at the
// opposite edge, divided by βR: the axial force (compression negative) and the moment about the
// centre (negative when the compressed edge is compressed, so that M·βR + γ·|M| balances), and
// the partial sums for the lever arm.
struct CircleResultants {
    float axial = 0.0f;
    float moment = 0.0f;
    float compression_force = 0.0f;  // concrete and compressed bars
    float compression_moment = 0.0f;
    float tension_force = 0.0f;  // bars in tension
    float tension_moment = 0.0f;
};
CircleResultants circle_resultants(const CircleModel& model, float eps_compressed, float eps_opposite);

// Lever arm z, ζ, compression depth x, ξ and the compression-zone width of a circle from the
// edge strains of its design and the resultants of its last evaluation; d = R + rs.
void circle_lever_arm(SectionCoreState& core, const CircleModel& model, float eps1, float eps2,
                      const CircleResultants& sums);

}  // namespace calc::memberdesign
