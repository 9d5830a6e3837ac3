#pragma once
// The buckling imperfection sets of the iterative pass: per set a reference combination solved
// in first order, the buckling factor and mode of its normal forces, the mode scaled to the
// imperfection amplitude and turned into one chord inclination per element, stored as the
// element load records of load case 100 + n.
//
// The computations are small pure functions; stbeu runs the set on the kernel state.

#include <cstdint>
#include <span>
#include <string>

#include "calc/kernel/entry.h"

namespace calc::analysis {

// Warnings and fatal messages of a set.
// The mode number of chapter EUnn is not between 1 and neq: set, mode ("#NO" 3I5).
inline constexpr std::int32_t kModeOutOfRange = -9919;
// The largest translation of the mode is below 1.0E-5: set ("#NO" 2I5).
inline constexpr std::int32_t kModeWithoutTranslation = -9911;
// No member-load record of load case 100 + n where the inclinations go: position ("#NO" 2I5).
inline constexpr std::int32_t kNoInclinationRecords = 9910;
// The imperfection amplitude is not a finite 4-byte real (a buckling factor at or just above
// 1 makes the creep exponent overflow): set (I5), buckling factor (E13.5).
inline constexpr std::int32_t kAmplitudeNotFinite = 9912;

// Load case of the inclinations of set n.
constexpr std::int32_t imperfection_load_case(std::int32_t n) { return 100 + n; }

// The chapter keys of set n (1 to 99): "$K00" and "EU00" with n as two digits over their last
// two characters.
struct ImperfectionKeys {
    std::string reference;  // $Knn
    std::string mode;       // EUnn
};
ImperfectionKeys imperfection_keys(std::int32_t n);

// The largest translation of a mode: over the nodes in order, first the x and then the z
// displacement (components 1 and 3 of the node); the first of equal magnitudes wins.
struct LargestTranslation {
    double magnitude = 0.0;
    bool negative = false;
};
LargestTranslation largest_translation(std::span<const double> mode, std::int32_t nodes);

// The amplitude of the imperfection (4-byte reals, as the kernel state keeps them).
struct AmplitudeInput {
    float lamb = 0.0f;    // buckling factor of the set
    float phit = 0.0f;    // creep coefficient (0 taken as 2.5)
    float umax = 0.0f;    // eccentricity of the chapter
    float nminb = 0.0f;   // normal force at the governing point (0: none)
    float mminb = 0.0f;   // bending moment there
    float eiminb = 0.0f;  // bending stiffness E.I there
    float vvmax = 0.0f;   // largest translation of the mode
};
struct Amplitude {
    float phit = 0.0f;      // the creep coefficient used
    float ev = 0.0f;        // accidental eccentricity sqrt(9.87 EI / lamb / |N|) / 300
    float ed = 0.0f;        // first-order eccentricity |M / N|
    float kaus = 0.0f;      // the amplitude; vvmax without a governing point
    bool governed = false;  // a governing point was there (nminb not 0)
    bool finite = true;     // kaus is a finite 4-byte real
};
Amplitude imperfection_amplitude(const AmplitudeInput& in);

// The factor that scales the mode to the amplitude, with its largest translation positive;
// 1.0 for a mode without translation (below 1.0E-5), which keeps its own scale.
struct ModeScale {
    double factor = 1.0;
    bool without_translation = false;
};
ModeScale mode_scale(float kaus, const LargestTranslation& t);

// The chord inclination of an element from the transverse displacements of its ends.
constexpr double chord_inclination(double wa, double wb, double length) { return (wa - wb) / length; }

// stbeu(n): the buckling analysis of imperfection set n on the kernel state. Keeps and restores
// ktheo and kmode; leaves the inclination records of load case 100 + n, the buckling scalars and
// the scaled mode in LAST and res0.
void stbeu(kernel::Pass& pass, std::int32_t n);

}  // namespace calc::analysis
