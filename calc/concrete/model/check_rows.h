#pragma once
// The rows of one concrete check at one beam point as the design checks hand them to the bridge:
// one row per combination row of the point with its flags, forces and result values.

#include <array>
#include <cstdint>
#include <vector>

#include "calc/concrete/model/check_services.h"

namespace calc::concrete::model {

struct CheckKindParams {
    std::int32_t check_type = 0;            // concrete types 1 to 5
    const double* factors = nullptr;        // factor 1 (N and M), factor 2 (Q)
    const std::int32_t* options = nullptr;  // options 1 to 4
};

// N, Q and M of a row (kN and kNm, tension positive).
struct CheckRowForces {
    double N = 0;
    double Q = 0;
    double M = 0;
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

// The words of a row, by their place in `BufferRow::words`.
namespace row_word {
inline constexpr int has_forces = 0;  // 1 when the row holds forces
inline constexpr int flags = 1;       // the row's check flags
inline constexpr int count = 2;
}  // namespace row_word

// The combination rows of one check at one beam point, as the design checks keep them for the
// point and write them to their scratch file: the row descriptors, then one block of reals (per
// row its w forces and v check values) and two 32-bit words per row. The design checks own the
// layout; the engine reads and writes the rows only through the accessors below.
struct BufferRow {
    std::int32_t component = 0;            // extremised component 0 .. w - 1; -1 for a load collective
    std::int32_t bound = 0;                // 0 the minimum row, 1 the maximum row; -1 for a load collective
    std::int32_t collective_number = -1;   // of the row's load collective, else -1
    std::int32_t collective_index = -1;    // its running index, else -1
    std::uint32_t* words = nullptr;        // word 0: 1 when the row holds forces; word 1: the row's flags
    double* forces = nullptr;              // w values
    double* values = nullptr;              // v check values
    const CaptionData* caption = nullptr;  // the extremisation or load collective of the row
};

struct PointBuffer {
    std::int32_t point = 0;  // index in the block of the point whose rows these are
    std::int32_t row_count = 0;
    std::vector<BufferRow> rows;       // grown only
    std::vector<double> reals;         // grown only; the first real_count are in use
    std::vector<std::uint32_t> words;  // grown only; the first word_count are in use
    std::int32_t real_count = 0;
    std::int32_t word_count = 0;
};

// Row kinds: a load collective, else the index of the extremised component.
inline constexpr std::int32_t kCollectiveRow = -1;

// Places of N, Q and M in a row's forces.
inline constexpr int kForceN = 3;
inline constexpr int kForceQ = 4;
inline constexpr int kForceM = 5;

// The check values of a row by their places.
class RowValues {
public:
    explicit RowValues(double* values) : values_(values) {}
    RowValues(CheckRowResult& result) : values_(result.value.data()) {}  // NOLINT: a view of its values
    double& operator[](CheckResultValue v) const { return values_[static_cast<std::size_t>(v)]; }

private:
    double* values_;
};

inline bool row_has_forces(const BufferRow& row) {
    return row.words != nullptr && row.words[row_word::has_forces] != 0;
}
inline std::int32_t row_bits(const BufferRow& row) {
    return row.words != nullptr ? static_cast<std::int32_t>(row.words[row_word::flags]) : 0;
}
inline void add_row_bits(BufferRow& row, std::int32_t bits) {
    if (row.words != nullptr) row.words[row_word::flags] |= static_cast<std::uint32_t>(bits);
}
inline CheckRowForces row_forces(const BufferRow& row) {
    return {row.forces[kForceN], row.forces[kForceQ], row.forces[kForceM]};
}
inline RowValues row_values(const BufferRow& row) { return RowValues(row.values); }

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
