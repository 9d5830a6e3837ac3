#pragma once
// The bridge from the design checks: one concrete check of type 1, 2 or 3 at one beam point over
// its governing combinations, from the point's section record to the check rows' results and
// status bits.

#include <cstdint>

#include "calc/concrete/model/check_rows.h"

namespace calc::concrete::model {

// 1 when a crack or fatigue run failed, else 0.
std::int32_t korven_bridge(const CheckKindParams& params, std::int32_t point, PointBuffer& rows);

// Writes the first `count` (1 to 3) of {Ab in m², base reinforcement of side a, of side b in
// cm²} for a concrete point of a known form and returns 1; zeros and 0 for any other point.
std::int32_t base_reinforcement(std::int32_t point, double* out, std::int32_t count);

// Marks every concrete check row with the failure bits of an error kind; returns the kind.
std::int32_t mark_rows_failed(std::int32_t kind, PointBuffer& rows);
std::int32_t concrete_row_applies(const BufferRow& row);
void mark_row_negligible(BufferRow& row, std::int32_t check_type, std::int32_t shear);

// The addition to the shear force of a member with inclined edges (lengths in cm, kN, kNm).
double haunch_shear_correction(double h, double hs_a, double hs_b, double z_axis, double M, double N, double t1,
                               double t2, double t3, double t4);

}  // namespace calc::concrete::model
