#pragma once
// The rows of one concrete check at one beam point as the design checks hand them to the bridge:
// one row per governing combination with its status, forces and result values. The design
// checks keep their row buffers in these types.

#include <array>
#include <cstdint>

#include "calc/concrete/model/check_services.h"

namespace calc::concrete::model {

struct CheckKindParams {
    std::int32_t check_type = 0;            // concrete types 1 to 5
    const double* factors = nullptr;        // factor 1 (N and M), factor 2 (Q)
    const std::int32_t* options = nullptr;  // options 1 to 4
};

struct CheckRowStatus {
    std::int32_t active = 0;
    std::int32_t bits = 0;
};

struct CheckRowForces {
    double N = 0;  // kN, tension positive
    double Q = 0;
    double M = 0;  // kNm
};

// Places of a concrete result row. Side a is the top (ring: outer) side, side b the bottom
// (ring: inner) side.
enum CheckResultValue : int {
    kAsA = 0,
    kAsB = 1,
    kRhoTotal = 2,  // percent
    kAsbA = 3,
    kAsbB = 4,
    kAsdA = 5,
    kAsdB = 6,
    kDAsrA = 7,
    kDAsrB = 8,
    kDAssA = 9,
    kDAssB = 10,
    kAsbShear = 11,  // cm²/m
    kShearRange = 12,
    kTau = 13,   // MN/m²
    kTau0 = 14,  // MN/m²
    kStiffnessRatio = 15,
    kCheckResultValues = 16,
};

struct CheckRowResult {
    std::array<double, kCheckResultValues> value{};
    double& operator[](CheckResultValue v) { return value[static_cast<std::size_t>(v)]; }
    double operator[](CheckResultValue v) const { return value[static_cast<std::size_t>(v)]; }
};

// Row kinds: a load collective, else the index of the extremised component.
inline constexpr std::int32_t kCollectiveRow = -1;

struct CheckRow {
    std::int32_t kind = 0;
    std::int32_t extreme_max = 0;
    const CaptionData* caption = nullptr;
    CheckRowStatus* status = nullptr;
    CheckRowForces* forces = nullptr;
    CheckRowResult* result = nullptr;
};

struct CheckRowList {
    std::int32_t count = 0;
    CheckRow* rows = nullptr;
};

// Status bits of a concrete check row.
enum CheckRowBit : std::int32_t {
    kBendingDesigned = 0x1,
    kShearDesigned = 0x2,
    kCrackChecked = 0x4,
    kFatigueChecked = 0x8,
    kDesignNotPossible = 0x10000080,
    kRatioExceeded = 0x11000080,
    kIterationLimitReached = 0x12000080,  // also: fatigue check failed
    kShearLimitsExceeded = 0x14000080,    // also: crack check failed
    kServiceFailure = 0x18000080,         // added to the crack and fatigue failures
};

}  // namespace calc::concrete::model
