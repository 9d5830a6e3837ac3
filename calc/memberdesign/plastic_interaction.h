#pragma once
// The plastic limit moment of a steel section under a normal force and a shear force, and
// whether the moment makes the section a plastic hinge. Units: kN, kNm, m, m2, fy in kN/m2;
// N positive in tension.
//
// plastic_limit_moment is the formula set alone; plastic_interaction is the kernel's form, which
// reports an interaction without solution through the run status.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace calc::memberdesign {

// "#NO" -9940 (I5 A7 G13.4 I6 1X A7 G13.4): the ratio, the member, the text again and the
// limit, a warning; the caller stops the run with 9940.
inline constexpr std::int32_t kInteractionWithoutSolution = 9940;

// Section kinds and the meaning of their values 1 to 4 (value 5 is fy for every kind).
enum class PlasticSectionKind : std::int32_t {
    rolled_i = 1,          // A, h, web thickness s, Wpl
    two_flanges_web = 2,   // flange area A1, flange area A2, web area Aw, distance h of the flanges
    doubly_symmetric = 3,  // A, web area Aw, h
    outer_plates = 4,      // area Ap of each plate, remaining area Ab, plate width h
    tube = 5,              // diameter d, wall thickness t
};

struct PlasticSection {
    std::int32_t kind = 0;           // 1 to 5; any other value leaves the limit moment alone
    std::array<double, 5> values{};  // as the kind gives them; values[4] = fy
    double wel_cm3 = 0.0;            // elastic modulus, the cap of kinds 4 and 5
    bool din18800 = false;           // kind 1: the formula set of the "$188" switch
};

// The texts of the failures (7 characters each).
inline constexpr std::string_view kNormalForceText = "N/NPL= ";
inline constexpr std::string_view kShearText = "Q/QPL= ";
inline constexpr std::string_view kReducedNormalForceText = "N0/NPLQ";
inline constexpr std::string_view kMomentText = "M/MPL= ";
// A limit moment that is not positive before the sign of M goes on it: no interaction.
inline constexpr std::string_view kNoLimitMomentText = "MGR<=0 ";

struct InteractionFailure {
    std::string_view text;
    double value = 0.0;  // the failing ratio (Mgr/Mpl for a limit moment that is not positive)
    double limit = 0.0;
};

struct PlasticInteraction {
    double mgr = 0.0;  // with the sign of M; M itself after a failure
    bool hinge = false;
    double ratio = 0.0;  // max(|M/Mgr|, n, q); 0 after a failure
    std::optional<InteractionFailure> failure;
};

// `previous_mgr` is what a section kind outside 1 to 5 returns as its limit moment.
PlasticInteraction plastic_limit_moment(const PlasticSection& section, double n, double m, double q,
                                        double previous_mgr);

// The same with the failure written as the warning -9940 ("#NO" record, run status);
// error = 9940 then, else 0. hinge 1 or 0.
void plastic_interaction(const PlasticSection& section, double n, double m, double q, double& mgr, std::int32_t& hinge,
                         std::int32_t member, std::int32_t& error, double& ratio);

}  // namespace calc::memberdesign
