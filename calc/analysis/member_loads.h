#pragma once
// Load terms of an element: every member load is carried along the beam-column by its transfer
// functions (a particular solution that is zero before the load starts) and made compatible
// with the element's end conditions by the beam-column solution; the result is the set of
// fixed-end forces, the hinge rotations and, in second order, the current end forces.
//
// Inside the transfer functions w is the deflection across the chord, phi = dw/dx, M = -EI w''
// (sagging positive) and V = dM/dx; the element's rotation degrees of freedom are -dw/dx.

#include <array>
#include <cstdint>
#include <span>

#include "calc/analysis/member_stiffness.h"

namespace calc::analysis {

// A member load with its prepared values: factored and turned into member axes by the
// load-case reader. r1 .. r4 by type (x from the element start, intensities across the chord):
//   1 uniform r1, with a bow of amplitude r2 over the relative range r3 .. r4
//   2 triangular, 0 at the start, r1 at the end       3 triangular, r1 at the start, 0 at the end
//   4 point force r2 at x = r1                        5 point moment r2 at x = r1
//   6 temperature, r1 the curvature it causes         7 inclination r1
//   8 linear from x = r1 over the length r3, r2 at its start and r4 at its end
// s1 .. s4: axial end forces at the start and the end, axial intensities at the start and end.
struct MemberLoad {
    std::int32_t type = 1;
    double r1 = 0.0, r2 = 0.0, r3 = 0.0, r4 = 0.0;
    double s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0;
};

// Transfer parameters of one load pass (all 0 unless the type sets them).
struct LoadParameters {
    std::int32_t load_class = 6;             // 1 concentrated, 2 distributed on a part, 6 distributed
    double a = 0.0;                          // start of the load
    double w0 = 0.0, phi0 = 0.0;             // start state (always 0 for loads)
    double p = 0.0;                          // intensity at the start, or a concentrated moment
    double t = 0.0;                          // slope of the intensity, or a concentrated force
    double a_e = 0.0, p_e = 0.0, t_e = 0.0;  // the cancelling load that ends a type-8 load
    double e0 = 0.0;                         // bow amplitude
    double kappa0 = 0.0;                     // inclination term
};

LoadParameters load_term_parameters(std::int32_t type, double n, double initial_length, double r1, double r2, double r3,
                                    double r4);

struct TransferValues {
    double w = 0.0, phi = 0.0, m = 0.0, v = 0.0;
};

// Contribution of one load (or, class 5, of a start state w0, phi0, moment p, force t at a) at x.
// The series switch depends on kappa * initial_length, not on the distance x - a.
TransferValues load_transfer_terms(std::int32_t load_class, double n, double ei, double initial_length, double a,
                                   double w0, double phi0, double p, double t, double x);

// The same contributions for one element under one normal force, with the transfer functions
// kept by distance: the loads that start at the same place (every distributed load from end a,
// the start state carried from there) and both sides of a point need them at the same distance,
// and each is evaluated once (the sines, cosines or exponentials are most of the work). The
// values are those of load_transfer_terms bit for bit: the same functions of the same distance.
class TransferTerms {
public:
    TransferTerms(double n, double ei, double initial_length) : n_(n), ei_(ei), initial_length_(initial_length) {}
    TransferValues at(std::int32_t load_class, double a, double w0, double phi0, double p, double t, double x);

private:
    struct Kept {  // set when it is counted in
        std::uint64_t distance_bits;
        std::array<double, 6> f;
    };
    const std::array<double, 6>& functions(double d);

    double n_, ei_, initial_length_;
    // The last distances asked for, the newest at `newest_`; a distance is looked up from the
    // newest back, as the loads of one point follow each other.
    static constexpr int kept_size = 8;
    std::array<Kept, kept_size> kept_;
    int count_ = 0;
    int newest_ = kept_size - 1;
};

// The passes in which a load is processed: a type-1 bow over part of a longer bow becomes a
// uniform load plus point forces at the bow's ends that lie on the element (at `first_force_x`
// and `last_force_x`); every other load is one pass of itself.
struct LoadPass {
    std::int32_t type = 1;
    double r1 = 0.0, r2 = 0.0, r3 = 0.0, r4 = 0.0;
};
struct LoadPasses {
    std::array<LoadPass, 3> pass{};
    int count = 0;
    auto begin() const { return pass.begin(); }
    auto end() const { return pass.begin() + count; }
};
LoadPasses load_passes(const MemberLoad& load, double n, double initial_length, double first_force_x,
                       double last_force_x);

// The transfer functions of an element stay finite at every distance of its points and loads
// (at most a little over L0, either way) when they are at that largest distance; zero
// intensities then give zeros. Under a large tension the hyperbolic functions may overflow, and
// 0 times their infinity would not be 0.
bool transfer_stays_finite(double n, double ei, double initial_length);

// The sums that a load is looked at for: the values along the element do not read the
// inclination term of a load, its load terms do.
enum class TransferSums { field_values, load_terms };

// A pass of a load with zero intensities, no bow, no start state (and, for the load terms, no
// inclination) that starts on the element adds only zeros of either sign to those sums, so long
// as the transfer functions stay finite (transfer_stays_finite).
bool pass_adds_only_zeros(std::int32_t type, const LoadParameters& lp, double initial_length, TransferSums sums);

// A load whose every pass under the normal force n adds only zeros. A factor of 0 leaves the
// loads of the other load cases so; a part of a bow has end forces and a load of its own under n.
bool adds_only_zeros(const MemberLoad& load, double n, double initial_length, TransferSums sums);

// Sum of the axial start forces of the temperature loads times `factor`, when kmode > 10
// (the constant normal force that a restrained temperature load leaves); 0 otherwise.
double constant_axial_force(std::int32_t kmode, std::span<const MemberLoad> loads, double factor);

// What the load terms read of an element.
struct LoadTermsInput {
    JointCode joint_code = JointCode::rigid;
    std::int32_t kmode = 0;
    std::int32_t ktheo = 0;
    std::int32_t iteration = 1;
    double initial_length = 0.0;  // L0
    double chord_length = 0.0;    // L
    double ei = 0.0;
    double previous_normal_force = 0.0;  // N at end b from the last member-force evaluation
    double dx0 = 0.0, dz0 = 0.0;         // initial projections
    double dx = 0.0, dz = 0.0;           // current chord projections
    double end_rotation_a = 0.0;         // end rotations relative to the chord, last evaluation
    double end_rotation_b = 0.0;
    double hinge_moment_a = 0.0;  // moments carried by the hinges at a, in the span and at b
    double hinge_moment_span = 0.0;
    double hinge_moment_b = 0.0;
    double hinge_position = 0.0;  // xi_G
    double chord_sin = 0.0;       // sine and cosine of the chord rotation since the start
    double chord_cos = 1.0;
    // Elastic foundation: k = bedding modulus * width (0 without one) and, for its share of the
    // second-order end forces, the end displacements u, phi, w of both ends in global axes.
    double foundation = 0.0;
    Vector6 end_displacements{};
    std::span<const MemberLoad> loads;  // without the foundation-pressure records
};

struct LoadTermsResult {
    Vector6 fixed_end_forces{};  // global axes
    double hinge_rotation_a = 0.0;
    double hinge_rotation_b = 0.0;
    double inclinations = 0.0;    // T_c
    double bow_slopes = 0.0;      // T_b
    bool has_end_forces = false;  // second order: the two vectors below are set
    Vector6 end_forces_member{};  // member axes
    Vector6 end_forces_global{};
};

LoadTermsResult member_load_terms(const LoadTermsInput& in);

}  // namespace calc::analysis
